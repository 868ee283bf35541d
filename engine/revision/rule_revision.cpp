#include "engine/inference/inference.h"
#include "engine/memory/lookups.h"
#include "engine/revision/revision.h"
#include "engine/values/equivalence.h"

#include <algorithm>

// The rules that used a value which changed or went: each is put back in play and what it concluded is
// undone. Side effects of special conclusions are withdrawn at once; the entity of any other conclusion is
// marked, to be cancelled with its own consequences by `annulation_entité`.

namespace kavel::engine {

namespace {

/// Undoing an automatic restart: the consultation is no longer ended and the restart's file goes.
void défait_la_réinitialisation(Consultation& c, const Procédure& p)
{
    auto& mc = c.mémoire.consultation;
    mc.réinitialisation_auto.retract_all([&](const Réinitialisation& r) {
        return r.nom == p.nom && r.paramètres == p.paramètres && r.résultats == p.résultats;
    });
    mc.fin_de_consultation.retire_tous();
    mc.fin_de_consultation_provoquée.retire_tous();
    c.hôte.fichiers().remove("reinit.don"); // In the current folder; a missing file is no error.
}

bool réinitialisation_déclarée(const Consultation& c, const Procédure& p)
{
    return c.mémoire.consultation.réinitialisation_auto.first([&](const Réinitialisation& r) {
        return r.nom == p.nom && r.paramètres == p.paramètres && r.résultats == p.résultats;
    }) != nullptr;
}

/// Mode "modif": the user's own answer (other than undetermined) is spared, unless this very rule set the
/// value that clashes with it.
void modification_règle1(Consultation& c, RègleRef r, EntitéRef e, const Valeur& valeur)
{
    const auto par_la_règle = [&](const Témoin& t) {
        return t.valeur == valeur && t.origine == Origine::c && t.source == r;
    };
    const bool contredite = c.mémoire.consultation.contradiction.first([&](const Contradiction& k) {
        return k.entité == e && (par_la_règle(k.premier) || par_la_règle(k.second));
    }) != nullptr;
    if (!contredite) {
        const auto& b = c.mémoire.consultation.b;
        if (std::ranges::any_of(b.ids_with(e), [&](auto id) {
                return b.find(id)->origine == Origine::i && !b.find(id)->valeur.is(Forme::ind);
            }))
            return;
    }
    maj_entité_à_annuler(c, e, r);
}

void modification_annulation_règle0(Consultation& c, ModeRévision mode, RègleRef r);

/// The difference that the rule withdrew was the last one held for its symbol: the rules that it had
/// satisfied are revised in their turn.
void modification_annulation_règle0bis1_ds0(Consultation& c, RègleRef r, const Valeur& k)
{
    auto& mc = c.mémoire.consultation;
    const EntitéRef e = k.entité();
    const Valeur& symbole = k.opérande();
    const auto même = [&](const Différence& d) { return d.entité == e && d.valeur == symbole; };
    if (std::ranges::any_of(mc.ds.ids_with(e), [&](auto id) { return même(*mc.ds.find(id)); }))
        return;
    const auto& b = mc.b;
    if (std::ranges::any_of(b.ids_with(e), [&](auto id) {
            return b.find(id)->valeur.is(Forme::sy) && b.find(id)->origine != Origine::d;
        }))
        return;
    mc.ds_ann.append({e, symbole});
    maj_entité_à_annuler(c, e, r);
    const std::vector<Groupe> groupes = base(c).entité(e).candidates;
    for (const Groupe& g : groupes)
        if (g.prémisse == k) {
            modification_annulation_règle(c, ModeRévision::annul, g.règles);
            return;
        }
}

/// Undoes one conclusion of the rule; false ends the walk over the rule's later conclusions.
bool modification_annulation_règle0bis1(Consultation& c, ModeRévision mode, RègleRef r, const Valeur& k)
{
    auto& mc = c.mémoire.consultation;
    if (k.is(Forme::proc)) {
        const Procédure& p = k.procédure();
        if (réinitialisation_déclarée(c, p)) {
            défait_la_réinitialisation(c, p);
            return true;
        }
        annulation_règle_proc(c, r, p.résultats);
        return true;
    }
    if (k.is(Forme::rech) && enlève_roravezue_sur_ou_écartée(c, k.entité()))
        return true;
    if (k.is(Forme::as)) {
        mc.faire_appel_expertise.retract_all([&](const Nommé& n) { return n.nom == k.texte(); });
        return true;
    }
    if (k.is(Forme::rs)) {
        mc.faire_retour_expertise.clear();
        return true;
    }
    if (k.is(Forme::di) && k.opérande().is(Forme::sy)) {
        const Différence tirée{k.entité(), k.opérande(), r};
        const auto& ds = mc.ds;
        for (const auto id : ds.ids_with(k.entité()))
            if (*ds.find(id) == tirée) {
                mc.ds.retract(id);
                mc.ds_ajouté_à_b.retract_all([&](const Différence& d) { return d == tirée; });
                modification_annulation_règle0bis1_ds0(c, r, k);
                return true;
            }
    }
    if (mode == ModeRévision::modif) {
        if (const auto a = équivalence_valeur(c, k)) {
            modification_règle1(c, r, a->entité, a->valeur);
            return true;
        }
        const auto a = équivalence(c, ref_bidon, k);
        if (!a)
            return false;
        maj_entité_à_annuler(c, a->entité, r);
        return true;
    }
    const auto a = équivalence(c, r, k);
    if (!a)
        return false;
    maj_entité_à_annuler(c, a->entité, r);
    return true;
}

void modification_annulation_règle0(Consultation& c, ModeRévision mode, RègleRef r)
{
    règle_réintroduite(c, r);
    const std::vector<Valeur> conclusions = base(c).règle(r).conclusions;
    for (const Valeur& k : conclusions)
        if (!modification_annulation_règle0bis1(c, mode, r, k))
            return;
}

} // namespace

void maj_entité_à_annuler(Consultation& c, EntitéRef e, RègleRef r)
{
    auto& marques = c.mémoire.consultation.entité_à_annuler;
    if (marques.first_with(EntitéRègle{e, r}.key()) == nullptr)
        marques.append({e, r});
}

bool enlève_roravezue_sur_ou_écartée(Consultation& c, EntitéRef e)
{
    auto& mc = c.mémoire.consultation;
    for (auto* buts : {&mc.roravezue_sur, &mc.roravezue_écartée})
        if (const auto& ids = buts->ids_with(e); !ids.empty()) {
            buts->retract(ids.front());
            return true;
        }
    return false;
}

void modification_annulation_règle(Consultation& c, ModeRévision mode, const std::vector<RègleRef>& règles)
{
    for (const RègleRef r : règles)
        modification_annulation_règle0(c, mode, r);
}

void règle_réintroduite(Consultation& c, RègleRef r)
{
    // The premises are checked first, also for a rule still in play: the check writes its own trace lines.
    if (!règle(c, r, Mode::vérification1) || base(c).compteurs(r).état != État::hors_jeu)
        return;
    base(c).compteurs(r).état = État::en_jeu;
    donne_état(c, r);
}

void annulation_règle_proc(Consultation& c, RègleRef r, const std::vector<EntitéRef>& entités)
{
    for (const EntitéRef e : entités)
        maj_entité_à_annuler(c, e, r);
}

} // namespace kavel::engine
