#include "engine/inference/inference.h"
#include "engine/memory/lookups.h"
#include "engine/revision/revision.h"
#include "engine/texts/deduction_lines.h"
#include "engine/values/equivalence.h"

// Taking back an answer with everything deduced from it, transitively: the answer goes, the rules that used
// it are revised, and the entities that they concluded are cancelled in their turn, each at most once in a
// run, which also ends cycles among rules.

namespace kavel::engine {

namespace {

bool déjà_annulée(const Consultation& c, EntitéRef e)
{
    return c.mémoire.consultation.entité_déjà_annulée.first_with(e) != nullptr;
}

void retire_une(facts::Table<SurEntité>& marques, EntitéRef e)
{
    if (const auto& ids = marques.ids_with(e); !ids.empty())
        marques.retract(ids.front());
}

/// The first known value of the entity that came this way, taken out of the working memory.
std::optional<Connue> retire_première(Consultation& c, EntitéRef e, Origine origine,
                                      std::optional<RègleRef> source = std::nullopt)
{
    auto& b = c.mémoire.consultation.b;
    for (const auto id : b.ids_with(e)) {
        const Connue k = *b.find(id);
        if (k.origine == origine && (!source || k.source == *source)) {
            b.retract(id);
            return k;
        }
    }
    return std::nullopt;
}

/// The line of a withdrawn value, for the entities whose option text asks for it. A value without a text
/// leaves the line out.
void écrire1_possible(Consultation& c, const Dépendance& d, const Valeur& valeur, EntitéRef e)
{
    if (d.option == "m" || d.option == "a")
        écrire1(c, " - ", d.nom, valeur, e);
}

/// What follows the withdrawal of a value that the revision reached.
void annulation_entité1_suite(Consultation& c, EntitéRef e, const Valeur& valeur)
{
    auto& mc = c.mémoire.consultation;
    if (mc.réponse_indéterminée.first_with(e) != nullptr)
        mc.b.append({e, Valeur::ind(), Origine::i, ref_bidon}); // The user's own answer comes back.
    else
        mc.entité_arrière_pur_réserve.append({e});
    const auto d = ref_term_lrp(c, e);
    if (!d)
        return;
    incrémente_inconnues(c, e, d->option, valeur, d->règles);
    mc.d_retiré.retire_tous();
    if (mc.début_annulation && (d->option == "m" || d->option == "a"))
        mc.début_annulation.retire_tous();
    écrire1_possible(c, *d, valeur, e);
    modification_annulation_règle(c, ModeRévision::annul, d->règles);
    mc.entité_déjà_annulée.append({e});
}

/// Cancels an entity that the rule `r` had concluded.
void annulation_entité1(Consultation& c, EntitéRef e, RègleRef r)
{
    auto& mc = c.mémoire.consultation;
    if (!base(c).holds(e))
        return; // An action concluded by the rule: nothing of it is a value.
    if (!déjà_annulée(c, e))
        if (const auto déduite = retire_première(c, e, Origine::d)) {
            mc.d_retiré.asserte();
            annulation_entité1_suite(c, e, déduite->valeur);
            return;
        }
    while (const auto retirée =
               mc.ds_ann.retract_first([&](const DifférenceRetirée& d) { return d.entité == e; })) {
        mc.ds_ann.retract_all([&](const DifférenceRetirée& d) { return d == *retirée; });
        const auto tenue = [&](auto id) { return mc.ds.find(id)->valeur == retirée->valeur; };
        if (!std::ranges::any_of(mc.ds.ids_with(e), tenue))
            incrémente_inconnues_ds_ann(c, e, retirée->valeur);
    }
    retire_les_contradictions(c, e);
    if (déjà_annulée(c, e))
        return;
    if (mc.code_fin_de_consultation.first_with(e) != nullptr && mc.fin_de_consultation_provoquée) {
        mc.fin_de_consultation_provoquée.retire_tous();
        mc.fin_de_consultation.retire_tous();
    }
    if (const auto système = retire_première(c, e, Origine::c, r)) {
        annulation_entité1_suite(c, e, système->valeur);
        return;
    }
    if (std::ranges::any_of(mc.b.ids_with(e), [&](auto id) { return mc.b.find(id)->valeur.is(Forme::ind); }))
        if (const auto d = ref_term_lrp(c, e)) {
            modification_annulation_règle(c, ModeRévision::annul, d->règles);
            mc.entité_déjà_annulée.append({e});
        }
}

/// The report of the cancelled value, then the revision of the rules that used it and the drain of what they
/// had concluded. A value without a text leaves its line out; the revision goes on.
void annulation_suite(Consultation& c, EntitéRef e, const Dépendance& d, const Valeur& valeur)
{
    ajouter_ligne(c, "", ref_bidon);
    écrire1(c, " - ", d.nom, valeur, e);
    c.mémoire.consultation.début_annulation.asserte();
    modification_annulation_règle(c, ModeRévision::annul, d.règles);
    annulation_entité(c);
}

} // namespace

void retire_les_contradictions(Consultation& c, EntitéRef e)
{
    c.mémoire.consultation.contradiction.retract_all([&](const Contradiction& k) { return k.entité == e; });
}

std::optional<Dépendance> ref_term_lrp(const Consultation& c, EntitéRef e)
{
    if (!base(c).holds(e))
        return std::nullopt;
    const auto& mc = c.mémoire.consultation;
    const Entité& entité = base(c).entité(e);
    std::vector<RègleRef> règles;
    for (const Groupe& g : entité.candidates) {
        if (g.prémisse.is(Forme::di)) {
            // A difference still held that never reached the known values keeps its rules out.
            const EntitéRef de = g.prémisse.entité();
            const auto tenue = [&](auto id) {
                const Différence& d = *mc.ds.find(id);
                return d.valeur == g.prémisse.opérande() && !mc.ds_ajouté_à_b.contains(d);
            };
            if (std::ranges::any_of(mc.ds.ids_with(de), tenue))
                continue;
        }
        règles.insert(règles.end(), g.règles.begin(), g.règles.end());
    }
    return Dépendance{entité.nom, entité.option, une_seule_fois_présents(règles)};
}

void annulation_entité(Consultation& c)
{
    auto& marques = c.mémoire.consultation.entité_à_annuler;
    while (const auto m = marques.retract_first()) {
        if (!c.base)
            return;
        annulation_entité1(c, m->entité, m->règle);
    }
}

void restitue_les_roravezues(Consultation& c)
{
    auto& mc = c.mémoire.consultation;
    while (const auto but = mc.roravezue_écartée.retract_first())
        mc.roravezue_sur.append(*but);
}

bool annulation(Consultation& c, EntitéRef e)
{
    if (!c.base || !c.base->holds(e))
        return false;
    auto& mc = c.mémoire.consultation;
    retire_les_contradictions(c, e);
    if (première_valeur(c, e, Origine::c) != nullptr) {
        if (const auto d = ref_term_lrp(c, e)) {
            mc.réponse_indéterminée.retract_all([&](const SurEntité& r) { return r.entité == e; });
            annulation_suite(c, e, *d, Valeur::ind());
            return true;
        }
    }
    const auto réponse = retire_première(c, e, Origine::i);
    if (!réponse)
        return false;
    if (réponse->valeur.is(Forme::ind))
        retire_une(mc.réponse_indéterminée, e);
    mc.entité_arrière_pur_réserve.append({e});
    const auto d = ref_term_lrp(c, e);
    if (!d)
        return false;
    incrémente_inconnues(c, e, d->option, réponse->valeur, d->règles);
    mc.entité_déjà_annulée.append({e});
    annulation_suite(c, e, *d, réponse->valeur);
    return true;
}

} // namespace kavel::engine
