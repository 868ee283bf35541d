#pragma once

#include "platform/database/reference.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kavel::database {

/// One entry of a tree: a key and the reference of the term it indexes.
struct Entry {
    std::string key;
    Ref ref;

    bool operator==(const Entry&) const = default;
};

/// An ordered index over byte-string keys, with duplicates.
///
/// Keys compare byte by byte as unsigned values, with no other collation; entries with equal keys stay in
/// the order in which they were inserted. A key is cut to the tree's key length on every insertion, search
/// and deletion, so names that agree in their first bytes share one key. Insertion, deletion, search,
/// `nth` and `rank` cost the logarithm of the size; stepping costs the same at most.
class Tree {
public:
    static constexpr std::size_t default_key_length = 50;

    /// A place in the tree: at one entry, or past the end. It names the entry rather than pointing into
    /// the tree, so it stays usable whatever changes: once its entry is deleted, `at` gives nothing and
    /// `next` and `prev` go on from where the entry stood.
    class Cursor {
    public:
        Cursor() = default;
        bool at_end() const { return end_; }

    private:
        friend class Tree;
        Cursor(std::string key, std::uint64_t order) : key_(std::move(key)), order_(order), end_(false) {}

        std::string key_;
        std::uint64_t order_ = 0;
        bool end_ = true;
    };

    explicit Tree(std::size_t key_length = default_key_length);

    std::size_t key_length() const { return key_length_; }
    std::size_t size() const { return size_of(root_); }
    bool empty() const { return root_ == none; }

    /// Placed after every entry with the same key.
    void insert(std::string_view key, Ref ref);
    /// Deletes the first entry, in order, with this key and reference; throws RuntimeError (`no_entry`)
    /// when there is none.
    void erase(std::string_view key, Ref ref);
    bool contains(std::string_view key, Ref ref) const { return find_entry(cut(key), ref) != none; }

    Cursor first() const { return nth(0); }
    /// The first entry whose key is not below `key`.
    Cursor search(std::string_view key) const;
    /// The entry with `n` entries before it; past the end when there are not so many.
    Cursor nth(std::size_t n) const;
    /// The number of entries before the cursor's place; `size()` past the end.
    std::size_t rank(const Cursor& cursor) const;
    /// Past the end after the last entry.
    Cursor next(const Cursor& cursor) const;
    /// Past the end before the first entry; from past the end, the last entry.
    Cursor prev(const Cursor& cursor) const;
    /// The cursor's entry; nothing past the end or once that entry is deleted.
    std::optional<Entry> at(const Cursor& cursor) const;

    /// Every entry in order.
    std::vector<Entry> entries() const;
    /// Replaces the content by entries already in order, in linear time. Throws RuntimeError (`damaged`)
    /// if a key is longer than the key length or out of order.
    void assign(std::vector<Entry> entries);

private:
    using Node = std::uint32_t;
    static constexpr Node none = 0xFFFFFFFF;

    struct Slot {
        std::string key;
        Ref ref;
        std::uint64_t order = 0; ///< Insertion order, which ranks equal keys.
        std::uint32_t priority = 0;
        std::uint32_t size = 0;
        Node left = none;
        Node right = none;
    };

    /// The place of a key and an order: whether it comes before a node's.
    struct Place {
        std::string_view key;
        std::uint64_t order;
    };

    std::string_view cut(std::string_view key) const { return key.substr(0, key_length_); }
    /// Below zero when `place` comes before the node, zero at the node itself.
    int compare(Place place, Node node) const;
    Place place_of(const Cursor& cursor) const { return {cursor.key_, cursor.order_}; }
    std::size_t size_of(Node node) const { return node == none ? 0 : slots_[node].size; }
    void update(Node node)
    {
        slots_[node].size = 1 + size_of(slots_[node].left) + size_of(slots_[node].right);
    }

    static std::size_t pair_hash(std::string_view key, Ref ref);
    Node make(std::string_view key, Ref ref);
    void release(Node node);
    /// Splits `node` into the entries before `place` and the others.
    std::pair<Node, Node> split(Node node, Place place);
    Node merge(Node left, Node right);
    Node erase_at(Node node, Place place);
    Node find_entry(std::string_view key, Ref ref) const;
    /// The first entry after `place`, or at it unless `strictly`.
    Cursor first_from(Place place, bool strictly) const;
    Cursor cursor_of(Node node) const { return Cursor(slots_[node].key, slots_[node].order); }

    std::size_t key_length_;
    std::vector<Slot> slots_;
    std::vector<Node> free_;
    Node root_ = none;
    std::uint64_t next_order_ = 0;
    std::uint64_t random_;
    /// The entries by a hash of their key and reference, to delete by both without walking equal keys.
    std::unordered_multimap<std::size_t, Node> by_pair_;
};

} // namespace kavel::database
