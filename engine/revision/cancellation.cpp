#include "engine/inference/inference.h"
#include "engine/memory/lookups.h"
#include "engine/revision/revision.h"
#include "engine/texts/deduction_lines.h"
#include "engine/values/equivalence.h"

#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <utility>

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

/// For each entity that the drain may reach and whose value still follows from what the drain leaves, the
/// rule that gives it, or `ref_bidon` for a value that the differences held still leave alone. Such a value
/// is kept rather than withdrawn and derived again: what its rules did on it stays done, and nothing of it is
/// spoken or carried out twice.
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

/// An entity whose values the drain may withdraw, taken out of the working memory while the walk looks for
/// what still gives them.
struct Retirée {
    EntitéRef entité;
    std::vector<Connue> valeurs;
    bool revenue = false;
    /// Waits to be tried through other rules, among the values whose own source uses nothing that may still
    /// come back: those are tried first.
    bool à_essayer_d_abord = false;
    bool à_essayer_ensuite = false; ///< The same, among the others.
};

/// While it lives, the working memory may be changed to weigh what would follow; it is put back as it was
/// when it ends, and the premise tests meanwhile write nothing to the trace.
class Essai {
public:
    Essai(Consultation& c, facts::Table<Connue> b, facts::Table<Différence> ds)
        : c_(c), b_(std::move(b)), ds_(std::move(ds)),
          à_vérifier_(c.mémoire.consultation.connu_ou_improuvable_à_vérifier),
          sans_trace_(std::exchange(c.prémisses_sans_trace, true))
    {
    }
    Essai(const Essai&) = delete;
    Essai& operator=(const Essai&) = delete;
    ~Essai()
    {
        auto& mc = c_.mémoire.consultation;
        mc.b = std::move(b_);
        mc.ds = std::move(ds_);
        mc.connu_ou_improuvable_à_vérifier = à_vérifier_;
        c_.prémisses_sans_trace = sans_trace_;
    }

private:
    Consultation& c_;
    facts::Table<Connue> b_;
    facts::Table<Différence> ds_;
    Drapeau à_vérifier_;
    bool sans_trace_;
};

/// The least set of the values taken out that come back from what is left, each with the rule that gives
/// it. A value comes back through its own source while that still gives it; another rule only when the
/// source no longer can, so the record of a value that no revision reaches does not change. Every value
/// comes back on values that were there before it, so the sources never hold each other up in a cycle.
class RechercheDesAppuis {
public:
    RechercheDesAppuis(Consultation& c, std::vector<Retirée> retirées) : c_(c), retirées_(std::move(retirées))
    {
        for (std::size_t i = 0; i < retirées_.size(); ++i)
            rang_.emplace(retirées_[i].entité, i);
    }

    Appuis cherche()
    {
        for (std::size_t i = 0; i < retirées_.size(); ++i)
            à_revoir(i);
        for (;;) {
            while (!par_sa_source_.empty()) {
                const std::size_t i = par_sa_source_.back();
                par_sa_source_.pop_back();
                if (retirées_[i].revenue)
                    continue;
                if (const auto appui = appui_de(retirées_[i], false))
                    revient(i, *appui);
            }
            if (!une_revient_autrement(d_abord_, &Retirée::à_essayer_d_abord) &&
                !une_revient_autrement(ensuite_, &Retirée::à_essayer_ensuite))
                return std::move(appuis_);
        }
    }

private:
    bool absente(EntitéRef e) const
    {
        const auto i = rang_.find(e);
        return i != rang_.end() && !retirées_[i->second].revenue;
    }

    /// Whether an entity is unknown depends, for an entity taken out, on what comes back later, and for one
    /// whose answer this run took back, on what the user answers next: neither supports anything.
    bool inconnue_pour_l_instant(EntitéRef e) const
    {
        const auto& mc = c_.mémoire.consultation;
        return rang_.contains(e) || déjà_annulée(c_, e) ||
               mc.entité_arrière_pur_réserve.first_with(e) != nullptr;
    }

    /// The rule gives one of the values of `x` on what is there now.
    bool donne(RègleRef r, const Retirée& x)
    {
        const Règle règle_lue = base(c_).règle(r);
        const bool redonne = std::ranges::any_of(règle_lue.conclusions, [&](const Valeur& k) {
            const auto a = équivalence_valeur(c_, k);
            return a && a->entité == x.entité &&
                   std::ranges::any_of(x.valeurs, [&](const Connue& v) { return v.valeur == a->valeur; });
        });
        const bool sur_une_inconnue = std::ranges::any_of(règle_lue.prémisses, [&](const Valeur& p) {
            return p.is(Forme::ic, Forme::im) && inconnue_pour_l_instant(p.entité());
        });
        return redonne && !sur_une_inconnue &&
               règle_prémisses(c_, Mode::avant_pur, ref_bidon, règle_lue.prémisses);
    }

