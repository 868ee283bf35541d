// The database file, in order:
//   "KVDB", version (u16), the next reference to give (i64),
//   the kinds (count, then each name),
//   the chains in order of creation (count, then each: name, term count, then each term: reference,
//   kind number, bytes),
//   the trees in order of name (count, then each: name, key length, entry count, then each entry in
//   order: key, reference),
//   and last a CRC-32 of every byte before it.
// Numbers are little-endian; a count or a length is a u32, a name, a key or a term's bytes is a length
// and the bytes.
#include "platform/database/database.h"
#include "platform/database/errors.h"
#include "platform/database/term.h"

#include <algorithm>
#include <array>

namespace kavel::database {

namespace {

constexpr std::string_view magic = "KVDB";
constexpr std::uint16_t version = 1;
constexpr std::size_t checksum_size = 4;

// The CRC-32 of zlib and PNG, eight bytes a step: table k gives the CRC of a byte followed by k zero bytes.
constexpr std::array<std::array<std::uint32_t, 256>, 8> crc_tables = [] {
    std::array<std::array<std::uint32_t, 256>, 8> tables{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        // Bits are taken lowest first. For n = 0x80, seven shifts bring c down to 1 and the eighth
        // step gives 0xEDB88320, which becomes tables[0][0x80].
        std::uint32_t c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        tables[0][n] = c;
    }
    // Table k comes from running each CRC of table k - 1 over one more zero byte, so table k - 1
    // must be complete before table k is begun.
    for (std::size_t k = 1; k < 8; ++k)
        for (std::uint32_t n = 0; n < 256; ++n)
            tables[k][n] = tables[0][tables[k - 1][n] & 0xFF] ^ (tables[k - 1][n] >> 8);
    return tables;
}();

} // namespace

// The nine bytes "123456789" take one turn of the eight-byte loop and one of the byte loop, and
// give 0xCBF43926. Empty input gives 0, as the first value and the final inversion cancel out.
std::uint32_t checksum(std::string_view bytes)
{
    const auto& t = crc_tables;
    const auto byte = [&](std::size_t i) {
        // A plain char may be signed; without the first cast a byte 0xFF could widen to 0xFFFFFFFF
        // and spoil the other bytes of the word.
        return static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[i]));
    };
    std::uint32_t crc = 0xFFFFFFFFu;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        // The running CRC is 32 bits wide, so it mixes with the first four bytes alone. Byte i has
        // seven more after it in the step and goes through table 7; byte i + 7 has none and goes
        // through table 0. Building the words by shifts gives the same result on machines of
        // either byte order.
        const std::uint32_t low = crc ^ (byte(i) | byte(i + 1) << 8 | byte(i + 2) << 16 | byte(i + 3) << 24);
        const std::uint32_t high = byte(i + 4) | byte(i + 5) << 8 | byte(i + 6) << 16 | byte(i + 7) << 24;
        crc = t[7][low & 0xFF] ^ t[6][(low >> 8) & 0xFF] ^ t[5][(low >> 16) & 0xFF] ^ t[4][low >> 24] ^
              t[3][high & 0xFF] ^ t[2][(high >> 8) & 0xFF] ^ t[1][(high >> 16) & 0xFF] ^ t[0][high >> 24];
    }
    for (; i < bytes.size(); ++i)
        crc = t[0][(crc ^ byte(i)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Fields carry no tags, so decode has to read them in exactly this order and with these widths. A
// change to one function needs the same change in the other.
std::string encode(const Database& database)
{
    TermWriter out;
    out.raw(magic).u16(version).i64(static_cast<std::int64_t>(database.next_ref_));
    // A term is stored with its kind's number, not its name, so the order of the kinds gives those
    // numbers their meaning.
    out.count(database.kinds_.size());
    for (const std::string& kind : database.kinds_)
        out.text(kind);

    const std::vector<std::string> chains = database.chain_names();
    out.count(chains.size());
    for (const std::string& name : chains) {
        const std::vector<Ref> refs = database.chain_terms(name);
        out.text(name).count(refs.size());
        for (const Ref ref : refs) {
            const Database::StoredTerm& term = database.terms_.at(ref);
            out.ref(ref).u32(term.kind).text(term.bytes);
        }
    }

    out.count(database.trees_.size());
    for (const auto& [name, tree] : database.trees_) {
        // The key length has 32 bits in the file, so a larger one is written as 0xFFFFFFFF. Each
        // key still fits it on reading, since `text` refuses to write anything longer.
        const std::size_t key_length = std::min<std::size_t>(tree.key_length(), 0xFFFFFFFFu);
        out.text(name).u32(static_cast<std::uint32_t>(key_length)).count(tree.size());
        for (const Entry& entry : tree.entries())
            out.text(entry.key).ref(entry.ref);
    }

    std::string bytes = out.take();
    return TermWriter().raw(bytes).u32(checksum(bytes)).take();
}

// The database is built in a local and returned after the last check, so damage found at any point
// throws and the caller gets no half-filled database.
Database decode(std::string_view bytes, std::string_view file_name)
{
    // The readers keep a view of this text for their messages, so it must outlive them.
    const std::string what = "database file \"" + std::string(file_name) + "\"";
    TermReader header(bytes, what);
    // The size test comes first: it lets `raw` read the magic, and it keeps the subtraction that
    // finds the body from wrapping around.
    if (bytes.size() < magic.size() + checksum_size || header.raw(magic.size()) != magic)
        header.damaged("not a database file");
    // The version is tested before the checksum, so a file of another version is reported as such
    // whatever its last four bytes hold.
    if (const std::uint16_t found = header.u16(); found != version)
        header.damaged("of version " + std::to_string(found) + ", which this program does not read");
    const std::string_view body = bytes.substr(0, bytes.size() - checksum_size);
    if (TermReader(bytes.substr(body.size()), what).u32() != checksum(body))
        header.damaged("checksum differs");

    // This reader ends where the body ends, so the checksum cannot be taken for data and
    // `expect_end` can demand that the fields fill the body exactly.
    TermReader in(body, what);
    in.raw(magic.size() + sizeof version);
    Database database;
    const std::int64_t next_ref = in.i64();
    // The upper bound itself is allowed: 0x100000000 means that the last 32-bit number,
    // 0xFFFFFFFF, has been given. A negative value fails the first test.
    if (next_ref < Ref::first_term || next_ref > std::int64_t{0x100000000})
        in.damaged("next reference out of range");
    database.next_ref_ = static_cast<std::uint64_t>(next_ref);

    // An empty name still takes its four length bytes, hence 4. The other minimums add up
    // likewise: 8 for a chain (name, term count), 12 for a term (reference, kind, bytes), 12 for a
    // tree (name, key length, entry count), 8 for an entry (key, reference).
    const std::size_t kinds = in.count(4);
    for (std::size_t i = 0; i < kinds; ++i) {
        std::string kind = in.text();
        if (database.kind_ids_.contains(kind))
            in.damaged("a kind named twice");
        database.kind_id(kind);
    }

    const std::size_t chains = in.count(8);
    database.chains_.reserve(chains);
    for (std::size_t i = 0; i < chains; ++i) {
        std::string name = in.text();
        if (database.has_chain(name))
            in.damaged("a chain named twice");
        const Database::ChainId chain = database.chain_id(name);
        const std::size_t terms = in.count(12);
        std::vector<Ref>& refs = database.chains_[chain].refs;
        refs.reserve(terms);
        database.terms_.reserve(database.terms_.size() + terms);
        for (std::size_t t = 0; t < terms; ++t) {
            const Ref ref = in.ref();
            const std::uint32_t kind = in.u32();
            // A number at or above next_ref_ is still to be given out, so accepting it here would
            // let a later term collide with this one.
            if (ref.is_marker() || ref.number() >= database.next_ref_)
                in.damaged("a term's reference out of range");
            if (kind >= database.kinds_.size())
                in.damaged("a term of no kind");
            // All chains share terms_, so this also catches a reference used in two different
            // chains.
            if (!database.terms_
                     .emplace(ref, Database::StoredTerm{.kind = kind, .chain = chain, .bytes = in.text()})
                     .second)
                in.damaged("two terms under one reference");
            refs.push_back(ref);
        }
    }

    const std::size_t trees = in.count(12);
    for (std::size_t i = 0; i < trees; ++i) {
        std::string name = in.text();
        const std::uint32_t key_length = in.u32();
        if (database.has_tree(name))
            in.damaged("a tree named twice");
        const std::size_t size = in.count(8);
        std::vector<Entry> entries;
        entries.reserve(size);
        for (std::size_t e = 0; e < size; ++e) {
            std::string key = in.text();
            entries.push_back({std::move(key), in.ref()});
        }
        Tree& tree = database.create_tree(name, key_length);
        // `assign` knows neither the file nor the position, so its error is raised again through
        // the reader, which adds both.
        try {
            tree.assign(std::move(entries));
        } catch (const RuntimeError& error) {
            in.damaged(error.message());
        }
    }
    in.expect_end();
    return database;
}

} // namespace kavel::database
