/*
 * Runs maj_des_exécutables against fake shortcuts, a fake disk and a seeded library, then compares
 * the programs that remain with the report sent to the observer. The fixture first lays out the
 * desktop, the start menu and the preselection file, and opens the library last. A test may then
 * add or remove shortcuts, and the next update has to follow. The filter that leaves out
 * installers is also checked by itself, without a store.
 */
#include "explorer/store/update.h"
#include "explorer/store/update_steps.h"

#include <algorithm>
#include <iterator>

#include "tests/explorer/store/store_fixture.h"

namespace kavel::store::testing {
namespace {

using library::Exe;
using library::Exed;

class ProgramsUpdateTest : public StoreTest {
protected:
    // Nearly every shortcut stands for one rule of the scan. Those missing from the expected lists
    // must be dropped: the one in a desktop subfolder, the target under SETUP, EDIT.COM, the text
    // file, the excluded program and the unreadable link. The library adds entries that must stay,
    // change or leave.
    ProgramsUpdateTest()
    {
        const std::string desktop = helpers.folders.desktop + "\\";
        const std::string menu = helpers.folders.start_menu + "\\";
        shortcut(desktop + "Bloc-notes.lnk", "c:\\windows\\notepad.exe", "C:\\Windows");
        shortcut(desktop + "Jeu.lnk", "C:\\J2.EXE");
        shortcut(desktop + "Sous\\Caché.lnk", "C:\\CACHE.EXE");
        shortcut(menu + "Jeux\\Jeu.lnk", "C:\\Jeux\\a.exe", "C:\\Jeux");
        shortcut(menu + "Autres\\Jeu.lnk", "C:\\B.EXE");
        // A second shortcut to B.EXE: the program must still be listed once, under the name of the
        // first.
        shortcut(menu + "Autres\\Zut.lnk", "C:\\B.EXE");
        shortcut(menu + "Setup.lnk", "C:\\SETUP\\X.EXE");
        shortcut(menu + "Edit.lnk", "C:\\WINDOWS\\COMMAND\\EDIT.COM");
        shortcut(menu + "Calc.lnk", "C:\\Windows\\System32\\calc.exe");
        shortcut(menu + "Word.lnk", "C:\\Office\\WORDICON.EXE");
        shortcut(menu + "Run.lnk", "C:\\RUN.EXE   ");
        shortcut(menu + "Exclu.lnk", "C:\\EXCLU.EXE");
        shortcut(menu + "Lisez-moi.lnk", "C:\\LISEZ.TXT");
        files.add_file(menu + "Cassé.lnk", "garbage");
        // No shortcut points to winword.exe itself, only to WORDICON.EXE beside it, yet the filed
        // Word entry has to survive the update.
        fake.shell.associations[".DOC"] = "C:\\Office\\WINWORD.EXE";
        files.add_file("C:\\Outils\\trouve.exe");
        files.add_file("C:\\Kavel\\présélection.ini",
                       "Travail\nCherché\ntrouve.exe (roravezue sur les disques durs)\n");

        library::BiblioCtx library;
        library.exe.append(Exe{"Jeux", "Jeu", "C:\\JEU.EXE", "C:\\"});
        // This program has no shortcut either; the disk search requested by the preselection file
        // is what keeps it.
        library.exe.append(Exe{"Travail", "Cherché", "C:\\Outils\\trouve.exe", ""});
        library.exe.append(Exe{"Travail", "Word", "c:\\office\\winword.exe", "C:\\Office"});
        library.exed.append(Exed{"Editeur", "C:\\WINDOWS\\NOTEPAD.EXE", ""});
        library.exed.append(Exed{"Vieux", "C:\\VIEUX.EXE", ""});
        library.exed.append(Exed{"Jeu (2)", "C:\\J2.EXE", ""});
        library.div_exe_toujours_exclu.append({"C:\\EXCLU.EXE"});
        open({"moi", "toi"}, library);
    }

