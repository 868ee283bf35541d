#include "engine/inference/inference.h"
#include "engine/memory/lookups.h"
#include "engine/revision/revision.h"
#include "engine/texts/deduction_lines.h"
#include "engine/values/equivalence.h"

#include <unordered_map>
#include <unordered_set>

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

/// For each entity that the drain may reach and whose value another rule still gives on what the drain
/// leaves, the rule that gives it. Such a value is kept rather than withdrawn and derived again: what its
/// rules did on it stays done, and nothing of it is spoken or carried out twice.
using Appuis = std::unordered_map<EntitéRef, RègleRef>;

/// The entities of what a rule concludes.
template<typename Visiteur>
void conclues(const Consultation& c, RègleRef r, Visiteur&& visite)
{
    for (const Valeur& k : base(c).règle(r).conclusions) {
        if (k.is(Forme::proc)) {
            for (const EntitéRef e : k.procédure().résultats)
                visite(e);
            continue;
        }
        if (const auto a = équivalence(c, r, k); a && !a->entité.bidon() && base(c).holds(a->entité))
            visite(a->entité);
    }
}

Appuis appuis_restants(Consultation& c)
{
    auto& mc = c.mémoire.consultation;
    // What the drain may reach: the marked entities, and what the rules that use them conclude, transitively.
    std::unordered_set<RègleRef> révisées;
    std::unordered_set<EntitéRef> atteintes;
    std::vector<EntitéRef> à_voir;
    for (const EntitéRègle& m : mc.entité_à_annuler) {
        révisées.insert(m.règle);
        if (base(c).holds(m.entité) && atteintes.insert(m.entité).second)
            à_voir.push_back(m.entité);
    }
    for (std::size_t i = 0; i < à_voir.size(); ++i)
        for (const RègleRef r : base(c).entité(à_voir[i]).utilisatrices) {
            if (!révisées.insert(r).second)
                continue;
            conclues(c, r, [&](EntitéRef e) {
                if (atteintes.insert(e).second)
                    à_voir.push_back(e);
            });
        }
    // The working memory as the drain may leave it: without any value that it could withdraw.
    const auto retirable = [&](const Connue& k) {
        return k.origine == Origine::d || (k.origine == Origine::c && révisées.contains(k.source));
    };
    std::unordered_map<EntitéRef, std::vector<Connue>> retirées;
    Appuis appuis;
    auto b = mc.b;
    auto ds = mc.ds;
    for (const EntitéRef e : à_voir)
        for (const auto id : std::vector(mc.b.ids_with(e)))
            if (const Connue k = *mc.b.find(id); retirable(k)) {
                retirées[e].push_back(k);
                mc.b.retract(id);
            }
    if (retirées.empty())
        return appuis;
    mc.ds.retract_all([&](const Différence& d) { return révisées.contains(d.règle); });
    const Drapeau à_vérifier = mc.connu_ou_improuvable_à_vérifier;
    // A value comes back when a rule gives it again on what is left; what it comes back with may give others.
    std::vector<EntitéRef> file;
    for (const auto& [e, valeurs] : retirées)
        file.push_back(e);
    while (!file.empty()) {
        const EntitéRef e = file.back();
        file.pop_back();
        if (appuis.contains(e))
            continue;
        const std::vector<Connue>& anciennes = retirées.at(e);
        for (const Concluante& x : base(c).entité(e).concluantes) {
            const Règle règle_lue = base(c).règle(x.règle);
            const bool redonne = std::ranges::any_of(règle_lue.conclusions, [&](const Valeur& k) {
                const auto a = équivalence_valeur(c, k);
                return a && a->entité == e &&
                       std::ranges::any_of(anciennes, [&](const Connue& v) { return v.valeur == a->valeur; });
            });
            // Whether an entity taken out is unknown depends on what comes back later: no support from it.
            const bool sur_une_absente = std::ranges::any_of(règle_lue.prémisses, [&](const Valeur& p) {
                return p.is(Forme::ic, Forme::im) && retirées.contains(p.entité());
            });
            if (!redonne || sur_une_absente ||
                !règle_prémisses(c, Mode::avant_pur, ref_bidon, règle_lue.prémisses))
                continue;
            appuis.emplace(e, x.règle);
            for (const Connue& k : anciennes)
                mc.b.append(k);
            for (const RègleRef r : base(c).entité(e).utilisatrices)
                conclues(c, r, [&](EntitéRef suivante) {
                    if (retirées.contains(suivante) && !appuis.contains(suivante))
                        file.push_back(suivante);
                });
            break;
        }
    }
    mc.b = std::move(b);
    mc.ds = std::move(ds);
    mc.connu_ou_improuvable_à_vérifier = à_vérifier;
    // A value kept now comes from the rule that gives it on what is left, whether the drain reaches it or
    // not: its old source may be a rule that it held up itself, through a cycle.
    for (const auto& [e, règle] : appuis)
        for (const auto id : mc.b.ids_with(e))
            if (const Connue& k = *mc.b.find(id); k.origine == Origine::c && retirable(k))
                mc.b.modify(id, [&](Connue& v) { v.source = règle; });
    return appuis;
}

/// The rules that a withdrawn difference of the entity had lowered get their unknown premise back, unless
/// another rule still holds the difference or the entity still has a value: that value keeps the premise
/// known, and gives it back itself when it goes.
void rend_les_différences_retirées(Consultation& c, EntitéRef e)
{
    auto& mc = c.mémoire.consultation;
    while (const auto retirée =
               mc.ds_ann.retract_first([&](const DifférenceRetirée& d) { return d.entité == e; })) {
        mc.ds_ann.retract_all([&](const DifférenceRetirée& d) { return d == *retirée; });
        const auto tenue = [&](auto id) { return mc.ds.find(id)->valeur == retirée->valeur; };
        if (!std::ranges::any_of(mc.ds.ids_with(e), tenue) && mc.b.ids_with(e).empty())
            incrémente_inconnues_ds_ann(c, e, retirée->valeur);
    }
}

/// Cancels an entity that the rule `r` had concluded.
void annulation_entité1(Consultation& c, EntitéRef e, RègleRef r, const Appuis& appuis)
{
    auto& mc = c.mémoire.consultation;
    if (!base(c).holds(e))
        return; // An action concluded by the rule: nothing of it is a value.
    if (appuis.contains(e)) {
        // The value stays, with the rule that still gives it as its source; the rules that a withdrawn
        // difference had lowered stay lowered through it.
        rend_les_différences_retirées(c, e);
        return;
    }
    if (!déjà_annulée(c, e))
        if (const auto déduite = retire_première(c, e, Origine::d)) {
            mc.d_retiré.asserte();
            annulation_entité1_suite(c, e, déduite->valeur);
            return;
        }
    rend_les_différences_retirées(c, e);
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
    if (marques.empty() || !c.base)
        return;
    const Appuis appuis = appuis_restants(c);
    while (const auto m = marques.retract_first()) {
        if (!c.base)
            return;
        annulation_entité1(c, m->entité, m->règle, appuis);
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
