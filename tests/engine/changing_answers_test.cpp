#include "tests/engine/engine_fixture.h"
#include "tests/engine/shared_bases.h"

#include "engine/engine.h"
#include "platform/text/runtime_error.h"

#include <algorithm>

// Going back and changing answers revise only the rules that used what changed: what other answers led to
// is neither withdrawn nor done again, and what the user said himself stays his.

namespace kavel::testing {
namespace {

using engine::Valeur;

class ChangingAnswers : public Consultation {
protected:
    ChangingAnswers()
    {
        files.add_file("C:\\Kavel\\kv.trd",
                       std::string(messages_de_test) + std::string(messages_de_révision));
        files.add_file("C:\\Kavel\\annexe.kv", base_file(R"(
entité("H","b","i",[])
entité("S","b","d",[contrainte(d(ind))])
entité("T","b","a",[])
règle("rS",[vr("S")],[vr("T"),vr("H"),rs("")])
règle("rS2",[fo("S")],[vr("H"),rs("")])
proposition("H ?")
)"));
        files.add_file("C:\\Kavel\\deux.txt", "A = \"deux\"\r\n");
    }

    /// Another consultation in the same session, with no question left over, as the shell's restart gives it.
    void redémarre(std::string_view source)
    {
        c().mémoire.assistant.question_à_poser.clear();
        démarre(source);
    }

    std::vector<std::string> connues()
    {
        auto v = session.valeurs_connues();
        std::ranges::sort(v);
        return v;
    }
    std::size_t fois(const std::vector<std::string>& lignes, std::string_view ligne)
    {
        return static_cast<std::size_t>(std::ranges::count(lignes, ligne));
    }
    std::size_t fois(const std::string& texte, std::string_view morceau)
    {
        std::size_t n = 0;
        for (std::size_t p = texte.find(morceau); p != std::string::npos; p = texte.find(morceau, p + 1))
            ++n;
        return n;
    }
    /// The last thing that the transcription shows: a question, or "." when nothing is asked.
    static std::string dernière_ligne(const std::string& t)
    {
        const std::size_t fin = t.find_last_not_of('\n');
        return t.substr(t.find_last_of('\n', fin) + 1, fin - t.find_last_of('\n', fin));
    }
};

// The answer to C reads a file that changes A to deux.
std::string changement_de_a()
{
    return a_puis_b_et_c(R"(règle("rA2",[é("A",sy("deux"))],[vr("Y")])
règle("rB",[vr("B")],[CONCLUSION_B])
règle("rC",[vr("C")],[red("deux.txt")]))");
}

std::string avec(std::string_view source, std::string_view conclusion)
{
    std::string s(source);
    s.replace(s.find("CONCLUSION_B"), 12, conclusion);
    return s;
}

TEST_F(ChangingAnswers, AChangeRevisesOnlyTheRulesThatUsedTheOldValue)
{
    démarre(avec(changement_de_a(), R"(proc(" \"ouverturefichier doc.txt",[],[]),vr("Z"))"));
    const std::size_t début = session.sortie.size();
    transcription({"un", "OUI", "OUI"});
    EXPECT_EQ(shell.opened.size(), 1u) << "what B led to is not done again";
    EXPECT_EQ(fois(session.phrases, "Z"), 1u);
    EXPECT_EQ(connues(), (std::vector<std::string>{"# A=deux", "# B=v", "# C=v", "# G=v", "# Y=v", "# Z=v"}));
    const std::vector<std::string> rapport = lignes_après(session.sortie, début);
    const std::vector<std::string> attendu{"Modification de vos réponses :",
                                           "Vous aviez répondu :",
                                           "  A=un",
                                           "Vous répondez maintenant :",
                                           "  A=deux",
                                           " - X"};
    EXPECT_TRUE(std::ranges::search(rapport, attendu)) << ::testing::PrintToString(rapport);
}

TEST_F(ChangingAnswers, ASubExpertiseCalledByAnotherAnswerIsNotCalledAgain)
{
    // Its return held a value for itself: a second call would start with its goal known and never return.
    files.add_file("C:\\Kavel\\annexe.kv", base_file(sous_qui_conclut_après_le_retour));
    démarre(avec(changement_de_a(), R"(as("annexe"))"));
    const std::string t = transcription({"un", "OUI", "OUI", "OUI"});
    EXPECT_EQ(fois(t, "Est-ce que S ?"), 1u) << t;
    EXPECT_EQ(dernière_ligne(t), ".") << t;
    EXPECT_EQ(c().mémoire.assistant.la_base_courante->nom, "test");
    EXPECT_EQ(connues(), (std::vector<std::string>{"# A=deux", "# B=v", "# C=v", "# G=v", "# Y=v"}));
}

// A's rule reads a file that states B; B's rule has a side effect.
constexpr std::string_view a_donne_b = R"(
entité("G","b","i",[])
entité("A","b","d",[contrainte(d(ind))])
entité("B","b","d",[contrainte(d(ind))])
entité("D","b","d",[contrainte(d(ind))])
entité("Z","b","a",[])
règle("rA",[vr("A")],[red("b.txt")])
règle("rB",[vr("B")],[CONCLUSION_B])
règle("rG",[vr("A"),vr("D")],[vr("G")])
règle("rG2",[fo("A")],[vr("G")])
proposition("G ?")
)";

TEST_F(ChangingAnswers, GoingBackLeavesWhatAFileStatedAndWhatItLedTo)
{
    files.add_file("C:\\Kavel\\b.txt", "B\r\n");
    démarre(avec(a_donne_b, R"(proc(" \"ouverturefichier doc.txt",[],[]),vr("Z"))"));
    const std::string t = transcription({"OUI", "<"});
    EXPECT_EQ(dernière_ligne(t), "? Est-ce qu'A ? [OUI|NON]") << t;
    EXPECT_EQ(shell.opened.size(), 1u);
    EXPECT_EQ(connues(), (std::vector<std::string>{"# B=v", "# Z=v"}));
}

TEST_F(ChangingAnswers, GoingBackAfterASubExpertiseTakesBackTheCallersOwnAnswer)
{
    files.add_file("C:\\Kavel\\b.txt", "B\r\n");
    démarre(avec(a_donne_b, R"(as("annexe"))"));
    const std::string t = transcription({"OUI", "OUI", "<"});
    EXPECT_EQ(fois(t, "Est-ce que S ?"), 1u) << t;
    EXPECT_EQ(dernière_ligne(t), "? Est-ce qu'A ? [OUI|NON]") << t;
    EXPECT_EQ(connues(), std::vector<std::string>{"# B=v"}) << "the sub-expertise's answer went with it";
    EXPECT_TRUE(c().mémoire.consultation.faire_appel_expertise.empty());
    EXPECT_TRUE(c().appelants.empty());
}

TEST_F(ChangingAnswers, ValuesThatTheSystemSetForOtherAnswersStay)
{
    démarre(R"(
entité("G","b","i",[])
entité("A","b","d",[contrainte(d(ind))])
entité("B","b","d",[contrainte(d(ind))])
entité("N","b","d",[contrainte(d(ind))])
règle("rG",[c("A"),c("B"),vr("N")],[vr("G")])
règle("rG2",[c("A"),c("B"),fo("N")],[vr("G")])
proposition("G ?")
)");
    ASSERT_TRUE(session.répond("OUI"));
    // As the internal procedure dialog records what the user typed in it.
    engine::insère_base(c(), entité("N"), Valeur::v(), engine::Origine::c, engine::ref_bidon);
    engine::chainage_avant_pur_simple(c());
    const std::string t = transcription({"<", "NON", "OUI"});
    EXPECT_EQ(fois(t, "N ?"), 0u) << t;
    EXPECT_EQ(connues(), (std::vector<std::string>{"# A=f", "# B=v", "# G=v", "# N=v"}));
}

TEST_F(ChangingAnswers, WhatTheFileThatChangedAnAnswerSaidBesidesStays)
{
    // The same file without the change puts the same question.
    for (const char* fichier : {"A = \"deux\"\r\nW ?\r\n", "W ?\r\n"}) {
        files.add_file("C:\\Kavel\\deux.txt", fichier);
        démarre(R"(
fait(redirection_contradictoire_non_expliquée)
entité("G","b","i",[])
entité("A","s","d",[valeurs(["un","deux"]),contrainte(d(ind))])
entité("C","b","d",[contrainte(d(ind))])
entité("Q","b","d",[contrainte(d(ind))])
entité("W","b","a",[])
règle("rG",[c("A"),vr("C")],[vr("G")])
règle("rC",[é("A",sy("un")),vr("C")],[red("deux.txt")])
règle("rW",[vr("Q")],[vr("W")])
proposition("G ?")
)");
        const std::string t = transcription({"un", "OUI"});
        EXPECT_EQ(dernière_ligne(t), "? Est-ce que Q ? [OUI|NON]") << fichier;
        c().mémoire.assistant.question_à_poser.clear(); // As the shell's restart does.
    }
}

TEST_F(ChangingAnswers, AValueThatAnotherRuleSetStaysWhenARuleConcludingItIsRevised)
{
    démarre(R"(
fait(redirection_contradictoire_non_expliquée)
entité("G","b","i",[])
entité("A","s","d",[valeurs(["un","deux"]),contrainte(d(ind))])
entité("C","b","d",[contrainte(d(ind))])
entité("K","b","i",[])
entité("W","b","a",[])
règle("rG",[c("A"),vr("C")],[vr("G")])
règle("rW",[é("A",sy("un"))],[vr("W")])
règle("rW2",[ic("K")],[vr("W")])
règle("rC",[vr("C")],[red("deux.txt")])
proposition("G ?")
)");
    transcription({"un", "OUI"});
    EXPECT_EQ(connues(), (std::vector<std::string>{"# A=deux", "# C=v", "# G=v", "# W=v"}));
    EXPECT_EQ(fois(session.sortie, " - W"), 0u);
}

TEST_F(ChangingAnswers, GoingBackWithNothingAnsweredLeavesWhatTheStartDeduced)
{
    démarre(R"(
fait(réponse_indéterminée_attendue)
entité("A","b","d",[])
entité("B","b","d",[])
entité("K","b","i",[])
entité("X","b","a",[])
entité("Y","b","a",[])
règle("r0",[],[vr("K")])
règle("r1",[vr("A")],[vr("X")])
règle("r2",[vr("B")],[vr("Y")])
)");
    EXPECT_EQ(transcription({"<"}), ".\n> <\n?? <\n");
    EXPECT_EQ(connues(), std::vector<std::string>{"# K=v"});
}

TEST_F(ChangingAnswers, ALaterAnswerOfTheUserStandsAgainstWhatTheChangeNowDeduces)
{
    files.add_file("C:\\Kavel\\deux.txt", "A = \"deux\"\r\n");
    démarre(R"(
fait(redirection_contradictoire_non_expliquée)
entité("G","b","i",[])
entité("A","s","d",[valeurs(["un","deux"]),contrainte(d(ind))])
entité("B","b","d",[contrainte(d(ind))])
entité("C","b","d",[contrainte(d(ind))])
entité("Y","b","a",[])
entité("N","b","a",[])
règle("rG",[c("A"),c("B"),vr("C")],[vr("G")])
règle("rD",[é("A",sy("deux"))],[fo("B")])
règle("rB",[vr("B")],[vr("Y")])
règle("rN",[fo("B")],[vr("N")])
règle("rC",[vr("C")],[red("deux.txt")])
proposition("G ?")
)");
    transcription({"un", "OUI", "OUI"});
    EXPECT_EQ(connues(), (std::vector<std::string>{"# A=deux", "# B=v", "# C=v", "# G=v", "# Y=v"}));
    const engine::Contradiction* k = c().mémoire.consultation.contradiction.first();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->entité, entité("B"));
    EXPECT_EQ(k->premier.valeur, Valeur::f());
    EXPECT_EQ(k->second, (engine::Témoin{Valeur::v(), engine::Origine::i, engine::ref_bidon}));
}

// D follows from A, or from B.
constexpr std::string_view deux_appuis = R"(
entité("G","b","i",[])
entité("A","b","d",[contrainte(d(ind))])
entité("B","b","d",[contrainte(d(ind))])
entité("C","b","d",[contrainte(d(ind))])
entité("D","b","a",[])
règle("rDa",[vr("A")],[vr("D")])
règle("rDb",[vr("B")],[vr("D")])
règle("rG",[c("A"),c("B"),c("C")],[vr("G")])
proposition("G ?")
)";

