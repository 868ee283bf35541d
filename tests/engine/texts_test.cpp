/*
 * Covers the sentences the engine writes and reads: the table of numbered messages, propositions
 * typed as text, the wording of values and the laid-out deduction lines. Apart from the two tests
 * of the table itself, each test works on the consultation c(), often after démarre has loaded a
 * base given as text. Written lines gather in session.sortie until a test clears it, while
 * session.étape() hands back what was noted since its last call, with the engine's own remarks
 * starting with "!". A check that follows earlier output therefore has to empty both first.
 */
#include "tests/engine/engine_fixture.h"

#include "engine/texts/deduction_lines.h"
#include "engine/texts/messages.h"
#include "engine/texts/propositions.h"
#include "engine/texts/value_texts.h"
#include "platform/text/runtime_error.h"

#include <gmock/gmock.h>

#include <limits>

namespace kavel::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::SizeIs;

// Both calls fill one table. 1004 keeps the "NON" of the first, and the "PAS" that the second
// brings is dropped without an error. The input mixes CRLF and LF and its last line has no line
// end, yet every line must be read.
TEST(Messages, TheFirstTextOfANumberWinsAndEscapesAreRead)
{
    engine::Messages messages;
    messages.consult("wxy(1004,\"NON\",0)\r\nwxy(7,\"deux\\nlignes \\\"ici\\\"\",-3)\n", "kv.trd");
    messages.consult("wxy(1004,\"PAS\",0)\nwxy(8,\"\",1)", "init.trd");
    EXPECT_EQ(*messages.find(1004), "NON");
    EXPECT_EQ(*messages.find(7), "deux\nlignes \"ici\"");
    // A text may be empty: 8 is found and holds nothing, whereas the unknown 9 gives a null
    // pointer.
    EXPECT_EQ(*messages.find(8), "");
    EXPECT_EQ(messages.find(9), nullptr);
}

TEST(Messages, ABadLineIsAnErrorThatNamesItsFileAndLine)
{
    engine::Messages messages;
    try {
        messages.consult("wxy(1,\"un\",0)\nwxy(2,trois,0)\n", "kv.trd");
        FAIL();
    } catch (const RuntimeError& error) {
        EXPECT_GE(error.code(), 1400);
        EXPECT_LT(error.code(), 1500);
        EXPECT_THAT(error.message(), ::testing::HasSubstr("kv.trd"));
        EXPECT_THAT(error.message(), ::testing::HasSubstr("2"));
    }
    EXPECT_EQ(*messages.find(1), "un"); // the lines before the bad one are kept
}

using MessagesWritten = Consultation;

TEST_F(MessagesWritten, WriteWxyShowsTheNumberThenWritesTheText)
{
    démarre(R"(entité("a","b","d",[])
proposition("a ?"))");
    // Takes away the notes of the start, so that the first check below sees those of write_wxy
    // alone.
    session.étape();
    const auto notes = [&] {
        std::vector<std::string> lignes = session.étape();
        std::erase_if(lignes, [](const std::string& l) { return !l.starts_with("!"); });
        return lignes;
    };
    session.sortie.clear();
    EXPECT_TRUE(engine::write_wxy(c(), 160));
    EXPECT_THAT(notes(), ElementsAre("! write wxy: 160"));
    EXPECT_THAT(session.sortie, ElementsAre("Retour à la consultation précédente"));

    session.sortie.clear();
    // An unknown number is noted first and reported missing after that, and the call returns
    // false.
    EXPECT_FALSE(engine::write_wxy(c(), 9999));
    EXPECT_THAT(notes(), ElementsAre("! write wxy: 9999", "! manque un wxy: 9999"));
    c().mémoire.consultation.ref_bidon.retire_tous(); // as before any consultation
    // With no ref_bidon fact left, 160 is still noted but its text, though present, is not
    // written. The last check covers the 9999 call too, since sortie is not cleared in between.
    EXPECT_FALSE(engine::write_wxy(c(), 160));
    EXPECT_THAT(notes(), ElementsAre("! write wxy: 160"));
    EXPECT_TRUE(session.sortie.empty());
}

