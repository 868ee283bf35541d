/*
 * Takes bases from source text to bytes and back: a base is compiled, encoded, then decoded and
 * compared with what went in, or altered on the way to see it refused. Refusals show up either as
 * a RuntimeError from decoding or as the number that code_of returns, where 0 stands for no error.
 * Several tests share one source, so its declarations fix the counts and ranks they expect.
 */
#include "engine/base/base_file.h"
#include "engine/base/knowledge_base.h"
#include "platform/database/database.h"
#include "platform/text/runtime_error.h"
#include "tests/support/base_source.h"
#include "tests/support/error_code.h"

#include <gtest/gtest.h>

#include <limits>

namespace kavel::testing {
namespace {

// Tests rely on this content and its order: two entities, two rules, "il pleut" declared first,
// and a first rule with a single premise.
constexpr std::string_view source = R"(
    entité("il pleut","b","m",[question("Pleut-il ?")])
    entité("conseil","s","a",[valeurs(["parapluie","rien"]),négation("pas de conseil")])
    règle("R1",[vr("il pleut")],[é("conseil",sy("parapluie"))])
    règle("R2",[fo("il pleut")],[é("conseil",sy("rien"))])
    proposition("conseil ?")
    fait(date_origine(2000))
)";

TEST(BaseFile, IsADatabaseOfChainsWhoseRecordsPointAtEachOther)
{
    const engine::BaseContents contenu = compiled(source);
    const std::string octets = engine::encode_base(contenu);

    // Reading the bytes through the general database layer checks the layout itself, which a round
    // trip through encode_base and decode_base alone would not show.
    const database::Database db = database::decode(octets, "test.kv");
    EXPECT_EQ(db.chain_terms("chain_o").size(), 2u);
    EXPECT_EQ(db.chain_terms("chain_r").size(), 2u);
    EXPECT_EQ(db.chain_terms("chain_s").size(), contenu.symboles.size());
    EXPECT_EQ(db.chain_terms("begbegbeg").size(), 1u);
    EXPECT_EQ(db.chain_terms("chain_v").size(), contenu.faits.size());
    EXPECT_TRUE(db.has_tree("DICO"));

    EXPECT_EQ(engine::decode_base(octets, "test.kv"), contenu);
}

TEST(BaseFile, ADamagedFileIsAnErrorThatNamesIt)
{
    std::string octets = engine::encode_base(compiled(source));
    // XOR with a nonzero mask always changes the byte, whatever its value, and leaves the length
    // as it was.
    octets[octets.size() / 2] ^= 0x20;
    try {
        engine::decode_base(octets, "test.kv");
        // Reached only if decoding accepted the damaged bytes; FAIL returns from the test without
        // throwing, so the handler below does not swallow it.
        FAIL();
    } catch (const RuntimeError& error) {
        EXPECT_NE(error.message().find("test.kv"), std::string::npos) << error.message();
    }
    EXPECT_THROW(engine::decode_base(octets.substr(0, 10), "test.kv"), RuntimeError);
}

TEST(BaseFile, ARealTooLargeForANumberIsASyntaxErrorOfTheSource)
{
    // Read as before, such a number became an infinity that every larger bound held.
    const auto base = [](std::string_view réel) {
        return "entité(\"x\",\"r\",\"d\",[])\nrègle(\"R\",[inf(\"x\",r(" + std::string(réel) + "))],[])\n";
    };
    // A double ends near 1.8e308, so both values overflow, one on each side.
    for (const std::string_view réel : {"1e999", "-1e999"})
        EXPECT_EQ(code_of([&] { compiled(base(réel)); }), 6100) << réel;
    // A negative real with an exponent still compiles, so the refusals above come from the size of
    // the number and not from its notation.
    EXPECT_EQ(code_of([&] { compiled(base("-1.5e3")); }), 0);
}

TEST(BaseFile, RefusesRuleCountsThatNoPremisesCouldGive)
{
    // Found by fuzzing: such a count was counted down past the smallest integer during the consultation.
    constexpr auto plus_petit = std::numeric_limits<std::int32_t>::min();
    // The unary plus turns each lambda into a plain function pointer, giving the braced list the
    // single element type it needs.
    for (auto altère : {+[](engine::Règle& r) { r.compteurs.inconnues = plus_petit; },
                        +[](engine::Règle& r) { r.compteurs.inconnues_dm = 1000; },
                        +[](engine::Règle& r) { r.total = -7; }}) {
        // Compiled afresh on each turn, so that every case carries one alteration only.
        engine::BaseContents base = compiled(source);
        altère(base.règles.front());
        EXPECT_THROW(engine::decode_base(engine::encode_base(base), "test.kv"), RuntimeError);
    }
}

TEST(BaseFile, ReadsTheCountsOfARuleThatCopiesValuesWithoutPremises)
{
    // Found by fuzzing: the entities whose values the conclusions copy count, beyond any premise.
    const engine::BaseContents base = compiled(R"(
        entité("vent","b","d",[question("Y a-t-il du vent ?")])
        entité("avis","b","a",[])
        entité("copie","b","a",[])
        règle("N1",[],[é("copie",y("vent")),é("copie",y("avis")),é("copie",y("vent"))])
    )");
    // The three conclusions copy from "vent", "avis" and "vent" again: two distinct entities,
    // hence 2 although the rule has no premises.
    ASSERT_EQ(base.règles.front().total, 2);
    EXPECT_EQ(engine::decode_base(engine::encode_base(base), "test.kv"), base);
}

TEST(BaseFile, AReferenceToNoRecordIsRefusedWhereverItStandsInAValue)
{
    using engine::Valeur;
    const engine::BaseContents base = compiled(source);
    // Ranks start at 0, so the rank equal to the size is the first one that designates no record.
    const auto personne = engine::EntitéRef::at_rank(base.entités.size());
    const auto aucun = engine::SymboleRef::at_rank(base.symboles.size());
    const auto il_pleut = engine::EntitéRef::at_rank(0);
    const auto parapluie = engine::SymboleRef::at_rank(0);
    const auto appel = [](std::vector<engine::RefString> paramètres,
                          std::vector<engine::EntitéRef> résultats) {
        return Valeur::proc(
            {.nom = "p", .paramètres = std::move(paramètres), .résultats = std::move(résultats)});
    };
    // Works on a copy, so conclusions do not pile up from one case to the next; the error, if any,
    // comes from opening the base, with no encoding involved.
    const auto ouvre = [&](const Valeur& conclusion) {
        engine::BaseContents b = base;
        b.règles.front().conclusions.push_back(conclusion);
        return code_of([&] { engine::KnowledgeBase ouverte(std::move(b)); });
    };
    // Each value holds exactly one bad reference, placed at a different depth: alone, in a list
    // after a good one, inside a nested value, in a sum, or among a call's parameters or results.
    for (const Valeur& mauvaise : {
             Valeur::sy(aucun),
             Valeur::l({parapluie, aucun}),
             Valeur::vr(personne),
             Valeur::é(personne, Valeur::sy(parapluie)),
             Valeur::é(il_pleut, Valeur::sy(aucun)),
             Valeur::cl(Valeur::plus(Valeur::r(1), Valeur::y(personne))),
             appel({personne}, {}),
             appel({}, {il_pleut, personne}),
         })
        EXPECT_EQ(ouvre(mauvaise), 6150) << static_cast<int>(mauvaise.forme());
    // The last case shows that a default-constructed EntitéRef is accepted as a parameter, unlike
    // a rank past the end.
    for (const Valeur& bonne : {
             Valeur::l({parapluie}),
             Valeur::é(il_pleut, Valeur::sy(parapluie)),
             appel({engine::EntitéRef(), std::string("texte"), il_pleut}, {il_pleut}),
         })
        EXPECT_EQ(ouvre(bonne), 0) << static_cast<int>(bonne.forme());
}

} // namespace
} // namespace kavel::testing