TEST_F(ChangingAnswers, ADeductionThatAnotherAnswerSupportsStays)
{
    démarre(deux_appuis);
    transcription({"OUI", "OUI", "<"});
    EXPECT_EQ(connues(), (std::vector<std::string>{"# A=v", "# D=v"}));
}

TEST_F(ChangingAnswers, ADeductionIsKeptThroughTheAnswerThatStillSupportsIt)
{
    // Taking back the answer whose rule set it; the other answer then holds it up alone.
    démarre(deux_appuis);
    transcription({"OUI", "OUI"});
    ASSERT_TRUE(engine::reviens_en_arrière(c(), entité("A")));
    EXPECT_EQ(connues(), (std::vector<std::string>{"# B=v", "# D=v"}));
    EXPECT_EQ(c().mémoire.consultation.question_posée.first()->texte, "Est-ce qu'A ?");
    EXPECT_EQ(fois(session.sortie, " - D"), 0u);
    ASSERT_TRUE(engine::reviens_en_arrière(c(), entité("B")));
    EXPECT_TRUE(connues().empty());
}

TEST_F(ChangingAnswers, ADeductionKeptInACycleGoesWithTheAnswersThatHeldItUp)
{
    // B and C hold each other up; A=un gives B and E gives C. The file changes A: both stay through E alone,
    // so taking back K, then E, leaves nothing that gives them.
    démarre(std::string(a_un_ou_deux) + R"(
entité("E","b","d",[contrainte(d(ind))])
entité("K","b","d",[contrainte(d(ind))])
entité("F","b","d",[contrainte(d(ind))])
entité("B","b","a",[])
entité("C","b","a",[])
règle("rAB",[é("A",sy("un"))],[vr("B")])
règle("rBC",[vr("B")],[vr("C")])
règle("rCB",[vr("C")],[vr("B")])
règle("rEC",[vr("E")],[vr("C")])
règle("rK",[vr("K")],[red("deux.txt")])
règle("rG",[c("A"),c("E"),c("K"),c("F")],[vr("G")])
proposition("G ?")
)");
    std::string t = transcription({"un", "OUI", "OUI"});
    EXPECT_EQ(connues(), (std::vector<std::string>{"# A=deux", "# B=v", "# C=v", "# E=v", "# K=v"})) << t;
    t += transcription({"<", "<"});
    EXPECT_EQ(dernière_ligne(t), "? Est-ce qu'E ? [OUI|NON]") << t;
    EXPECT_EQ(connues(), std::vector<std::string>{"# A=deux"}) << t;
    EXPECT_EQ(fois(session.sortie, " - B"), 1u) << t;
    EXPECT_EQ(fois(session.sortie, " - C"), 1u) << t;
}

