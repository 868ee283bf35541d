/*
 * Drives an Agenda, the window that shows a library's programs, documents and favourites in lists,
 * without a real window: tests pass it mouse heights and drop points and read back its state.
 * Facts are appended to the library first, and indexe() must run before the lists show them. A
 * drag goes through appuie, then possibly glisse, then relâche, which returns the lists to repaint
 * and is empty when nothing changed. Lines are 14 high, so a height y within a list addresses the
 * item at its first shown line plus y / 14.
 */
#include "explorer/agenda.h"

#include "tests/explorer/library_fixture.h"

namespace kavel::explorer::testing {
namespace {

using library::Docu;
using library::DocuNet;
using library::Exe;
using library::Exed;
using store::Liste;

/// Points of the task window inside the lists, for drops.
constexpr os::Point dans_jeux{400, 60};
constexpr os::Point dans_travail{560, 175}; // the bottom right corner belongs to the list
constexpr os::Point dans_gauche{100, 100};
constexpr os::Point dans_sélection{400, 100};
constexpr os::Point entre_les_listes{300, 100};

// The starting library has three unfiled programs, one in each of Jeux and Travail, and two text
// documents. Of these, the one with a title, "Avis", counts as selected and the one without as
// merely found.
class AgendaTest : public LibraryTest {
protected:
    AgendaTest()
    {
        faits().exed.append(Exed{"Bloc-notes", "C:\\NOTEPAD.EXE", ""});
        faits().exed.append(Exed{"Calculatrice", "C:\\CALC.EXE", ""});
        faits().exed.append(Exed{"Un programme au nom bien trop long pour la liste", "C:\\LONG.EXE", ""});
        faits().exe.append(Exe{"Jeux", "Solitaire", "C:\\SOL.EXE", ""});
        faits().exe.append(Exe{"Travail", "Tableur", "C:\\TAB.EXE", ""});
        faits().docu.append(Docu{"txt", "C:\\Moi\\Budget 2001.txt", ""});
        faits().docu.append(Docu{"txt", "C:\\Moi\\avis.txt", "Avis"});
        faits().commentaire.append({"Calculatrice", "Pour les comptes"});
        indexe();
        agenda.ouvre();
    }

    // Adds n programs to the three unfiled ones. Numbering from 100 keeps three digits, so that
    // alphabetical order is also numeric order. They all share one address, so only the name tells
    // them apart.
    void plus_de_programmes(int n)
    {
        for (int i = 0; i < n; ++i)
            faits().exed.append(Exed{"Prog " + std::to_string(100 + i), "C:\\P.EXE", ""});
        indexe();
    }

