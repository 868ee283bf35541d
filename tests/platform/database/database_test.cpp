/*
 * Exercises the in-memory database through its chains, references and trees. A term is reached by
 * its kind and the reference that its insertion returned, while its chain keeps the order. The
 * failing calls are run through error_of, which turns the raised error into a code that can be
 * compared.
 */
#include "platform/database/database.h"

#include "tests/platform/database/error_code.h"

#include <gtest/gtest.h>

namespace kavel::database {
namespace {

TEST(Database, ChainsKeepTheirTermsInOrderUnderStableReferences)
{
    Database db;
    const Ref a = db.chain_insertz("chain_s", "s", "alpha");
    // A term of another chain goes in between, so the order within chain_s must not depend on
    // references being consecutive.
    const Ref r = db.chain_insertz("chain_r", "r", "rule");
    const Ref b = db.chain_insertz("chain_s", "s", "beta");
    const Ref c = db.chain_insertz("chain_s", "s", "gamma");

    EXPECT_EQ(db.chain_terms("chain_s"), (std::vector<Ref>{a, b, c}));
    EXPECT_TRUE(db.chain_terms("nothing").empty());
    // Names come in order of creation, not alphabetically.
    EXPECT_EQ(db.chain_names(), (std::vector<std::string>{"chain_s", "chain_r"}));
    for (const Ref ref : {a, b, c, r})
        EXPECT_FALSE(ref.is_marker());

    // Replacing changes the text under the reference; the reference and its place in the chain
    // stay.
    db.ref_replace("s", b, "BETA");
    EXPECT_EQ(db.ref_term("s", b), "BETA");
    EXPECT_EQ(db.chain_terms("chain_s"), (std::vector<Ref>{a, b, c}));

    db.term_delete("chain_s", a);
    EXPECT_EQ(db.chain_terms("chain_s"), (std::vector<Ref>{b, c}));
    const Ref d = db.chain_insertz("chain_s", "s", "delta");
    EXPECT_NE(d, a); // A reference is never given twice.
    EXPECT_EQ(db.chain_terms("chain_s"), (std::vector<Ref>{b, c, d}));
    EXPECT_EQ(db.ref_term("r", r), "rule");
}

TEST(Database, AReferenceOfNoTermOfThatKindIsAnError)
{
    Database db;
    const Ref s = db.chain_insertz("chain_s", "s", "text");
    const Ref gone = db.chain_insertz("chain_v", "sav", "fact");
    db.chain_delete("chain_v");

    // Four ways to miss: the two markers, a term deleted with its chain, and a number beyond those
    // given so far.
    for (const Ref ref : {dummy_ref, external_ref, gone, Ref{s.number() + 100}})
        EXPECT_EQ(error_of([&] { db.ref_term("s", ref); }), DbError::bad_reference) << ref_text(ref);
    // The reference is good but its term was stored under kind "s", and asking for it under
    // another kind fails.
    EXPECT_EQ(error_of([&] { db.ref_term("o", s); }), DbError::bad_reference);
    EXPECT_EQ(error_of([&] { db.ref_replace("r", s, "x"); }), DbError::bad_reference);
    EXPECT_EQ(db.ref_term("s", s), "text");
    // No chain_r was ever created, yet term_delete reports the reference, whereas chain_delete on
    // a missing chain reports no_chain.
    EXPECT_EQ(error_of([&] { db.term_delete("chain_r", s); }), DbError::bad_reference);
    EXPECT_EQ(error_of([&] { db.term_delete("chain_s", gone); }), DbError::bad_reference);
    EXPECT_EQ(error_of([&] { db.chain_delete("chain_v"); }), DbError::no_chain);
    EXPECT_FALSE(db.has_chain("chain_v"));
}

TEST(Database, ManyDeletionsKeepTheOrderOfWhatIsLeft)
{
    Database db;
    std::vector<Ref> refs;
    for (int i = 0; i < 100; ++i)
        refs.push_back(db.chain_insertz("docu", "cx", std::to_string(i)));
    std::vector<Ref> kept;
    for (int i = 0; i < 100; ++i) {
        if (i % 3 == 0)
            kept.push_back(refs[i]);
        else
            db.term_delete("docu", refs[i]);
    }
    EXPECT_EQ(db.chain_terms("docu"), kept);
    // Of 0 to 99, the multiples of 3 stay, so the last one kept is 99.
    EXPECT_EQ(db.ref_term("cx", kept.back()), "99");
}

TEST(Database, TreesAreNamedOnce)
{
    Database db;
    db.create_tree("docu").insert("LETTRE.DOC", Ref{0x10000});
    EXPECT_EQ(error_of([&] { db.create_tree("docu"); }), DbError::tree_exists);
    EXPECT_EQ(db.tree("docu").size(), 1u);
    EXPECT_EQ(db.tree("docu").key_length(), 50u);
    db.delete_tree("docu");
    EXPECT_EQ(error_of([&] { db.tree("docu"); }), DbError::no_tree);
    EXPECT_EQ(error_of([&] { db.delete_tree("docu"); }), DbError::no_tree);
    // The name is free again after deletion, and the new tree has none of the old entries.
    EXPECT_TRUE(db.create_tree("docu").empty());
}

} // namespace
} // namespace kavel::database