TEST_F(ChangingAnswers, AKeptValueThatNoRevisionReachesStillComesFromItsRule)
{
    // X comes back through B; R, which gave D on X, is never revised, so D still comes from R although R2
    // gives it too. The trace shows no premise test for the weighing of what still holds.
    démarre(R"(
entité("G","b","i",[])
entité("A","b","d",[contrainte(d(ind))])
entité("B","b","d",[contrainte(d(ind))])
entité("Y","b","d",[contrainte(d(ind))])
entité("E","b","d",[contrainte(d(ind))])
entité("J","r","i",[])
entité("X","b","a",[])
entité("D","b","a",[])
règle("rJ",[],[é("J",da("5/3/2001"))])
règle("rXa",[vr("A")],[vr("X")])
règle("rXb",[é("J",da("5/3/2001")),vr("B")],[vr("X")])
règle("R2",[vr("Y")],[vr("D")])
règle("R",[vr("X")],[vr("D")])
règle("rG",[c("A"),c("B"),c("Y"),c("E")],[vr("G")])
proposition("G ?")
)");
    transcription({"OUI", "OUI", "OUI"});
    const std::size_t traces = session.traces.size();
    ASSERT_TRUE(engine::reviens_en_arrière(c(), entité("A")));
    const std::vector<std::string> après = lignes_après(session.traces, traces);
    EXPECT_EQ(fois(après, "prem égalité avant pur date"), 0u) << ::testing::PrintToString(après);
    const auto source_de = [&](std::string_view nom) {
        const engine::Connue* k = c().mémoire.consultation.b.first_with(entité(nom));
        return k != nullptr && c().base->holds(k->source) ? c().base->règle(k->source).nom : std::string();
    };
    EXPECT_EQ(source_de("X"), "rXb");
    EXPECT_EQ(source_de("D"), "R");
}

