/*
 * Exercises the two engine calls that stand between the shell and the reasoning: question3_suite,
 * which records the answer held by the question on show, and préparer_commentaire, which cuts a
 * comment that announces a procedure. The tests start a small base with démarre, arrange the
 * consultation's memory by hand, make the call and read the memory back. The last test plays a
 * whole session instead and checks how questions are worded and which answers are offered.
 */
#include "tests/engine/engine_fixture.h"

#include "engine/engine.h"
#include "engine/questions/external_comment.h"

#include <gmock/gmock.h>

// Taking the answer that the shell put in the question on show, and preparing a comment that announces a
// procedure's run.

namespace kavel::testing {
namespace {

using engine::Valeur;

class Questions : public Consultation {
protected:
    Questions()
    {
        // A later add_file under the same path replaces the contents, so the common messages are
        // written again here together with the four that the comment tests need.
        files.add_file("C:\\Kavel\\kv.trd",
                       std::string(messages_de_test) + R"(wxy(181,"Touche pour la suite.",0)
wxy(182,"Un commentaire suit.",0)
wxy(183,"Touche pour continuer.",0)
wxy(1022,"Exécution de la procédure",0)
)");
    }

    /// Puts `réponse` in the question on show, as the shell does before handing it over.
    void choisit(const Valeur& réponse)
    {
        // The question is copied, given its answer and put back under its own id, which leaves its
        // entity and text as they were. A question must be on show, since first() is dereferenced
        // without a test.
        auto& posées = c().mémoire.consultation.question_posée;
        engine::QuestionPosée q = *posées.first();
        q.réponse = réponse;
        posées.replace(posées.first_id(), q);
    }

