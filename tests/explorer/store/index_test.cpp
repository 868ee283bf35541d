/*
 * Checks the three layers behind the lists on screen: the sort key, the tabs drawn from the
 * configuration, and the index that files each fact under its lists. The index takes its tabs at
 * construction and its facts from alimenter_btree; lists are then read line by line, each line
 * giving an id and the id giving the item. Ids stay with an item through edits and end when the
 * index is rebuilt.
 */
#include "explorer/store/index.h"

#include <gtest/gtest.h>

namespace kavel::store {
namespace {

using library::Docu;
using library::DocuNet;
using library::Exe;
using library::Exed;
using library::LnkDossier;

// Keys are written with their dot here and asked for without it. The empty key in "Photos" and the
// left tab without keys are deliberate edge cases.
library::ConfigBiblio configuration()
{
    library::ConfigBiblio config;
    config.groupe.append({"Textes", {{"Lettres", {".doc", ".txt"}}, {"Notes", {".txt"}}, {"Vide", {}}}});
    config.groupe.append({"Internet", {{"Favoris", {".url"}}}});
    config.groupe.append({"Images", {{"Photos", {".jpg", "", ".png"}}, {"Perdu", {".gif"}}}});
    return config;
}

// Reads a list as the screen would, by line number. Both dereferences rely on nb_éléments agreeing
// with trouve_nième; a list that counted too many would make them invalid.
std::vector<std::string> noms(const Index& index, const Liste& liste)
{
    std::vector<std::string> noms;
    for (std::size_t ligne = 0; ligne < index.nb_éléments(liste); ++ligne)
        noms.emplace_back(nom_affiché(*index.élément(*index.trouve_nième(liste, ligne))));
    return noms;
}

TEST(IndexKey, CapitalsWithTheFrenchAccentsFoldedAndCutToFiftyBytes)
{
    EXPECT_EQ(upper_lower_bis("éditeur"), "EDITEUR");
    // Ñ has no fold: it becomes the single byte D1, which sorts after Z. The cut to 50 is made on
    // the key, so names that differ only further on count as equal.
    EXPECT_EQ(upper_lower_bis("Ça où Ñu"), "CA OU \xD1U");
    EXPECT_EQ(upper_lower_bis(std::string(60, 'a')), std::string(50, 'A'));
}

TEST(Tabs, GroupsGiveLeftTabsAndTheKeysFiledUnderThem)
{
    const Onglets onglets(configuration());
    EXPECT_EQ(onglets.onglets_gauches("Textes"), (std::vector<std::string>{"Lettres", "Notes", "Vide"}));
    EXPECT_TRUE(onglets.onglets_gauches("Internet").empty()) << "a single left tab of Internet is none";
    // Internet shows no left tab, yet the key "url" is still filed under it.
    EXPECT_EQ(onglets.catégories_de("url").size(), 1u);
    // An empty key ends its group: ".png" and the left tab "Perdu" never come.
    EXPECT_EQ(onglets.onglets_gauches("Images"), (std::vector<std::string>{"Photos"}));
    EXPECT_EQ(onglets.clés("Images"), (std::vector<std::string>{"jpg"}));
    EXPECT_EQ(onglets.clés("Textes"), (std::vector<std::string>{"doc", "txt"}));
    // The key txt stands in both "Lettres" and "Notes", so a text document appears in two lists.
    EXPECT_EQ(onglets.catégories_de("txt").size(), 2u);
    EXPECT_EQ(onglets.onglet_gauche_initial("Textes"), "Lettres");
    EXPECT_EQ(les_pages("Logiciels")->gauche, "page 1");
    EXPECT_EQ(les_pages("Dossiers")->droite, "page4");
    // Page names are matched exactly, case included.
    EXPECT_FALSE(les_pages("logiciels"));
}

class IndexTest : public ::testing::Test {
protected:
    // Every kind of fact is present, with the awkward cases: two names with equal keys, a name
    // made of blanks, and a key, xyz, that no tab has.
    IndexTest() : index(Onglets(configuration()))
    {
        biblio.exed.append(Exed{"Zèbre", "C:\\Z.EXE", ""});
        biblio.exed.append(Exed{"éditeur", "C:\\E1.EXE", ""});
        biblio.exed.append(Exed{"Ñandou", "C:\\N.EXE", ""});
        biblio.exed.append(Exed{"Editeur", "C:\\E2.EXE", ""});
        biblio.exe.append(Exe{"Jeux", "Solitaire", "C:\\SOL.EXE", "C:\\"});
        biblio.docu.append(Docu{"txt", "C:\\Mes\\lettre.txt", ""});
        biblio.docu.append(Docu{"txt", "C:\\Mes\\b.txt", "Avis"});
        biblio.docu.append(Docu{"doc", "C:\\Mes\\c.doc", "  "});
        biblio.docu.append(Docu{"xyz", "C:\\Mes\\d.xyz", ""});
        // The literal is split because C and a are hexadecimal digits: written in one piece, the
        // last \x95 would swallow the start of "Calc". Three such characters in front of a folder
        // item's name mark it as selected, and they are not shown.
        biblio.lnk_dossier.append(LnkDossier{"Outils",
                                             "\x95\x95\x95"
                                             "Calc",
                                             "C:\\CALC.EXE", "", "Calc"});
        biblio.lnk_dossier.append(LnkDossier{"Outils", "Bloc", "C:\\BLOC.EXE", "", "Bloc"});
        biblio.lnk_dossier.append(LnkDossier{"Jeux", "Mines", "C:\\MINES.EXE", "", "Mines"});
        biblio.docu_net.append(DocuNet{"net", "URL", "Météo", "http://meteo"});
        index.alimenter_btree(biblio, [] {});
    }