TEST_F(ChangingAnswers, EveryRevisedRuleHasItsPremisesCheckedWhetherItWasInPlayOrNot)
{
    // rD tests a date; going back over A revises it, in play after OUI, out of play after NON. Its premises
    // are checked first either way, and the trace shows the date test.
    for (const std::string_view a : {"OUI", "NON"}) {
        redémarre(R"(
entité("G","b","i",[])
entité("A","b","d",[contrainte(d(ind))])
entité("E","b","d",[contrainte(d(ind))])
entité("J","r","i",[])
entité("X","b","a",[])
règle("rJ",[],[é("J",da("5/3/2001"))])
règle("rD",[é("J",da("5/3/2001")),vr("A"),vr("E")],[vr("X")])
règle("rG",[c("A"),c("E")],[vr("G")])
proposition("G ?")
)");
        transcription({std::string(a)});
        const std::size_t traces = session.traces.size();
        ASSERT_TRUE(engine::reviens_en_arrière(c(), entité("A"))) << a;
        const std::vector<std::string> après = lignes_après(session.traces, traces);
        EXPECT_EQ(fois(après, "prem égalité avant pur date"), 1u) << a << ::testing::PrintToString(après);
    }
}

TEST_F(ChangingAnswers, AValueCopiedFromAnotherGoesWithItAndFollowsItsNewValue)
{
    struct Cas {
        const char* nom;
        std::string_view avant; ///< Facts and entities besides those below.
        std::string_view règles;
        std::vector<std::string> réponses;
        std::vector<std::string> connues;
    };
    const Cas cas[] = {
        {"going back over F",
         "",
         R"(règle("rG",[c("A"),c("F"),c("E")],[vr("G")]))",
         {"OUI", "un", "<", "deux"},
         {"# A=v", "# F=deux", "# X=deux"}},
        {"a file that changes F",
         "fait(redirection_contradictoire_non_expliquée)",
         R"(
règle("rC",[vr("C")],[red("f.txt")])
règle("rG",[c("A"),c("F"),c("C")],[vr("G")]))",
         {"OUI", "un", "OUI"},
         {"# A=v", "# C=v", "# F=deux", "# G=v", "# X=deux"}},
    };
    files.add_file("C:\\Kavel\\f.txt", "F = \"deux\"\r\n");
    for (const Cas& k : cas) {
        redémarre(std::string(k.avant) + R"(
entité("G","b","i",[])
entité("A","b","d",[contrainte(d(ind))])
entité("F","s","d",[valeurs(["un","deux"]),contrainte(d(ind))])
entité("C","b","d",[contrainte(d(ind))])
entité("E","b","d",[contrainte(d(ind))])
entité("X","s","a",[valeurs(["un","deux"])])
règle("rX",[vr("A")],[é("X",y("F"))])
proposition("G ?")
)" + std::string(k.règles));
        const std::size_t début = session.sortie.size();
        const std::string t = transcription(k.réponses);
        const std::vector<std::string> sortie = lignes_après(session.sortie, début);
        EXPECT_EQ(fois(sortie, " - X=un"), 1u) << k.nom << "\n" << t;
        EXPECT_EQ(fois(sortie, "catég -1b"), 0u) << k.nom << ": rX is lowered once for each value of F";
        EXPECT_EQ(connues(), k.connues) << k.nom << "\n" << t;
    }
}

