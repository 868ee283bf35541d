/*
 * Runs small bases through the engine and checks the order of questions and deductions in the
 * transcript. The cases cover searches that lead back to their own goal, conclusions that copy
 * another entity's value, exclusion and contradiction, entities without a question, and the limit
 * on the depth of the search. In the transcripts "? " opens a question, "> " an answer, "= " a
 * deduction and "! " a message, and a dot closes a consultation with nothing more to ask.
 * Messages, files and running programs are set before the base is started, because the reasoning
 * begins in démarre.
 */
#include "tests/engine/engine_fixture.h"

#include "engine/engine.h"
#include "engine/inference/inference.h"
#include "platform/text/runtime_error.h"

#include <gmock/gmock.h>
#include <pthread.h>

#include <functional>
#include <sstream>

namespace kavel::testing {
namespace {

using Reasoning = Consultation;

TEST_F(Reasoning, AnUndeterminedPremiseOnItsOwnGoalStartsNoEndlessSearch)
{
    // The only rule for E has a premise on E, so trying it leads straight back to the goal. The
    // lone dot shows that the search gave up without a question or a deduction.
    démarre(R"(
        entité("E","b","a",[])
        règle("R1",[id("E")],[vr("E")])
        proposition("E ?")
    )");
    EXPECT_EQ(transcription({}), ".\n");
}

/// A rule of category 111 that cannot be taken up while its goal is pending, and, when `plus_haute`, one of
/// category 122 whose question the search must never reach.
std::string bande(bool plus_haute)
{
    // G can come only from RG, whose premise z has neither a rule nor a value. RB and RC both
    // carry G among their premises, which ties them to the pending goal.
    std::string s = R"(entité("x","b","d",[question("X ?")])
entité("G","b","d",[question("G ?")])
entité("z","b","i",[])
entité("q","b","d",[question("Q ?")])
entité("gB","b","a",[])
entité("gC","b","a",[])
règle("RG",[vr("z")],[vr("G")])
)";
    std::string rb = R"(règle("RB",[vr("x"),vr("G"))";
    std::string rc = R"(règle("RC",[vr("x"),vr("q"),vr("G"))";
    // All 23 entities are declared in both variants, so the variants differ by the rule RC alone.
    // RB takes a1 to a15, which with x and G makes 17 premises; RC takes all 23, which with x, q
    // and G makes 26.
    for (int k = 1; k <= 23; ++k) {
        const std::string a = "a" + std::to_string(k);
        s += "entité(\"" + a + "\",\"b\",\"d\",[question(\"" + a + " ?\")])\n";
        (k <= 15 ? rb : s) += k <= 15 ? ",vr(\"" + a + "\")" : "";
        rc += ",vr(\"" + a + "\")";
    }
    s += rb + R"(],[vr("gB")])
)";
    if (plus_haute)
        s += rc + R"(],[vr("gC")])
)";
    // x is stated first, so the first premise of both rules already holds when the search for G
    // begins.
    return s + R"(proposition("x")
proposition("G ?")
)";
}

TEST_F(Reasoning, TheSearchByCategoryStopsInTheBandWithTheGoalKept)
{
    // Both variants must give the same result: no question is put, Q included, the consultation is
    // not marked as ended, and the goal is still on record.
    for (const bool plus_haute : {true, false}) {
        démarre(bande(plus_haute));
        EXPECT_EQ(transcription({}), ".\n") << plus_haute;
        EXPECT_FALSE(c().mémoire.consultation.fin_de_consultation) << plus_haute;
        EXPECT_FALSE(c().mémoire.consultation.roravezue_sur.empty()) << plus_haute;
    }
}

