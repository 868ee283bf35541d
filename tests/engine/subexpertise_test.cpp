#include "tests/engine/engine_fixture.h"

#include "engine/engine.h"
#include "platform/text/runtime_error.h"

#include <gmock/gmock.h>

// A base calls a second, which calls a third; each return comes back to its caller as it was at the call.

namespace kavel::testing {
namespace {

class SubExpertise : public Consultation {
protected:
    SubExpertise()
    {
        files.add_file("C:\\Kavel\\milieu.kv", base_file(R"(
entité("m1","b","d",[])
entité("m2","b","d",[])
entité("milieu fini","b","a",[])
règle("appel",[vr("m1")],[as("fond")])
règle("fin",[vr("m1"),vr("m2")],[vr("milieu fini"),rs("")])
proposition("milieu fini ?")
)"));
        files.add_file("C:\\Kavel\\fond.kv", base_file(R"(
entité("f1","b","d",[])
entité("fond fini","b","a",[])
règle("fin",[vr("f1")],[vr("fond fini"),rs("")])
proposition("fond fini ?")
)"));
    }

    static constexpr std::string_view haut = R"(
entité("h1","b","d",[])
entité("h2","b","d",[])
entité("haut fini","b","a",[])
règle("appel",[vr("h1")],[as("milieu")])
règle("fin",[vr("h1"),vr("h2")],[vr("haut fini")])
proposition("haut fini ?")
)";
};

TEST_F(SubExpertise, CallsNestedTwoDeepReturnWithTheCallersMemoryIntact)
{
    démarre(haut);
    EXPECT_EQ(transcription({"OUI", "#", "OUI", "#", "OUI", "#", "OUI", "#", "OUI", "#"}),
              "? Est-ce que h1 ? [OUI|NON|JE NE SAIS PAS]\n"
              "> OUI\n? Est-ce que m1 ? [OUI|NON|JE NE SAIS PAS]\n"
              "> #\n"
              "> OUI\n? Est-ce que f1 ? [OUI|NON|JE NE SAIS PAS]\n"
              "> #\n"
              "> OUI\n= fond fini\n? Est-ce que m2 ? [OUI|NON|JE NE SAIS PAS]\n"
              "> #\n# m1=v\n"
              "> OUI\n= milieu fini\n? Est-ce que h2 ? [OUI|NON|JE NE SAIS PAS]\n"
              "> #\n# h1=v\n"
              "> OUI\n= haut fini\n.\n"
              "> #\n# h1=v\n# h2=v\n# haut fini=v\n");
    std::vector<std::string> annonces;
    for (const std::string& ligne : session.sortie)
        if (ligne.starts_with("Appel") || ligne.starts_with("Consultation") || ligne.starts_with("Retour"))
            annonces.push_back(ligne);
    EXPECT_EQ(annonces, (std::vector<std::string>{"Appel de MILIEU", "Consultation de MILIEU",
                                                  "Appel de FOND", "Consultation de FOND", "Retour à MILIEU",
                                                  "Retour à la consultation précédente", "Retour à TEST",
                                                  "Retour à la consultation précédente"}));
    EXPECT_TRUE(c().appelants.empty());
    EXPECT_FALSE(c().mémoire.consultation.on_est_dans_la_sous_expertise);
}

TEST_F(SubExpertise, ACallToAMissingBaseLeavesTheCallerGoingOn)
{
    std::string source(haut);
    source.replace(source.find("milieu"), 6, "absente");
    démarre(source);
    EXPECT_EQ(transcription({"OUI", "OUI"}), "? Est-ce que h1 ? [OUI|NON|JE NE SAIS PAS]\n"
                                             "> OUI\n? Est-ce que h2 ? [OUI|NON|JE NE SAIS PAS]\n"
                                             "> OUI\n= haut fini\n.\n");
}

TEST_F(SubExpertise, ADamagedCalledBaseIsAnErrorThatLeavesTheCallerGoing)
{
    files.add_file("C:\\Kavel\\abimee.kv", "ceci n'est pas une base");
    std::string source(haut);
    source.replace(source.find("milieu"), 6, "abimee");
    démarre(source);
    transcription({});
    EXPECT_THROW(session.répond("OUI"), RuntimeError);
    EXPECT_TRUE(c().appelants.empty());
    ASSERT_TRUE(c().base);
    EXPECT_EQ(c().mémoire.assistant.la_base_courante->nom, "test");
    engine::interprète_cr(c());
    EXPECT_EQ(transcription({"OUI"}), "? Est-ce que h2 ? [OUI|NON|JE NE SAIS PAS]\n"
                                      "> OUI\n= haut fini\n.\n");
}

TEST_F(SubExpertise, AReturnWithNoCallerIsDropped)
{
    démarre(R"(
entité("h1","b","d",[])
entité("haut fini","b","a",[])
règle("fin",[vr("h1")],[rs("ailleurs"),vr("haut fini")])
proposition("haut fini ?")
)");
    EXPECT_EQ(
        transcription({"OUI", "#"}),
        "? Est-ce que h1 ? [OUI|NON|JE NE SAIS PAS]\n> OUI\n= haut fini\n.\n> #\n# h1=v\n# haut fini=v\n");
}

TEST_F(SubExpertise, AContradictionHoldsBackACallUntilTheAnswersAreRevised)
{
    files.add_file("C:\\Kavel\\b.kv", base_file(R"(
entité("z","b","d",[])
proposition("z ?")
)"));
    démarre(R"(
entité("y","b","m",[])
entité("x","b","d",[question("X ?")])
règle("R1",[],[fo("y")])
règle("R2",[],[vr("y"),as("b")])
règle("R3",[vr("x")],[vr("y")])
proposition("x ?")
)");
    const std::string note =
        "! Contradiction: Contradiction dans le raisonnement de Kavel. Consulter Selvane\n";
    EXPECT_EQ(transcription({}), "= NON y\n" + note + ".\n");
    // Each later step shows the note again, once, and still does not call.
    engine::interprète_cr(c());
    EXPECT_EQ(transcription({}), note + ".\n");
    EXPECT_TRUE(c().appelants.empty());
    EXPECT_EQ(c().mémoire.assistant.la_base_courante->nom, "test");
    EXPECT_EQ(c().mémoire.consultation.faire_appel_expertise.size(), 1U);
}

TEST_F(SubExpertise, ACallThatCannotBeMadeWithAReturnAlsoPendingAppliesTheHeldValuesOnce)
{
    struct Cas {
        std::string_view appelé;
        std::vector<std::string> réponses;
        std::string_view attendu;
    };
    files.add_file("C:\\Kavel\\milieu2.kv", base_file(R"(
entité("b1","b","d",[question("B1 ?")])
entité("z","b","a",[])
entité("fin B","b","i",[])
règle("R",[vr("b1")],[as("absente"),rs(""),vr("z")])
règle("R2",[vr("z")],[vr("fin B")])
proposition("fin B ?")
)"));
    const Cas cas[] = {
        // At the top, a return to a base that never called: the values held while both were pending follow.
        {"",
         {"OUI", "#"},
         "? M1 ? [OUI|NON|JE NE SAIS PAS]\n> OUI\n= après\n.\n> #\n# m1=v\n# après=v\n# fin=v\n"},
        // Inside a sub-expertise: the return is made, and what the called base concluded after it stays held.
        {"milieu2",
         {"OUI", "OUI", "#"},
         "? M1 ? [OUI|NON|JE NE SAIS PAS]\n> OUI\n? B1 ? [OUI|NON|JE NE SAIS PAS]\n> OUI\n.\n> #\n# m1=v\n# "
         "fin=v\n"},
    };
    for (const Cas& k : cas) {
        const std::string conclusions = k.appelé.empty() ? R"([as("absente"),rs("ailleurs"),vr("après")])"
                                                         : R"([as("milieu2"),vr("fin")])";
        démarre(R"(
entité("m1","b","d",[question("M1 ?")])
entité("après","b","a",[])
entité("fin","b","i",[])
règle("R",[vr("m1")],)" +
                conclusions + R"()
règle("R2",[vr("après")],[vr("fin")])
proposition("fin ?")
)");
        EXPECT_EQ(transcription(k.réponses), k.attendu) << k.appelé;
        EXPECT_TRUE(c().appelants.empty()) << k.appelé;
    }
}

TEST_F(SubExpertise, ARefusedSavedFactOfTheCalledBaseNamesItsFile)
{
    engine::BaseContents appelée = compiled(R"(entité("f1","b","d",[]))");
    appelée.faits.push_back(R"("pas un fait")");
    files.add_file("C:\\Kavel\\fond.kv", engine::encode_base(appelée));
    démarre(haut);
    transcription({"OUI"});
    try {
        session.répond("OUI");
        ADD_FAILURE() << "the called base's saved facts were taken";
    } catch (const RuntimeError& erreur) {
        EXPECT_THAT(erreur.message(), ::testing::StartsWith("C:\\Kavel\\fond.kv: ")) << erreur.message();
    }
}

TEST_F(SubExpertise, ABaseThatCallsItselfOrACycleOfBasesStopsWithARuntimeError)
{
    files.add_file("C:\\Kavel\\autre.kv", base_file(R"(
entité("fin","b","a",[])
règle("R",[],[as("test"),vr("fin")])
)"));
    for (const std::string_view appelé : {"test", "autre"}) {
        const std::string source = R"(
entité("fin","b","a",[])
règle("R",[],[as(")" + std::string(appelé) +
                                   R"("),vr("fin")])
)";
        try {
            démarre(source);
            ADD_FAILURE() << appelé << ": the calls did not stop";
        } catch (const RuntimeError& erreur) {
            EXPECT_EQ(erreur.code(), 6301) << appelé;
        }
    }
    // The next consultation starts afresh, with no caller left.
    démarre(haut);
    EXPECT_TRUE(c().appelants.empty());
    EXPECT_THAT(transcription({}), ::testing::EndsWith("? Est-ce que h1 ? [OUI|NON|JE NE SAIS PAS]\n"));
}

} // namespace
} // namespace kavel::testing