TEST_F(ChangingAnswers, AnUnknownPremiseOnAValueBeingWithdrawnHoldsNothingUp)
{
    struct Cas {
        const char* nom;
        std::string base;
        std::vector<std::string> réponses;
        std::vector<std::string> connues;
    };
    const Cas cas[] = {
        // The file changes A: W loses rWa, and rW2 needs X unknown, which B still gives.
        {"a value that the drain withdraws",
         std::string(a_un_ou_deux) + R"(
entité("B","b","d",[contrainte(d(ind))])
entité("C","b","d",[contrainte(d(ind))])
entité("X","b","a",[])
entité("W","b","a",[])
règle("rXa",[é("A",sy("un"))],[vr("X")])
règle("rXb",[vr("B")],[vr("X")])
règle("rWa",[é("A",sy("un"))],[vr("W")])
règle("rW2",[ic("X"),vr("C")],[vr("W")])
règle("rC",[vr("C")],[red("deux.txt")])
règle("rG",[c("A"),c("B"),c("C")],[vr("G")])
proposition("G ?")
)",
         {"un", "OUI", "OUI"},
         {"# A=deux", "# B=v", "# C=v", "# G=v", "# X=v"}},
        // E's file states C; going back over E, then A: rW2 needs A unknown, and A is asked again.
        {"the answer taken back",
         R"(
entité("G","b","i",[])
entité("A","b","d",[contrainte(d(ind))])
entité("C","b","d",[contrainte(d(ind))])
entité("E","b","d",[contrainte(d(ind))])
entité("F","b","d",[contrainte(d(ind))])
entité("W","b","a",[])
entité("Z","b","a",[])
règle("rW",[vr("A")],[vr("W")])
règle("rW2",[ic("A"),vr("C")],[vr("W")])
règle("rZ",[vr("W")],[vr("Z")])
règle("rE",[vr("E")],[red("c.txt")])
règle("rG",[c("A"),c("E"),c("F")],[vr("G")])
proposition("G ?")
)",
         {"OUI", "OUI", "<", "<", "NON"},
         {"# A=f", "# C=v"}},
    };
    files.add_file("C:\\Kavel\\c.txt", "C\r\n");
    for (const Cas& k : cas) {
        redémarre(k.base);
        const std::size_t début = session.sortie.size();
        const std::string t = transcription(k.réponses);
        const std::vector<std::string> sortie = lignes_après(session.sortie, début);
        EXPECT_EQ(fois(sortie, " - W"), 1u) << k.nom << "\n" << t;
        EXPECT_EQ(connues(), k.connues) << k.nom << "\n" << t;
    }
}

TEST_F(ChangingAnswers, ARuleOnADifferenceFollowsTheValueThatStillSatisfiesIt)
{
    // rU needs S≠x and D. Going back takes S=z when nothing else gives it; whatever it takes of S≠x and
    // S=z, a value z still differs from x.
    constexpr std::string_view entités = R"(
entité("G","b","i",[])
entité("A","b","d",[contrainte(d(ind))])
entité("B","b","d",[contrainte(d(ind))])
entité("C","b","d",[contrainte(d(ind))])
entité("D","b","d",[contrainte(d(ind))])
entité("S","s","m",[valeurs(["x","y","z"])])
entité("U","b","a",[])
règle("rU",[di("S",sy("x")),vr("D")],[vr("U")])
proposition("G ?")
)";
    // S=z by elimination, given by C too.
    constexpr std::string_view éliminée_et_donnée_par_c = R"(
règle("r1",[vr("A")],[di("S",sy("x"))])
règle("r2",[vr("B")],[di("S",sy("y"))])
règle("rSz",[vr("C")],[é("S",sy("z"))])
règle("rG",[c("A"),c("B"),c("C"),c("D")],[vr("G")])
)";
    struct Cas {
        std::string_view règles;
        std::vector<std::string> réponses;
        std::vector<std::string> retours;
        std::vector<std::string> ensuite;
        std::size_t retraits_de_z; // Lines " - S=z": the value withdrawn.
        std::size_t u_dits;
        std::vector<std::string> connues;
    };
    const Cas cas[] = {
        // S=z by elimination alone: going back over B takes it with S≠y.
        {R"(
règle("r1",[vr("A")],[di("S",sy("x"))])
règle("r2",[vr("B")],[di("S",sy("y"))])
règle("rG",[c("A"),c("B"),c("C")],[vr("G")])
)",
         {"OUI", "OUI", "<"},
         {},
         {},
         1,
         0,
         {"# A=v"}},
        // Going back over A keeps it through C.
        {éliminée_et_donnée_par_c,
         {"OUI", "OUI", "OUI"},
         {"A"},
         {"NON", "OUI"},
         0,
         1,
         {"# A=f", "# B=v", "# C=v", "# D=v", "# G=v", "# S=z", "# U=v"}},
        // A gives S≠x and S=z, C gives S=z: going back over A keeps it, then over C takes it, and the user
        // says z himself.
        {R"(
règle("r1",[vr("A")],[di("S",sy("x"))])
règle("rSa",[vr("A")],[é("S",sy("z"))])
règle("rSc",[vr("C")],[é("S",sy("z"))])
règle("rG",[c("A"),c("C"),c("D")],[vr("G")])
)",
         {"OUI", "OUI"},
         {"A", "C"},
         {"NON", "NON", "OUI", "z"},
         1,
         1,
         {"# A=f", "# C=f", "# D=v", "# G=v", "# S=z", "# U=v"}},
        // Going back over C keeps it, since A and B still exclude x and y.
        {éliminée_et_donnée_par_c,
         {"OUI", "OUI", "OUI"},
         {"C"},
         {"NON", "OUI"},
         0,
         1,
         {"# A=v", "# B=v", "# C=f", "# D=v", "# G=v", "# S=z", "# U=v"}},
        // The user says z, then B gives S≠x while S=z stands: going back over S leaves the difference, and X
        // stays through B, so S is not asked again.
        {R"(
entité("X","b","a",[])
règle("rX",[c("S")],[vr("X")])
règle("rXb",[vr("B")],[vr("X")])
règle("r3",[vr("B")],[di("S",sy("x"))])
règle("rG",[c("X"),c("B"),c("D")],[vr("G")])
)",
         {"z", "OUI"},
         {"S"},
         {"OUI"},
         1,
         1,
         {"# B=v", "# D=v", "# G=v", "# U=v", "# X=v"}},
        // The user does not know S, A gives S≠x, then B gives S=z in place of the unknown answer: going back
        // over B takes S=z, the difference stays, and the value y that the user gives next counts once.
        {R"(
règle("r1",[vr("A")],[di("S",sy("x"))])
règle("r3",[vr("A"),vr("B")],[é("S",sy("z"))])
règle("rG",[c("S"),c("A"),c("B"),c("D")],[vr("G")])
)",
         {"JE NE SAIS PAS", "OUI", "OUI"},
         {"B"},
         {"y", "NON", "OUI"},
         1,
         1,
         {"# A=v", "# B=f", "# D=v", "# G=v", "# S=y", "# U=v"}},
    };
    for (const Cas& k : cas) {
        redémarre(std::string(entités) + std::string(k.règles));
        const std::size_t début = session.sortie.size();
        std::string t = transcription(k.réponses);
        for (const std::string& e : k.retours)
            ASSERT_TRUE(engine::reviens_en_arrière(c(), entité(e))) << t;
        t += transcription(k.ensuite);
        EXPECT_EQ(fois(t, "= U"), k.u_dits) << t;
        const std::vector<std::string> sortie = lignes_après(session.sortie, début);
        EXPECT_EQ(fois(sortie, " - S=z"), k.retraits_de_z) << t;
        EXPECT_EQ(fois(sortie, "catég -1b"), 0u) << t;
        EXPECT_EQ(connues(), k.connues) << t;
    }
}

