#include "tests/engine/engine_fixture.h"

#include "engine/engine.h"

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

} // namespace
} // namespace kavel::testing
