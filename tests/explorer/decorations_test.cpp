/*
 * Checks the list of drawings that décorations makes from the state of a page, without painting
 * anything. A test fills an ÉtatPage, asks for the drawings and searches them by kind, colour or
 * position with the three helpers below. Since vertical labels are drawn one letter at a time, a
 * label is checked by joining the letters of one colour in one column. The positions are exact
 * pixels, so moving a decoration means changing them here.
 */
#include "explorer/decorations.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace kavel::explorer {
namespace {

using namespace os::colours;

/// The texts drawn in one colour, in order: the vertical labels letter by letter.
std::string lettres(const std::vector<Dessin>& dessins, os::Colour couleur, int x)
{
    std::string texte;
    for (const Dessin& d : dessins)
        if (const auto* t = std::get_if<Texte>(&d); t && t->couleur == couleur && t->position.x == x)
            texte += t->texte;
    return texte;
}

std::vector<Image> images(const std::vector<Dessin>& dessins)
{
    std::vector<Image> out;
    for (const Dessin& d : dessins)
        if (const auto* i = std::get_if<Image>(&d))
            out.push_back(*i);
    return out;
}

// The result points into the vector passed in. It is valid only until that vector is assigned
// again, so the tests look a text up anew after each call to décorations.
const Texte* texte_en(const std::vector<Dessin>& dessins, os::Point p)
{
    for (const Dessin& d : dessins)
        if (const auto* t = std::get_if<Texte>(&d); t && t->position == p)
            return t;
    return nullptr;
}

TEST(Decorations, TheCurrentTabIsRedWithItsMarkAndLine)
{
    ÉtatPage page{.onglet = "Logiciels", .utilisateur = "moi"};
    auto d = décorations(page);
    // Main tab labels stop at six letters. The current tab appears in red only; the left tabs
    // differ, as their current label is found in black and in red.
    EXPECT_EQ(lettres(d, red, 601), "Logici");
    EXPECT_EQ(lettres(d, black, 601), "TextesImagesSonsInternAutres");
    ASSERT_EQ(images(d).size(), 1u);
    EXPECT_EQ(images(d)[0].position, (os::Point{595, 65}));
    EXPECT_NE(
        std::ranges::find_if(d,
                             [](const Dessin& x) {
                                 auto* t = std::get_if<Trait>(&x);
                                 return t && t->début == os::Point{595, 7} && t->fin == os::Point{595, 73};
                             }),
        d.end());
    ASSERT_TRUE(texte_en(d, {50, 25}));
    EXPECT_EQ(texte_en(d, {50, 25})->texte, "Logiciels    MOI");

    // " Sons" starts with a blank: its first letter stands one line lower.
    page.onglet = "Sons";
    d = décorations(page);
    ASSERT_TRUE(texte_en(d, {601, 227}));
    EXPECT_EQ(texte_en(d, {601, 227})->texte, "S");
    EXPECT_EQ(texte_en(d, {601, 218}), nullptr);
}

TEST(Decorations, LeftTabsOfADocumentsTab)
{
    ÉtatPage page{
        .onglet = "Textes", .onglet_gauche = "Tableurs", .onglets_gauches = {"Traitement", "Tableurs"}};
    auto d = décorations(page);
    EXPECT_EQ(lettres(d, red, 14), "Tableu");
    EXPECT_EQ(lettres(d, black, 14), "TraiteTableu");
    auto i = images(d);
    ASSERT_EQ(i.size(), 3u);
    EXPECT_EQ(i[0].image, Picture::gauche);
    // The second left tab is marked one step of 51 pixels below the first slot's 79, at 130.
    EXPECT_EQ(i[1].position, (os::Point{8, 79 + 51}));

    page.onglets_gauches = {"a", "b", "c", "d", "e", "f", "g", "Tableurs"};
    d = décorations(page);
    EXPECT_EQ(lettres(d, black, 14), "abcdefg"); // an eighth one has no slot, and no mark is drawn
    EXPECT_EQ(lettres(d, red, 14), "");

    page.onglet = "Internet";
    d = décorations(page);
    EXPECT_EQ(lettres(d, black, 14), "");
}

TEST(Decorations, TheFavouriteEntryReplacesThePageTitle)
{
    ÉtatPage page{.onglet = "Internet",
                  .catégories = {{"Jeux", {360, 35, 560, 95}}},
                  .listes = {{26, 33, 245, 417}},
                  .utilisateur = "moi",
                  .saisie_url = true};
    auto d = décorations(page);
    EXPECT_EQ(texte_en(d, {50, 25}), nullptr);
    ASSERT_TRUE(texte_en(d, {40, 59}));
    // The category title is placed from its rectangle: 2 pixels right of the left edge 360 and 3
    // above the top 35.
    ASSERT_TRUE(texte_en(d, {362, 32}));
    EXPECT_EQ(texte_en(d, {362, 32})->texte, "Jeux");
    EXPECT_NE(std::ranges::find_if(d,
                                   [](const Dessin& x) {
                                       // The frame lies one pixel outside the list on each side:
                                       // 26, 33, 245, 417 becomes 25, 32, 246, 418.
                                       auto* c = std::get_if<Cadre>(&x);
                                       return c && c->rect == os::Rect{25, 32, 246, 418};
                                   }),
              d.end());
}

} // namespace
} // namespace kavel::explorer