    library::BiblioCtx biblio;
    Index index;
};

TEST_F(IndexTest, ListsAreInKeyOrderWithEqualKeysSideBySide)
{
    EXPECT_EQ(noms(index, Liste::divers()),
              (std::vector<std::string>{"éditeur", "Editeur", "Zèbre", "Ñandou"}));
    EXPECT_EQ(noms(index, Liste::programmes("Jeux")), (std::vector<std::string>{"Solitaire"}));
    EXPECT_EQ(noms(index, Liste::favoris("URL")), (std::vector<std::string>{"Météo"}));
    EXPECT_EQ(index.nb_éléments(Liste::programmes("Travail")), 0u);
    EXPECT_FALSE(index.trouve_nième(Liste::divers(), 4));
}

// A name decides between the two lists: "Avis" puts b.txt in the selection, while the blank name
// of c.doc counts as none and leaves it among the documents, shown by its file name.
TEST_F(IndexTest, DocumentsGoToEveryLeftTabOfTheirKeyUnderTheirShownName)
{
    EXPECT_EQ(noms(index, Liste::documents("Textes", "Lettres")),
              (std::vector<std::string>{"c.doc", "lettre.txt"}));
    EXPECT_EQ(noms(index, Liste::documents("Textes", "Notes")), (std::vector<std::string>{"lettre.txt"}));
    EXPECT_EQ(noms(index, Liste::sélection("Textes", "Notes")), (std::vector<std::string>{"Avis"}));
    EXPECT_EQ(noms(index, Liste::sélection("Dossiers", "Outils")), (std::vector<std::string>{"Calc"}));
    EXPECT_EQ(noms(index, Liste::documents("Dossiers", "Outils")), (std::vector<std::string>{"Bloc"}));
    // Folders come in the order they were first met, not in alphabetical order.
    EXPECT_EQ(index.dossiers(), (std::vector<std::string>{"Outils", "Jeux"}));
}

TEST_F(IndexTest, AnEditedItemKeepsItsIdAndMovesToItsNewListAndLine)
{
    const ÉlémentId zèbre = *index.trouve_nième(Liste::divers(), 2);
    index.remplace(zèbre, Exe{"Jeux", "Abeille", "C:\\Z.EXE", ""});
    EXPECT_EQ(noms(index, Liste::programmes("Jeux")), (std::vector<std::string>{"Abeille", "Solitaire"}));
    EXPECT_EQ(index.nb_éléments(Liste::divers()), 3u);
    EXPECT_EQ(*index.trouve_nième(Liste::programmes("Jeux"), 0), zèbre);

    index.retire(zèbre);
    EXPECT_EQ(index.élément(zèbre), nullptr);
    EXPECT_EQ(noms(index, Liste::programmes("Jeux")), (std::vector<std::string>{"Solitaire"}));

    const ÉlémentId nouveau = index.ajoute(Exed{"Ane", "C:\\A.EXE", ""});
    // The id of a withdrawn item is not given out again, so an old id cannot come to mean another
    // item.
    EXPECT_NE(nouveau, zèbre);
    EXPECT_EQ(noms(index, Liste::divers()).front(), "Ane");

    index.alimenter_btree(biblio, [] {});
    EXPECT_EQ(index.élément(nouveau), nullptr) << "a rebuilt index names none of the old ids";
}

} // namespace
} // namespace kavel::store
