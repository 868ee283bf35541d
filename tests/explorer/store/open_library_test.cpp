/*
 * Exercises the open library: reading and saving its file, moving items between lists, and editing
 * names, addresses and comments. The fixture writes one item of most kinds and opens the library
 * for "moi"; tests find an item by its list and line, act on its id, then check the facts, the
 * lists and the modified flag, which must agree. Facts changed directly do not reach the lists
 * until réindexe is called, whereas déplace, retouche and the favourite methods keep both in step.
 * Comments are held by name and not by item, which explains the rename cases.
 */
#include "explorer/store/open_library.h"

#include "tests/explorer/store/store_fixture.h"

namespace kavel::store::testing {
namespace {

using library::Docu;
using library::DocuNet;
using library::Exe;
using library::Exed;
using library::LnkDossier;

class LibraryTest : public StoreTest {
protected:
    LibraryTest()
    {
        library::BiblioCtx library;
        library.exed.append(Exed{"Jeu", "C:\\JEU.EXE", "C:\\"});
        library.exe.append(Exe{"Travail", "Tableur", "C:\\TAB.EXE", ""});
        library.docu.append(Docu{"doc", "C:\\Moi\\Documents\\lettre.doc", ""});
        library.lnk_dossier.append(LnkDossier{"Outils", "Calc", "C:\\CALC.EXE", "", "Calc"});
        library.docu_net.append(DocuNet{"net", "URL", "Météo", "http://meteo"});
        library.commentaire.append({"Tableur", "Mes comptes"});
        library.ext.append({"a", "b"});
        open({"moi", "toi"}, library);
    }

