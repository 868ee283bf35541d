#include "tests/engine/engine_fixture.h"

#include "engine/engine.h"
#include "engine/texts/explanation_lists.h"
#include "engine/texts/explanation_text.h"

#include <algorithm>

// Explanations of values, rules and contradictions, on a small base whose working memory is set by hand.

namespace kavel::testing {
namespace {

using engine::LigneFormatée;
using engine::Origine;
using engine::Style;
using engine::Valeur;

constexpr std::string_view base_expliquée = R"(
entité("a","b","d",[])
entité("b","b","d",[])
entité("couleur","s","d",[valeurs(["rouge","vert","bleu"])])
entité("x","b","a",[])
règle("R1",[vr("a"),vr("b")],[vr("x")])
règle("R2",[vr("x")],[di("couleur",sy("rouge")),di("couleur",sy("vert"))])
)";

class Explanations : public Consultation {
protected:
    Explanations()
    {
        std::string messages(messages_de_test);
        for (int n : {85, 87, 92, 95, 97, 98, 111, 112, 113, 114, 115, 171})
            messages += "wxy(" + std::to_string(n) + ",\"m" + std::to_string(n) + "\",0)\n";
        messages += "wxy(1006,\"et\",0)\nwxy(1007,\"ALORS\",0)\nwxy(1009,\"si\",0)\n";
        files.add_file("C:\\Kavel\\kv.trd", messages);
        démarre(base_expliquée);
    }

    engine::RègleRef r(std::size_t rang) { return engine::RègleRef::at_rank(rang); }
    Valeur sy(std::string_view texte) { return Valeur::sy(c().base->symbole(texte)); }

