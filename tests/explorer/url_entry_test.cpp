/*
 * Checks the entry of a new internet favourite, first the verdict on the two typed texts, then the
 * full path that adds it to a library. The verdict is empty when both fields are filled; otherwise
 * it tells which hints to show, where to put the focus and whether to sound an error.
 */
#include "explorer/url_entry.h"

#include <gtest/gtest.h>

#include "tests/explorer/library_fixture.h"

namespace kavel::explorer {
namespace {

TEST(UrlEntry, EmptyFieldsGetTheirHints)
{
    // Spaces and line ends alone count as an empty field. With both fields empty, the focus goes
    // to the name first.
    auto les_deux = vérifie_saisie("", " \r\n");
    ASSERT_TRUE(les_deux);
    EXPECT_TRUE(les_deux->son_erreur);
    EXPECT_TRUE(les_deux->indice_nom && les_deux->indice_adresse);
    EXPECT_EQ(les_deux->focus, Champ::nom);

    auto nom = vérifie_saisie(" \t\r\n\x1A", "http://exemple.fr");
    ASSERT_TRUE(nom);
    EXPECT_FALSE(nom->son_erreur); // no sound when only the name is missing
    EXPECT_TRUE(nom->indice_nom);
    EXPECT_FALSE(nom->indice_adresse);

    auto adresse = vérifie_saisie("Météo", "");
    ASSERT_TRUE(adresse);
    EXPECT_TRUE(adresse->son_erreur);
    EXPECT_EQ(adresse->focus, Champ::adresse);
    EXPECT_FALSE(adresse->indice_nom);
}

TEST(UrlEntry, TextsAreTakenAsTyped)
{
    EXPECT_EQ(vérifie_saisie("Météo", adresse_initiale), std::nullopt);
    EXPECT_EQ(vérifie_saisie(indice_nom, indice_adresse), std::nullopt); // hints count as filled
    EXPECT_EQ(à_coller("  \r\n"), std::nullopt);
    // The leading space comes back too: blanks decide whether there is something to paste, but are
    // not trimmed from it.
    EXPECT_EQ(à_coller(" http://a.fr"), " http://a.fr");
}

class UrlValidation : public testing::LibraryTest {
protected:
    // Runs the real validation on the fixture's library and gathers its trace lines, which show
    // how far it went.
    std::optional<SaisieIncomplète> valide(std::string nom, std::string adresse)
    {
        return voir_nouvelle_url(bibliothèque, std::move(nom), std::move(adresse),
                                 [this](std::string_view ligne) { traces.emplace_back(ligne); });
    }

    std::vector<std::string> traces;
};

TEST_F(UrlValidation, AFavouriteIsAddedOnlyOnceBothTextsHoldAWord)
{
    ASSERT_TRUE(valide("Plan", "\r\n"));
    // The first trace comes even for a refused entry; the second appears only when the favourite
    // is added.
    EXPECT_EQ(traces, std::vector<std::string>{"voir_nouvelle_url0"});
    EXPECT_TRUE(noms(store::Liste::favoris("URL")).empty());
    EXPECT_FALSE(bibliothèque.il_y_a_eu_des_modifs());

    // Traces pile up from call to call, so they are emptied to compare those of the next call
    // alone.
    traces.clear();
    EXPECT_EQ(valide("Plan", "http://plan"), std::nullopt);
    EXPECT_EQ(traces, (std::vector<std::string>{"voir_nouvelle_url0", "voir_nouvelle_url1"}));
    EXPECT_EQ(noms(store::Liste::favoris("URL")), std::vector<std::string>{"Plan"});
    EXPECT_TRUE(bibliothèque.il_y_a_eu_des_modifs());
}

} // namespace
} // namespace kavel::explorer
