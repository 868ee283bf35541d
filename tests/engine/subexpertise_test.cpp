/*
 * Drives consultations in which a rule's `as("x")` calls another base and `rs("")` asks to go back
 * to the caller. The tests register compiled bases under C:\Kavel, start a base that the engine
 * names "test", feed answers to `transcription` and compare the whole transcript with the expected
 * one. A called file has to be registered before the answer that triggers its call. Many tests
 * then look into `c()`, because a transcript can be right while a caller's name or a held value is
 * still left there for the next call to trip on.
 */
#include "tests/engine/engine_fixture.h"
#include "tests/engine/shared_bases.h"

#include "engine/engine.h"
#include "platform/text/runtime_error.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <sstream>

// A base calls a second, which calls a third; each return comes back to its caller as it was at the call.

namespace kavel::testing {
namespace {

/// A called base that asks whether `demandée` holds, in the words of `question` if any, and on a yes
/// concludes `fin` and returns.
std::string base_appelée(std::string_view demandée, std::string_view fin, std::string_view question = "")
{
    // Both names are copied into strings because a string_view cannot be joined with `+` to the
    // literals below.
    const std::string d(demandée), f(fin);
    // With no question the attribute list stays `[]` and the engine words the question itself, as
    // in "Est-ce que f1 ?". With "F1 ?" the list becomes `[question("F1 ?")]` and the transcript
    // shows "? F1 ?".
    const std::string attributs = question.empty() ? "" : "question(\"" + std::string(question) + "\")";
    std::string source = "entité(\"" + d + "\",\"b\",\"d\",[" + attributs + "])\n";
    source += "entité(\"" + f + "\",\"b\",\"a\",[])\n";
    // The conclusion stands before `rs("")`, so `fin` is concluded before the return is asked for.
    // For "f1" and "fond fini" the rule reads `règle("fin",[vr("f1")],[vr("fond fini"),rs("")])`.
    source += "règle(\"fin\",[vr(\"" + d + "\")],[vr(\"" + f + "\"),rs(\"\")])\n";
    source += "proposition(\"" + f + " ?\")\n";
    return source;
}

// Holds a chain of three bases: `haut` calls milieu, which calls fond. Each calls after its first
// yes and still needs a second answer, so every call interrupts a consultation that has something
// left to ask.
class SubExpertise : public Consultation {
protected:
    SubExpertise()
    {
        // Rules name a base without folder or extension: `as("fond")` is looked up as
        // C:\Kavel\fond.kv. Milieu needs m2 as well as m1 to finish, so it must be resumed
        // properly after fond returns.
        files.add_file("C:\\Kavel\\milieu.kv", base_file(R"(
entité("m1","b","d",[])
entité("m2","b","d",[])
entité("milieu fini","b","a",[])
règle("appel",[vr("m1")],[as("fond")])
règle("fin",[vr("m1"),vr("m2")],[vr("milieu fini"),rs("")])
proposition("milieu fini ?")
)"));
        files.add_file("C:\\Kavel\\fond.kv", base_file(base_appelée("f1", "fond fini")));
    }

    // The word "milieu" occurs exactly once here. Other tests swap it for another base name by
    // replacing its first occurrence, so a second mention would be left unchanged. There is no
    // `rs` because this base is the top of the chain.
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
    // Each "#" lists what the current base knows without using up the pending question. The first
    // two lists are empty, since h1 does not follow the call into milieu, nor m1 into fond. After
    // each return only the caller's own values are there: m1 in milieu, then h1 at the top, with
    // no trace of f1 or "fond fini".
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
    // The announcements go to the window output and not to the transcript, so they are picked out
    // of `session.sortie` by their first words.
    std::vector<std::string> annonces;
    for (const std::string& ligne : session.sortie)
        if (ligne.starts_with("Appel") || ligne.starts_with("Consultation") || ligne.starts_with("Retour"))
            annonces.push_back(ligne);
    // Returns unwind in the reverse order of the calls: fond goes back to MILIEU, then milieu goes
    // back to TEST, the name of the started base.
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
    // 6 is the length of "milieu". No file is registered for "absente".
    source.replace(source.find("milieu"), 6, "absente");
    démarre(source);
    // The call is passed over without an error line: h2 follows h1 directly, and "haut fini" can
    // still be concluded.
    EXPECT_EQ(transcription({"OUI", "OUI"}), "? Est-ce que h1 ? [OUI|NON|JE NE SAIS PAS]\n"
                                             "> OUI\n? Est-ce que h2 ? [OUI|NON|JE NE SAIS PAS]\n"
                                             "> OUI\n= haut fini\n.\n");
}

TEST_F(SubExpertise, ADamagedCalledBaseIsAnErrorUnderItsNameAfterWhichTheCallerAsksOn)
{
    // This base compiles and encodes normally; only the saved fact added afterwards is refused.
    // That reaches a later stage of loading than contents that are no base at all.
    engine::BaseContents refusée = compiled(R"(entité("f1","b","d",[]))");
    refusée.faits.push_back("tf(1e10,~0)");
    // Each name serves both as file name and as the base called, so an error can be matched to the
    // file that caused it.
    const std::pair<std::string, std::string> appelées[] = {
        {"abimee", "ceci n'est pas une base"},
        {"faits", engine::encode_base(refusée)},
    };
    for (const auto& [nom, contenu] : appelées) {
        files.add_file("C:\\Kavel\\" + nom + ".kv", contenu);
        std::string source(haut);
        source.replace(source.find("milieu"), 6, nom);
        démarre(source);
        std::istringstream suivi(transcription({"OUI", "OUI"}));
        std::vector<std::string> lignes;
        for (std::string ligne; std::getline(suivi, ligne);)
            lignes.push_back(ligne);
        // The seven lines are the h1 question, its answer, the error, the h2 question, its answer,
        // the conclusion and the final dot. This has to be an ASSERT, since the checks below index
        // up to 6.
        ASSERT_EQ(lignes.size(), 7u) << nom;
        EXPECT_EQ(lignes[0], "? Est-ce que h1 ? [OUI|NON|JE NE SAIS PAS]") << nom;
        EXPECT_THAT(lignes[2], ::testing::StartsWith("error: ")) << nom;
        EXPECT_THAT(lignes[2], ::testing::HasSubstr(nom + ".kv")) << nom;
        EXPECT_EQ(lignes[3], "? Est-ce que h2 ? [OUI|NON|JE NE SAIS PAS]") << nom;
        EXPECT_EQ(lignes[5], "= haut fini") << nom;
        EXPECT_EQ(lignes[6], ".") << nom;
        // The trace shows that the file was found, so the error comes from reading it. A missing
        // base, by contrast, gives no error line.
        EXPECT_NE(std::ranges::find(session.traces, "ok existfile C:\\Kavel\\" + nom + ".kv"),
                  session.traces.end())
            << nom;
        // A failed load must undo the whole call: no caller stacked, no caller's name in reserve,
        // and "test" current again. Otherwise the answer to h2 would be applied to the wrong base.
        EXPECT_TRUE(c().appelants.empty()) << nom;
        EXPECT_TRUE(c().mémoire.réserve.expertise_appelante.empty()) << nom;
        ASSERT_TRUE(c().base) << nom;
        EXPECT_EQ(c().mémoire.assistant.la_base_courante->nom, "test") << nom;
        EXPECT_FALSE(c().mémoire.consultation.on_est_dans_la_sous_expertise) << nom;
    }
}

TEST_F(SubExpertise, ABaseCalledAgainIsReadAgainWhenItsFileHasChanged)
{
    // Two separate rules call fond, one after h1 and one after h2, which leaves a moment between
    // the calls to change the file.
    démarre(R"(
entité("h1","b","d",[])
entité("h2","b","d",[])
entité("haut fini","b","a",[])
règle("premier appel",[vr("h1")],[as("fond")])
règle("second appel",[vr("h2")],[as("fond")])
règle("fin",[vr("h1"),vr("h2")],[vr("haut fini")])
proposition("haut fini ?")
)");
    // Stops with h2 pending, when fond has already been read, run and left once.
    EXPECT_EQ(transcription({"OUI", "OUI"}),
              "? Est-ce que h1 ? [OUI|NON|JE NE SAIS PAS]\n"
              "> OUI\n? Est-ce que f1 ? [OUI|NON|JE NE SAIS PAS]\n"
              "> OUI\n= fond fini\n? Est-ce que h2 ? [OUI|NON|JE NE SAIS PAS]\n");
    // Registering the same path again replaces the contents. The second call must therefore ask
    // g1; a copy of fond kept from the first call would ask f1.
    files.add_file("C:\\Kavel\\fond.kv", base_file(base_appelée("g1", "fond changé")));
    EXPECT_EQ(transcription({"OUI", "OUI"}), "? Est-ce que h2 ? [OUI|NON|JE NE SAIS PAS]\n"
                                             "> OUI\n? Est-ce que g1 ? [OUI|NON|JE NE SAIS PAS]\n"
                                             "> OUI\n= fond changé\n= haut fini\n.\n");
}

TEST_F(SubExpertise, AReturnWithNoCallerIsDropped)
{
    // `rs` comes before the conclusion on purpose: dropping the return must not drop what follows
    // it in the same rule, so "haut fini" is still concluded.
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
    // The called base exists, so if no call is made, the contradiction is the reason and not a
    // missing file.
    files.add_file("C:\\Kavel\\b.kv", base_file(R"(
entité("z","b","d",[])
proposition("z ?")
)"));
    // R1 and R2 have no premises and fire at the start, one making y false and the other true. R2
    // also asks for the call, so the call is already waiting when the contradiction is found.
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
    // The call is held, not lost: exactly one request remains after two steps, so stepping again
    // neither drops it nor adds it twice.
    EXPECT_EQ(c().mémoire.consultation.faire_appel_expertise.size(), 1U);
}

TEST_F(SubExpertise, ACallThatCannotBeMadeWithAReturnAlsoPendingAppliesTheHeldValuesOnce)
{
    // An empty `appelé` selects the case at the top level; otherwise it names the base through
    // which the case is run.
    struct Cas {
        std::string_view appelé;
        std::vector<std::string> réponses;
        std::string_view attendu;
    };
    // A single yes to b1 asks for a call that cannot be made, a return, and z. Then z leads to
    // "fin B", so there is a conclusion on each side of the return to lose.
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
        // Inside a sub-expertise: the return is made, and what the called base concluded after it goes with
        // the called base.
        {"milieu2",
         {"OUI", "OUI", "#"},
         "? M1 ? [OUI|NON|JE NE SAIS PAS]\n> OUI\n? B1 ? [OUI|NON|JE NE SAIS PAS]\n> OUI\n.\n> #\n# m1=v\n# "
         "fin=v\n"},
    };
    for (const Cas& k : cas) {
        // At the top the rule itself holds the missing call and the return. In the other case it
        // only calls milieu2, where the same pair is pending one level down.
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
        // "= après" must appear once, which shows that the held values are not applied again when
        // the second pending request is settled. In the second case neither z nor "fin B" reaches
        // the caller. Goals declared with "i", such as fin, get no "=" line and show only in the
        // "#" list.
        EXPECT_EQ(transcription(k.réponses), k.attendu) << k.appelé;
        EXPECT_TRUE(c().appelants.empty()) << k.appelé;
        EXPECT_TRUE(c().mémoire.réserve.maj_base_réserve.empty()) << k.appelé;
    }
}

/// How many times the window output announces a call of `nom`.
std::size_t appels_de(const std::vector<std::string>& sortie, std::string_view nom)
{
    // Whole lines are compared, so "Appel de SOUS" does not count "Appel de SOUSM". Names are
    // announced in capitals and `nom` must be given that way.
    return static_cast<std::size_t>(std::ranges::count(sortie, "Appel de " + std::string(nom)));
}

TEST_F(SubExpertise, ABaseCalledAgainAfterGoingBackAsksAgainAndReturns)
{
    // The called base concludes its goal after asking to return: none of that is kept for its next call.
    files.add_file("C:\\Kavel\\sous.kv", base_file(sous_qui_conclut_après_le_retour));
    démarre(R"(
entité("G","b","i",[])
entité("B","b","d",[contrainte(d(ind))])
entité("D","b","d",[contrainte(d(ind))])
règle("rB",[vr("B")],[as("sous")])
règle("rG",[c("B"),c("D")],[vr("G")])
proposition("G ?")
)");
    // "<" takes the consultation back from D to B, and the new yes to B calls sous again. Had H
    // survived from the first call, the goal of sous would be settled already: S would not be
    // asked and no return would be made. The final list holds the caller's B, D and G only.
    EXPECT_EQ(transcription({"OUI", "OUI", "<", "OUI", "OUI", "OUI", "#"}),
              "? Est-ce que B ? [OUI|NON]\n"
              "> OUI\n? Est-ce que S ? [OUI|NON]\n"
              "> OUI\n= T\n? Est-ce que D ? [OUI|NON]\n"
              "> <\n? Est-ce que B ? [OUI|NON]\n"
              "> OUI\n? Est-ce que S ? [OUI|NON]\n"
              "> OUI\n= T\n? Est-ce que D ? [OUI|NON]\n"
              "> OUI\n.\n"
              "> #\n# B=v\n# D=v\n# G=v\n");
    EXPECT_EQ(appels_de(session.sortie, "SOUS"), 2U);
    EXPECT_TRUE(c().appelants.empty());
    EXPECT_TRUE(c().mémoire.réserve.maj_base_réserve.empty());
}

TEST_F(SubExpertise, WhatACalledBaseConcludesAfterAskingToReturnGoesToTheCallerOnlyWhenItIsTheSameBase)
{
    files.add_file("C:\\Kavel\\sous.kv", base_file(sous_qui_conclut_après_le_retour));
    // Here M is concluded after the return is asked for, and rM turns M into the goal plus another
    // return. If M leaked into the second call, that call would end before asking S.
    files.add_file("C:\\Kavel\\sousm.kv", base_file(R"(
entité("H","b","i",[])
entité("S","b","d",[contrainte(d(ind))])
entité("M","b","a",[])
règle("rS",[vr("S")],[rs(""),vr("M")])
règle("rM",[vr("M")],[vr("H"),rs("")])
règle("rS2",[fo("S")],[vr("H"),rs("")])
proposition("H ?")
)"));
    // APPELÉE is a placeholder that stands in two rules, so one base is called twice, after A and
    // after C.
    const std::string deux_appels = R"(
entité("G","b","i",[])
entité("A","b","d",[contrainte(d(ind))])
entité("C","b","d",[contrainte(d(ind))])
entité("D","b","d",[contrainte(d(ind))])
règle("rA",[vr("A")],[as("APPELÉE")])
règle("rC",[vr("C")],[as("APPELÉE")])
règle("rG",[c("A"),c("C"),c("D")],[vr("G")])
proposition("G ?")
)";
    const auto appelant_de = [&](std::string_view appelée) {
        std::string source = deux_appels;
        // Searches from the beginning until no placeholder is left, so `appelée` must not contain
        // the placeholder itself or the loop would not end. The length is taken from the literal
        // because É takes more than one byte in UTF-8.
        for (std::size_t k = source.find("APPELÉE"); k != std::string::npos; k = source.find("APPELÉE"))
            source.replace(k, std::string_view("APPELÉE").size(), appelée);
        return source;
    };
    struct Cas {
        std::string_view nom;
        std::string appelant;
        std::string_view appelée;
        std::size_t appels;
        std::size_t oui; // Each question is answered yes.
        std::string_view attendu;
    };
    // In the self-calling case K and L both get a "=" line, but the final list has L without K. K
    // was concluded before the return and L after it, and only the latter goes to the caller.
    const Cas cas[] = {
        // The base calls itself: L, concluded after the return was asked for, is the caller's.
        {"a base that calls itself", R"(
entité("G","b","i",[])
entité("A","b","d",[contrainte(d(ind))])
entité("D","b","d",[contrainte(d(ind))])
entité("K","b","a",[])
entité("L","b","a",[])
règle("rA",[vr("A")],[as("test"),vr("K")])
règle("rK",[vr("K")],[rs(""),vr("L")])
règle("rG",[c("A"),c("D")],[vr("G")])
proposition("G ?")
)",
         "TEST", 1, 2,
         "? Est-ce qu'A ? [OUI|NON]\n> OUI\n= K\n= L\n? Est-ce que D ? [OUI|NON]\n> OUI\n.\n"
         "> #\n# A=v\n# L=v\n# D=v\n# G=v\n"},
        // Called a second time, another base starts afresh: it asks S again, and what it concluded after
        // its first return (M, which would end it at once) is not carried into the second call.
        {"a value after the return", appelant_de("sousm"), "SOUSM", 2, 5,
         "? Est-ce qu'A ? [OUI|NON]\n> OUI\n? Est-ce que S ? [OUI|NON]\n> OUI\n? Est-ce que C ? [OUI|NON]\n"
         "> OUI\n? Est-ce que S ? [OUI|NON]\n> OUI\n? Est-ce que D ? [OUI|NON]\n> OUI\n.\n"
         "> #\n# A=v\n# C=v\n# D=v\n# G=v\n"},
        // Its goal, concluded after the return, would leave the second call with nothing to ask and no
        // return.
        {"the goal after the return", appelant_de("sous"), "SOUS", 2, 5,
         "? Est-ce qu'A ? [OUI|NON]\n> OUI\n? Est-ce que S ? [OUI|NON]\n> OUI\n= T\n? Est-ce que C ? "
         "[OUI|NON]\n"
         "> OUI\n? Est-ce que S ? [OUI|NON]\n> OUI\n= T\n? Est-ce que D ? [OUI|NON]\n> OUI\n.\n"
         "> #\n# A=v\n# C=v\n# D=v\n# G=v\n"},
    };
    for (const Cas& k : cas) {
        démarre(k.appelant);
        // Taken after the start, so that the count below covers only the lines printed while this
        // case's questions are answered.
        const std::size_t début = session.sortie.size();
        // The cases with two calls need five yeses: A, S, C, S again and D. The self-calling one
        // needs two: A and D.
        std::vector<std::string> réponses(k.oui, "OUI");
        réponses.emplace_back("#");
        EXPECT_EQ(transcription(réponses), k.attendu) << k.nom;
        const std::vector<std::string> sortie = lignes_après(session.sortie, début);
        EXPECT_EQ(appels_de(sortie, k.appelée), k.appels) << k.nom;
        EXPECT_TRUE(c().appelants.empty()) << k.nom;
        EXPECT_TRUE(c().mémoire.réserve.maj_base_réserve.empty()) << k.nom;
    }
}

TEST_F(SubExpertise, ARuleWhoseFileChangesAnAnswerFiresOnceAndItsCallIsMadeOnce)
{
    // Adds the revision messages to the test messages, as this test makes an answer change during
    // the consultation.
    files.add_file("C:\\Kavel\\kv.trd", std::string(messages_de_test) + std::string(messages_de_révision));
    // Reading this file turns A from "un", the answer given below, into "deux".
    files.add_file("C:\\Kavel\\deux.txt", "A = \"deux\"\r\n");
    files.add_file("C:\\Kavel\\sous.kv", base_file(R"(
entité("H","b","i",[])
entité("S","b","d",[contrainte(d(ind))])
entité("T","b","a",[])
règle("rS",[vr("S")],[vr("T"),vr("H"),rs("")])
proposition("H ?")
)"));
    struct Cas {
        std::string_view nom;
        std::string_view règles;
        std::string_view fin;
    };
    // What the caller concludes while the call waits comes after the return.
    const Cas cas[] = {
        // The rule opens a document, asks for the call, then reads the file.
        {"asked by the rule", R"(règle("rA2",[é("A",sy("deux"))],[vr("Y")])
règle("rC",[vr("C")],[proc(" \"ouverturefichier doc.txt",[],[]),as("sous"),red("deux.txt"),vr("Z")]))",
         "> OUI\n? Est-ce que S ? [OUI|NON]\n> OUI\n= T\n= Z\n= Y\n.\n"},
        // The change that the file makes leads to the call.
        {"asked by the change", R"(règle("rA2",[é("A",sy("deux"))],[vr("Y"),as("sous")])
règle("rC",[vr("C")],[proc(" \"ouverturefichier doc.txt",[],[]),red("deux.txt"),vr("Z")]))",
         "> OUI\n= Y\n? Est-ce que S ? [OUI|NON]\n> OUI\n= T\n= Z\n.\n"},
    };
    for (const Cas& k : cas) {
        // The opened document is the witness of how often rC fires, so the list must start empty
        // for each case.
        shell.opened.clear();
        // rB gives X a second support. A=un yields X at first, and once the file has changed A, X
        // still follows from B.
        démarre(a_puis_b_et_c(R"(règle("rB",[vr("B")],[vr("X")])
)" + std::string(k.règles)));
        const std::size_t début = session.sortie.size();
        // Answers A, B and C in turn, then S, which sous asks once it is called.
        const std::string t = transcription({"un", "OUI", "OUI", "OUI"});
        const std::vector<std::string> sortie = lignes_après(session.sortie, début);
        EXPECT_EQ(appels_de(sortie, "SOUS"), 1U) << k.nom << "\n" << t;
        // The change must be announced once too; reading the file a second time would not show in
        // the final values.
        EXPECT_EQ(std::ranges::count(sortie, "  A=deux"), 1) << k.nom;
        EXPECT_EQ(shell.opened.size(), 1U) << k.nom << ": the rule that read the file fired once";
        EXPECT_THAT(t, ::testing::EndsWith(std::string(k.fin))) << k.nom << "\n" << t;
        // The two cases conclude Y and Z in opposite orders, so the values are sorted to let one
        // expected list serve both.
        std::vector<std::string> connues = session.valeurs_connues();
        std::ranges::sort(connues);
        EXPECT_EQ(connues, (std::vector<std::string>{"# A=deux", "# B=v", "# C=v", "# G=v", "# X=v", "# Y=v",
                                                     "# Z=v"}))
            << k.nom;
        EXPECT_EQ(c().mémoire.assistant.la_base_courante->nom, "test") << k.nom;
    }
}

/// A base that asks "nom ?", concludes "fini nom" from a yes, then `à_la_fin`; at its start it concludes
/// `au_départ`, if any.
std::string base_qui_demande(std::string_view nom, std::string_view au_départ, std::string_view à_la_fin)
{
    // `à_la_fin` is pasted right after a conclusion and must begin with a comma, as `,rs("")`
    // does. `au_départ` opens its own list and must not.
    const std::string n(nom);
    std::string source = "entité(\"q\",\"b\",\"d\",[question(\"" + n + " ?\")])\n" + "entité(\"fini " + n +
                         "\",\"b\",\"a\",[])\n" + "règle(\"fin\",[vr(\"q\")],[vr(\"fini " + n + "\")" +
                         std::string(à_la_fin) + "])\n" + "proposition(\"fini " + n + " ?\")\n";
    // A rule without premises fires as the base starts, before its question is asked.
    if (!au_départ.empty())
        source += "règle(\"appel\",[],[" + std::string(au_départ) + "])\n";
    return source;
}

TEST_F(SubExpertise, ACallAskedForWhileAnotherIsCarriedOutIsMadeBeforeAnyQuestion)
{
    struct Cas {
        std::string_view nom;
        std::string_view test, u;
        std::string_view attendu;
    };
    const Cas cas[] = {
        // The called base asks for a call of its own as it starts.
        {"at the start", R"(as("u"))", R"(as("w"))",
         "? w ? [OUI|NON|JE NE SAIS PAS]\n> OUI\n= fini w\n? u ? [OUI|NON|JE NE SAIS PAS]\n"
         "> OUI\n= fini u\n? test ? [OUI|NON|JE NE SAIS PAS]\n> OUI\n= fini test\n.\n> #\n# q=v\n# fini "
         "test=v\n"},
        // The caller deferred a second call behind the first: it is made on the return.
        {"deferred", R"(as("u"),as("w"))", "",
         "? u ? [OUI|NON|JE NE SAIS PAS]\n> OUI\n= fini u\n? w ? [OUI|NON|JE NE SAIS PAS]\n"
         "> OUI\n= fini w\n? test ? [OUI|NON|JE NE SAIS PAS]\n> OUI\n= fini test\n.\n> #\n# q=v\n# fini "
         "test=v\n"},
    };
    for (const Cas& k : cas) {
        // All three bases name their question entity "q". An answer applied in the wrong base
        // would settle that base's own question, and its line would be missing from the
        // transcript.
        files.add_file("C:\\Kavel\\u.kv", base_file(base_qui_demande("u", k.u, R"(,rs(""))")));
        files.add_file("C:\\Kavel\\w.kv", base_file(base_qui_demande("w", "", R"(,rs(""))")));
        // In the first case test calls u and u calls w before anything is asked, so the questions
        // come as w, u, test. In the second, test asks for both calls and the order is u, w, test.
        démarre(base_qui_demande("test", k.test, ""));
        // Each answer is applied in the base that asked for it, and nothing is left held.
        EXPECT_EQ(transcription({"OUI", "OUI", "OUI", "#"}), k.attendu) << k.nom;
        EXPECT_TRUE(c().appelants.empty()) << k.nom;
        EXPECT_TRUE(c().mémoire.réserve.maj_base_réserve.empty()) << k.nom;
    }
}

TEST_F(SubExpertise, ACallDeferredBehindAMissingBaseIsMadeNext)
{
    files.add_file("C:\\Kavel\\fond.kv", base_file(base_appelée("f1", "fond fini", "F1 ?")));
    // One conclusion list asks for a base that does not exist and then for one that does; failure
    // of the first must not discard the second.
    démarre(R"(
entité("h1","b","d",[question("H1 ?")])
entité("haut fini","b","a",[])
règle("appel",[vr("h1")],[as("absente"),as("fond")])
règle("fin",[vr("h1")],[vr("haut fini")])
proposition("haut fini ?")
)");
    // What the caller concluded while the first call was pending is applied before the second is made.
    EXPECT_EQ(transcription({"OUI", "OUI", "#"}), "? H1 ? [OUI|NON|JE NE SAIS PAS]\n"
                                                  "> OUI\n= haut fini\n? F1 ? [OUI|NON|JE NE SAIS PAS]\n"
                                                  "> OUI\n= fond fini\n.\n"
                                                  "> #\n# h1=v\n# haut fini=v\n");
    EXPECT_TRUE(c().appelants.empty());
    // The transcript ends right after fond returns because the caller's goal was reached before
    // the call. The deferred queue is checked as well, since a leftover request would not show
    // there.
    EXPECT_TRUE(c().mémoire.consultation.faire_appel_expertise_différé.empty());
}

TEST_F(SubExpertise, ABaseThatCallsItselfWithAQuestionBetweenReturnsToEachCallerInTurn)
{
    // Three consultations of one base: each return takes one name off, so each caller is resumed.
    démarre(R"(
entité("q","b","d",[question("Q ?")])
entité("q2","b","d",[question("Q2 ?")])
entité("fin","b","a",[])
règle("R",[vr("q")],[as("test")])
règle("F",[fo("q"),vr("q2")],[vr("fin"),rs("")])
règle("G",[vr("q"),vr("q2")],[vr("fin"),rs("")])
proposition("fin ?")
)");
    // Two yeses to Q go two calls deep, and NON stops the descent because R needs q true. The
    // innermost base concludes fin through F; each resumed caller still has q true and asks Q2 for
    // G. The return asked for at the top has no caller and simply ends the consultation.
    EXPECT_EQ(transcription({"OUI", "OUI", "NON", "OUI", "OUI", "OUI"}),
              "? Q ? [OUI|NON|JE NE SAIS PAS]\n"
              "> OUI\n? Q ? [OUI|NON|JE NE SAIS PAS]\n"
              "> OUI\n? Q ? [OUI|NON|JE NE SAIS PAS]\n"
              "> NON\n? Q2 ? [OUI|NON|JE NE SAIS PAS]\n"
              "> OUI\n= fin\n? Q2 ? [OUI|NON|JE NE SAIS PAS]\n"
              "> OUI\n= fin\n? Q2 ? [OUI|NON|JE NE SAIS PAS]\n"
              "> OUI\n= fin\n.\n");
    EXPECT_TRUE(c().appelants.empty());
    EXPECT_TRUE(c().mémoire.réserve.expertise_appelante.empty());
}

TEST_F(SubExpertise, ARefusedSavedFactOfTheCalledBaseNamesItsFile)
{
    engine::BaseContents appelée = compiled(R"(entité("f1","b","d",[]))");
    // A quoted string is added as a saved fact; the file still encodes, and the refusal comes when
    // fond is loaded.
    appelée.faits.push_back(R"("pas un fait")");
    files.add_file("C:\\Kavel\\fond.kv", engine::encode_base(appelée));
    démarre(haut);
    transcription({"OUI"});
    // The yes to h1 has already led into milieu, so this one answers m1 and triggers the call to
    // fond. Taking a single step puts the error on the first line, and the last line shows milieu
    // going on to m2.
    session.répond("OUI");
    const std::vector<std::string> lignes = session.étape();
    ASSERT_FALSE(lignes.empty());
    EXPECT_THAT(lignes.front(), ::testing::StartsWith("error: C:\\Kavel\\fond.kv: "));
    EXPECT_EQ(lignes.back(), "? Est-ce que m2 ? [OUI|NON|JE NE SAIS PAS]");
}

TEST_F(SubExpertise, ABaseThatCallsItselfOrACycleOfBasesStopsWithARuntimeError)
{
    // autre calls test as soon as it starts, so a test that calls autre at its start closes a
    // cycle with no question to interrupt it.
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
            // The calls are chained inside the start itself, so the exception is expected from
            // here. The failure on the next line is reached only if the start returns normally.
            démarre(source);
            ADD_FAILURE() << appelé << ": the calls did not stop";
        } catch (const RuntimeError& erreur) {
            EXPECT_EQ(erreur.code(), 6301) << appelé;
        }
    }
    // The next consultation starts afresh, with no caller left.
    démarre(haut);
    // The aborted chain had stacked many callers; a new start must drop them, or the first return
    // would resume one of them.
    EXPECT_TRUE(c().appelants.empty());
    EXPECT_THAT(transcription({}), ::testing::EndsWith("? Est-ce que h1 ? [OUI|NON|JE NE SAIS PAS]\n"));
}

} // namespace
} // namespace kavel::testing
