/*
 * Runs the global update over several users' libraries: desktop and start menu shortcuts are
 * compared with the current user's facts, the result is saved, and new items reach the other users
 * through agenda.maj. The fixture gives "moi" and "toi" a library and leaves "lui" without one,
 * then opens that of "moi". Most tests vary one thing, such as an agenda already there, a denied
 * file or a failing file step, and then read the libraries back from the fake disk. The agenda may
 * disappear only once its items are handed on, which is why so many checks look at what remains of
 * it.
 */
#include "explorer/store/update.h"

#include "tests/explorer/store/store_fixture.h"

namespace kavel::store::testing {
namespace {

using library::Exe;
using library::Exed;
using library::LnkDossier;

class ExplorationTest : public StoreTest {
protected:
    // Places items at different depths. One inside a folder becomes an item of the folder directly
    // above it, so A\B\Liste.txt is filed under B; Racine.lnk lies on the desktop itself and
    // becomes a program. The two Note.lnk share name and target and differ only by folder. The
    // filed programs of both users have no shortcut.
    ExplorationTest()
    {
        const std::string desktop = helpers.folders.desktop + "\\";
        shortcut(desktop + "Jeux\\Mines.lnk", "C:\\Jeux\\mines.exe", "C:\\Jeux");
        shortcut(desktop + "Outils\\Note.lnk", "C:\\note.exe");
        shortcut(desktop + "Autres\\Note.lnk", "C:\\note.exe");
        shortcut(desktop + "Racine.lnk", "C:\\racine.exe");
        files.add_file(desktop + "A\\B\\Liste.txt");
        helpers.favourites = "[divers]\nname1=Météo\npath1=http://meteo\n";

        library::BiblioCtx his;
        his.exe.append(Exe{"Jeux", "Échecs", "C:\\ECHECS.EXE", ""});
        write_library("toi", his);
        library::BiblioCtx mine;
        mine.exe.append(Exe{"Perso", "Agenda", "C:\\AGENDA.EXE", ""});
        // A kind of fact with no use, there to show that the global update clears it.
        mine.ext.append({"x", "y"});
        open({"moi", "toi", "lui"}, mine);
    }

