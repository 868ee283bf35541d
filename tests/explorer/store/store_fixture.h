/*
 * Gives the store tests a machine held in memory, so that they can run the real store without
 * touching the real disk or desktop. StoreTest lays out the product folder and hands the fake
 * services to a Store that is built at the first call of store(). The store then resolves
 * shortcuts through FakeShellHelpers, which answers from what the test declared, and talks to
 * RecordingObserver, which keeps what it was told and gives back the answers set beforehand.
 * Files, answers and hooks that matter from the start must therefore be in place before that first
 * call.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>

#include "explorer/store/store.h"
#include "platform/facts/fact_file.h"
#include "platform/os/shell_helpers.h"
#include "platform/text/case.h"
#include "tests/support/fake_machine.h"

namespace kavel::library {

// Readable failures: each fact as its fields.
inline void PrintTo(const Exed& e, std::ostream* os)
{
    *os << "exed(" << e.nom << ", " << e.cible << ", " << e.dossier_travail << ")";
}
// GoogleTest finds PrintTo through the namespace of its argument, so these overloads must stay in
// the namespace of the facts to be picked up.
inline void PrintTo(const Exe& e, std::ostream* os)
{
    *os << "exe(" << e.catégorie << ", " << e.nom << ", " << e.cible << ", " << e.dossier_travail << ")";
}
inline void PrintTo(const Docu& d, std::ostream* os)
{
    *os << "docu(" << d.clé << ", " << d.chemin << ", " << d.nom_sélection << ")";
}
inline void PrintTo(const DocuNet& n, std::ostream* os)
{
    *os << "docu_net(" << n.origine << ", " << n.catégorie << ", " << n.nom << ", " << n.url << ")";
}
inline void PrintTo(const LnkDossier& l, std::ostream* os)
{
    *os << "lnk_dossier(" << l.dossier << ", " << l.nom << ", " << l.cible << ", " << l.dossier_travail
        << ", " << l.nom_trouvé << ")";
}

} // namespace kavel::library

namespace kavel::store::testing {

/// The two helper libraries: folders, shortcuts that the test declares, and a favourites file to write.
struct FakeShellHelpers : os::ShellHelpers {
    explicit FakeShellHelpers(kavel::testing::FakeFiles& files) : files(files) {}

    os::ShellFolders shell_folders() override { return folders; }
    std::string documents_folder() override { return documents; }
    std::optional<os::ShortcutTarget> resolve_shortcut(std::string_view path) override
    {
        // The hook runs before the lookup, so it can still change the shortcut map and affect this
        // very answer.
        if (on_resolve)
            on_resolve();
        // Keys are upper-cased paths. A test that fills the map directly, without
        // StoreTest::shortcut, must upper-case the key itself or the shortcut is never found.
        auto found = shortcuts.find(text::upper(path));
        if (found == shortcuts.end())
            return std::nullopt;
        return found->second;
    }
    bool write_favourites() override
    {
        // Two distinct failures: an exception when the library itself is absent, a plain false
        // when it is there but has no favourites to give. In both cases the favourites file is
        // left untouched.
        if (!favourites_library)
            throw RuntimeError(6005, "Impossible de charger folvdll.dll");
        if (!favourites)
            return false; // as when the browser's favourites cannot be read
        files.add_file("C:\\Kavel\\folvbook.txt", *favourites);
        return true;
    }

    kavel::testing::FakeFiles& files;
    os::ShellFolders folders{"C:\\Public\\Bureau", "C:\\Public\\Menu"};
    std::string documents = "C:\\Moi\\Documents";
    std::map<std::string, os::ShortcutTarget> shortcuts;
    bool favourites_library = true;
    /// What the companion writes; nothing if it cannot read the browser's favourites.
    std::optional<std::string> favourites;
    std::function<void()> on_resolve;
};

/// Remembers what the store showed and asked; answers as told.
struct RecordingObserver : Observer {
    void traite_événements() override
    {
        ++pumps;
        // The first pass is measured from last_pump, which starts at 0, so time already on the
        // clock counts as a wait unless the test sets last_pump. With passes at 30, 50 and 120,
        // longest_wait ends at 70.
        if (clock) {
            longest_wait = std::max(longest_wait, clock->elapsed - last_pump);
            last_pump = clock->elapsed;
        }
        // The action is taken out before it is called. If it leads to another pass of the events,
        // that pass finds nothing pending and does not run it again.
        if (pendant)
            std::exchange(pendant, nullptr)();
    }
    void curseur_attente(bool attente) override { waiting = attente; }
    void trace(std::string_view ligne) override { traces.emplace_back(ligne); }
    void ouvre_rapport() override
    {
        ++reports_opened;
        found.clear();
    }
    // Batches add up until the next ouvre_rapport clears them, while the flag keeps only the value
    // of the last batch.
    void ajout_liste_scrolling(std::span<const std::string> trouvés, bool finit_par_un_programme) override
    {
        found.insert(found.end(), trouvés.begin(), trouvés.end());
        found_ends_with_a_program = finit_par_un_programme;
    }
    void termine_rapport(std::span<const std::string> disparus, std::string_view remarque) override
    {
        ++reports_completed;
        gone.assign(disparus.begin(), disparus.end());
        remark = remarque;
    }
    // A balance rather than a total: it returns to 0 once each opening has been matched by a
    // closing.
    void ouvre_exploration() override { ++explorations; }
    void ferme_exploration() override { --explorations; }
    std::optional<Portée> demande_portée(bool plusieurs_disques) override
    {
        offered_all_disks = plusieurs_disques;
        return scope;
    }
    bool demande_continuer(std::string_view texte) override
    {
        questions.emplace_back(texte);
        return go_on;
    }
    void note(std::string_view titre, std::string_view texte) override
    {
        notes.push_back(std::string(titre) + ": " + std::string(texte));
    }
    void signale_inexistant(std::string_view texte) override { missing.emplace_back(texte); }

    int pumps = 0;
    /// What the user does at the next pass of the events, once.
    std::function<void()> pendant;
    /// With a clock, the longest time between two passes of the events.
    const kavel::testing::FakeClock* clock = nullptr;
    std::int64_t last_pump = 0, longest_wait = 0;
    bool waiting = false;
    std::vector<std::string> traces;
    bool found_ends_with_a_program = false;
    int reports_opened = 0, reports_completed = 0, explorations = 0;
    std::vector<std::string> found, gone;
    std::string remark;
    std::optional<Portée> scope = Portée::mes_documents;
    bool offered_all_disks = false;
    bool go_on = true;
    std::vector<std::string> questions, notes, missing;
};

// The groups and lists the tests refer to by name. The extension .txt stands under both Lettres
// and Notes, so one extension can belong to two lists.
constexpr std::string_view configuration_de_test =
    "groupe(\"Textes\",[d(\"Lettres\",[\".doc\",\".txt\"]),d(\"Notes\",[\".txt\"])])\n"
    "groupe(\"Internet\",[d(\"Favoris\",[\".url\"])])\n"
    "groupe(\"Images\",[d(\"Photos\",[\".jpg\"])])\n";

/// A machine with the product in C:\Kavel, its configuration, and a store made on demand.
class StoreTest : public ::testing::Test {
protected:
    StoreTest()
    {
        files.add_file("C:\\Kavel\\folvkavel.cfg", configuration_de_test);
        files.add_folder(helpers.folders.desktop);
        files.add_folder(helpers.folders.start_menu);
        files.add_folder(helpers.documents);
    }

    Store& store()
    {
        // Built late so that a test can first add files or change the helpers; later calls return
        // the same store with its state.
        if (!store_)
            store_ = std::make_unique<Store>(machine());
        return *store_;
    }
    Machine machine()
    {
        return {fake.files, fake.shell, helpers, fake.clock, fake.sound, observer, "C:\\Kavel"};
    }

    /// A shortcut file that leads to `target`.
    void shortcut(const std::string& path, std::string target, std::string working_folder = "")
    {
        // The content is a placeholder. The fake resolves a shortcut from the map entry below, not
        // from the bytes of the file.
        files.add_file(path, "L");
        helpers.shortcuts[text::upper(path)] = {std::move(target), std::move(working_folder)};
    }

    /// The library of that user as its file holds it.
    library::BiblioCtx library_file(std::string_view user)
    {
        library::BiblioCtx library;
        facts::consult(files, "C:\\Kavel\\" + std::string(user) + ".ctx", library);
        return library;
    }
    void write_library(std::string_view user, const library::BiblioCtx& library)
    {
        facts::save(files, "C:\\Kavel\\" + std::string(user) + ".ctx", library);
    }

    /// Registers the users and opens the library of the first one.
    void open(std::vector<std::string> users, const library::BiblioCtx& library = {})
    {
        // The file must exist before the user is chosen, since choosing him is what opens it. The
        // list of users must not be empty, because its first name is used here.
        write_library(users.front(), library);
        store().utilisateurs.crée(users);
        choisit_utilisateur(store(), users.front());
    }

    std::vector<std::string> shown(const Liste& liste)
    {
        const Index& index = store().bibliothèque.index();
        std::vector<std::string> names;
        // Names come out in the order of the lines on display, so a comparison with an expected
        // vector checks the order too.
        for (std::size_t line = 0; line < index.nb_éléments(liste); ++line)
            names.emplace_back(nom_affiché(*index.élément(*index.trouve_nième(liste, line))));
        return names;
    }

    kavel::testing::FakeMachine fake;
    // Must stay declared after fake, to which it refers, and before helpers, which is built from
    // it.
    kavel::testing::FakeFiles& files = fake.files;
    FakeShellHelpers helpers{files};
    RecordingObserver observer;

private:
    // Declared last, so it is destroyed first, while the services and the observer handed to it
    // still exist.
    std::unique_ptr<Store> store_;
};

} // namespace kavel::store::testing
