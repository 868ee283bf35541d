#include "explorer/settings.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "explorer/layout.h"

namespace kavel::explorer {
namespace {

Réglages avec_couleurs()
{
    Réglages r;
    r.couleur.append({"listes", 255, 255, 230});
    r.couleur.append({"autre", 1, 2, 3});
    r.couleur.append({"sélection", 200, 0, 0});
    r.couleur.append({"texte_liste", 0, 0, 80});
    return r;
}

TEST(Settings, ListColoursNeedAllThree)
{
    Réglages r = avec_couleurs();
    auto c = couleurs_listes(r);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->fond, os::Colour::rgb(255, 255, 230));
    EXPECT_EQ(c->texte, os::Colour::rgb(0, 0, 80));
    r.couleur.retract_first([](const Couleur& c) { return c.nom == "texte_liste"; });
    EXPECT_EQ(couleurs_listes(r), std::nullopt);
}

TEST(Settings, StartPositionSkipsMinimisedAndUnseenRectangles)
{
    auto partout = [](os::Rect) { return true; };
    Réglages r;
    EXPECT_EQ(position_initiale(r, partout), position_par_défaut);
    r.position_explorateur.append({{-32000, -32000, -31840, -31972}});
    r.position_explorateur.append({{100, 120, 726, 604}});
    EXPECT_EQ(position_initiale(r, partout), (os::Rect{100, 120, 726, 604}));
    EXPECT_EQ(position_initiale(r, [](os::Rect) { return false; }), position_par_défaut);

    retiens_position(r, {5, 6, 631, 490});
    ASSERT_EQ(r.position_explorateur.size(), 1u);
    EXPECT_EQ(position_initiale(r, partout), (os::Rect{5, 6, 631, 490}));
}

TEST(Settings, RewrittenOnlyWithColoursAndDiskSpace)
{
    Réglages r = avec_couleurs();
    EXPECT_FALSE(à_réécrire(r));
    r.espace_disque.append({500, "Disque presque plein.", 1, "Continuer ?"});
    EXPECT_TRUE(à_réécrire(r));
    EXPECT_EQ(bulle(r, 3), nullptr);
    r.bulle.append({3, "Kavel : "});
    EXPECT_EQ(*bulle(r, 3), "Kavel : ");
}

TEST(Settings, EveryShutdownStepRunsAfterAnError)
{
    std::vector<int> faites;
    std::vector<std::string> erreurs;
    const std::function<void()> étapes[] = {
        [&] { faites.push_back(1); },
        [&] {
            faites.push_back(2);
            throw std::runtime_error("folvarin.ini");
        },
        [&] { faites.push_back(3); },
    };
    étapes_de_fin(étapes, [&](const std::exception& e) { erreurs.push_back(e.what()); });
    EXPECT_EQ(faites, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(erreurs, (std::vector<std::string>{"folvarin.ini"}));
}

} // namespace
} // namespace kavel::explorer
