/*
 * Keeps the entries in a treap: a binary tree ordered by key and then insertion order, in which a
 * parent's priority is not below its children's. Nodes are indexes into slots_, and freed ones are
 * reused through free_. Changes go through `split` and `merge`, which restore the subtree sizes
 * that `nth` and `rank` count with. A hash index, by_pair_, runs beside the tree and must hold
 * each live node once, so `make` and `release` keep the two in step. Cursors hold a key and an
 * order, and are looked up afresh from the root.
 */
#include "platform/database/tree.h"

#include "platform/database/errors.h"

#include <utility>

namespace kavel::database {

Tree::Tree(std::size_t key_length) : key_length_(key_length), random_(0x9E3779B97F4A7C15u ^ key_length) {}

int Tree::compare(Place place, Node node) const
{
    const Slot& slot = slots_[node];
    if (const int by_key = place.key.compare(slot.key); by_key != 0)
        return by_key;
    return place.order < slot.order ? -1 : place.order > slot.order ? 1 : 0;
}

std::size_t Tree::pair_hash(std::string_view key, Ref ref)
{
    // Different pairs may share a hash, so whoever looks one up must still compare the entry
    // itself.
    return std::hash<std::string_view>{}(key) ^ (std::size_t{ref.number()} * 0x9E3779B97F4A7C15u);
}

Tree::Node Tree::make(std::string_view key, Ref ref)
{
    // A fixed sequence keeps every run alike; the shape it gives does not depend on the keys.
    random_ += 0x9E3779B97F4A7C15u;
    std::uint64_t mixed = random_;
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9u;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBu;
    mixed ^= mixed >> 31;

    Node node;
    // Reusing a slot does not mislead old cursors, since the new entry gets an order that no
    // earlier entry had.
    if (!free_.empty()) {
        node = free_.back();
        free_.pop_back();
    } else {
        // The index 0xFFFFFFFF stands for no node, so it must not become a real slot.
        if (slots_.size() >= none)
            fail(DbError::out_of_references, "a tree cannot hold more entries");
        node = static_cast<Node>(slots_.size());
        slots_.emplace_back();
    }
    slots_[node] = Slot{.key = std::string(key),
                        .ref = ref,
                        .order = next_order_++,
                        .priority = static_cast<std::uint32_t>(mixed),
                        .size = 1};
    by_pair_.emplace(pair_hash(key, ref), node);
    return node;
}

void Tree::release(Node node)
{
    // The hash is computed from the slot's key and reference, so this must come before the slot is
    // emptied. Other entries can share the hash; the one pointing to this node is removed.
    const auto [from, to] = by_pair_.equal_range(pair_hash(slots_[node].key, slots_[node].ref));
    for (auto it = from; it != to; ++it) {
        if (it->second == node) {
            by_pair_.erase(it);
            break;
        }
    }
    slots_[node] = Slot{};
    free_.push_back(node);
}

std::pair<Tree::Node, Tree::Node> Tree::split(Node node, Place place)
{
    if (node == none)
        return {none, none};
    // A node at the place itself goes to the right part. The half of the child that falls on the
    // node's own side is hung back on it, and its size is recomputed once that is done.
    if (compare(place, node) <= 0) {
        const auto [left, right] = split(slots_[node].left, place);
        slots_[node].left = right;
        update(node);
        return {left, node};
    }
    const auto [left, right] = split(slots_[node].right, place);
    slots_[node].right = left;
    update(node);
    return {node, right};
}

// Everything in `left` must come before everything in `right`, for only priorities are compared
// here. The root with the higher priority stays on top, and `right` wins a tie.
Tree::Node Tree::merge(Node left, Node right)
{
    if (left == none)
        return right;
    if (right == none)
        return left;
    if (slots_[left].priority > slots_[right].priority) {
        slots_[left].right = merge(slots_[left].right, right);
        update(left);
        return left;
    }
    slots_[right].left = merge(left, slots_[right].left);
    update(right);
    return right;
}

void Tree::insert(std::string_view key, Ref ref)
{
    const Node node = make(cut(key), ref);
    // The new order is the highest so far, so entries with the same key fall into the left part.
    // With a (order 0) and b (order 1) present, inserting another a (order 2) splits them into a
    // and b, and the result is a, a, b.
    const auto [left, right] = split(root_, {slots_[node].key, slots_[node].order});
    root_ = merge(merge(left, node), right);
}

// The place must belong to an entry below the node, as there is no test for `none`; `erase` finds
// the entry first.
Tree::Node Tree::erase_at(Node node, Place place)
{
    const int side = compare(place, node);
    if (side == 0) {
        const Node rest = merge(slots_[node].left, slots_[node].right);
        release(node);
        return rest;
    }
    if (side < 0)
        slots_[node].left = erase_at(slots_[node].left, place);
    else
        slots_[node].right = erase_at(slots_[node].right, place);
    update(node);
    return node;
}

void Tree::erase(std::string_view key, Ref ref)
{
    const Node node = find_entry(cut(key), ref);
    if (node == none)
        fail(DbError::no_entry,
             "no entry \"" + std::string(cut(key)) + "\" " + ref_text(ref) + " in the tree");
    // The key is copied so that the place handed down does not view a slot that `release` empties.
    const std::string found_key = slots_[node].key;
    root_ = erase_at(root_, {found_key, slots_[node].order});
}

Tree::Node Tree::find_entry(std::string_view key, Ref ref) const
{
    Node found = none;
    const auto [from, to] = by_pair_.equal_range(pair_hash(key, ref));
    for (auto it = from; it != to; ++it) {
        const Slot& slot = slots_[it->second];
        // Equal pairs can be there several times, and the index has no order among them, so the
        // lowest insertion order is picked.
        if (slot.key == key && slot.ref == ref && (found == none || slot.order < slots_[found].order))
            found = it->second;
    }
    return found;
}

Tree::Cursor Tree::first_from(Place place, bool strictly) const
{
    Node best = none;
    for (Node node = root_; node != none;) {
        const int side = compare(place, node);
        // A node that qualifies is remembered, and the search goes on to its left for an earlier
        // one; the last one remembered is the answer.
        if (side < 0 || (side == 0 && !strictly)) {
            best = node;
            node = slots_[node].left;
        } else {
            node = slots_[node].right;
        }
    }
    return best == none ? Cursor() : cursor_of(best);
}

Tree::Cursor Tree::search(std::string_view key) const
{
    // No entry has an order below 0, so this place comes before or at the first entry with the
    // key.
    return first_from({cut(key), 0}, false);
}

Tree::Cursor Tree::nth(std::size_t n) const
{
    for (Node node = root_; node != none;) {
        const std::size_t before = size_of(slots_[node].left);
        if (n == before)
            return cursor_of(node);
        if (n < before) {
            node = slots_[node].left;
        } else {
            // The left subtree and the node itself are skipped. With 3 entries on the left, n = 5
            // becomes n = 1 in the right subtree.
            n -= before + 1;
            node = slots_[node].right;
        }
    }
    return {};
}

std::size_t Tree::rank(const Cursor& cursor) const
{
    if (cursor.at_end())
        return size();
    std::size_t before = 0;
    for (Node node = root_; node != none;) {
        if (compare(place_of(cursor), node) <= 0) {
            node = slots_[node].left;
        } else {
            // Each time the walk goes right, the node and its left subtree lie before the cursor.
            // This holds for a deleted entry's place too.
            before += size_of(slots_[node].left) + 1;
            node = slots_[node].right;
        }
    }
    return before;
}

Tree::Cursor Tree::next(const Cursor& cursor) const
{
    if (cursor.at_end())
        return {};
    return first_from(place_of(cursor), true);
}

Tree::Cursor Tree::prev(const Cursor& cursor) const
{
    Node best = none;
    for (Node node = root_; node != none;) {
        // Past the end, every node counts as before the cursor, so the walk keeps right and ends
        // at the last entry.
        if (cursor.at_end() || compare(place_of(cursor), node) > 0) {
            best = node;
            node = slots_[node].right;
        } else {
            node = slots_[node].left;
        }
    }
    return best == none ? Cursor() : cursor_of(best);
}

std::optional<Entry> Tree::at(const Cursor& cursor) const
{
    if (cursor.at_end())
        return std::nullopt;
    for (Node node = root_; node != none;) {
        const int side = compare(place_of(cursor), node);
        if (side == 0)
            return Entry{slots_[node].key, slots_[node].ref};
        node = side < 0 ? slots_[node].left : slots_[node].right;
    }
    return std::nullopt;
}

std::vector<Entry> Tree::entries() const
{
    std::vector<Entry> out;
    out.reserve(size());
    std::vector<Node> path;
    // An in-order walk with its own stack: `path` holds the nodes whose left side is being visited
    // and which are still to be output.
    for (Node node = root_; node != none || !path.empty();) {
        while (node != none) {
            path.push_back(node);
            node = slots_[node].left;
        }
        node = path.back();
        path.pop_back();
        out.push_back({slots_[node].key, slots_[node].ref});
        node = slots_[node].right;
    }
    return out;
}

void Tree::assign(std::vector<Entry> entries)
{
    // All checks come before the first change, so a refused list leaves the tree as it was.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].key.size() > key_length_)
            fail(DbError::damaged, "a tree key longer than the tree's key length");
        if (i > 0 && entries[i].key < entries[i - 1].key)
            fail(DbError::damaged, "tree keys out of order");
    }
    if (entries.size() >= none)
        fail(DbError::out_of_references, "a tree cannot hold more entries");
    // next_order_ is not reset, so a cursor taken before this call does not match a new entry,
    // even one with the same key.
    slots_.clear();
    free_.clear();
    by_pair_.clear();
    root_ = none;
    slots_.reserve(entries.size());
    by_pair_.reserve(entries.size());

    // Entries in order with their priorities make a tree through its right spine, each node once.
    std::vector<Node> spine;
    for (Entry& entry : entries) {
        const Node node = make(entry.key, entry.ref);
        Node last = none;
        // Nodes of lower priority leave the spine and become the new node's left subtree.
        // Priorities 5, 3, 8 give 5 with 3 on its right, then 8 on top with 5 on its left. A
        // node's size is set as it leaves, when its children are final.
        while (!spine.empty() && slots_[spine.back()].priority < slots_[node].priority) {
            last = spine.back();
            spine.pop_back();
            update(last);
        }
        slots_[node].left = last;
        if (!spine.empty())
            slots_[spine.back()].right = node;
        spine.push_back(node);
    }
    // Going from the bottom up, each size is computed after that of its right child, and the last
    // node taken is the root. An empty list leaves root_ at `none`.
    while (!spine.empty()) {
        root_ = spine.back();
        update(root_);
        spine.pop_back();
    }
}

} // namespace kavel::database
