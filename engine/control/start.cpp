/*
 * Loads the messages, opens the current base and takes its consultation up to the first chaining.
 * `run` drives the steps in a fixed order: the base must be open before its saved facts are read,
 * and those are in place before the date, the time and the rules are handled. Inserting a value or
 * firing a rule can close or replace the base, so the later steps test `c.base` or the generation
 * before going on.
 */
#include "engine/base/base_file.h"
#include "engine/control/opening.h"
#include "engine/engine.h"
#include "engine/inference/inference.h"
#include "engine/memory/lookups.h"
#include "engine/memory/saved_facts.h"
#include "engine/texts/messages.h"
#include "engine/texts/propositions.h"
#include "platform/text/case.h"

#include <algorithm>

// Opening a base and starting its consultation: messages, the base and its saved facts, the date and time,
// the rules that need nothing, then the initial propositions.

namespace kavel::engine {

namespace {

std::string fichier_répertoire_exe(const Consultation& c, const std::string& nom)
{
    const auto& dossier = c.mémoire.assistant.répertoire_exe;
    return dossier ? *dossier + "\\" + nom : nom;
}

} // namespace

// The file test comes first because `lit_base` needs an existing file. No list of earlier reads is
// passed, so this path decodes the file each time.
bool run_ouverture(Consultation& c, const std::string& chemin)
{
    if (!c.hôte.fichiers().is_file(chemin + ".kv"))
        return false;
    ouvre_base(c, lit_base(c, chemin));
    return true;
}

// The file is read on every call, and only the decoding is spared: a match needs the same file
// name and the same bytes. Without a list, nothing is looked up or kept.
BaseContents lit_base(Consultation& c, const std::string& chemin, std::vector<BaseAppelée>* déjà_lues)
{
    const std::string fichier = chemin + ".kv";
    c.hôte.trace("ok existfile " + fichier);
    std::string octets = c.hôte.fichiers().read(fichier);
    if (!déjà_lues)
        return decode_base(octets, fichier);
    auto lue = std::ranges::find(*déjà_lues, fichier, &BaseAppelée::fichier);
    if (lue != déjà_lues->end() && lue->octets == octets)
        return lue->contenu;
    // Decoded before the list is touched: if a damaged file throws, the entry of the last good
    // read stays as it was.
    BaseContents contenu = decode_base(octets, fichier);
    // The insertion can move the whole vector, so `lue` is taken again from its result. A file
    // already listed keeps its entry, which is overwritten below.
    if (lue == déjà_lues->end())
        lue = déjà_lues->insert(déjà_lues->end(), BaseAppelée{.fichier = fichier});
    lue->octets = std::move(octets);
    // A copy, since the caller's contents go on to become the working base while the list keeps
    // what was decoded.
    lue->contenu = contenu;
    return contenu;
}

// The `emplace` destroys the base open before, along with every reference into it. The generation
// changes even when the same file is opened again, so a walk over the old records stops.
void ouvre_base(Consultation& c, BaseContents contenu)
{
    c.base.emplace(std::move(contenu));
    ++c.génération;
    c.mémoire.consultation.dbo_ouvert.asserte();
}

void lire_sauvegarde(Consultation& c)
{
    consulte_faits(c, base(c).contents().faits,
                   c.mémoire.assistant.la_base_courante ? c.mémoire.assistant.la_base_courante->chemin + ".kv"
                                                        : "base");
    auto& phrases = c.mémoire.dialogue.phrase_kavel;
    // Runs after the saved facts are read, so a phrase already among them is not added twice. The
    // space counts in the prefix: an entity named "Kavel bonjour" is taken, "Kavelbonjour" is not.
    for (const EntitéRef e : base(c).entités()) {
        const std::string& nom = base(c).entité(e).nom;
        if (nom.starts_with("Kavel ") && !phrases.first([&](const Nommé& n) { return n.nom == nom; }))
            phrases.append({nom});
    }
    c.mémoire.consultation.ref_bidon.retire_tous();
    c.mémoire.consultation.ref_bidon.asserte();
}

namespace {

// Day first and without padding: 5 March 2024 gives "5/3/2024".
std::string date_du_jour(const os::LocalTime& t)
{
    return std::to_string(t.day) + "/" + std::to_string(t.month) + "/" + std::to_string(t.year);
}

std::string heure_actuelle(const os::LocalTime& t)
{
    return std::to_string(t.hour) + ":" + std::to_string(t.minute);
}

} // namespace

// In a sub-expertise the line naming the base replaces both insertions; if text 161 is not found,
// the date and time are handled as in a main base. Each entity is optional, and a base that lacks
// it is left alone.
void nuba1_début(Consultation& c, const std::string& nom)
{
    if (c.mémoire.consultation.on_est_dans_la_sous_expertise)
        if (const auto appel = le_wxy(c, 161)) {
            c.hôte.écrire_wnd(*appel + text::upper(nom), ref_bidon);
            return;
        }
    // One reading of the clock serves both values, so they agree even around midnight.
    const os::LocalTime maintenant = c.hôte.horloge().now();
    if (const std::optional<std::string> date = le_wxy(c, 1037))
        if (auto e = base(c).entité_nommée(*date)) {
            c.hôte.la_trace("ins date d'auj");
            c.hôte.la_trace(date_du_jour(maintenant));
            insère_base(c, *e, Valeur::da(date_du_jour(maintenant)), Origine::c, ref_bidon);
        }
    if (auto e = base(c).entité_nommée("HEURE ACTUELLE")) {
        c.hôte.la_trace("ins heure actuelle");
        c.hôte.la_trace(heure_actuelle(maintenant));
        insère_base(c, *e, Valeur::he(heure_actuelle(maintenant)), Origine::c, ref_bidon);
    }
}

namespace {

/// Walks the rules in chain order, reading each one's state when its turn comes.
template<typename Action>
void pour_chaque_règle(Consultation& c, Action&& action)
{
    // The number of rules is read once, which holds only while this base stays open. The test
    // before each rank keeps an old rank from being applied to another base.
    const auto génération = c.génération;
    const std::size_t n = base(c).contents().règles.size();
    for (std::size_t rang = 0; rang < n && même_base(c, génération); ++rang)
        action(RègleRef::at_rank(rang));
}

// Fires the rules whose first conclusion is a `proc` with neither parameters nor results and whose
// first premise is an `ic`; later premises and conclusions are not looked at here. Category and
// state must also allow it.
void traite_procs_à_déclencher(Consultation& c)
{
    pour_chaque_règle(c, [&](RègleRef r) {
        const Règle& règle = base(c).règle(r);
        if (règle.conclusions.empty() || règle.prémisses.empty())
            return;
        const Valeur& conclusion = règle.conclusions.front();
        const bool sans_arguments = conclusion.is(Forme::proc) && conclusion.procédure().paramètres.empty() &&
                                    conclusion.procédure().résultats.empty();
        if (sans_arguments && règle.prémisses.front().is(Forme::ic) &&
            règle.compteurs.catégorie == catégorie_sans_question && déclenchable(règle.compteurs.état))
            déclenche_règle_avant_pur1(c, r);
    });
}

// Goes from the started programs to the rules without questions, then to the `.asc` file or,
// failing that, the initial propositions. For a started program "abc", the entity "KAVL? : abc",
// if the base has it, receives `v`.
void traite_règles_à_déclencher(Consultation& c)
{
    for (const std::string& programme : c.hôte.programmes_démarrés()) {
        const auto e = base(c).entité_nommée("KAVL? : " + programme);
        if (!e)
            continue;
        c.hôte.la_trace("ins comm Kavl?");
        c.hôte.la_trace(base(c).entité(*e).nom);
        insère_base(c, *e, Valeur::v(), Origine::c, ref_bidon);
        if (!c.base)
            return;
    }
    pour_chaque_règle(c, [&](RègleRef r) {
        const Compteurs& compteurs = base(c).compteurs(r);
        if (compteurs.catégorie != catégorie_sans_question || !déclenchable(compteurs.état))
            return;
        déclenche_règle_avant_pur1(c, r);
        // Chaining follows each rule at once, so the state read for the next rule already reflects
        // its effects.
        if (c.base)
            chainage_avant_pur0(c);
    });
    if (!c.base)
        return;
    const BaseCourante courante = c.mémoire.assistant.la_base_courante.value_or(BaseCourante{});
    // When this file exists, its reading takes the place of the base's own propositions, which are
    // then not treated.
    if (c.hôte.fichiers().is_file(courante.chemin + ".asc")) {
        déclenche_conclusions(c, ref_bidon, {Valeur::red(courante.nom + ".asc")});
        return;
    }
    c.hôte.trace("traite_règles_à_déclencher");
    c.mémoire.consultation.redirection_engagée.asserte();
    const auto génération = c.génération;
    // Copied, because treating a proposition can replace the base and destroy the list being
    // walked.
    const std::vector<std::string> propositions = base(c).contents().propositions;
    for (const std::string& texte : propositions) {
        if (!même_base(c, génération))
            return;
        c.hôte.trace("traite prop " + texte);
        const EntitéRef e = traite_proposition(c, texte);
        c.mémoire.consultation.code_avant_retardé.append({e});
    }
    c.mémoire.consultation.redirection_engagée.retire_tous();
    chainage_avant_pur_redirection(c);
}

} // namespace

void continue_consultation(Consultation& c)
{
    // The deferred call is retracted as it is read, so it is made once. It takes the place of the
    // rule pass, which a later call of this function can then reach.
    if (auto différé = c.mémoire.consultation.faire_appel_expertise_différé.retract_first()) {
        déclenche_conclusions(c, ref_bidon, {Valeur::as(différé->nom)});
        return;
    }
    traite_règles_à_déclencher(c);
    if (c.base)
        chainage_avant_pur(c);
}

// False means that no base is current or that its file does not exist. Once the base has been
// opened the result is true, even if a later step closes it.
bool run(Consultation& c)
{
    const os::LocalTime t = c.hôte.horloge().now();
    // Year first, separated by commas and unpadded: 5 March 2024 at 09:07:00 gives
    // "2024,3,5,9,7,0".
    c.mémoire.assistant.heure_début = std::to_string(t.year) + "," + std::to_string(t.month) + "," +
                                      std::to_string(t.day) + "," + std::to_string(t.hour) + "," +
                                      std::to_string(t.minute) + "," + std::to_string(t.second);
    c.hôte.la_trace("14a");
    for (const char* nom : {"kv.trd", "win.trd", "init.trd"}) {
        const std::string chemin = fichier_répertoire_exe(c, nom);
        c.messages.consult(c.hôte.fichiers().read(chemin), chemin);
    }
    c.hôte.la_trace("14b");
    if (!c.mémoire.assistant.la_base_courante)
        return false;
    c.hôte.la_trace("14c");
    if (!run_ouverture(c, c.mémoire.assistant.la_base_courante->chemin))
        return false;
    c.hôte.la_trace("14d");
    c.hôte.la_trace("14e");
    lire_sauvegarde(c);
    c.hôte.la_trace("14f");
    nuba1_début(c, std::string());
    c.hôte.la_trace("14g");
    // The insertions of `nuba1_début` may have closed the base, and the procedures fired here may
    // do so too, hence a test before each step.
    if (c.base)
        traite_procs_à_déclencher(c);
    if (c.base)
        continue_consultation(c);
    return true;
}

} // namespace kavel::engine
