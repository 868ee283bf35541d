/*
 * Puts small rule bases into a simulated program folder, runs them through the shell and checks
 * which question is on show after each click. The tests share one path: sur_le_poste fills the
 * folder, application_sel starts the base, clique answers, and the consultation's facts then show
 * whether the goal was deduced. A base to be called must be in the folder before the click that
 * calls it, because the next question is expected as soon as that click returns.
 */
#include "tests/support/base_source.h"
#include "tests/voiceshell/scenario.h"
#include "tools/kvtool/utf8.h"
#include "voiceshell/engine_link.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

// The shell with the real engine: the answers that going back takes back belong to the base that runs, and a
// sub-expertise that cannot be opened leaves the caller asking.

namespace kavel::voiceshell {
namespace {

/// The program folder C:\kavel with these messages and this base as its own.
void sur_le_poste(Banc& banc, std::string_view messages, std::string_view base)
{
    banc.fichiers.add_file("C:\\kavel\\kv.trd", std::string(messages));
    banc.fichiers.add_file("C:\\kavel\\win.trd", "");
    banc.fichiers.add_file("C:\\kavel\\init.trd", "");
    banc.coquille.mémoire().assistant.répertoire_exe = "C:\\kavel";
    banc.fichiers.add_file("C:\\kavel\\kavel.kv", testing::base_file(base));
}

/// The source of a base of tests/bases, which the tests of the real programs also use.
std::string base_des_tests(std::string_view nom)
{
    std::ifstream in(std::string(KAVEL_SOURCE_DIR "tests/bases/") + std::string(nom) + ".kvs",
                     std::ios::binary);
    const std::string utf8{std::istreambuf_iterator<char>(in), {}};
    const auto source = kvtool::utf8_vers_1252(utf8);
    // A function that returns a value cannot use ASSERT_TRUE, so a file that is missing or cannot
    // be converted is recorded as a failure and the test goes on with an empty source.
    EXPECT_TRUE(in && source && !source->empty()) << nom << " cannot be read";
    return source.value_or("");
}

TEST(GoingBackInTheShell, AfterASubExpertiseTakesBackTheCallersAnswerAndGoesOn)
{
    Nuba nuba;
    // The bench is given the address of nuba, so nuba is declared first and is destroyed last.
    Banc banc{&nuba};
    sur_le_poste(banc, testing::messages_de_test, base_des_tests("rappel"));
    banc.fichiers.add_file("C:\\kavel\\annexe.kv", testing::base_file(base_des_tests("annexe")));
    banc.fichiers.add_file("C:\\kavel\\b.txt", "B\r\n");
    ASSERT_TRUE(banc.coquille.application_sel("C:\\kavel\\kavel"));
    EXPECT_EQ(banc.question(), "Est-ce qu'A ?");
    ASSERT_TRUE(banc.clique("OUI"));
    EXPECT_EQ(banc.question(), "Est-ce que S ?");
    ASSERT_TRUE(banc.clique("OUI"));
    EXPECT_EQ(banc.question(), "Est-ce que D ?");
    // Two answers were given, to A and to S, but one is left on record.
    EXPECT_EQ(banc.coquille.mémoire().consultation.dernière_réponse_pour.size(), 1u)
        << "the sub-expertise's answer went with it";

    // S was the last question answered, yet its answer is no longer on record. The latest one
    // still there is A's, so A is asked again and S is not.
    EXPECT_EQ(banc.coquille.interprète("Reviens en arrière", Origine::parole), Issue::prise);
    EXPECT_EQ(banc.question(), "Est-ce qu'A ?");
    EXPECT_EQ(banc.coquille.mémoire().assistant.la_base_courante->nom, "kavel");
    ASSERT_TRUE(banc.clique("OUI"));
    EXPECT_EQ(banc.question(), "Est-ce que D ?") << "B stays: nothing is called again";
    ASSERT_TRUE(banc.clique("OUI"));
    const engine::Consultation& c = banc.coquille.consultation();
    EXPECT_NE(c.mémoire.consultation.b.first_with(*c.base->entité_nommée("G")), nullptr);
}

TEST(GoingBackInTheShell, KeepsWhatTheUserTypedInTheProcedureDialog)
{
    Nuba nuba;
    Banc banc{&nuba};
    const std::string messages = std::string(testing::messages_de_test) + R"(wxy(189,"Saisie",0)
wxy(1200,"Annuler",0)
wxy(1202,"Valider",0)
)";
    // N gets its value from the dialog that rA runs once A is true. The two rules for G differ
    // only in the value of N, so G follows whichever way the dialog was answered.
    sur_le_poste(banc, messages, R"(
entité("G","b","i",[])
entité("A","b","d",[contrainte(d(ind))])
entité("B","b","d",[contrainte(d(ind))])
entité("N","b","d",[contrainte(d(ind))])
règle("rA",[vr("A")],[proc("ùSaisie",[],["N"])])
règle("rG",[c("A"),c("B"),vr("N")],[vr("G")])
règle("rG2",[c("A"),c("B"),fo("N")],[vr("G")])
proposition("G ?")
)");
    banc.écran.réponses_du_dialogue = std::vector<engine::RéponseDuChamp>{{.choisi = 0, .texte = "OUI"}};
    ASSERT_TRUE(banc.coquille.application_sel("C:\\kavel\\kavel"));
    EXPECT_EQ(banc.question(), "Est-ce qu'A ?");
    ASSERT_TRUE(banc.clique("OUI"));
    ASSERT_EQ(banc.écran.dialogues, 1);
    EXPECT_EQ(banc.question(), "Est-ce que B ?");

