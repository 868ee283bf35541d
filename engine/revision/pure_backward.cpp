#include "engine/inference/inference.h"
#include "engine/revision/revision.h"

#include <algorithm>

// Deriving again, from the known values alone, the entities whose values went when answers were changed.
// No question is put and no entity without a value is pursued.

namespace kavel::engine {

namespace {

/// A rule in play, or one out of play that has nothing left unknown, may be tried again.
bool trouve_d_correct(const Consultation& c, RègleRef r)
{
    const Compteurs& k = base(c).compteurs(r);
    return k.état != État::hors_jeu || k.inconnues == 0;
}

/// Fires the rule when its premises hold on the known values; true when it fired.
bool chainage_arrière_pur2(Consultation& c, RègleRef r)
{
    if (!trouve_d_correct(c, r))
        return false;
    const Règle règle_lue = base(c).règle(r);
    if (!règle_prémisses(c, Mode::avant_pur, ref_bidon, règle_lue.prémisses))
        return false;
    const auto génération = c.génération;
    déclenche_conclusions(c, r, règle_lue.conclusions);
    if (!même_base(c, génération))
        return true;
    règle_tirée(c, r);
    return true;
}

bool a_une_valeur(const Consultation& c, EntitéRef e)
{
    const auto& b = c.mémoire.consultation.b;
    return std::ranges::any_of(b.ids_with(e), [&](auto id) { return !b.find(id)->valeur.is(Forme::ind); });
}

} // namespace

void chainage_arrière_pur(Consultation& c, EntitéRef e)
{
    if (a_une_valeur(c, e))
        return;
    const auto génération = c.génération;
    // Every rule that concludes on the entity is tried, also after one of them has fired.
    const std::vector<Concluante> concluantes = base(c).entité(e).concluantes;
    for (const Concluante& x : concluantes) {
        chainage_arrière_pur2(c, x.règle);
        if (!même_base(c, génération))
            return;
    }
}

void chainage_arrière_pur_partiel(Consultation& c)
{
    if (!c.base)
        return;
    const auto génération = c.génération;
    chainage_avant_pur(c);
    auto& réserve = c.mémoire.consultation.entité_arrière_pur_réserve;
    while (const auto e = réserve.retract_first()) {
        if (!même_base(c, génération))
            return;
        chainage_arrière_pur(c, e->entité);
        while (!réserve.ids_with(e->entité).empty())
            réserve.retract(réserve.ids_with(e->entité).front());
    }
    if (même_base(c, génération))
        chainage_avant_pur(c);
}

} // namespace kavel::engine