using Propositions = Consultation;

// The reader must be stricter than strtod, which takes nan, inf, infinity and 0x10 as numbers.
// These are refused, as are 1e999, which overflows a double, and a decimal comma. Blanks around
// the number and an exponent are accepted: "-3e2" becomes -300.
TEST_F(Propositions, ANumberIsReadInItsPlainFormOnly)
{
    démarre(R"(entité("n","r","d",[])
entité("a","b","d",[])
proposition("a ?"))");
    session.étape();
    const struct {
        const char* texte;
        const char* valeur; ///< Nothing for an erroneous proposition.
    } cas[] = {
        {"n = 12.5", "# n=12.5"},  {"n =  -3e2  ", "# n=-300"}, {"n = nan", nullptr},   {"n = inf", nullptr},
        {"n = infinity", nullptr}, {"n = 0x10", nullptr},       {"n = 1e999", nullptr}, {"n = 12,5", nullptr},
    };
    for (const auto& k : cas) {
        // Forgets the value of the case before, which would otherwise still be listed as known.
        c().mémoire.consultation.b.clear();
        engine::traite_proposition(c(), k.texte);
        const std::vector<std::string> lignes = session.étape();
        if (k.valeur) {
            EXPECT_THAT(session.valeurs_connues(), ElementsAre(k.valeur)) << k.texte;
            continue;
        }
        EXPECT_TRUE(session.valeurs_connues().empty()) << k.texte;
        // The refused text is quoted unchanged, in the first line of the step.
        EXPECT_EQ(lignes.front(), std::string("! Proposition erronnée: ") + k.texte);
    }
}

TEST_F(Propositions, MissingWordsForTodayAndForNegationAreReported)
{
    // The message file has to be in place before démarre, since the missing 1037 is already
    // reported by the first step.
    files.add_file("C:\\Kavel\\kv.trd", "wxy(65,\"Est-ce que \",0)\n");
    démarre(R"(entité("a","b","d",[])
entité("b","b","d",[])
proposition("b ?"))");
    EXPECT_THAT(session.étape(), ::testing::Contains("! manque un wxy: 1037"));
    // Negation needs text 1004. Without it the proposition is refused as a whole: both notes
    // appear and no value is recorded for a.
    engine::traite_proposition(c(), "NON a");
    EXPECT_THAT(session.étape(),
                ::testing::IsSupersetOf({"! manque un wxy: 1004", "! Proposition erronnée: NON a"}));
    EXPECT_TRUE(session.valeurs_connues().empty());
}

using ValueTexts = Consultation;

