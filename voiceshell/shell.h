#pragma once

#include <algorithm>
#include <deque>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/consultation.h"
#include "library/configuration.h"
#include "library/user_library.h"
#include "library/users.h"
#include "platform/os/desktop.h"
#include "voiceshell/bubble_layout.h"
#include "voiceshell/demonstration.h"
#include "voiceshell/engine_link.h"
#include "voiceshell/generators.h"
#include "voiceshell/parental.h"
#include "voiceshell/settings.h"
#include "voiceshell/speech.h"
#include "voiceshell/vocabulary.h"

namespace kavel::voiceshell {

/// What the shell asks of its own window, the bubble.
class Écran {
public:
    virtual ~Écran() = default;

    /// Asks for the whole bubble to be painted again.
    virtual void repeint() = 0;
    virtual void titre(std::string_view texte) = 0;
    virtual void note(std::string_view titre, std::string_view texte) = 0;
    /// Reports a runtime error that the shell went on from, as the program reports those that escape.
    virtual void erreur(const RuntimeError& erreur) = 0;
    virtual engine::RéponsesDuDialogue dialogue_procédure(const engine::DialogueProcédure& dialogue) = 0;
    virtual os::WindowId fenêtre() = 0;
    /// Starts a program whose end comes back to the shell; nothing when it cannot start.
    virtual std::optional<os::Started> démarre(const os::Command& commande) = 0;
    /// The shell, closing, has nothing left to wait for: its window goes.
    virtual void fin_de_la_fermeture() = 0;
    /// Sets a timer of this period on the bubble, whose events come to `Coquille::minuterie` until it is
    /// stopped; its identifier, never 0, or 0 when none could be set.
    virtual unsigned minuterie(int millisecondes) = 0;
    virtual void arrête_minuterie(unsigned id) = 0;
};

/// The sibling programs whose end the shell follows.
enum class ProgrammeFrère { bibliothèque, liste_des_programmes, gestion_vocale };

/// A program that the shell started, under the name that started it.
struct ProcessCréé {
    os::AppId app = 0;
    std::string nom;
    os::ProcessId processus = 0;
    /// Its main window: visible, titled and unowned; `none` until the window pass finds it.
    os::WindowId fenêtre = os::WindowId::none;
};

/// A visible, titled top-level window of a started program, as the last window pass saw it.
struct WindowPid {
    std::string programme; ///< The name under which the program was started.
    os::WindowId fenêtre;
    os::ProcessId processus = 0;
    std::string titre;
};

/// A button of another program's dialog box.
struct BoutonDeDialogue {
    os::WindowId dialogue, bouton;
};

/// Where closing the started programs stands: the windows asked to close and the dialogs they answered with.
struct Fermeture {
    /// Top-level windows asked to close, which must be gone at the next check.
    std::vector<os::WindowId> à_refermer;
    /// Dialogs and child windows asked to close, each followed by its ancestors, nearest first.
    std::vector<std::vector<os::WindowId>> enfants_à_refermer;
    /// Windows asked before, to look at again for a dialog at the next request.
    std::vector<os::WindowId> tentées;
    std::vector<BoutonDeDialogue> oui, non, annuler;
    /// Program windows whose save question has been spoken.
    std::vector<os::WindowId> question_posée;
    /// Program windows that the user said yes to, and how many of their dialogs were dismissed.
    std::vector<os::WindowId> après_un_oui;
    std::vector<std::pair<os::WindowId, int>> renvois;
    /// Programs whose last dialog is left to the user: they are asked no more.
    std::vector<os::WindowId> laissées;
    /// Other windows to close once no started program is left, first to last, with their titles.
    std::vector<std::pair<os::WindowId, std::string>> fenêtres_ferme_tout;
    /// The started programs are being closed one after another.
    bool ferme_successifs = false;
};

/// A program's follow-up timer: each of its events runs the window pass, until the program ends.
struct TimerExec {
    unsigned id = 0;
    std::string programme; ///< In capitals.
    os::AppId app = 0;
};

/// An expertise that a generator starts when its timer first fires.
struct TimerDéclenchementDifféré {
    unsigned id = 0;
    std::string nom;
};

/// Bringing a window to the front, tried again on each event of its timer.
struct TimerBringToTop {
    int tentatives = 0;
    os::WindowId fenêtre = os::WindowId::none;
    unsigned id = 0;
};

/// The outside world of the shell.
struct Système {
    os::Files& fichiers;
    os::Clock& horloge;
    os::Shell& shell;
    os::Processes& processus;
    os::Desktop& bureau;
    Enregistrements& enregistrements;
    /// One line of the developer's trace.
    std::function<void(std::string_view)> trace = {};
    /// One line of the dialogue's own trace, which is kept across runs.
    std::function<void(std::string_view)> la_trace = {};
};

/// Where a phrase comes from. A click answers what the bubble shows and never needs the wake word.
enum class Origine { clic, parole };

/// How the interpretation of a phrase went.
enum class Issue {
    prise,    ///< Something took it.
    inconnue, ///< Nothing took it: it changed nothing.
    échec,    ///< What took it failed on the way.
};

/// What a mouse move over the bubble changes.
struct Survol {
    std::optional<bulle::Zone> éteinte; ///< To draw again in the answers' colour.
    std::optional<bulle::Zone> allumée; ///< To draw in the highlight colour.
    bool sur_une_réponse = false;       ///< The pointing hand, else the arrow.
};

/// The voice shell: the dialogue between the engine and the user, the phrases and the built-in commands.
/// It is the engine's host. One instance per program, driven by the events of its window.
class Coquille : public engine::Host {
public:
    Coquille(Système& système, Écran& écran, Moteur& moteur);
    Coquille(const Coquille&) = delete;
    Coquille& operator=(const Coquille&) = delete;