TEST_F(Reasoning, ARuleThatCopiesAnotherEntitysValueWaitsForIt)
{
    // After OUI for a, R1 could fire but F has no value to copy. The goal F then leads to the
    // question on b, R3 gives F the value v2, and only after that does R1 give v2 to E.
    démarre(R"(
        entité("a","b","d",[question("A ?")])
        entité("b","b","d",[question("B ?")])
        entité("F","s","a",[valeurs(["v1","v2"])])
        entité("E","s","a",[valeurs(["v1","v2"])])
        règle("R1",[vr("a")],[é("E",y("F"))])
        règle("R3",[vr("b")],[é("F",sy("v2"))])
        proposition("E ?")
        proposition("F ?")
    )");
    EXPECT_EQ(transcription({"OUI", "OUI"}), "? A ? [OUI|NON|JE NE SAIS PAS]\n"
                                             "> OUI\n? B ? [OUI|NON|JE NE SAIS PAS]\n"
                                             "> OUI\n= F=v2\n= E=v2\n.\n");
}

TEST_F(Reasoning, ARuleThatGivesTheCopiedValueItselfDoesNotWaitForIt)
{
    // The rule's conclusions run in order: F is valued first, then E takes F's new value.
    const std::pair<std::string, std::string> cas[] = {
        {R"(é("F",sy("v2")))", "= F=v2\n= E=v2\n"},
        {R"(proc("Calcul",[],["F"]))", "= F=v1\n= E=v1\n"},
    };
    // The procedure's result is read from here, so F becomes v1 in the second case. The first case
    // sets F to v2 directly, whatever this file holds.
    files.add_file("C:\\Kavel\\param.res", "v1\r\n");
    for (const auto& [valeur, déductions] : cas) {
        démarre(R"(
            entité("E","s","a",[valeurs(["v1","v2"])])
            entité("F","s","a",[valeurs(["v1","v2"])])
            entité("a","b","d",[question("A ?")])
            règle("R1",[vr("a")],[)" +
                valeur + R"(,é("E",y("F"))])
            proposition("a")
        )");
        EXPECT_EQ(transcription({}), déductions + ".\n") << valeur;
    }
}

TEST_F(Reasoning, AComparisonWithItsOwnGoalStartsNoEndlessSearch)
{
    // R compares N with X in order to conclude X. N can be asked and is, but the other side of the
    // comparison is the goal itself, so the answer 5 leads to no deduction.
    démarre(R"(
        entité("N","r","d",[])
        entité("X","r","a",[])
        règle("R",[sup("N",y("X"))],[é("X",r(1))])
        proposition("X ?")
    )");
    EXPECT_EQ(transcription({"5"}), "? Quel est N ? []\n> 5\n.\n");
}

TEST_F(Reasoning, ADateOrTimeInAPremiseMatchesHoweverItIsWritten)
{
    // The rule writes 05/03/2001 and the proposition 5/3/2001, and they must compare equal.
    // Nothing in the base gives HEURE ACTUELLE a value, so R2 fires on the time that the engine
    // supplies.
    démarre(R"(
        entité("jour","r","d",[])
        entité("HEURE ACTUELLE","r","v",[])
        entité("ce jour","b","a",[])
        entité("cette heure","b","a",[])
        règle("R1",[é("jour",da("05/03/2001"))],[vr("ce jour")])
        règle("R2",[é("HEURE ACTUELLE",he("10:30"))],[vr("cette heure")])
        proposition("jour = 5/3/2001")
    )");
    EXPECT_EQ(transcription({}), "= cette heure\n= ce jour\n.\n");
}

TEST_F(Reasoning, ADifferenceStatedForAKnownValueIsAContradiction)
{
    // The first proposition fixes couleur to rouge and the second denies that same value, so the
    // transcript holds the contradiction message and no deduction.
    démarre(R"(
        entité("couleur","s","d",[valeurs(["rouge","vert"])])
        proposition("couleur = \"rouge\"")
        proposition("couleur <> \"rouge\"")
        proposition("")
    )");
    EXPECT_EQ(transcription({}),
              "! Contradiction: Contradiction dans le raisonnement de Kavel. Consulter Selvane\n.\n");
}

TEST_F(Reasoning, ExcludingAllValuesButOneDeducesIt)
{
    // R1 removes rouge and R2 removes vert, which leaves bleu as the one value possible. The
    // exclusions have no line of their own; only the value that results is reported.
    démarre(R"(
        entité("couleur","s","a",[valeurs(["rouge","vert","bleu"])])
        entité("chaud","b","d",[])
        entité("vif","b","d",[])
        règle("R1",[fo("chaud")],[di("couleur",sy("rouge"))])
        règle("R2",[fo("vif")],[di("couleur",sy("vert"))])
        proposition("NON chaud")
        proposition("vif =? ")
        proposition("NON vif")
    )");
    EXPECT_EQ(transcription({}), "= couleur=bleu\n.\n");
}

TEST_F(Reasoning, ASecondQuestionWaitsWhileOneIsOnShow)
{
    démarre(R"(
        entité("a","b","d",[])
        entité("b","b","d",[])
        entité("fin","b","a",[])
        règle("R1",[vr("a"),vr("b")],[vr("fin")])
        proposition("fin ?")
    )");
    ASSERT_EQ(c().mémoire.consultation.question_posée.first()->texte, "Est-ce qu'a ?");
    // A refused question returns false and must leave the one on show untouched.
    EXPECT_FALSE(engine::question2(c(), *c().base->entité_nommée("b")));
    EXPECT_EQ(c().mémoire.consultation.question_posée.first()->texte, "Est-ce qu'a ?");
}

TEST_F(Reasoning, TheRulesWithAnOpenConclusionAreThoseOpenBeforeTheFirstTrial)
{
    // With no words to ask P, the trial of R1 takes P as undetermined without a question, which gives E2
    // a value. R2 was open before that trial and is still tried, so Q comes before W.
    std::string messages;
    // Copies the common messages except 65 and 66, the words for asking P. getline drops the line
    // break, so it is added again.
    std::istringstream toutes{std::string(messages_de_test)};
    for (std::string ligne; std::getline(toutes, ligne);)
        if (!ligne.starts_with("wxy(65,") && !ligne.starts_with("wxy(66,"))
            messages += ligne + "\n";
    files.add_file("C:\\Kavel\\kv.trd", messages);
    démarre(R"(
fait(réponse_indéterminée_attendue)
entité("G","b","a",[])
entité("E","b","i",[])
entité("E2","b","i",[])
entité("P","b","d",[])
entité("Z","b","i",[])
entité("K","b","i",[])
entité("Q","b","d",[question("Q ?")])
entité("W","b","d",[question("W ?")])
entité("H","b","a",[])
règle("RG",[vr("E")],[vr("G")])
règle("R1",[vr("P"),vr("Z")],[vr("E")])
règle("RX",[id("P")],[fo("E2")])
règle("RH",[vr("W"),vr("K")],[vr("H")])
règle("R2",[vr("Q")],[é("E",y("E2"))])
proposition("G ?")
proposition("K")
)");
    // No answers are supplied, so the transcript stops at the first question put, which has to be
    // the one of R2.
    EXPECT_THAT(transcription({}), ::testing::EndsWith("? Q ? [OUI|NON|JE NE SAIS PAS]\n"));
}

TEST_F(Reasoning, AnEntityThatCannotBeAskedIsSoughtThroughItsRules)
{
    // "sorte" has no question to show, so its premise turns to the rule that concludes it.
    engine::BaseContents contenu = compiled(R"(
        entité("sorte","s","d",[valeurs(["a","b"])])
        entité("Y","b","d",[question("Y ?")])
        entité("fin","b","a",[])
        règle("R1",[vr("Y")],[é("sorte",sy("a"))])
        règle("R2",[é("sorte",sy("a"))],[vr("fin")])
        proposition("fin ?")
    )");
    // An entity declared without a question is still given a wording, so it has to be removed from
    // the compiled contents. front() is "sorte" because it is declared first.
    contenu.entités.front().commentaires.question.reset();
    // The altered contents are encoded and stored as the base file, and the session is started on
    // that file directly, since démarre takes source text.
    files.add_file("C:\\Kavel\\test.kv", engine::encode_base(contenu));
    session.démarre("C:\\Kavel", "test", "C:\\Kavel\\test");
    EXPECT_EQ(transcription({"OUI"}), "? Y ? [OUI|NON|JE NE SAIS PAS]\n> OUI\n= fin\n.\n");
}

TEST_F(Reasoning, AProgramThatRunsIsKnownFromTheStart)
{
    // Has to be set before the base starts. Bloc-notes matches an entity and fires R1; Paint is
    // not in the list, so R2 stays silent, and Calculatrice has no entity to make known.
    session.programmes = {"Bloc-notes", "Calculatrice"};
    démarre(R"(
        entité("KAVL? : Bloc-notes","b","i",[])
        entité("KAVL? : Paint","b","i",[])
        entité("Le bloc-notes est ouvert.","b","a",[])
        entité("Paint est ouvert.","b","a",[])
        règle("R1",[vr("KAVL? : Bloc-notes")],[vr("Le bloc-notes est ouvert.")])
        règle("R2",[vr("KAVL? : Paint")],[vr("Paint est ouvert.")])
    )");
    EXPECT_EQ(transcription({}), "= Le bloc-notes est ouvert.\n.\n");
}

/// A chain of yes-or-no entities, each deduced from the one before; the first is asked.
std::string chaîne(int longueur)
{
    // For a length of 2 this declares e0, e1 and e2, the rules R1 (e0 gives e1) and R2 (e1 gives
    // e2), and the goal e2. The search has to go back through every rule to reach e0, so the
    // length sets its depth.
    std::string s = "entité(\"e0\",\"b\",\"d\",[])\n";
    for (int k = 1; k <= longueur; ++k) {
        s += "entité(\"e" + std::to_string(k) + "\",\"b\",\"a\",[])\n";
        s += "règle(\"R" + std::to_string(k) + "\",[vr(\"e" + std::to_string(k - 1) + "\")],[vr(\"e" +
             std::to_string(k) + "\")])\n";
    }
    return s + "proposition(\"e" + std::to_string(longueur) + " ?\")\n";
}

/// Runs `work` on a thread with a stack as large as the Windows programs have, and more for the sanitizers.
void avec_grande_pile(std::function<void()> work)
{
    pthread_attr_t attributs;
    pthread_attr_init(&attributs);
    pthread_attr_setstacksize(&attributs, std::size_t{512} << 20);
    pthread_t fil;
    // pthread_create passes a single pointer, so the work is moved to the heap. The thread takes
    // ownership and deletes it when it ends.
    auto* tâche = new std::function<void()>(std::move(work));
    ASSERT_EQ(pthread_create(
                  &fil, &attributs,
                  [](void* p) -> void* {
                      std::unique_ptr<std::function<void()>> t(static_cast<std::function<void()>*>(p));
                      (*t)();
                      return nullptr;
                  },
                  tâche),
              0);
    // The work refers to variables of the calling test, so this must not return before the thread
    // has finished.
    pthread_join(fil, nullptr);
    pthread_attr_destroy(&attributs);
}

TEST_F(Reasoning, AGoalFiveThousandRulesDeepIsReached)
{
    avec_grande_pile([&] {
        // The search descends 5000 rules to the question on e0, and the answer then climbs the
        // whole chain, which makes e5000 the last value known.
        démarre(chaîne(5000));
        ASSERT_FALSE(c().mémoire.consultation.question_posée.empty());
        EXPECT_EQ(c().mémoire.consultation.question_posée.first()->entité, *c().base->entité_nommée("e0"));
        session.répond("OUI");
        EXPECT_EQ(session.valeurs_connues().back(), "# e5000=v");
    });
}

TEST_F(Reasoning, AGoalTooDeepIsARuntimeError)
{
    // The limit is lowered before the start because the search runs inside démarre, where a chain
    // of 200 exceeds 100.
    c().profondeur_maximale = 100;
    EXPECT_THROW(démarre(chaîne(200)), RuntimeError);
}

TEST_F(Reasoning, AGoalPastTheLimitIsARuntimeErrorOnTheProgramsStack)
{
    // Ten rules past whatever the limit is, so the limit must be hit before the stack runs out.
    // The exception is caught in here, as one that left a thread's function would end the program.
    const auto trop_profond = [&] {
        EXPECT_THROW(démarre(chaîne(c().profondeur_maximale + 10)), RuntimeError);
    };
#ifdef _WIN32
    trop_profond(); // The main thread has the programs' stack.
#else
    avec_grande_pile(trop_profond);
#endif
}

} // namespace
} // namespace kavel::testing