TEST_F(ValueTexts, AMissingWordFallsBackWhereTheTextHasAnotherAndIsAskedForOnlyWhereNeeded)
{
    // Without 1003, 1036 and 125.
    files.add_file("C:\\Kavel\\kv.trd", "wxy(65,\"Est-ce que \",0)\nwxy(1024,\"Lecture de\",0)\n"
                                        "wxy(126,\"On connaît \",0)\nwxy(76,\" n'est aucune de\",0)\n"
                                        "wxy(77,\" \",0)\n");
    démarre(R"(entité("a","b","d",[])
entité("couleur","s","d",[valeurs(["rouge","vert"])])
proposition("a ?"))");
    session.étape();
    const engine::EntitéRef a = entité("a"), couleur = entité("couleur");
    const engine::SymboleRef rouge = c().base->symbole("rouge"), vert = c().base->symbole("vert");
    // In the first two cases another text stands in, 1024 for 1036 and 126 for 125, and the gap is
    // still noted. A difference from a list needs 76 and 77, both present. A difference from one
    // symbol has nothing to replace 1003 and comes out empty with a note. The date and ref_bidon
    // cases are empty without a note, so no missing word was asked for.
    const struct {
        engine::Valeur forme;
        const char* texte;
        std::vector<std::string> notes;
    } cas[] = {
        {engine::Valeur::red(""), "Lecture de ", {"! manque un wxy: 1036"}},
        {engine::Valeur::c(a), "On connaît a", {"! manque un wxy: 125"}},
        {engine::Valeur::di(couleur, engine::Valeur::l({rouge, vert})),
         "couleur n'est aucune de rouge vert",
         {}},
        {engine::Valeur::di(couleur, engine::Valeur::da("1/1/2000")), "", {}},
        {engine::Valeur::di(couleur, engine::Valeur::sy(rouge)), "", {"! manque un wxy: 1003"}},
        {engine::Valeur::é(engine::ref_bidon, engine::Valeur::sy(rouge)), "", {}},
    };
    for (const auto& k : cas) {
        EXPECT_EQ(engine::texte_liste_a(c(), k.forme), k.texte) << k.texte;
        std::vector<std::string> lignes = session.étape();
        std::erase_if(lignes, [](const std::string& l) { return !l.starts_with("!"); });
        // The notes are compared whole, so a needless request for a word fails as surely as a
        // wrong text.
        EXPECT_EQ(lignes, k.notes) << k.texte;
    }
}

using DeductionLines = Consultation;

// Numbered words, so that a lost or swapped one shows: mots(3) is "mot0 mot1 mot2". The 60 words
// used below make 349 characters, enough for several lines.
std::string mots(std::size_t n)
{
    std::string texte;
    for (std::size_t k = 0; k < n; ++k)
        texte += (k == 0 ? "mot" : " mot") + std::to_string(k);
    return texte;
}

/// The text again from wrapped lines: each line's blanks trimmed, the lines joined by one blank.
std::string sans_retrait(const std::vector<std::string>& lignes)
{
    std::string texte;
    for (const std::string& l : lignes) {
        // Only leading blanks go. Each line needs a character other than a blank: without one the
        // position is npos, and substr throws std::out_of_range.
        const std::size_t début = l.find_first_not_of(' ');
        texte += (texte.empty() ? "" : " ") + l.substr(début);
    }
    return texte;
}

// The layout gives way in steps. The prefix " DED : " takes 7 characters, so a name of 92 with
// "=X" makes 101 and stays whole. One letter more makes 102, and the prefix " * : " brings the
// line down to 100. Where that is not enough, the value leaves the name's line: 60 characters go
// behind 40 blanks, while 150 are cut into 101 and 49.
TEST_F(DeductionLines, AreLaidOutWithinTheWidth)
{
    const std::string n92(92, 'N');
    const std::string n60(60, 'N');
    const std::string v60(60, 'V');
    const std::string v150(150, 'V');
    struct Cas {
        std::string nom, valeur;
        std::vector<std::string> lignes;
    } const cas[] = {
        {"pluie", "forte", {" DED : pluie=forte"}},
        {n92, "X", {" DED : " + n92 + "=X"}},                            // 101 characters: whole
        {n92 + "N", "X", {" * : " + n92 + "N=X"}},                       // 102: shortened prefix
        {n60, v60, {" DED : " + n60 + "=", std::string(40, ' ') + v60}}, // the value right-justified
        {"pluie", v150, {" DED : pluie=", v150.substr(0, 101), v150.substr(101)}},
    };
    for (const Cas& k : cas) {
        session.sortie.clear();
        engine::écrire2(c(), engine::préfixe_déduction, k.nom, "=", k.valeur, engine::ref_bidon);
        EXPECT_EQ(session.sortie, k.lignes) << k.nom.size() << " + " << k.valeur.size();
    }
}

