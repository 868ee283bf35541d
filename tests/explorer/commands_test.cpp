/*
 * Drives the explorer's commands on a fake machine and checks what reaches the files, the
 * questions put to the user and the screen. A Commandes object works on a store, an agenda and a
 * set of flags for what is open, and answers through a screen that records; a test acts, then
 * reads counters, flags and file contents. CommandsTest begins on the start screen, so a user must
 * be chosen before the agenda's commands have effect. Refusals during an opening or an update are
 * observed from inside the observer's callback. The last two tests drive Coquilles alone, with
 * fake processes.
 */
#include "explorer/commands.h"

#include <algorithm>

#include "platform/facts/fact_file.h"
#include "tests/explorer/library_fixture.h"

namespace kavel::explorer::testing {
namespace {

using library::Exed;

// Stands in for the window. The answer to the save question is set beforehand in réponse and is no
// by default, so a test that wants a save must set it. Nothing resets these fields between
// actions: a second action counts on from the first.
struct ÉcranEnregistré : Écran {
    void joue(std::string_view son) override { sons.emplace_back(son); }
    bool demande_enregistrer() override
    {
        ++questions;
        return réponse;
    }
    void ouvre_couverture() override { ++couvertures; }
    void refait_page() override { ++pages; }
    void repeint(std::span<const store::Liste>) override {}
    void repeint_tout() override { ++repeints; }
    void termine() override { terminé = true; }
    void signale(const std::exception& erreur) override { erreurs.emplace_back(erreur.what()); }

    std::vector<std::string> sons, erreurs;
    int questions = 0, couvertures = 0, pages = 0, repeints = 0;
    bool réponse = false, terminé = false;
};

class CommandsTest : public LibraryTest {
protected:
    // The members are built before this body runs, so the store exists when the users are created.
    // Only "moi" gets a library file, holding one program; "toi" has none until a test adds one or
    // his first exploration writes it.
    CommandsTest()
    {
        library::BiblioCtx moi;
        moi.exed.append(Exed{"Bloc-notes", "C:\\NOTEPAD.EXE", ""});
        facts::save(fake.files, "C:\\Kavel\\moi.ctx", moi);
        store.utilisateurs.crée({"moi", "toi"});
        ouvertures.couverture = true;
    }

    // Leaves the agenda open with a pending change. The copy of the file is taken before the
    // change is declared; tests compare the file with it after a refused or failed save. A failed
    // ASSERT leaves only this helper, not the calling test.
    void choisit_moi()
    {
        ASSERT_TRUE(commandes.choisit("moi"));
        fichier_avant = *fake.files.content("C:\\Kavel\\moi.ctx");
        store.bibliothèque.voir_il_y_a_eu_des_modifs("essai");
    }

    /// The machine as the product left it: its configuration and the shell's folders.
    bool prépare()
    {
        fake.files.add_file("C:\\Kavel\\folvkavel.cfg", "groupe(\"Textes\",[d(\"Lettres\",[\".txt\"])])\n");
        fake.files.add_folder("C:\\Public\\Bureau");
        fake.files.add_folder("C:\\Public\\Menu");
        return true;
    }