    // Returns a copy, so a list taken before an update can be compared with the one after it.
    std::vector<Exed> unfiled() { return store().bibliothèque.faits().exed.all(); }
};

TEST_F(ProgramsUpdateTest, AFolderOfSlowShortcutsStillLetsEventsThrough)
{
    for (int n = 0; n < 12; ++n)
        shortcut(helpers.folders.start_menu + "\\Lents\\L" + std::to_string(n) + ".lnk",
                 "C:\\Lents\\l" + std::to_string(n) + ".exe");
    // Each resolved shortcut moves the fake clock on by 20. With a limit of 50, events must get
    // their turn after two shortcuts at the latest, since three would already make 60.
    helpers.on_resolve = [&] { fake.clock.elapsed += 20; };
    observer.clock = &fake.clock;
    maj_des_exécutables(store());
    EXPECT_LE(observer.longest_wait, 50);
    EXPECT_EQ(std::ranges::count_if(unfiled(), [](const Exed& e) { return e.nom.starts_with("L"); }), 12);
}

TEST_F(ProgramsUpdateTest, TheShortcutsDecideWhichProgramsStayComeAndGo)
{
    // Notepad was known as Editeur and takes the name of its shortcut, Bloc-notes. J2.EXE keeps
    // Jeu (2) although its shortcut says Jeu. B.EXE then gets the free name Jeu, and A.EXE the
    // next free number, Jeu (3).
    maj_des_exécutables(store());
    // Each folder's own shortcuts come before its subfolders', in the system's order.
    EXPECT_EQ(unfiled(), (std::vector<Exed>{
                             {"Jeu (2)", "C:\\J2.EXE", ""},
                             {"Bloc-notes", "C:\\WINDOWS\\NOTEPAD.EXE", "C:\\Windows"},
                             {"Calc", "C:\\WINDOWS\\SYSTEM32\\CALC.EXE", ""},
                             {"Run", "C:\\RUN.EXE", ""},
                             {"Jeu", "C:\\B.EXE", ""},
                             {"Jeu (3)", "C:\\JEUX\\A.EXE", "C:\\Jeux"},
                         }));
    const auto filed = store().bibliothèque.faits().exe.all();
    EXPECT_EQ(filed, (std::vector<Exe>{{"Travail", "Cherché", "C:\\Outils\\trouve.exe", ""},
                                       {"Travail", "Word", "c:\\office\\winword.exe", "C:\\Office"}}))
        << "the disk search's program and the office program stay";
    // Bloc-notes and Jeu (2) are absent because their programs were known before the update, even
    // though one changed its name.
    EXPECT_EQ(observer.found,
              (std::vector<std::string>{"Calc (C:\\WINDOWS\\SYSTEM32\\CALC.EXE)", "Run (C:\\RUN.EXE)",
                                        "Jeu (C:\\B.EXE)", "Jeu (3) (C:\\JEUX\\A.EXE)"}));
    EXPECT_TRUE(observer.found_ends_with_a_program)
        << "a long list of programs keeps its last 12 lines in view";
    // Vieux leaves as well, but it was not filed in a group, so the report does not mention it.
    EXPECT_EQ(observer.gone, (std::vector<std::string>{"Jeu (Jeux)"}));
    EXPECT_EQ(shown(Liste::divers()).size(), 6u);
    EXPECT_TRUE(shown(Liste::programmes("Jeux")).empty());
    EXPECT_TRUE(store().bibliothèque.il_y_a_eu_des_modifs());
    // The reasons are compared as a whole list, so a further cause of change would fail the test
    // as much as a missing one.
    std::vector<std::string> reasons;
    std::ranges::copy_if(observer.traces, std::back_inserter(reasons),
                         [](const std::string& line) { return line.starts_with("il_y_a_eu_des_modifs "); });
    EXPECT_EQ(reasons, (std::vector<std::string>{"il_y_a_eu_des_modifs suppression exe",
                                                 "il_y_a_eu_des_modifs suppression élém décou"}));
    EXPECT_FALSE(observer.waiting);
    EXPECT_EQ(fake.sound.played.back(), "C:\\Kavel\\sons\\signalement suppressions.wav");
}

TEST_F(ProgramsUpdateTest, ASecondUpdateKeepsTheNamesThatTheFirstGave)
{
    maj_des_exécutables(store());
    const auto after_first = unfiled();
    // Autres\Jeu.lnk still leads to B.EXE, so losing this shortcut must change neither the program
    // nor its name.
    files.remove(helpers.folders.start_menu + "\\Autres\\Zut.lnk");
    maj_des_exécutables(store());
    EXPECT_EQ(unfiled(), after_first);
    // The first update filled both lists; they are empty here because the second report had
    // nothing to tell.
    EXPECT_TRUE(observer.found.empty());
    EXPECT_TRUE(observer.gone.empty());
}

TEST_F(ProgramsUpdateTest, AProgramWhoseShortcutWentAwayInTheRunIsNoLongerPresent)
{
    maj_des_exécutables(store());
    files.remove(helpers.folders.start_menu + "\\Run.lnk");
    maj_des_exécutables(store());
    EXPECT_FALSE(std::ranges::any_of(unfiled(), [](const Exed& e) { return e.nom == "Run"; }));
}

TEST_F(ProgramsUpdateTest, AnUpdateThatFailsStillCompletesItsReportAndItsIndex)
{
    files.add_file(helpers.folders.start_menu + "\\Neuf.lnk", "L");
    // The fake resolver looks shortcuts up by their path in capitals, hence the conversion of the
    // key.
    helpers.shortcuts[text::upper(helpers.folders.start_menu + "\\Neuf.lnk")] = {"C:\\NEUF.EXE", ""};
    files.add_file("C:\\Kavel\\présélection.ini", "Jeux\r\nJeu\r\nC:\\JEU.EXE\r\n");
    // Reading the denied file makes the update throw. The report must be closed, the wait state
    // ended and the index brought in line with the library all the same.
    files.deny("C:\\Kavel\\présélection.ini");
    EXPECT_THROW(maj_des_exécutables(store()), RuntimeError);
    EXPECT_EQ(observer.reports_completed, 1);
    EXPECT_FALSE(observer.waiting);
    EXPECT_EQ(shown(Liste::divers()).size(), unfiled().size());
}

TEST(ProgramFilter, UninstallersSetupsAndDocumentsAreLeftOutButOfficeIconsPass)
{
    // True means that the program is left out. The word may be in the name or in the path, and
    // inside a longer word too, as in REINSTALLER.
    EXPECT_TRUE(filtre_exed("UNINSTALL JEU", "C:\\JEU\\U.EXE"));
    EXPECT_TRUE(filtre_exed("JEU", "C:\\SETUP TOOLS\\S.EXE"));
    EXPECT_TRUE(filtre_exed("REINSTALLER", "C:\\R.EXE"));
    // WORDICON.EXE outweighs the SETUP that follows it in the path.
    EXPECT_FALSE(filtre_exed("MOTS", "C:\\OFFICE\\WORDICON.EXE\\SETUP"));
    EXPECT_FALSE(filtre_exed("JEU", "C:\\JEU.EXE"));
}

} // namespace
} // namespace kavel::store::testing
