/*
 * Orders the work of a step by urgency: a pending end, return or change of answers comes before a
 * contradiction, then the pending goals, the entities set for backward chaining, and last the
 * category search over the whole base. Both walks hand their entities to `commande`. A pursuit can
 * replace the open base, so the generation is taken before the walks and compared before the base
 * is read again.
 */
#include "engine/engine.h"
#include "engine/inference/inference.h"
#include "engine/memory/lookups.h"

// One step of the consultation: the most urgent thing to do, done, then back to the shell.

namespace kavel::engine {

bool commande(Consultation& c, EntitéRef e)
{
    // A contradiction also empties the forward queue, so no rule fires on the values behind it.
    if (une_contradiction(c)) {
        c.mémoire.consultation.entité_chainage_avant_pur.clear();
        c.hôte.note_contradiction();
        return true;
    }
    // False tells the caller that nothing was pursued and that it may go on to its next entity.
    if (trouve_base_non_ind(c, e) && but_en_attente(c, e)) {
        retire_roravezue_sur(c, e);
        return false;
    }
    raz_porque(c);
    charr(c, e);
    return true;
}

namespace {

bool une_règle_en_jeu(const Consultation& c, EntitéRef e)
{
    for (const Concluante& x : base(c).entité(e).concluantes)
        if (déclenchable(base(c).compteurs(x.règle).état))
            return true;
    return false;
}

/// Pursues the pending goals in the order they were set; true once one leaves a question pending.
bool poursuit_les_buts(Consultation& c)
{
    auto& buts = c.mémoire.consultation.roravezue_sur;
    const auto génération = c.génération;
    for (auto walk = buts.begin(); walk != buts.end(); ++walk) {
        // The check runs before each goal; a base replaced by the last one is left for the caller
        // to notice.
        if (!même_base(c, génération))
            return true;
        const EntitéRef e = walk->entité;
        if (!une_règle_en_jeu(c, e)) {
            buts.retract(walk.id());
            c.mémoire.consultation.roravezue_écartée.append({e});
            continue;
        }
        // Left set, this mark would make the rule selection refuse every candidate.
        c.mémoire.consultation.fin_de_consultation_provoquée.retire_tous();
        commande(c, e);
        if (question_en_attente(c))
            return true;
    }
    return false;
}

} // namespace

void chainage_avant(Consultation& c)
{
    auto& mc = c.mémoire.consultation;
    for (;;) {
        if (!mc.dbo_ouvert || !c.base)
            return;
        if (mc.fin_de_consultation_provoquée_différée.retire())
            mc.fin_de_consultation_provoquée.asserte();
        if (!mc.faire_retour_expertise.empty())
            return;
        if (!c.mémoire.réserve.insertion_réserve.empty() && déclenche_modifications(c))
            return;
        if (mc.fin_de_consultation) {
            c.hôte.la_trace("Rien à faire %%%%%%%%%%%%%%%%%%%");
            if (c.mémoire.parole_wav) {
                c.hôte.phrase_à_lire("@hide_kavel_chainage_avant");
                return;
            }
            annule_les_roravezues(c);
            return;
        }
        if (mc.fin_de_consultation_provoquée) {
            mc.fin_de_consultation.asserte();
            // The loop runs again so that the checks above come first; the end itself is then
            // handled by the previous branch.
            continue;
        }
        break;
    }
    if (une_contradiction(c))
        return;
    for (auto walk = mc.roravezue_sur.begin(); walk != mc.roravezue_sur.end(); ++walk)
        if (trouve_base_non_ind(c, walk->entité)) {
            // Copied out, since the record it is read from is retracted next.
            const EntitéRef e = walk->entité;
            mc.roravezue_sur.retract(walk.id());
            mc.roravezue_écartée.append({e});
        }
    // A step that leaves a question for the user is over.
    if (question_en_attente(c))
        return;
    const auto génération = c.génération;
    if (poursuit_les_buts(c) || !même_base(c, génération))
        return;
    for (auto walk = mc.chaînage_arrière_entité.begin(); walk != mc.chaînage_arrière_entité.end(); ++walk) {
        mc.fin_de_consultation_provoquée.retire_tous();
        const EntitéRef e = walk->entité;
        if (commande(c, e) || !même_base(c, génération))
            return;
    }
    if (c.mémoire.interruption_consultation)
        return;
    raz_porque(c);
    déclenche_meilleure_règle_avant(c);
}

} // namespace kavel::engine
