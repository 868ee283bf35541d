/*
 * Runs the shared file contract on the Windows implementation, then adds tests for what is
 * particular to Windows: sharing locks, names outside the code page, long paths and folder links.
 * Each contract test works in a temporary folder supplied by make_folder and cleared by
 * remove_folder. Setup goes through direct system calls where it can, so the code under test is
 * not its own witness. The walk test stands apart and reads a folder prepared beside the program.
 */
#include "platform/os/walk.h"
#include "platform/win32/machine.h"
#include "platform/win32/wide.h"
#include "tests/platform/os/files_contract.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <vector>

namespace kavel::win32 {
namespace {

// The parameter is there to fit FilesUnderTest. The process id separates runs going on at once and
// the counter separates folders within one run. GetTempPathW returns a path that ends in a
// backslash, so none is added.
std::string make_folder(os::Files&)
{
    static int made = 0;
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    std::string folder =
        narrow(temp) + "kavel-files-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++made);
    CreateDirectoryW(widen(folder).c_str(), nullptr);
    return folder;
}

// Clears one level only: RemoveDirectoryW refuses a folder that still has contents, so a test that
// nests deeper must first undo that itself.
void remove_folder(os::Files& files, const std::string& folder)
{
    for (const auto& entry : files.list(folder)) {
        if (entry.is_folder)
            RemoveDirectoryW(widen(folder + "\\" + entry.name).c_str());
        else
            DeleteFileW(widen(folder + "\\" + entry.name).c_str());
    }
    RemoveDirectoryW(widen(folder).c_str());
}

using testing::FilesContract;
const testing::FilesUnderTest windows_files{make_files, make_folder, remove_folder};
INSTANTIATE_TEST_SUITE_P(Windows, FilesContract, ::testing::Values(windows_files));

// Deriving a new suite gives these tests the contract's fixture without running the contract's own
// tests a second time.
class WindowsFilesTest : public FilesContract {};
INSTANTIATE_TEST_SUITE_P(Windows, WindowsFilesTest, ::testing::Values(windows_files));

TEST_P(WindowsFilesTest, SaveThatCannotWriteLeavesTheFileAsItWas)
{
    files->save(path("jean.ctx"), "bibliothèque complète");
    {
        // Another program holds it, as a second explorer would.
        HANDLE other = CreateFileW(widen(path("jean.ctx")).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr,
                                   OPEN_EXISTING, 0, nullptr);
        // The handle shares reading only, so as long as it is open Windows refuses to let the file
        // be written, replaced or deleted. It must therefore stay open across the save below.
        ASSERT_NE(other, INVALID_HANDLE_VALUE);
        EXPECT_EQ(testing::code_of([&] { files->save(path("jean.ctx"), "moitié"); }), 7032);
        CloseHandle(other);
    }
    EXPECT_EQ(files->read(path("jean.ctx")), "bibliothèque complète");
    // A save that fails must not leave its ".~sv" file behind either.
    EXPECT_FALSE(files->exists(path("jean.ctx.~sv")));
}

TEST_P(WindowsFilesTest, ListsAndExaminesWithWindows1252Names)
{
    files->save(path("Ménage.doc"), "12345");
    CreateDirectoryW(widen(path("Jeux")).c_str(), nullptr);
    // A name that Windows-1252 cannot hold is left out or goes by its short name, never garbled.
    HANDLE greek = CreateFileW((widen(folder) + L"\\\x03A9mega.txt").c_str(), GENERIC_WRITE, 0, nullptr,
                               CREATE_ALWAYS, 0, nullptr);
    // Opened without any sharing, so it is closed before the folder is listed.
    CloseHandle(greek);

    auto entries = files->list(folder);
    auto find = [&](std::string_view name) {
        return std::ranges::find_if(entries, [&](const os::Entry& e) { return e.name == name; });
    };
    // The search runs anew at each call and returns end() when nothing matches, so this has to be
    // asserted before the result is dereferenced.
    ASSERT_NE(find("Ménage.doc"), entries.end());
    EXPECT_EQ(find("Ménage.doc")->size, 5U);
    EXPECT_FALSE(find("Ménage.doc")->is_folder);
    ASSERT_NE(find("Jeux"), entries.end());
    EXPECT_TRUE(find("Jeux")->is_folder);
    // A question mark is the usual substitute for a character that a code page lacks, and Windows
    // allows none in a file name, so finding one means a garbled name.
    for (const auto& entry : entries)
        EXPECT_EQ(entry.name.find('?'), std::string::npos) << entry.name;

    EXPECT_TRUE(files->is_file(path("Ménage.doc")));
    EXPECT_TRUE(files->is_folder(path("Jeux")));
    EXPECT_FALSE(files->exists(path("absent")));
    EXPECT_TRUE(files->is_folder("C:"));
    EXPECT_EQ(files->drive_type('C'), os::DriveType::fixed);
    EXPECT_TRUE(files->disk_space(folder).has_value());
}

TEST_P(WindowsFilesTest, LongPathsReachTheKernel)
{
    // The twelve names add 254 characters (ten of 21, two of 22) to the temporary folder's own
    // length, which takes the path past the classic limit of 260.
    std::string deep = folder;
    for (int i = 0; i < 12; ++i) {
        deep += "\\dossier-assez-long-" + std::to_string(i);
        ASSERT_TRUE(CreateDirectoryW(kernel_path(deep).c_str(), nullptr));
    }
    ASSERT_GT(deep.size(), 260U);
    files->save(deep + "\\jean.ctx", "loin");
    EXPECT_EQ(files->read(deep + "\\jean.ctx"), "loin");
    files->remove(deep + "\\jean.ctx");
    // Goes from the deepest folder up, since only an empty one can be removed. Cutting at the last
    // backslash yields the parent for the next round.
    for (int i = 11; i >= 0; --i) {
        RemoveDirectoryW(kernel_path(deep).c_str());
        deep.resize(deep.rfind('\\'));
    }
}

TEST(WindowsWalk, AFolderLinkBackToAnAncestorIsListedButNeverEntered)
{
    // The build leaves "loop\\back" beside this test: a link, made by the host, to "loop" itself.
    auto files = make_files();
    const std::string root = files->current_folder() + "\\loop";
    const auto entries = files->list(root);
    ASSERT_EQ(entries.size(), 1U) << root;
    EXPECT_TRUE(entries[0].is_folder);
    EXPECT_TRUE(entries[0].is_link);
    EXPECT_TRUE(files->examine(root + "\\back")->is_link);

    std::vector<std::string> visited;
    os::walk(*files, root, [&](const std::string& folder, std::vector<os::Entry>&) {
        visited.push_back(folder);
        // If the link were entered, the path would grow as back\back and so on. Stopping at ten
        // visits turns that into a failed comparison instead of an endless walk.
        return visited.size() < 10 ? os::Walk::go_on : os::Walk::stop;
    });
    EXPECT_EQ(visited, std::vector<std::string>{root});
}

} // namespace
} // namespace kavel::win32