TEST_F(ChangingAnswers, AHeldDifferenceGivesItsRuleTheCountBackWhenItGoesAfterTheValue)
{
    // S=z (or not known), then S≠x from B: with S taken back, rU waits on D alone; with B taken back too, on
    // S again.
    for (const std::string_view s : {"z", "JE NE SAIS PAS"}) {
        redémarre(R"(
entité("G","b","i",[])
entité("B","b","d",[contrainte(d(ind))])
entité("D","b","d",[contrainte(d(ind))])
entité("S","s","m",[valeurs(["x","y","z"])])
entité("U","b","a",[])
règle("rU",[di("S",sy("x")),vr("D")],[vr("U")])
règle("r3",[vr("B")],[di("S",sy("x"))])
règle("rG",[c("S"),c("B"),c("D")],[vr("G")])
proposition("G ?")
)");
        const std::string t = transcription({std::string(s), "OUI"});
        const auto inconnues = [&] {
            return engine::base(c()).compteurs(engine::RègleRef::at_rank(0)).inconnues;
        };
        ASSERT_EQ(inconnues(), 1) << t;
        ASSERT_TRUE(engine::reviens_en_arrière(c(), entité("S"))) << t;
        EXPECT_EQ(inconnues(), 1) << t;
        ASSERT_TRUE(engine::reviens_en_arrière(c(), entité("B"))) << t;
        EXPECT_EQ(inconnues(), 2) << t;
    }
}

TEST_F(ChangingAnswers, ADifferenceAFileStatesWhileTheEntityHasAValueCountsOnceForItsRules)
{
    // S=y lowers rU; the file read after C says S≠x. With C and S taken back the difference stays, so the
    // answer that S is not known lowers rU no further.
    files.add_file("C:\\Kavel\\diff.txt", "S <> \"x\"\r\n");
    redémarre(R"(
entité("G","b","i",[])
entité("S","s","m",[valeurs(["x","y","z"])])
entité("C","b","d",[contrainte(d(ind))])
entité("E","b","d",[contrainte(d(ind))])
entité("U","b","a",[])
règle("rF",[vr("C")],[red("diff.txt")])
règle("rU",[di("S",sy("x")),vr("E")],[vr("U")])
règle("rG",[c("S"),c("C"),c("E")],[vr("G")])
proposition("G ?")
)");
    const std::size_t début = session.sortie.size();
    std::string t = transcription({"y", "OUI"});
    const std::vector<std::string> après_c = lignes_après(session.sortie, début);
    ASSERT_TRUE(engine::reviens_en_arrière(c(), entité("C"))) << t;
    ASSERT_TRUE(engine::reviens_en_arrière(c(), entité("S"))) << t;
    t += transcription({"JE NE SAIS PAS", "OUI", "OUI"});
    const std::vector<std::string> sortie = lignes_après(session.sortie, début);
    EXPECT_EQ(fois(après_c, " DED : S diff\xE9rent de x"), 1u) << t;
    EXPECT_EQ(fois(t, "= U"), 1u) << t;
    EXPECT_EQ(fois(sortie, "catég -1b"), 0u) << t;
}

