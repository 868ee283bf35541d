/*
 * Checks the byte format that encode writes and decode reads. A database must survive the round
 * trip, cut or altered bytes must be caught, and a body that breaks the format's rules must be
 * refused even when its checksum matches. For that last case, header and file_of build files by
 * hand with TermWriter, field by field. The checksum is compared with a slow reference
 * computation.
 */
#include "platform/database/database.h"
#include "platform/database/term.h"

#include "tests/platform/database/error_code.h"

#include <gtest/gtest.h>

#include <bit>
#include <random>

namespace kavel::database {
namespace {

/// A little of everything: kinds, chains with a gap and an empty one, a deleted chain, trees with
/// duplicates and an empty tree.
Database sample()
{
    Database db;
    // These two reals show up a lossy format: -0.0 would lose its sign and 0.1 its last bits if
    // written as short decimal text.
    db.chain_insertz("chain_o", "o", TermWriter().text("température").real(-0.0).real(0.1).take());
    const Ref gap = db.chain_insertz("chain_s", "s", "chaud");
    // The length is given because the text starts with a NUL, which would otherwise end it at
    // once.
    db.chain_insertz("chain_s", "s", std::string("\0\xFF", 2));
    db.term_delete("chain_s", gap);
    // Deleting the last term leaves the chain in place and empty; chain_delete below removes the
    // chain itself.
    const Ref lone = db.chain_insertz("vide", "s", "seul");
    db.term_delete("vide", lone);
    db.chain_insertz("chain_v", "sav", "b(x)");
    db.chain_delete("chain_v");
    Tree& dico = db.create_tree("DICO");
    // The two CHAUD entries go in with the higher reference first, so insertion order can't be
    // mistaken for reference order when they are read back.
    dico.insert("CHAUD", Ref{0x10001});
    dico.insert("ABC", Ref{7});
    dico.insert("CHAUD", Ref{0x10000});
    // A key length of 3 cuts this key to "ABC" before it is stored.
    db.create_tree("court", 3).insert("ABCDEF", external_ref);
    db.create_tree("rien");
    return db;
}

TEST(FileFormat, ADatabaseComesBackWhole)
{
    const Database original = sample();
    const std::string bytes = encode(original);
    Database db = decode(bytes, "base.kv");

    // Encoding the decoded database must give the same bytes, which also covers details that the
    // checks below don't look at.
    EXPECT_EQ(encode(db), bytes);
    EXPECT_EQ(db.chain_names(), (std::vector<std::string>{"chain_o", "chain_s", "vide"}));
    const std::vector<Ref> symbols = db.chain_terms("chain_s");
    ASSERT_EQ(symbols.size(), 1u);
    EXPECT_EQ(db.ref_term("s", symbols[0]), std::string("\0\xFF", 2));
    TermReader entity(db.ref_term("o", db.chain_terms("chain_o").at(0)));
    EXPECT_EQ(entity.text(), "température");
    // Compared as bits, because -0.0 == 0.0 would hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(entity.real()), std::bit_cast<std::uint64_t>(-0.0));
    EXPECT_EQ(entity.real(), 0.1);
    EXPECT_TRUE(db.chain_terms("vide").empty());
    EXPECT_FALSE(db.has_chain("chain_v"));

    EXPECT_EQ(db.tree("DICO").entries(),
              (std::vector<Entry>{{"ABC", Ref{7}}, {"CHAUD", Ref{0x10001}}, {"CHAUD", Ref{0x10000}}}));
    EXPECT_EQ(db.tree("court").key_length(), 3u);
    EXPECT_EQ(db.tree("court").entries(), (std::vector<Entry>{{"ABC", external_ref}}));
    EXPECT_TRUE(db.tree("rien").empty());

    // References given after reading never meet those given before, deleted ones included.
    const Ref next = db.chain_insertz("chain_s", "s", "froid");
    // A copy of the original is asked for its next reference, as the original is const. Both must
    // give the same one, though chain and text differ.
    EXPECT_EQ(next, Database(original).chain_insertz("x", "s", ""));
}

TEST(FileFormat, AnEmptyDatabaseIsAFileToo)
{
    const std::string bytes = encode(Database());
    EXPECT_TRUE(decode(bytes, "vide.kv").chain_names().empty());
}

TEST(FileFormat, EveryCutAndEveryDamagedByteIsAnError)
{
    const std::string bytes = encode(sample());
    // Starts with the empty file and stops one byte short of the whole, so no valid file is among
    // the cuts.
    for (std::size_t cut = 0; cut < bytes.size(); ++cut)
        ASSERT_EQ(error_of([&] { decode(bytes.substr(0, cut), "base.kv"); }), DbError::damaged) << cut;
    for (std::size_t at = 0; at < bytes.size(); ++at) {
        std::string damaged = bytes;
        // XOR with a value other than zero changes the byte whatever it was, so no round tests an
        // undamaged file.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x24);
        ASSERT_EQ(error_of([&] { decode(damaged, "base.kv"); }), DbError::damaged) << at;
    }
    // The fixed seed makes the same damage come back on each run, so a failing round can be
    // repeated.
    std::mt19937 random(11);
    for (int round = 0; round < 500; ++round) {
        std::string damaged = bytes;
        for (int n = 1 + static_cast<int>(random() % 8); n > 0; --n)
            damaged[random() % damaged.size()] = static_cast<char>(random());
        // The random bytes may happen to equal those they replace, and an unchanged file is valid.
        if (damaged != bytes) {
            ASSERT_EQ(error_of([&] { decode(damaged, "base.kv"); }), DbError::damaged) << round;
        }
    }
}

TEST(FileFormat, TheChecksumIsTheUsualCrc32AtEveryLengthAndAlignment)
{
    // Files already written must still read: the checksum may be computed faster, never differently.
    const auto bit_by_bit = [](std::string_view bytes) {
        // Works from the lowest bit up, with the reflected polynomial and both the start value and
        // the result inverted, as CRC-32 is defined. It uses no table, so it can't share a mistake
        // with a faster version.
        std::uint32_t crc = 0xFFFFFFFFu;
        for (const char c : bytes) {
            crc ^= static_cast<unsigned char>(c);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
        return crc ^ 0xFFFFFFFFu;
    };
    EXPECT_EQ(checksum(""), 0u);
    // This is the well-known check value of CRC-32 for these nine digits.
    EXPECT_EQ(checksum("123456789"), 0xCBF43926u);
    std::string bytes;
    std::mt19937 random(5);
    for (int n = 0; n < 40; ++n)
        bytes += static_cast<char>(random());
    // Starts 0 to 8 cover each offset within eight bytes, and the lengths run from 0 to what is
    // left of the 40 bytes. An implementation that takes several bytes at a time must get its
    // leading and trailing bytes right.
    for (std::size_t from = 0; from < 9; ++from)
        for (std::size_t length = 0; from + length <= bytes.size(); ++length)
            ASSERT_EQ(checksum(std::string_view(bytes).substr(from, length)),
                      bit_by_bit(std::string_view(bytes).substr(from, length)))
                << from << " " << length;
}

/// A file with a sound checksum around whatever body is given.
std::string file_of(const TermWriter& body)
{
    // raw adds no length of its own, so the checksum covers exactly the bytes before it, as decode
    // expects.
    const std::string& bytes = body.bytes();
    return TermWriter().raw(bytes).u32(checksum(bytes)).take();
}

// Magic bytes, version and next reference. With the default, 0x10000 to 0x1000F count as given,
// and 0x10010 is the first that is not.
TermWriter header(std::int64_t next_ref = 0x10010)
{
    TermWriter out;
    out.raw("KVDB").u16(1).i64(next_ref);
    return out;
}

TEST(FileFormat, AHostileFileWithASoundChecksumIsRefused)
{
    const auto one_term = [](Ref ref, std::uint32_t kind) {
        // After the header come the kinds, the chains and the trees, each with a count first. A
        // term is its reference, the index of its kind and its text, so with the one kind "s" only
        // index 0 is valid. The count of trees is left out here, as the bad term is to be refused
        // before it.
        return header().count(1).text("s").count(1).text("chain_s").count(1).ref(ref).u32(kind).text("x");
    };
    const auto one_tree = [](std::uint32_t key_length, const std::vector<std::string>& keys) {
        // No kinds, no chains and one tree: its name, key length and number of entries, followed
        // by each key with its reference.
        TermWriter out = header().count(0).count(0).count(1).text("DICO").u32(key_length).count(keys.size());
        for (const std::string& key : keys)
            out.text(key).ref(Ref{1});
        return out;
    };
    // Each body breaks a rule that the checksum can't catch. For example, 0x100000001 doesn't fit
    // the 32 bits of a reference, 0x10 lies below the marker 0xFFFF, and a count of 0xFFFFFFFF
    // promises far more items than there are bytes left.
    const struct {
        const char* why = nullptr;
        TermWriter body;
    } cases[] = {
        {"newer version", TermWriter().raw("KVDB").u16(2).i64(0x10000).count(0).count(0).count(0)},
        {"not ours", TermWriter().raw("KVD!").u16(1).i64(0x10000).count(0).count(0).count(0)},
        {"next reference too far", header(0x100000001).count(0).count(0).count(0)},
        {"next reference among markers", header(0x10).count(0).count(0).count(0)},
        {"huge kind count", header().u32(0xFFFFFFFF)},
        {"huge chain count", header().count(0).u32(0x40000000)},
        {"huge term length",
         header().count(1).text("s").count(1).text("c").count(1).ref(Ref{0x10000}).u32(0).u32(0xFFFFFFF0)},
        {"kind named twice", header().count(2).text("s").text("s").count(0).count(0)},
        {"marker as a term", one_term(external_ref, 0)},
        {"dummy as a term", one_term(dummy_ref, 0)},
        {"reference not given yet", one_term(Ref{0x10010}, 0)},
        {"term of no kind", one_term(Ref{0x10000}, 1)},
        {"two terms under one reference", header()
                                              .count(1)
                                              .text("s")
                                              .count(2)
                                              .text("a")
                                              .count(1)
                                              .ref(Ref{0x10000})
                                              .u32(0)
                                              .text("x")
                                              .text("b")
                                              .count(1)
                                              .ref(Ref{0x10000})
                                              .u32(0)
                                              .text("y")
                                              .count(0)},
        {"chain named twice", header().count(0).count(2).text("a").count(0).text("a").count(0).count(0)},
        {"tree named twice",
         header().count(0).count(0).count(2).text("T").u32(50).count(0).text("T").u32(50).count(0)},
        {"keys out of order", one_tree(50, {"B", "A"})},
        {"key longer than the key length", one_tree(2, {"ABC"})},
        {"bytes left over", header().count(0).count(0).count(0).byte(0)},
    };
    for (const auto& c : cases) {
        try {
            decode(file_of(c.body), "hostile.kv");
            // Reached only when decode accepts the body, which is the failure looked for.
            ADD_FAILURE() << c.why;
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.code(), static_cast<int>(DbError::damaged)) << c.why;
            // The message must name the file, so that a user with several of them knows which one
            // is damaged.
            EXPECT_NE(error.message().find("hostile.kv"), std::string::npos) << error.message();
        }
    }
    // Sound bodies from the same builder pass, so the refusals above come from the broken rule and
    // not from the way the file is built. Equal keys are allowed in a tree, and a key length of 0
    // leaves room for empty keys.
    EXPECT_NO_THROW(decode(file_of(one_tree(50, {"A", "A", "B"})), "sound.kv"));
    EXPECT_NO_THROW(decode(file_of(one_tree(0, {"", ""})), "sound.kv"));
}

} // namespace
} // namespace kavel::database
