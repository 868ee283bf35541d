/*
 * Checks which gestures are let through for a given set of open windows and running work. The
 * function verdict takes an Ouvertures and a Geste and answers permitted, refused or inert, so the
 * tests need no window or store. The first test is a table of gestures against four states; the
 * other two take the states that override that table, an update in progress and the start screen.
 */
#include "explorer/guards.h"

#include <gtest/gtest.h>

namespace kavel::explorer {
namespace {

TEST(Guards, EachActionWaitsForWhatItMust)
{
    const Ouvertures rien;
    Ouvertures clignote;
    clignote.modifications = clignote.clignotement = true;
    Ouvertures utilisateurs;
    utilisateurs.utilisateurs = true;
    Ouvertures saisie;
    saisie.saisie_url = true;
    struct Cas {
        Geste geste;
        // The columns follow the four states above: nothing open, blinking changes, the users
        // window, the entry of an address.
        Verdict sans_rien, au_clignotement, avec_utilisateurs, pendant_saisie;
    };
    const Verdict p = Verdict::permis, r = Verdict::refusé;
    for (const Cas& c : {
             Cas{Geste::kavel_souris, p, r, r, r},
             Cas{Geste::kavel_clavier, p, p, p, p}, // that route never had a guard
             Cas{Geste::màj_globale, p, r, r, r},
             Cas{Geste::quitter_clavier, p, r, r, r},
             Cas{Geste::réduction_souris, p, r, r, r},
             Cas{Geste::réduction_clavier, p, p, p, p},
             Cas{Geste::clic_agenda, p, r, r, r},
             Cas{Geste::défilement_gauche, p, p, p, p},
             Cas{Geste::nouvelle_url, p, r, p, r},
             Cas{Geste::supprime_url, p, r, p, p},
             Cas{Geste::appui_liste_gardé, p, r, p, p},
             Cas{Geste::appui_liste, p, p, p, p},
             Cas{Geste::assistant, p, r, r, r},
         }) {
        EXPECT_EQ(verdict(rien, c.geste), c.sans_rien) << static_cast<int>(c.geste);
        EXPECT_EQ(verdict(clignote, c.geste), c.au_clignotement) << static_cast<int>(c.geste);
        EXPECT_EQ(verdict(utilisateurs, c.geste), c.avec_utilisateurs) << static_cast<int>(c.geste);
        EXPECT_EQ(verdict(saisie, c.geste), c.pendant_saisie) << static_cast<int>(c.geste);
    }
}

TEST(Guards, AnUpdateRefusesEverythingButTheHoverLabels)
{
    Ouvertures o;
    o.mise_à_jour_en_cours = true;
    // The keyboard route to kavel and the left scrolling are permitted in all four columns of the
    // table above, yet an update refuses them too.
    for (Geste g :
         {Geste::appui_liste, Geste::fin_de_glisser, Geste::double_clic, Geste::kavel_clavier,
          Geste::nouvelle_url, Geste::supprime_url, Geste::défilement_gauche, Geste::quitter_clavier})
        EXPECT_EQ(verdict(o, g), Verdict::refusé) << static_cast<int>(g);
    EXPECT_EQ(verdict(o, Geste::survol), Verdict::permis);
}

TEST(Guards, TheAgendaIsInertOnTheStartScreen)
{
    Ouvertures o;
    o.couverture = true;
    EXPECT_EQ(verdict(o, Geste::utilisateurs_clavier), Verdict::inerte);
    EXPECT_EQ(verdict(o, Geste::màj_globale), Verdict::inerte);
    EXPECT_EQ(verdict(o, Geste::kavel_clavier), Verdict::inerte);
    EXPECT_EQ(verdict(o, Geste::quitter_clavier), Verdict::permis); // one can always leave
    // An exploration outweighs the start screen's freedom to leave: the same gesture goes from
    // permitted to refused while the start screen still shows.
    o.exploration = true;
    EXPECT_EQ(verdict(o, Geste::quitter_clavier), Verdict::refusé);
}

} // namespace
} // namespace kavel::explorer