    EXPECT_EQ(banc.coquille.interprète("Reviens en arrière", Origine::parole), Issue::prise);
    EXPECT_EQ(banc.question(), "Est-ce qu'A ?");
    // With NON, the premise of rA fails, so a second run of the dialog could not supply N: it has
    // to be left from the first pass.
    ASSERT_TRUE(banc.clique("NON"));
    EXPECT_EQ(banc.question(), "Est-ce que B ?") << "N keeps what the dialog gave it";
    ASSERT_TRUE(banc.clique("OUI"));
    const engine::Consultation& c = banc.coquille.consultation();
    EXPECT_NE(c.mémoire.consultation.b.first_with(*c.base->entité_nommée("G")), nullptr);
    EXPECT_EQ(banc.écran.dialogues, 1);
}

TEST(SubExpertiseInTheShell, ADamagedCalledBaseIsReportedAndTheCallerAsksItsNextQuestion)
{
    Nuba nuba;
    Banc banc{&nuba};
    // R1 concludes two things in order, the call of B and then "après". R2 needs "après", so "fin"
    // can be reached only if R1 carries on after the failed call.
    sur_le_poste(banc, testing::messages_de_test, R"(
entité("a1","b","d",[contrainte(d(ind))])
entité("a2","b","d",[contrainte(d(ind))])
entité("après","b","i",[])
entité("fin","b","a",[])
règle("R1",[vr("a1")],[as("B"),vr("après")])
règle("R2",[vr("après"),vr("a2")],[vr("fin")])
proposition("fin ?")
)");
    // The file exists but was not built by base_file: opening it fails on its content, not on its
    // absence.
    banc.fichiers.add_file("C:\\kavel\\B.kv", "damaged");
    ASSERT_TRUE(banc.coquille.application_sel("C:\\kavel\\kavel"));
    EXPECT_EQ(banc.question(), "Est-ce qu'a1 ?");
    ASSERT_TRUE(banc.clique("OUI"));
    ASSERT_EQ(banc.écran.erreurs.size(), 1u);
    EXPECT_NE(banc.écran.erreurs[0].find("B.kv"), std::string::npos) << banc.écran.erreurs[0];
    EXPECT_EQ(banc.question(), "Est-ce qu'a2 ?");
    ASSERT_TRUE(banc.clique("OUI"));
    const engine::Consultation& c = banc.coquille.consultation();
    EXPECT_NE(c.mémoire.consultation.b.first_with(*c.base->entité_nommée("fin")), nullptr);
}

} // namespace
} // namespace kavel::voiceshell