    engine::Consultation& consultation() { return m_consultation; }
    engine::Mémoire& mémoire() { return m_consultation.mémoire; }
    Vocabulaire& vocabulaire() { return m_vocabulaire; }
    library::BiblioCtx& bibliothèque() { return m_bibliothèque; }
    Parole& parole() { return m_parole; }

    /// The start-up, when the window is created: fonts, users, vocabulary, library and settings, then
    /// the expert application named by `ligne`. False when it stopped on the way; a required file that
    /// is missing or damaged throws RuntimeError.
    bool démarre(std::string_view ligne);
    bool charge(std::string_view ligne);
    /// Reads the current user's library again.
    bool voir_biblio_init_kv();
    /// The user whose library is loaded.
    std::optional<std::string> utilisateur_actuel() const override;
    /// After the vocabulary is loaded: the assistant's name, its command prefix and the window's title,
    /// with the start-up's trace lines unless `sans_trace`.
    void prend_son_nom(bool sans_trace = false);
    const PolicesBulle& polices() const { return m_polices; }
    const library::ConfigBiblio& config_biblio() const { return m_config_biblio; }
    library::ConfigBiblio& config_biblio() { return m_config_biblio; }

    // The dialogue with the engine.

    /// Starts (or starts again) the expert application named by `ligne`: a name, maybe with a folder and
    /// an extension. False when it cannot be opened or its first step finds nothing.
    bool application_sel(std::string_view ligne);
    /// Lets the engine take its next step, unless no base is open or a sub-expertise call is pending.
    bool tente_interprète_cr();
    /// Hands the answer stored in `question_posée` to the engine and goes on.
    bool réponse_donnée_control();
    bool la_réinitialisation();
    void la_bulle();
    /// The bubble's file: what it shows, for whoever looks at it from outside.
    static constexpr auto fichier_bulle = "base.ttt";

    // The bubble.

    /// Lays the bubble out for painting and keeps its answers' areas for the mouse.
    bulle::Page page(const bulle::Mesure& mesure);
    Survol survol(int x, int y);
    /// A button pressed on the bubble. False when no answer is highlighted: the press starts a drag.
    bool appui();
    const std::optional<bulle::Question>& question_montrée() const { return m_montrée; }

    // Phrases.

    /// Interprets one phrase, clicked or spoken, then carries on with what it left pending. The bubble is
    /// painted again in every case, and the question stays on show until it is answered.
    Issue interprète(std::string_view phrase, Origine origine);
    /// The interpreter itself.
    Issue reconnu1(std::string_view phrase, Origine origine, bool par_numéro = false);
    /// The built-in commands; `de_l_utilisateur` is false for a command line of a recording.
    Issue traite_log_reconnu(std::string_view phrase, bool de_l_utilisateur);
    /// Carries on after a command: lists, requested expertises, recordings, the speech queue.
    void retour_kavel();
    /// Hands the first list request that gives a list to the list reader, dropping those before it; says
    /// that the list is empty when none gives one.
    bool lecture_liste_softs();
    /// The spoken expressions of the user's library, as the last "Kavel Programmes" made them.
    std::vector<std::string> expressions_asr;
    /// "Kavel lire disquette" and "Kavel lire CéDéRom": the file dialog on each disk found, and the chosen
    /// file opened with its program.
    void faire_lecture_disquette();
    void messagekv_commande_cdrom();
    // Generators.