    // Gives null while the entity has no value, so the tests check the pointer before reading
    // through it.
    const engine::Connue* connue(std::string_view nom)
    {
        return c().mémoire.consultation.b.first_with(entité(nom));
    }
};

// x follows from a; y from x and b.
constexpr std::string_view deux_questions = R"(
entité("a","b","d",[])
entité("b","b","d",[])
entité("x","b","a",[])
entité("y","b","a",[])
règle("R1",[vr("a")],[vr("x")])
règle("R2",[vr("x"),vr("b")],[vr("y")])
proposition("y ?")
)";

TEST_F(Questions, TheChosenAnswerIsTheUsersValueAndIsPropagatedWithoutANextStep)
{
    // The goal y needs x and b, and x needs a, so a is the first question.
    démarre(deux_questions);
    ASSERT_EQ(c().mémoire.consultation.question_posée.first()->entité, entité("a"));
    choisit(Valeur::v());
    ASSERT_TRUE(engine::question3_suite(c(), entité("a")));
    ASSERT_NE(connue("a"), nullptr);
    EXPECT_EQ(connue("a")->valeur, Valeur::v());
    EXPECT_EQ(connue("a")->origine, engine::Origine::i);
    // R1 turns a into x within the same call, while y still lacks b.
    ASSERT_NE(connue("x"), nullptr) << "pure forward chaining ran";
    EXPECT_EQ(connue("x")->valeur, Valeur::v());
    EXPECT_EQ(c().mémoire.consultation.question_posée.first()->entité, entité("a"))
        << "no next step was taken";
}

TEST_F(Questions, DuringARevisionTheAnswerIsHeldAsAChangeAndTheRevisionModeEnds)
{
    démarre(deux_questions);
    ASSERT_TRUE(session.répond("OUI"));
    const auto a = entité("a");
    // Asserted twice to check that the call brings the flag down completely and not by one
    // assertion.
    c().mémoire.assistant.modifannul.asserte();
    c().mémoire.assistant.modifannul.asserte();
    // After OUI the consultation has moved past a, so the list is cleared and a is put back on
    // show by hand.
    c().mémoire.consultation.question_posée.clear();
    c().mémoire.consultation.question_posée.append({.entité = a, .texte = "Est-ce qu'a ?"});
    choisit(Valeur::f());
    ASSERT_TRUE(engine::question3_suite(c(), a));
    EXPECT_FALSE(c().mémoire.assistant.modifannul);
    const auto* réserve = c().mémoire.réserve.insertion_réserve.first();
    ASSERT_NE(réserve, nullptr);
    EXPECT_EQ(*réserve, (std::vector<engine::Affectation>{{a, Valeur::f()}}));
    EXPECT_EQ(connue("a")->valeur, Valeur::v()) << "the change waits for the next step";
}

TEST_F(Questions, NoAnswerYetRecordsNothing)
{
    const struct {
        const char* nom;
        bool question;
        bool révision;
        Valeur réponse;
    } cas[] = {
        {"no question on show", false, false, Valeur::v()},
        {"question not answered yet", true, false, Valeur()},
        {"revision, question not answered yet", true, true, Valeur()},
        {"a cancellation outside a revision", true, false, Valeur::annulé()},
    };
    // One consultation serves all the cases, so each must leave it as it was found: no value
    // recorded and no change held.
    démarre(deux_questions);
    auto& mc = c().mémoire.consultation;
    const auto a = entité("a");
    for (const auto& k : cas) {
        mc.question_posée.clear();
        if (k.question)
            mc.question_posée.append({.entité = a, .texte = "Est-ce qu'a ?", .réponse = k.réponse});
        // The third case raises the flag and expects the call to lower it even without an answer.
        // The fourth case depends on that, since it has to run outside a revision.
        if (k.révision)
            c().mémoire.assistant.modifannul.asserte();
        EXPECT_FALSE(engine::question3_suite(c(), a)) << k.nom;
        EXPECT_TRUE(mc.b.empty()) << k.nom;
        EXPECT_TRUE(c().mémoire.réserve.insertion_réserve.empty()) << k.nom;
        EXPECT_FALSE(c().mémoire.assistant.modifannul) << k.nom;
    }
}

TEST_F(Questions, ACommentAnnouncingAProcedureIsCutAndTheCallKept)
{
    démarre(deux_questions);
    auto& appels = c().mémoire.assistant.appel_commentaire_externe;
    appels.append({"ancien"});
    // The comment is cut where message 1022 begins, which keeps "Voici. ", and messages 182 and
    // 181 follow on lines of their own. The kept call starts after the first word of the
    // announcement, and it takes the place of "ancien".
    EXPECT_EQ(engine::préparer_commentaire(c(), "déduction", "Voici. Exécution de la procédure \"calc.exe\""),
              "Voici. \nUn commentaire suit.\nTouche pour la suite.");
    EXPECT_EQ(appels.size(), 1u);
    EXPECT_EQ(appels.first()->nom, "de la procédure \"calc.exe\"");
    // A conclusion ends with message 183 instead of 181. Nothing stands before the announcement
    // here, so the text starts with the line break.
    EXPECT_EQ(engine::préparer_commentaire(c(), "conclusion", "Exécution de la procédure \"x\""),
              "\nUn commentaire suit.\nTouche pour continuer.");

    // A plain comment stays; the calls kept before go, unless the placeholder is among them.
    EXPECT_EQ(engine::préparer_commentaire(c(), "déduction", "Rien à lancer."), "Rien à lancer.");
    EXPECT_TRUE(appels.empty());
    // "bidon" is the placeholder: with it in the list, "autre" survives too, even for an empty
    // comment.
    appels.append({"bidon"});
    appels.append({"autre"});
    EXPECT_EQ(engine::préparer_commentaire(c(), "déduction", ""), "");
    EXPECT_EQ(appels.size(), 2u);
}

TEST_F(Questions, AMissingMessageLeavesTheCommentAsItIs)
{
    // Replaces the file of the fixture: 1022 is still there, so the announcement is recognised,
    // but the messages that would stand in its place are not.
    files.add_file("C:\\Kavel\\kv.trd",
                   std::string(messages_de_test) + "wxy(1022,\"Exécution de la procédure\",0)\n");
    démarre(deux_questions);
    const std::string commentaire = "Voici. Exécution de la procédure \"calc.exe\"";
    EXPECT_EQ(engine::préparer_commentaire(c(), "déduction", commentaire), commentaire);
    EXPECT_TRUE(c().mémoire.assistant.appel_commentaire_externe.empty());
    EXPECT_THAT(session.étape(), ::testing::Contains("! manque un wxy: 182"));
}

TEST_F(Questions, EachEntityIsAskedInWordsAndWithAnswersThatFitIt)
{
    // Undetermined answers are forbidden across the base, but that binds only entities with constraints.
    démarre(R"(
fait(indétermination_globalement_interdite)
entité("G","b","i",[])
entité("yaourt","b","d",[])
entité("Écran","b","d",[])
entité("la couleur","s","d",[valeurs(["rouge","vert","bleu"]),contrainte(inf(r(3)))])
entité("La porte","b","d",[contrainte(sup(r(1)))])
entité("UNE pièce","s","d",[valeurs(["a","b"])])
entité("âge","r","d",[])
entité("X","b","i",[])
règle("rx",[vr("yaourt")],[di("la couleur",sy("vert"))])
règle("rG",[c("yaourt"),c("Écran"),c("la couleur"),c("La porte"),c("UNE pièce"),c("âge")],[vr("G")])
proposition("G ?")
)");
    std::vector<std::string> questions;
    const std::string t = transcription({"OUI", "OUI", "rouge", "NON", "a", "30"});
    // Keeps the lines that begin with "? ". The mark also occurs inside a question, before its
    // answers, so the search resumes at the end of the line; when no line break is left, p becomes
    // npos and the next find ends the loop.
    for (std::size_t p = 0; (p = t.find("? ", p)) != std::string::npos; p = t.find('\n', p))
        if (p == 0 || t[p - 1] == '\n')
            questions.push_back(t.substr(p, t.find('\n', p) - p));
    // OUI for yaourt fires rx, which removes vert from the colours offered. La couleur and La
    // porte have constraints and lose JE NE SAIS PAS, UNE pièce has none and keeps it. A
    // lower-case y elides to "qu'", É does not.
    EXPECT_EQ(questions, (std::vector<std::string>{
                             "? Est-ce qu'yaourt ? [OUI|NON|JE NE SAIS PAS]",
                             "? Est-ce que Écran ? [OUI|NON|JE NE SAIS PAS]",
                             "? Quelle est la couleur ? [rouge|bleu]",
                             "? Est-ce que La porte ? [OUI|NON]",
                             "? Quelle est UNE pièce ? [a|b|JE NE SAIS PAS]",
                             "? Quel est âge ? []",
                         }))
        << t;
}

} // namespace
} // namespace kavel::testing