    std::vector<LnkDossier> folder_items() { return store().bibliothèque.faits().lnk_dossier.all(); }
};

TEST_F(ExplorationTest, TheGlobalUpdateMergesIntoTheLibraryAndSavesIt)
{
    // All the expectations below describe a single run, in memory first and then in the files it
    // wrote.
    maj_globale(store());
    const library::BiblioCtx& mine = store().bibliothèque.faits();
    EXPECT_EQ(folder_items(), (std::vector<LnkDossier>{
                                  {"B", "Liste", "C:\\PUBLIC\\BUREAU\\A\\B\\LISTE.TXT", "", "Liste"},
                                  {"Autres", "Note", "C:\\NOTE.EXE", "", "Note"},
                                  {"Jeux", "Mines", "C:\\JEUX\\MINES.EXE", "C:\\Jeux", "Mines"},
                                  {"Outils", "Note", "C:\\NOTE.EXE", "", "Note"},
                              }))
        << "an item of the same name in another folder is an item of its own";
    EXPECT_EQ(mine.exed.all(), (std::vector<Exed>{{"Racine", "C:\\RACINE.EXE", ""}}))
        << "only shortcuts lying on the desktop itself or in the start menu are programs";
    EXPECT_EQ(mine.docu_net.size(), 1u);
    EXPECT_TRUE(mine.ext.empty());
    EXPECT_EQ(store().bibliothèque.index().dossiers(),
              (std::vector<std::string>{"B", "Autres", "Jeux", "Outils"}));
    EXPECT_EQ(observer.explorations, 0);
    EXPECT_FALSE(observer.waiting);
    EXPECT_FALSE(store().bibliothèque.il_y_a_eu_des_modifs()) << "saved already";
    EXPECT_EQ(library_file("moi").lnk_dossier.size(), 4u);
    // The backup proves that the save went through the usual path, which keeps the previous file.
    EXPECT_TRUE(files.content("C:\\Kavel\\moi.~cx"));

    // The other user with a library gets the new items in his own; the current one's stays his.
    const library::BiblioCtx his = library_file("toi");
    // Comparison with the shortcuts removes items from the current user's library only. Échecs has
    // no shortcut either, yet it stays in the library of "toi", which merely receives additions.
    EXPECT_TRUE(his.exe.contains(Exe{"Jeux", "Échecs", "C:\\ECHECS.EXE", ""}));
    EXPECT_TRUE(his.exed.contains(Exed{"Racine", "C:\\RACINE.EXE", ""}));
    EXPECT_EQ(his.lnk_dossier.size(), 4u);
    EXPECT_FALSE(mine.exe.first([](const Exe& e) { return e.nom == "Échecs"; }));
    EXPECT_FALSE(mine.exe.contains(Exe{"Perso", "Agenda", "C:\\AGENDA.EXE", ""}))
        << "a filed program without shortcut leaves";
    // A user without a library is not given one by the merge.
    EXPECT_FALSE(files.content("C:\\Kavel\\lui.ctx"));
    EXPECT_FALSE(files.content("C:\\Kavel\\agenda.maj"));
}

// The first update files four items, then Mines is moved to the selection, so that one selected
// and one unselected item disappear. The selected one is reported with its folder, the other by
// its bare name, and the second Note, in "Autres", is left alone: 4 - 2 = 2.
TEST_F(ExplorationTest, AFolderItemThatIsGoneIsReportedAndLeaves)
{
    maj_globale(store());
    Bibliothèque& bibliothèque = store().bibliothèque;
    ASSERT_TRUE(
        bibliothèque.déplace(*bibliothèque.index().trouve_nième(Liste::documents("Dossiers", "Jeux"), 0),
                             Liste::sélection("Dossiers", "Jeux")));
    files.remove(helpers.folders.desktop + "\\Outils\\Note.lnk");
    files.remove(helpers.folders.desktop + "\\Jeux\\Mines.lnk");
    maj_globale(store());
    EXPECT_EQ(folder_items().size(), 2u);
    EXPECT_EQ(observer.gone, (std::vector<std::string>{"Mines (dossier Jeux)", "Note"}));
    // The second run meets the remaining shortcuts again and must recognise them instead of
    // reporting them as new.
    EXPECT_TRUE(observer.found.empty());
}

TEST_F(ExplorationTest, FindingsLeftByAnEarlierExplorationReachEveryUserTheOneAtWorkToo)
{
    // Backslashes are doubled twice here: the file holds C:\\LAISSE.EXE, which is read as
    // C:\LAISSE.EXE.
    const std::string left = "exed_maj(\"Laissé\",\"C:\\\\LAISSE.EXE\",\"\")\r\n";
    files.add_file("C:\\Kavel\\agenda.maj", left);
    maj_globale(store());
    const Exed laissé{"Laissé", "C:\\LAISSE.EXE", ""};
    // No shortcut leads to Laissé, so it would leave if it were compared with the findings; items
    // from the agenda have to survive that comparison.
    EXPECT_TRUE(store().bibliothèque.faits().exed.contains(laissé));
    EXPECT_EQ(shown(Liste::divers()), (std::vector<std::string>{"Laissé", "Racine"}));
    EXPECT_TRUE(library_file("moi").exed.contains(laissé)) << "saved with what the exploration found";
    EXPECT_FALSE(store().bibliothèque.il_y_a_eu_des_modifs());
    const library::BiblioCtx his = library_file("toi");
    EXPECT_TRUE(his.exed.contains(laissé)) << "not overwritten by this exploration's findings...";
    EXPECT_TRUE(his.exed.contains(Exed{"Racine", "C:\\RACINE.EXE", ""})) << "...which he gets as well";
    EXPECT_FALSE(files.content("C:\\Kavel\\agenda.maj"));

    // Left again, an update hands it on: each library takes its items once.
    files.add_file("C:\\Kavel\\agenda.maj", left);
    // A documents update empties the agenda as well. Both libraries already hold Laissé, and the
    // counts of 1 show that taking it again makes no double.
    maj_docu(store(), "Dossiers");
    EXPECT_EQ(std::ranges::count(store().bibliothèque.faits().exed.all(), laissé), 1);
    EXPECT_EQ(std::ranges::count(library_file("toi").exed.all(), laissé), 1);
}

TEST_F(ExplorationTest, AnAgendaWithALineThatIsNoItemLosesNothingAndStopsNothing)
{
    // The unreadable line stands between two good ones, so that stopping at it would lose the
    // second. That second one has only two values and is still accepted as a document.
    const std::string left = "exed_maj(\"Laissé\",\"C:\\\\LAISSE.EXE\",\"\")\r\n"
                             "pas un fait\r\n"
                             "docu_maj(\"doc\",\"C:\\\\Lettre.doc\")\r\n";
    const Exed laissé{"Laissé", "C:\\LAISSE.EXE", ""}, racine{"Racine", "C:\\RACINE.EXE", ""};
    files.add_file("C:\\Kavel\\agenda.maj", left);
    EXPECT_NO_THROW(maj_globale(store()));
    for (const char* user : {"moi", "toi"}) {
        const library::BiblioCtx library = library_file(user);
        EXPECT_TRUE(library.exed.contains(laissé)) << user;
        EXPECT_TRUE(library.exed.contains(racine)) << user << " gets this exploration's findings";
        EXPECT_TRUE(library.docu.first([](const library::Docu& d) { return d.chemin == "C:\\Lettre.doc"; }))
            << user << " gets the line after the bad one";
    }
    // The file is set aside unchanged, bad line included, so nothing in it is lost even though its
    // readable items are already handed on.
    EXPECT_EQ(files.content("C:\\Kavel\\agenda.~mj"), left) << "kept aside whole";
    EXPECT_FALSE(files.content("C:\\Kavel\\agenda.maj"));

    // Left again, it stops no update either.
    const std::string other = "exed_maj(\"Autre\",\"C:\\\\AUTRE.EXE\",\"\")\r\n)(\r\n";
    // The second agenda is set aside under the same name and replaces the first.
    files.add_file("C:\\Kavel\\agenda.maj", other);
    EXPECT_NO_THROW(maj_docu(store(), "Dossiers"));
    EXPECT_TRUE(library_file("toi").exed.contains(Exed{"Autre", "C:\\AUTRE.EXE", ""}));
    EXPECT_EQ(files.content("C:\\Kavel\\agenda.~mj"), other);
}

// Denying the backup file makes the save fail after the agenda was read. The agenda must then stay
// where it is: were it set aside at that moment, its items would be gone from the next update
// without having been saved.
TEST_F(ExplorationTest, AnAgendaWithABadLineStaysWhereItIsWhenTheLibraryCannotBeSaved)
{
    const std::string left = "exed_maj(\"Laissé\",\"C:\\\\LAISSE.EXE\",\"\")\r\n"
                             "pas un fait\r\n";
    files.add_file("C:\\Kavel\\agenda.maj", left);
    files.add_file("C:\\Kavel\\moi.~cx");
    files.deny("C:\\Kavel\\moi.~cx");
    EXPECT_ANY_THROW(maj_globale(store()));
    EXPECT_EQ(files.content("C:\\Kavel\\agenda.maj"), left) << "left for the next update";
    EXPECT_FALSE(files.content("C:\\Kavel\\agenda.~mj"));

    // The next update hands on what it can read.
    maj_docu(store(), "Dossiers");
    // The backup is still denied at this point, yet the documents update passes and hands the
    // items to "toi".
    EXPECT_TRUE(library_file("toi").exed.contains(Exed{"Laissé", "C:\\LAISSE.EXE", ""}));
    EXPECT_EQ(files.content("C:\\Kavel\\agenda.~mj"), left);
}

// An agenda that exists but cannot be read must not be confused with a missing one. Writing the
// new findings to it would destroy the items it holds, so it keeps its text while the current
// library is saved with its own findings.
TEST_F(ExplorationTest, AnAgendaThatCannotBeReadIsNeverWrittenOver)
{
    const std::string left = "exed_maj(\"Laissé\",\"C:\\\\LAISSE.EXE\",\"\")\r\n";
    files.add_file("C:\\Kavel\\agenda.maj", left);
    files.deny("C:\\Kavel\\agenda.maj");
    EXPECT_NO_THROW(maj_globale(store()));
    EXPECT_TRUE(library_file("moi").exed.contains(Exed{"Racine", "C:\\RACINE.EXE", ""}))
        << "saved all the same";
    EXPECT_EQ(files.content("C:\\Kavel\\agenda.maj"), left);
    EXPECT_FALSE(files.content("C:\\Kavel\\agenda.~mj"));
}

TEST_F(ExplorationTest, AShortcutThatCannotBeFollowedIsAFolderItemLeadingNowhere)
{
    files.add_file(helpers.folders.desktop + "\\Outils\\Cassé.lnk", "pas un raccourci");
    files.add_file(helpers.folders.start_menu + "\\Cassé.lnk", "pas un raccourci");
    maj_globale(store());
    // The broken shortcut keeps its place in the folder, with "ERREUR" as its target and "uuu" in
    // the following field, so that the user still sees it. The same breakage in the start menu
    // yields nothing, since there is no program to record.
    EXPECT_TRUE(
        store().bibliothèque.faits().lnk_dossier.contains({"Outils", "Cassé", "ERREUR", "uuu", "Cassé"}));
    EXPECT_EQ(folder_items().size(), 5u) << "the one in the start menu is no folder item";
    EXPECT_EQ(store().bibliothèque.faits().exed.size(), 1u) << "nor a program";
}

TEST_F(ExplorationTest, AMergeSkipsALibraryThatCannotBeReadWhole)
{
    // The fact is never closed, so the library cannot be read whole. Merging into the part that
    // could be read and saving it would lose the rest; the file must stay byte for byte the same,
    // and the agenda is still used up.
    files.add_file("C:\\Kavel\\toi.ctx", "exe(\"Jeux\" cassé\r\n");
    maj_globale(store());
    EXPECT_EQ(files.content("C:\\Kavel\\toi.ctx"), "exe(\"Jeux\" cassé\r\n");
    EXPECT_FALSE(files.content("C:\\Kavel\\agenda.maj"));
}

TEST_F(ExplorationTest, AnUpdateFailingAtAnyFileStepLeavesEveryLibraryWhole)
{
    const std::string mine = *files.content("C:\\Kavel\\moi.ctx");
    const std::string his = *files.content("C:\\Kavel\\toi.ctx");
    // Makes the first file action fail, then the second, and so on. If an update takes 12 actions,
    // pass 13 finds its failure unused and the loop ends there, so new file steps are covered
    // without changing a count.
    for (int n = 1;; ++n) {
        files.add_file("C:\\Kavel\\moi.ctx", mine);
        files.add_file("C:\\Kavel\\toi.ctx", his);
        files.remove("C:\\Kavel\\agenda.maj");
        // The user is chosen before the failure is armed, so that opening the library does not use
        // it up. Files and agenda are reset first, or one pass would work on what the previous one
        // left.
        choisit_utilisateur(store(), "moi");
        files.fail_action(n);
        try {
            maj_globale(store());
        } catch (const RuntimeError&) {
        }
        // Read before the line below, which disarms the failure and with it the answer. Disarming
        // has to come before the libraries are read back, so that a pending failure cannot strike
        // the check itself.
        const bool failed = !files.failure_pending();
        files.fail_action(0);
        for (const char* user : {"moi", "toi"})
            EXPECT_NO_THROW(library_file(user)) << user << " after failure " << n;
        EXPECT_EQ(observer.explorations, 0);
        if (!failed)
            break;
    }
}

} // namespace
} // namespace kavel::store::testing
