/*
 * Reads the working memory of a consultation and keeps its goals, queue and why-chain in order,
 * with no state of its own. The readers work on the known values of one entity and differ in
 * whether they look at the first alone or search them all. The writers keep small rules: a
 * contradiction is added only to an empty table, a withdrawn goal is copied to the set-aside
 * table, and a new why-step goes to the end of the chain.
 */
#include "engine/memory/lookups.h"

#include <algorithm>

namespace kavel::engine {

const Connue* trouve_base(const Consultation& c, EntitéRef e)
{
    return c.mémoire.consultation.b.first_with(e);
}

const Connue* première_valeur(const Consultation& c, EntitéRef e, Origine origine)
{
    const auto& b = c.mémoire.consultation.b;
    for (const auto id : b.ids_with(e))
        if (b.find(id)->origine == origine)
            return b.find(id);
    return nullptr;
}

std::optional<Valeur> trouve_base_non_ind(const Consultation& c, EntitéRef e)
{
    // Only the first value counts: with `ind` first and a symbol second, the result is still
    // nullopt.
    const Connue* b = trouve_base(c, e);
    if (b == nullptr || b->valeur.is(Forme::ind))
        return std::nullopt;
    return b->valeur;
}

bool trouve_base_valeur(const Consultation& c, EntitéRef e, const Valeur& valeur)
{
    const auto& b = c.mémoire.consultation.b;
    return std::ranges::any_of(b.ids_with(e), [&](auto id) { return b.find(id)->valeur == valeur; });
}

std::optional<Valeur> trouve_base_forme(const Consultation& c, EntitéRef e, Forme forme)
{
    const auto& b = c.mémoire.consultation.b;
    for (const auto id : b.ids_with(e))
        if (b.find(id)->valeur.is(forme))
            return b.find(id)->valeur;
    return std::nullopt;
}

bool pas_de_b(const Consultation& c, EntitéRef e)
{
    return trouve_base(c, e) == nullptr;
}

bool pas_de_b_ou_ind(const Consultation& c, EntitéRef e)
{
    // Searches all the values, whereas conclusion_informante looks at the first. With a symbol
    // first and `ind` second, this is true and conclusion_informante is false.
    return pas_de_b(c, e) || trouve_base_valeur(c, e, Valeur::ind());
}

bool conclusion_informante(const Consultation& c, EntitéRef e)
{
    const Connue* b = trouve_base(c, e);
    return b == nullptr || b->valeur.is(Forme::ind);
}

bool une_contradiction(const Consultation& c)
{
    return !c.mémoire.consultation.contradiction.empty();
}

void maj_contradiction(Consultation& c, const Contradiction& contradiction)
{
    // The first contradiction stays; a later one is dropped without notice.
    if (!une_contradiction(c))
        c.mémoire.consultation.contradiction.append(contradiction);
}

bool contradiction_déjà_notée(const Consultation& c, const Contradiction& contradiction)
{
    return c.mémoire.consultation.contradiction.contains(contradiction);
}

bool question_en_attente(const Consultation& c)
{
    return !c.mémoire.assistant.question_à_poser.empty();
}

bool but_en_attente(const Consultation& c, EntitéRef e)
{
    return c.mémoire.consultation.roravezue_sur.first_with(e) != nullptr;
}

bool retire_roravezue_sur(Consultation& c, EntitéRef e)
{
    auto& buts = c.mémoire.consultation.roravezue_sur;
    const auto& ids = buts.ids_with(e);
    if (ids.empty())
        return false;
    // One retraction per call: a goal that stands twice is still pending after the first.
    buts.retract(ids.front());
    c.mémoire.consultation.roravezue_écartée.append({e});
    return true;
}

void annule_les_roravezues(Consultation& c)
{
    // Goals leave from the front, so the set-aside table receives them in the order they stood.
    while (auto but = c.mémoire.consultation.roravezue_sur.retract_first())
        c.mémoire.consultation.roravezue_écartée.append(*but);
}

void maj_entité_chainage_avant_pur(Consultation& c, EntitéRef e)
{
    auto& file = c.mémoire.consultation.entité_chainage_avant_pur;
    // Tested before the trace, so an entity already waiting is neither traced nor queued again.
    if (file.first_with(e) != nullptr)
        return;
    c.hôte.la_trace("ent ch avt pur");
    file.append({e});
}

void raz_porque(Consultation& c)
{
    // Leaves an empty chain, not an absent one, so retire_porque returns true afterwards.
    c.mémoire.consultation.porque = ChaîneDesPourquoi{};
}

namespace {
void retire_premier(ChaîneDesPourquoi& chaîne, EntitéRef e)
{
    auto place = std::ranges::find_if(chaîne, [&](const Pourquoi& p) { return p.entité == e; });
    if (place != chaîne.end())
        chaîne.erase(place);
}
} // namespace

void maj_porque(Consultation& c, RègleRef r, EntitéRef e, const Valeur& valeur)
{
    auto& porque = c.mémoire.consultation.porque;
    if (!porque)
        porque = ChaîneDesPourquoi{};
    // An entity taken up again moves to the end: from steps A, B, a new step for A gives B, A.
    retire_premier(*porque, e);
    porque->push_back({r, e, valeur});
}

bool retire_porque(Consultation& c, EntitéRef e)
{
    auto& porque = c.mémoire.consultation.porque;
    if (!porque)
        return false;
    // The result tells whether a chain exists, not whether the entity was in it.
    retire_premier(*porque, e);
    return true;
}

bool dans_porque(const Consultation& c, EntitéRef e)
{
    const auto& porque = c.mémoire.consultation.porque;
    return porque && std::ranges::any_of(*porque, [&](const Pourquoi& p) { return p.entité == e; });
}

} // namespace kavel::engine