    // Declared before the agenda whose callback appends to it: members are built in order and
    // destroyed in reverse, so the vector exists as long as the agenda does.
    std::vector<std::string> traces;
    Agenda agenda{bibliothèque, [this](std::string_view ligne) { traces.emplace_back(ligne); }};
};

TEST_F(AgendaTest, ALibraryOpensOnTheProgramsPageWithItsListsInDropOrder)
{
    EXPECT_EQ(agenda.onglet(), "Logiciels");
    auto listes = agenda.listes();
    ASSERT_EQ(listes.size(), 6u);
    EXPECT_EQ(listes[0].liste, Liste::divers());
    EXPECT_EQ(listes[0].rect, (os::Rect{26, 33, 245, 417}));
    EXPECT_EQ(listes[1].liste, Liste::programmes("Jeux"));
    // Counts the lines the list has room for, not its items: Jeux holds one program.
    EXPECT_EQ(listes[1].lignes, 4u);
    EXPECT_EQ(listes[5].liste, Liste::programmes("Perso"));

    auto lignes = agenda.lignes(listes[0]);
    ASSERT_EQ(lignes.size(), 3u);
    EXPECT_EQ(lignes[0].texte, "Bloc-notes");
    EXPECT_EQ(lignes[1].position, (os::Point{2, 27}));
    EXPECT_TRUE(lignes[1].commentée);
    EXPECT_FALSE(lignes[0].commentée);
    // A long name is cut to 28 characters followed by three dots, 31 in all.
    EXPECT_EQ(lignes[2].texte, "Un programme au nom bien tro...");
    EXPECT_EQ(lignes[2].texte.size(), 31u);
}

TEST_F(AgendaTest, ALeftTabLastsThroughTabsWithoutAnyButNotThroughAnotherDocumentsTab)
{
    EXPECT_TRUE(agenda.choisit_onglet("Textes"));
    EXPECT_EQ(agenda.onglet_gauche(), "Lettres"); // the first left tab that has a key
    EXPECT_EQ(traces,
              (std::vector<std::string>{"voir_catégorie Textes", "assertz(catégorie_sélect Textes Lettres"}));
    // Left tabs are chosen by index; 2 is "Notes", and 3 is past the last one and refused.
    EXPECT_TRUE(agenda.choisit_onglet_gauche(2));
    EXPECT_EQ(agenda.onglet_gauche(), "Notes");
    EXPECT_FALSE(agenda.choisit_onglet_gauche(3));

    // Traces are emptied before each step whose trace is checked, as they pile up over the whole
    // test.
    traces.clear();
    agenda.choisit_onglet("Logiciels");
    EXPECT_EQ(agenda.onglet_gauche(), std::nullopt);
    EXPECT_EQ(traces, (std::vector<std::string>{"voir_catégorie Logiciels"})); // tried, but it has none
    traces.clear();
    agenda.choisit_onglet("Textes");
    EXPECT_EQ(agenda.onglet_gauche(), "Notes");
    EXPECT_TRUE(traces.empty()); // its left tab was kept

    // Images displaces the remembered left tab, so Textes starts again on "Lettres". Choosing the
    // tab already shown returns false.
    agenda.choisit_onglet("Images");
    agenda.choisit_onglet("Textes");
    EXPECT_EQ(agenda.onglet_gauche(), "Lettres");
    EXPECT_FALSE(agenda.choisit_onglet("Textes"));
}

TEST_F(AgendaTest, AFirstLineThatTheListShrankUnderComesBackToTheLastPage)
{
    // The unfiled list shows 27 lines, so with 40 items its first line goes no further than 40 -
    // 27 = 13. A page down stops there, and one more line down reports that nothing moved.
    plus_de_programmes(37); // 40 in all
    const Liste divers = Liste::divers();
    EXPECT_TRUE(agenda.défile(divers, Défilement::page_bas));
    EXPECT_EQ(agenda.premier(divers), 13u);
    EXPECT_FALSE(agenda.défile(divers, Défilement::ligne_bas));
    EXPECT_TRUE(agenda.défile(divers, Défilement::page_haut));
    EXPECT_EQ(agenda.premier(divers), 0u);

    agenda.défile(divers, Défilement::page_bas);
    faits().exed.clear();
    for (int i = 0; i < 30; ++i)
        faits().exed.append(Exed{"Autre " + std::to_string(i), "C:\\A.EXE", ""});
    faits().exed.retract_first();
    indexe(); // 29 left: line 13 still shows items and stays
    EXPECT_EQ(agenda.premier(divers), 13u);
    faits().exed.clear();
    faits().exed.append(Exed{"Seul", "C:\\S.EXE", ""});
    indexe();
    EXPECT_EQ(agenda.premier(divers), 0u);
    EXPECT_EQ(agenda.lignes(agenda.listes()[0]).size(), 1u);
}

TEST_F(AgendaTest, AnotherUserFindsTheProgramListsWhereTheyWereAndTheDocumentsAtTheTop)
{
    plus_de_programmes(37);
    // With "Budget 2001.txt" this makes 41 found documents, so a page down stops at 41 - 27 = 14.
    for (int i = 0; i < 40; ++i)
        faits().docu.append(Docu{"txt", "C:\\Moi\\n" + std::to_string(100 + i) + ".txt", ""});
    indexe();
    const Liste trouvés = Liste::documents("Textes", "Lettres");
    agenda.défile(Liste::divers(), Défilement::page_bas);
    agenda.choisit_onglet("Textes");
    agenda.défile(trouvés, Défilement::page_bas);
    ASSERT_EQ(agenda.premier(trouvés), 14u);

    // Closing and reopening keeps the place of the program list but puts the document list back at
    // the top.
    agenda.ferme();
    agenda.ouvre();
    EXPECT_EQ(agenda.premier(Liste::divers()), 13u);
    agenda.choisit_onglet("Textes");
    EXPECT_EQ(agenda.premier(trouvés), 0u);
}

// A button's number has a meaning only on a page that shows its list: 10047 scrolls nothing under
// Textes, and 10063 nothing under Logiciels. The result is then empty, so the checks that read
// through it rely on the right page being shown.
TEST_F(AgendaTest, ScrollButtonsFollowThePageShown)
{
    EXPECT_EQ(agenda.défilement_du_bouton(10046)->first, Liste::divers());
    EXPECT_EQ(agenda.défilement_du_bouton(10053)->first, Liste::programmes("Communication"));
    EXPECT_EQ(agenda.défilement_du_bouton(10053)->second, Défilement::ligne_bas);
    EXPECT_EQ(agenda.défilement_du_bouton(10063), std::nullopt);
    agenda.choisit_onglet("Textes");
    EXPECT_EQ(agenda.défilement_du_bouton(10064)->first, Liste::sélection("Textes", "Lettres"));
    EXPECT_EQ(agenda.défilement_du_bouton(10044)->first, Liste::documents("Textes", "Lettres"));
    EXPECT_EQ(agenda.défilement_du_bouton(10047), std::nullopt);
}

TEST_F(AgendaTest, AProgramDraggedOntoACategoryIsFiledThere)
{
    plus_de_programmes(37);
    const Liste divers = Liste::divers();
    agenda.défile(divers, Défilement::page_bas); // first line 13
    // Line 2 of the window is item 15.
    const std::string pressé = noms(divers)[15];
    Appui appui = agenda.appuie(divers, 30);
    EXPECT_TRUE(appui.capture);
    EXPECT_EQ(appui.cible, "C:\\P.EXE");
    EXPECT_EQ(agenda.sélection(divers), 15u);
    // Three units from the press at 30 are still a click; the fourth makes it a drag.
    EXPECT_FALSE(agenda.glisse(33));
    EXPECT_TRUE(agenda.glisse(34));

    // A drop repaints the source and then the target. With 39 items left the first line can be no
    // further than 39 - 27 = 12, so it moves back by one, and the selection, whose item has gone,
    // is cleared.
    auto repeintes = agenda.relâche(divers, 200, dans_travail, true);
    EXPECT_EQ(repeintes, (std::vector<Liste>{divers, Liste::programmes("Travail")}));
    EXPECT_EQ(noms(Liste::programmes("Travail")), (std::vector<std::string>{pressé, "Tableur"}));
    EXPECT_EQ(noms(divers).size(), 39u);
    EXPECT_EQ(agenda.premier(divers), 12u);
    EXPECT_EQ(agenda.sélection(divers), std::nullopt);
    EXPECT_TRUE(bibliothèque.il_y_a_eu_des_modifs());
    EXPECT_FALSE(agenda.appui_en_cours());
}

TEST_F(AgendaTest, TheDraggedOneOfTwoNamesakesIsTheOneFiled)
{
    faits().exed.append(Exed{"Bloc-notes", "C:\\AUTRE.EXE", ""});
    indexe();
    const Liste divers = Liste::divers();
    // The namesakes differ by address alone. A move that looked the item up by name could take the
    // first and leave the one under the mouse.
    EXPECT_EQ(agenda.appuie(divers, 14 + 5).cible, "C:\\AUTRE.EXE"); // the second line
    agenda.relâche(divers, 200, dans_travail, true);
    EXPECT_TRUE(faits().exe.contains(Exe{"Travail", "Bloc-notes", "C:\\AUTRE.EXE", ""}));
    EXPECT_TRUE(faits().exed.contains(Exed{"Bloc-notes", "C:\\NOTEPAD.EXE", ""}));
    EXPECT_EQ(noms(divers), (std::vector<std::string>{"Bloc-notes", "Calculatrice",
                                                      "Un programme au nom bien trop long pour la liste"}));
    EXPECT_EQ(noms(Liste::programmes("Travail")), (std::vector<std::string>{"Bloc-notes", "Tableur"}));
}

TEST_F(AgendaTest, OnlyAPlainReleaseOverAnotherListDrops)
{
    const Liste jeux = Liste::programmes("Jeux");
    struct Cas {
        os::Point point;
        bool simple = false;
    };
    // Releases that must not drop: between two lists, on the list where the press began, and over
    // another list but not plain. Each returns nothing to repaint and still ends the press, or the
    // next case would start with one pending.
    for (const Cas& c : {Cas{entre_les_listes, true}, Cas{dans_jeux, true}, Cas{dans_gauche, false}}) {
        agenda.appuie(jeux, 5);
        EXPECT_TRUE(agenda.relâche(jeux, 5, c.point, c.simple).empty());
        EXPECT_FALSE(agenda.appui_en_cours()) << "any release ends the press";
    }
    EXPECT_EQ(noms(jeux), (std::vector<std::string>{"Solitaire"}));

    agenda.appuie(jeux, 5);
    agenda.abandonne(); // the capture was lost: the release only selects
    EXPECT_EQ(agenda.relâche(jeux, 5, dans_gauche, true), (std::vector<Liste>{jeux}));
    EXPECT_EQ(noms(jeux).size(), 1u);

    // The same gesture with nothing in its way does drop: the unfiled list grows from three to
    // four and Jeux is left empty.
    agenda.appuie(jeux, 5);
    EXPECT_EQ(agenda.relâche(jeux, 5, dans_gauche, true).size(), 2u);
    EXPECT_EQ(noms(Liste::divers()).size(), 4u);
    EXPECT_TRUE(noms(jeux).empty());
}

TEST_F(AgendaTest, APressOnNothingMovesNothing)
{
    const Liste jeux = Liste::programmes("Jeux");
    // An empty line of a category records a press, whose release drops nothing.
    EXPECT_TRUE(agenda.appuie(jeux, 20).capture);
    EXPECT_TRUE(agenda.relâche(jeux, 20, dans_gauche, true).empty());
    // The unfiled programs take no press on an empty line, the band under the last line included.
    EXPECT_FALSE(agenda.appuie(Liste::divers(), 100).capture);
    // 27 lines of 14 end at 378, so 380 is in the band under the last one. It would address item
    // 27, and the list has three.
    EXPECT_FALSE(agenda.appuie(Liste::divers(), 380).capture);
    EXPECT_EQ(agenda.item_sous(Liste::divers(), 380), std::nullopt);
    EXPECT_TRUE(agenda.item_sous(Liste::divers(), 0));
    // The four lines of Jeux end at 56, so 57 is the band of this list. The press is recorded as
    // on an empty line, and its release drops nothing.
    EXPECT_TRUE(agenda.appuie(jeux, 57).capture);
    EXPECT_TRUE(agenda.relâche(jeux, 57, dans_gauche, true).empty());
}

TEST_F(AgendaTest, TheBandUnderTheLastLineAddressesTheNextItemUnseen)
{
    plus_de_programmes(37);
    const Liste divers = Liste::divers();
    // With 40 items the same band does address one, 380 / 14 = 27, which is pressed and selected
    // although 27 drawn lines end at item 26.
    const Appui appui = agenda.appuie(divers, 380);
    EXPECT_TRUE(appui.capture);
    EXPECT_EQ(appui.cible, "C:\\P.EXE");
    EXPECT_EQ(agenda.sélection(divers), 27u);
    EXPECT_EQ(agenda.lignes(*agenda.liste_affichée(divers)).size(), 27u); // selected, yet not drawn
    const auto vingt_huitième = agenda.item_sous(divers, 383);
    ASSERT_TRUE(vingt_huitième);
    EXPECT_NE(vingt_huitième, agenda.item_sous(divers, 377));
    // After scrolling by one, the last drawn line is item 1 + 26 = 27, the one the band had
    // addressed.
    agenda.défile(divers, Défilement::ligne_bas);
    EXPECT_EQ(agenda.item_sous(divers, 14 * 26), vingt_huitième); // the line that the band addressed
}

TEST_F(AgendaTest, AReleaseWithoutAPressSelectsExceptInTheLeftLists)
{
    const Liste jeux = Liste::programmes("Jeux");
    // A release on its own selects in a category list. In the unfiled list it is ignored, so a
    // selection there has to start with appuie.
    EXPECT_EQ(agenda.relâche(jeux, 2, dans_jeux, true), (std::vector<Liste>{jeux}));
    EXPECT_EQ(agenda.sélection(jeux), 0u);
    EXPECT_TRUE(agenda.relâche(Liste::divers(), 2, dans_gauche, true).empty());
    EXPECT_EQ(agenda.sélection(Liste::divers()), std::nullopt);
}

TEST_F(AgendaTest, DocumentsMoveBetweenFoundAndSelected)
{
    agenda.choisit_onglet("Textes");
    const Liste trouvés = Liste::documents("Textes", "Lettres");
    const Liste choisis = Liste::sélection("Textes", "Lettres");
    EXPECT_EQ(noms(trouvés), (std::vector<std::string>{"Budget 2001.txt"}));
    agenda.appuie(trouvés, 3);
    EXPECT_EQ(agenda.relâche(trouvés, 3, dans_sélection, true).size(), 2u);
    // The moved document takes its file name without the extension as its title, and now sorts
    // after "Avis".
    EXPECT_EQ(noms(choisis), (std::vector<std::string>{"Avis", "Budget 2001"}));
    EXPECT_TRUE(noms(trouvés).empty());
    // The left tab "Notes" files the same key: its lists follow.
    EXPECT_EQ(noms(Liste::sélection("Textes", "Notes")).size(), 2u);
}

TEST_F(AgendaTest, ACommentWindowTakesTheSelectedItemOfItsList)
{
    faits().commentaire.append({"Tableur", "Le premier"});
    faits().commentaire.append({"Tableur", "Le second"});
    const Liste travail = Liste::programmes("Travail");
    EXPECT_EQ(agenda.à_commenter(travail), std::nullopt);
    agenda.relâche(travail, 3, {}, true);
    auto à = agenda.à_commenter(travail);
    ASSERT_TRUE(à);
    EXPECT_EQ(à->nom, "Tableur");
    // A program offers no address to edit, unlike the favourites typed by hand below.
    EXPECT_EQ(à->adresse, std::nullopt);
    EXPECT_EQ(à->commentaire, "Le premier");                      // of two comments for one name, the first
    EXPECT_EQ(agenda.à_commenter(Liste::divers()), std::nullopt); // the left lists have no comments

    agenda.choisit_onglet("Textes");
    const Liste choisis = Liste::sélection("Textes", "Lettres");
    agenda.relâche(choisis, 3, {}, true);
    ASSERT_TRUE(agenda.à_commenter(choisis));
    EXPECT_EQ(agenda.à_commenter(choisis)->nom, "Avis");
}

// Opens on the Internet tab with five favourites. Two are identical, to check that a deletion
// takes one alone. "Dames" differs by its "net" key, and the address of "Vide" is a single blank.
class FavourisTest : public LibraryTest {
protected:
    FavourisTest()
    {
        faits().docu_net.append(DocuNet{"uuu", "URL", "Météo", "http://meteo.fr"});
        faits().docu_net.append(DocuNet{"uuu", "URL", "Météo", "http://meteo.fr"});
        faits().docu_net.append(DocuNet{"uuu", "Jeux", "Échecs", "http://echecs.fr"});
        faits().docu_net.append(DocuNet{"net", "Jeux", "Dames", "http://dames.fr"});
        faits().docu_net.append(DocuNet{"uuu", "Jeux", "Vide", " "});
        indexe();
        agenda.ouvre();
        agenda.choisit_onglet("Internet");
    }

