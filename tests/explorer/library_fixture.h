/*
 * Provides the shared fixture for tests that need a small library on a fake machine. LibraryTest
 * builds the machine from fakes and a library from a short configuration; a test edits the facts
 * through faits, rebuilds the index with indexe, then reads the displayed names with noms.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explorer/store/open_library.h"
#include "platform/os/shell_helpers.h"
#include "platform/text/runtime_error.h"

#include "tests/support/fake_machine.h"
#include "tests/support/quiet_store.h"
#include <functional>

namespace kavel::explorer::testing {

struct NoShellHelpers : os::ShellHelpers {
    os::ShellFolders shell_folders() override
    {
        if (absent)
            throw RuntimeError(6005, "tobl.dll");
        return {"C:\\Public\\Bureau", "C:\\Public\\Menu"};
    }
    std::string documents_folder() override { return {}; }
    std::optional<os::ShortcutTarget> resolve_shortcut(std::string_view) override { return std::nullopt; }
    bool write_favourites() override { return false; }

    bool absent = false; ///< As if the helper library were missing.
};

using kavel::testing::QuietObserver;

inline library::ConfigBiblio configuration()
{
    library::ConfigBiblio config;
    // "Vide" has no extension at all, and ".txt" belongs to two categories, so both cases are
    // available to the tests.
    config.groupe.append({"Textes", {{"Vide", {}}, {"Lettres", {".doc", ".txt"}}, {"Notes", {".txt"}}}});
    config.groupe.append({"Images", {{"Photos", {".jpg"}}}});
    return config;
}

/// A library small enough to see whole, indexed as the agenda reads it.
class LibraryTest : public ::testing::Test {
protected:
    LibraryTest() : bibliothèque(machine, store::Onglets(configuration())) {}

    library::BiblioCtx& faits() { return bibliothèque.faits_à_modifier(); }
    void indexe() { bibliothèque.réindexe(); }

    std::vector<std::string> noms(const store::Liste& liste) const
    {
        // Reads the index, not the facts, so an edit has to be followed by indexe before it is
        // sure to show here.
        const store::Index& index = bibliothèque.index();
        std::vector<std::string> noms;
        for (std::size_t ligne = 0; ligne < index.nb_éléments(liste); ++ligne)
            noms.emplace_back(store::nom_affiché(*index.élément(*index.trouve_nième(liste, ligne))));
        return noms;
    }

    kavel::testing::FakeMachine fake;
    NoShellHelpers helpers;
    QuietObserver observer;
    // Built from the fakes above and used in turn to build bibliothèque, so the order of these
    // declarations matters.
    store::Machine machine{fake.files, fake.shell, helpers, fake.clock, fake.sound, observer, "C:\\Kavel"};
    store::Bibliothèque bibliothèque;
};

} // namespace kavel::explorer::testing
