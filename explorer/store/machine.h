#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "explorer/store/observer.h"

namespace kavel::os {
class Clock;
class Files;
class Shell;
class ShellHelpers;
class Sound;
} // namespace kavel::os

namespace kavel::store {

/// What the store works with. All of it outlives the store.
struct Machine {
    os::Files& fichiers;
    os::Shell& shell;
    os::ShellHelpers& outils_shell;
    os::Clock& horloge;
    os::Sound& son;
    Observer& observer;
    /// The product's folder, as an absolute path: every file of the store lies there.
    std::string dossier;

    /// The full path of one of the product's files.
    std::string chemin(std::string_view nom) const;
};

/// Lets window events through during a long operation, at most every few milliseconds however often it is
/// called, so that it costs next to nothing in a tight loop.
class Respiration {
public:
    explicit Respiration(const Machine& machine);
    void operator()();

private:
    const Machine& machine_;
    std::int64_t dernière_ = 0;
};

/// Starts the sound of that name from the folder "sons", cutting off the one that is playing.
/// A missing file plays nothing.
void joue(const Machine& machine, std::string_view nom);

} // namespace kavel::store
