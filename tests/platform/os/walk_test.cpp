/*
 * Tests the folder walk on a small in-memory tree, and wildcard matching on a table of names.
 * `visited` records the folders in the order in which the walk hands them to the visitor, which
 * can prune the entries or stop the walk.
 */
#include "platform/os/walk.h"

#include "tests/support/fake_files.h"

#include <gtest/gtest.h>

namespace kavel::os {
namespace {

using Names = std::vector<std::string>;

struct WalkTest : ::testing::Test {
    WalkTest()
    {
        files.add_file("C:\\Docs\\a.doc");
        files.add_file("C:\\Docs\\Jeux\\b.doc");
        files.add_file("C:\\Docs\\Jeux\\Vieux\\c.doc");
        files.add_file("C:\\Docs\\Travail\\d.doc");
        // The link leads back to the folder that contains it, so a walk that entered links would
        // never end.
        files.add_link("C:\\Docs\\Lien", "C:\\Docs");
        files.add_folder("C:\\Docs\\Travail\\Fermé");
        files.deny("C:\\Docs\\Travail\\Fermé");
    }

    Names visited(std::string_view root,
                  const std::function<Walk(const std::string&, std::vector<Entry>&)>& then = {})
    {
        Names folders;
        walk(files, root, [&](const std::string& folder, std::vector<Entry>& entries) {
            folders.push_back(folder);
            // An empty `then` means going on everywhere.
            return then ? then(folder, entries) : Walk::go_on;
        });
        return folders;
    }

    testing::FakeFiles files;
};

TEST_F(WalkTest, GoesDepthFirstListingEachFolderOnceAndEntersNoLink)
{
    int before = files.listings;
    // The backslash after the root is dropped. The denied folder is still handed to the visitor
    // and does not end the walk.
    EXPECT_EQ(visited("C:\\Docs\\"), (Names{"C:\\Docs", "C:\\Docs\\Jeux", "C:\\Docs\\Jeux\\Vieux",
                                            "C:\\Docs\\Travail", "C:\\Docs\\Travail\\Fermé"}));
    // One listing for each of the five folders, the denied one included.
    EXPECT_EQ(files.listings - before, 5);
    EXPECT_EQ(files.current_folder(), "C:\\Kavel");
    // The root itself may be a link.
    EXPECT_EQ(visited("C:\\Docs\\Lien").size(), 5u);
    Names from_root = visited("C:\\");
    // The root of a drive also loses its backslash, so that joining gives `C:\Docs` and not a
    // doubled separator.
    EXPECT_EQ(from_root.front(), "C:");
    EXPECT_EQ(from_root[1], "C:\\Docs");
}

TEST_F(WalkTest, TheVisitorPrunesOrStops)
{
    auto prune = [](const std::string&, std::vector<Entry>& entries) {
        // The walk descends only into entries that the visitor leaves in the list. Removing `Jeux`
        // therefore also leaves out `Vieux` below it.
        std::erase_if(entries, [](const Entry& e) { return e.name == "Jeux"; });
        return Walk::go_on;
    };
    EXPECT_EQ(visited("C:\\Docs", prune),
              (Names{"C:\\Docs", "C:\\Docs\\Travail", "C:\\Docs\\Travail\\Fermé"}));

    Names folders;
    Walk result = walk(files, "C:\\Docs", [&](const std::string& folder, std::vector<Entry>&) {
        folders.push_back(folder);
        return folder.ends_with("Jeux") ? Walk::stop : Walk::go_on;
    });
    EXPECT_EQ(result, Walk::stop);
    // Stopping at `Jeux` leaves `Vieux` and `Travail` unvisited.
    EXPECT_EQ(folders.size(), 2u);
}

TEST(Wildcard, MatchesAsTheUserExpects)
{
    // `*.*` also matches a name without a dot, and `?` needs exactly one character. For `abcabd`
    // and `*abd` the first "ab" leads nowhere, so the matcher has to try the star again further
    // on.
    const struct {
        std::string_view name, pattern;
        bool matches;
    } cases[] = {
        {"Lettre.DOC", "*.doc", true}, {"a.docx", "*.doc", false}, {"lisezmoi", "*.*", true},
        {"a.b", "*.*", true},          {"abc", "a?c", true},       {"ac", "a?c", false},
        {"été.txt", "ÉTÉ.*", true},    {"x.tar.gz", "*.gz", true}, {"aXbXc", "a*b*c", true},
        {"abcabd", "*abd", true},      {"ab", "*abd", false},      {"", "*", true},
    };
    for (auto c : cases)
        EXPECT_EQ(matches_wildcard(c.name, c.pattern), c.matches) << c.name << " " << c.pattern;
}

} // namespace
} // namespace kavel::os