    Bibliothèque& bibliothèque() { return store().bibliothèque; }
    // The list must hold at least one item, since the result is dereferenced without a check.
    ÉlémentId first(const Liste& liste) { return *bibliothèque().index().trouve_nième(liste, 0); }
};

TEST_F(LibraryTest, SavingKeepsThePreviousFileAsBackupAndWritesFactsGroupedByKind)
{
    // The two facts are added out of order on purpose: "Mines" comes last in time and must still
    // be written among the programs, ahead of the documents.
    bibliothèque().faits_à_modifier().docu.append(Docu{"txt", "C:\\a.txt", ""});
    bibliothèque().faits_à_modifier().exe.append(Exe{"Jeux", "Mines", "C:\\MINES.EXE", ""});
    const std::string before = *files.content("C:\\Kavel\\moi.ctx");
    bibliothèque().enregistre();
    EXPECT_EQ(files.content("C:\\Kavel\\moi.~cx"), before);
    const std::string after = *files.content("C:\\Kavel\\moi.ctx");
    EXPECT_LT(after.find("exe(\"Jeux\""), after.find("docu(\"doc\""));
    EXPECT_LT(after.find("docu(\"doc\""), after.find("docu(\"txt\""));
    EXPECT_NE(after.find("ext(\"a\",\"b\")"), std::string::npos) << "kinds that mean nothing come back";
}

// The empty one is the file on disk, not the library in memory, which still has its facts. Turning
// that empty file into the backup would destroy the last good copy, "old".
TEST_F(LibraryTest, AnEmptyLibraryNeverReplacesTheBackup)
{
    files.add_file("C:\\Kavel\\moi.~cx", "old");
    files.add_file("C:\\Kavel\\moi.ctx", "");
    bibliothèque().enregistre();
    EXPECT_EQ(files.content("C:\\Kavel\\moi.~cx"), "old");
}

TEST_F(LibraryTest, OpeningALargeLibraryLetsEventsThroughAsItReadsAndSortsIt)
{
    library::BiblioCtx large;
    // 7919 and 3000 have no common factor, so i * 7919 % 3000 gives each number from 0 to 2999
    // once, in scattered order: 0, 1919, 838, 2757 and so on. The names are thus all different and
    // the list really has to be sorted.
    for (int i = 0; i < 3000; ++i)
        large.exed.append(
            Exed{"P" + std::to_string(i * 7919 % 3000), "C:\\P" + std::to_string(i) + ".EXE", ""});
    write_library("toi", large);
    fake.clock.step = 30; // Each look at the clock finds the last pause long past.
    const int before = observer.pumps;
    bibliothèque().ouvre("toi");
    // Reading lets events through every few hundred lines, indexing every few hundred items, and so does
    // sorting the long list.
    EXPECT_GT(observer.pumps - before, 3000 / 256 + 3000 / 512 + 1);
    // 3000 / 256 + 3000 / 512 + 1 is 11 + 5 + 1 = 17, so at least 18 pumps are needed above. The
    // count here makes sure that no item was lost along the way.
    EXPECT_EQ(bibliothèque().index().nb_éléments(Liste::divers()), 3000u);
}

TEST_F(LibraryTest, AMalformedFileLeavesNoLibraryToSaveOverIt)
{
    // The damage is in the second of three lines. Had the opening kept what it read before the
    // error, the save below would write a library holding A alone, and B would be lost.
    const std::string damaged =
        "exe(\"Jeux\",\"A\",\"C:\\\\A.EXE\",\"\")\r\nexe(\"Jeux\" oops\r\nexed(\"B\",\"B\",\"\")\r\n";
    files.add_file("C:\\Kavel\\toi.ctx", damaged);
    EXPECT_THROW(bibliothèque().ouvre("toi"), RuntimeError);
    // No user means no open library, and that is what turns the following save into a step without
    // effect.
    EXPECT_FALSE(bibliothèque().utilisateur());
    bibliothèque().enregistre();
    EXPECT_EQ(files.content("C:\\Kavel\\toi.ctx"), damaged);
}

TEST_F(LibraryTest, ASaveThatFailsAtAnyStepLeavesEachFileWhole)
{
    const std::string old_library = *files.content("C:\\Kavel\\moi.ctx");
    bibliothèque().faits_à_modifier().exed.append(Exed{"Neuf", "C:\\NEUF.EXE", ""});
    // The save is tried with its first file action failing, then its second, until a pass ends
    // with the failure unused, which means that every action has had its turn. Both files are
    // restored at the start of a pass, so each failure meets the same situation.
    for (int n = 1;; ++n) {
        files.add_file("C:\\Kavel\\moi.ctx", old_library);
        files.add_file("C:\\Kavel\\moi.~cx", "older");
        files.fail_action(n);
        try {
            bibliothèque().enregistre();
        } catch (const RuntimeError&) {
        }
        // Both files must exist after any failure, as these lines dereference their content. Each
        // may be the old one or the complete new one, never a part, and the backup may be replaced
        // only by the library as it stood before.
        const std::string ctx = *files.content("C:\\Kavel\\moi.ctx");
        const std::string backup = *files.content("C:\\Kavel\\moi.~cx");
        EXPECT_TRUE(ctx == old_library || ctx.find("Neuf") != std::string::npos) << n;
        EXPECT_TRUE(backup == "older" || backup == old_library) << n;
        if (!files.failure_pending())
            break;
        files.fail_action(0);
    }
}

TEST_F(LibraryTest, DropsFileUnfileSelectAndUnselectItemsInFactsListsAndFlag)
{
    EXPECT_FALSE(bibliothèque().il_y_a_eu_des_modifs());
    observer.traces.clear();
    ASSERT_TRUE(bibliothèque().déplace(first(Liste::divers()), Liste::programmes("Jeux")));
    // The modified mark is set between a5r and a6r, so the order of the steps inside a move is
    // checked here, not just their presence.
    EXPECT_EQ(observer.traces, (std::vector<std::string>{"a1r", "a2r", "a3r", "a4r", "a5r",
                                                         "il_y_a_eu_des_modifs voir_si_fenêtre_rub", "a6r"}));
    EXPECT_EQ(shown(Liste::programmes("Jeux")), (std::vector<std::string>{"Jeu"}));
    // The item changes kind, from unfiled to filed program, and keeps its path and working folder;
    // the old fact must go, or the program would be in both lists.
    EXPECT_TRUE(bibliothèque().faits().exe.contains(Exe{"Jeux", "Jeu", "C:\\JEU.EXE", "C:\\"}));
    EXPECT_TRUE(bibliothèque().faits().exed.empty());
    EXPECT_TRUE(bibliothèque().il_y_a_eu_des_modifs());

    ASSERT_TRUE(bibliothèque().déplace(first(Liste::programmes("Travail")), Liste::divers()));
    EXPECT_EQ(shown(Liste::divers()), (std::vector<std::string>{"Tableur"}));

    ASSERT_TRUE(bibliothèque().déplace(first(Liste::documents("Textes", "Lettres")),
                                       Liste::sélection("Textes", "Lettres")));
    // A document enters the selection by receiving a name, made from its file name without the
    // extension: lettre.doc becomes "lettre".
    EXPECT_EQ(shown(Liste::sélection("Textes", "Lettres")), (std::vector<std::string>{"lettre"}));

    ASSERT_TRUE(bibliothèque().déplace(first(Liste::documents("Dossiers", "Outils")),
                                       Liste::sélection("Dossiers", "Outils")));
    // A folder item is selected by the three marks in front of its stored name, and taking it out
    // removes them again.
    EXPECT_EQ(bibliothèque().faits().lnk_dossier.first()->nom, "\x95\x95\x95"
                                                               "Calc");
    ASSERT_TRUE(bibliothèque().déplace(first(Liste::sélection("Dossiers", "Outils")),
                                       Liste::documents("Dossiers", "Outils")));
    EXPECT_EQ(bibliothèque().faits().lnk_dossier.first()->nom, "Calc");

    ASSERT_TRUE(bibliothèque().déplace(first(Liste::favoris("URL")), Liste::favoris("Culture")));
    EXPECT_TRUE(bibliothèque().faits().docu_net.contains(DocuNet{"net", "Culture", "Météo", "http://meteo"}));

    // Moves that do not apply change nothing.
    EXPECT_FALSE(bibliothèque().déplace(first(Liste::favoris("Culture")), Liste::favoris("Culture")));
    EXPECT_FALSE(bibliothèque().déplace(first(Liste::divers()), Liste::favoris("Jeux")));
    EXPECT_FALSE(bibliothèque().déplace(first(Liste::sélection("Textes", "Lettres")),
                                        Liste::documents("Images", "Photos")));
    EXPECT_FALSE(bibliothèque().déplace(ÉlémentId{}, Liste::divers()));

    // The trace names each move.
    std::vector<std::string> raisons;
    // Keeps the reason that follows the first space: "il_y_a_eu_des_modifs nouvUrl" would give
    // "nouvUrl".
    for (const std::string& t : observer.traces)
        if (t.starts_with("il_y_a_eu_des_modifs "))
            raisons.push_back(t.substr(t.find(' ') + 1));
    // Six accepted moves give six reasons; the four refused ones must add none, since a mark would
    // have the library saved for nothing.
    EXPECT_EQ(raisons, (std::vector<std::string>{"voir_si_fenêtre_rub", "voir_si_fenêtre_divers_ou_rub1",
                                                 "voir_si_fenêtre_docu_sel", "voir_si_fenêtre_docu_sel",
                                                 "voir_si_fenêtre_docu", "voir_si_fenêtre_rub_net"}));
}

TEST_F(LibraryTest, ACommentFollowsItsItemThroughARename)
{
    const ÉlémentId tableur = first(Liste::programmes("Travail"));
    // The three values are the name, the address and the comment. The comment is stored under the
    // name, so a rename has to carry it from "Tableur" to "Calcul" or it would be orphaned. The id
    // is still good afterwards and is used again below.
    ASSERT_TRUE(bibliothèque().retouche(tableur, {"Calcul", "", "Mes comptes"}));
    EXPECT_TRUE(bibliothèque().faits().exe.contains(Exe{"Travail", "Calcul", "C:\\TAB.EXE", ""}));
    EXPECT_EQ(bibliothèque().commentaire("Tableur"), nullptr);
    ASSERT_NE(bibliothèque().commentaire("Calcul"), nullptr);
    EXPECT_EQ(*bibliothèque().commentaire("Calcul"), "Mes comptes");
    EXPECT_TRUE(bibliothèque().il_y_a_eu_des_modifs());

    ASSERT_TRUE(bibliothèque().retouche(tableur, {"Calcul", "", " \r\n"}));
    EXPECT_EQ(bibliothèque().commentaire("Calcul"), nullptr) << "a blank comment is none";
}

TEST_F(LibraryTest, AnUnchangedCommentWindowLeavesTheLibraryUnmarked)
{
    // The shown comment is written again at the end, the only one of its name.
    bibliothèque().faits_à_modifier().commentaire.append({"Tableur", "Mes comptes"});
    bibliothèque().faits_à_modifier().commentaire.append({"Jeu", "Le soir"});
    ASSERT_TRUE(bibliothèque().retouche(first(Liste::programmes("Travail")), {"Tableur", "", "Mes comptes"}));
    EXPECT_FALSE(bibliothèque().il_y_a_eu_des_modifs());
    std::vector<std::pair<std::string, std::string>> commentaires;
    for (const library::Commentaire& c : bibliothèque().faits().commentaire.all())
        commentaires.emplace_back(c.nom, c.texte);
    EXPECT_EQ(commentaires, (std::vector<std::pair<std::string, std::string>>{{"Jeu", "Le soir"},
                                                                              {"Tableur", "Mes comptes"}}));
    ASSERT_TRUE(bibliothèque().retouche(first(Liste::favoris("URL")), {"Météo", "", ""}));
    EXPECT_FALSE(bibliothèque().il_y_a_eu_des_modifs());

    // Blanks typed into an empty comment field mark it, and leave no comment.
    ASSERT_TRUE(bibliothèque().retouche(first(Liste::favoris("URL")), {"Météo", "", " \r\n"}));
    EXPECT_TRUE(bibliothèque().il_y_a_eu_des_modifs());
    EXPECT_EQ(bibliothèque().commentaire("Météo"), nullptr);
}

TEST_F(LibraryTest, AFavouriteKeepsItsAddressWhenTheAddressFieldIsEmptied)
{
    const ÉlémentId météo = first(Liste::favoris("URL"));
    // An empty address means "leave it as it is", so a favourite cannot lose its address through
    // this window; a filled one replaces it.
    ASSERT_TRUE(bibliothèque().retouche(météo, {"Météo", "", ""}));
    EXPECT_EQ(bibliothèque().faits().docu_net.first()->url, "http://meteo");
    ASSERT_TRUE(bibliothèque().retouche(météo, {"Le temps", "http://temps", ""}));
    EXPECT_TRUE(bibliothèque().faits().docu_net.contains(DocuNet{"net", "URL", "Le temps", "http://temps"}));
}

TEST_F(LibraryTest, TypedFavouritesComeAndGo)
{
    observer.traces.clear();
    const ÉlémentId id = bibliothèque().ajoute_favori("Plan", "http://plan");
    // The flag is raised between steps 2 and 3 of the addition.
    EXPECT_EQ(observer.traces, (std::vector<std::string>{"voir_nouvelle_url2", "il_y_a_eu_des_modifs nouvUrl",
                                                         "voir_nouvelle_url3", "voir_nouvelle_url4"}));
    EXPECT_EQ(shown(Liste::favoris("URL")), (std::vector<std::string>{"Météo", "Plan"}));
    // The kind "uuu" sets a typed favourite apart from the "net" ones, and lets it survive an
    // update that does not find it in the browser.
    EXPECT_TRUE(bibliothèque().faits().docu_net.contains(DocuNet{"uuu", "URL", "Plan", "http://plan"}));
    // Two ids are refused: one that belongs to a program, and one whose favourite was already
    // removed.
    EXPECT_FALSE(bibliothèque().supprime_favori(first(Liste::divers())));
    ASSERT_TRUE(bibliothèque().supprime_favori(id));
    EXPECT_EQ(shown(Liste::favoris("URL")), (std::vector<std::string>{"Météo"}));
    EXPECT_FALSE(bibliothèque().supprime_favori(id));
}

TEST_F(LibraryTest, ASelectionNameIsTheWholeFileNameWithoutItsLastExtension)
{
    // path: the name it takes in the selection
    const std::pair<std::string, std::string> cases[] = {
        {"C:\\Moi\\rapport.v2.txt", "rapport.v2"},
        {"C:\\Moi\\.txt", ".txt"},
        {"C:\\Moi\\lisez-moi", "lisez-moi"},
    };
    for (const auto& [chemin, nom] : cases) {
        // Replacing the facts directly leaves the index on the previous case. It is rebuilt two
        // lines down, and the id must be fetched after that, since a rebuild ends the old ids.
        bibliothèque().faits_à_modifier().docu = {};
        bibliothèque().faits_à_modifier().docu.append(Docu{"txt", chemin, ""});
        bibliothèque().réindexe();
        ASSERT_TRUE(bibliothèque().déplace(first(Liste::documents("Textes", "Notes")),
                                           Liste::sélection("Textes", "Notes")))
            << chemin;
        EXPECT_EQ(shown(Liste::sélection("Textes", "Notes")), (std::vector<std::string>{nom})) << chemin;
        EXPECT_EQ(shown(Liste::documents("Textes", "Notes")), (std::vector<std::string>{})) << chemin;
        // Filed under two left tabs, it leaves the found list of both.
        EXPECT_EQ(bibliothèque().index().nb_éléments(Liste::documents("Textes", "Lettres")), 0u) << chemin;
    }
}

TEST_F(LibraryTest, ASelectionNameHoldingABackslashIsKeptWholeAndLeavesNoTrace)
{
    ASSERT_TRUE(bibliothèque().déplace(first(Liste::documents("Textes", "Lettres")),
                                       Liste::sélection("Textes", "Lettres")));
    const ÉlémentId lettre = first(Liste::sélection("Textes", "Lettres"));
    // The backslash is part of a name typed by the user. If the name were treated as a path, only
    // "2001" would be shown.
    ASSERT_TRUE(bibliothèque().retouche(lettre, {"Lettres\\2001", "", ""}));
    EXPECT_EQ(shown(Liste::sélection("Textes", "Lettres")), (std::vector<std::string>{"Lettres\\2001"}));
    // Going back to the documents drops the typed name altogether, and the item is shown by its
    // file name again, extension included.
    ASSERT_TRUE(bibliothèque().déplace(lettre, Liste::documents("Textes", "Lettres")));
    EXPECT_EQ(bibliothèque().index().nb_éléments(Liste::sélection("Textes", "Lettres")), 0u);
    EXPECT_EQ(shown(Liste::documents("Textes", "Lettres")), (std::vector<std::string>{"lettre.doc"}));
}

// Facts are not unique, so an edit that looked items up by value or by name would rewrite the twin
// too. Only the item behind the id may change, which leaves one "Calcul" and one "Tableur".
TEST_F(LibraryTest, ARenameRewritesOnlyTheEditedItem)
{
    // Two identical programs and a namesake favourite at another address.
    bibliothèque().faits_à_modifier().exe.append(Exe{"Travail", "Tableur", "C:\\TAB.EXE", ""});
    bibliothèque().faits_à_modifier().docu_net.append(DocuNet{"net", "URL", "Météo", "http://meteo2"});
    bibliothèque().réindexe();
    ASSERT_TRUE(bibliothèque().retouche(first(Liste::programmes("Travail")), {"Calcul", "", "Mes comptes"}));
    EXPECT_EQ(shown(Liste::programmes("Travail")), (std::vector<std::string>{"Calcul", "Tableur"}));
    EXPECT_EQ(bibliothèque().faits().exe.size(), 2u);
    // The twin still bears "Tableur": its comment stays; the renamed item has its own.
    ASSERT_NE(bibliothèque().commentaire("Tableur"), nullptr);
    ASSERT_NE(bibliothèque().commentaire("Calcul"), nullptr);

    ASSERT_TRUE(bibliothèque().retouche(first(Liste::favoris("URL")), {"Le temps", "", ""}));
    EXPECT_EQ(bibliothèque().faits().docu_net.size(), 2u);
    // The two favourites have equal keys, and which of them is on the first line is left open. The
    // != between two truth values requires exactly one to keep the name "Météo".
    EXPECT_TRUE(bibliothèque().faits().docu_net.contains(DocuNet{"net", "URL", "Météo", "http://meteo2"}) !=
                bibliothèque().faits().docu_net.contains(DocuNet{"net", "URL", "Météo", "http://meteo"}));
}

TEST_F(LibraryTest, ANameAloneMarksTheLibraryAndABlankCommentLeavesTheNewNamesComment)
{
    // The favourite takes a name that already has a comment, here that of the program Tableur.
    // Since comments are shared by name, the empty field must not be read as an order to erase it.
    // The new name alone raises the flag.
    ASSERT_TRUE(bibliothèque().retouche(first(Liste::favoris("URL")), {"Tableur", "", ""}));
    EXPECT_TRUE(bibliothèque().il_y_a_eu_des_modifs());
    ASSERT_NE(bibliothèque().commentaire("Tableur"), nullptr);
    EXPECT_EQ(*bibliothèque().commentaire("Tableur"), "Mes comptes");
}

TEST_F(LibraryTest, ABlankNameLeavesADocumentItsOwnAndAGoneItemChangesNothing)
{
    ASSERT_TRUE(bibliothèque().déplace(first(Liste::documents("Textes", "Lettres")),
                                       Liste::sélection("Textes", "Lettres")));
    // A name is what keeps a document in the selection, so storing a blank would drop it back
    // among the documents. It gets the name made from its file instead.
    ASSERT_TRUE(bibliothèque().retouche(first(Liste::sélection("Textes", "Lettres")), {"  ", "", ""}));
    EXPECT_EQ(shown(Liste::sélection("Textes", "Lettres")), (std::vector<std::string>{"lettre"}));
    EXPECT_EQ(bibliothèque().index().nb_éléments(Liste::documents("Textes", "Lettres")), 0u);

    const ÉlémentId plan = bibliothèque().ajoute_favori("Plan", "http://plan");
    ASSERT_TRUE(bibliothèque().supprime_favori(plan));
    // A copy, not a reference: it keeps the state from before the edit, which the sizes are
    // compared against.
    const library::BiblioCtx avant = bibliothèque().faits();
    // The id outlived its favourite. The edit has to be refused before anything is written, the
    // comment included, or "Carte" would have a comment and no item.
    EXPECT_FALSE(bibliothèque().retouche(plan, {"Carte", "http://carte", "Un commentaire"}));
    EXPECT_EQ(bibliothèque().faits().docu_net.size(), avant.docu_net.size());
    EXPECT_EQ(bibliothèque().commentaire("Carte"), nullptr);
}

} // namespace
} // namespace kavel::store::testing
