/*
 * Checks how a preselection text made of three-line groups (list, name, file) is applied to a
 * library in memory. The fixture seeds that library, and a helper writes the text to the fake disk
 * before it calls voir_présélection_ini, so a second call in a test meets the library as the first
 * one left it. Results are read from the library, the return value and the count of folder
 * listings.
 */
#include "explorer/store/preselection.h"

#include "tests/explorer/store/store_fixture.h"

namespace kavel::store::testing {
namespace {

using library::Docu;
using library::Exe;
using library::Exed;

class PreselectionTest : public StoreTest {
protected:
    PreselectionTest()
    {
        // The same document stands here twice, and the first test expects a single renamed entry
        // to remain.
        library.docu.append(Docu{"doc", "C:\\Moi\\CV.doc", "Ancien nom"});
        library.docu.append(Docu{"doc", "C:\\Moi\\CV.doc", "Ancien nom"});
        library.exed.append(Exed{"Jeu", "C:\\Jeux\\Mines.exe", "C:\\Jeux"});
        library.exe.append(Exe{"Jeux", "Solitaire", "C:\\SOL.EXE", ""});
    }

    bool apply(std::string_view ini)
    {
        files.add_file("C:\\Kavel\\présélection.ini", ini);
        return voir_présélection_ini(store().machine, store().configuration, library, true);
    }

    library::BiblioCtx library;
};

TEST_F(PreselectionTest, GroupsNameDocumentsFileProgramsAndAddFavouritesOnce)
{
    // Letter case does not matter: moi\cv.DOC fits C:\Moi\CV.doc. The last group stops before its
    // file line and must add nothing.
    EXPECT_TRUE(apply("Document\r\nMon CV\r\nmoi\\cv.DOC\r\n"
                      "Travail\r\nDémineur\r\nmines.exe\r\n"
                      "Culture\r\nSoli\r\nsol.exe\r\n"
                      "Url\r\nMétéo [le temps]\r\nhttp://meteo\r\n"
                      "Document\r\nInconnu\r\nrien.doc\r\n"
                      "Perso\r\nCoupé"));
    EXPECT_EQ(library.docu.all(), (std::vector<Docu>{{"doc", "C:\\Moi\\CV.doc", "Mon CV"}}));
    EXPECT_TRUE(library.exed.empty());
    EXPECT_EQ(library.exe.all(),
              (std::vector<Exe>{{"Jeux", "Solitaire", "C:\\SOL.EXE", ""},
                                {"Travail", "Démineur", "C:\\Jeux\\Mines.exe", "C:\\Jeux"}}))
        << "a filed program stays where it is; \"ines.exe\" would not fit";
    EXPECT_EQ(library.docu_net.size(), 1u);
    EXPECT_EQ(library.uuu.size(), 1u);
    apply("Url\r\nMétéo [le temps]\r\nhttp://meteo\r\n");
    EXPECT_EQ(library.docu_net.size(), 1u);
}

TEST_F(PreselectionTest, OnlyAWholeFileNameAfterABackslashFits)
{
    // The text ines.exe does end C:\Jeux\Mines.exe, but the character before it is an M and not a
    // backslash, so nothing is filed.
    EXPECT_FALSE(apply("Travail\nMines\nines.exe\n"));
    EXPECT_FALSE(apply(""));
    files.remove("C:\\Kavel\\présélection.ini");
    EXPECT_FALSE(voir_présélection_ini(store().machine, store().configuration, library));
}

TEST_F(PreselectionTest, TheDiskSearchFilesTheFirstFileFoundForEachRequestOnce)
{
    files.add_drive('D', os::DriveType::fixed);
    files.add_drive('E', os::DriveType::removable);
    files.add_file("D:\\Outils\\outil.exe");
    files.add_file("C:\\Prog\\B\\outil.exe");
    files.add_file("C:\\Prog\\A\\OUTIL.EXE");
    files.add_file("E:\\outil.exe");
    // The link leads back to its own ancestor, so a walk that followed it would go round without
    // end.
    files.add_link("C:\\Prog\\A\\Boucle", "C:\\Prog");
    // The wildcard request finds OUTIL.EXE as well, and it is filed among the programs although
    // its group says Document.
    const std::string_view ini = "Travail\nOutil\noutil.exe (roravezue sur les disques durs)\n"
                                 "Document\nOutil\nout?l.* (roravezue sur les disques durs)\n";
    EXPECT_TRUE(apply(ini));
    const auto found = library.exe.find_all([](const Exe& e) { return e.nom == "Outil"; });
    EXPECT_EQ(found, (std::vector<Exe>{{"Travail", "Outil", "C:\\Prog\\A\\OUTIL.EXE", ""},
                                       {"Document", "Outil", "C:\\Prog\\A\\OUTIL.EXE", ""}}));
    EXPECT_EQ(fake.files.current_folder(), "C:\\Kavel");

    const int listings = files.listings;
    EXPECT_FALSE(apply(ini)) << "filed already: nothing more";
    EXPECT_EQ(files.listings, listings) << "and no disk is walked for it";
}

TEST_F(PreselectionTest, WithTheConfigurationFlagOnlyTheProductsDiskIsSearched)
{
    files.add_file("C:\\Kavel\\folvkavel.cfg",
                   std::string(configuration_de_test) + "roravezue_limitée_au_disque_contenant_kavel\n");
    files.add_drive('D', os::DriveType::fixed);
    // The one copy is on D:, so a search kept to C: finds nothing to file.
    files.add_file("D:\\outil.exe");
    EXPECT_FALSE(apply("Travail\nOutil\noutil.exe (roravezue sur les disques durs)\n"));
}

} // namespace
} // namespace kavel::store::testing
