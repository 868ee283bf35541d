/*
 * Checks the ordered tree that maps keys to references. Entries are sorted by the bytes of their
 * key, equal keys stay in insertion order, and keys are cut to the tree's key length. Cursors mark
 * a place in that order and must stay usable while entries come and go. A long run of random
 * changes is compared with Model, a simple sorted list.
 */
#include "platform/database/tree.h"

#include "platform/database/errors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace kavel::database {
namespace {

std::vector<std::string> keys(const Tree& tree)
{
    std::vector<std::string> out;
    for (const Entry& entry : tree.entries())
        out.push_back(entry.key);
    return out;
}

TEST(Tree, OrdersByUnsignedBytesAndKeepsEqualKeysInInsertionOrder)
{
    Tree tree;
    // This key begins with a byte above 0x7F, so comparing signed chars would wrongly put it
    // before "ABC".
    tree.insert("ÑANDOU", Ref{1});
    tree.insert("ZOO", Ref{2});
    tree.insert("EDITEUR", Ref{3});
    tree.insert("ABC", Ref{4});
    tree.insert("EDITEUR", Ref{5});
    tree.insert("", Ref{6});
    // The same key and reference as before: the tree keeps it as an entry of its own.
    tree.insert("EDITEUR", Ref{3});

    EXPECT_EQ(keys(tree),
              (std::vector<std::string>{"", "ABC", "EDITEUR", "EDITEUR", "EDITEUR", "ZOO", "ÑANDOU"}));
    std::vector<Ref> editeurs;
    // search stops at the first of the equal keys, and next walks through the rest. The test of
    // at(c) comes first because there is no entry to look at once the end is reached.
    for (Tree::Cursor c = tree.search("EDITEUR"); tree.at(c) && tree.at(c)->key == "EDITEUR";
         c = tree.next(c))
        editeurs.push_back(tree.at(c)->ref);
    EXPECT_EQ(editeurs, (std::vector<Ref>{Ref{3}, Ref{5}, Ref{3}}));
}

TEST(Tree, CutsKeysToTheKeyLengthOnInsertSearchAndDelete)
{
    Tree tree;
    // As long as the default key length, so whatever is added to it is cut off and both entries
    // get the same key.
    const std::string name50(50, 'A');
    tree.insert(name50 + "first", Ref{1});
    tree.insert(name50 + "second", Ref{2});
    EXPECT_EQ(keys(tree), (std::vector<std::string>{name50, name50}));
    EXPECT_EQ(tree.at(tree.search(name50 + "zzz"))->ref, Ref{1});

    // The keys are equal after the cut, so it is the reference that picks the second entry.
    tree.erase(name50 + "anything", Ref{2});
    EXPECT_EQ(tree.entries(), (std::vector<Entry>{{name50, Ref{1}}}));

    Tree short_keys(3);
    short_keys.insert("ABCDEF", Ref{7});
    EXPECT_TRUE(short_keys.contains("ABCXYZ", Ref{7}));
}

TEST(Tree, DeletesTheFirstEntryOfThatKeyAndReferenceAndOnlyThat)
{
    Tree tree;
    tree.insert("K", Ref{1});
    tree.insert("K", Ref{2});
    tree.insert("K", Ref{1});
    tree.insert("L", Ref{2});
    tree.erase("K", Ref{1});
    // K was inserted with 1, 2, 1; what is left reads 2, 1, which shows that the first match went
    // and not the last.
    EXPECT_EQ(tree.entries(), (std::vector<Entry>{{"K", Ref{2}}, {"K", Ref{1}}, {"L", Ref{2}}}));

    // Each pair misses for its own reason: a known key with a wrong reference, an unknown key, and
    // a key in the wrong case.
    for (const auto& [key, ref] : {std::pair{"K", Ref{3}}, std::pair{"M", Ref{2}}, std::pair{"k", Ref{2}}}) {
        try {
            tree.erase(key, ref);
            ADD_FAILURE() << key << " " << ref.number();
        } catch (const RuntimeError& error) {
            EXPECT_EQ(error.code(), static_cast<int>(DbError::no_entry));
        }
    }
    EXPECT_EQ(tree.size(), 3u);
}

TEST(Tree, ACursorOutlivesItsEntryAndGoesOnFromWhereItStood)
{
    Tree tree;
    for (const char* key : {"A", "B", "C", "D"})
        tree.insert(key, Ref{static_cast<std::uint32_t>(key[0])});
    Tree::Cursor c = tree.search("B");
    EXPECT_EQ(tree.rank(c), 1u);

    // The cursor on B loses its entry, and BB then goes in right behind that place. Going on must
    // give BB, not C, so the cursor can't rely on a stored index or neighbour.
    tree.erase("B", Ref{'B'});
    tree.insert("BB", Ref{1});
    EXPECT_FALSE(tree.at(c));
    EXPECT_EQ(tree.at(tree.next(c))->key, "BB");
    EXPECT_EQ(tree.at(tree.prev(c))->key, "A");
    // The same key and reference inserted again is another entry.
    tree.insert("B", Ref{'B'});
    EXPECT_FALSE(tree.at(c));

    // Stepping off either side gives the end, and a default cursor is the end too: prev from it
    // leads to the last entry, and its rank is the size.
    EXPECT_TRUE(tree.prev(tree.first()).at_end());
    EXPECT_TRUE(tree.next(tree.nth(tree.size() - 1)).at_end());
    EXPECT_EQ(tree.at(tree.prev(Tree::Cursor()))->key, "D");
    EXPECT_TRUE(tree.search("E").at_end());
    EXPECT_TRUE(tree.nth(99).at_end());
    EXPECT_EQ(tree.rank(Tree::Cursor()), tree.size());
}

TEST(Tree, EmptyTreeHasOnlyTheEnd)
{
    const Tree tree;
    EXPECT_TRUE(tree.first().at_end());
    // The empty key sorts before the others, yet with no entries there is nothing for it to find.
    EXPECT_TRUE(tree.search("").at_end());
    EXPECT_TRUE(tree.prev(Tree::Cursor()).at_end());
    EXPECT_FALSE(tree.at(tree.first()));
}

/// A plain sorted list, against which random changes of a tree are checked.
struct Model {
    struct Item {
        std::string key;
        Ref ref;
        int order;
    };
    std::vector<Item> items;
    int next_order = 0;

