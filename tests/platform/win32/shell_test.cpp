/*
 * Checks the shell queries against the machine's own settings. The first test therefore expects
 * some program to be associated with .ini files, and asks only that the answer be an existing
 * file.
 */
#include "platform/win32/machine.h"

#include <gtest/gtest.h>

namespace kavel::win32 {
namespace {

TEST(WindowsShellTest, FindsTheProgramOfADocument)
{
    auto shell = make_shell();
    auto files = make_files();
    std::string document = files->current_folder() + "\\réglages à voir.ini";
    files->save(document, "[Kavel]");
    // The name contains spaces and is passed in quotes, which the lookup has to accept.
    auto program = shell->find_executable("\"" + document + "\"");
    ASSERT_TRUE(program);
    EXPECT_TRUE(files->is_file(*program)) << *program;
    files->remove(document);
    EXPECT_EQ(shell->find_executable(document), std::nullopt);
}

TEST(WindowsShellTest, WindowsFolderHasNoFinalBackslash)
{
    auto shell = make_shell();
    std::string folder = shell->windows_folder();
    // More than three characters rules out a bare drive root such as "C:\", which does end in a
    // backslash.
    ASSERT_GT(folder.size(), 3U);
    EXPECT_NE(folder.back(), '\\');
    EXPECT_TRUE(make_files()->is_folder(folder));
    EXPECT_EQ(shell->open("C:\\absent\\document.doc"), os::ShellResult::failed);
}

} // namespace
} // namespace kavel::win32
