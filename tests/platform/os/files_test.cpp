/*
 * Runs the shared `Files` cases on the in-memory `FakeFiles`, then tests what is particular to
 * either side. The `Files` tests cover line splitting, CR LF conversion and telling files from
 * folders. The `FakeFiles` tests check that the fake spells, resolves, fails and refuses as other
 * tests rely on.
 */
#include "platform/os/files.h"

#include "tests/platform/os/files_contract.h"
#include "tests/support/fake_files.h"

#include <gtest/gtest.h>

namespace kavel::os {
namespace {

using Lines = std::vector<std::string>;

using testing::code_of;
using testing::FilesContract;

INSTANTIATE_TEST_SUITE_P(InMemory, FilesContract,
                         ::testing::Values(testing::FilesUnderTest{
                             .make_files = [] { return std::make_unique<testing::FakeFiles>(); },
                             .make_folder =
                                 [](Files& files) {
                                     // The cast holds because `make_files` above creates nothing
                                     // but `FakeFiles`. Each test gets a new one, so
                                     // `remove_folder` has nothing to do.
                                     static_cast<testing::FakeFiles&>(files).add_folder("C:\\Essai");
                                     return std::string("C:\\Essai");
                                 },
                             .remove_folder = [](Files&, const std::string&) {}}));

TEST(Files, ReadsLinesWithoutTheirEnds)
{
    testing::FakeFiles files;
    // Both kinds of line end are mixed on purpose, and the last line has none. An empty line in
    // the middle is kept.
    files.add_file("a.txt", "un\r\ndeux\n\r\ntrois");
    EXPECT_EQ(files.read_lines("a.txt"), (Lines{"un", "deux", "", "trois"}));
    files.add_file("b.txt", "un\r\n");
    // A final line end closes the last line and does not start an empty one; an empty file has no
    // lines at all.
    EXPECT_EQ(files.read_lines("b.txt"), Lines{"un"});
    files.add_file("c.txt", "");
    EXPECT_EQ(files.read_lines("c.txt"), Lines{});
    EXPECT_EQ(files.read_text("a.txt"), "un\ndeux\n\ntrois");
}

TEST(Files, SavesTextWithCrLf)
{
    // A line feed that already follows a carriage return is left alone, so converting does not
    // double it.
    EXPECT_EQ(with_crlf("a\nb\r\nc\n"), "a\r\nb\r\nc\r\n");
    EXPECT_EQ(with_crlf("\n\n"), "\r\n\r\n");
    testing::FakeFiles files;
    files.save_text("x.txt", "a\nb");
    // No line end is added after the last line.
    EXPECT_EQ(files.content("x.txt"), "a\r\nb");
}

TEST(Files, TellsFilesFromFolders)
{
    testing::FakeFiles files;
    files.add_file("C:\\Jeux\\sol.exe");
    files.add_drive('A', DriveType::removable, false);
    // Names are compared without regard to case. Adding the file also made its folder exist.
    EXPECT_TRUE(files.is_file("c:\\jeux\\SOL.EXE"));
    EXPECT_FALSE(files.is_folder("C:\\Jeux\\sol.exe"));
    EXPECT_TRUE(files.is_folder("C:\\Jeux"));
    EXPECT_TRUE(files.is_folder("C:\\"));
    // A drive can be known by its type while its root does not count as a folder.
    EXPECT_FALSE(files.is_folder("A:\\"));
    EXPECT_EQ(files.drive_type('a'), DriveType::removable);
    EXPECT_FALSE(files.exists("C:\\Rien"));
}

TEST(FakeFiles, KeepsSpellingListsAlphabeticallyAndFollowsTheCurrentFolder)
{
    testing::FakeFiles files;
    files.add_file("C:\\Docs\\zoé.txt");
    files.add_file("C:\\Docs\\Abc.TXT");
    files.add_folder("C:\\Docs\\milieu");
    std::vector<std::string> names;
    for (const Entry& e : files.list("c:\\docs"))
        names.push_back(e.name);
    EXPECT_EQ(names, (Lines{"Abc.TXT", "milieu", "zoé.txt"}));
    files.set_current_folder("c:\\DOCS\\Milieu");
    // The folder is reported as it was spelled when added, not as it was typed here.
    EXPECT_EQ(files.current_folder(), "C:\\Docs\\milieu");
    // The two dots are resolved from `C:\Docs\milieu`, so the file lands in `C:\Docs`.
    files.save("..\\nouveau.txt", "n");
    EXPECT_EQ(files.content("C:\\Docs\\nouveau.txt"), "n");
    EXPECT_EQ(code_of([&] { files.set_current_folder("C:\\Rien"); }), 7003);
}

TEST(FakeFiles, FailsTheNthActionWithoutEffect)
{
    testing::FakeFiles files;
    files.add_file("a.txt", "avant");
    // The read is action 1 and passes; the save is action 2 and fails before touching the content.
    // The failure is then used up, so the same save succeeds the next time.
    files.fail_action(2);
    EXPECT_EQ(files.read("a.txt"), "avant");
    EXPECT_TRUE(files.failure_pending());
    EXPECT_NE(code_of([&] { files.save("a.txt", "après"); }), 0);
    EXPECT_FALSE(files.failure_pending());
    EXPECT_EQ(files.content("a.txt"), "avant");
    files.save("a.txt", "après");
    EXPECT_EQ(files.content("a.txt"), "après");

    // A write counts as an action of its own.
    auto out = files.open("b.txt", OpenMode::shared);
    // Set after the opening, which is therefore not counted: the write itself is action 1. The
    // refused "x" leaves no trace and the handle stays usable.
    files.fail_action(1);
    EXPECT_NE(code_of([&] { out->write("x"); }), 0);
    out->write("y");
    EXPECT_EQ(files.content("b.txt"), "y");
}

TEST(FakeFiles, RefusesWhatTheSystemWould)
{
    testing::FakeFiles files;
    files.add_file("C:\\Verrou\\f.txt", "f");
    files.deny("C:\\Verrou\\f.txt");
    EXPECT_EQ(code_of([&] { files.read("C:\\Verrou\\f.txt"); }), 7005);
    EXPECT_EQ(code_of([&] { files.save("C:\\Verrou\\f.txt", ""); }), 7005);
    EXPECT_EQ(code_of([&] { files.remove("C:\\Verrou\\f.txt"); }), 7005);
    EXPECT_EQ(code_of([&] { files.read("C:\\Verrou\\g.txt"); }), 7002);
    EXPECT_EQ(code_of([&] { files.read("C:\\Rien\\g.txt"); }), 7003);
    // Removing is no error even when the folder is missing too, where a read gives 7003.
    EXPECT_EQ(code_of([&] { files.remove("C:\\Rien\\g.txt"); }), 0);

    auto held = files.open("trace.txt", OpenMode::exclusive);
    EXPECT_EQ(code_of([&] { files.open("trace.txt", OpenMode::exclusive); }), 7032);
    // Destroying the handle releases the file, so that it can be opened again.
    held.reset();
    files.open("trace.txt", OpenMode::append)->write("a");
    files.open("trace.txt", OpenMode::append)->write("b");
    EXPECT_EQ(files.content("trace.txt"), "ab");

    // The target folder contains a denied file, but the denial covers only that file.
    files.rename("trace.txt", "C:\\Verrou\\t.txt");
    EXPECT_EQ(files.content("C:\\Verrou\\t.txt"), "ab");
    EXPECT_FALSE(files.exists("trace.txt"));
}

} // namespace
} // namespace kavel::os