    Agenda agenda{bibliothèque};
};

TEST_F(FavourisTest, DeletingAFavouriteRemovesExactlyTheOneSelected)
{
    const Liste url = Liste::favoris("URL");
    // With no line selected there is nothing to delete, and the call returns false.
    EXPECT_FALSE(agenda.supprime_favori_sélectionné());
    agenda.appuie(url, 16);
    agenda.relâche(url, 16, dans_gauche, true);
    EXPECT_TRUE(agenda.supprime_favori_sélectionné());
    EXPECT_EQ(noms(url), (std::vector<std::string>{"Météo"}));
    EXPECT_EQ(bibliothèque.faits().docu_net.size(), 4u);
    EXPECT_EQ(agenda.sélection(url), 1u); // the line stays selected
    EXPECT_FALSE(agenda.supprime_favori_sélectionné());
}

TEST_F(FavourisTest, OnlyAFavouriteTypedByHandShowsItsAddressAndOnlyOneWithAWordHasItEdited)
{
    const Liste jeux = Liste::favoris("Jeux");
    // "Échecs" files under E. By byte value it would come after "Vide", and the heights below
    // would meet other items.
    EXPECT_EQ(noms(jeux), (std::vector<std::string>{"Dames", "Échecs", "Vide"}));
    struct Cas {
        int y;
        std::optional<std::string> adresse;
        std::string adresse_rendue;
    };
    // "Dames" shows no address and "Vide" shows its blank one, but for both the typed address is
    // discarded and comes back empty. Only "Échecs", whose address has a word in it, takes the new
    // one.
    for (const Cas& c :
         {Cas{2, std::nullopt, ""}, Cas{16, "http://echecs.fr", "http://e.fr"}, Cas{30, " ", ""}}) {
        agenda.relâche(jeux, c.y, {}, true);
        auto à = agenda.à_commenter(jeux);
        ASSERT_TRUE(à);
        EXPECT_EQ(à->adresse, c.adresse) << c.y;
        EXPECT_EQ(retouche_de(*à, à->nom, "http://e.fr", "").adresse, c.adresse_rendue) << c.y;
    }
}

TEST_F(FavourisTest, AMovedFavouriteLeavesTheFirstLineOfItsList)
{
    const Liste jeux = Liste::favoris("Jeux");
    // While the favourite entry stands in its place, the unfiled list takes no drop.
    agenda.écarte_la_liste_gauche(true);
    // The press itself is accepted; it is the drop that finds no list there, so URL keeps its two
    // favourites.
    agenda.appuie(jeux, 2);
    EXPECT_TRUE(agenda.relâche(jeux, 2, dans_gauche, true).empty());
    EXPECT_EQ(noms(Liste::favoris("URL")).size(), 2u);
    agenda.écarte_la_liste_gauche(false);

    agenda.appuie(jeux, 2);
    EXPECT_EQ(agenda.relâche(jeux, 2, dans_gauche, true).size(), 2u);
    EXPECT_EQ(noms(Liste::favoris("URL")).size(), 3u);
    EXPECT_EQ(
        bibliothèque.faits().docu_net.first([](const DocuNet& d) { return d.nom == "Dames"; })->catégorie,
        "URL");
}

} // namespace
} // namespace kavel::explorer::testing
