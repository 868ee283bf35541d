/*
 * Runs the shared `Files` cases on a real disk, in a new folder under `/tmp` for each test, and
 * adds cases about how names are stored there.
 */
#include "platform/posix/machine.h"
#include "tests/platform/os/files_contract.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kavel::posix {
namespace {

std::string make_folder(os::Files&)
{
    // `mkdtemp` overwrites the X's in place, so this has to be a writable array and not a pointer
    // to a literal.
    char pattern[] = "/tmp/kavel-files-XXXXXX";
    return mkdtemp(pattern);
}

void remove_folder(os::Files&, const std::string& folder)
{
    std::filesystem::remove_all(folder);
}

using testing::FilesContract;
const testing::FilesUnderTest posix_files{make_files, make_folder, remove_folder};
INSTANTIATE_TEST_SUITE_P(Posix, FilesContract, ::testing::Values(posix_files));

// A suite of its own keeps the cases below out of the other instantiations of `FilesContract`.
class PosixFiles : public FilesContract {};
INSTANTIATE_TEST_SUITE_P(Posix, PosixFiles, ::testing::Values(posix_files));

TEST_P(PosixFiles, NamesAreUtf8OnTheDisk)
{
    files->save(path("Ménage.ctx"), "x");
    // C3 A9 is é in UTF-8, looked up here without going through `files`.
    EXPECT_TRUE(std::filesystem::exists(folder + "/M\xC3\xA9nage.ctx"));
}

TEST_P(PosixFiles, NamesThatWindows1252CannotHoldAreLeftOut)
{
    // CE A9 is the Greek capital omega, which Windows-1252 lacks; byte FF in the next name is
    // never valid in UTF-8. Both files are skipped without an error.
    std::ofstream(folder + "/\xCE\xA9mega.txt") << "x";
    std::ofstream(folder + "/bad\xFF.txt") << "x";
    std::filesystem::create_directory(folder + "/Jeux");
    auto entries = files->list(folder);
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].name, "Jeux");
    EXPECT_TRUE(entries[0].is_folder);
    EXPECT_TRUE(files->is_folder(path("Jeux")));
}

} // namespace
} // namespace kavel::posix
