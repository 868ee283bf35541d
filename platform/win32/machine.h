#pragma once

#include "platform/os/machine.h"

#include <memory>

namespace kavel::win32 {

std::unique_ptr<os::Files> make_files();
std::unique_ptr<os::Shell> make_shell();
std::unique_ptr<os::Processes> make_processes();
std::unique_ptr<os::Desktop> make_desktop();
std::unique_ptr<os::Clock> make_clock();
std::unique_ptr<os::Sound> make_sound();

/// Owns the services of the real machine.
struct Machine {
    std::unique_ptr<os::Files> files = make_files();
    std::unique_ptr<os::Shell> shell = make_shell();
    std::unique_ptr<os::Processes> processes = make_processes();
    std::unique_ptr<os::Desktop> desktop = make_desktop();
    std::unique_ptr<os::Clock> clock = make_clock();
    std::unique_ptr<os::Sound> sound = make_sound();

    os::Machine services() const { return {*files, *shell, *processes, *desktop, *clock, *sound}; }
};

} // namespace kavel::win32
