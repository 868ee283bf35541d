#include "engine/engine.h"
#include "engine/inference/inference.h"
#include "engine/memory/lookups.h"
#include "engine/texts/messages.h"

#include <algorithm>

// Taking back or changing an answer. Each answer of the user keeps the consultation as it stood just before
// it (`Reprise`); going back over an answer returns to that state and gives the later answers again. So
// everything the answer led to goes, and everything that the other answers support is there, exactly as if
// the answer had never been given.

namespace kavel::engine {

namespace {

std::optional<std::size_t> rang_de(const Consultation& c, EntitéRef e)
{
    for (std::size_t k = 0; k < c.reprises.size(); ++k)
        if (c.reprises[k].réponse.entité == e)
            return k;
    return std::nullopt;
}

/// Returns to the consultation as it stood before the answer of this rank; gives back that answer and the
/// later ones, in their order. The pending question goes: the consultation chooses its next one afresh.
std::vector<Affectation> revient_à(Consultation& c, std::size_t rang)
{
    std::vector<Affectation> réponses;
    for (std::size_t k = rang; k < c.reprises.size(); ++k)
        réponses.push_back(c.reprises[k].réponse);
    Reprise& reprise = c.reprises[rang];
    c.base->rétablit_compteurs(reprise.compteurs);
    c.mémoire.consultation = std::move(reprise.mémoire);
    c.mémoire.assistant.déduc = std::move(reprise.déduc);
    c.reprises.resize(rang);
    ++c.génération;
    c.mémoire.consultation.question_posée.clear();
    c.mémoire.assistant.question_à_poser.clear();
    return réponses;
}

/// Gives answers again as the user gave them, each followed by what it leads to by forward chaining.
void redonne(Consultation& c, const std::vector<Affectation>& réponses)
{
    for (const Affectation& r : réponses) {
        if (!c.base)
            return;
        insère_base(c, r.entité, r.valeur, Origine::i, ref_bidon);
        chainage_avant_pur_simple(c);
    }
}

bool change(const Consultation& c, const Affectation& m)
{
    const Connue* connue = trouve_base(c, m.entité);
    return connue == nullptr || connue->valeur != m.valeur;
}

/// The lines that announce the changes; a message that is missing shows its note and stops nothing.
void annonce_les_modifications(Consultation& c, const std::vector<Affectation>& liste)
{
    for (const Affectation& m : liste)
        if (!m.valeur.is(Forme::annulé) && change(c, m) && le_wxy(c, 47))
            break;
    for (const Affectation& m : liste)
        if (!m.valeur.is(Forme::annulé) && trouve_base(c, m.entité) != nullptr && change(c, m)) {
            le_wxy(c, 40);
            le_wxy(c, 41);
        }
}

/// A value for an entity that the user has not answered: recorded as an answer of the user.
void insère_modification(Consultation& c, const Affectation& m)
{
    if (!c.base || !c.base->holds(m.entité) || !change(c, m))
        return;
    auto& mc = c.mémoire.consultation;
    if (trouve_base(c, m.entité) != nullptr) {
        mc.b.retract_all([&](const Connue& b) { return b.entité == m.entité; });
        insère_base(c, m.entité, m.valeur, Origine::i, ref_bidon);
    } else {
        mc.redirection_engagée.asserte();
        maj_base(c, m.entité, m.valeur, Origine::i, ref_bidon);
        mc.redirection_engagée.retire_tous();
    }
    maj_entité_chainage_avant_pur(c, m.entité);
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
    annonce_les_modifications(c, *liste);
    mc.entité_déjà_annulée.clear();

    // The earliest answer that changes or goes decides how far back the consultation returns.
    std::optional<std::size_t> rang;
    for (const Affectation& m : *liste)
        if (const auto k = rang_de(c, m.entité); k && (m.valeur.is(Forme::annulé) || change(c, m)))
            rang = std::min(rang.value_or(*k), *k);
    std::vector<Affectation> réponses;
    if (rang)
        réponses = revient_à(c, *rang);
    std::vector<Affectation> nouvelles;
    for (const Affectation& m : *liste) {
        auto place =
            std::ranges::find_if(réponses, [&](const Affectation& r) { return r.entité == m.entité; });
        if (m.valeur.is(Forme::annulé)) {
            // A cancellation that finds no answer is passed over: the marker is never a value.
            if (place != réponses.end()) {
                réponses.erase(place);
                c.mémoire.consultation.entité_déjà_annulée.append({m.entité});
            }
            continue;
        }
        if (place != réponses.end())
            place->valeur = m.valeur;
        else if (!rang_de(c, m.entité))
            nouvelles.push_back(m);
    }
    redonne(c, réponses);
    for (const Affectation& m : nouvelles)
        insère_modification(c, m);
    if (!c.base)
        return false;
    chainage_avant_pur_simple(c);
    if (!c.base)
        return false;
    while (auto but = c.mémoire.consultation.roravezue_écartée.retract_first())
        c.mémoire.consultation.roravezue_sur.append(*but);
    return interprète_cr(c);
}

bool annulation(Consultation& c, EntitéRef e)
{
    if (!c.base)
        return false;
    c.mémoire.consultation.contradiction.retract_all([&](const Contradiction& k) { return k.entité == e; });
    const auto rang = rang_de(c, e);
    if (!rang)
        return false;
    std::vector<Affectation> réponses = revient_à(c, *rang);
    c.mémoire.consultation.entité_déjà_annulée.append({e});
    réponses.erase(réponses.begin());
    redonne(c, réponses);
    return true;
}

bool reviens_en_arrière(Consultation& c, EntitéRef e)
{
    c.mémoire.consultation.entité_déjà_annulée.clear();
    if (!annulation(c, e))
        return false;
    c.mémoire.consultation.fin_de_consultation.retire_tous();
    c.mémoire.assistant.question_à_poser.clear();
    c.mémoire.consultation.question2_tentée.clear();
    chainage_avant(c);
    return true;
}

std::vector<EntitéRef> réponses_données(const Consultation& c)
{
    std::vector<EntitéRef> entités;
    for (const Reprise& r : c.reprises)
        entités.push_back(r.réponse.entité);
    return entités;
}

} // namespace kavel::engine
