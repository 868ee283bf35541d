/*
 * Checks how the explorer's settings are read, consulted and written back. The function charge
 * fills a Réglages from a file, small functions draw colours, positions and labels from it, and
 * enregistre writes it again. A setting that is absent gives an empty result or a default, not an
 * error. The file is rewritten only when it was read to its end and holds what à_réécrire asks
 * for, so a damaged file keeps its contents. The last test covers the shutdown steps, which need
 * no settings.
 */
#include "explorer/settings.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "explorer/layout.h"
#include "platform/text/runtime_error.h"
#include "tests/support/fake_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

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
    // "autre" is not among the three names needed and is passed over, wherever it stands. Removing
    // "texte_liste" alone empties the whole result; there is no partial set of colours.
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
    // Windows places a minimised window around -32000, so this rectangle is skipped even though
    // the predicate accepts it, and the next one is used.
    r.position_explorateur.append({{-32000, -32000, -31840, -31972}});
    r.position_explorateur.append({{100, 120, 726, 604}});
    EXPECT_EQ(position_initiale(r, partout), (os::Rect{100, 120, 726, 604}));
    EXPECT_EQ(position_initiale(r, [](os::Rect) { return false; }), position_par_défaut);

    // The new position replaces both earlier ones instead of joining them, so the file does not
    // grow with each exit.
    retiens_position(r, {5, 6, 631, 490});
    ASSERT_EQ(r.position_explorateur.size(), 1u);
    EXPECT_EQ(position_initiale(r, partout), (os::Rect{5, 6, 631, 490}));
}

TEST(Settings, RewrittenOnlyWithColoursAndDiskSpace)
{
    Réglages r = avec_couleurs();
    r.lu = true;
    EXPECT_FALSE(à_réécrire(r));
    r.espace_disque.append({500, "Disque presque plein.", 1, "Continuer ?"});
    EXPECT_TRUE(à_réécrire(r));
    EXPECT_EQ(bulle(r, 3), nullptr);
    r.bulle.append({3, "Kavel : "});
    EXPECT_EQ(*bulle(r, 3), "Kavel : ");
}

/// The shipped file as the build ships it: in Windows-1252.
std::string fichier_livré()
{
    std::ifstream f(std::filesystem::path(KAVEL_SOURCE_DIR) / "data/kavel/folvarin.ini");
    std::string utf8{std::istreambuf_iterator<char>(f), {}}, texte;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        auto b = static_cast<unsigned char>(utf8[i]);
        // Joins a two-byte sequence into one character: 0xC3 0xA9 gives 3 << 6 | 0x29 = 0xE9, an
        // "é". The increment inside the expression also skips the second byte, which must not be
        // copied on its own.
        if ((b & 0xE0) == 0xC0 && i + 1 < utf8.size())
            texte += static_cast<char>((b & 0x1F) << 6 | (static_cast<unsigned char>(utf8[++i]) & 0x3F));
        else
            texte += utf8[i];
    }
    return texte;
}

TEST(Settings, TheShippedFileIsReadWholeAndWrittenBackInOrder)
{
    testing::FakeFiles fichiers;
    // The position is put at the head of the file on purpose for the checks below: it comes out
    // after aide_url, so the written order does not depend on the order of reading.
    fichiers.add_file("folvarin.ini", "position_explorateur(rct(10,20,636,504))\n" + fichier_livré());
    Réglages r;
    charge(fichiers, "folvarin.ini", r);
    ASSERT_TRUE(couleurs_listes(r));
    ASSERT_EQ(r.espace_disque.size(), 1u);
    EXPECT_GE(r.espace_disque.first()->limite_utilisé, 10000); // gigabytes: it rarely speaks
    for (int n = 1; n <= 15; ++n)
        EXPECT_TRUE(bulle(r, n)) << n;
    EXPECT_TRUE(aide_url(r));

    retiens_position(r, {1, 2, 627, 486});
    enregistre(fichiers, "folvarin.ini", r);
    std::string écrit = *fichiers.content("folvarin.ini");
    EXPECT_LT(écrit.find("aide_url("), écrit.find("position_explorateur(rct(1,2,627,486))"));
    EXPECT_LT(écrit.find("position_explorateur("), écrit.find("espace_disque("));
    EXPECT_EQ(écrit.find("rct(10,20"), std::string::npos);
}

TEST(Settings, AFileNotReadToItsEndIsNeverWritten)
{
    testing::FakeFiles fichiers;
    // Two sound settings come before the broken line, so the reading fails late, with part of the
    // file already parsed. Saving then would drop the rest; enregistre must therefore leave the
    // file alone.
    fichiers.add_file("folvarin.ini", "couleur(\"listes\",1,2,3)\nespace_disque(1,\"a\",1,\"b\")\nrien(\n");
    Réglages r;
    EXPECT_THROW(charge(fichiers, "folvarin.ini", r), RuntimeError);
    EXPECT_FALSE(à_réécrire(r));
    enregistre(fichiers, "folvarin.ini", r);
    EXPECT_NE(fichiers.content("folvarin.ini")->find("rien("), std::string::npos);
}

TEST(Settings, HoverLabelsNameTheTabRightAfterTheirText)
{
    Réglages r;
    r.bulle.append({3, "Kavel : "});
    r.bulle.append({6, "Quitter"});
    // The tab name is joined without a separator, so the blank has to come from the setting's own
    // text. A kavel label without a tab gives nothing, whereas the quit label needs none.
    EXPECT_EQ(texte_bulle(r, bouton::kavel_gauche, "Images"), "Kavel : Images");
    EXPECT_EQ(texte_bulle(r, bouton::kavel_gauche, std::nullopt), std::nullopt);
    EXPECT_EQ(texte_bulle(r, bouton::quitter, std::nullopt), "Quitter");
    EXPECT_EQ(texte_bulle(r, bouton::kavel_droite, "Images"), std::nullopt); // no setting 4
    EXPECT_EQ(texte_bulle(r, 10047, "Logiciels"), std::nullopt);
}

TEST(Settings, EveryShutdownStepRunsAfterAnError)
{
    std::vector<int> faites;
    std::vector<std::string> erreurs;
    const std::function<void()> étapes[] = {
        [&] { faites.push_back(1); },
        [&] {
            // This step notes its number before it throws, so the list shows both that it ran and
            // that step 3 still followed. The error goes to the handler and does not leave
            // étapes_de_fin.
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
