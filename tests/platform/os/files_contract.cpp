/*
 * Holds the cases that an implementation of `Files` has to pass, run through the interface alone.
 * The fixture supplies `files` and a fresh `folder`, and `path` builds full names inside it. The
 * cases cover whole-file saving, error codes, open modes and relative names.
 */
#include "tests/platform/os/files_contract.h"

namespace kavel::testing {
namespace {

TEST_P(FilesContract, SaveReplacesTheFileWholeAndLeavesNothingBeside)
{
    files->save(path("Ménage.uti"), "ancien contenu bien plus long");
    // The second content is shorter, so any remains of the first would show. It includes byte 1A,
    // which Windows text mode takes for the end of a file.
    files->save(path("Ménage.uti"), "nouveau\r\n\x1A\xE9");
    EXPECT_EQ(files->read(path("Ménage.uti")), "nouveau\r\n\x1A\xE9");

    const auto entries = files->list(folder);
    ASSERT_EQ(entries.size(), 1U);
    EXPECT_EQ(entries[0].name, "Ménage.uti");
    // Seven letters, CR, LF, 1A and E9 make 11 bytes: nothing is translated.
    EXPECT_EQ(entries[0].size, 11U);
    EXPECT_FALSE(entries[0].is_folder);
}

TEST_P(FilesContract, FailuresGiveTheSystemsErrorCodes)
{
    EXPECT_EQ(code_of([&] { files->read(path("absent.ctx")); }), 7002);
    EXPECT_EQ(code_of([&] { files->save(path("absent\\jean.ctx"), "x"); }), 7003);
    // Removing a file that does not exist counts as done, whereas renaming one is an error.
    EXPECT_EQ(code_of([&] { files->remove(path("absent.ctx")); }), 0);
    EXPECT_EQ(code_of([&] { files->rename(path("absent.ctx"), path("autre.ctx")); }), 7002);

    // `held` must stay alive through the next lines, since the file is taken only while it exists.
    auto held = files->open(path("folvarin.hap"), os::OpenMode::exclusive);
    EXPECT_EQ(code_of([&] { files->open(path("folvarin.hap"), os::OpenMode::exclusive); }), 7032);
    EXPECT_EQ(files->read(path("folvarin.hap")), ""); // Others may still read it.
}

TEST_P(FilesContract, OpenModesEmptyOrKeep)
{
    files->save(path("kavel.tra"), "avant\r\n");
    // The temporary file object is destroyed at the end of the statement, which closes the file
    // before the read.
    files->open(path("kavel.tra"), os::OpenMode::append)->write("après\r\n");
    EXPECT_EQ(files->read(path("kavel.tra")), "avant\r\naprès\r\n");
    {
        // Opening as `shared` empties the file, so the earlier lines are gone. The `append` handle
        // writes after "un", although it was opened before that was written. The block closes both
        // before the read.
        auto first = files->open(path("kavel.tra"), os::OpenMode::shared);
        auto second = files->open(path("kavel.tra"), os::OpenMode::append);
        first->write("un");
        second->write("deux");
    }
    EXPECT_EQ(files->read(path("kavel.tra")), "undeux");
}

TEST_P(FilesContract, RelativeNamesFollowTheCurrentFolder)
{
    const std::string before = files->current_folder();
    files->set_current_folder(folder);
    EXPECT_EQ(files->current_folder(), folder);
    files->save("kavel.tra", "un\r\n");
    files->append("kavel.tra", "deux\r\n");
    EXPECT_EQ(files->read(path("kavel.tra")), "un\r\ndeux\r\n");
    files->rename("kavel.tra", "essai.tra");
    EXPECT_FALSE(files->exists("kavel.tra"));
    EXPECT_TRUE(files->is_file(path("essai.tra")));
    // Put back before `TearDown` removes the folder, so that the current folder is not one that is
    // being deleted.
    files->set_current_folder(before);
}

} // namespace
} // namespace kavel::testing
