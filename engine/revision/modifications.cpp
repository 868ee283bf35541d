#include "engine/engine.h"
#include "engine/inference/inference.h"
#include "engine/memory/lookups.h"
#include "engine/revision/revision.h"
#include "engine/texts/deduction_lines.h"
#include "engine/texts/messages.h"
#include "engine/values/equivalence.h"

#include <algorithm>
#include <deque>
#include <utility>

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
/// later ones, in their order, and hands over the facts it leaves in `quittée`. The pending question goes:
/// the consultation chooses its next one afresh.
std::vector<Affectation> revient_à(Consultation& c, std::size_t rang, FaitsConsultation& quittée)
{
    std::vector<Affectation> réponses;
    for (std::size_t k = rang; k < c.reprises.size(); ++k)
        réponses.push_back(c.reprises[k].réponse);
    Reprise& reprise = c.reprises[rang];
    c.base->rétablit_compteurs(reprise.compteurs);
    quittée = std::move(c.mémoire.consultation);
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

/// The line that opens the report of a run that really changes an answer; a missing message shows its note,
/// and the next changing element tries again.
void annonce_les_modifications(Consultation& c, const std::vector<Affectation>& liste)
{
    for (const Affectation& m : liste)
        if (!m.valeur.is(Forme::annulé) && !trouve_base_valeur(c, m.entité, m.valeur))
            if (const auto texte = le_wxy(c, 47)) {
                ajouter_ligne(c, *texte, ref_bidon);
                return;
            }
}

/// The old and the new value of a changed answer. A missing message shows its note and stops nothing: the
/// change is revised all the same.
void rapporte_le_changement(Consultation& c, EntitéRef e, const Valeur& ancienne, const Valeur& nouvelle)
{
    const std::string nom = base(c).entité(e).nom;
    if (const auto texte = le_wxy(c, 40)) {
        ajouter_ligne(c, *texte, ref_bidon);
        écrire1(c, "  ", nom, ancienne, e);
    }
    if (const auto texte = le_wxy(c, 41)) {
        ajouter_ligne(c, *texte, ref_bidon);
        écrire1(c, "  ", nom, nouvelle, e);
    }
}

/// The line of a cancelled answer, after an empty line.
void rapporte_l_annulation(Consultation& c, const Connue& réponse)
{
    ajouter_ligne(c, "", ref_bidon);
    écrire1(c, " - ", base(c).entité(réponse.entité).nom, réponse.valeur, réponse.entité);
}

/// A value that the system set stays: taking it back only removes the undetermined answers given for it and
/// reports it as undetermined. What follows from it would follow again, since it keeps its value.
bool annule_valeur_système(Consultation& c, EntitéRef e)
{
    if (première_valeur(c, e, Origine::c) == nullptr)
        return false;
    c.mémoire.consultation.réponse_indéterminée.retract_all(
        [&](const SurEntité& r) { return r.entité == e; });
    ajouter_ligne(c, "", ref_bidon);
    écrire1(c, " - ", base(c).entité(e).nom, Valeur::ind(), e);
    return true;
}

bool retirée(const Consultation& c, const Connue& avant)
{
    return !trouve_base_valeur(c, avant.entité, avant.valeur);
}

/// The rules whose premises use the entity, each once, in the reverse order of their first appearance in
/// its candidate list; a difference still held that never reached the known values keeps its rules out.
std::vector<RègleRef> règles_dépendantes(const Consultation& c, EntitéRef e)
{
    const auto& mc = c.mémoire.consultation;
    std::vector<RègleRef> règles;
    for (const Groupe& g : base(c).entité(e).candidates) {
        if (g.prémisse.is(Forme::di)) {
            const auto tenue = [&](const Différence& d) {
                return d.entité == g.prémisse.entité() && d.valeur == g.prémisse.opérande() &&
                       !mc.ds_ajouté_à_b.contains(d);
            };
            if (mc.ds.first(tenue) != nullptr)
                continue;
        }
        règles.insert(règles.end(), g.règles.begin(), g.règles.end());
    }
    return une_seule_fois_présents(règles);
}

/// The entities that the rule's conclusions are about, in their order.
std::vector<EntitéRef> entités_conclues(const Consultation& c, RègleRef r)
{
    std::vector<EntitéRef> entités;
    for (const Valeur& k : base(c).règle(r).conclusions) {
        if (k.is(Forme::proc)) {
            const auto& résultats = k.procédure().résultats;
            entités.insert(entités.end(), résultats.begin(), résultats.end());
        } else if (const auto a = équivalence(c, r, k);
                   a && a->entité != ref_bidon && base(c).holds(a->entité)) {
            entités.push_back(a->entité);
        }
    }
    return entités;
}

/// What the reasoning had concluded before going back and no longer holds: each such entity waits to be
/// derived again, and the values of the entities whose option text is "m" or "a" are reported. They come in
/// the order in which the revision reaches them: from the answers taken back or changed, through the rules
/// that use each entity, to what those rules concluded, first reached first; any other after, in the order
/// in which they were known. `avant`: the known values as they stood before going back.
void rapporte_les_retraits(Consultation& c, const auto& avant, const std::vector<EntitéRef>& départs)
{
    // Going back can withdraw most of a large base: what the walk knows of each entity and rule stands at
    // its rank, not in tables searched or hashed at each step.
    struct Marques {
        const Connue* retrait = nullptr; ///< The value withdrawn, if any.
        bool atteinte = false;
        bool dans_l_ordre = false;
    };
    const KnowledgeBase& b = base(c);
    std::vector<Marques> marques(b.contents().entités.size());
    const auto de = [&](EntitéRef e) -> Marques& {
        static_cast<void>(b.entité(e)); // Refuses a reference to no entity before its rank is used.
        return marques[e.rank()];
    };
    std::vector<bool> revues(b.contents().règles.size());
    std::vector<EntitéRef> connues; // In the order in which they were known: `avant` is walked once.
    for (const Connue& k : avant) {
        connues.push_back(k.entité);
        if (k.origine != Origine::i && k.source != ref_bidon && k.source != ref_externe && retirée(c, k) &&
            de(k.entité).retrait == nullptr)
            de(k.entité).retrait = &k;
    }
    std::vector<EntitéRef> ordre;
    const auto met_dans_l_ordre = [&](EntitéRef e) {
        if (!b.holds(e))
            return; // No value of it was withdrawn: that would have refused it.
        Marques& m = marques[e.rank()];
        if (m.retrait != nullptr && !m.dans_l_ordre) {
            m.dans_l_ordre = true;
            ordre.push_back(e);
        }
    };
    for (const EntitéRef e : départs)
        de(e).atteinte = true;
    std::deque<EntitéRef> file(départs.begin(), départs.end());
    while (!file.empty()) {
        const EntitéRef e = file.front();
        file.pop_front();
        for (const RègleRef r : règles_dépendantes(c, e)) {
            if (revues[r.rank()])
                continue;
            revues[r.rank()] = true;
            for (const EntitéRef conclue : entités_conclues(c, r)) {
                if (std::exchange(de(conclue).atteinte, true))
                    continue;
                file.push_back(conclue);
                met_dans_l_ordre(conclue);
            }
        }
    }
    for (const EntitéRef e : connues)
        met_dans_l_ordre(e);
    for (const EntitéRef e : ordre) {
        if (trouve_base(c, e) == nullptr)
            c.mémoire.consultation.entité_arrière_pur_réserve.append({e});
        const Entité& entité = base(c).entité(e);
        if (entité.option == "m" || entité.option == "a")
            écrire1(c, " - ", std::string(entité.nom), marques[e.rank()].retrait->valeur, e);
    }
}

/// Whether a rule of the base concludes the procedure that declared this restart.
bool conclue_par_une_règle(const Consultation& c, const Réinitialisation& r)
{
    for (const Règle& règle : base(c).contents().règles)
        for (const Valeur& k : règle.conclusions)
            if (k.is(Forme::proc) && k.procédure().nom == r.nom && k.procédure().paramètres == r.paramètres &&
                k.procédure().résultats == r.résultats)
                return true;
    return false;
}

/// An automatic restart that the revision has undone no longer stands: its file goes with it.
void oublie_les_réinitialisations(Consultation& c, const std::vector<Réinitialisation>& avant)
{
    const auto& restantes = c.mémoire.consultation.réinitialisation_auto;
    for (const Réinitialisation& r : avant) {
        if (restantes.contains(r) || !conclue_par_une_règle(c, r))
            continue;
        c.mémoire.consultation.fin_de_consultation_provoquée.retire_tous();
        c.mémoire.consultation.fin_de_consultation.retire_tous();
        c.hôte.fichiers().remove("reinit.don"); // In the current folder.
        return;
    }
}

std::vector<Connue> valeurs_connues(const Consultation& c)
{
    return c.mémoire.consultation.b.find_all([](const Connue&) { return true; });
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

    const std::vector<Connue> avant = valeurs_connues(c);
    const std::vector<Réinitialisation> réinitialisations = mc.réinitialisation_auto.all();
    std::vector<EntitéRef> départs;
    for (const Affectation& m : *liste) {
        const Connue* connue = trouve_base(c, m.entité);
        if (connue == nullptr)
            continue;
        if (m.valeur.is(Forme::annulé)) {
            if (rang_de(c, m.entité))
                rapporte_l_annulation(c, *connue);
            else
                annule_valeur_système(c, m.entité);
        } else if (change(c, m)) {
            rapporte_le_changement(c, m.entité, connue->valeur, m.valeur);
        } else {
            continue;
        }
        départs.push_back(m.entité);
    }

    // The earliest answer that changes or goes decides how far back the consultation returns.
    std::optional<std::size_t> rang;
    for (const Affectation& m : *liste)
        if (const auto k = rang_de(c, m.entité); k && (m.valeur.is(Forme::annulé) || change(c, m)))
            rang = std::min(rang.value_or(*k), *k);
    std::vector<Affectation> réponses;
    FaitsConsultation quittée;
    if (rang)
        réponses = revient_à(c, *rang, quittée);
    std::vector<Affectation> nouvelles;
    for (const Affectation& m : *liste) {
        auto place =
            std::ranges::find_if(réponses, [&](const Affectation& r) { return r.entité == m.entité; });
        if (m.valeur.is(Forme::annulé)) {
            // A cancellation that finds no answer is passed over: the marker is never a value.
            if (place != réponses.end()) {
                réponses.erase(place);
                mc.entité_déjà_annulée.append({m.entité});
                mc.entité_arrière_pur_réserve.append({m.entité});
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
    rapporte_les_retraits(c, avant, départs);
    oublie_les_réinitialisations(c, réinitialisations);
    chainage_arrière_pur_partiel(c);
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
    auto& mc = c.mémoire.consultation;
    mc.contradiction.retract_all([&](const Contradiction& k) { return k.entité == e; });
    if (annule_valeur_système(c, e))
        return true;
    const auto rang = rang_de(c, e);
    if (!rang)
        return false;
    const std::vector<Réinitialisation> réinitialisations = mc.réinitialisation_auto.all();
    if (const Connue* réponse = trouve_base(c, e))
        rapporte_l_annulation(c, *réponse);
    // The facts left behind are the values known before: no copy of them is needed.
    FaitsConsultation quittée;
    std::vector<Affectation> réponses = revient_à(c, *rang, quittée);
    mc.entité_déjà_annulée.append({e});
    mc.entité_arrière_pur_réserve.append({e});
    réponses.erase(réponses.begin());
    redonne(c, réponses);
    if (!c.base)
        return true;
    rapporte_les_retraits(c, quittée.b, {e});
    oublie_les_réinitialisations(c, réinitialisations);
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
    entités.reserve(c.reprises.size());
    for (const Reprise& r : c.reprises)
        if (r.question)
            entités.push_back(r.réponse.entité);
    return entités;
}

} // namespace kavel::engine
