/*
 * Answers the bubble's timer events by looking the identifier up in one list after another and
 * acting on the first match. The lists are members of the shell, filled elsewhere, and a timer
 * counts as live while its identifier stands in one of them. Most branches here pair two acts:
 * stopping the timer through m_écran and taking its record out. fin_de_l_attente and
 * fermer_timer_exec do the same pairing for a whole group at once.
 */
#include "voiceshell/shell.h"

#include <algorithm>

// The bubble's timers. Each timer is recorded under its identifier by what it is for; an event of a timer
// goes to the first record that holds its identifier, in the order below.

namespace kavel::voiceshell {

namespace {

/// Takes the first record holding this identifier out of the list.
template<typename T, typename Identifiant>
std::optional<T> retire(std::vector<T>& liste, unsigned id, Identifiant identifiant)
{
    auto trouvé = std::ranges::find(liste, id, identifiant);
    // An identifier that is not recorded gives an empty result, so the caller can go on to the
    // next list.
    if (trouvé == liste.end())
        return std::nullopt;
    // Moved out before the erase, which destroys the element and invalidates the iterator.
    T pris = std::move(*trouvé);
    liste.erase(trouvé);
    return pris;
}

bool tient(const std::vector<unsigned>& liste, unsigned id)
{
    return std::ranges::find(liste, id) != liste.end();
}

/// Bringing a window to the front stops after this many tries.
constexpr int tentatives_au_plus = 20;
constexpr int tentative_au_premier_plan = 5;

} // namespace

void Coquille::fin_de_l_attente()
{
    // The identifiers are needed to stop the timers, so the list is emptied after this loop and
    // not before.
    for (unsigned t : timer_attente_ouinon_commande_kavel)
        m_écran.arrête_minuterie(t);
    timer_attente_ouinon_commande_kavel.clear();
    attente_ouinon_commande_kavel.clear();
}

bool Coquille::minuterie(unsigned id)
{
    trace("TIMER");
    if (tient(timer_attente_ouinon_commande_kavel, id)) {
        trace("TIMER attente_ouinon_commande_kavel");
        fin_de_l_attente();
        return true;
    }
    // The record is out of the list and held in d before the generator is started, so its name
    // stays valid whatever that start does to the list.
    if (std::optional<TimerDéclenchementDifféré> d =
            retire(timer_faits_générateurs_déclenchement_différé, id, &TimerDéclenchementDifféré::id)) {
        trace("TIMER faits_générateurs_déclenchement_différé");
        m_écran.arrête_minuterie(id);
        déclenche_générateur(d->nom);
        return true;
    }
    if (tient(timer_dialogue_valide, id)) {
        trace("TIMER dialogue_valide");
        engine::Mémoire& m = mémoire();
        m.dialogue.ppasr.clear();
        m.assistant.question_à_poser.clear();
        m.consultation.question_posée.clear();
        m.parole_wav.retire_tous();
        m_moteur.run_fermeture(m_consultation);
        return true;
    }
    if (tient(timer_faits_générateurs, id)) {
        voir_timer_faits_générateurs();
        return true;
    }
    if (auto b = std::ranges::find(timer_bringtotop, id, &TimerBringToTop::id); b != timer_bringtotop.end()) {
        os::Desktop& bureau = m_système.bureau;
        const os::WindowId active = bureau.foreground();
        // With no foreground window at all, the tick counts as one more try.
        if (active != os::WindowId::none) {
            const std::string a = std::to_string(os::low_bits(active));
            trace("pour BTT activewindow=" + a);
            if (b->fenêtre == active) {
                timer_bringtotop.erase(b);
                trace("OK WINDO ACTIVE pour BTT activewindow=" + a);
                m_écran.arrête_minuterie(id);
                return true;
            }
        }
        // A copy, because b is invalid after the erase while the window and the count are still
        // needed.
        const TimerBringToTop essai = *b;
        timer_bringtotop.erase(b);
        // A record found holding 3 goes back with 4 and then with 5; the tick that finds 5 stops
        // the timer, raises the window and activates it one last time.
        if (essai.tentatives == tentative_au_premier_plan) {
            m_écran.arrête_minuterie(id);
            bureau.raise(essai.fenêtre);
            bureau.activate(essai.fenêtre);
            return true;
        }
        if (essai.tentatives >= tentatives_au_plus) {
            // Given up: its timer has nothing left to do.
            m_écran.arrête_minuterie(id);
            return true;
        }
        timer_bringtotop.push_back({essai.tentatives + 1, essai.fenêtre, id});
        trace("BTT de timer " + std::to_string(essai.tentatives + 1) + " " +
              std::to_string(os::low_bits(essai.fenêtre)));
        // When the activation fails, control goes on to the lists below, and the result is false
        // unless one of them also holds this identifier.
        if (bureau.activate(essai.fenêtre))
            return true;
    }
    if (tient(timer_close, id)) {
        trace("timer kill0 " + std::to_string(id));
        m_écran.arrête_minuterie(id);
        std::erase(timer_close, id);
        vérifie_la_fermeture();
        return true;
    }
    // The timer goes on running after this branch; fermer_timer_exec stops it by the program it
    // belongs to.
    if (std::ranges::find(timer_exec, id, &TimerExec::id) != timer_exec.end()) {
        const os::LocalTime t = m_système.horloge.now();
        trace("&&&&&&&& APRES " + std::to_string(id) + "         " + std::to_string(t.hour) + ":" +
              std::to_string(t.minute) + ":" + std::to_string(t.second));
        remplir_vue_avant = false;
        suit_les_programmes();
        return true;
    }
    return false;
}

void Coquille::fermer_timer_exec(os::AppId app)
{
    // The predicate runs once for each record, so stopping the timer inside it is sound, and a
    // program with several records loses them all.
    std::erase_if(timer_exec, [&](const TimerExec& t) {
        if (t.app != app)
            return false;
        m_écran.arrête_minuterie(t.id);
        return true;
    });
}

} // namespace kavel::voiceshell
