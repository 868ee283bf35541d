#include "voiceshell/shell.h"

#include <algorithm>
#include <functional>
#include <span>

#include "voiceshell/words.h"

// Closing the started programs the way their own close box would: a close request, then, half a second
// later, a look at what became of the window. A dialog that asks yes or no is put to the user; any other
// dialog is dismissed once and the program asked again. Every step is one event of a timer of the bubble, so
// a program that hangs or ignores the request never holds the shell.

namespace kavel::voiceshell {

namespace {

constexpr int délai_de_vérification = 500;
constexpr int délai_après_annulation = 100;
constexpr std::size_t question_la_plus_courte = 7;
constexpr std::string_view gestionnaire_de_programmes = "Program Manager";
/// Why a message did not reach a window: it no longer exists, or the system turned the message away (a
/// program that runs with higher rights than ours).
constexpr int fenêtre_inexistante = 6000;
constexpr int accès_refusé = 5;

/// The sibling programs, whose records are left to their own end.
constexpr std::string_view programmes_frères[] = {"Kavel Programmes", "Kavel Folvkavel",
                                                  "Kavel Gestion vocale"};

std::string numéro(os::WindowId w)
{
    return std::to_string(os::low_bits(w));
}

/// Windows as the trace lists them: [1280,1536].
std::string en_liste(std::span<const os::WindowId> fenêtres)
{
    std::string out = "[";
    for (os::WindowId w : fenêtres)
        out += (out.size() > 1 ? "," : "") + numéro(w);
    return out + "]";
}

int code_de_l_échec(os::Desktop& bureau, os::WindowId w)
{
    return bureau.exists(w) ? accès_refusé : fenêtre_inexistante;
}

template<typename T>
bool contient(const std::vector<T>& v, const T& x)
{
    return std::find(v.begin(), v.end(), x) != v.end();
}

/// The parent of a child window, or the owner of a top-level one; `none` for neither.
os::WindowId parent_de(os::Desktop& bureau, os::WindowId w)
{
    std::optional<os::WindowInfo> info = bureau.describe(w);
    return info ? info->parent : os::WindowId::none;
}

/// The ancestors of a window, nearest first, without the window itself; each step told to `trace`.
std::vector<os::WindowId> les_parents(os::Desktop& bureau, os::WindowId w,
                                      const std::function<void(std::string_view)>& trace = {})
{
    std::vector<os::WindowId> out;
    for (os::WindowId p = parent_de(bureau, w); p != os::WindowId::none && !contient(out, p);
         p = parent_de(bureau, p)) {
        if (trace)
            trace("TLP " + std::to_string(os::low_bits(out.empty() ? w : out.back())) + " " +
                  std::to_string(os::low_bits(p)));
        out.push_back(p);
    }
    return out;
}

/// A window's kind as the trace shows it: 14 for a label, 0 for a class of the program's own.
std::string type_de(const os::WindowInfo& info)
{
    switch (info.kind) {
    case os::WindowKind::label: return "14";
    case os::WindowKind::other: return "0";
    default: return info.class_name;
    }
}

/// The top-level window without owner above a window; the window itself when it is one.
os::WindowId le_parent(os::Desktop& bureau, os::WindowId w)
{
    std::vector<os::WindowId> parents = les_parents(bureau, w);
    return parents.empty() ? w : parents.back();
}

bool libellé_oui(std::string_view m)
{
    return m == "OUI" || m == "&OUI" || m == "YES" || m == "&YES";
}
bool libellé_non(std::string_view m)
{
    return m == "NON" || m == "&NON" || m == "NO" || m == "&NO";
}

} // namespace

bool fenêtre_à_rapetisser(const os::WindowInfo& info)
{
    return a_un_mot(info.text) && info.visible && info.has_client_area &&
           info.text != gestionnaire_de_programmes;
}

bool Coquille::rapetisser_la_fenêtre(os::WindowId w)
{
    os::Desktop& bureau = m_système.bureau;
    for (const ProcessCréé& p : process_créé)
        if (p.fenêtre == w && contient(pas_de_réduc, p.app))
            return false;
    // The user gives the next command there, the one that closes everything included: a speech side that
    // takes typed phrases would be out of reach once minimised.
    for (Pair pair : {Pair::synthèse, Pair::reco})
        if (os::WindowId f = m_pairs.fenêtre(pair); f != os::WindowId::none && le_parent(bureau, f) == w)
            return false;
    trace("_______ Réduction de " + std::to_string(os::low_bits(w)));
    return bureau.minimise(w);
}

void Coquille::rapetisse_tout(bool au_lancement)
{
    os::Desktop& bureau = m_système.bureau;
    for (os::WindowId w : bureau.top_level_windows()) {
        std::optional<os::WindowInfo> info = bureau.describe(w);
        if (!info)
            continue;
        if (au_lancement && a_un_mot(info->text) && info->visible) {
            const std::string n = std::to_string(os::low_bits(w));
            trace("titre enumWindowsExplorer =" + info->text + " " + n);
            if (info->has_client_area)
                trace("enumWindowsExplorer_remplir_vue_avant " + n + " " + n);
        }
        if (fenêtre_à_rapetisser(*info))
            rapetisser_la_fenêtre(w);
    }
}

void Coquille::suit_les_programmes()
{
    os::Desktop& bureau = m_système.bureau;
    std::vector<WindowPid> vues;
    std::vector<std::pair<os::WindowId, os::WindowInfo>> fenêtres;
    for (os::WindowId w : bureau.top_level_windows())
        if (std::optional<os::WindowInfo> info = bureau.describe(w);
            info && info->visible && a_un_mot(info->text))
            fenêtres.emplace_back(w, std::move(*info));
    // A window that has gone stays recorded until another replaces it: the closing check tells its end by it.
    for (ProcessCréé& p : process_créé) {
        os::WindowId principale = p.fenêtre;
        for (auto& [w, info] : fenêtres) {
            if (info.process != p.processus)
                continue;
            vues.push_back({p.nom, w, info.process, info.text});
            if (info.parent == os::WindowId::none &&
                (principale == os::WindowId::none || !bureau.exists(principale)))
                principale = w;
        }
        p.fenêtre = principale;
    }
    window_pid = std::move(vues);
}

void Coquille::arme_la_vérification(int millisecondes, std::string_view étiquette)
{
    // One check at a time: the one it replaces will not come.
    ferme_les_vérifications_de_fermeture();
    const unsigned id = m_écran.minuterie(millisecondes);
    if (!étiquette.empty())
        trace(std::string(étiquette) + std::to_string(id));
    if (id != 0)
        timer_close.push_back(id);
}

bool Coquille::demande_à(os::WindowId w, os::Message message)
{
    if (m_système.bureau.post(w, message))
        return true;
    trace("erreur de fermeture : " + std::to_string(code_de_l_échec(m_système.bureau, w)));
    return false;
}

bool Coquille::fenêtre_valide(os::WindowId w)
{
    if (m_système.bureau.exists(w))
        return true;
    trace("errrrrrrrr valid " + std::to_string(fenêtre_inexistante));
    return false;
}

void Coquille::ferme_les_vérifications_de_fermeture()
{
    for (unsigned id : timer_close)
        m_écran.arrête_minuterie(id);
    timer_close.clear();
}

bool Coquille::ferme_tout()
{
    ferme_les_vérifications_de_fermeture();
    fermeture.oui.clear();
    fermeture.non.clear();
    fermeture.annuler.clear();
    rapetisse_tout();
    m_parole.stop_speech("77");
    fermeture.ferme_successifs = true;
    fermeture.laissées.clear();
    fermeture.après_un_oui.clear();
    fermeture.renvois.clear();
    fermeture.à_refermer.clear();
    fermeture.enfants_à_refermer.clear();
    suit_les_programmes();
    const bool un_programme =
        std::any_of(process_créé.begin(), process_créé.end(),
                    [&](const ProcessCréé& p) { return p.fenêtre != os::WindowId::none; });
    if (!un_programme)
        return false;
    mémoire().dialogue.ppasr.clear();
    m_parole.confirmer(attente_exitwindows ? "Je ferme tout avant d'éteindre l'ordinateur" : "Je ferme");
    ferme_le_suivant();
    return true;
}

bool Coquille::ferme_le_suivant()
{
    fermeture.à_refermer.clear();
    fermeture.enfants_à_refermer.clear();
    suit_les_programmes();
    // A record without a live window (a launcher that opened none, a program whose window has just gone)
    // is passed over, and so is a program whose last dialog is left to the user.
    for (const ProcessCréé& p : process_créé) {
        if (p.fenêtre == os::WindowId::none || contient(fermeture.laissées, p.fenêtre) ||
            !m_système.bureau.exists(p.fenêtre))
            continue;
        for (int i = 0; i < 3; ++i)
            trace("");
        trace("### " + std::to_string(os::low_bits(p.fenêtre)));
        fermer_fenêtre_active(p.fenêtre);
        return true;
    }
    return false;
}

void Coquille::fermer_fenêtre_active(os::WindowId w)
{
    os::Desktop& bureau = m_système.bureau;
    // The programs asked before are looked at again first, for a dialog they may show.
    for (std::vector<os::WindowId> tentées = std::exchange(fermeture.tentées, {}); os::WindowId t : tentées) {
        trace("ON A TENTE DE LA FERMER : " + numéro(t));
        if (regarde_à_nouveau(t))
            trace("FIN fermer_fenêtre_active_sauvegarde : " + numéro(t));
    }

    const std::string n = numéro(w);
    trace("Wga=" + n);
    if (le_parent(bureau, w) == w) {
        trace("close2 " + n);
        if (!contient(fermeture.à_refermer, w))
            fermeture.à_refermer.push_back(w);
        fermeture.tentées.push_back(w);
        // Back on screen, so that the user sees what it asks.
        bureau.restore(w);
        trace("SC CLOSE " + n);
        if (demande_à(w, os::messages::close_command)) {
            arme_la_vérification(délai_de_vérification, "TS7 ");
            la_trace("fin close taskwindow");
            trace("fin close taskwindow " + n);
            return;
        }
    }

    // A window with a parent or an owner, or one that the request did not reach.
    std::vector<os::WindowId> liste{w};
    for (os::WindowId p : les_parents(bureau, w, [this](std::string_view l) { trace(l); }))
        liste.push_back(p);
    trace("tentative de fermeture d'une childwindow de " + en_liste(std::span(liste).subspan(1)) + " : " + n);
    fermeture.enfants_à_refermer.push_back(std::move(liste));
    if (demande_à(w, os::messages::close_command)) {
        arme_la_vérification(délai_de_vérification, "TS8 ");
        trace("fin close childwindow1 " + n);
        return;
    }

    // A started program's window is asked once more.
    auto démarré = std::ranges::find(process_créé, w, &ProcessCréé::fenêtre);
    if (démarré == process_créé.end())
        return;
    trace("tentative de fermeture d'une childwindow : " + n + " " + démarré->nom);
    if (!contient(fermeture.à_refermer, w))
        fermeture.à_refermer.push_back(w);
    if (demande_à(w, os::messages::close_command)) {
        arme_la_vérification(délai_de_vérification, "TS9 ");
        trace("fin close childwindow2 " + n);
    }
}

bool Coquille::regarde_à_nouveau(os::WindowId w)
{
    os::Desktop& bureau = m_système.bureau;
    if (!bureau.restore(w) || !bureau.activate(w))
        return false;
    std::optional<os::WindowInfo> info = bureau.describe(w);
    if (!info)
        return false;
    trace(std::to_string(info->process) + "   Tid=" + std::to_string(info->thread));
    for (os::WindowId t : bureau.top_level_windows()) {
        std::optional<os::WindowInfo> autre = bureau.describe(t);
        if (!autre || autre->thread != info->thread)
            continue;
        trace("  enumWindowsThreadToutes " + numéro(t) + " " + autre->text);
        int oui_non = 0;
        for (os::WindowId enfant : bureau.descendants(t))
            if (std::optional<os::WindowInfo> e = bureau.describe(enfant)) {
                trace("     child " + numéro(enfant) + "  Titre=" + e->text);
                std::string m = en_majuscules(e->text);
                oui_non += libellé_oui(m) || libellé_non(m);
            }
        if (oui_non < 2 || !bureau.restore(t))
            continue;
        examine_le_dialogue(t);
    }
    return true;
}

void Coquille::examine_le_dialogue(os::WindowId dialogue)
{
    os::Desktop& bureau = m_système.bureau;
    const os::WindowId programme = le_parent(bureau, dialogue);
    for (os::WindowId enfant : bureau.descendants(dialogue)) {
        std::optional<os::WindowInfo> e = bureau.describe(enfant);
        if (!e)
            continue;
        trace("     child " + e->text + " " + std::to_string(os::low_bits(enfant)) + " type=" + type_de(*e) +
              " " + std::to_string(e->control_id));
        const std::string m = en_majuscules(e->text);
        const BoutonDeDialogue b{e->parent == os::WindowId::none ? dialogue : e->parent, enfant};
        trace("voir_les_réponses_dlgbox");
        if (libellé_oui(m))
            fermeture.oui.push_back(b);
        else if (libellé_non(m))
            fermeture.non.push_back(b);
        else if (m_vocabulaire.est(catégorie::dialogue, "ANNULER", m) ||
                 (m.starts_with('&') && m_vocabulaire.est(catégorie::dialogue, "ANNULER", m.substr(1))))
            fermeture.annuler.push_back(b);
        trace("trouve_le_parent");
        trace("voir_type_pour_question_sauvegarde");
        if ((e->kind == os::WindowKind::label || e->kind == os::WindowKind::other) &&
            e->text.size() >= question_la_plus_courte && !contient(fermeture.question_posée, programme)) {
            fermeture.question_posée.push_back(programme);
            trace("OK on pose la question de la sauvegarde pour " + std::to_string(os::low_bits(programme)));
            m_parole.synthétiser(e->text);
        }
        trace("   FIN voir_type_pour_question_sauvegarde");
    }
}

bool Coquille::suite_du_dialogue(os::WindowId dialogue, os::WindowId programme)
{
    if (!fermeture.oui.empty() && !fermeture.non.empty())
        return true; // A yes/no question: it waits for the user.
    // A dialog that follows a spoken yes (the file name to save under), or that came back after being
    // dismissed once, is the user's to answer: that program is asked no more.
    auto renvoi = std::find_if(fermeture.renvois.begin(), fermeture.renvois.end(),
                               [&](const auto& r) { return r.first == programme; });
    if (contient(fermeture.après_un_oui, programme) || renvoi != fermeture.renvois.end()) {
        trace("dialogue laissé à l'utilisateur");
        fermeture.laissées.push_back(programme);
        std::erase(fermeture.à_refermer, programme);
        return false;
    }
    os::Desktop& bureau = m_système.bureau;
    // Its ancestors are taken while it is there for sure.
    std::vector<os::WindowId> liste{dialogue};
    for (os::WindowId p : les_parents(bureau, dialogue, [this](std::string_view l) { trace(l); }))
        liste.push_back(p);
    if (!demande_à(dialogue, os::messages::close))
        return false;
    fermeture.renvois.emplace_back(programme, 1);
    fermeture.enfants_à_refermer.push_back(std::move(liste));
    la_trace("timer set pour suite_enumChildWindows");
    arme_la_vérification(délai_de_vérification, "TS10 ");
    return true;
}

void Coquille::oublie_le_programme(os::WindowId w)
{
    for (std::string_view commande : programmes_frères)
        for (const ExprMin& e : m_vocabulaire.toutes(catégorie::commande, commande))
            for (const ProcessCréé& p : process_créé)
                if (p.nom == e.phrase && p.fenêtre == w)
                    return;
    std::erase_if(process_créé, [&](const ProcessCréé& p) { return p.fenêtre == w; });
}

bool Coquille::vérifie_la_fermeture()
{
    os::Desktop& bureau = m_système.bureau;
    const os::WindowId devant = bureau.foreground();
    const auto déjà_demandée = [&](os::WindowId a) {
        return std::any_of(fermeture.enfants_à_refermer.begin(), fermeture.enfants_à_refermer.end(),
                           [&](const auto& l) { return l.front() == a; });
    };

    // A dialog of a window asked to close.
    trace("timer Kill après close");
    for (os::WindowId w : fermeture.à_refermer) {
        trace("window_théoriquement_refermée " + numéro(w));
        if (devant != os::WindowId::none)
            trace("win_getActiveWindow " + numéro(devant));
        // The window itself is in front: no dialog of it is.
        if (devant == w || !fenêtre_valide(w))
            continue;
        oublie_de_la_liste(w);
        os::WindowId a = devant;
        if (a != os::WindowId::none) {
            if (déjà_demandée(a))
                continue;
            trace("not(child_window_théoriquement_refermée " + numéro(a));
        }
        // The front window, else any visible window that the program owns: the system may have kept the
        // foreground from it.
        if (a == os::WindowId::none || le_parent(bureau, a) != w) {
            a = os::WindowId::none;
            for (os::WindowId t : bureau.top_level_windows())
                if (std::optional<os::WindowInfo> info = bureau.describe(t);
                    t != w && info && info->visible && le_parent(bureau, t) == w) {
                    a = t;
                    break;
                }
            if (a == os::WindowId::none || déjà_demandée(a))
                continue;
        }
        std::optional<os::WindowInfo> info = bureau.describe(a);
        trace("TITRE " + (info ? info->text : std::string()) + " : on la ferme " + numéro(a));
        examine_le_dialogue(a);
        if (suite_du_dialogue(a, w))
            return true;
        return ferme_le_suivant_si_successifs();
    }

    // A window asked to close is gone.
    for (std::size_t i = 0; i < fermeture.à_refermer.size();) {
        const os::WindowId w = fermeture.à_refermer[i];
        trace("window_théoriquement_refermée avt fv " + numéro(w));
        if (fenêtre_valide(w)) {
            ++i;
            continue;
        }
        fermeture.à_refermer.erase(fermeture.à_refermer.begin() + static_cast<std::ptrdiff_t>(i));
        oublie_le_programme(w);
        oublie_de_la_liste(w);
        trace(numéro(w) + ": c'est bon, elle est refermée.");
        auto vue = std::ranges::find(window_pid, w, &WindowPid::fenêtre);
        if (vue == window_pid.end())
            continue;
        const os::ProcessId processus = vue->processus;
        std::erase_if(window_pid, [&](const WindowPid& p) { return p.fenêtre == w; });
        // Another window of the same program in front is asked in its turn.
        if (std::any_of(window_pid.begin(), window_pid.end(), [&](const WindowPid& p) {
                return p.fenêtre == devant && p.processus == processus;
            })) {
            trace("autre task du même pid");
            fermer_fenêtre_active(devant);
            return true;
        }
        break;
    }

    // A dialog that was asked to close is no longer in front: its window is asked again.
    std::erase_if(fermeture.enfants_à_refermer, [](const auto& l) { return l.empty(); });
    while (!fermeture.enfants_à_refermer.empty()) {
        std::vector<os::WindowId> liste = std::move(fermeture.enfants_à_refermer.front());
        fermeture.enfants_à_refermer.erase(fermeture.enfants_à_refermer.begin());
        trace("retract(child_window_théoriquement_refermée " + numéro(liste.front()));
        if (liste.front() == devant && bureau.exists(devant))
            continue;
        std::vector<os::WindowId> reste(liste.begin() + 1, liste.end());
        trace("tentative de fermeture réïtérée d'une childwindow de " + en_liste(reste));
        oublie_de_la_liste(liste.front());
        if (reste.empty())
            continue;
        const os::WindowId p = reste.front();
        if (reste.size() == 1) {
            if (!contient(fermeture.à_refermer, p))
                fermeture.à_refermer.push_back(p);
        } else {
            fermeture.enfants_à_refermer.push_back(std::move(reste));
        }
        if (!bureau.post(p, os::messages::close_command)) {
            // Gone meanwhile: forgotten, and the next check goes on from there. Any other refusal only
            // passes to the next dialog.
            if (!bureau.exists(p)) {
                oublie_de_la_liste(p);
                std::erase(fermeture.à_refermer, p);
                arme_la_vérification(délai_de_vérification, "TS11 pour erreur 6000 ");
                trace("fin close childwindow4a");
            }
            continue;
        }
        arme_la_vérification(délai_de_vérification, "TS11 ");
        trace("fin close childwindow4 " + numéro(p));
        return true;
    }

    return ferme_le_suivant_si_successifs();
}

void Coquille::oublie_de_la_liste(os::WindowId w)
{
    std::erase_if(fermeture.fenêtres_ferme_tout, [&](const auto& f) { return f.first == w; });
}

bool Coquille::ferme_le_suivant_si_successifs()
{
    if (fermeture.ferme_successifs) {
        trace("::::fermer_les_applis_ferme_tout pour ferme_successifs");
        if (ferme_le_suivant())
            return true;
    }
    trace("::::fermer_les_applis_ferme_tout");
    // Then the other windows listed to close, first to last; one that has gone is forgotten.
    os::Desktop& bureau = m_système.bureau;
    std::erase_if(fermeture.fenêtres_ferme_tout, [&](const auto& f) {
        if (bureau.exists(f.first))
            return false;
        trace("erreur setactivew : " + std::to_string(fenêtre_inexistante));
        return true;
    });
    if (!fermeture.fenêtres_ferme_tout.empty()) {
        const auto& [w, titre] = fermeture.fenêtres_ferme_tout.front();
        trace("ferme tout :::::::::::::: " + titre + "  " + std::to_string(os::low_bits(w)));
        bureau.activate(w); // Windows may keep the foreground from it: it is asked all the same.
        trace("activer_application fermer_les_applis_ferme_tout");
        trace("activer_application1 fermer_les_applis_ferme_tout");
        fermer_fenêtre_active(w);
        return true;
    }
    trace("il n'y a plus de fenêtre_ferme_tout");
    fermeture.question_posée.clear();
    if (attente_exitwindows)
        return true;
    return fermeture.à_refermer.empty();
}

Issue Coquille::bouton_de_dialogue(std::string_view phrase)
{
    std::string p(phrase);
    if (p == "IESSE" && !fermeture.oui.empty())
        p = "OUI";
    if (p == "NO" && !fermeture.non.empty())
        p = "NON";
    struct Réponse {
        std::string_view phrase;
        std::vector<BoutonDeDialogue>& boutons;
        /// Speech is stopped before the click, after it, or both.
        std::string_view avant, après;
        int délai;
        std::string_view étiquette;
    } réponses[] = {
        {"OUI", fermeture.oui, "", "127", délai_de_vérification, "TS5 "},
        {"NON", fermeture.non, "231", "127", délai_de_vérification, "TS6 "},
        {"ANNULER", fermeture.annuler, "232", "", délai_après_annulation, ""},
        {"RETOUR", fermeture.annuler, "233", "", délai_après_annulation, ""},
    };
    for (Réponse& r : réponses) {
        if (p != r.phrase || r.boutons.empty())
            continue;
        const BoutonDeDialogue b = r.boutons.front();
        os::Desktop& bureau = m_système.bureau;
        bureau.activate(b.dialogue);
        fermeture.oui.clear();
        fermeture.non.clear();
        fermeture.annuler.clear();
        if (!r.avant.empty())
            m_parole.stop_speech(r.avant);
        const os::WindowId programme = le_parent(bureau, b.dialogue);
        if (r.phrase == "OUI" && !contient(fermeture.après_un_oui, programme))
            fermeture.après_un_oui.push_back(programme);
        if (r.phrase == "ANNULER")
            fermeture.ferme_successifs = false;
        bureau.send(b.bouton, os::messages::click);
        arme_la_vérification(r.délai, r.étiquette);
        if (!r.après.empty())
            m_parole.stop_speech(r.après);
        return Issue::prise;
    }
    return Issue::inconnue;
}

} // namespace kavel::voiceshell
