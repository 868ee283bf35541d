#include "tests/engine/engine_fixture.h"

namespace kavel::testing {
namespace {

using Transcript = Consultation;

constexpr std::string_view parapluie = R"(
% Whether to take an umbrella.
entité("il pleut","b","d",[])
entité("il va pleuvoir","b","d",[])
entité("conseil","s","a",[valeurs(["parapluie","rien"])])
règle("R1",[vr("il pleut")],[é("conseil",sy("parapluie"))])
règle("R2",[fo("il pleut"),vr("il va pleuvoir")],[é("conseil",sy("parapluie"))])
règle("R3",[fo("il pleut"),fo("il va pleuvoir")],[é("conseil",sy("rien"))])
proposition("conseil ?")
)";

TEST_F(Transcript, AsksUntilTheGoalIsConcluded)
{
    démarre(parapluie);
    EXPECT_EQ(transcription({"NON", "NON", "#"}), "? Est-ce qu'il pleut ? [OUI|NON|JE NE SAIS PAS]\n"
                                                  "> NON\n"
                                                  "? Est-ce qu'il va pleuvoir ? [OUI|NON|JE NE SAIS PAS]\n"
                                                  "> NON\n"
                                                  "= conseil=rien\n"
                                                  ".\n"
                                                  "> #\n"
                                                  "# il pleut=f\n"
                                                  "# il va pleuvoir=f\n"
                                                  "# conseil=rien\n");
}

TEST_F(Transcript, AFirstAnswerThatSettlesTheGoalEndsTheQuestions)
{
    démarre(parapluie);
    EXPECT_EQ(transcription({"OUI"}), "? Est-ce qu'il pleut ? [OUI|NON|JE NE SAIS PAS]\n"
                                      "> OUI\n"
                                      "= conseil=parapluie\n"
                                      ".\n");
}

TEST_F(Transcript, AnAnswerThatIsNotOfferedIsRefused)
{
    démarre(parapluie);
    EXPECT_EQ(transcription({"PEUT-ÊTRE"}),
              "? Est-ce qu'il pleut ? [OUI|NON|JE NE SAIS PAS]\n> PEUT-ÊTRE\n?? PEUT-ÊTRE\n");
}

} // namespace
} // namespace kavel::testing
