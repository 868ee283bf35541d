/*
 * Launches programs and documents after checking that they exist and that parental control allows
 * them, then keeps track of what was started. tenter_exécution is the common path to a start: it
 * records the program in process_créé and its timer in timer_exec. The activation methods search
 * process_créé and window_pid for a window to bring forward. fin_de_programme removes the records
 * when a program ends and, for the assistant's sister programs, goes on with the reload or closing
 * that waited for them.
 */
#include "voiceshell/shell.h"

#include <algorithm>

#include "platform/text/case.h"
#include "platform/text/path.h"
#include "voiceshell/launch.h"
#include "voiceshell/parental.h"
#include "voiceshell/words.h"

// Starting the programs and documents of the user's library, bringing them back to the front, and
// forgetting them when they end. No name, path or phrase is ever read as a command interpreter's syntax.

namespace kavel::voiceshell {

namespace {

/// How often a started program's windows are looked at, until it ends.
constexpr int délai_de_suivi = 500;

} // namespace

// The result does not tell whether a program runs: a missing file is announced by voice and gives
// true, as a start does. False means that parental control refused or that the system could not
// start it.
bool Coquille::tenter_exécution(std::string_view programme, std::string_view paramètres, std::string_view nom,
                                std::string_view confirmation)
{
    os::Files& f = m_système.fichiers;
    std::string texte(programme);
    const bool variables = texte.find("%SystemRoot%") != std::string::npos;
    if (variables) {
        trace("P=" + texte);
        // When no system root is known, the variable is replaced by nothing, and the file test
        // below decides.
        texte = remplace_variables_env(texte, mémoire().assistant.systemroot.value_or(""));
        trace("P1=" + texte);
    }
    // A rundll32 command that ends with "%1" runs as it stands and is judged whole; any other text names
    // a file, which must be there.
    const bool rundll32 = !variables && text::lower(texte).starts_with("rundll32");
    if (rundll32)
        trace("p1=" + texte);
    ProgrammeCoupé coupé;
    std::string contrôlé;
    if (rundll32 && texte.ends_with("%1")) {
        // "rundll32 x.dll,F %1" loses its "%1" and splits at the first blank into the program
        // "rundll32" and the arguments "x.dll,F ". The whole text goes to parental control, so a
        // rule can tell one rundll32 command from another.
        texte.resize(texte.size() - 2);
        const std::size_t blanc = texte.find(' ');
        coupé = {texte.substr(0, blanc), blanc == std::string::npos ? "" : texte.substr(blanc + 1)};
        contrôlé = texte;
    } else {
        // A quoted text is left alone, since joining a folder in front of the opening quote would
        // spoil the path. Other relative names are taken from the current folder.
        if (!variables && !texte.starts_with('"') && !text::is_absolute(texte))
            texte = text::join_path(f.current_folder(), texte);
        coupé = coupe_programme(texte);
        // An unexpected extension is only traced; the launch goes on.
        if (const std::string fin = text::lower(coupé.fichier);
            !fin.ends_with(".exe") && !fin.ends_with(".com") && !fin.ends_with(".bat")) {
            la_trace("échec retire après .exe");
            la_trace(texte);
        }
        if (variables)
            trace("P0=" + coupé.fichier);
        if (!f.is_file(coupé.fichier)) {
            m_parole.ajoute(logiciel_absent);
            return true;
        }
        contrôlé = coupé.fichier;
    }
    trace("EXEC PAR KAVEL.EXE =" + contrôlé + "       " + std::string(paramètres));
    // The check stands before the confirmation, the shrinking of the windows and the start, so a
    // refused program leaves no effect but the note. Without a current user, the rules are asked
    // about an empty name.
    if (auto refus =
            refus_parental(f, m_système.horloge.now(), m_protection, utilisateur_actuel().value_or(""),
                           contrôlé, [this](std::string_view l) { la_trace(l); })) {
        m_écran.note(titre_protection, *refus);
        return false;
    }
    // The confirmation takes precedence over the name; when both are blank, the start is silent.
    if (a_un_mot(confirmation))
        m_parole.synthétiser_si_non_parole_wav(confirmation);
    else if (a_un_mot(nom))
        m_parole.synthétiser_si_non_parole_wav("OK " + std::string(nom));

    trace(texte);
    trace("     param=" + std::string(paramètres));
    os::Command commande{.program = coupé.fichier, .parameters = coupé.arguments};
    // The blank is added only between two sets of parameters: "/a" and "doc" give "/a doc", while
    // an empty first part gives "doc" alone.
    if (!paramètres.empty())
        commande.parameters += (commande.parameters.empty() ? "" : " ") + std::string(paramètres);
    // Without parameters, a program starts in its own folder.
    if (!a_un_mot(paramètres))
        commande.working_folder = std::string(text::folder_of(coupé.fichier));
    trace("&&&&&&&& AVANT");
    remplir_vue_avant = true;
    rapetisse_tout(true);
    std::optional<os::Started> démarré = m_écran.démarre(commande);
    if (!démarré) {
        m_parole.confirmer(logiciel_absent);
        return false;
    }
    trace("assert process_créé provisoirement : " + std::to_string(démarré->app) + "   " + std::string(nom));
    // The newest program goes to the front, so a search by name meets the latest instance first.
    process_créé.push_front({démarré->app, std::string(nom), démarré->process});
    // Its windows are followed on a timer of its own until it ends.
    const unsigned suivi = m_écran.minuterie(délai_de_suivi);
    trace("TS4 " + std::to_string(suivi));
    trace("ASSERTZ timerexec " + text::upper(texte) + " " + std::to_string(démarré->app));
    // A zero timer means that none could be created; recording it would leave an entry that no
    // tick matches.
    if (suivi != 0)
        timer_exec.push_back({suivi, text::upper(texte), démarré->app});
    return true;
}

void Coquille::ouvrir_document(std::string_view document)
{
    // The pending question is cleared whether or not a program is found. The path is quoted when
    // passed on, so that one with blanks remains a single argument.
    std::optional<std::string> programme = m_système.shell.find_executable(document);
    trace("RET QAP1");
    mémoire().assistant.question_à_poser.clear();
    trace("RET QAP1a " + programme.value_or(""));
    trace("F=" + os::quoted(document));
    // Without a program for it, the document is as good as gone: the user is told to update the library.
    if (!programme || !a_un_mot(*programme)) {
        m_parole.ajoute(logiciel_absent);
        return;
    }
    if (!tenter_exécution(*programme, os::quoted(document), "", ""))
        la_trace("ECHEC ouvrir shell");
}

// Tries the target as a program first, then as a document for its associated program, and finally
// announces that no application exists. The result is true in all three cases: the request has
// been dealt with, even if the start failed.
bool Coquille::voir_lnk_exe_ou_fichier(std::string_view cible, std::string_view nom)
{
    // Called only once there is something to launch, so a target without an application leaves the
    // speech and the pending question as they were.
    auto prépare = [&](std::string_view code) {
        m_parole.stop_speech(code);
        mémoire().interruption_consultation.retire_tous();
        if (code == "21a")
            trace("RET QAP4");
        mémoire().assistant.question_à_poser.clear();
    };
    if (exécutable(text::upper(cible))) {
        prépare("21a");
        tenter_exécution(cible, "", nom, "");
        return true; // One attempt, one note.
    }
    trace("find exec " + std::string(cible));
    std::optional<std::string> programme = m_système.shell.find_executable(cible);
    trace("Prog= " + programme.value_or(""));
    if (programme && a_un_mot(*programme)) {
        prépare("22");
        tenter_exécution(*programme, os::quoted(cible), nom, "");
        return true;
    }
    m_parole.ajoute(pas_d_application);
    return true;
}

// Gives the quoted argument and the program to open it with; the program is empty when the system
// knows none. Names in net are searched before those in uuu, and a path found in neither is its
// own argument.
std::pair<std::string, std::string> Coquille::ouverture_spéciale_net(std::string_view chemin)
{
    auto navigateur = [&] { return m_système.shell.find_executable("findexec.htm").value_or(""); };
    for (const library::Net& n : m_bibliothèque.net)
        if (n.nom == chemin)
            return {os::quoted(n.adresse), navigateur()};
    for (const library::Uuu& u : m_bibliothèque.uuu)
        if (u.nom == chemin) {
            std::string programme = navigateur();
            trace("PROG=" + programme);
            return {os::quoted(u.adresse), std::move(programme)};
        }
    std::string programme = m_système.shell.find_executable(chemin).value_or("");
    // A DLL cannot be started as a program, so the one registered for web pages takes its place.
    if (text::lower(text::extension_of(programme)) == ".dll")
        programme = navigateur();
    return {os::quoted(chemin), programme};
}

bool Coquille::activer_application(std::string_view nom)
{
    // The screen is cleared first, whatever comes next.
    rapetisse_tout();
    if (!a_un_mot(nom))
        return false;
    // The list is brought up to date before its windows are read.
    suit_les_programmes();
    auto fenêtre = [](const ProcessCréé& p) { return std::to_string(os::low_bits(p.fenêtre)); };
    for (const ProcessCréé& p : process_créé) {
        if (p.nom != nom)
            continue;
        trace("activer_application1 " + std::string(nom) + " " + fenêtre(p));
        fin_de_l_attente();
        trace("activer_application2");
        // A window that has gone leaves the older program of that name.
        if (!au_premier_plan(p.fenêtre))
            continue;
        trace("activer_application3");
        return true;
    }
    // Without restoring, activating a window that has gone fails just the same.
    trace("activer_application " + std::string(nom));
    // This second pass only writes to the trace; the activation has already failed.
    for (const ProcessCréé& p : process_créé)
        if (p.nom == nom) {
            trace("activer_application1a " + std::string(nom) + " " + fenêtre(p));
            la_trace("ok window active");
        }
    return false;
}

// Restoring comes first and serves as the test that the window still exists. Only its failure
// counts; the results of activating and raising are ignored.
bool Coquille::au_premier_plan(os::WindowId fenêtre)
{
    os::Desktop& bureau = m_système.bureau;
    if (fenêtre == os::WindowId::none || !bureau.restore(fenêtre))
        return false;
    bureau.activate(fenêtre); // Windows may decline to give the foreground: no failure.
    bureau.raise(fenêtre);
    return true;
}

std::vector<std::string> Coquille::titres_des_fenêtres()
{
    std::vector<std::string> titres;
    for (const WindowPid& w : window_pid)
        titres.push_back(w.titre);
    return titres;
}

bool Coquille::active_fenêtre(std::string_view titre)
{
    // Several windows may share a title: when one can no longer be restored, the next one is
    // tried.
    for (const WindowPid& w : window_pid)
        if (w.titre == titre && au_premier_plan(w.fenêtre))
            return true;
    return false;
}

std::vector<std::string> Coquille::programmes_démarrés()
{
    std::vector<std::string> noms;
    for (const ProcessCréé& p : process_créé)
        noms.push_back(p.nom);
    return noms;
}

// Answers from process_créé, which fin_de_programme keeps current, and not from the system's own
// process list. A blank name matches nothing.
bool Coquille::a_démarré(std::string_view nom) const
{
    if (!a_un_mot(nom))
        return false;
    for (const ProcessCréé& p : process_créé)
        if (p.nom == nom)
            return true;
    return false;
}

void Coquille::transmission_à_videzora()
{
    const os::WindowId reco = m_pairs.fenêtre(Pair::reco);
    if (reco == os::WindowId::none)
        return;
    for (const ProcessCréé& p : process_créé) {
        if (!m_vocabulaire.est(catégorie::commande, "Kavel Programmes", p.nom))
            continue;
        constexpr std::uintptr_t fenêtre_du_reconnaisseur = 577;
        // A window that has gone, or is not found yet, misses it: no error.
        if (p.fenêtre != os::WindowId::none)
            m_système.bureau.post(p.fenêtre, {os::messages::user, fenêtre_du_reconnaisseur,
                                              static_cast<std::intptr_t>(os::low_bits(reco))});
        // Only the first matching program is served, even when its window was not there to receive
        // the message.
        return;
    }
}

void Coquille::fin_de_programme(os::AppId app)
{
    fermer_timer_exec(app);
    auto fini = std::ranges::find(process_créé, app, &ProcessCréé::app);
    if (fini == process_créé.end())
        return;
    // The name is copied because the entry is erased below, while the rest of the method still
    // chooses its case by it.
    const std::string nom = fini->nom;
    trace("ENDapplication " + nom);
    // The windows are removed before the entry, since the comparison reads the process through
    // fini, which the next erase invalidates.
    std::erase_if(window_pid, [&](const WindowPid& w) { return w.processus == fini->processus; });
    process_créé.erase(fini);
    if (nom == nom_du_créateur_de_vocabulaire) {
        // The recogniser takes the new vocabulary, and the window that showed the work goes.
        if (!m_pairs.envoie(Pair::reco, {os::messages::user, parole_msg::w_réinit_reco, 0}) ||
            win_création_dico.empty())
            return;
        m_système.bureau.post(win_création_dico.front(), os::messages::close);
        win_création_dico.pop_front();
        trace("ok réinit reco");
        if (fermeture.ferme_successifs)
            ferme_le_suivant_si_successifs();
        return;
    }
    if (m_vocabulaire.est(catégorie::commande, "Kavel Programmes", nom)) {
        trace("FIN VIDEZORA RECUE");
        suite_si_non_fermeture_kavel_en_cours(ProgrammeFrère::liste_des_programmes);
        return;
    }
    // A search was waiting for this program to end. The copied file serves as the flag tested when
    // the search itself ends, and the reload is left until then. If the vocabulary has no search
    // command, the ordinary end of the library program applies.
    if (attente_pour_exec && m_vocabulaire.est(catégorie::commande, "Kavel Folvkavel", nom)) {
        // The search program reads the document groups from its flag file.
        m_système.fichiers.copy(library::ConfigBiblio::fichier, "roravezu.ok");
        if (const ExprMin* e = m_vocabulaire.première(catégorie::commande, "Kavel cherche")) {
            tenter_exécution("roravezu.exe", "CHERCHE", e->phrase, e->confirmation);
            return;
        }
    }
    if (m_vocabulaire.est(catégorie::commande, "Kavel Folvkavel", nom)) {
        trace("FIN FOLVKAVEL RECUE");
        suite_si_non_fermeture_kavel_en_cours(ProgrammeFrère::bibliothèque);
        return;
    }
    if (m_vocabulaire.est(catégorie::commande, "Kavel cherche", nom)) {
        trace("FIN RORAVEZU RECUE");
        if (m_système.fichiers.exists("roravezu.ok")) {
            // The flag is removed before the reload, so that a later search ending without a new
            // flag does not reload again.
            m_système.fichiers.remove("roravezu.ok");
            if (lancer_asrcreate())
                voir_biblio_init_kv();
            return;
        }
    }
    if (m_vocabulaire.est(catégorie::commande, "Kavel Gestion vocale", nom))
        suite_si_non_fermeture_kavel_en_cours(ProgrammeFrère::gestion_vocale);
}

// A closing in progress comes before everything else: the end of a sister program then completes
// the closing, and nothing is reloaded.
bool Coquille::suite_si_non_fermeture_kavel_en_cours(ProgrammeFrère frère)
{
    if (fermeture_kavel_en_cours) {
        m_écran.fin_de_la_fermeture();
        return true;
    }
    switch (frère) {
    case ProgrammeFrère::gestion_vocale: return true;
    // The library program changes the library: it is read again.
    case ProgrammeFrère::bibliothèque: return lancer_asrcreate() && voir_biblio_init_kv();
    case ProgrammeFrère::liste_des_programmes: return lancer_asrcreate();
    }
    return false;
}

} // namespace kavel::voiceshell
