/*
 * Checks how names from vocabulary files, documents, programs and shortcuts become lists, and how
 * a list is handed to the program that uses it. The Listes tests call the list functions directly
 * on a library of their own; the others mostly speak a phrase to the shell and look at the command
 * line it starts. A phrase works there only after it has been appended to expr_min with its
 * command, and liste.exe or videzora.exe has to exist among the simulated files. Several tests
 * reuse one bench, so counts of started programs add up from one phrase to the next.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/voiceshell/scenario.h"
#include "voiceshell/lists.h"

namespace kavel::voiceshell {
namespace {

using ::testing::ElementsAre;

/// Expressions laid out as a vocabulary file: 100 characters each, on one line.
std::string champs(std::initializer_list<std::string_view> expressions, std::string_view reste = "")
{
    // The remainder is added without padding, so it is a field shorter than the others. The second
    // line begins with "Kavel" too, to show that nothing past the first line becomes a name.
    std::string ligne;
    // An expression must not be longer than largeur_expression: the subtraction below is unsigned
    // and would wrap round to a huge number of blanks.
    for (std::string_view e : expressions)
        ligne += std::string(e) + std::string(largeur_expression - e.size(), ' ');
    return ligne + std::string(reste) + "\r\nKavel deuxième ligne" + std::string(90, ' ');
}

// A bench with its own settings and library, separate from those inside the shell, so that
// liste_softs can be given exactly this content.
struct Listes : Banc {
    Listes()
    {
        // One ending is written with its dot and one without. The names expected below include the
        // txt documents but not "Rapport", the doc one.
        library::Groupe textes{"Textes", {{"Lettres", {".txt", "doc"}}}};
        config.groupe.append(textes);
        bibliothèque.docu.append({"txt", "C:\\a.txt", "Zoo"});
        bibliothèque.docu.append({"txt", "C:\\b.txt", "Élan"});
        // A name made of blanks gives no entry in the list.
        bibliothèque.docu.append({"txt", "C:\\c.txt", "   "});
        bibliothèque.docu.append({"doc", "C:\\d.doc", "Rapport"});
        // Names from the .asr file come out as "prog", those from the .min file as "base". "autre
        // chose" lacks the "Kavel " prefix and is left out, and so is the short remainder "Kavel
        // coupé".
        fichiers.add_file("C:\\Kavel\\genkavel.asr",
                          champs({"Kavel Zèbre", "Kavel Zoo", "autre chose"}, "Kavel coupé"));
        fichiers.add_file("C:\\Kavel\\genkavel.min",
                          champs({"Kavel elan", "Kavel imprimer Zoo", "Kavel piste 2", "Kavel piste 1",
                                  "Kavel piste 3", "Kavel piste 5", "Kavel 1er", "Kavel ELAN"}));
    }
    // The list is built again from the files at each call, so a test can add a file between two
    // calls and compare the results.
    std::vector<std::string> noms(const std::optional<std::string>& utilisateur = "Paul")
    {
        std::vector<std::string> out;
        for (const Soft& s :
             liste_softs(fichiers, config, bibliothèque, utilisateur, "Kavel ", coquille.vocabulaire()))
            out.push_back(s.genre + ":" + s.nom);
        return out;
    }
    library::ConfigBiblio config;
    library::BiblioCtx bibliothèque;
};

TEST(SoftwareList, NamesComeOnceSortedFoldedWithTheTracksGrouped)
{
    Listes l;
    // Zoo is both a program and a document but appears once, as the document. Élan, elan and ELAN
    // sort side by side and all stay, since they are different texts. Tracks 2, 1, 3 and 5 become
    // "piste 1 ... 3" and a lone "piste 5", because 4 is missing. The phrase for printing Zoo
    // gives no name.
    EXPECT_THAT(l.noms(), ElementsAre("base:1er", "Textes:Élan", "base:elan", "base:ELAN",
                                      "base:piste 1 ... 3", "base:piste 5", "prog:Zèbre", "Textes:Zoo"));
    // The user's own vocabulary is read instead of the general one.
    l.fichiers.add_file("C:\\Kavel\\Paul.asr", champs({"Kavel Mon jeu"}));
    // The new name sorts after ELAN and before the tracks, hence index 4.
    EXPECT_EQ(l.noms()[4], "prog:Mon jeu");
    // One name fewer than the eight that Paul gets both before and after his own file is added.
    EXPECT_EQ(l.noms(std::nullopt).size(), 7u);

    // Marked, each kind filled up to whole pages; the list reader gets the names alone.
    std::vector<std::string> tous = retrouve_liste_softs("tous", l.fichiers, l.config, l.bibliothèque, "Paul",
                                                         "Kavel ", l.coquille.vocabulaire());
    // Three kinds in pages of 12: five bases and 7 blanks, one program and 11 blanks, two
    // documents and 10 blanks, so the kinds begin at 0, 12 and 24.
    ASSERT_EQ(tous.size(), 36u);
    EXPECT_EQ(tous[0], "\x95 1er");
    EXPECT_EQ(tous[4], "\x95 piste 5");
    EXPECT_EQ(tous[5], "");
    EXPECT_EQ(tous[12], "\x95 Mon jeu");
    EXPECT_EQ(tous[24], "\x95 Élan");
    EXPECT_EQ(tous[35], "");
    // The blanks and the leading marks go, while the order by kind stays; the names are not sorted
    // together again.
    EXPECT_THAT(noms_à_lire(tous),
                ElementsAre("1er", "elan", "ELAN", "piste 1 ... 3", "piste 5", "Mon jeu", "Élan", "Zoo"));
}

TEST(ListsReadAloud, AListGoesToTheListReaderWithTheTaskWindowToReturnTo)
{
    Banc b;
    b.coquille.vocabulaire().expr_min.append(
        {"kavel commande", "", "Kavel liste des expertises", "", "Kavel liste Programmes"});
    b.coquille.vocabulaire().expr_min.append(
        {"kavel commande", "", "Kavel liste des commandes", "", "Kavel liste Commandes"});
    b.fichiers.add_file("C:\\Kavel\\liste.exe");
    b.fichiers.add_file("C:\\Kavel\\programmes\\jeux.kav");
    b.fichiers.add_file("C:\\Kavel\\programmes\\réveil.kav");
    b.fichiers.add_file("C:\\Kavel\\programmes\\notes.kavx");
    // An expertise that has a generator, here at seven o'clock, is left out of the list, as is the
    // file whose extension is .kavx. That leaves "jeux" alone.
    b.coquille.générateurs().faits_générateurs.append({"réveil", {Heu{7, 0}}});

    EXPECT_EQ(b.coquille.interprète("Kavel liste des expertises", Origine::parole), Issue::prise);
    ASSERT_EQ(b.écran.démarrés.size(), 1u);
    EXPECT_EQ(b.écran.démarrés[0].program, "C:\\Kavel\\liste.exe");
    // The title is the phrase without its "Kavel ", and each name is followed by a semicolon, the
    // last one included.
    EXPECT_EQ(b.écran.démarrés[0].parameters, "/h1 /Tliste des expertises /Ljeux;");
    EXPECT_EQ(b.bureau.textes[b.bureau.transit], "OK liste des expertises");

    b.coquille.interprète("Kavel liste des commandes", Origine::parole);
    ASSERT_EQ(b.écran.démarrés.size(), 2u);
    // The fixed phrases come first, then those of the vocabulary in the order they were appended.
    EXPECT_EQ(b.écran.démarrés[1].parameters,
              "/h1 /Tliste des commandes /LRéponse N;répète;Reviens en arrière;Kavel tais-toi;Kavel parle;"
              "Kavel liste des X;Kavel liste des expertises;Kavel liste des commandes;");

    b.fichiers.add_file("C:\\Kavel\\genkavel.min", "");
    // A documents tab, traced as built; a kind that is also a program category lists the programs.
    library::Groupe cartes{"Cartes", {{"Cartes", {".crt"}}}};
    library::Groupe jeux{"Jeux", {{"Plateau", {".pla"}}}};
    b.coquille.config_biblio().groupe.append(cartes);
    b.coquille.config_biblio().groupe.append(jeux);
    b.coquille.bibliothèque().docu.append({"crt", "C:\\belote.crt", "Belote"});
    b.coquille.bibliothèque().docu.append({"pla", "C:\\dames.pla", "Dames"});
    b.traces.clear();
    b.coquille.interprète("Kavel liste des Cartes", Origine::parole);
    ASSERT_EQ(b.écran.démarrés.size(), 3u);
    EXPECT_EQ(b.écran.démarrés[2].parameters, "/h1 /Tliste des Cartes /LBelote;");
    // The trace shows the whole page as it was built, one name and 11 blanks, although the
    // reader's command line carries the name alone.
    const std::string page = "[\"\x95 Belote\"" + [] {
        std::string vides;
        for (int i = 0; i < 11; ++i)
            vides += ",\"\"";
        return vides;
    }() + "]";
    // The traces may hold other lines as well, and their order is not checked.
    EXPECT_THAT(b.traces,
                ::testing::IsSupersetOf({std::string("retrouve_liste_softs Cartes"), "Lsofts " + page,
                                         std::string(""), b.écran.démarrés[2].parameters}));
    // "Jeux" is now a document group and a program category at once. The program Échecs is listed
    // and the document Dames is not; this list is also traced without blanks to fill a page.
    b.coquille.config_biblio().rubriques.append({{"Bureau", "Jeux"}});
    b.coquille.bibliothèque().exe.append({"Jeux", "Échecs", "C:\\echecs.exe", ""});
    b.traces.clear();
    b.coquille.interprète("Kavel liste des Jeux", Origine::parole);
    ASSERT_EQ(b.écran.démarrés.size(), 4u);
    EXPECT_EQ(b.écran.démarrés[3].parameters, "/h1 /Tliste des Jeux /LÉchecs;");
    EXPECT_THAT(b.traces, ::testing::IsSupersetOf({std::string("[\"Bureau\",\"Jeux\"]"),
                                                   std::string("Lsofts [\"\x95 Échecs\"]")}));

    // A kind with nothing in it.
    b.coquille.interprète("Kavel liste des Dames", Origine::parole);
    // "Dames" names a document, not a kind. The reader is not started and the user is told
    // instead.
    EXPECT_EQ(b.écran.démarrés.size(), 4u);
    EXPECT_EQ(b.bureau.textes[b.bureau.transit], "Cette liste est vide");
}

TEST(ListsReadAloud, FolderShortcutsComeByFolderInAlphabeticalOrderAndOnlyWhenSelected)
{
    Banc b;
    b.coquille.vocabulaire().expr_min.append(
        {"kavel commande", "", "Kavel mes dossiers", "", "Kavel liste Dossiers"});
    b.fichiers.add_file("C:\\Kavel\\liste.exe");
    library::BiblioCtx& l = b.coquille.bibliothèque();
    l.lnk_dossier.append({"Jeux", "\x95\x95\x95Solitaire", "C:\\SOL.EXE", "", ""});
    // Without the three leading marks a shortcut does not count as selected.
    l.lnk_dossier.append({"Jeux", "Caché", "C:\\CACHE.EXE", "", ""});
    l.lnk_dossier.append({"Bureau", "\x95\x95\x95Tableur", "C:\\TAB.EXE", "", ""});
    // The literal is split because "D" and "a" are hexadecimal digits and would otherwise be read
    // as part of the \x95 escape.
    l.lnk_dossier.append({"Jeux",
                          "\x95\x95\x95"
                          "Dames",
                          "C:\\DAMES.EXE", "", ""});
    // The folder is compared without regard to case, so Notes joins Tableur under "Bureau". Within
    // a folder the shortcuts keep the order they were added in: Solitaire stays before Dames.
    l.lnk_dossier.append({"bureau", "\x95\x95\x95Notes", "C:\\NOTES.EXE", "", ""});
    EXPECT_THAT(liste_dossiers(l), ElementsAre("Tableur", "Notes", "Solitaire", "Dames"));

    b.coquille.interprète("Kavel mes dossiers", Origine::parole);
    ASSERT_EQ(b.écran.démarrés.size(), 1u);
    EXPECT_EQ(b.écran.démarrés[0].parameters, "/h1 /Tmes dossiers /LTableur;Notes;Solitaire;Dames;");
}

// Asked for by the user, the folders' list is confirmed with an "OK" that takes the place of whatever was
// waiting to be said; asked for otherwise (a recording, a generator), what was waiting is said first.
TEST(ListsReadAloud, FoldersAskedForByTheUserAreConfirmedElseWhatWasWaitingGoesOn)
{
    for (bool de_l_utilisateur : {true, false}) {
        Banc b;
        b.coquille.vocabulaire().expr_min.append(
            {"kavel commande", "", "Kavel mes dossiers", "", "Kavel liste Dossiers"});
        b.fichiers.add_file("C:\\Kavel\\liste.exe");
        b.coquille.bibliothèque().lnk_dossier.append(
            {"Jeux", "\x95\x95\x95Solitaire", "C:\\SOL.EXE", "", ""});
        b.coquille.mémoire().dialogue.ppasr.append({"Il est sept heures"});
        b.coquille.traite_log_reconnu("Kavel mes dossiers", de_l_utilisateur);
        // The list is read by an explicit call here, whereas interprète alone is enough to start
        // the reader in the tests above.
        b.coquille.lecture_liste_softs();
        ASSERT_EQ(b.écran.démarrés.size(), 1u) << de_l_utilisateur;
        EXPECT_EQ(b.écran.démarrés[0].parameters, "/h1 /Tmes dossiers /LSolitaire;");
        // What was said and what still waits go into one sequence, the latter marked "à dire", so
        // a single comparison covers both.
        std::vector<std::string> dits = b.bureau.dits();
        for (const engine::Nommé& p : b.coquille.mémoire().dialogue.ppasr)
            dits.push_back("à dire " + p.nom);
        if (de_l_utilisateur) {
            // The waiting phrase is in neither part: it was dropped, not merely delayed.
            EXPECT_THAT(dits, ElementsAre("OK mes dossiers", "à dire OK"));
        } else {
            EXPECT_THAT(dits, ElementsAre("Il est sept heures", "OK mes dossiers"));
        }
    }
}

} // namespace
} // namespace kavel::voiceshell

namespace kavel::voiceshell {
namespace {

TEST(SpokenVocabulary, TheLibraryGivesExpressionsAndTheProgramsListItsFunctions)
{
    Banc b;
    library::BiblioCtx bibliothèque;
    // The part in brackets is not spoken: the expression becomes "Kavel Tableur".
    bibliothèque.exe.append({"Bureau", "Tableur [bureau]", "C:\\t.exe", ""});
    bibliothèque.docu.append({"doc", "C:\\a.doc", "Rapport"});
    bibliothèque.docu.append({"doc", "C:\\b.doc", "Rapport"});
    bibliothèque.docu.append({"DOC", "C:\\c.doc", "Devis"});
    bibliothèque.docu.append({"doc", "C:\\d.doc", ""});
    // Its expression is the print variant above, already there.
    bibliothèque.docu.append({"txt", "C:\\e.txt", "imprimer Rapport"});
    bibliothèque.lnk_dossier.append({"Jeux", "\x95\x95\x95Solitaire", "C:\\JEUX\\SOL.EXE", "", ""});
    bibliothèque.lnk_dossier.append({"Jeux", "Caché", "C:\\JEUX\\X.EXE", "", ""});
    // Two full fields of 100 characters, 11 + 89 and 5 + 95, then a remainder that is not padded.
    const std::string min =
        "Kavel parle" + std::string(89, ' ') + "autre" + std::string(95, ' ') + "Kavel reste";

    VocabulaireGénéré g = retrouve_liste_softs_videzora(min, bibliothèque, b.coquille.vocabulaire());
    // A name already present is not added again, but its print variant is: the second Rapport
    // brings only "Kavel imprimer Rapport". Devis, whose kind is in capitals, gets no print
    // variant, and the document without a name gives nothing.
    EXPECT_THAT(g.expressions, ElementsAre("Kavel Tableur", "Kavel Rapport", "Kavel imprimer Rapport",
                                           "Kavel imprimer Rapport", "Kavel Devis",
                                           "Kavel imprimer imprimer Rapport", "Kavel Solitaire"));
    std::vector<std::string> fonctions;
    for (const FonctionPc& f : g.liste.fonction_pc)
        fonctions.push_back(f.nom);
    // Functions from the vocabulary text come before those of the library. A full field loses its
    // "Kavel " while the short remainder keeps it, and "autre", which has no prefix, is skipped.
    EXPECT_THAT(fonctions,
                ElementsAre("parle", "Kavel reste", "Tableur", "Rapport", "imprimer Rapport",
                            "imprimer Rapport", "Devis", "imprimer imprimer Rapport", "Solitaire"));

    // "Kavel Programmes" writes the list before the program that reads it starts.
    b.coquille.vocabulaire().expr_min.append(
        {"kavel commande", "", "Kavel mes programmes", "", "Kavel Programmes"});
    b.fichiers.add_file("C:\\Kavel\\genkavel.min", min);
    b.fichiers.add_file("C:\\Kavel\\videzora.exe");
    b.coquille.interprète("Kavel mes programmes", Origine::parole);
    ASSERT_EQ(b.écran.démarrés.size(), 1u);
    // The shell's own library is empty here, so the written list holds only the two functions of
    // the vocabulary file.
    EXPECT_EQ(b.fichiers.read("C:\\Kavel\\videzora.lst"),
              "fonction_pc(\"parle\")\r\nfonction_pc(\"Kavel reste\")\r\n");
}

} // namespace
} // namespace kavel::voiceshell
