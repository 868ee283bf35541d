/*
 * Checks the spoken commands that read a floppy or a CD, using fake drives, files and a fake
 * shell. A phrase is looked up in the vocabulary, the drives are examined, and the outcome is
 * either a file dialog on a drive or a sentence telling why there is none. Drives are added
 * between phrases, so a later step builds on the drives of the earlier ones.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/voiceshell/scenario.h"

namespace kavel::voiceshell {
namespace {

using ::testing::ElementsAre;

struct Lecteurs : Banc {
    Lecteurs()
    {
        for (auto [phrase, confirmation, commande] :
             {std::array<const char*, 3>{"Kavel lis la disquette", "Je regarde la disquette.",
                                         "Kavel lire disquette"},
              {"Kavel lis le CD", "Je regarde le CD.", "Kavel lire CéDéRom"}})
            coquille.vocabulaire().expr_min.append({"kavel commande", "", phrase, confirmation, commande});
        fichiers.add_file("C:\\Windows\\notepad.exe");
        shell.associations["B:\\Mes notes\\a.txt"] = "C:\\Windows\\notepad.exe";
    }
    // Reads the text now in the transit window, so a later sentence replaces the one before.
    std::string dit() { return bureau.textes[bureau.transit]; }
};

TEST(Drives, AFloppyFileOpensWithItsProgramAndAnEmptyDriveIsTold)
{
    Lecteurs l;
    EXPECT_EQ(l.coquille.interprète("Kavel lis la disquette", Origine::parole), Issue::prise);
    EXPECT_TRUE(l.shell.dialogues.empty()) << "no floppy drive: nothing happens";

    l.fichiers.add_drive('B', os::DriveType::removable, false);
    l.coquille.interprète("Kavel lis la disquette", Origine::parole);
    EXPECT_EQ(l.dit(), "Il n'y a pas de disquette dans le lecteur.");

    // Adding drive B again replaces the empty one with a drive that holds a disk.
    l.fichiers.add_drive('B', os::DriveType::removable, true);
    l.fichiers.add_file("B:\\Mes notes\\a.txt");
    l.shell.choisi = "B:\\Mes notes\\a.txt";
    EXPECT_EQ(l.coquille.interprète("Kavel lis la disquette", Origine::parole), Issue::prise);
    EXPECT_THAT(l.shell.dialogues, ElementsAre("B:\\"));
    ASSERT_EQ(l.écran.démarrés.size(), 1u);
    // The document's path is quoted because it contains a blank; the program's path has none and
    // is left bare. The current folder must still be the application's afterwards.
    EXPECT_EQ(l.écran.démarrés[0].line(), "C:\\Windows\\notepad.exe \"B:\\Mes notes\\a.txt\"");
    EXPECT_EQ(l.fichiers.current_folder(), "C:\\Kavel");
}

TEST(Drives, OnlyDataDiscsGetADialog)
{
    Lecteurs l;
    l.coquille.interprète("Kavel lis le CD", Origine::parole);
    EXPECT_EQ(l.dit(), "Il n'y a pas de CéDéRom dans le lecteur.");

    l.fichiers.add_drive('E', os::DriveType::cdrom);
    l.fichiers.add_file("E:\\Piste01.cda");
    l.coquille.interprète("Kavel lis le CD", Origine::parole);
    EXPECT_EQ(l.dit(), "Il n'y a pas de CéDéRom dans le lecteur. Il s'agit d'un CéDé audio.");

    l.fichiers.add_drive('D', os::DriveType::cdrom);
    l.fichiers.add_file("D:\\lisez-moi.txt");
    l.fichiers.add_drive('F', os::DriveType::cdrom);
    l.fichiers.add_drive('J', os::DriveType::cdrom);
    l.coquille.interprète("Kavel lis le CD", Origine::parole);
    // E, an audio disc, gets no dialog, nor does J, although it is a CD drive too. F gets one
    // without holding a file. Once a data disc is found, the confirmation stands and the audio
    // disc is no longer mentioned.
    EXPECT_THAT(l.shell.dialogues, ElementsAre("D:\\", "F:\\"));
    EXPECT_EQ(l.dit(), "Je regarde le CD.");
}

} // namespace
} // namespace kavel::voiceshell