TEST_F(ChangingAnswers, WhatADeductionStillGivenByAnotherAnswerDidIsNotDoneAgain)
{
    // D calls the sub-expertise; it keeps its value through B when A is taken back, or when a file changes A.
    struct Cas {
        std::string_view base;
        std::vector<std::string> réponses;
        bool revient_sur_a;
        std::vector<std::string> connues;
    };
    std::string retour_sur_a(deux_appuis);
    retour_sur_a += R"(règle("rE",[vr("D")],[as("annexe")]))";
    const std::string a_changé = std::string(a_un_ou_deux) + R"(
entité("B","b","d",[contrainte(d(ind))])
entité("C","b","d",[contrainte(d(ind))])
entité("D","b","a",[])
règle("rDa",[é("A",sy("un"))],[vr("D")])
règle("rDb",[vr("B")],[vr("D")])
règle("rE",[vr("D")],[as("annexe")])
règle("rC",[vr("C")],[red("deux.txt")])
règle("rG",[c("A"),c("B"),c("C")],[vr("G")])
proposition("G ?")
)";
    const Cas cas[] = {
        {retour_sur_a, {"OUI", "OUI", "OUI"}, true, {"# B=v", "# D=v"}}, // A, S in the sub-expertise, B
        {a_changé, {"un", "OUI", "OUI", "OUI"}, false, {"# A=deux", "# B=v", "# C=v", "# D=v", "# G=v"}},
    };
    for (const Cas& k : cas) {
        redémarre(k.base);
        std::string t = transcription(k.réponses);
        if (k.revient_sur_a) {
            ASSERT_TRUE(engine::reviens_en_arrière(c(), entité("A")));
            t += transcription({});
            EXPECT_EQ(dernière_ligne(t), "? Est-ce qu'A ? [OUI|NON]") << t;
        }
        EXPECT_EQ(fois(t, "Est-ce que S ?"), 1u) << t;
        EXPECT_EQ(c().mémoire.assistant.la_base_courante->nom, "test") << t;
        EXPECT_TRUE(c().mémoire.consultation.faire_appel_expertise.empty()) << t;
        EXPECT_EQ(connues(), k.connues) << t;
    }
}

TEST_F(ChangingAnswers, CancellationsAskedByAnEntityReportEachWithWhatWentWithIt)
{
    démarre(R"(
entité("G","b","i",[])
entité("A","b","d",[contrainte(d(ind))])
entité("B","b","d",[contrainte(d(ind))])
entité("C","b","d",[contrainte(d(ind))])
entité("X","b","a",[])
entité("Y","b","a",[])
entité("annulations après:A","b","a",[])
règle("rX",[vr("A")],[vr("X")])
règle("rY",[vr("B")],[vr("Y")])
règle("rR",[vr("B"),vr("C")],[vr("annulations après:A")])
règle("rG",[c("A"),c("B"),c("C")],[vr("G")])
proposition("G ?")
)");
    const std::string t = transcription({"OUI", "OUI", "OUI"});
    EXPECT_EQ(dernière_ligne(t), "? Est-ce qu'A ? [OUI|NON]") << t;
    std::vector<std::string> retraits;
    for (const std::string& l : session.sortie)
        if (l.starts_with(" - "))
            retraits.push_back(l);
    EXPECT_EQ(retraits,
              (std::vector<std::string>{" - A", " - X", " - B", " - annulations après:A", " - Y", " - C"}));
    EXPECT_TRUE(session.valeurs_connues().empty());
}

TEST_F(ChangingAnswers, AnEndAskedByTheRuleOfTheAnswerTakenBackStays)
{
    démarre(R"(
entité("G","b","i",[])
entité("A","b","d",[contrainte(d(ind))])
entité("B","b","d",[contrainte(d(ind))])
entité("X","b","a",[])
règle("rA",[vr("A")],[vr("X"),red("")])
règle("rG",[c("A"),c("B")],[vr("G")])
proposition("G ?")
)");
    const std::string t = transcription({"OUI", "<"});
    EXPECT_EQ(dernière_ligne(t), ".") << t;
    EXPECT_TRUE(c().mémoire.consultation.fin_de_consultation);
    EXPECT_FALSE(c().mémoire.consultation.interruption_utilisateur) << "the question it put was given up";
    EXPECT_TRUE(session.valeurs_connues().empty());
}

TEST_F(ChangingAnswers, TheGoalThatTheAnswerSettledComesBackAfterTheOthers)
{
    démarre(R"(
entité("G1","b","i",[])
entité("G2","b","i",[])
entité("A","b","d",[contrainte(d(ind))])
entité("B","b","d",[contrainte(d(ind))])
règle("r1",[c("A")],[vr("G1")])
règle("r2",[c("B")],[vr("G2")])
proposition("G1 ?")
proposition("G2 ?")
)");
    EXPECT_EQ(dernière_ligne(transcription({"OUI", "<", "OUI"})), "? Est-ce qu'A ? [OUI|NON]");
}

