#include "engine/control/subexpertise.h"
#include "engine/engine.h"
#include "engine/inference/inference.h"
#include "engine/memory/lookups.h"
#include "engine/revision/revision.h"
#include "engine/texts/deduction_lines.h"
#include "engine/texts/messages.h"

// Changing answers: the changes held in the insertion reserve are applied together. Each changed value
// replaces the old one, the rules that used the old value are revised, what they concluded is cancelled, and
// what lost its value is derived again from the known values alone.

namespace kavel::engine {

namespace {

/// The line that opens the report of a run that really changes an answer; a missing message shows its note,
/// and the next changing element tries again.
void ligne_modification(Consultation& c, const std::vector<Affectation>& liste)
{
    for (const Affectation& m : liste)
        if (!m.valeur.is(Forme::annulé) && !trouve_base_valeur(c, m.entité, m.valeur))
            if (const auto texte = le_wxy(c, 47)) {
                ajouter_ligne(c, *texte, ref_bidon);
                c.mémoire.consultation.début_annulation.asserte();
                return;
            }
}

/// Reports the old and the new value, then revises the rules that had used the old one. A missing message
/// shows its note and stops nothing: the rules are revised all the same.
void modification2(Consultation& c, EntitéRef e, const Valeur& ancienne, const Valeur& nouvelle)
{
    if (nouvelle == ancienne)
        return;
    retire_les_contradictions(c, e);
    const auto d = ref_term_lrp(c, e);
    if (!d)
        return;
    // The report stops at the first missing message.
    if (const auto avant = le_wxy(c, 40)) {
        ajouter_ligne(c, *avant, ref_bidon);
        écrire1(c, "  ", d->nom, ancienne, e);
        if (const auto après = le_wxy(c, 41)) {
            ajouter_ligne(c, *après, ref_bidon);
            écrire1(c, "  ", d->nom, nouvelle, e);
        }
    }
    modification_annulation_règle(c, ModeRévision::modif, d->règles);
}

void enlève_réponse_indéterminée(Consultation& c, EntitéRef e, const Valeur& valeur)
{
    auto& marques = c.mémoire.consultation.réponse_indéterminée;
    if (valeur.is(Forme::ind))
        if (const auto& ids = marques.ids_with(e); !ids.empty())
            marques.retract(ids.front());
}

/// Replaces the value of an entity that has one by the user's new value.
void remplace(Consultation& c, EntitéRef e, const Valeur& valeur)
{
    auto& mc = c.mémoire.consultation;
    const Connue ancienne = *trouve_base(c, e);
    mc.b.retract(mc.b.ids_with(e).front());
    enlève_réponse_indéterminée(c, e, ancienne.valeur);
    mc.b.append({e, valeur, Origine::i, ref_bidon});
    if (valeur.is(Forme::ind))
        mc.réponse_indéterminée.append({e});
    candidature(c, e);
    if (!c.base)
        return;
    modification2(c, e, ancienne.valeur, valeur);
    mc.entité_chainage_avant_pur.append({e});
}

/// Applies the changes in order, then cancels what the revisions marked and derives again what went.
void déclenche_modification1(Consultation& c, const std::vector<Affectation>& liste)
{
    auto& mc = c.mémoire.consultation;
    for (const Affectation& m : liste) {
        if (!c.base)
            return;
        if (!c.base->holds(m.entité))
            continue;
        if (m.valeur.is(Forme::annulé)) {
            // A cancellation that finds nothing to take back is passed over: the marker is never a value.
            annulation(c, m.entité);
            continue;
        }
        if (trouve_base_valeur(c, m.entité, m.valeur))
            continue;
        if (trouve_base(c, m.entité) != nullptr) {
            remplace(c, m.entité, m.valeur);
            continue;
        }
        // The entities that this value leads to wait until the next reading of propositions.
        mc.redirection_engagée.asserte();
        maj_base(c, m.entité, m.valeur, Origine::i, ref_bidon);
        mc.redirection_engagée.retire_tous();
        mc.entité_chainage_avant_pur.append({m.entité});
    }
    if (!c.base)
        return;
    annulation_entité(c);
    chainage_arrière_pur_partiel(c);
}

} // namespace

bool déclenche_modifications(Consultation& c)
{
    auto& mc = c.mémoire.consultation;
    c.mémoire.assistant.question_à_poser.clear();
    mc.question_posée.clear();
    auto& réserve = c.mémoire.réserve.insertion_réserve;
    if (réserve.retract_first([](const std::vector<Affectation>& liste) { return liste.empty(); }))
        return false;
    std::optional<std::vector<Affectation>> liste = réserve.retract_first();
    if (!liste || !c.base)
        return false;
    mc.fin_de_consultation.retire_tous();
    ligne_modification(c, *liste);
    mc.entité_déjà_annulée.clear();
    déclenche_modification1(c, *liste);
    if (!c.base)
        return false;
    restitue_les_roravezues(c);
    // A call or a return is left to the step under way, which carries it out next. Changes read from a file
    // that a conclusion names are applied while their rule fires: switching bases under it would leave the
    // rule unfired in its base, to fire again once that base comes back.
    if (appel_ou_retour_en_attente(c))
        return true;
    return interprète_cr(c);
}

bool reviens_en_arrière(Consultation& c, EntitéRef e)
{
    c.mémoire.consultation.entité_déjà_annulée.clear();
    if (!annulation(c, e))
        return false;
    // The goals that the answer had settled come back after the others.
    restitue_les_roravezues(c);
    c.mémoire.consultation.fin_de_consultation.retire_tous();
    c.mémoire.consultation.interruption_utilisateur.retire_tous();
    c.mémoire.assistant.question_à_poser.clear();
    c.mémoire.consultation.question2_tentée.clear();
    // A call or a return still asked for is carried out first: a question put by the caller would be left
    // on show, and the shell's dispatch after an answer waits while one is pending.
    const auto& mc = c.mémoire.consultation;
    if (!mc.faire_appel_expertise.empty() || !mc.faire_retour_expertise.empty())
        interprète_cr(c);
    else
        chainage_avant(c);
    return true;
}

void retient_la_réponse(Consultation& c, EntitéRef e)
{
    auto& historique = c.mémoire.consultation.dernière_réponse_pour;
    while (!historique.ids_with(e).empty())
        historique.retract(historique.ids_with(e).front());
    c.hôte.trace("asserta dernière_réponse_pour " + std::to_string(e.number()));
    historique.prepend({e});
}

bool reviens_sur_la_dernière_réponse(Consultation& c)
{
    while (const auto e = c.mémoire.consultation.dernière_réponse_pour.retract_first())
        if (reviens_en_arrière(c, e->entité))
            return true;
    return false;
}

} // namespace kavel::engine