    static std::vector<std::string> textes(const std::optional<engine::ListeExplication>& liste)
    {
        std::vector<std::string> t;
        if (liste)
            for (const LigneFormatée& l : *liste)
                t.push_back(l.texte);
        return t;
    }
};

TEST_F(Explanations, LinesAreWrappedAtEightyCharactersAndNeedTheText)
{
    const std::string mots40 = "aaaaaaaaa bbbbbbbbb ccccccccc ddddddddd ";
    struct Cas {
        const char* nom;
        std::vector<std::string> mots;
        std::string texte;
    };
    const Cas cas[] = {
        {"two words", {"   ", "abc"}, "   abc\r\n"},
        {"an empty line", {""}, "\r\n"},
        {"exactly eighty", {mots40, mots40}, mots40 + mots40 + "\r\n"},
        {"eighty-one, cut after the last word that fits",
         {mots40, mots40 + "z"},
         mots40 + mots40 + "\r\nz\r\n"},
        {"a word longer than the line",
         {std::string(100, 'w')},
         std::string(80, 'w') + "\r\n" + std::string(20, 'w') + "\r\n"},
        {"what overflows is wrapped with what was gathered",
         {"abc ", mots40 + mots40},
         "abc " + mots40 + "aaaaaaaaa bbbbbbbbb ccccccccc \r\nddddddddd \r\n"},
    };
    for (const Cas& k : cas) {
        c().mémoire.assistant.texte_expl = "";
        EXPECT_TRUE(engine::ligne_explic(c(), k.mots)) << k.nom;
        EXPECT_EQ(*c().mémoire.assistant.texte_expl, k.texte) << k.nom;
    }
    c().mémoire.assistant.texte_expl.reset();
    EXPECT_TRUE(engine::ligne_explic(c(), {}));
    EXPECT_FALSE(engine::ligne_explic(c(), {"abc"}));
}

TEST_F(Explanations, HowADeducedValueCameAboutListsEachExcludedSymbolOnceTheLatestFirst)
{
    auto& mc = c().mémoire.consultation;
    mc.b.append({entité("couleur"), sy("bleu"), Origine::d, r(1)});
    for (const char* s : {"rouge", "vert", "rouge"})
        mc.ds.append({entité("couleur"), sy(s), r(1)});
    c().mémoire.assistant.texte_expl = "";
    ASSERT_TRUE(engine::comment(c(), entité("couleur")));
    EXPECT_EQ(*c().mémoire.assistant.texte_expl,
              "m112\r\n   couleur=bleu\r\nm113\r\n"
              "   couleur différent de vert\r\n   couleur différent de rouge\r\n"
              "m114\r\n");
    EXPECT_EQ(
        textes(engine::comment_liste(c(), entité("couleur"))),
        (std::vector<std::string>{"m112", "   couleur=bleu", "", "m113", "   couleur différent de vert,",
                                  "   couleur différent de rouge,", "", "m114"}));
}

TEST_F(Explanations, ARuleIsStatedPremiseByPremiseWithAFullStopAfterItsLastConclusion)
{
    const auto r1 = engine::énoncé_règle_liste(c(), r(0));
    EXPECT_EQ(textes(r1), (std::vector<std::string>{"   si a", "     et b", "   ALORS x."}));
    ASSERT_TRUE(r1);
    EXPECT_EQ(r1->front(), (LigneFormatée{engine::rouge, Style::normal, "   si a"}));
    EXPECT_EQ(textes(engine::énoncé_règle_liste(c(), r(1))),
              (std::vector<std::string>{"   si x", "   ALORS couleur différent de rouge",
                                        "     et couleur différent de vert."}));
}

TEST_F(Explanations, WhyTheQuestionIsAskedGivesTheRulesOfTheChainTheNewestFirst)
{
    auto& mc = c().mémoire.consultation;
    EXPECT_FALSE(engine::pourquoi_liste(c()));
    mc.porque_mem =
        engine::ChaîneDesPourquoi{{r(1), entité("couleur"), Valeur::di(entité("couleur"), sy("rouge"))},
                                  {r(0), entité("x"), Valeur::vr(entité("x"))}};
    mc.question_posée.append({.entité = entité("a"), .texte = "Est-ce qu'a ?"});
    const auto liste = engine::pourquoi_liste(c());
    EXPECT_EQ(textes(liste),
              (std::vector<std::string>{"m98", " * couleur différent de rouge.", "m92", "Est-ce qu'a ?", "",
                                        "m95", std::string(27, ' ') + "(R1)", "   si a", "     et b",
                                        "   ALORS x.", "", "m97", std::string(27, ' ') + "(R2)", "   si x",
                                        "   ALORS couleur différent de rouge",
                                        "     et couleur différent de vert.", ""}));
    ASSERT_TRUE(liste);
    EXPECT_EQ((*liste)[6].couleur, engine::bleu);
    EXPECT_EQ((*liste)[6].style, Style::italique);
    EXPECT_EQ(liste->back().couleur, engine::rouge);
}

TEST_F(Explanations, HowAValueCameAboutDependsOnWhereItCameFrom)
{
    auto& mc = c().mémoire.consultation;
    mc.b.append({entité("a"), Valeur::v(), Origine::i, engine::ref_bidon});
    mc.b.append({entité("x"), Valeur::v(), Origine::c, r(0)});
    EXPECT_EQ(textes(engine::comment_liste(c(), entité("a"))), (std::vector<std::string>{"m111", "a"}));
    EXPECT_EQ(textes(engine::comment_liste(c(), entité("x"))),
              (std::vector<std::string>{"m112", "  x", "m115", std::string(27, ' ') + "(R1)", "   si a",
                                        "     et b", "   ALORS x."}));
    EXPECT_FALSE(engine::comment_liste(c(), entité("b")));
    // An answer that a deduction also gives, with nothing deduced or set for it, has no explanation.
    mc.b.append({entité("couleur"), sy("bleu"), Origine::i, engine::ref_bidon});
    mc.ds.append({entité("couleur"), sy("bleu"), r(1)});
    EXPECT_FALSE(engine::comment_liste(c(), entité("couleur")));
}

TEST_F(Explanations, AContradictionIsExplainedByBothValuesAndLeavesTheKnownValuesAsTheyWere)
{
    auto& mc = c().mémoire.consultation;
    mc.b.append({entité("x"), Valeur::v(), Origine::c, r(0)});
    mc.b.append({entité("a"), Valeur::v(), Origine::i, engine::ref_bidon});
    const auto avant = mc.b.find_all([](const engine::Connue&) { return true; });
    mc.contradiction.append(
        {entité("x"), {Valeur::f(), Origine::i, engine::ref_bidon}, {Valeur::v(), Origine::c, r(0)}});
    const auto liste = engine::contradiction_normale0_liste(c());
    EXPECT_EQ(textes(liste), (std::vector<std::string>{"m111", "NON x", "", "m85", "", "m112", "  x", "m115",
                                                       std::string(27, ' ') + "(R1)", "   si a", "     et b",
                                                       "   ALORS x."}));
    auto après = mc.b.find_all([](const engine::Connue&) { return true; });
    std::ranges::sort(après, {}, [](const engine::Connue& k) { return k.entité.rank(); });
    auto attendu = avant;
    std::ranges::sort(attendu, {}, [](const engine::Connue& k) { return k.entité.rank(); });
    EXPECT_EQ(après, attendu);
}

TEST_F(Explanations, ADeducedDifferenceIsExplainedByItsRuleWithOneLinePerPremise)
{
    c().mémoire.consultation.ds.append({entité("couleur"), sy("rouge"), r(1)});
    EXPECT_EQ(textes(engine::comment_ds_expl_liste(c(), entité("couleur"), "couleur différent de rouge")),
              (std::vector<std::string>{
                  "m112", "couleur différent de rouge", "", "m115", std::string(27, ' ') + "(R2)", "   si x",
                  "   ALORS couleur différent de rouge", "     et couleur différent de vert."}));
    EXPECT_FALSE(engine::comment_ds_expl_liste(c(), entité("couleur"), "couleur = rouge"));
    c().mémoire.assistant.texte_expl = "";
    ASSERT_TRUE(engine::comment_ds_expl(c(), entité("couleur"), " couleur différent de ", " rouge "));
    EXPECT_EQ(*c().mémoire.assistant.texte_expl,
              "m112\r\n   couleur différent de rouge\r\n" + std::string(16, ' ') +
                  "(R2)\r\nm115\r\n   x\r\nalors\r\n   couleur différent de rouge\r\n");
}

} // namespace
} // namespace kavel::testing