// A real reads the same whatever runtime the program was built with: the exponent has two digits, and
// a not-a-number read from a base file keeps its sign.
TEST_F(DeductionLines, TellARealWithSixSignificantDigitsOrSixDecimals)
{
    struct Cas {
        double x;
        std::string général, décimales;
    } const cas[] = {
        {3.5, "3.5", "3.500000"},
        {0.00001, "1e-05", "0.000010"},
        {123456789, "1.23457e+08", "123456789.000000"},
        {-std::numeric_limits<double>::quiet_NaN(), "-nan", "-nan"},
    };
    for (const Cas& k : cas) {
        for (bool décimales : {false, true}) {
            // The fact numérique_double switches from six significant digits to six decimals. It
            // is withdrawn first each time, because the case before leaves it set.
            c().mémoire.consultation.numérique_double.retire_tous();
            if (décimales)
                c().mémoire.consultation.numérique_double.asserte();
            session.sortie.clear();
            ASSERT_TRUE(engine::écrire1(c(), engine::préfixe_déduction, "taux", engine::Valeur::r(k.x),
                                        engine::ref_bidon));
            EXPECT_THAT(session.sortie, ElementsAre(" DED : taux=" + (décimales ? k.décimales : k.général)));
        }
    }
}

TEST_F(DeductionLines, WrapALongTextOnIndentedLinesAndCutAWordTooLongForOne)
{
    // Words that can break at blanks, a run of 250 letters with no blank to break at, and a word
    // of 99 letters, which behind an indent of three would reach 102, one more than the 101 seen
    // to fit above.
    for (const std::string& texte : {mots(60), std::string(250, 'x') + " fin", "a " + std::string(99, 'y')}) {
        session.sortie.clear();
        engine::écrire2(c(), engine::préfixe_déduction, texte, "", "", engine::ref_bidon);
        ASSERT_THAT(session.sortie, SizeIs(::testing::Gt(1u)));
        for (std::size_t k = 0; k < session.sortie.size(); ++k) {
            EXPECT_LE(session.sortie[k].size(), engine::largeur_ligne);
            EXPECT_NE(session.sortie[k].find_first_not_of(' '), std::string::npos);
            if (k > 0) {
                EXPECT_TRUE(session.sortie[k].starts_with("   ")) << session.sortie[k];
            }
        }
        std::string attendu = " DED : " + texte;
        std::string obtenu = sans_retrait(session.sortie);
        // Blanks are taken out of both sides, because sans_retrait puts one where a long word was
        // cut and the text had none. Equality then shows that no other character was lost, doubled
        // or moved.
        std::erase(attendu, ' ');
        std::erase(obtenu, ' ');
        EXPECT_EQ(obtenu, attendu);
    }
}

TEST_F(DeductionLines, TellRealsDifferencesAndTheEndOfTheConsultation)
{
    // Loading this base is enough to make its rules conclude. The entity muet, declared with "d"
    // where the others have "a", gets no line. R2 and R3 reach the same difference, which is told
    // once although ds ends with two entries. R4 both writes its line and sets
    // fin_de_consultation.
    démarre(R"(
        entité("taux","r","a",[])
        entité("couleur","s","a",[valeurs(["rouge","vert","bleu"])])
        entité("FIN DE CONSULTATION","b","a",[])
        entité("muet","b","d",[])
        règle("R1",[],[é("taux",r(3.5)),vr("muet")])
        règle("R2",[],[di("couleur",sy("rouge"))])
        règle("R3",[],[di("couleur",sy("rouge"))])
        règle("R4",[],[vr("FIN DE CONSULTATION")])
        fait(numérique_double)
    )");
    EXPECT_THAT(session.sortie, ElementsAre(" DED : taux=3.500000", " DED : couleur différent de rouge",
                                            " DED : FIN DE CONSULTATION"));
    EXPECT_EQ(c().mémoire.consultation.ds.size(), 2u);
    EXPECT_TRUE(c().mémoire.consultation.fin_de_consultation);
}

} // namespace
} // namespace kavel::testing
