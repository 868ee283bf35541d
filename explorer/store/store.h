#pragma once

#include <optional>
#include <span>
#include <string>

#include "explorer/store/disk_check.h"
#include "explorer/store/machine.h"
#include "explorer/store/open_library.h"
#include "explorer/store/users.h"
#include "library/configuration.h"

namespace kavel::store {

/// All that the explorer knows of the machine and its users. The operations are the functions of this
/// header, of `update.h` and of `launch.h`; they report failures by throwing RuntimeError.
struct Store {
    /// Reads the configuration; throws if it is missing or malformed.
    explicit Store(Machine la_machine);
    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    const Machine machine;
    const library::ConfigBiblio configuration;
    Utilisateurs utilisateurs;
    Bibliothèque bibliothèque;
    /// The chosen user's report file, while it waits to be shown.
    std::optional<std::string> il_faut_signaler_les_suppressions;
};

/// Loads the users. On the very first start, checks the disk, creates "moi" and "toi" and explores the
/// machine for both. No library is open afterwards. False if the user gave up at the disk question.
bool voir_biblio_uti(Store& store, std::span<const EspaceDisque> limites);

/// Makes `nom` the current user and opens and indexes his library, exploring the machine if he has
/// none yet. Notes a report that waits for him. After an error no library is open.
void choisit_utilisateur(Store& store, const std::string& nom);

} // namespace kavel::store
