#include "platform/database/databases.h"

#include "tests/platform/database/error_code.h"

#include <gtest/gtest.h>

#include <map>

namespace kavel::database {
namespace {

/// Files in memory; saving a file whose name holds "readonly" fails.
struct MemoryDisk : Disk {
    std::map<std::string, std::string, std::less<>> files;
    int saves = 0;

    std::string read(std::string_view path) override
    {
        const auto it = files.find(path);
        if (it == files.end())
            throw RuntimeError(7002, "cannot read " + std::string(path));
        return it->second;
    }
    void save(std::string_view path, std::string_view bytes) override
    {
        if (path.find("readonly") != std::string_view::npos)
            throw RuntimeError(7005, "cannot write " + std::string(path));
        files[std::string(path)] = bytes;
        ++saves;
    }
};

struct DatabasesTest : testing::Test {
    MemoryDisk disk;
    Databases databases{disk};

    void write_base(const std::string& path)
    {
        Database db;
        db.chain_insertz("chain_s", "s", "chaud");
        db.create_tree("DICO");
        disk.files[path] = encode(db);
    }
};

TEST_F(DatabasesTest, ABaseFileIsCopiedIntoMemoryAndWorkedOnThere)
{
    write_base("meteo.kv");
    databases.open("dbo", "meteo.kv", Place::file);
    databases.copy("dbo", "memdba", Place::memory);
    databases.close("dbo");
    Database& base = databases.open("dbo", "memdba", Place::memory);
    EXPECT_TRUE(base.has_tree("DICO"));
    base.chain_insertz("chain_s", "s", "froid");

    EXPECT_EQ(databases.at("dbo").chain_terms("chain_s").size(), 2u);
    databases.close("dbo");
    databases.delete_memory("memdba");
    EXPECT_FALSE(databases.has_memory("memdba"));
    EXPECT_EQ(decode(disk.files.at("meteo.kv"), "meteo.kv").chain_terms("chain_s").size(), 1u);
    EXPECT_EQ(disk.saves, 0);
}

TEST_F(DatabasesTest, ASelectorOpensOnce)
{
    databases.open("DB", "DB", Place::memory);
    EXPECT_EQ(error_of([&] { databases.open("DB", "DB", Place::memory); }), DbError::selector_open);
    EXPECT_EQ(error_of([&] { databases.open("DB", "autre", Place::memory); }), DbError::selector_open);
    databases.close("DB");
    EXPECT_EQ(error_of([&] { databases.close("DB"); }), DbError::selector_closed);
    EXPECT_EQ(error_of([&] { databases.at("DB"); }), DbError::selector_closed);
    EXPECT_NO_THROW(databases.open("DB", "DB", Place::memory));
}

TEST_F(DatabasesTest, AnInMemoryDatabaseOutlivesItsSelectorUntilDeleted)
{
    databases.open("DB", "DB", Place::memory).chain_insertz("docu", "cx", "x");
    databases.close("DB");
    EXPECT_EQ(databases.open("DB2", "DB", Place::memory).chain_terms("docu").size(), 1u);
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
    disk.files["memdba.ctx"] = "old";
    databases.copy("dbo", "memdba.ctx", Place::file);
    EXPECT_EQ(decode(disk.files.at("memdba.ctx"), "memdba.ctx").chain_terms("chain_v").size(), 1u);

    EXPECT_EQ(error_of([&] { databases.copy("dbo", "memdba", Place::memory); }), DbError::name_in_use);
    databases.copy("dbo", "copie", Place::memory);
    db.chain_delete("chain_v");
    EXPECT_TRUE(databases.open("c", "copie", Place::memory).has_chain("chain_v"));
}

TEST_F(DatabasesTest, AChangedFileDatabaseIsWrittenBackOnClose)
{
    write_base("base.kv");
    databases.open("f", "base.kv", Place::file);
    databases.close("f");
    EXPECT_EQ(disk.saves, 0);

    databases.open("f", "base.kv", Place::file).tree("DICO").insert("CHAUD", Ref{0x10000});
    databases.close("f");
    EXPECT_EQ(disk.saves, 1);
    EXPECT_EQ(decode(disk.files.at("base.kv"), "base.kv").tree("DICO").size(), 1u);

    write_base("readonly.kv");
    databases.open("r", "readonly.kv", Place::file).chain_delete("chain_s");
    EXPECT_THROW(databases.close("r"), RuntimeError);
    EXPECT_TRUE(databases.is_open("r")); // Nothing is lost: it can still be copied elsewhere.
}

TEST_F(DatabasesTest, AnUnreadableOrDamagedFileLeavesTheSelectorClosed)
{
    EXPECT_THROW(databases.open("dbo", "absent.kv", Place::file), RuntimeError);
    disk.files["cut.kv"] = encode(Database()).substr(0, 10);
    EXPECT_EQ(error_of([&] { databases.open("dbo", "cut.kv", Place::file); }), DbError::damaged);
    EXPECT_FALSE(databases.is_open("dbo"));
}

} // namespace
} // namespace kavel::database
