#include "tests/engine/engine_fixture.h"

#include "engine/engine.h"

#include <algorithm>

namespace kavel::testing {
namespace {

using GoingBack = Consultation;

// x follows from a and b, or from b and c; y from x and c.
constexpr std::string_view trois_questions = R"(
entité("a","b","d",[])
entité("b","b","d",[])
entité("c","b","d",[])
entité("x","b","a",[])
entité("y","b","a",[])
règle("R1",[vr("a"),vr("b")],[vr("x")])
règle("R2",[vr("b"),vr("c")],[vr("x")])
règle("R3",[vr("x"),vr("c")],[vr("y")])
proposition("y ?")
)";

TEST_F(GoingBack, TakesBackTheLastAnswerWithWhatItLedToAndAsksItAgain)
{
    démarre(trois_questions);
    EXPECT_EQ(transcription({"OUI", "OUI", "<", "#", "NON", "#"}),
              "? Est-ce qu'a ? [OUI|NON|JE NE SAIS PAS]\n"
              "> OUI\n? Est-ce que b ? [OUI|NON|JE NE SAIS PAS]\n"
              "> OUI\n= x\n? Est-ce que c ? [OUI|NON|JE NE SAIS PAS]\n"
              "> <\n? Est-ce que b ? [OUI|NON|JE NE SAIS PAS]\n"
              "> #\n# a=v\n"
              "> NON\n.\n"
              "> #\n# a=v\n# b=f\n");
}

TEST_F(GoingBack, WithNothingAnsweredThereIsNothingToTakeBack)
{
    démarre(trois_questions);
    EXPECT_EQ(transcription({"<"}), "? Est-ce qu'a ? [OUI|NON|JE NE SAIS PAS]\n> <\n?? <\n");
    const auto a = c().base->entité_nommée("a");
    EXPECT_FALSE(engine::annulation(c(), *a));
}

/// Gives the answers of `avant`, then holds the changes of `changements` as a proposition would, and lets the
/// consultation take its next step.
struct CasDeModification {
    const char* nom;
    std::vector<std::string> avant;
    std::vector<std::pair<std::string, bool>> changements; ///< Entity, and true for yes; nothing cancels.
    std::vector<std::string> connues;
};

TEST_F(GoingBack, HeldChangesReviseWhatTheOldAnswersLedTo)
{
    const CasDeModification cas[] = {
        {"a changed answer withdraws its deduction", {"OUI", "OUI"}, {{"b", false}}, {"# a=v", "# b=f"}},
        {"what another answer still supports stays",
         {"OUI", "OUI", "OUI"},
         {{"a", false}},
         {"# a=f", "# b=v", "# c=v", "# x=v", "# y=v"}},
        {"a later answer is kept",
         {"NON", "OUI", "OUI"},
         {{"a", true}},
         {"# a=v", "# b=v", "# c=v", "# x=v", "# y=v"}},
        {"a value for an unanswered entity is a new answer", {"OUI"}, {{"c", true}}, {"# a=v", "# c=v"}},
    };
    for (const CasDeModification& k : cas) {
        démarre(trois_questions);
        for (const std::string& r : k.avant)
            ASSERT_TRUE(session.répond(r)) << k.nom;
        std::vector<engine::Affectation> liste;
        for (const auto& [nom, oui] : k.changements)
            liste.push_back({*c().base->entité_nommée(nom), oui ? engine::Valeur::v() : engine::Valeur::f()});
        c().mémoire.réserve.insertion_réserve.append(liste);
        engine::interprète_cr(c());
        auto connues = session.valeurs_connues();
        std::ranges::sort(connues);
        auto attendues = k.connues;
        std::ranges::sort(attendues);
        EXPECT_EQ(connues, attendues) << k.nom;
    }
}

TEST_F(GoingBack, ACancellationWithoutAnAnswerStoresNothing)
{
    démarre(trois_questions);
    ASSERT_TRUE(session.répond("OUI"));
    const auto a = *c().base->entité_nommée("a"), c_ = *c().base->entité_nommée("c");
    c().mémoire.réserve.insertion_réserve.append(
        {{c_, engine::Valeur::annulé()}, {a, engine::Valeur::annulé()}});
    engine::interprète_cr(c());
    EXPECT_TRUE(session.valeurs_connues().empty());
    EXPECT_EQ(c().mémoire.consultation.question_posée.first()->texte, "Est-ce qu'a ?");
}

} // namespace
} // namespace kavel::testing