    /// Reads kavel.fgn, when there is one.
    void lis_les_générateurs();
    FaitsFgn& générateurs() { return m_générateurs; }
    /// An expertise that a generator starts, which is not listed.
    bool nommé_par_un_générateur(std::string_view nom) const;
    /// The check made every 30 s while there are generators; true when it started one.
    bool voir_timer_faits_générateurs();
    bool voir_liste_fgn1(const std::vector<FaitGen>& liste);
    /// After a command: a generator bound to it starts its expertise 2 s later.
    void voir_commande_faits_gen(std::string_view phrase);
    std::vector<std::string> générateurs_déjà_vus;

    // Programs.

    /// Starts a program of the library, a sibling program or the program of a document, after the checks
    /// of parental control. True also when the program file is missing: the user is told.
    bool tenter_exécution(std::string_view programme, std::string_view paramètres, std::string_view nom,
                          std::string_view confirmation);
    /// A shortcut's target: a program, or the program that opens it.
    bool voir_lnk_exe_ou_fichier(std::string_view cible, std::string_view nom);
    /// What to open for a document of the library, and with which program.
    std::pair<std::string, std::string> ouverture_spéciale_net(std::string_view chemin);
    bool a_démarré(std::string_view nom) const;
    /// The end of a started program: it is forgotten, and so are its windows.
    void fin_de_programme(os::AppId app);
    /// Tells the programs-list program, while it runs, which window is the recogniser's.
    void transmission_à_videzora();
    /// The name under which a recogniser's vocabulary builder would be recorded. This system starts none.
    static constexpr std::string_view nom_du_créateur_de_vocabulaire = "lancer_asrcreate";
    /// Windows that show the vocabulary builder at work, to close when it ends. Nothing records one.
    std::deque<os::WindowId> win_création_dico;
    /// The search program starts when the library program ends. Nothing sets it.
    bool attente_pour_exec = false;
    /// After a sibling program has ended: false when nothing follows from it.
    bool suite_si_non_fermeture_kavel_en_cours(ProgrammeFrère frère);
    /// Whether the recogniser's vocabulary may follow a change of the library: not while the shell closes.
    /// This system builds no recogniser vocabulary of its own, so it starts nothing.
    bool lancer_asrcreate() const { return !fermeture_kavel_en_cours; }
    /// Started programs whose windows are never minimised.
    std::vector<os::AppId> pas_de_réduc;
    /// Minimises one window, unless it belongs to a started program kept as it is, or it is where the user
    /// speaks to the shell.
    bool rapetisser_la_fenêtre(os::WindowId fenêtre);
    /// Restores a window and brings it to the front; fails when it has gone.
    bool au_premier_plan(os::WindowId fenêtre);
    /// The started programs, newest first.
    std::deque<ProcessCréé> process_créé;
    /// The window pass: each started program's main window, and the titled windows of all of them.
    void suit_les_programmes();
    std::vector<WindowPid> window_pid;

    // Timers. Each is one of the bubble's timers, recorded here under its identifier by what it is for.

    /// An event of the timer `id`; false when no record claims it.
    bool minuterie(unsigned id);
    /// The pending closing check (at most one).
    std::vector<unsigned> timer_close;
    std::vector<TimerExec> timer_exec;
    std::vector<TimerDéclenchementDifféré> timer_faits_générateurs_déclenchement_différé;
    /// The periodic look at the generators, while there are some.
    std::vector<unsigned> timer_faits_générateurs;
    /// Give up waiting for a yes or a no to a command. Nothing sets one.
    std::vector<unsigned> timer_attente_ouinon_commande_kavel;
    /// Close the consultation whose dialogue is over. Nothing sets one.
    std::vector<unsigned> timer_dialogue_valide;
    /// Nothing sets one.
    std::vector<TimerBringToTop> timer_bringtotop;
    /// Set by a launch's window pass, until its follow-up timer first fires.
    bool remplir_vue_avant = false;

    // Closing.

