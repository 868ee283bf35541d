/*
 * Finds which expertise is due from the conditions in the generator file and starts it as if its
 * name had been spoken. lis_les_générateurs reloads the facts and arms the periodic timer;
 * voir_timer_faits_générateurs tries first start, date and awaited hour in that order and launches
 * at most one expertise per call. voir_commande_faits_gen looks up a command and leaves the launch
 * to a short timer. Launches through déclenche_générateur are noted in générateurs_déjà_vus, which
 * the periodic check consults to avoid repeats.
 */
#include "voiceshell/generators.h"

#include <algorithm>

#include "platform/facts/fact_file.h"
#include "voiceshell/shell.h"

// Expertises that start by themselves: on a date, at a time, at the computer's first start, while a
// window is open, or a moment after a command.

namespace kavel::voiceshell {

namespace {

constexpr int période_des_générateurs = 30'000;
constexpr int délai_après_une_commande = 2000;
constexpr std::string_view démarrage_pc = "DEMARRAGEPC";

} // namespace

// Lists must be equal in length and order: {date, hour} matches neither {date} nor {hour, date}.
// If A and B share a list and a priority names B for it, B is returned; without a priority, the
// first generator holding the list wins.
std::optional<std::string> voir_priorité_faits_générateurs(const FaitsFgn& faits,
                                                           const std::vector<FaitGen>& liste)
{
    if (const PrioritéFgn* p =
            faits.priorité_fgn.first([&](const PrioritéFgn& p) { return p.conditions == liste; }))
        return p->nom;
    if (const FaitsGénérateurs* g =
            faits.faits_générateurs.first([&](const FaitsGénérateurs& g) { return g.conditions == liste; }))
        return g->nom;
    return std::nullopt;
}

namespace {

/// The expertise due for a list of conditions that some generator holds exactly; a priority alone makes
/// nothing due.
std::optional<std::string> expertise_due(const FaitsFgn& faits, const std::vector<FaitGen>& liste)
{
    if (!faits.faits_générateurs.first([&](const FaitsGénérateurs& g) { return g.conditions == liste; }))
        return std::nullopt;
    return voir_priorité_faits_générateurs(faits, liste);
}

} // namespace

void Coquille::lis_les_générateurs()
{
    os::Files& f = m_système.fichiers;
    // Cleared before the file test, so a missing file leaves no generators rather than the old
    // ones.
    facts::clear(m_générateurs);
    if (f.exists(FaitsFgn::fichier))
        facts::consult(f, FaitsFgn::fichier, m_générateurs);
    // Old timers stop before a new one is armed; otherwise each reload would add another. With no
    // generators, none is armed.
    for (unsigned id : timer_faits_générateurs)
        m_écran.arrête_minuterie(id);
    timer_faits_générateurs.clear();
    if (m_générateurs.faits_générateurs.empty())
        return;
    // An id of 0 means no timer was obtained and is not kept.
    if (const unsigned id = m_écran.minuterie(période_des_générateurs))
        timer_faits_générateurs.push_back(id);
}

bool Coquille::nommé_par_un_générateur(std::string_view nom) const
{
    return m_générateurs.faits_générateurs.first([&](const FaitsGénérateurs& g) { return g.nom == nom; }) !=
           nullptr;
}

bool Coquille::voir_liste_fgn1(const std::vector<FaitGen>& liste)
{
    const os::LocalTime t = m_système.horloge.now();
    // Every condition must hold at this moment, and an empty list passes. Hours are compared to
    // the minute, and a condition of another kind fails.
    return std::all_of(liste.begin(), liste.end(), [&](const FaitGen& c) {
        if (const Dat* d = std::get_if<Dat>(&c))
            return d->jour == t.day && d->mois == t.month && d->année == t.year;
        if (const Heu* h = std::get_if<Heu>(&c))
            return h->heure == t.hour && h->minute == t.minute;
        // A recorded title is not enough: its window must still exist.
        if (const KavelTitre* k = std::get_if<KavelTitre>(&c))
            return std::any_of(window_pid.begin(), window_pid.end(), [&](const WindowPid& w) {
                return w.titre == k->texte && m_système.bureau.exists(w.fenêtre);
            });
        return false;
    });
}

bool Coquille::déclenche_générateur(const std::string& nom)
{
    trace("                       voir_timer_faits_générateurs_déclenche " + nom);
    // Noted before the command runs, so the periodic check passes over this name even if the
    // launch fails.
    générateurs_déjà_vus.push_back(nom);
    // kavel_esp already ends in a space: "Kavel " plus "essai" gives "Kavel essai".
    const std::string commande = m_parole.kavel_esp + nom;
    kavel_disparue = false;
    kavel_non_démarrée = false;
    trace("                       traite_log_reconnu " + commande);
    // Stricter than the speech callback, which accepts anything but échec: here only prise counts,
    // and only then does retour_kavel follow.
    if (traite_log_reconnu(commande, true) != Issue::prise)
        return false;
    retour_kavel();
    return true;
}

bool Coquille::voir_timer_faits_générateurs()
{
    auto déjà_vu = [&](const std::string& nom) {
        return std::find(générateurs_déjà_vus.begin(), générateurs_déjà_vus.end(), nom) !=
               générateurs_déjà_vus.end();
    };
    os::Files& f = m_système.fichiers;
    if (std::optional<std::string> e = expertise_due(m_générateurs, {KavelTitre{std::string(démarrage_pc)}});
        e && !déjà_vu(*e) && !f.exists("startpc.ok")) {
        // Serves as a marker: while startpc.ok exists this case is skipped. It is written before
        // the launch, so a failed start is not tried again either.
        f.copy(library::ConfigBiblio::fichier, "startpc.ok");
        return déclenche_générateur(*e);
    }
    const os::LocalTime t = m_système.horloge.now();
    // Finds only lists made of today's date alone; a date combined with an hour is handled by the
    // loop below.
    if (std::optional<std::string> e = expertise_due(m_générateurs, {Dat{t.day, t.month, t.year}});
        e && !déjà_vu(*e))
        return déclenche_générateur(*e);
    // A matching hour is removed even if nothing starts, so the loop ends and the same fact is not
    // examined twice. After a launch, other hours of this minute remain for the next call.
    while (std::optional<HeureAttendue> h = m_générateurs.heure_attendue.retract_first(
               [&](const HeureAttendue& h) { return h.heure == t.hour && h.minute == t.minute; })) {
        trace("ok h attendue");
        for (const FaitsGénérateurs& g : m_générateurs.faits_générateurs) {
            if (g.nom != h->nom)
                continue;
            trace("voir l fgn1 " + g.nom);
            // The hour only selects candidates by name; the generator's full list must still hold.
            if (!voir_liste_fgn1(g.conditions))
                continue;
            trace("fin fgn1");
            if (déjà_vu(g.nom))
                continue;
            std::string nom = g.nom; // The table may change while the expertise starts.
            return déclenche_générateur(nom);
        }
    }
    return false;
}

void Coquille::voir_commande_faits_gen(std::string_view phrase)
{
    trace("               voir_commande_faits_gen ? " + std::string(phrase));
    const ExprMin* identité = nullptr;
    for (const ExprMin& e : m_vocabulaire.expr_min)
        if (e.catégorie == catégorie::identité) {
            identité = &e;
            break;
        }
    if (!identité || !phrase.starts_with(identité->phrase + " "))
        return;
    // With the identity "Kavel", the phrase "Kavel ouvrir" is cut at 5 + 1 = 6, leaving "ouvrir".
    // It is looked up as a KavelTitre, the same condition kind as a window title.
    const std::string reste(phrase.substr(identité->phrase.size() + 1));
    if (std::optional<std::string> e = expertise_due(m_générateurs, {KavelTitre{reste}})) {
        trace("               ok Comm=" + reste);
        trace("               voir_priorité_faits_générateurs : Exp=" + *e);
        // Nothing starts here: the expertise is filed under its timer's id, and dropped if no
        // timer was obtained.
        if (const unsigned id = m_écran.minuterie(délai_après_une_commande))
            timer_faits_générateurs_déclenchement_différé.push_back({id, std::move(*e)});
    }
}

} // namespace kavel::voiceshell
