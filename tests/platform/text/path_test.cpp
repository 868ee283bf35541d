/*
 * Fixes how path strings are cut and joined, on text alone and without touching a disk. One table
 * runs through the three splitting functions, so folder, name and extension are checked to agree
 * on where a path divides. Joining and trimming are held to the same view of separators.
 */
#include "platform/text/path.h"

#include <gtest/gtest.h>

namespace kavel::text {
namespace {

TEST(Path, SplitsIntoFolderNameAndExtension)
{
    // A drive colon divides like a separator: "C:sol" gives "C:" and "sol". The folder loses its
    // final backslash, even for "C:\sol.exe", but the lone backslash of "\sol.txt" is kept, as
    // nothing else would tell the root from no folder.
    const struct {
        std::string_view path, folder, name, extension;
    } cases[] = {
        {"C:\\Jeux\\sol.exe", "C:\\Jeux", "sol.exe", ".exe"},
        {"C:\\sol.exe", "C:", "sol.exe", ".exe"},
        {"C:sol", "C:", "sol", ""},
        {"\\sol.txt", "\\", "sol.txt", ".txt"},
        {"sol.tar.gz", "", "sol.tar.gz", ".gz"},
        {"C:\\a.b\\Lisez-moi", "C:\\a.b", "Lisez-moi", ""},
        {"C:/Jeux/sol.exe", "C:/Jeux", "sol.exe", ".exe"},
        {"\\\\serveur\\part\\doc.txt", "\\\\serveur\\part", "doc.txt", ".txt"},
        {"C:\\Jeux\\", "C:\\Jeux", "", ""},
    };
    for (auto c : cases) {
        EXPECT_EQ(folder_of(c.path), c.folder) << c.path;
        EXPECT_EQ(name_of(c.path), c.name) << c.path;
        EXPECT_EQ(extension_of(c.path), c.extension) << c.path;
    }
    // The dot in the folder "a.b" must not be taken for the start of an extension.
    EXPECT_EQ(without_extension("C:\\a.b\\doc.txt"), "C:\\a.b\\doc");
}

TEST(Path, JoinsWithOneSeparator)
{
    EXPECT_EQ(join_path("C:\\Kavel", "biblio.uti"), "C:\\Kavel\\biblio.uti");
    EXPECT_EQ(join_path("C:\\", "x"), "C:\\x");
    EXPECT_EQ(join_path("", "x"), "x");
    EXPECT_EQ(join_path("C:\\Kavel", ""), "C:\\Kavel");
    // Both trailing backslashes go here, but the one after a drive colon stays, since "C:" alone
    // means something else to Windows.
    EXPECT_EQ(without_final_separator("C:\\Jeux\\\\"), "C:\\Jeux");
    EXPECT_EQ(without_final_separator("C:\\"), "C:\\");
}

TEST(Path, TellsDrivesAndAbsolutePaths)
{
    EXPECT_EQ(drive_of("d:\\x"), 'D');
    EXPECT_EQ(drive_of("\\\\serveur\\x"), std::nullopt);
    EXPECT_EQ(drive_of("x"), std::nullopt);
    EXPECT_TRUE(is_absolute("C:\\x"));
    EXPECT_TRUE(is_absolute("\\\\serveur\\x"));
    // This path depends on the current folder of drive C, and the next one on the current drive,
    // so neither is absolute.
    EXPECT_FALSE(is_absolute("C:x"));
    EXPECT_FALSE(is_absolute("\\x"));
    EXPECT_FALSE(is_absolute("x"));
}

} // namespace
} // namespace kavel::text