    /// "Kavel ferme tout": minimises the windows and asks the started programs to close, newest first.
    bool ferme_tout();
    /// Asks one window to close, as its own close box would.
    void fermer_fenêtre_active(os::WindowId fenêtre);
    /// What became of the windows asked to close; false when the closing ends.
    bool vérifie_la_fermeture();
    Fermeture fermeture;

    // Messages from the speech side.
    /// From the speech side: while it speaks or plays a recording, only the wake word counts.
    void seul_le_réveil(bool oui)
    {
        trace(std::string(oui ? "DEB" : "FIN") + " on_ne_reconnait_que_kavel_pendant_synthèse_ou_wav");
        m_seul_le_réveil = oui;
    }

    // engine::Host
    os::Files& fichiers() override { return m_système.fichiers; }
    os::Clock& horloge() override { return m_système.horloge; }
    os::Shell& shell() override { return m_système.shell; }
    os::Processes& processus() override { return m_système.processus; }
    void trace(std::string_view ligne) override;
    void la_trace(std::string_view ligne) override;
    void phrase_à_lire(std::string_view phrase) override;
    void lire_phrase(std::string_view phrase) override;
    void commentaire(std::string_view texte) override;
    void note(std::string_view titre, std::string_view texte) override { m_écran.note(titre, texte); }
    void note_contradiction() override;
    void erreur(const RuntimeError& erreur) override { m_écran.erreur(erreur); }
    /// The why-chain kept with the question becomes the current one.
    void pourquoi_wnd();
    /// Menu item 401 opens the engine's help file; false for any other item or when it cannot be opened.
    bool mainnuba(int menu);
    void pose_question(engine::GenreQuestion genre, bool sans_indéterminé) override;
    void bulle() override { la_bulle(); }
    bool réinitialisation() override { return la_réinitialisation(); }
    void ouvrir_document(std::string_view fichier) override;
    bool activer_application(std::string_view titre) override;
    std::vector<std::string> programmes_démarrés() override;
    std::vector<std::string> titres_des_fenêtres() override;
    bool active_fenêtre(std::string_view titre) override;
    engine::RéponsesDuDialogue dialogue_procédure(const engine::DialogueProcédure& dialogue) override
    {
        return m_écran.dialogue_procédure(dialogue);
    }

