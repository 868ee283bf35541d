/*
 * Ranks the rules still in play and tries them one by one. The backward entry points build a list
 * for one entity, ranked by unknowns; the forward one goes through the selection records category
 * by category and ranks by the rule's place in the base. Both hand their list to
 * `déclenche_meilleure_règle1`, whose true means that a rule was taken up and the search is over.
 * Trials can nest, change rule states or replace the base, so lists are copied and the generation
 * is compared after them.
 */
#include "engine/inference/inference.h"
#include "engine/memory/lookups.h"
#include "engine/values/computation.h"
#include "engine/values/equivalence.h"

#include <algorithm>

// Choosing the rule to take up next: for one entity and value (backward), or by category over the whole
// base (forward). Taking a rule up pursues its premises; it fires later, through pure forward chaining.

namespace kavel::engine {

namespace {

// The search starts from this category, and ends once a pass at it has taken nothing up.
constexpr std::int32_t catégorie_la_plus_haute = 5000;
// A current category from 110 to 120 ends the search before any rule is tried.
constexpr std::int32_t bande_basse = 110;
constexpr std::int32_t bande_haute = 120;

/// Before the first candidate of a greater rank, after those of an equal one.
void insère(std::vector<Candidate>& liste, Candidate candidate)
{
    // The upper bound keeps ties in order of arrival: a new rank 1 goes after the 1s and before
    // the first 2.
    auto place = std::ranges::upper_bound(liste, candidate.rang, {}, &Candidate::rang);
    liste.insert(place, std::move(candidate));
}

bool en_jeu(const Consultation& c, RègleRef r)
{
    return déclenchable(base(c).compteurs(r).état);
}

bool suspendue(const Consultation& c)
{
    const auto& mc = c.mémoire.consultation;
    return mc.fin_de_consultation || mc.fin_de_consultation_provoquée || question_en_attente(c);
}

/// Tries the candidates in order; true once one is taken up.
// NOLINTNEXTLINE(performance-unnecessary-value-param): a copy, since nested selections replace `lmr`.
bool déclenche_meilleure_règle1(Consultation& c, std::vector<Candidate> liste)
{
    const auto génération = c.génération;
    for (const Candidate& t : liste) {
        if (!même_base(c, génération) || suspendue(c))
            return false;
        // The candidate would look for the entity's value through the entity itself while it is
        // already a pending goal.
        if (t.valeur.is(Forme::rech) && t.valeur.entité() == t.entité && but_en_attente(c, t.entité))
            continue;
        // Tested again here, because an earlier trial may have valued the entity or put the rule
        // out of play since the list was made.
        if (conclusion_informante(c, t.entité) && en_jeu(c, t.règle)) {
            const std::vector<Valeur> prémisses = base(c).règle(t.règle).prémisses;
            // The premises are gone through twice: first to see whether they may still hold, so
            // that a hopeless rule raises no question, then in `arrière` mode to pursue them. The
            // reason is recorded in between, so it is in place during the pursuit.
            if (règle_prémisses(c, Mode::vérification1, t.entité, prémisses)) {
                const auto forme = équivalence(c, t.règle, t.entité, t.valeur);
                if (forme) {
                    maj_porque(c, t.règle, t.entité, *forme);
                    if (règle_prémisses(c, Mode::arrière, t.entité, prémisses))
                        return true;
                }
            }
        }
        if (!même_base(c, génération))
            return false;
        // Reached only when the candidate was not taken up; its reason must not stay for the next
        // one.
        retire_porque(c, t.entité);
    }
    return false;
}

// True when the conclusion gives the sought value as things stand: the same value, another entity
// whose known value is the sought one, or a computation that already comes to the sought real.
bool concorde(const Consultation& c, const Valeur& conclue, const Valeur& cherchée)
{
    if (conclue == cherchée)
        return true;
    if (conclue.is(Forme::y))
        return trouve_base_valeur(c, conclue.entité(), cherchée);
    if (cherchée.is(Forme::r) && conclue.is(Forme::cl)) {
        const auto x = évalue_calcul(c, conclue.opérande());
        return x && x->is(Forme::r) && x->réel() == cherchée.réel();
    }
    return false;
}

// The conclusion may still turn out to be the sought value: it copies an entity without a value,
// or it has yet to be computed or run.
bool ouverte(const Consultation& c, const Valeur& conclue)
{
    return (conclue.is(Forme::y) && pas_de_b(c, conclue.entité())) || conclue.is(Forme::cl, Forme::proc);
}

std::vector<Candidate> classe(const Consultation& c, EntitéRef e, const Valeur& valeur,
                              const std::vector<RègleRef>& règles)
{
    std::vector<Candidate> liste;
    for (const RègleRef r : règles)
        if (en_jeu(c, r))
            insère(liste, {r, e, valeur, base(c).compteurs(r).inconnues});
    // Rules with the fewest unknowns come first: counts of 3, 1 and 2 are tried as 1, 2, 3.
    return liste;
}

} // namespace

bool déclenche_meilleure_règle(Consultation& c, EntitéRef e, const Valeur& valeur)
{
    if (question_en_attente(c))
        return true;
    const std::vector<Concluante> concluantes = base(c).entité(e).concluantes;
    // Both lists are drawn up before any trial: what the first trial values does not change the second.
    std::vector<RègleRef> premières;
    std::vector<RègleRef> secondes;
    for (const Concluante& x : concluantes)
        if (en_jeu(c, x.règle)) {
            if (concorde(c, x.valeur, valeur))
                premières.push_back(x.règle);
            if (ouverte(c, x.valeur))
                secondes.push_back(x.règle);
        }
    const auto génération = c.génération;
    if (!premières.empty()) {
        c.mémoire.consultation.lmr = classe(c, e, valeur, premières);
        if (déclenche_meilleure_règle1(c, *c.mémoire.consultation.lmr))
            return true;
        if (!même_base(c, génération))
            return false;
    }
    // Ranked only now, so rules put out of play by the first trial drop out and the counts are
    // current.
    c.mémoire.consultation.lmr = classe(c, e, valeur, secondes);
    return déclenche_meilleure_règle1(c, *c.mémoire.consultation.lmr);
}

bool déclenche_meilleure_règlebis(Consultation& c, EntitéRef e, const std::vector<SymboleRef>& admises)
{
    std::vector<Candidate> liste;
    for (const Concluante& x : base(c).entité(e).concluantes) {
        // An empty list admits every conclusion, and a conclusion that is not a symbol is admitted
        // whatever the list.
        const bool admise = admises.empty() || !x.valeur.is(Forme::sy) ||
                            std::ranges::find(admises, x.valeur.symbole()) != admises.end();
        if (admise && en_jeu(c, x.règle))
            insère(liste, {x.règle, e, x.valeur, base(c).compteurs(x.règle).inconnues});
    }
    return déclenche_meilleure_règle1(c, liste);
}

namespace {

/// One pass of the category search, for the current category.
bool recherche_par_catégorie(Consultation& c)
{
    auto& mc = c.mémoire.consultation;
    const auto génération = c.génération;
    for (;;) {
        // The caller must have set a current category, since the first record is read without a
        // test.
        const CatégorieCourante courante = *mc.cat_courante.first();
        if (courante.catégorie >= bande_basse && courante.catégorie <= bande_haute) {
            // The consultation ends here only if no goal is pending.
            if (mc.roravezue_sur.empty())
                mc.fin_de_consultation.asserte();
            return false;
        }
        std::int32_t cur = courante.catégorie;
        const Marqueur marqueur = courante.marqueur;
        for (const Sélection& s : mc.select) {
            // Under `haut`, a lower category is accepted too and becomes the current one, dropping
            // what was gathered. Categories 30, 10, 20 met from 5000 bring it to 30, then 10, and
            // 20 is passed over. Under `bas`, only the exact category counts.
            if (s.catégorie == 0 ||
                (s.catégorie != cur && !(marqueur == Marqueur::haut && s.catégorie < cur)))
                continue;
            const auto informante = une_conclusion_informante(c, base(c).règle(s.règle).conclusions);
            if (!informante)
                continue;
            if (s.catégorie < cur) {
                cur = s.catégorie;
                mc.cat_courante.clear();
                mc.cat_courante.prepend({cur, Marqueur::haut});
                mc.t0.clear();
            }
            mc.t0.append({s.règle, informante->entité, informante->valeur, 0});
        }
        std::vector<Candidate> liste;
        while (auto t = mc.t0.retract_first()) {
            // Within a category, the rule's rank in the base decides, not its unknowns.
            t->rang = static_cast<std::int32_t>(t->règle.rank());
            insère(liste, *t);
        }
        mc.lmr = liste;
        if (déclenche_meilleure_règle1(c, liste))
            return true;
        if (!même_base(c, génération) || !mc.question2_tentée.empty())
            return false;
        if (cur >= catégorie_la_plus_haute) {
            mc.fin_de_consultation.asserte();
            return false;
        }
        // A pass over a category that no rule holds does nothing: go straight to the next one held, but
        // never past the band that ends the search, whose first category is the next one once inside it.
        std::int32_t suivante = catégorie_la_plus_haute;
        for (const Sélection& s : mc.select)
            if (s.catégorie > cur && s.catégorie < suivante)
                suivante = s.catégorie;
        // From 40, with rules at 90 and 300, the next pass is at 90 and the one after at 110,
        // which ends the search; 300 is not tried. Above 120 the search moves on to the next
        // category held, then to 5000.
        if (cur < bande_basse)
            suivante = std::min(suivante, bande_basse);
        else if (cur < bande_haute)
            suivante = cur + 1;
        mc.cat_courante.clear();
        mc.cat_courante.prepend({suivante, Marqueur::bas});
    }
}

} // namespace

bool déclenche_meilleure_règle_avant(Consultation& c)
{
    auto& mc = c.mémoire.consultation;
    mc.question2_tentée.clear();
    mc.fin_de_consultation.retire_tous();
    mc.lmr = std::vector<Candidate>{};
    mc.t0.clear();
    mc.cat_courante.clear();
    mc.cat_courante.prepend({catégorie_la_plus_haute, Marqueur::haut});
    const auto génération = c.génération;
    const bool prise = recherche_par_catégorie(c);
    // The values gained during the search are propagated even when no rule was taken up.
    if (même_base(c, génération))
        chainage_avant_pur(c);
    return prise;
}

} // namespace kavel::engine
