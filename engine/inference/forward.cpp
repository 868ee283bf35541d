#include "engine/inference/inference.h"
#include "engine/memory/lookups.h"

// Pure forward chaining: each entity that gets a value is queued, and draining the queue fires every rule in
// play whose premise entities are all known and whose premises hold.

namespace kavel::engine {

void chainage_avant_pur(Consultation& c)
{
    if (c.mémoire.consultation.redirection_engagée)
        return;
    chainage_avant_pur0(c);
}

void chainage_avant_pur0(Consultation& c)
{
    while (auto e = c.mémoire.consultation.entité_chainage_avant_pur.retract_first()) {
        if (!c.base)
            return;
        chainage_avant_pur1(c, e->entité);
    }
}

void chainage_avant_pur1(Consultation& c, EntitéRef e)
{
    const auto& mc = c.mémoire.consultation;
    if (!mc.faire_appel_expertise.empty() || !mc.faire_retour_expertise.empty() || e.bidon() || !c.base)
        return;
    const auto génération = c.génération;
    const std::vector<RègleRef> règles = base(c).entité(e).utilisatrices;
    for (const RègleRef r : règles) {
        if (!même_base(c, génération))
            return;
        const Compteurs& compteurs = base(c).compteurs(r);
        if (compteurs.inconnues == 0 && déclenchable(compteurs.état))
            déclenche_règle_avant_pur1(c, r);
    }
}

void déclenche_règle_avant_pur1(Consultation& c, RègleRef r)
{
    if (règle(c, r, Mode::avant_pur)) {
        const auto génération = c.génération;
        déclenche_conclusions(c, r, base(c).règle(r).conclusions);
        if (même_base(c, génération))
            règle_tirée(c, r);
        return;
    }
    if (c.mémoire.consultation.connu_ou_improuvable_à_vérifier.retire())
        return; // An undetermined value may still be replaced.
    if (!règle(c, r, Mode::vérification1))
        règle_tirée(c, r);
}

void chainage_avant_pur_redirection(Consultation& c)
{
    while (auto e = c.mémoire.consultation.code_avant_retardé.retract_first())
        maj_entité_chainage_avant_pur(c, e->entité);
}

} // namespace kavel::engine
