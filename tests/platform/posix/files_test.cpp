#include "platform/posix/machine.h"
#include "platform/text/runtime_error.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace kavel::posix {
namespace {

class PosixFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/kavel-files-XXXXXX";
        folder = mkdtemp(pattern);
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    std::string path(std::string_view name) const { return folder + "\\" + std::string(name); }

    int error_of(auto action)
    {
        try {
            action();
        } catch (const RuntimeError& error) {
            return error.code();
        }
        return 0;
    }

    std::unique_ptr<os::Files> files = make_files();
    std::string folder;
};

TEST_F(PosixFilesTest, SaveReplacesWholeAndNamesAreUtf8OnTheDisk)
{
    files->save(path("Ménage.ctx"), "ancien contenu plus long");
    files->save(path("Ménage.ctx"), "nouveau\x1A");
    EXPECT_EQ(files->read(path("Ménage.ctx")), "nouveau\x1A");
    EXPECT_TRUE(std::filesystem::exists(folder + "/M\xC3\xA9nage.ctx"));

    auto entries = files->list(folder);
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].name, "Ménage.ctx");
    EXPECT_EQ(entries[0].size, 8U);
}

TEST_F(PosixFilesTest, FailuresGiveTheWindowsErrorCodes)
{
    EXPECT_EQ(error_of([&] { files->read(path("absent.ctx")); }), 7002);
    EXPECT_EQ(error_of([&] { files->save(path("absent\\jean.ctx"), "x"); }), 7003);
    EXPECT_EQ(error_of([&] { files->remove(path("absent.ctx")); }), 0);
    auto held = files->open(path("folvarin.hap"), os::OpenMode::exclusive);
    EXPECT_EQ(error_of([&] { files->open(path("folvarin.hap"), os::OpenMode::exclusive); }), 7032);
}

TEST_F(PosixFilesTest, NamesThatWindows1252CannotHoldAreLeftOut)
{
    std::ofstream(folder + "/\xCE\xA9mega.txt") << "x";
    std::ofstream(folder + "/bad\xFF.txt") << "x";
    std::filesystem::create_directory(folder + "/Jeux");
    auto entries = files->list(folder);
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].name, "Jeux");
    EXPECT_TRUE(entries[0].is_folder);
    EXPECT_TRUE(files->is_folder(path("Jeux")));
}

TEST_F(PosixFilesTest, AppendKeepsAndCurrentFolderFollows)
{
    std::string before = files->current_folder();
    files->set_current_folder(folder);
    files->save("kavel.tra", "un\r\n");
    files->append("kavel.tra", "deux\r\n");
    EXPECT_EQ(files->read(path("kavel.tra")), "un\r\ndeux\r\n");
    files->rename("kavel.tra", "essai.tra");
    EXPECT_FALSE(files->exists("kavel.tra"));
    files->set_current_folder(before);
}

} // namespace
} // namespace kavel::posix
