#include "tests/engine/engine_fixture.h"

#include "engine/base/term.h"
#include "platform/text/runtime_error.h"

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

TEST_F(Transcript, TheBaseFileIsNamedInTheTraceBeforeItIsRead)
{
    files.add_file("C:\\Kavel\\test.kv", "ceci n'est pas une base");
    EXPECT_THROW(session.démarre("C:\\Kavel", "test", "C:\\Kavel\\test"), RuntimeError);
    EXPECT_NE(std::ranges::find(session.traces, "ok existfile C:\\Kavel\\test.kv"), session.traces.end());
}

/// A base whose saved facts are `faits`, after those that its source gives.
std::string base_avec_faits(const std::vector<std::string>& faits)
{
    engine::BaseContents contenu = compiled(R"(entité("a","b","d",[])
entité("x","b","a",[])
règle("R",[vr("a")],[vr("x")])
proposition("x ?"))");
    contenu.faits.insert(contenu.faits.end(), faits.begin(), faits.end());
    return engine::encode_base(contenu);
}

TEST_F(Transcript, SavedFactsOfAnyKindAreTakenAndCountsBeyondTheRuleAreRefused)
{
    const std::string règle = engine::texte_de_référence(engine::RègleRef::at_rank(0).number());
    files.add_file("C:\\Kavel\\test.kv",
                   base_avec_faits({"pal", "dictionnaire_arrière(1)", "li(1,\"Titre\",~0)",
                                    "nom_du_se(\"autre\")", "ref_bidon", "ndi(" + règle + ",1)"}));
    session.démarre("C:\\Kavel", "test", "C:\\Kavel\\test");
    ASSERT_TRUE(c().base);
    const auto& mc = c().mémoire.consultation;
    EXPECT_EQ(mc.autres_faits.all(), (std::vector<engine::Nommé>{{"pal"}, {"dictionnaire_arrière(1)"}}));
    EXPECT_EQ(mc.li.size(), 1U);
    EXPECT_EQ(mc.nom_du_se, " K.V");
    // Counts beyond the rule, and numbers that no table or line number can be.
    const std::string refusés[] = {"ndi(" + règle + ",2)",
                                   "ndi(" + règle + ",-1)",
                                   "ndi(" + règle + ",2147483647)",
                                   "ndi(" + règle + ",1.5)",
                                   "tf(2147483648,~0)",
                                   "tf(-1e300,~0)",
                                   "tf(1.5,~0)",
                                   "li(1e10,\"Titre\",~0)"};
    for (const std::string& fait : refusés) {
        files.add_file("C:\\Kavel\\test.kv", base_avec_faits({fait}));
        EXPECT_THROW(session.démarre("C:\\Kavel", "test", "C:\\Kavel\\test"), RuntimeError) << fait;
    }
}

} // namespace
} // namespace kavel::testing