    void insert(std::string key, Ref ref)
    {
        const Item item{std::move(key), ref, next_order++};
        // upper_bound gives the place after the equal keys, which keeps them in insertion order as
        // the tree must.
        const auto at = std::upper_bound(items.begin(), items.end(), item,
                                         [](const Item& a, const Item& b) { return a.key < b.key; });
        items.insert(at, item);
    }
    // Removes the first match in order and tells whether there was one; where it returns false,
    // the tree has to throw.
    bool erase(const std::string& key, Ref ref)
    {
        const auto it = std::find_if(items.begin(), items.end(),
                                     [&](const Item& i) { return i.key == key && i.ref == ref; });
        if (it == items.end())
            return false;
        items.erase(it);
        return true;
    }
    std::vector<Entry> entries() const
    {
        std::vector<Entry> out;
        for (const Item& item : items)
            out.push_back({item.key, item.ref});
        return out;
    }
};

TEST(Tree, RandomChangesMatchASortedList)
{
    std::mt19937 random(7);
    // Few letters make equal keys frequent, and three of the five are above 0x7F to test the
    // unsigned order.
    const std::string alphabet = "AB\x80\xD1\xFF";
    const auto random_key = [&] {
        std::string key(random() % 4, 'A');
        for (char& c : key)
            c = alphabet[random() % alphabet.size()];
        return key;
    };

    Tree tree(3);
    Model model;
    for (int step = 0; step < 3000; ++step) {
        const std::string key = random_key();
        const Ref ref{static_cast<std::uint32_t>(random() % 4)};
        // Two steps in three insert, so the tree keeps growing while entries are being removed.
        if (random() % 3 != 0) {
            // The added tail makes the tree cut: "A" becomes "Ata" and an empty key "tai". Stored
            // keys are thus three bytes long, so erasing a shorter random key always takes the
            // throwing branch below.
            tree.insert(key + "tail", ref);
            model.insert((key + "tail").substr(0, 3), ref);
        } else if (model.erase(key.substr(0, 3), ref)) {
            tree.erase(key, ref);
        } else {
            EXPECT_THROW(tree.erase(key, ref), RuntimeError);
        }
        if (step % 100 == 0) {
            const std::vector<Entry> expected = model.entries();
            ASSERT_EQ(tree.entries(), expected) << step;
            // nth and rank must be inverse to each other at each position.
            for (std::size_t i = 0; i < expected.size(); ++i) {
                const Tree::Cursor c = tree.nth(i);
                ASSERT_EQ(tree.rank(c), i);
                ASSERT_EQ(tree.at(c), expected[i]);
            }
            // The first item not less than the key, which is where search must land whether or not
            // the key is present.
            const auto lower =
                std::lower_bound(model.items.begin(), model.items.end(), key.substr(0, 3),
                                 [](const Model::Item& a, const std::string& k) { return a.key < k; });
            ASSERT_EQ(tree.rank(tree.search(key)), static_cast<std::size_t>(lower - model.items.begin()));
        }
    }
}

TEST(Tree, AssignBuildsFromOrderedEntriesAndRefusesOthers)
{
    std::vector<Entry> entries;
    // Gives the keys A to J a hundred entries each, with the reference equal to the position.
    for (int i = 0; i < 1000; ++i)
        entries.push_back(
            {std::string(1, static_cast<char>('A' + i / 100)), Ref{static_cast<std::uint32_t>(i)}});
    Tree tree;
    tree.assign(entries);
    EXPECT_EQ(tree.entries(), entries);
    EXPECT_EQ(tree.at(tree.nth(555))->ref, Ref{555});
    // The F's fill positions 500 to 599, so the new one must take 600, in front of the first G.
    tree.insert("F", Ref{5000});
    EXPECT_EQ(tree.at(tree.nth(600))->ref, Ref{5000}); // After the other F's.

    EXPECT_THROW(tree.assign({{"B", Ref{1}}, {"A", Ref{2}}}), RuntimeError);
    // assign refuses a key that is too long, where insert would cut it.
    EXPECT_THROW(Tree(2).assign({{"ABC", Ref{1}}}), RuntimeError);
}

} // namespace
} // namespace kavel::database
