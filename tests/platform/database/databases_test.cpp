/*
 * Checks how databases are opened, copied, closed and deleted, on a fake file system. A selector
 * names an open database, and the place tells whether the database lives in a file or in memory. A
 * file database is read on open and written back on close if it changed; one in memory stays until
 * it is deleted by name.
 */
#include "platform/database/databases.h"

#include "tests/platform/database/error_code.h"
#include "tests/support/fake_files.h"

#include <gtest/gtest.h>

namespace kavel::database {
namespace {

// Members are built in the order declared: files must exist before disk, and disk before
// databases.
struct DatabasesTest : ::testing::Test {
    testing::FakeFiles files;
    DiskOf<os::Files> disk{files};
    Databases databases{disk};

    void write_base(const std::string& path)
    {
        Database db;
        db.chain_insertz("chain_s", "s", "chaud");
        db.create_tree("DICO");
        files.add_file(path, encode(db));
    }
    // Decodes the bytes in the fake file directly, without going through databases, so it shows
    // what was really written. The path must name an existing file.
    Database read_back(const std::string& path) { return decode(*files.content(path), path); }
};

TEST_F(DatabasesTest, ABaseFileIsCopiedIntoMemoryAndWorkedOnThere)
{
    write_base("meteo.kv");
    databases.open("dbo", "meteo.kv", Place::file);
    databases.copy("dbo", "memdba", Place::memory);
    // The selector has to be closed before it can be opened on the copy; a second open raises
    // selector_open.
    databases.close("dbo");
    Database& base = databases.open("dbo", "memdba", Place::memory);
    EXPECT_TRUE(base.has_tree("DICO"));
    base.chain_insertz("chain_s", "s", "froid");

    EXPECT_EQ(databases.at("dbo").chain_terms("chain_s").size(), 2u);
    databases.close("dbo");
    databases.delete_memory("memdba");
    EXPECT_FALSE(databases.has_memory("memdba"));
    // The file still holds "chaud" alone, since "froid" went into the copy in memory.
    EXPECT_EQ(read_back("meteo.kv").chain_terms("chain_s").size(), 1u);
}

TEST_F(DatabasesTest, ASelectorOpensOnce)
{
    databases.open("DB", "DB", Place::memory);
    EXPECT_EQ(error_of([&] { databases.open("DB", "DB", Place::memory); }), DbError::selector_open);
    // It is the selector that is taken, so asking for a different database changes nothing.
    EXPECT_EQ(error_of([&] { databases.open("DB", "autre", Place::memory); }), DbError::selector_open);
    databases.close("DB");
    EXPECT_EQ(error_of([&] { databases.close("DB"); }), DbError::selector_closed);
    EXPECT_EQ(error_of([&] { databases.at("DB"); }), DbError::selector_closed);
    EXPECT_NO_THROW(databases.open("DB", "DB", Place::memory));
}

TEST_F(DatabasesTest, AnInMemoryDatabaseOutlivesItsSelectorUntilDeleted)
{
    // Opening an unknown name in memory creates an empty database rather than failing.
    databases.open("DB", "DB", Place::memory).chain_insertz("docu", "cx", "x");
    databases.close("DB");
    EXPECT_EQ(databases.open("DB2", "DB", Place::memory).chain_terms("docu").size(), 1u);
    // DB2 still has the database open, so it can't be deleted under it.
    EXPECT_EQ(error_of([&] { databases.delete_memory("DB"); }), DbError::name_in_use);
    databases.close("DB2");
    databases.delete_memory("DB");
    EXPECT_EQ(error_of([&] { databases.delete_memory("DB"); }), DbError::no_database);
    EXPECT_TRUE(databases.open("DB", "DB", Place::memory).chain_names().empty());
}

TEST_F(DatabasesTest, CopyingToAFileReplacesItAndToMemoryNeedsAFreeName)
{
    Database& db = databases.open("dbo", "memdba", Place::memory);
    db.chain_insertz("chain_v", "sav", "b(1)");
    files.add_file("memdba.ctx", "old");
    databases.copy("dbo", "memdba.ctx", Place::file);
    EXPECT_EQ(read_back("memdba.ctx").chain_terms("chain_v").size(), 1u);

    // The source itself bears the name memdba, so the copy would land on an existing database.
    EXPECT_EQ(error_of([&] { databases.copy("dbo", "memdba", Place::memory); }), DbError::name_in_use);
    databases.copy("dbo", "copie", Place::memory);
    // Changing the source after the copy shows that the two share nothing.
    db.chain_delete("chain_v");
    EXPECT_TRUE(databases.open("c", "copie", Place::memory).has_chain("chain_v"));
}

TEST_F(DatabasesTest, AChangedFileDatabaseIsWrittenBackOnClose)
{
    write_base("base.kv");
    databases.open("f", "base.kv", Place::file);
    // Arms a failure for a file action; if it is still pending after the close, the unchanged
    // database caused no such action.
    files.fail_action(1);
    databases.close("f");
    EXPECT_TRUE(files.failure_pending()); // Not touched.
    files.fail_action(0);

    // The change is made through a reference to a tree, so the write on close must notice changes
    // to trees as well as to chains.
    databases.open("f", "base.kv", Place::file).tree("DICO").insert("CHAUD", Ref{0x10000});
    databases.close("f");
    EXPECT_EQ(read_back("base.kv").tree("DICO").size(), 1u);

    write_base("readonly.kv");
    databases.open("r", "readonly.kv", Place::file);
    files.deny("readonly.kv");
    databases.close("r"); // Unchanged: fine, though it could not be written.

    write_base("locked.kv");
    databases.open("r", "locked.kv", Place::file).chain_delete("chain_s");
    files.deny("locked.kv");
    EXPECT_THROW(databases.close("r"), RuntimeError);
    EXPECT_TRUE(databases.is_open("r")); // Nothing is lost: it can still be copied elsewhere.
    databases.copy("r", "ailleurs.kv", Place::file);
    EXPECT_FALSE(read_back("ailleurs.kv").has_chain("chain_s"));
}

TEST_F(DatabasesTest, AnUnreadableOrDamagedFileLeavesTheSelectorClosed)
{
    EXPECT_THROW(databases.open("dbo", "absent.kv", Place::file), RuntimeError);
    // Ten bytes are a cut file, which is reported as damage; a failed open must not leave the
    // selector taken.
    files.add_file("cut.kv", encode(Database()).substr(0, 10));
    EXPECT_EQ(error_of([&] { databases.open("dbo", "cut.kv", Place::file); }), DbError::damaged);
    EXPECT_FALSE(databases.is_open("dbo"));
}

} // namespace
} // namespace kavel::database
