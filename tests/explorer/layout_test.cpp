/*
 * Checks the fixed geometry of the agenda: the button table, the areas that react to a click and
 * the buttons shown for each kind of page. Hit tests take a point and return the tab under it or
 * nothing, so the cases sit on the edges and in the gaps. Buttons that share a place are told
 * apart by visibilité, which hides one and shows the other.
 */
#include "explorer/layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace kavel::explorer {
namespace {

TEST(Layout, EveryButtonOnceWithItsPicture)
{
    std::set<int> ids;
    for (const BoutonImage& b : boutons)
        ids.insert(b.id);
    // The set drops repeated identifiers, so a button that reuses another's number would make this
    // count fall short.
    EXPECT_EQ(ids.size(), 34u);
    EXPECT_EQ(bouton_image(10062)->image, Picture::màj);
    EXPECT_EQ(bouton_image(10068)->rect, (os::Rect{47, 437, 77, 467})); // the left page's voice shell
    EXPECT_EQ(bouton_image(10054)->rect, bouton_image(10065)->rect);
    EXPECT_EQ(bouton_image(9999), nullptr);
}

TEST(Layout, CategoryButtonsAreIrregular)
{
    EXPECT_EQ(catégorie_du_bouton(10055)->catégorie, "Communication");
    EXPECT_EQ(catégorie_du_bouton(10053)->bas, 10053);
    EXPECT_EQ(catégorie_du_bouton(10060)->catégorie, "Perso");
    EXPECT_EQ(catégorie_du_bouton(10065), nullptr);
}

TEST(Layout, MainTabsIncludeAllFourEdges)
{
    struct Cas {
        os::Point point;
        const char* onglet = nullptr;
    };
    // Both limits belong to the tab: x runs from 597 to 611, and the first tab covers y from 12 to
    // 63. The 13 rows from 64 to 76 belong to no tab, and the next tab starts at 77.
    for (const Cas& c : {Cas{{597, 12}, "Logiciels"}, Cas{{611, 63}, "Logiciels"}, Cas{{604, 64}, nullptr},
                         Cas{{604, 76}, nullptr}, Cas{{604, 77}, "Textes"}, Cas{{611, 401}, "Autres"},
                         Cas{{612, 300}, nullptr}, Cas{{596, 300}, nullptr}}) {
        const OngletPrincipal* touché = onglet_touché(c.point);
        if (c.onglet)
            EXPECT_EQ(touché ? touché->nom : "", c.onglet) << c.point.x << "," << c.point.y;
        else
            EXPECT_EQ(touché, nullptr) << c.point.x << "," << c.point.y;
    }
}

TEST(Layout, LeftTabBandsLeaveGaps)
{
    // The first band has no upper limit, so even a negative y selects tab 0. It ends at 55, rows
    // 56 and 57 are a gap, and the second band starts at 58. The last argument is the number of
    // tabs that exist; with 0 nothing is ever touched.
    EXPECT_EQ(onglet_gauche_touché({3, -10}, 3), 0u);
    EXPECT_EQ(onglet_gauche_touché({20, 55}, 3), 0u);
    EXPECT_EQ(onglet_gauche_touché({10, 56}, 3), std::nullopt);
    EXPECT_EQ(onglet_gauche_touché({10, 57}, 3), std::nullopt);
    EXPECT_EQ(onglet_gauche_touché({10, 58}, 3), 1u);
    EXPECT_EQ(onglet_gauche_touché({10, 123}, 3), 1u);
    EXPECT_EQ(onglet_gauche_touché({10, 200}, 2), std::nullopt); // only the tabs that exist
    EXPECT_EQ(onglet_gauche_touché({21, 20}, 3), std::nullopt);
    EXPECT_EQ(onglet_gauche_touché({10, 20}, 0), std::nullopt);
}

TEST(Layout, LeftTabLabelsKeepSixCharacters)
{
    EXPECT_EQ(étiquette_gauche("Tableurs"), "Tableu");
    EXPECT_EQ(étiquette_gauche("Textes"), "Textes");
    EXPECT_EQ(étiquette_gauche("Web"), "Web");
}

TEST(Layout, EachLayoutShowsOneButtonOfEachOverlappingPair)
{
    // Also checks that no layout lists a button as both hidden and shown, since the result would
    // then depend on which list is applied last.
    auto montré = [](Disposition d, int id) {
        Visibilité v = visibilité(d);
        EXPECT_FALSE(std::ranges::count(v.cachés, id) && std::ranges::count(v.montrés, id));
        return std::ranges::count(v.montrés, id) > 0;
    };
    auto caché = [](Disposition d, int id) { return std::ranges::count(visibilité(d).cachés, id) > 0; };
    for (Disposition d : {Disposition::programmes, Disposition::favoris, Disposition::documents}) {
        EXPECT_NE(montré(d, 10054), montré(d, 10065));
        EXPECT_NE(montré(d, 10048), montré(d, 10063));
        EXPECT_NE(montré(d, 10061), montré(d, 10064));
        for (int id : boutons_saisie_url)
            EXPECT_TRUE(caché(d, id)); // the entry shows them
    }
    EXPECT_TRUE(montré(Disposition::favoris, 10073));
    EXPECT_TRUE(caché(Disposition::programmes, 10069));
    EXPECT_TRUE(caché(Disposition::documents, 10047));
    EXPECT_EQ(disposition_de("Internet"), Disposition::favoris);
    EXPECT_EQ(disposition_de("Sons"), Disposition::documents);
}

} // namespace
} // namespace kavel::explorer
