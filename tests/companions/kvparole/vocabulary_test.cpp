/*
 * Checks how a phrase typed by hand is turned into the spelling that the vocabulary holds before
 * it is handed on. The fixture lays out a small C:\Kavel folder in fake files: the shell's
 * phrases, the user list, one library per user and an expertise. Each lookup reads those files
 * afresh, so a test first adds or replaces a file and then compares what comes back. A phrase that
 * matches nothing is expected back in its typed spelling.
 */
#include "companions/kvparole/vocabulary.h"

#include <gtest/gtest.h>

#include "tests/support/fake_files.h"
#include "tests/support/shipped_data.h"

namespace kavel::kvparole {
namespace {

// Fields three and five differ in two records. For "Répète" the capital of the third is expected
// back; for the last record, typing the third field in full is not recognised.
constexpr std::string_view kavel_min =
    "expr_min(\"kavel identité\",\"Identité\",\"Kavel\",\"\",\"Kavel\")\n"
    "expr_min(\"kavel\",\"\",\"Réponse N\",\"\",\"Réponse N\")\n"
    "expr_min(\"kavel\",\"\",\"Répète\",\"\",\"répète\")\n"
    "expr_min(\"kavel commande\",\"\",\"Kavel ferme tout\",\"\",\"Kavel ferme tout\")\n"
    "expr_min(\"kavel commande\",\"@recherche\",\"Kavel cherche de nouveaux programmes\",\"\",\"Kavel "
    "cherche\")\n";

class TypedPhrases : public ::testing::Test {
protected:
    TypedPhrases()
    {
        files.add_file("C:\\Kavel\\kavel.min", kavel_min);
        // Both a current user and a master are named here, and the current one wins: Élise.ctx
        // counts and moi.ctx does not.
        files.add_file("C:\\Kavel\\biblio.uti", "nom_utilisateur(\"Élise\")\nutilisateur_actuel(\"Élise\")\n"
                                                "kavelmaster(\"moi\")\n");
        // The three \x95 marks are what sets the selected shortcut, Calculette, apart from Oublié.
        // The literal is broken after them because a hex escape runs on through every hex digit,
        // and would swallow the "Ca" that follows.
        files.add_file("C:\\Kavel\\Élise.ctx",
                       "exe(\"Jeux\",\"Échecs [le grand jeu]\",\"C:\\\\ECHECS.EXE\",\"C:\\\\\")\n"
                       "docu(\"doc\",\"C:\\\\Lettre.doc\",\"Lettre à Noël\")\n"
                       "docu(\"doc\",\"C:\\\\Brouillon.doc\",\"\")\n"
                       "lnk_dossier(\"Outils\",\"\x95\x95\x95"
                       "Calculette\",\"C:\\\\CALC.EXE\",\"C:\\\\\",\"Calc\")\n"
                       "lnk_dossier(\"Outils\",\"Oublié\",\"C:\\\\OUBLI.EXE\",\"C:\\\\\",\"Oublié\")\n");
        // An empty file is enough, as the phrase comes from the file's name.
        files.add_file("C:\\Kavel\\programmes\\Découverte.kav", "");
        files.add_file("C:\\Kavel\\moi.ctx", "exe(\"Jeux\",\"Maître\",\"C:\\\\M.EXE\",\"C:\\\\\")\n");
    }

    // Reads the vocabulary again at each call, so changes made to `files` beforehand take effect.
    std::string heard(std::string_view typed) { return VocabulaireReconnu::lu(files).orthographe(typed); }

    testing::FakeFiles files;
};

TEST_F(TypedPhrases, AreHandedInAsTheVocabularySpellsThem)
{
    // Case, accents and repeated spaces do not count in the comparison. The N of "Réponse N"
    // stands for digits, with or without a space before them: "réponse12" gives "Réponse 12".
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"Répète", "Répète"},
        {"repete", "Répète"},
        {"  KAVEL   ferme tout ", "Kavel ferme tout"},
        {"kavel echecs", "Kavel Échecs"},               // said without its bracketed remark
        {"kavel lettre a noel", "Kavel Lettre à Noël"}, // a selected document
        {"kavel calculette", "Kavel Calculette"},       // a selected folder shortcut
        {"kavel decouverte", "Kavel Découverte"},       // an expertise
        {"reponse 2", "Réponse 2"},
        {"réponse12", "Réponse 12"},
        {"kavel imprimer lettre a noel", "Kavel imprimer Lettre à Noël"}, // a document that prints
        {"kavel imprimer calculette", "kavel imprimer calculette"},       // a program does not
        {"kavel oublié", "kavel oublié"},                                 // a shortcut that is not selected
        {"kavel maitre", "kavel maitre"},                                 // another user's program
        {"reponse deux", "reponse deux"},                                 // no number
        {"  bonjour  ", "bonjour"},
        {"kavel cherche de nouveaux programmes",
         "kavel cherche de nouveaux programmes"}, // a record name only
    };
    for (auto [typed, handed] : cases)
        EXPECT_EQ(heard(typed), handed) << typed;
}

TEST_F(TypedPhrases, WithoutACurrentUserTheMasterUsersLibraryCounts)
{
    // With no utilisateur_actuel record, kavelmaster picks moi.ctx; Élise.ctx is still there but
    // is no longer read.
    files.save("C:\\Kavel\\biblio.uti", "nom_utilisateur(\"moi\")\nkavelmaster(\"moi\")\n");
    EXPECT_EQ(heard("kavel maitre"), "Kavel Maître");
    EXPECT_EQ(heard("kavel echecs"), "kavel echecs");
}

TEST_F(TypedPhrases, AUserNameThatCannotNameAFileReadsNoLibrary)
{
    // This file lies exactly where "..\ailleurs" would lead from C:\Kavel, so an unchanged phrase
    // shows that the name was refused, not that the file was missing.
    files.add_file("C:\\ailleurs.ctx", "exe(\"Jeux\",\"Ailleurs\",\"C:\\\\A.EXE\",\"C:\\\\\")\n");
    files.save("C:\\Kavel\\biblio.uti", "utilisateur_actuel(\"..\\\\ailleurs\")\n");
    EXPECT_EQ(heard("kavel ailleurs"), "kavel ailleurs");
    EXPECT_EQ(heard("repete"), "Répète") << "the shell's own phrases still count";
}

// The answers to a program's question reach the shell in the capitals that it compares them with; a yes
// or a no it folds itself.
TEST(TypedPhrasesAlone, TheAnswersToAProgramsQuestionComeAsTheShippedVocabularySpellsThem)
{
    testing::FakeFiles files;
    files.add_file("C:\\Kavel\\kavel.min", testing::shipped_text("kavel.min"));
    const VocabulaireReconnu v = VocabulaireReconnu::lu(files);
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"annuler", "ANNULER"},
        {"Retour", "RETOUR"},
        {"oui", "oui"},
    };
    for (auto [typed, handed] : cases)
        EXPECT_EQ(v.orthographe(typed), handed) << typed;
}

TEST(TypedPhrasesAlone, WithoutTheShellsVocabularyArePassedOnAsTyped)
{
    // Not even kavel.min exists here; reading must still give a usable, empty vocabulary.
    testing::FakeFiles files;
    EXPECT_EQ(VocabulaireReconnu::lu(files).orthographe("kavel carnet"), "kavel carnet");
}

} // namespace
} // namespace kavel::kvparole