    /// What gives `x` now: its own source first, then, when `autrement`, the first rule that concludes it.
    std::optional<RègleRef> appui_de(const Retirée& x, bool autrement)
    {
        for (const Connue& k : x.valeurs) {
            if (k.origine == Origine::d && k.valeur.is(Forme::sy) &&
                valeur_par_élimination(c_, x.entité) == k.valeur.symbole())
                return ref_bidon;
            if (k.origine == Origine::c && base(c_).holds(k.source) && donne(k.source, x))
                return k.source;
        }
        if (autrement)
            for (const Concluante& r : base(c_).entité(x.entité).concluantes)
                if (donne(r.règle, x))
                    return r.règle;
        return std::nullopt;
    }

    /// The own source of `x` uses an entity that may still come back.
    bool source_en_attente(const Retirée& x) const
    {
        const auto copie_une_absente = [&](const Valeur& v) {
            return v.is(Forme::é, Forme::di, Forme::inf, Forme::inf_é, Forme::sup, Forme::sup_é) &&
                   v.opérande().is(Forme::y) && absente(v.opérande().entité());
        };
        const auto sur_une_absente = [&](const Valeur& p) {
            return absente(p.entité()) || copie_une_absente(p);
        };
        return std::ranges::any_of(x.valeurs, [&](const Connue& k) {
            if (k.origine != Origine::c || !base(c_).holds(k.source))
                return false;
            const Règle& r = base(c_).règle(k.source);
            return std::ranges::any_of(r.prémisses, sur_une_absente) ||
                   std::ranges::any_of(r.conclusions, copie_une_absente);
        });
    }

    /// `x` is to be tried again, by its source at once, by another rule later.
    void à_revoir(std::size_t i)
    {
        Retirée& x = retirées_[i];
        par_sa_source_.push_back(i);
        if (!source_en_attente(x)) {
            if (!std::exchange(x.à_essayer_d_abord, true))
                d_abord_.push_back(i);
        } else if (!std::exchange(x.à_essayer_ensuite, true)) {
            ensuite_.push_back(i);
        }
    }

    /// The first of `file` that another rule gives comes back; those that nothing gives leave the file until
    /// something that their rules use comes back.
    bool une_revient_autrement(std::deque<std::size_t>& file, bool Retirée::*en_file)
    {
        while (!file.empty()) {
            const std::size_t i = file.front();
            file.pop_front();
            retirées_[i].*en_file = false;
            if (retirées_[i].revenue)
                continue;
            if (const auto appui = appui_de(retirées_[i], true)) {
                revient(i, *appui);
                return true;
            }
        }
        return false;
    }

    void revient(std::size_t i, RègleRef appui)
    {
        Retirée& x = retirées_[i];
        x.revenue = true;
        appuis_.emplace(x.entité, appui);
        for (const Connue& k : x.valeurs)
            c_.mémoire.consultation.b.append(k);
        for (const RègleRef r : base(c_).entité(x.entité).utilisatrices)
            conclues(c_, r, [&](EntitéRef suivante) {
                if (absente(suivante))
                    à_revoir(rang_.at(suivante));
            });
    }

    Consultation& c_;
    std::vector<Retirée> retirées_;
    std::unordered_map<EntitéRef, std::size_t> rang_;
    std::vector<std::size_t> par_sa_source_;
    std::deque<std::size_t> d_abord_;
    std::deque<std::size_t> ensuite_;
    Appuis appuis_;
};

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
    auto b = mc.b;
    auto ds = mc.ds;
    std::vector<Retirée> retirées;
    for (const EntitéRef e : à_voir) {
        Retirée x{.entité = e};
        for (const auto id : std::vector(mc.b.ids_with(e)))
            if (const Connue k = *mc.b.find(id); retirable(k)) {
                x.valeurs.push_back(k);
                mc.b.retract(id);
            }
        if (!x.valeurs.empty())
            retirées.push_back(std::move(x));
    }
    if (retirées.empty())
        return {};
    mc.ds.retract_all([&](const Différence& d) { return révisées.contains(d.règle); });
    Appuis appuis;
    {
        const Essai essai(c, std::move(b), std::move(ds));
        appuis = RechercheDesAppuis(c, std::move(retirées)).cherche();
    }
    // A value kept now comes from the rule that gives it on what is left, whether the drain reaches it or
    // not: its old source may be one that no longer gives it, or a rule that it held up itself, through a
    // cycle.
    for (const auto& [e, règle] : appuis) {
        if (règle.bidon())
            continue;
        for (const auto id : mc.b.ids_with(e))
            if (const Connue& k = *mc.b.find(id); k.origine == Origine::c && retirable(k))
                mc.b.modify(id, [&](Connue& v) { v.source = règle; });
    }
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
    // A rule that copies the entity's value into a conclusion waits for it as for a premise, without a
    // premise form of its own: it depends on the value all the same.
    const auto dans_un_groupe = [&](RègleRef r) {
        return std::ranges::any_of(entité.candidates, [&](const Groupe& g) {
            return std::ranges::find(g.règles, r) != g.règles.end();
        });
    };
    for (const RègleRef r : entité.utilisatrices)
        if (!dans_un_groupe(r))
            règles.push_back(r);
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
