/*
 * Checks the arithmetic of list scrolling, which works on plain numbers: the first item shown, the
 * number of items and the number of lines visible. Tall lists show 27 lines and category lists 4;
 * the remaining tests turn a pointer height into a row and shorten long names.
 */
#include "explorer/scrolling.h"

#include <gtest/gtest.h>

namespace kavel::explorer {
namespace {

TEST(Scrolling, StepsOfTheTallLists)
{
    struct Cas {
        std::size_t premier, nombre, ligne, page;
    };
    // A page step adds 27 but stops where the last page is full: from 5 with 45 items, 32 is too
    // far and 45 - 27 = 18 is taken. A position already past that point, such as 30 of 10, does
    // not move.
    for (const Cas& c : {Cas{0, 27, 0, 0}, Cas{0, 28, 1, 1}, Cas{0, 53, 1, 26}, Cas{0, 54, 1, 27},
                         Cas{5, 45, 6, 18}, Cas{10, 110, 11, 37}, Cas{0, 0, 0, 0}, Cas{30, 10, 30, 30}}) {
        EXPECT_EQ(ligne_suivante(c.premier, c.nombre, lignes_page), c.ligne) << c.premier << "/" << c.nombre;
        EXPECT_EQ(page_suivante(c.premier, c.nombre), c.page) << c.premier << "/" << c.nombre;
    }
}

TEST(Scrolling, CategoryListsMoveOnlyWithFiveLeft)
{
    EXPECT_EQ(ligne_suivante(0, 4, lignes_catégorie), 0u);
    EXPECT_EQ(ligne_suivante(0, 5, lignes_catégorie), 1u);
    EXPECT_EQ(ligne_suivante(1, 5, lignes_catégorie), 1u);
}

TEST(Scrolling, UpwardStepsStopAtTheTop)
{
    EXPECT_EQ(page_précédente(30), 3u);
    EXPECT_EQ(page_précédente(27), 0u);
    EXPECT_EQ(page_précédente(26), 0u);
    EXPECT_EQ(page_précédente(0), 0u);
    EXPECT_EQ(ligne_précédente(0), 0u);
    EXPECT_EQ(recule(5), 4u);
    EXPECT_EQ(recule(0), 0u);
}

TEST(Scrolling, AShrunkListComesBackToItsLastPage)
{
    // Only a position at or beyond the end is brought back, to the count less the visible lines:
    // 30 - 27 = 3, and never below 0.
    EXPECT_EQ(ramène(40, 30, lignes_page), 3u);
    EXPECT_EQ(ramène(30, 30, lignes_page), 3u);
    EXPECT_EQ(ramène(29, 30, lignes_page), 29u); // still shows an item: left alone
    EXPECT_EQ(ramène(12, 10, lignes_page), 0u);
    EXPECT_EQ(ramène(3, 0, lignes_catégorie), 0u);
    EXPECT_EQ(ramène(9, 6, lignes_catégorie), 2u);
}

TEST(Scrolling, RowsUnderThePointer)
{
    // Rows are 14 pixels high, so 377 / 14 gives row 26, and a row's base line is its last pixel:
    // 2 * 14 + 13 = 41.
    EXPECT_EQ(ligne_sous(0, 27), 0u);
    EXPECT_EQ(ligne_sous(13, 27), 0u);
    EXPECT_EQ(ligne_sous(14, 27), 1u);
    EXPECT_EQ(ligne_sous(377, 27), 26u);
    // The band under the last line drawn addresses the line after it; nothing lies further down.
    EXPECT_EQ(ligne_sous(378, 27), 27u);
    EXPECT_EQ(ligne_sous(383, 27), 27u);
    EXPECT_EQ(ligne_sous(392, 27), std::nullopt);
    EXPECT_EQ(ligne_sous(55, 4), 3u);
    EXPECT_EQ(ligne_sous(59, 4), 4u);
    EXPECT_EQ(ligne_sous(70, 4), std::nullopt);
    EXPECT_EQ(ligne_sous(-3, 27), std::nullopt); // above, under capture
    EXPECT_EQ(ligne_base(0), 13);
    EXPECT_EQ(ligne_base(2), 41);
}

TEST(Scrolling, LongNamesEndInDotsWithinTheWidth)
{
    EXPECT_EQ(coupe_nom("Bloc-notes", 28), "Bloc-notes");
    EXPECT_EQ(coupe_nom(std::string(28, 'a'), 28), std::string(28, 'a'));
    // The dots count in the width: 25 letters and 3 dots make 28.
    EXPECT_EQ(coupe_nom(std::string(29, 'a'), 28), std::string(25, 'a') + "...");
    EXPECT_EQ(coupe_nom(std::string(40, 'b'), 31).size(), 31u);
}

} // namespace
} // namespace kavel::explorer