    // Must stay above store: members are built in this order, and the configuration and folders
    // have to be in place when the store is constructed. The base fixture, and with it fake, is
    // already complete by then.
    bool préparé = prépare();
    store::Store store{machine};
    Agenda agenda{store.bibliothèque};
    Ouvertures ouvertures;
    ÉcranEnregistré écran;
    Commandes commandes{store, agenda, ouvertures, écran};
    std::string fichier_avant;
};

TEST_F(CommandsTest, ChoosingAUserOpensHisAgendaOnTheProgramsTab)
{
    EXPECT_TRUE(commandes.choisit("moi"));
    EXPECT_EQ(écran.sons, (std::vector<std::string>{"page"}));
    EXPECT_FALSE(ouvertures.couverture);
    EXPECT_EQ(agenda.onglet(), "Logiciels");
    EXPECT_EQ(noms(store::Liste::divers()).size(), 0u) << "the fixture's own library is not the store's";
    EXPECT_EQ(store.bibliothèque.index().nb_éléments(store::Liste::divers()), 1u);
}

TEST_F(CommandsTest, AMalformedLibraryIsReportedAndTheStartScreenStays)
{
    fake.files.add_file("C:\\Kavel\\toi.ctx", "exed(\"A\",\"B\"\n");
    EXPECT_FALSE(commandes.choisit("toi"));
    ASSERT_EQ(écran.erreurs.size(), 1u);
    EXPECT_TRUE(ouvertures.couverture);
    EXPECT_FALSE(store.bibliothèque.utilisateur());
    commandes.quitte(Geste::quitter_clavier);
    EXPECT_TRUE(écran.terminé);
    EXPECT_EQ(fake.files.content("C:\\Kavel\\toi.ctx"), "exed(\"A\",\"B\"\n");
}

TEST_F(CommandsTest, WhileAUsersLibraryOpensTheStartScreenTakesNoOtherChoice)
{
    // "toi" has no library yet: his first exploration lets events through, during which "moi" is clicked,
    // then the users window, the quit button and the assistant.
    const std::string sien = *fake.files.content("C:\\Kavel\\moi.ctx");
    std::vector<bool> permis;
    // Runs during the exploration, while the choice of "toi" has not yet returned. One call tries
    // four actions: three permission checks, kept in permis, and a choice that must fail.
    observer.pendant = [&] {
        permis.push_back(commandes.permis(Geste::nouvel_utilisateur));
        permis.push_back(commandes.permis(Geste::quitter_souris));
        permis.push_back(commandes.permis(Geste::assistant));
        EXPECT_FALSE(commandes.choisit("moi"));
    };
    EXPECT_TRUE(commandes.choisit("toi"));
    // The callback refers to the local permis, while the observer belongs to the fixture and
    // outlives it.
    observer.pendant = nullptr;
    ASSERT_FALSE(permis.empty());
    EXPECT_EQ(std::ranges::count(permis, true), 0);
    EXPECT_EQ(store.bibliothèque.utilisateur(), "toi");
    EXPECT_EQ(fake.files.content("C:\\Kavel\\moi.ctx"), sien);
    EXPECT_TRUE(fake.files.content("C:\\Kavel\\toi.ctx"));
    // A callback leaves three entries but four refusals, each with its sound: two callbacks give 6
    // entries and 6 / 3 * 4 = 8 sounds. The cast matches the signed result of count.
    EXPECT_EQ(std::ranges::count(écran.sons, "erreur"), static_cast<std::ptrdiff_t>(permis.size() / 3 * 4));
    EXPECT_FALSE(ouvertures.mise_à_jour_en_cours);
}

TEST_F(CommandsTest, TheMouseAsksBeforeAChangeOfUserAndNoKeepsTheFile)
{
    choisit_moi();
    commandes.change_utilisateur(Geste::utilisateurs_souris);
    EXPECT_EQ(écran.questions, 1);
    EXPECT_EQ(fake.files.content("C:\\Kavel\\moi.ctx"), fichier_avant);
    EXPECT_EQ(écran.couvertures, 1);
    EXPECT_TRUE(ouvertures.couverture);
    EXPECT_FALSE(agenda.onglet());

    // The start screen shows: the agenda's buttons do nothing, and nothing is saved from an empty library.
    commandes.change_utilisateur(Geste::utilisateurs_clavier);
    commandes.met_à_jour_tout(Geste::màj_globale);
    EXPECT_EQ(écran.couvertures, 1);
    EXPECT_EQ(fake.files.content("C:\\Kavel\\moi.ctx"), fichier_avant);
}

TEST_F(CommandsTest, AFailedSaveKeepsTheUserAndHisChanges)
{
    choisit_moi();
    écran.réponse = true;
    // Arms one failure. The first attempt reports it and stays in the agenda; the second goes
    // through without anything being reset here.
    fake.files.fail_action(1);
    commandes.change_utilisateur(Geste::utilisateurs_souris);
    EXPECT_EQ(écran.erreurs.size(), 1u);
    EXPECT_FALSE(ouvertures.couverture);
    EXPECT_TRUE(store.bibliothèque.il_y_a_eu_des_modifs());

    commandes.change_utilisateur(Geste::utilisateurs_souris);
    EXPECT_TRUE(ouvertures.couverture);
    EXPECT_NE(fake.files.content("C:\\Kavel\\moi.~cx"), std::nullopt);
}

TEST_F(CommandsTest, TheKeyboardChangeOfUserSavesWithoutAsking)
{
    choisit_moi();
    // With the file gone, finding it again proves that a save took place; the pending mark alone
    // need not change its contents.
    fake.files.remove("C:\\Kavel\\moi.ctx");
    commandes.change_utilisateur(Geste::utilisateurs_clavier);
    EXPECT_EQ(écran.questions, 0);
    EXPECT_NE(fake.files.content("C:\\Kavel\\moi.ctx"), std::nullopt);
    EXPECT_TRUE(commandes.choisit("moi"));
    EXPECT_FALSE(store.bibliothèque.il_y_a_eu_des_modifs());
}

TEST_F(CommandsTest, QuittingAsksOnlyAboutChangesAndSavesOnYes)
{
    ASSERT_TRUE(commandes.choisit("moi"));
    commandes.quitte(Geste::quitter_souris);
    EXPECT_EQ(écran.questions, 0);
    EXPECT_TRUE(écran.terminé);

    // The first exit had nothing pending, hence no question. terminé is cleared by hand below, or
    // the second exit would pass on the first one's mark.
    store.bibliothèque.voir_il_y_a_eu_des_modifs("essai");
    écran.réponse = true;
    écran.terminé = false;
    fake.files.remove("C:\\Kavel\\moi.ctx");
    commandes.quitte(Geste::quitter_clavier); // the close request takes the same path
    EXPECT_EQ(écran.questions, 1);
    EXPECT_TRUE(écran.terminé);
    EXPECT_NE(fake.files.content("C:\\Kavel\\moi.ctx"), std::nullopt);
}

TEST_F(CommandsTest, AFailedSaveOnQuittingKeepsTheExplorerOpenWithItsChanges)
{
    choisit_moi();
    écran.réponse = true;
    fake.files.fail_action(1);
    // A failed save cancels the exit; otherwise the pending changes would be lost with the
    // explorer.
    commandes.quitte(Geste::quitter_souris);
    EXPECT_EQ(écran.erreurs.size(), 1u);
    EXPECT_FALSE(écran.terminé);
    EXPECT_TRUE(store.bibliothèque.il_y_a_eu_des_modifs());
    EXPECT_EQ(fake.files.content("C:\\Kavel\\moi.ctx"), fichier_avant);

    // Asked again, the user may still leave without saving.
    écran.réponse = false;
    commandes.quitte(Geste::quitter_souris);
    EXPECT_EQ(écran.questions, 2);
    EXPECT_TRUE(écran.terminé);
    EXPECT_EQ(fake.files.content("C:\\Kavel\\moi.ctx"), fichier_avant);
}

TEST_F(CommandsTest, AnUpdateRefusesEveryActionUntilItEndsEvenInError)
{
    ASSERT_TRUE(commandes.choisit("moi"));
    std::vector<bool> permis;
    // Called from inside the update. The nested met_à_jour must do nothing: a real second run
    // would come back into this same callback.
    observer.pendant = [&] {
        permis.push_back(commandes.permis(Geste::appui_liste));
        commandes.met_à_jour(Geste::màj_clavier); // no second run inside the first
    };
    // Makes shell_folders throw, so the update ends by an exception. The update flag must come
    // down all the same, or later actions would stay refused.
    helpers.absent = true;
    commandes.met_à_jour(Geste::màj_souris);
    EXPECT_EQ(écran.erreurs.size(), 1u);
    EXPECT_FALSE(ouvertures.mise_à_jour_en_cours);
    EXPECT_TRUE(commandes.permis(Geste::appui_liste));
    EXPECT_GE(écran.repeints, 2);
    for (bool p : permis)
        EXPECT_FALSE(p);

    helpers.absent = false;
    permis.clear();
    commandes.met_à_jour(Geste::màj_souris);
    EXPECT_FALSE(permis.empty());
    EXPECT_EQ(std::ranges::count(permis, true), 0);
    EXPECT_EQ(écran.erreurs.size(), 1u);
}

TEST_F(CommandsTest, TheGlobalUpdateSavesAndStillLeavesTheQuestionOnLeaving)
{
    ASSERT_TRUE(commandes.choisit("moi"));
    fake.files.remove("C:\\Kavel\\moi.ctx");
    commandes.met_à_jour_tout(Geste::màj_globale);
    EXPECT_TRUE(écran.erreurs.empty());
    EXPECT_NE(fake.files.content("C:\\Kavel\\moi.ctx"), std::nullopt);
    // The update has written the file, yet the question still comes: a global update does not
    // clear the pending mark.
    commandes.quitte(Geste::quitter_clavier);
    EXPECT_EQ(écran.questions, 1);
}

TEST(Coquilles, OneShellAtATime)
{
    kavel::testing::FakeProcesses processus;
    Coquilles coquilles(processus);
    EXPECT_EQ(coquilles.lance("page 1"), 1);
    // Found as the system finds a program named alone, beside the explorer first; minimised.
    EXPECT_EQ(processus.started[0].line(), "kavlexpl.exe page 1");
    EXPECT_EQ(processus.started[0].show, os::Show::minimised);
    EXPECT_EQ(coquilles.lance("page14"), 2);
    EXPECT_EQ(processus.asked_to_close, (std::vector<os::AppId>{1}));
    EXPECT_FALSE(coquilles.terminée(1)); // already forgotten
    EXPECT_TRUE(coquilles.terminée(2));
    EXPECT_TRUE(coquilles.en_cours().empty());

    coquilles.lance("page 2");
    processus.can_start = false;
    // Earlier shells are dealt with before the new one starts: when the start throws, shell 3 has
    // already been asked to close and the list is empty.
    EXPECT_THROW(coquilles.lance("page 1"), RuntimeError);
    EXPECT_EQ(processus.asked_to_close.back(), 3);
    EXPECT_TRUE(coquilles.en_cours().empty());
}

TEST(Coquilles, TheAssistantAsksTheOthersToCloseButKeepsThem)
{
    kavel::testing::FakeProcesses processus;
    Coquilles coquilles(processus);
    coquilles.lance("page 1");
    // With gardées the old shell is asked to close but stays listed, so the next ordinary start
    // asks it again: the requests read 1, then 1 and 2.
    coquilles.lance("Accueil et diag", Coquilles::Anciennes::gardées);
    EXPECT_EQ(processus.started[1].line(), "kavlexpl.exe Accueil et diag");
    EXPECT_EQ(processus.asked_to_close, (std::vector<os::AppId>{1}));
    EXPECT_EQ(coquilles.en_cours(), (std::vector<os::AppId>{1, 2}));
    // Asked again by the next start, and forgotten then.
    coquilles.lance("page 2");
    EXPECT_EQ(processus.asked_to_close, (std::vector<os::AppId>{1, 1, 2}));
    EXPECT_EQ(coquilles.en_cours(), (std::vector<os::AppId>{3}));
}

} // namespace
} // namespace kavel::explorer::testing
