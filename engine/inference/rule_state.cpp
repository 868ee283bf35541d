/*
 * Keeps the counts, state, category and selection records of the rules in step with what is known
 * of the entities. A value goes through `décrémente_inconnues`, which lowers the counts, then
 * `candidature`, which puts out of play the rules whose premises it rules out; a difference goes
 * through `décrémente_inconnues_et_candidature_diff`. Both paths consult `dic`, so that a
 * difference and a later value do not lower the same rule twice. `donne_état` follows each
 * lowering and leaves a rule that is out of play as it is.
 */
#include "engine/inference/inference.h"
#include "engine/memory/lookups.h"

#include <algorithm>

// A rule's counts go down once per premise entity that gets a value; its state and category follow.

namespace kavel::engine {

namespace {

bool exemptée(const Consultation& c, EntitéRef e, RègleRef r)
{
    return c.mémoire.consultation.i.first_with(EntitéRègle{e, r}.key()) != nullptr;
}

bool déjà_abaissée(const Consultation& c, EntitéRef e, RègleRef r)
{
    return c.mémoire.consultation.dic.first_with(EntitéRègle{e, r}.key()) != nullptr;
}

void retire_sélections(Consultation& c, RègleRef r)
{
    auto& select = c.mémoire.consultation.select;
    // The ids are read afresh on each turn, because a retraction changes the list.
    while (!select.ids_with(r).empty())
        select.retract(select.ids_with(r).front());
}

/// Lowers the counts of one rule on account of one entity.
void abaisse(Consultation& c, EntitéRef e, RègleRef r)
{
    Compteurs& compteurs = base(c).compteurs(r);
    compteurs.inconnues -= 1;
    // Only an entity with this option touches the second count. The category must be redone before
    // `donne_état`, which reads it together with both counts.
    if (base(c).entité(e).option_parmi("dm")) {
        compteurs.inconnues_dm -= 1;
        compteurs.catégorie = catégorie_sans_inconnu(c, r, compteurs.inconnues_dm, base(c).règle(r).total);
    }
    donne_état(c, r);
}

// True while the rule has a difference premise on the entity that is not yet deduced. With
// premises "e differs from a" and "e differs from b" and only a excluded, the rule waits; once b
// is excluded too, the entity counts as settled for it.
bool différence_indécise(const Consultation& c, EntitéRef e, RègleRef r)
{
    for (const Valeur& p : base(c).règle(r).prémisses) {
        if (!p.is(Forme::di) || p.entité() != e)
            continue;
        const auto& ds = c.mémoire.consultation.ds;
        const bool déduite =
            std::ranges::any_of(ds.ids_with(e), [&](auto id) { return ds.find(id)->valeur == p.opérande(); });
        if (!déduite)
            return true;
    }
    return false;
}

// Puts out of play the rules of the `ic` and `im` groups from position `depuis` on; the groups
// before it are left to the caller's walk.
void candidature_inc(Consultation& c, EntitéRef e, std::size_t depuis)
{
    const auto génération = c.génération;
    const std::size_t n = base(c).entité(e).candidates.size();
    for (std::size_t k = depuis; k < n && même_base(c, génération); ++k) {
        const Groupe groupe = base(c).entité(e).candidates[k];
        if (groupe.prémisse.is(Forme::ic, Forme::im))
            for (const RègleRef r : groupe.règles)
                règle_tirée(c, r);
    }
}

} // namespace

std::int32_t catégorie_sans_inconnu(Consultation& c, RègleRef r, std::int32_t inconnues_dm,
                                    std::int32_t total)
{
    // With a total of 4 and 1 exempted entity, the category is measured against 3.
    if (const Exemptées* ndi = c.mémoire.consultation.ndi.first_with(r))
        total -= ndi->nombre;
    // Counts that the base cannot give; noted, and the rule is not offered.
    if (total == -1)
        c.hôte.écrire_wnd("catég -1a", ref_bidon);
    else if (inconnues_dm == -1)
        c.hôte.écrire_wnd("catég -1b", ref_bidon);
    return catégorie(inconnues_dm, total);
}

void donne_état(Consultation& c, RègleRef r)
{
    Compteurs& compteurs = base(c).compteurs(r);
    // Out of play is final here: later lowerings still change the counts but cannot bring the rule
    // back.
    if (compteurs.état == État::hors_jeu) {
        retire_sélections(c, r);
        return;
    }
    const Exemptées* ndi = c.mémoire.consultation.ndi.first_with(r);
    const std::int32_t total = base(c).règle(r).total;
    // The last test wants at least one counted entity settled when the rule has exemptions. With a
    // total of 3 and 1 exemption, 2 unknowns give 2 + 1 = 3 and the rule is not offered; at 1
    // unknown the sum is 2 and it can be.
    const bool sélectionnable = compteurs.inconnues_dm == compteurs.inconnues && compteurs.catégorie >= 1 &&
                                (ndi == nullptr || total != compteurs.inconnues + ndi->nombre);
    if (sélectionnable) {
        c.mémoire.consultation.select.append({r, compteurs.catégorie});
        compteurs.état = État::sélectionnable;
        return;
    }
    retire_sélections(c, r);
    compteurs.état = État::en_jeu;
}

void décrémente_inconnues(Consultation& c, EntitéRef e, bool décr)
{
    // False when the new value replaces one already recorded, which has lowered the counts before.
    if (!décr)
        return;
    const std::vector<RègleRef> règles = base(c).entité(e).utilisatrices;
    for (const RègleRef r : règles) {
        if (déjà_abaissée(c, e, r) || exemptée(c, e, r))
            continue;
        abaisse(c, e, r);
    }
}

void décrémente_inconnues_et_candidature_diff(Consultation& c, EntitéRef e, const Valeur& symbole)
{
    const auto génération = c.génération;
    const std::vector<Groupe> groupes = base(c).entité(e).candidates;
    for (const Groupe& groupe : groupes) {
        if (!même_base(c, génération))
            return;
        if (groupe.prémisse.entité() != e || groupe.prémisse.opérande() != symbole)
            continue;
        // The entity is now known to differ from the symbol, so a premise that wants them equal
        // cannot hold.
        if (groupe.prémisse.is(Forme::é)) {
            for (const RègleRef r : groupe.règles)
                règle_tirée(c, r);
            continue;
        }
        if (!groupe.prémisse.is(Forme::di))
            continue;
        for (const RègleRef r : groupe.règles) {
            if (déjà_abaissée(c, e, r) || différence_indécise(c, e, r))
                continue;
            // A value, `ind` included, has already lowered it once for this entity. The record says so all
            // the same: the next value of the entity lowers nothing more while the difference holds, and the
            // difference gives the count back when it goes after the values.
            if (pas_de_b(c, e) || exemptée(c, e, r))
                abaisse(c, e, r);
            c.mémoire.consultation.dic.append({e, r});
        }
    }
}

void règle_tirée(Consultation& c, RègleRef r)
{
    base(c).compteurs(r).état = État::hors_jeu;
    retire_sélections(c, r);
}

// Tests the premises on the entity group by group, in the base's order, and puts out of play the
// rules of each group whose premise can no longer hold. An `smbnil` group ends the walk, while a
// `vide` group lets it go on.
void candidature(Consultation& c, EntitéRef e)
{
    const auto génération = c.génération;
    const std::size_t n = base(c).entité(e).candidates.size();
    for (std::size_t k = 0; k < n && même_base(c, génération); ++k) {
        const Groupe groupe = base(c).entité(e).candidates[k];
        if (groupe.prémisse.is(Forme::smbnil)) {
            candidature_inc(c, e, k + 1);
            return;
        }
        if (groupe.prémisse.is(Forme::vide)) {
            candidature_inc(c, e, k + 1);
            continue;
        }
        if (prémisse(c, Mode::vérification1, groupe.prémisse))
            continue;
        for (const RègleRef r : groupe.règles)
            règle_tirée(c, r);
    }
}

} // namespace kavel::engine
