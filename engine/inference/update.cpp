/*
 * Records a value for an entity and carries out what follows: counts, rules put out of play,
 * texts, and the queue of pure forward chaining. `maj_base0` and `insère_base0` first settle what
 * the value meets, such as a value already known or an excluded symbol. `maj_insère_base` then
 * adds the record and updates the rules, and `maj_base1` or `écrire` shows it before the entity is
 * queued. `vérif_différences` feeds the same path with a value found by elimination. Steps that
 * may replace the open base are followed by a generation check.
 */
#include "engine/inference/inference.h"
#include "engine/memory/lookups.h"
#include "engine/texts/deduction_lines.h"
#include "engine/texts/naming.h"
#include "engine/texts/value_texts.h"
#include "engine/values/computation.h"
#include "engine/values/equivalence.h"

#include <algorithm>
#include <unordered_set>

// Recording a known value: `maj_base` for what rules conclude (held back while a call or return is pending,
// spoken), `insère_base` for what the user or the system gives.

namespace kavel::engine {

namespace {

constexpr std::string_view préfixe_annulations = "annulations après:";
#ifndef __clang__ // clang-tidy and clangd read the sources without -fexec-charset.
// The letters, space and colon make 11 + 1 + 5 + 1 = 18 bytes; in UTF-8 the accented letter takes
// two and the total would be 19. The prefix is compared with names byte by byte, and its length
// cuts the target's name out of them.
static_assert(préfixe_annulations.size() == 18, "the è must be one Windows-1252 byte");
#endif

bool sans_mot(std::string_view texte)
{
    return texte.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

void phrase_à_lire_0(Consultation& c, const std::string& nom)
{
    const auto& esp = c.mémoire.assistant.kavel_esp;
    // The empty prefix is ruled out first, because every name starts with it.
    if ((esp && !esp->empty() && nom.starts_with(*esp)) || c.hôte.fichiers().exists("wav\\" + nom + ".wav")) {
        c.hôte.phrase_à_lire("@" + nom);
        return;
    }
    c.hôte.phrase_à_lire(nom);
}

void phrase_à_décomposer2(Consultation& c, const std::string& segment)
{
    if (segment.starts_with("HORLOGE [") || segment.starts_with("ACTION : "))
        return;
    // The leading byte marks the rest of the segment as a name; it is dropped before the name is
    // looked up.
    if (segment.starts_with("\xAE")) {
        phrase_à_lire_0(c, segment.substr(1));
        return;
    }
    if (c.mémoire.parole_wav) {
        c.hôte.phrase_à_lire("@" + c.mémoire.assistant.kavel_esp.value_or(std::string()) + segment);
        return;
    }
    c.hôte.phrase_à_lire(segment);
}

// Speaks the parts of a phrase one after the other, in order: "x -ET- y" gives "x", then "y". A
// phrase without the separator is spoken whole.
void phrase_à_décomposer(Consultation& c, std::string phrase)
{
    constexpr std::string_view et = " -ET- ";
    for (;;) {
        c.hôte.trace("phrase_à_décomposer " + phrase);
        const std::size_t place = phrase.find(et);
        if (place == std::string::npos) {
            phrase_à_décomposer2(c, phrase);
            return;
        }
        phrase_à_décomposer2(c, phrase.substr(0, place));
        phrase = phrase.substr(place + et.size());
    }
}

void voir_déduc(Consultation& c, EntitéRef e, const Valeur& valeur, Origine origine)
{
    // Values of origin `i` and entities with the `dvi` option leave no line among the deductions.
    if (origine == Origine::i || base(c).entité(e).option_parmi("dvi"))
        return;
    const std::string nom = base(c).entité(e).nom;
    if (auto texte = correspondance(c, e, nom, valeur))
        c.mémoire.assistant.déduc.append({*texte});
}

std::string rangs(const std::vector<RègleRef>& règles)
{
    std::string texte = "[";
    for (const RègleRef r : règles)
        texte += (texte.size() > 1 ? " r" : "r") + std::to_string(r.rank());
    return texte + "]";
}

/// The developer's line of a recorded value: the entity, the rules that use it and those of each premise on
/// it.
std::string ligne_de_trace(const Entité& entité, EntitéRef e)
{
    std::string ligne = "maj ins base " + entité.nom + "     o" + std::to_string(e.rank()) + " " +
                        rangs(entité.utilisatrices) + " [";
    for (const Groupe& g : entité.candidates)
        ligne += (ligne.back() == '[' ? "" : " ") + rangs(g.règles);
    return ligne + "]";
}

/// Asserts the value, then lowers the counts and draws the rules that it decides.
void maj_insère_base(Consultation& c, EntitéRef e, const Valeur& valeur, Origine origine, RègleRef source,
                     bool décr)
{
    c.hôte.trace(ligne_de_trace(base(c).entité(e), e));
    const auto génération = c.génération;
    // The value must be in `b` before the rules are updated, since `candidature` tests the
    // premises against the known values.
    c.mémoire.consultation.b.append({e, valeur, origine, source});
    voir_déduc(c, e, valeur, origine);
    if (!même_base(c, génération))
        return;
    // The counts come before the premises: a rule that `candidature` puts out of play then has its
    // selections removed last, and no later lowering in this call offers it again.
    décrémente_inconnues(c, e, décr);
    candidature(c, e);
}

// An entity named with the prefix followed by another entity's name cancels that entity's value
// and those of origin `i` recorded after it. With A, X, B of origin `i` in that order and X named,
// X and B are cancelled and A stays. The cancellations are held as one batch, which the
// consultation loop takes up at its next step.
void annulations_après(Consultation& c, const std::string& nom)
{
    if (!c.mémoire.consultation.réinitialisation_auto.empty() || !nom.starts_with(préfixe_annulations))
        return;
    const auto cible = trouve_e(c, std::string_view(nom).substr(préfixe_annulations.size()));
    if (!cible)
        return;
    c.mémoire.consultation.entité_déjà_annulée.clear();
    std::vector<Affectation> annulations;
    bool atteinte = false;
    for (const Connue& b : c.mémoire.consultation.b) {
        // Values of another origin are passed over, even after the target.
        if (b.origine != Origine::i)
            continue;
        atteinte = atteinte || b.entité == *cible;
        if (atteinte)
            annulations.push_back({b.entité, Valeur::annulé()});
    }
    c.mémoire.réserve.insertion_réserve.append(std::move(annulations));
}

void maj_base1(Consultation& c, EntitéRef e, const Valeur& valeur, Origine origine)
{
    // What is needed of the record is copied out at the start; it is not read again once texts are
    // being produced.
    const Entité& entité = base(c).entité(e);
    const bool silencieuse = entité.option_parmi("dvi");
    const std::string nom = entité.nom;
    const std::string commentaire = entité.commentaires.valeur.value_or(std::string());
    // During a redirection such a value is only written out, and the function leaves before the
    // comment and the queue.
    if (origine == Origine::i && c.mémoire.consultation.redirection_engagée && !silencieuse) {
        écrire1(c, " - ", nom, valeur, e);
        return; // The proposition reader queues it.
    }
    if (!silencieuse) {
        if (auto forme = équivalence(c, ref_bidon, e, valeur))
            if (const std::string texte = texte_liste_a(c, *forme); !texte.empty())
                phrase_à_décomposer(c, texte);
        écrire(c, e, valeur, origine);
    }
    if (!sans_mot(commentaire))
        c.hôte.commentaire(commentaire);
    // A silent entity is neither spoken nor written, but it is queued all the same, so its rules
    // can fire.
    maj_entité_chainage_avant_pur(c, e);
    if (!silencieuse)
        annulations_après(c, nom);
}

void insère_base1(Consultation& c, EntitéRef e, const Valeur& valeur, Origine origine, RègleRef source,
                  bool décr)
{
    const auto génération = c.génération;
    maj_insère_base(c, e, valeur, origine, source, décr);
    if (!même_base(c, génération))
        return;
    écrire(c, e, valeur, origine);
    maj_entité_chainage_avant_pur(c, e);
}

void retire_valeurs(Consultation& c, EntitéRef e)
{
    auto& b = c.mémoire.consultation.b;
    while (!b.ids_with(e).empty())
        b.retract(b.ids_with(e).front());
}

/// What a value that comes makes with the value known already, when they disagree.
Contradiction contre_la_connue(const Connue& connue, const Valeur& valeur, Origine origine, RègleRef source)
{
    return {connue.entité, {valeur, origine, source}, {connue.valeur, connue.origine, connue.source}};
}

void maj_base0(Consultation& c, EntitéRef e, const Valeur& valeur, Origine origine, RègleRef source)
{
    auto& mc = c.mémoire.consultation;
    // While a call or return is pending, the value is set aside with the name of the current base,
    // and nothing else changes.
    if (!mc.faire_appel_expertise.empty() || !mc.faire_retour_expertise.empty()) {
        const auto& courante = c.mémoire.assistant.la_base_courante;
        c.mémoire.réserve.maj_base_réserve.append(
            {courante ? courante->nom : std::string(), e, valeur, origine, source});
        return;
    }
    retire_porque(c, e);
    // A value already held changes nothing and is not announced again.
    if (trouve_base_valeur(c, e, valeur))
        return;
    const Connue* connue = trouve_base(c, e);
    if (connue != nullptr) {
        // Built before any retraction, from the record that `connue` points to; that record is not
        // read after `retire_valeurs`.
        const Contradiction contradiction = contre_la_connue(*connue, valeur, origine, source);
        if (contradiction_déjà_notée(c, contradiction))
            return;
        // An `ind` gives way to the real value. It has already lowered the counts, hence the false
        // passed for `décr`.
        if (connue->valeur.is(Forme::ind)) {
            retire_valeurs(c, e);
            const auto génération = c.génération;
            maj_insère_base(c, e, valeur, origine, source, false);
            if (même_base(c, génération))
                maj_base1(c, e, valeur, origine);
            return;
        }
        // The known value stays in place; only the contradiction is recorded.
        maj_contradiction(c, contradiction);
        raz_porque(c);
        return;
    }
    const auto génération = c.génération;
    maj_insère_base(c, e, valeur, origine, source, true);
    if (même_base(c, génération))
        maj_base1(c, e, valeur, origine);
}

void insère_base0(Consultation& c, EntitéRef e, const Valeur& valeur, Origine origine, RègleRef source)
{
    // An entity that the open base does not hold is ignored without a message.
    if (!c.base || !c.base->holds(e))
        return;
    const Connue* connue = trouve_base(c, e);
    if (connue != nullptr) {
        const Contradiction contradiction = contre_la_connue(*connue, valeur, origine, source);
        if (contradiction_déjà_notée(c, contradiction))
            return;
        if (connue->valeur != valeur) {
            maj_contradiction(c, contradiction);
            return;
        }
    }
    // A computation is recorded by its result. The call starts over with that result, so it goes
    // through the checks for known values and excluded symbols; if it cannot be evaluated, the
    // computation itself is recorded.
    if (valeur.is(Forme::cl)) {
        if (auto évaluée = évalue_calcul(c, valeur.opérande())) {
            insère_base0(c, e, *évaluée, origine, source);
            return;
        }
    }
    // Only an equal value gets this far, so the record is renewed with the new origin and source
    // and the counts stay as they are.
    if (connue != nullptr) {
        retire_valeurs(c, e);
        insère_base1(c, e, valeur, origine, source, false);
        return;
    }
    if (valeur.is(Forme::sy)) {
        const auto& ds = c.mémoire.consultation.ds;
        for (const auto id : ds.ids_with(e)) {
            if (ds.find(id)->valeur != valeur)
                continue;
            // Read before the insertion, which may change the differences. The value is recorded
            // although a difference excludes it, and the contradiction then sets that difference
            // against it.
            const RègleRef règle = ds.find(id)->règle;
            const auto génération = c.génération;
            insère_base1(c, e, valeur, origine, source, true);
            if (même_base(c, génération))
                maj_contradiction(c,
                                  {e, {Valeur::di(e, valeur), Origine::d, règle}, {valeur, origine, source}});
            return;
        }
    }
    insère_base1(c, e, valeur, origine, source, true);
}

} // namespace

void maj_base(Consultation& c, EntitéRef e, const Valeur& valeur, Origine origine, RègleRef source)
{
    maj_base0(c, e, valeur, origine, source);
}

void insère_base(Consultation& c, EntitéRef e, const Valeur& valeur, Origine origine, RègleRef source)
{
    insère_base0(c, e, valeur, origine, source);
}

// With possible values a, b, c and differences on a, c and a again, the exclusions are a and c,
// and b is left. An excluded symbol that is not among the possible values gives no result, and
// neither do two or more values left. An entity with a single possible value yields it even
// without differences.
std::optional<SymboleRef> valeur_par_élimination(const Consultation& c, EntitéRef e)
{
    std::vector<SymboleRef> exclues;
    std::unordered_set<SymboleRef> vues;
    for (const auto id : c.mémoire.consultation.ds.ids_with(e)) {
        const Valeur& v = c.mémoire.consultation.ds.find(id)->valeur;
        if (v.is(Forme::sy) && vues.insert(v.symbole()).second)
            exclues.push_back(v.symbole());
    }
    std::vector<SymboleRef> possibles = base(c).entité(e).valeurs;
    for (const SymboleRef x : une_seule_fois_présents(exclues)) {
        auto place = std::ranges::find(possibles, x);
        if (place == possibles.end())
            return std::nullopt;
        possibles.erase(place);
    }
    if (possibles.size() != 1)
        return std::nullopt;
    return possibles.front();
}

void vérif_différences(Consultation& c, EntitéRef e)
{
    if (const auto seule = valeur_par_élimination(c, e))
        maj_base(c, e, Valeur::sy(*seule), Origine::d, ref_bidon);
}

} // namespace kavel::engine