    // The assistant's state.
    bool kavel_non_démarrée = false;
    bool kavel_disparue = false;
    bool attente_exitwindows = false;
    /// The shell is closing.
    bool fermeture_kavel_en_cours = false;
    /// A deduction list, or a comment, is on show: the wake word interrupts it.
    bool on_est_en_liste_déduc = false;
    /// The latest deductions as the message window would show them, from the last "tes déductions" on.
    std::string résumé_des_déductions;
    bool on_est_en_commentaire = false;
    bool interruption_commentaire = false;
    bool kavellis_en_cours = false;
    bool je_me_cache = false;
    std::optional<int> numéro_phrase_kavellis;
    /// The item selected in the library program, which "Okay" opens.
    std::optional<int> numéro_sélection_folvkavel;
    /// Commands that wait for a yes or a no, oldest first.
    std::deque<std::string> attente_ouinon_commande_kavel;
    /// The entities answered so far, most recent first.
    /// A list to read aloud, asked for by a command.
    struct ListeDemandée {
        std::string liste;
        bool de_l_utilisateur = true;
        std::string phrase;
    };
    std::deque<ListeDemandée> listes_demandées;
    /// Expertises asked for by voice, to start when the current speech ends.
    std::deque<std::string> déclenchement_expertise;
    /// Loads the demonstration script of an expertise, when it has one.
    void voir_dem(std::string_view nom);
    Démonstration démonstration;

private:
    const engine::Mémoire& mémoire_const() const { return m_consultation.mémoire; }
    bool commande_de_dialogue(std::string_view phrase) const;
    /// Yes, no and cancel said to another program's dialog box.
    Issue bouton_de_dialogue(std::string_view phrase);
    /// Stops checking that the windows asked to close have gone.
    void ferme_les_vérifications_de_fermeture();
    void scrute_asreval();
    /// The question no longer waits for its answer, unless recordings are being played.
    void enlève_question_à_poser();
    void écrit_le_fichier_bulle();
    /// Traces the question and its numbered answers as the speech side's message window would break them.
    void trace_pour_la_fenêtre_message(const bulle::Question& question);
    void init_mic_spk();
    Issue répond(const engine::Valeur& valeur, std::string_view code);
    Issue réponse_symbolique(std::string_view phrase);
    std::optional<std::string> réponse_par_numéro(std::string_view phrase);
    bool imprime(std::string_view nom);
    /// The yes-or-no wait is over: its command is forgotten and its timers are stopped.
    void fin_de_l_attente();
    bool ouvre_depuis(std::string_view racine);
    bool déclenche_générateur(const std::string& nom);
    FaitsFgn m_générateurs;
    /// Arms the next closing check; a label is traced with the time the check is due.
    void arme_la_vérification(int millisecondes, std::string_view étiquette = {});
    /// Posts a message to another program's window; false, with the reason traced, when it did not go.
    bool demande_à(os::WindowId fenêtre, os::Message message);
    /// Whether a window asked to close is still there.
    bool fenêtre_valide(os::WindowId fenêtre);
    bool ferme_le_suivant();
    bool ferme_le_suivant_si_successifs();
    bool regarde_à_nouveau(os::WindowId fenêtre);
    void examine_le_dialogue(os::WindowId dialogue);
    bool suite_du_dialogue(os::WindowId dialogue, os::WindowId programme);
    void oublie_le_programme(os::WindowId fenêtre);
    /// Takes a window off the list of other windows to close.
    void oublie_de_la_liste(os::WindowId fenêtre);
    /// Minimises every visible titled window but the desktop's own; a launch's pass traces what it sees.
    void rapetisse_tout(bool au_lancement = false);
    /// Stops the follow-up timer of a program that ended.
    void fermer_timer_exec(os::AppId app);
    /// Shows the deductions in the bubble. False when there is nothing to tell: what is on show stays.
    bool tes_déductions();
    /// The parts of `traite_log_reconnu`, tried in this order; nothing when the phrase is none of theirs.
    std::optional<Issue> commande_de_la_bibliothèque(std::string_view phrase);
    std::optional<Issue> commande_de_kavel(std::string_view phrase, bool de_l_utilisateur);
    Issue phrase_de_dialogue(std::string_view phrase);
    /// The assistant's name followed by a name: a program, document or shortcut of the library, or an
    /// expertise.
    Issue élément_nommé(std::string_view nom, bool de_l_utilisateur);
    std::string nom() const;

    Système& m_système;
    Écran& m_écran;
    Moteur& m_moteur;
    engine::Consultation m_consultation{*this};
    Vocabulaire m_vocabulaire;
    library::BiblioCtx m_bibliothèque;
    library::BiblioUti m_utilisateurs;
    library::ConfigBiblio m_config_biblio;
    RéglagesParole m_réglages;
    ProtectionParentale m_protection;
    ConfigAssistant m_config;
    PolicesBulle m_polices;
    Pairs m_pairs;
    Parole m_parole;

    std::optional<bulle::Question> m_montrée;
    /// Counts the questions shown, so that an interpretation can tell whether a new one came up.
    std::uint64_t m_questions = 0;
    engine::GenreQuestion m_genre = engine::GenreQuestion::booléenne;
    bool m_sans_indéterminé = false;
    std::vector<bulle::Zone> m_zones;
    std::optional<bulle::Zone> m_surlignée;
    bool m_seul_le_réveil = false;
};

/// The answer that says "I don't know".
inline constexpr int message_ne_sait_pas = 51;

/// A text of the command prompt's code page (850 on a French system) in this system's, byte for byte; a
/// line-drawing character becomes the nearest of "+", "-", "|", a block "#".
std::string le_frontstr_spé2(std::string_view oem);

/// Counts from `début` by `pas`, until the integers end.
class Incr {
public:
    Incr(std::int32_t début, std::int32_t pas) : m_suivant(début), m_pas(pas) {}
    std::optional<std::int32_t> suivant()
    {
        if (!m_suivant)
            return std::nullopt;
        const std::int32_t valeur = *m_suivant;
        const std::int64_t après = std::int64_t{valeur} + m_pas;
        if (après < std::numeric_limits<std::int32_t>::min() ||
            après > std::numeric_limits<std::int32_t>::max())
            m_suivant.reset();
        else
            m_suivant = static_cast<std::int32_t>(après);
        return valeur;
    }

private:
    std::optional<std::int32_t> m_suivant;
    std::int32_t m_pas;
};

} // namespace kavel::voiceshell