TEST_F(ChangingAnswers, GoingBackOverAValueThatARuleSetTakesItBack)
{
    // E answered undetermined; a rule then makes it true, by a value or by a procedure's result.
    const char* conclusions[] = {R"(vr("E"))", R"(proc("EXT",[],["E"]))"};
    for (const char* conclusion : conclusions) {
        c().mémoire.assistant.question_à_poser.clear(); // As the shell's restart does.
        files.add_file("C:\\Kavel\\param.res", "TRUE\r\n");
        démarre(std::string(R"(
entité("G","b","i",[])
entité("A","b","d",[contrainte(d(ind))])
entité("E","b","d",[])
entité("B","b","d",[contrainte(d(ind))])
règle("rE",[id("E")],[)") +
                conclusion + R"(])
règle("rG",[c("A"),c("E"),c("B")],[vr("G")])
proposition("G ?")
)");
        const std::string t = transcription({"OUI", "JE NE SAIS PAS", "<"});
        EXPECT_EQ(dernière_ligne(t), "? Est-ce qu'E ? [OUI|NON|JE NE SAIS PAS]") << conclusion << "\n" << t;
        EXPECT_EQ(connues(), std::vector<std::string>{"# A=v"}) << conclusion;
        EXPECT_EQ(dernière_ligne(transcription({"<"})), "? Est-ce qu'A ? [OUI|NON]") << conclusion;
    }
}

TEST_F(ChangingAnswers, RulesInACycleAreEachRevisedOnce)
{
    démarre(R"(
entité("G","b","i",[])
entité("A","b","d",[contrainte(d(ind))])
entité("B","b","a",[])
entité("C","b","a",[])
entité("K","b","d",[contrainte(d(ind))])
règle("r1",[vr("A")],[vr("B")])
règle("r2",[vr("B")],[vr("C")])
règle("r3",[vr("C")],[vr("B")])
règle("rG",[c("A"),c("K")],[vr("G")])
proposition("G ?")
)");
    const std::string t = transcription({"OUI", "<"});
    EXPECT_EQ(dernière_ligne(t), "? Est-ce qu'A ? [OUI|NON]") << t;
    EXPECT_TRUE(session.valeurs_connues().empty());
    EXPECT_TRUE(c().mémoire.consultation.entité_à_annuler.empty());
}

TEST_F(ChangingAnswers, AFileThatChangesWhatMadeItBeReadStopsWithARuntimeError)
{
    // Found by fuzzing: each reading changed VENT, which read the file again, until the stack ran out.
    files.add_file("C:\\Kavel\\props.txt", "VENT\r\nNON VENT\r\n");
    try {
        démarre(R"(
entité("VENT","b","d",[question("Y a-t-il du vent ?")])
règle("départ",[],[red("props.txt")])
règle("relit",[c("VENT")],[red("props.txt")])
fait(redirection_contradictoire_non_expliquée)
)");
        ADD_FAILURE() << "the readings did not stop";
    } catch (const RuntimeError& erreur) {
        EXPECT_EQ(erreur.code(), 6302);
    }
    EXPECT_EQ(c().lectures_de_propositions, 0);
}

TEST_F(ChangingAnswers, GoingBackTakesBackTheLastAnswerThenTheOneBefore)
{
    démarre(R"(
entité("G","b","i",[])
entité("A","b","d",[])
entité("B","b","d",[])
entité("C","b","a",[])
règle("r1",[vr("A")],[vr("C")])
règle("r2",[vr("C"),vr("B")],[vr("G")])
proposition("G ?")
)");
    std::string t = transcription({"OUI", "OUI", "<"});
    EXPECT_EQ(dernière_ligne(t), "? Est-ce que B ? [OUI|NON|JE NE SAIS PAS]") << t;
    EXPECT_EQ(connues(), (std::vector<std::string>{"# A=v", "# C=v"}));
    t = transcription({"<"});
    EXPECT_EQ(dernière_ligne(t), "? Est-ce qu'A ? [OUI|NON|JE NE SAIS PAS]") << t;
    EXPECT_TRUE(connues().empty());
    std::vector<std::string> retraits;
    for (const std::string& l : session.sortie)
        if (l.starts_with(" - "))
            retraits.push_back(l);
    EXPECT_EQ(retraits, (std::vector<std::string>{" - B", " - A", " - C"}));
}

TEST_F(ChangingAnswers, GoingBackPassesOverWhatTheEngineAnsweredItself)
{
    // Without the texts that make a question of a name, E cannot be put and is taken as undetermined.
    files.add_file(
        "C:\\Kavel\\kv.trd",
        sans_messages(std::string(messages_de_test) + std::string(messages_de_révision), {65, 66, 192}));
    démarre(R"(
fait(réponse_indéterminée_attendue)
entité("G","b","i",[])
entité("A","b","d",[question("A ?"),contrainte(d(ind))])
entité("E","b","d",[])
entité("B","b","d",[question("B ?"),contrainte(d(ind))])
règle("rG",[c("A"),c("E"),c("B")],[vr("G")])
proposition("G ?")
)");
    std::string t = transcription({"OUI", "<"});
    EXPECT_EQ(dernière_ligne(t), "? A ? [OUI|NON]") << t;
    EXPECT_EQ(connues(), std::vector<std::string>{"# E=ind"});
    t = transcription({"<"});
    EXPECT_EQ(dernière_ligne(t), "?? <") << "nothing the user answered is left to take back";
    EXPECT_EQ(connues(), std::vector<std::string>{"# E=ind"});
}

} // namespace
} // namespace kavel::testing
