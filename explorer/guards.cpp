/*
 * Decides whether a gesture may act, from what stands open over the agenda. A table gives each
 * gesture its guard flags, and the verdict tests them against the open states in a fixed order,
 * the first match winning. Nothing is kept between calls.
 */
#include "explorer/guards.h"

#include <array>

namespace kavel::explorer {
namespace {

/// What a guard looks at.
enum Garde : unsigned {
    // No guard of its own, yet a running update still refuses such a gesture, unless it is the
    // hover.
    aucune = 0,
    clignote = 1,    ///< The report's close button blinks.
    interdit = 2,    ///< An exploration, a report, the users window, a comment or the favourite entry.
    édition = 4,     ///< A comment or the favourite entry only.
    sans_agenda = 8, ///< Needs a user's agenda: inert on the start screen.
};

struct Règle {
    Geste geste;
    unsigned gardes;
};

// Two routes to one action may differ: with an update's report open, `kavel_souris` is refused
// while `kavel_clavier` passes.
constexpr auto règles = std::to_array<Règle>({
    {Geste::kavel_souris, clignote | interdit | sans_agenda},
    {Geste::kavel_clavier, sans_agenda},
    {Geste::màj_souris, clignote | interdit | sans_agenda},
    {Geste::màj_clavier, interdit | sans_agenda},
    {Geste::màj_globale, clignote | interdit | sans_agenda},
    {Geste::quitter_souris, clignote | interdit},
    {Geste::quitter_clavier, clignote | interdit},
    {Geste::utilisateurs_souris, clignote | interdit | sans_agenda},
    {Geste::utilisateurs_clavier, interdit | sans_agenda},
    {Geste::réduction_souris, interdit},
    {Geste::réduction_clavier, aucune},
    {Geste::commentaire, interdit | sans_agenda},
    {Geste::clic_agenda, clignote | interdit},
    {Geste::défilement_catégorie, interdit | sans_agenda},
    {Geste::défilement_gauche, sans_agenda},
    {Geste::nouvelle_url, clignote | édition | sans_agenda},
    {Geste::supprime_url, clignote | sans_agenda},
    {Geste::appui_liste_gardé, clignote | sans_agenda},
    {Geste::appui_liste, sans_agenda},
    {Geste::fin_de_glisser, sans_agenda},
    {Geste::double_clic, sans_agenda},
    {Geste::survol, aucune},
    {Geste::choix_utilisateur, interdit},
    {Geste::nouvel_utilisateur, interdit},
    {Geste::assistant, interdit},
});

unsigned gardes_de(Geste geste)
{
    for (const Règle& r : règles)
        if (r.geste == geste)
            return r.gardes;
    // A gesture without a row is refused while a window is open, but is not inert on the start
    // screen.
    return interdit;
}

} // namespace

Verdict verdict(const Ouvertures& o, Geste geste)
{
    const unsigned gardes = gardes_de(geste);
    // Tested first, so that a gesture needing a user stays silent on the start screen even during
    // an update.
    if ((gardes & sans_agenda) && o.couverture)
        return Verdict::inerte;
    // This holds whatever the table says, so no row needs a flag for it.
    if (o.mise_à_jour_en_cours && geste != Geste::survol)
        return Verdict::refusé;
    if ((gardes & clignote) && o.clignotement)
        return Verdict::refusé;
    if ((gardes & interdit) &&
        (o.exploration || o.modifications || o.utilisateurs || o.commentaire || o.saisie_url))
        return Verdict::refusé;
    // The narrower guard: `nouvelle_url` passes while a report is open, until its button blinks.
    if ((gardes & édition) && (o.commentaire || o.saisie_url))
        return Verdict::refusé;
    return Verdict::permis;
}

} // namespace kavel::explorer
