/*
 * Plays whole consultations against the shell: questions are scripted, the application is started,
 * and answers come in by click, by pointer or as spoken phrases through `interprète`. An accepted
 * answer is recorded in `scénario.réponses` and brings up the next scripted question; a phrase
 * that cannot be read leaves both alone. Most checks therefore compare the question on show with
 * the recorded answers, and others read the trace lists or the texts sent to the desktop. Tests
 * that look at one step only clear the traces or received messages just before it.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/voiceshell/scenario.h"

namespace kavel::voiceshell {
namespace {

using engine::GenreQuestion;
using engine::Valeur;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;
using ::testing::Not;
using Réponse = Scénario::Réponse;

// Gives a test its own `banc`, so answers, traces and windows do not carry over from one test to
// the next.
class Dialogue : public ::testing::Test {
protected:
    // The questions must be in place before `application_sel`, which puts the first one on show.
    // The assertion needs a function returning void, and its failure leaves this function only:
    // the calling test carries on.
    void démarre(std::vector<Scénario::Question> questions)
    {
        banc.scénario.questions = std::move(questions);
        ASSERT_TRUE(banc.coquille.application_sel("kavel"));
    }

    Banc banc;
};

TEST_F(Dialogue, YesNoQuestionIsSpokenShownAndAnsweredByClick)
{
    // Fields after the question's text are its kind, whether "don't know" is forbidden, and the
    // symbols offered. Left out, they give a yes/no question that accepts "don't know".
    démarre({{"Il pleut ?"}, {"Couleur ?", GenreQuestion::symbolique, false, {"Rouge", "Vert"}}});
    EXPECT_THAT(banc.écran.titres, ElementsAre("KAVEL"));
    EXPECT_EQ(banc.question(), "Il pleut ?");
    EXPECT_THAT(banc.offertes(), ElementsAre("OUI", "NON", "JE NE SAIS PAS"));
    EXPECT_EQ(banc.bureau.textes[banc.bureau.transit], "Il pleut ?");

    ASSERT_TRUE(banc.clique("OUI"));
    EXPECT_THAT(banc.scénario.réponses, ElementsAre(Réponse{Scénario::entité(0), Valeur::v()}));
    EXPECT_EQ(banc.question(), "Couleur ?");
    EXPECT_THAT(banc.offertes(), ElementsAre("Rouge", "Vert", "Je ne sais pas"));

    ASSERT_TRUE(banc.clique("Vert"));
    // Symbols are numbered by question and option: "Vert" is option 1 of question 1, hence 11,
    // while the options of question 0 are 0 and 1.
    EXPECT_EQ(banc.scénario.réponses.back(),
              (Réponse{Scénario::entité(1), Valeur::sy(Scénario::symbole(11))}));
    EXPECT_EQ(banc.question(), "");
    // The latest answer comes first, which is the order that going back relies on.
    EXPECT_THAT(banc.coquille.mémoire().consultation.dernière_réponse_pour.all(),
                ElementsAre(engine::SurEntité{Scénario::entité(1)}, engine::SurEntité{Scénario::entité(0)}));
    EXPECT_THAT(banc.traces,
                IsSupersetOf({std::string("RET QAP6"), "asserta dernière_réponse_pour " +
                                                           std::to_string(Scénario::entité(1).number())}));
}

TEST_F(Dialogue, QuestionIsTracedAsTheMessageWindowShowsItAndTheDialogueHasItsOwnTrace)
{
    // The second question forbids "don't know"; the first allows it, so its traced bubble numbers
    // three answers.
    démarre({{"Il pleut ?"}, {"Du vent ?", GenreQuestion::booléenne, true}});
    EXPECT_THAT(banc.traces, Contains(R"(BULLE ["Il pleut ?","1. OUI","2. NON","3. JE NE SAIS PAS"])"));
    EXPECT_THAT(banc.essai, IsSupersetOf({"application_sel1", "phrase à lire", "Il pleut ?", "16"}));

    // Without the message window nothing measures the lines: the question is shown all the same.
    banc.bureau.ferme(banc.bureau.message);
    // Closing the message window removes only the `BULLE` trace; the click is still taken and the
    // next question shown. The dialogue's own steps go to `essai`, so "INS BASE" must not turn up
    // in `traces`.
    ASSERT_TRUE(banc.clique("OUI"));
    EXPECT_EQ(banc.question(), "Du vent ?");
    EXPECT_THAT(banc.traces, Not(Contains(HasSubstr("BULLE [\"Du vent"))));
    EXPECT_THAT(banc.essai, IsSupersetOf({"INS BASE", "question rép O/N"}));
    EXPECT_THAT(banc.traces, Not(Contains("INS BASE")));
}

TEST_F(Dialogue, SubExpertiseConcludedFromAClickIsCalledAtOnce)
{
    banc.scénario.appel_après_réponse = "son et voix";
    démarre({{"Il pleut ?"}, {"Du vent ?"}});
    // A single click has to do three things in turn: record the answer, make the call it led to,
    // and bring up the next question without further input.
    ASSERT_TRUE(banc.clique("OUI"));
    EXPECT_EQ(banc.scénario.appels_faits, 1);
    EXPECT_EQ(banc.question(), "Du vent ?");
}

TEST_F(Dialogue, PhrasesThatAnswerAndPhrasesThatDoNot)
{
    // One phrase said to one question. `réponse` is the value expected in the scenario, not the
    // text of the answer.
    struct Cas {
        const char* nom;
        Scénario::Question question;
        std::string phrase;
        std::optional<Valeur> réponse; ///< Nothing: no answer, the question stays on show.
    };
    const std::vector<std::string> oui_non = {"Oui", "Non"};
    const Cas cas[] = {
        {"case folded yes", {"Q ?"}, "oui", Valeur::v()},
        {"case folded no", {"Q ?"}, "Non", Valeur::f()},
        {"yes with a blank", {"Q ?"}, "OUI ", std::nullopt},
        {"don't know", {"Q ?"}, "JE NE SAIS PAS", Valeur::ind()},
        {"don't know forbidden", {"Q ?", GenreQuestion::booléenne, true}, "JE NE SAIS PAS", std::nullopt},
        {"symbol spelt yes",
         {"Q ?", GenreQuestion::symbolique, false, oui_non},
         "OUI",
         Valeur::sy(Scénario::symbole(0))},
        {"symbol, other case",
         {"Q ?", GenreQuestion::symbolique, false, oui_non},
         "Oui",
         Valeur::sy(Scénario::symbole(0))},
        {"symbol's don't know",
         {"Q ?", GenreQuestion::symbolique, false, oui_non},
         "Je ne sais pas",
         Valeur::ind()},
        {"number 3 of three", {"Q ?"}, "Réponse 3", Valeur::ind()},
        {"number past the offered", {"Q ?", GenreQuestion::booléenne, true}, "Réponse 3", std::nullopt},
        {"number of a symbol",
         {"Q ?", GenreQuestion::symbolique, true, {"Rouge", "Vert"}},
         "Réponse  2 ",
         Valeur::sy(Scénario::symbole(1))},
        {"number zero", {"Q ?"}, "Réponse 0", std::nullopt},
        {"answer that reads as a number",
         {"Q ?", GenreQuestion::symbolique, true, {"Réponse 1"}},
         "Réponse 1",
         Valeur::sy(Scénario::symbole(0))},
        {"unknown", {"Q ?"}, "Quoi ?", std::nullopt},
        {"empty", {"Q ?"}, "", std::nullopt},
    };
    for (const Cas& c : cas) {
        // A new bench per case, as the fixture's own would keep the answers of the cases before.
        Banc b;
        b.scénario.questions = {c.question};
        ASSERT_TRUE(b.coquille.application_sel("kavel"));
        // A deduction on show lets the refused cases check that an unread phrase does not clear
        // the display.
        b.coquille.mémoire().assistant.déduc.append({"une déduction"});
        Issue issue = b.coquille.interprète(c.phrase, Origine::parole);
        if (c.réponse) {
            EXPECT_EQ(issue, Issue::prise) << c.nom;
            EXPECT_THAT(b.scénario.réponses, ElementsAre(Réponse{Scénario::entité(0), *c.réponse})) << c.nom;
        } else {
            EXPECT_EQ(issue, Issue::inconnue) << c.nom;
            EXPECT_TRUE(b.scénario.réponses.empty()) << c.nom;
            EXPECT_EQ(b.question(), "Q ?") << c.nom;
            EXPECT_EQ(b.coquille.mémoire().assistant.déduc.size(), 1u) << c.nom;
        }
    }
}

TEST_F(Dialogue, RefusedClickKeepsTheQuestionOnShowAndRepaints)
{
    démarre({{"Il pleut ?"}});
    banc.scénario.base = "autre"; // The wake word restarts "kavel", which now fails to open.
    banc.coquille.mémoire().assistant.question_à_poser.append({});
    int repeints = banc.écran.repeints;
    banc.coquille.interprète("Bonjour Kavel", Origine::clic);
    EXPECT_GT(banc.écran.repeints, repeints);
    // The failed restart is listed too: `démarrées` records attempts, not successes.
    EXPECT_THAT(banc.scénario.démarrées, ElementsAre("kavel|kavel", "kavel|kavel"));
}

TEST_F(Dialogue, HighlightFollowsThePointerAndDiesWithItsQuestion)
{
    démarre({{"Il pleut ?"}, {"Il vente ?"}});
    bulle::Page page = banc.coquille.page(banc.mesure);
    ASSERT_EQ(page.réponses.size(), 3u);
    const bulle::Zone oui = page.réponses[0], non = page.réponses[1];
    // Points at the answer's top edge, which counts as inside it. `survol` reports both the area
    // to switch off and the one to light, so a caller can repaint just those two.
    Survol s = banc.coquille.survol(200, oui.haut);
    EXPECT_EQ(s.allumée, oui);
    s = banc.coquille.survol(200, non.haut);
    EXPECT_EQ(s.éteinte, oui);
    EXPECT_EQ(s.allumée, non);
    EXPECT_TRUE(s.sur_une_réponse);
    s = banc.coquille.survol(10, 10);
    EXPECT_EQ(s.éteinte, non);
    EXPECT_FALSE(banc.coquille.appui()); // Nothing highlighted: a drag.

    // A question answered by voice takes its highlight and areas along.
    banc.coquille.survol(200, oui.haut);
    banc.coquille.interprète("OUI", Origine::parole);
    EXPECT_EQ(banc.question(), "Il vente ?");
    // Without a new pointer move, a press after the spoken "OUI" must do nothing. A highlight kept
    // from the first question would answer the second, and two answers would be recorded.
    EXPECT_FALSE(banc.coquille.appui());
    EXPECT_EQ(banc.scénario.réponses.size(), 1u);
}

TEST_F(Dialogue, GoingBackCancelsTheLatestAnswerThatCanBe)
{
    démarre({{"A ?"}, {"B ?"}, {"C ?"}});
    banc.coquille.interprète("OUI", Origine::parole);
    banc.coquille.interprète("JE NE SAIS PAS", Origine::parole); // The scenario cannot take this one back.
    EXPECT_EQ(banc.question(), "C ?");
    // The walk goes from the latest answer backwards: the "don't know" to B cannot be cancelled,
    // so it is passed over and the "OUI" to A is. Both leave `dernière_réponse_pour`, though one
    // answer stays in the scenario.
    EXPECT_EQ(banc.coquille.interprète("Reviens en arrière", Origine::parole), Issue::prise);
    EXPECT_EQ(banc.question(), "A ?");
    EXPECT_TRUE(banc.coquille.mémoire().consultation.dernière_réponse_pour.empty());
    EXPECT_EQ(banc.scénario.réponses.size(), 1u);
    // Nothing left to take back: not a command of its own either.
    EXPECT_EQ(banc.coquille.interprète("Reviens en arrière", Origine::parole), Issue::inconnue);
}

TEST_F(Dialogue, WakeWordStartsTheAssistantAgain)
{
    démarre({{"A ?"}});
    banc.coquille.interprète("OUI", Origine::parole);
    // Set by hand to check that the wake word also brings back an assistant that had disappeared.
    banc.coquille.kavel_disparue = true;
    EXPECT_EQ(banc.coquille.interprète("Kavel", Origine::parole), Issue::prise);
    EXPECT_FALSE(banc.coquille.kavel_non_démarrée);
    EXPECT_FALSE(banc.coquille.kavel_disparue);
    EXPECT_EQ(banc.question(), "A ?");
    EXPECT_EQ(banc.scénario.démarrées.size(), 2u);
}

TEST_F(Dialogue, MutedAssistantSaysItsConfirmationThenNothingUntilToldToSpeak)
{
    démarre({{"A ?"}, {"B ?"}});
    // Drops what was said at the start, so that only texts sent after the order to be quiet are
    // counted.
    banc.bureau.reçus.clear();
    banc.coquille.interprète("Kavel tais-toi", Origine::parole);
    banc.coquille.interprète("OUI", Origine::parole);
    std::vector<std::string> dits;
    for (const auto& r : banc.bureau.reçus)
        if (r.message.wparam == 999)
            dits.push_back(r.texte_transit);
    // The confirmation still goes out although it confirms silence, and question B, shown after
    // it, is not spoken. Answers are taken all the same while muted.
    EXPECT_THAT(dits, ElementsAre("Je me tais."));
    EXPECT_EQ(banc.question(), "B ?");

    banc.bureau.reçus.clear();
    banc.coquille.interprète("Kavel parle", Origine::parole);
    ASSERT_FALSE(banc.bureau.reçus.empty());
    EXPECT_EQ(banc.bureau.reçus.back().texte_transit, "OK");
}

TEST_F(Dialogue, TraceTellsHowEachPhraseWasRead)
{
    démarre({{"Couleur ?", GenreQuestion::symbolique, true, {"Rouge", "Vert"}}, {"A ?"}});
    EXPECT_THAT(banc.traces, IsSupersetOf({"phrase_à_lire Couleur ?",
                                           R"(assertz(question_réponse Couleur ? ["Rouge","Vert"] 2)"}));
    banc.traces.clear();
    banc.coquille.interprète("Réponse 2", Origine::parole);
    EXPECT_THAT(banc.traces,
                IsSupersetOf({R"(rép7 ["Rouge","Vert"] N=2)", "rép8 Vert", "log reconnu symb",
                              R"(["Rouge","Vert"])", "fin log reconnu symb", "phrase_à_lire A ?"}));
    // "A ?" is a yes/no question, so no list of answers is traced for it.
    EXPECT_THAT(banc.traces, Not(Contains(HasSubstr("assertz(question_réponse"))));

    banc.traces.clear();
    banc.coquille.interprète("OUI", Origine::parole);
    EXPECT_THAT(banc.traces, IsSupersetOf({"ok oui", "ok question_à_poser"}));

    // While this is on, a command other than the wake word is refused, and the refusal is traced
    // between the DEB and FIN lines. It is switched off again after the phrase.
    banc.coquille.seul_le_réveil(true);
    banc.coquille.interprète("Kavel parle", Origine::parole);
    banc.coquille.seul_le_réveil(false);
    EXPECT_THAT(
        banc.traces,
        IsSupersetOf({"DEB on_ne_reconnait_que_kavel_pendant_synthèse_ou_wav",
                      "/////      COMMANDE REFUSEE : Kavel parle : on lit un wav ou on synthétise une phrase",
                      "FIN on_ne_reconnait_que_kavel_pendant_synthèse_ou_wav"}));
}

TEST_F(Dialogue, EngineOutputHelpers)
{
    // From the command prompt's code page: letters keep their meaning, line drawing its look.
    EXPECT_EQ(le_frontstr_spé2("\x82t\x82 \x85 No\x89l, \x80"
                               "a co\x96te 5\x9C"),
              "été à Noël, Ça coûte 5£");
    EXPECT_EQ(le_frontstr_spé2("\xDA\xC4\xBF\xB3\xDB"), "+-+|#");
    // A zero byte inside the text is kept, so the conversion goes by length and not up to the
    // terminator.
    EXPECT_EQ(le_frontstr_spé2(std::string("a\0b", 3)), std::string("a\0b", 3));

    // Starts at the first argument and adds the second after handing a value out: 5, 8, 11.
    Incr compte(5, 3);
    EXPECT_EQ(compte.suivant(), 5);
    EXPECT_EQ(compte.suivant(), 8);
    EXPECT_EQ(compte.suivant(), 11);
    // Begins one below the largest 32-bit value: two values come out, then nothing, instead of an
    // overflow.
    Incr au_bout(std::numeric_limits<std::int32_t>::max() - 1, 1);
    EXPECT_TRUE(au_bout.suivant());
    EXPECT_EQ(au_bout.suivant(), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(au_bout.suivant(), std::nullopt);

    auto& m = banc.coquille.mémoire().consultation;
    const engine::ChaîneDesPourquoi gardée(1);
    m.porque = engine::ChaîneDesPourquoi(2);
    banc.coquille.pourquoi_wnd();
    EXPECT_EQ(m.porque->size(), 2u); // Nothing kept: the current chain stays.
    // With a chain kept, `pourquoi_wnd` puts it back in place of the current one, so the size goes
    // from 2 to 1.
    m.porque_mem = gardée;
    banc.coquille.pourquoi_wnd();
    EXPECT_EQ(m.porque->size(), 1u);

    EXPECT_FALSE(banc.coquille.mainnuba(400));
    EXPECT_TRUE(banc.shell.ouverts.empty());
    EXPECT_TRUE(banc.coquille.mainnuba(401));
    EXPECT_THAT(banc.shell.ouverts, ElementsAre("nubaw.hlp"));
}

TEST_F(Dialogue, PrintingAsksFirstAndABlankNamePrintsNothing)
{
    démarre({{"A ?"}});
    auto& docs = banc.coquille.bibliothèque().docu;
    docs.append({"txt", "C:\\a.txt", "   "});
    docs.append({"txt", "C:\\lettre.txt", "lettre"});
    docs.append({"txt", "C:\\lettre2.txt", "lettre"});
    // The shell refuses the first of two documents that share a name; the second must be printed
    // all the same. `imprimés` lists the refused one as well, being a record of requests.
    banc.shell.refusés = {"C:\\lettre.txt"};

    banc.coquille.interprète("Kavel imprimer lettre", Origine::parole);
    EXPECT_THAT(banc.coquille.attente_ouinon_commande_kavel,
                ElementsAre("Voulez-vous réellement imprimer lettre ?"));
    banc.coquille.interprète("OUI", Origine::parole);
    EXPECT_THAT(banc.shell.imprimés, ElementsAre("C:\\lettre.txt", "C:\\lettre2.txt"));
    EXPECT_TRUE(banc.coquille.attente_ouinon_commande_kavel.empty());

    banc.shell.imprimés.clear();
    // The command with no name must not match the document whose name is only blanks, even after a
    // "OUI".
    banc.coquille.interprète("Kavel imprimer ", Origine::parole);
    banc.coquille.interprète("OUI", Origine::parole);
    EXPECT_TRUE(banc.shell.imprimés.empty());
}

} // namespace
} // namespace kavel::voiceshell
