#pragma once

#include "explorer/store/observer.h"
#include "platform/os/shell_helpers.h"

#include <functional>
#include <span>

namespace kavel::testing {

/// An explorer store's watcher that shows nothing, asks for no scope and agrees to go on.
struct QuietObserver : store::Observer {
    void traite_événements() override
    {
        if (pendant)
            pendant();
    }
    void curseur_attente(bool) override {}
    void trace(std::string_view) override {}
    void ouvre_rapport() override {}
    void ajout_liste_scrolling(std::span<const std::string>, bool) override {}
    void termine_rapport(std::span<const std::string>, std::string_view) override {}
    void ouvre_exploration() override {}
    void ferme_exploration() override {}
    std::optional<store::Portée> demande_portée(bool) override { return std::nullopt; }
    bool demande_continuer(std::string_view) override { return true; }
    void note(std::string_view, std::string_view) override {}
    void signale_inexistant(std::string_view) override {}

    /// What the window events do while the store lets them through.
    std::function<void()> pendant;
};

/// The two helper libraries of a machine with no shell folders, shortcuts or favourites.
struct NoHelpers : os::ShellHelpers {
    os::ShellFolders shell_folders() override { return {}; }
    std::string documents_folder() override { return {}; }
    std::optional<os::ShortcutTarget> resolve_shortcut(std::string_view) override { return {}; }
    bool write_favourites() override { return false; }
};

} // namespace kavel::testing
