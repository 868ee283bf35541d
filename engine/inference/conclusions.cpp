/*
 * Carries out a rule's conclusions, each handled by its form. Plain values go to `maj_base`, while
 * differences are kept in `ds` or reported as contradictions. Calls to other bases and returns
 * from them are only queued in the working memory, because opening a base here would pull the
 * consultation from under the rule being fired. `une_conclusion_informante` fires nothing and only
 * looks through the conclusions for one worth reaching.
 */
#include "engine/inference/inference.h"
#include "engine/memory/lookups.h"
#include "engine/procedures/procedures.h"
#include "engine/texts/deduction_lines.h"
#include "engine/texts/messages.h"
#include "engine/values/equivalence.h"
#include "platform/text/case.h"

#include <algorithm>

// Firing a rule's conclusions, in order. A conclusion never stops those after it, but once one of them has
// replaced or closed the consultation, nothing of the old one runs any more.

namespace kavel::engine {

namespace {

bool appel_en_attente(const Consultation& c, std::string_view nom)
{
    const auto& appels = c.mémoire.consultation.faire_appel_expertise;
    return appels.first([&](const Nommé& n) { return n.nom == nom; }) != nullptr;
}

void demande_retour(Consultation& c, const std::string& nom)
{
    auto& retours = c.mémoire.consultation.faire_retour_expertise;
    if (retours.first([&](const Nommé& n) { return n.nom == nom; }) != nullptr)
        return;
    // Without its text the return is not queued at all, so the consultation stays in the current
    // base.
    const auto retour = le_wxy(c, 162);
    if (!retour)
        return;
    ajouter_ligne(c, *retour + text::upper(nom), ref_bidon);
    retours.append({nom});
}

/// The rule concluded that the entity differs from a symbolic value that it does not hold.
void déduction_de_différence(Consultation& c, RègleRef r, EntitéRef e, const Valeur& symbole)
{
    écrire_si_ds(c, e, symbole, r);
    // Each step below may replace the open base, and `e` would then refer to an entity of another
    // one, so the generation is compared after each.
    const auto génération = c.génération;
    décrémente_inconnues_et_candidature_diff(c, e, symbole);
    if (!même_base(c, génération))
        return;
    vérif_différences(c, e);
    if (même_base(c, génération))
        maj_entité_chainage_avant_pur(c, e);
}

void différence(Consultation& c, RègleRef r, const Valeur& conclusion)
{
    const EntitéRef e = conclusion.entité();
    const Valeur& v = conclusion.opérande();
    // Only differences from a symbol are handled; any other operand is dropped without a trace.
    if (!v.is(Forme::sy))
        return;
    auto& mc = c.mémoire.consultation;
    const auto& b = mc.b;
    for (const auto id : b.ids_with(e)) {
        const Connue& connue = *b.find(id);
        if (connue.valeur == v) {
            maj_contradiction(
                c, {e, {connue.valeur, connue.origine, connue.source}, {conclusion, Origine::d, r}});
            return;
        }
    }
    // Another value is already known, so the difference holds of itself: with e = blue, concluding
    // e ≠ red is recorded in both lists, but nothing is propagated.
    if (trouve_base_non_ind(c, e)) {
        mc.ds.append({e, v, r});
        mc.ds_ajouté_à_b.append({e, v, r});
        return;
    }
    // A repeat is the same value from the same rule. Another rule that reaches the same difference
    // still goes through.
    const bool déjà = std::ranges::any_of(mc.ds.ids_with(e), [&](auto id) {
        return mc.ds.find(id)->valeur == v && mc.ds.find(id)->règle == r;
    });
    if (!déjà)
        déduction_de_différence(c, r, e, v);
}

void déclenche_conclusions1(Consultation& c, RègleRef r, const Valeur& conclusion)
{
    auto& mc = c.mémoire.consultation;
    switch (conclusion.forme()) {
    case Forme::proc: {
        if (une_contradiction(c))
            return;
        const Procédure& p = conclusion.procédure();
        if (p.nom.starts_with('\xF9')) {
            déclenche_procédure_interne(c, r, p);
            return;
        }
        c.hôte.la_trace("                PROC" + p.nom);
        déclenche_conclusions1_proc(c, r, p);
        return;
    }
    case Forme::red:
        // An empty text asks for a restart, which is only noted here and carried out by
        // `réinitialisation_différée`. The end flag set with it makes backward chaining give up in
        // the meantime.
        if (conclusion.texte().empty()) {
            mc.fin_de_consultation_provoquée.asserte();
            mc.réinitialisation_auto.append({});
            return;
        }
        if (mc.on_est_dans_la_sous_expertise && text::upper(conclusion.texte()) == "VESKINIT.RED")
            return;
        lis_propositions(c, conclusion.texte());
        return;
    case Forme::as: {
        const std::string& nom = conclusion.texte();
        if (appel_en_attente(c, nom))
            return;
        // One call is queued at a time. If the conclusions call A, then B, then A again, A is
        // queued, B is deferred and the second A is ignored. `appel_manqué` takes up a deferred
        // call when the one before it cannot be made.
        if (!mc.faire_appel_expertise.empty()) {
            mc.faire_appel_expertise_différé.append({nom});
            return;
        }
        const auto appel = le_wxy(c, 163);
        if (!appel)
            return;
        ajouter_ligne(c, *appel + text::upper(nom), ref_bidon);
        mc.faire_appel_expertise.append({nom});
        return;
    }
    case Forme::rs: {
        if (!conclusion.texte().empty()) {
            demande_retour(c, conclusion.texte());
            return;
        }
        // `appel_expertise` puts each caller at the front, so the first is the one to return to.
        // With no caller the request is dropped.
        if (const Nommé* appelante = c.mémoire.réserve.expertise_appelante.first())
            demande_retour(c, appelante->nom); // The newest caller.
        return;
    }
    case Forme::rech: mc.roravezue_sur.append({conclusion.entité()}); return;
    case Forme::di: différence(c, r, conclusion); return;
    case Forme::é:
        // An earlier deduction that e ≠ red turns the conclusion e = red into a contradiction
        // between the two rules, and the value is not recorded. Without such a difference the case
        // falls through to the ordinary assignment.
        if (conclusion.opérande().is(Forme::sy) && pas_de_b(c, conclusion.entité())) {
            const EntitéRef e = conclusion.entité();
            for (const auto id : mc.ds.ids_with(e)) {
                const Différence& d = *mc.ds.find(id);
                if (d.valeur != conclusion.opérande())
                    continue;
                maj_contradiction(c, {e,
                                      {Valeur::di(e, d.valeur), Origine::d, d.règle},
                                      {conclusion.opérande(), Origine::c, r}});
                return;
            }
        }
        [[fallthrough]];
    default:
        if (auto affectation = équivalence_valeur(c, conclusion))
            maj_base(c, affectation->entité, affectation->valeur, Origine::c, r);
        return;
    }
}

} // namespace

void déclenche_conclusions(Consultation& c, RègleRef r, const std::vector<Valeur>& conclusions)
{
    // The number changes with every call or return, so even coming back to the same base stops the
    // remaining conclusions.
    const auto génération = c.génération;
    // A copy: a conclusion can open another base, and with it go the rule's conclusions.
    const std::vector<Valeur> à_tirer = conclusions; // NOLINT(performance-unnecessary-copy-initialization)
    for (const Valeur& conclusion : à_tirer) {
        if (!même_base(c, génération))
            return;
        déclenche_conclusions1(c, r, conclusion);
    }
}

std::optional<Informante> une_conclusion_informante(Consultation& c, const std::vector<Valeur>& conclusions)
{
    for (const Valeur& conclusion : conclusions) {
        if (conclusion.is(Forme::proc)) {
            // A procedure counts through its result entities: the first informative one is
            // returned with the whole procedure as its value, since the result is unknown before
            // it runs.
            for (const EntitéRef e : conclusion.procédure().résultats)
                if (conclusion_informante(c, e))
                    return Informante{e, conclusion};
            continue;
        }
        if (conclusion.is(Forme::di))
            continue;
        const auto affectation = équivalence(c, ref_bidon, conclusion);
        if (affectation && conclusion_informante(c, affectation->entité))
            return Informante{affectation->entité, affectation->valeur};
    }
    return std::nullopt;
}

} // namespace kavel::engine
