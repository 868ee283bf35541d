#include "voiceshell/shell.h"

#include <algorithm>

#include "engine/texts/naming.h"
#include "platform/facts/fact_file.h"
#include "platform/facts/fact_text.h"
#include "platform/text/case.h"
#include "platform/text/path.h"
#include "voiceshell/launch.h"
#include "voiceshell/lists.h"
#include "voiceshell/words.h"

// The built-in commands, tried in a fixed order. Most are known by their spoken forms in the
// vocabulary; a command taken by its first steps is done, even when a later step then fails.

namespace kavel::voiceshell {

namespace {

constexpr std::string_view cmd = catégorie::commande;

/// The kind of list and the phrase to keep, when `phrase` fits a "liste X" template.
std::optional<std::pair<std::string, std::string>> liste_demandée(std::string_view modèle,
                                                                  std::string_view phrase)
{
    auto parts = trouve_jqa(modèle, "X");
    if (!parts || !phrase.ends_with(parts->second))
        return std::nullopt;
    std::string_view tête = phrase.substr(0, phrase.size() - parts->second.size());
    if (!tête.starts_with(parts->first))
        return std::nullopt;
    return std::pair{std::string(tête.substr(parts->first.size())), std::string(tête)};
}

} // namespace

Issue Coquille::traite_log_reconnu(std::string_view phrase, bool de_l_utilisateur)
{
    engine::Mémoire& m = mémoire();
    trace("traite_log_reconnu : " + std::string(phrase));
    if (m_vocabulaire.est_réveil(phrase)) {
        ferme_les_vérifications_de_fermeture();
        fin_de_l_attente();
        // A deduction list on show gives way to the engine's next step; a comment is interrupted.
        if (std::exchange(on_est_en_liste_déduc, false)) {
            la_trace("icrrrrrrrrrr");
            m.assistant.question_à_poser.clear();
            m.consultation.question_posée.clear();
            m.dialogue.ppasr.clear();
            return m_moteur.interprète_cr(m_consultation) ? Issue::prise : Issue::échec;
        }
        if (std::exchange(on_est_en_commentaire, false)) {
            la_trace("icrrrrrrrrrr comm");
            interruption_commentaire = true;
            return Issue::prise;
        }
        m.dialogue.ppasr.clear();
        return la_réinitialisation() ? Issue::prise : Issue::inconnue;
    }
    // A program started under this name comes to the front instead of starting again.
    if (a_démarré(phrase))
        return activer_application(phrase) ? Issue::prise : Issue::échec;
    const bool nommé = !m_parole.kavel_esp.empty() && phrase.starts_with(m_parole.kavel_esp);
    const std::string_view nom = nommé ? phrase.substr(m_parole.kavel_esp.size()) : std::string_view();
    if (nommé && a_démarré(nom))
        return activer_application(nom) ? Issue::prise : Issue::échec;
    if (auto issue = commande_de_la_bibliothèque(phrase))
        return *issue;
    if (auto issue = commande_de_kavel(phrase, de_l_utilisateur))
        return *issue;
    if (nommé) {
        if (Issue issue = élément_nommé(nom, de_l_utilisateur); issue != Issue::inconnue)
            return issue;
    }
    if (nommé) {
        // An entity of the running knowledge base that the whole phrase names becomes true, as if the user
        // had answered it.
        fin_de_l_attente();
        la_trace("stopspeech101");
        m.interruption_consultation.retire_tous();
        m.dialogue.ppasr.clear();
        if (std::optional<engine::EntitéRef> e = engine::trouve_e(m_consultation, phrase)) {
            trace("RET QAP5");
            m.assistant.question_à_poser.clear();
            m.consultation.question_posée.clear();
            m.consultation.fin_de_consultation.retire_tous();
            m.consultation.fin_de_consultation_provoquée.retire_tous();
            m.consultation.interruption_utilisateur.retire_tous();
            m_moteur.insère_réponse(m_consultation, *e, engine::Valeur::v());
            m.consultation.dernière_question_posée = *e;
            m_moteur.chainage_avant_pur_simple(m_consultation);
            return tente_interprète_cr() ? Issue::prise : Issue::échec;
        }
    }
    return phrase_de_dialogue(phrase);
}

/// The commands of the library program: starting it, showing it or one of its tabs, confirming a selection.
std::optional<Issue> Coquille::commande_de_la_bibliothèque(std::string_view phrase)
{
    auto stop = [&](std::string_view code) { m_parole.stop_speech(code); };
    if (const ExprMin* e = m_vocabulaire.entrée(cmd, "Kavel Folvkavel", phrase)) {
        stop("211");
        fin_de_l_attente();
        // The user's name is the whole tail of the command line, as the library program reads it.
        if (tenter_exécution("folvkavel.exe", utilisateur_actuel().value_or(""), phrase, e->confirmation))
            return Issue::prise;
    }
    // The library program's window, once the window pass has found it.
    auto fenêtre_bibliothèque = [&]() -> std::optional<os::WindowId> {
        suit_les_programmes();
        for (const ExprMin& e : m_vocabulaire.toutes(cmd, "Kavel Folvkavel"))
            for (const ProcessCréé& p : process_créé)
                if (p.nom == e.phrase && p.fenêtre != os::WindowId::none)
                    return p.fenêtre;
        return std::nullopt;
    };
    // And the transit window, which the library program is told of.
    auto bibliothèque_et_transit = [&]() -> std::optional<std::pair<os::WindowId, os::WindowId>> {
        const std::optional<os::WindowId> w = fenêtre_bibliothèque();
        const os::WindowId t = m_pairs.fenêtre(Pair::transit);
        if (!w || t == os::WindowId::none)
            return std::nullopt;
        return std::pair{*w, t};
    };
    auto envoie = [&](os::WindowId w, std::uintptr_t wparam, std::intptr_t lparam) {
        return m_système.bureau.send(w, {os::messages::user, wparam, lparam});
    };
    constexpr std::uintptr_t ouvre = 99, montre = 100, onglets = 98, sélectionne = 101;
    if (phrase == "Bibliothèque") {
        stop("212");
        fin_de_l_attente();
        if (auto wt = bibliothèque_et_transit()) {
            const auto t = static_cast<std::intptr_t>(os::low_bits(wt->second));
            envoie(wt->first, ouvre, t);
            envoie(wt->first, montre, t);
            return Issue::prise;
        }
    }
    if (phrase.starts_with("Bibliothèque ")) {
        constexpr std::string_view onglets_de_la_bibliothèque[] = {
            "Logiciels", "Dossiers", "Textes", "Images", "Sons", "Internet", "Autres"};
        const std::string_view onglet = phrase.substr(std::string_view("Bibliothèque ").size());
        for (std::size_t i = 0; i < std::size(onglets_de_la_bibliothèque); ++i) {
            if (onglets_de_la_bibliothèque[i] != onglet)
                continue;
            stop("217");
            fin_de_l_attente();
            auto wt = bibliothèque_et_transit();
            if (!wt)
                break;
            const auto t = static_cast<std::intptr_t>(os::low_bits(wt->second));
            envoie(wt->first, ouvre, t);
            envoie(wt->first, onglets, t);
            envoie(wt->first, sélectionne, static_cast<std::intptr_t>(i + 1));
            return Issue::prise;
        }
        return Issue::échec;
    }
    if (phrase == "Okay" && numéro_sélection_folvkavel) {
        if (const std::optional<os::WindowId> w = fenêtre_bibliothèque()) {
            const int n = *std::exchange(numéro_sélection_folvkavel, std::nullopt);
            trace("select par OKAY : " + std::to_string(n));
            trace("pour okay send event 101,2 " + std::to_string(os::low_bits(*w)));
            envoie(*w, sélectionne, n);
            return Issue::prise;
        }
    }
    return std::nullopt;
}

/// The assistant's own commands: the system's programs, silence, lists, printing.
std::optional<Issue> Coquille::commande_de_kavel(std::string_view phrase, bool de_l_utilisateur)
{
    engine::Mémoire& m = mémoire();
    auto stop = [&](std::string_view code) { m_parole.stop_speech(code); };
    auto confirme = [&](const ExprMin& e) {
        if (!e.confirmation.empty())
            m_parole.confirmer(e.confirmation);
    };
    if (phrase == "Kavel Internet") {
        stop("21");
        fin_de_l_attente();
        m_parole.confirmer("OK, internet");
        retour_kavel();
        return Issue::prise;
    }
    for (auto [commande, paramètres] : {std::pair{"Kavel panneau de configuration", ""},
                                        {"Kavel ajouter supprimer des programmes", "APPWIZ.CPL"}}) {
        const ExprMin* e = m_vocabulaire.entrée(cmd, commande, phrase);
        if (!e)
            continue;
        stop("30");
        if (!m.assistant.systemroot)
            break;
        return tenter_exécution(*m.assistant.systemroot + "\\system32\\Control.exe", paramètres, phrase,
                                e->confirmation)
                   ? Issue::prise
                   : Issue::échec;
    }
    if (const ExprMin* e = m_vocabulaire.entrée(cmd, "Kavel Programmes", phrase)) {
        stop("20");
        fin_de_l_attente();
        // Written before the program starts, which reads the list of this moment.
        VocabulaireGénéré g = retrouve_liste_softs_videzora(m_système.fichiers.read("genkavel.min"),
                                                            m_bibliothèque, m_vocabulaire);
        expressions_asr = std::move(g.expressions);
        facts::save(m_système.fichiers, ListeProgrammes::fichier, g.liste);
        return tenter_exécution("videzora.exe", utilisateur_actuel().value_or(""), phrase, e->confirmation)
                   ? Issue::prise
                   : Issue::échec;
    }
    if (const ExprMin* e = m_vocabulaire.entrée(cmd, "Kavel cache-toi", phrase)) {
        fin_de_l_attente();
        kavel_disparue = true;
        m_parole.stop_speech("75");
        confirme(*e);
        return Issue::prise;
    }
    if (const ExprMin* e = m_vocabulaire.entrée(cmd, "Kavel disparais", phrase)) {
        ferme_les_vérifications_de_fermeture();
        m_parole.stop_speech("76");
        confirme(*e);
        return Issue::prise;
    }
    if (const ExprMin* e = m_vocabulaire.entrée(cmd, "Kavel Aide", phrase)) {
        fin_de_l_attente();
        stop("3");
        std::string visionneuse = text::upper(m_système.shell.find_executable("kavel.hlp").value_or(""));
        if (std::size_t at = visionneuse.find("\\SYSTEM32"); at != std::string::npos)
            visionneuse.erase(at, 9);
        m.interruption_consultation.retire_tous();
        return tenter_exécution(visionneuse, "kavel.hlp", "Aide", e->confirmation) ? Issue::prise
                                                                                   : Issue::échec;
    }
    if (const ExprMin* e = m_vocabulaire.entrée(cmd, "Kavel tais-toi", phrase)) {
        fin_de_l_attente();
        je_me_cache = true;
        m_parole.stop_speech("78");
        // Its own confirmation is the last thing said before the silence.
        m_parole.tais_toi = false;
        if (!e->confirmation.empty())
            m_parole.synthétiser(e->confirmation);
        m_parole.tais_toi = true;
        return Issue::prise;
    }
    if (m_vocabulaire.est(cmd, "Kavel parle", phrase)) {
        fin_de_l_attente();
        m_parole.tais_toi = false;
        m_parole.confirmer("OK");
        return Issue::prise;
    }
    if (m_vocabulaire.est(cmd, "Kavel éteins l'ordinateur", phrase)) {
        m.dialogue.ppasr.clear();
        fin_de_l_attente();
        std::vector<ExprMin> ferme = m_vocabulaire.toutes(cmd, "Kavel ferme tout");
        if (!ferme.empty()) {
            attente_exitwindows = true;
            return traite_log_reconnu(ferme.front().phrase, de_l_utilisateur);
        }
    }
    if (m_vocabulaire.est(cmd, "Kavel lire CéDéRom", phrase)) {
        stop("15");
        fin_de_l_attente();
        messagekv_commande_cdrom();
        return Issue::prise;
    }
    if (m_vocabulaire.est(cmd, "Kavel lire disquette", phrase)) {
        stop("13");
        fin_de_l_attente();
        faire_lecture_disquette();
        return Issue::prise;
    }
    if (const ExprMin* e = m_vocabulaire.entrée(cmd, "Kavel Gestion vocale", phrase)) {
        stop("14");
        fin_de_l_attente();
        return tenter_exécution("duroravu.exe", "", phrase, e->confirmation) ? Issue::prise : Issue::échec;
    }
    if (m_vocabulaire.est(cmd, "Kavel tes déductions", phrase)) {
        fin_de_l_attente();
        if (tes_déductions())
            return Issue::prise;
    }
    if (m_vocabulaire.est(cmd, "Kavel ferme tout", phrase) && ferme_tout())
        return Issue::prise;
    for (auto [commande, liste] : {std::pair{"Kavel toutes les listes", "tous"},
                                   {"Kavel liste Programmes", "exper"},
                                   {"Kavel liste Logiciels", "prog"},
                                   {"Kavel liste Commandes", "Commandes"},
                                   {"Kavel liste Dossiers", "Dossiers"}}) {
        if (!m_vocabulaire.est(cmd, commande, phrase))
            continue;
        fin_de_l_attente();
        listes_demandées.push_back({liste, de_l_utilisateur, std::string(phrase)});
        voir_commande_faits_gen(phrase);
        return Issue::prise;
    }
    for (const ExprMin& e : m_vocabulaire.toutes(cmd, "Kavel liste X")) {
        if (auto liste = liste_demandée(e.phrase, phrase)) {
            fin_de_l_attente();
            listes_demandées.push_back({liste->first, de_l_utilisateur, liste->second});
            voir_commande_faits_gen(phrase);
            return Issue::prise;
        }
    }
    for (const ExprMin& e : m_vocabulaire.expr_min) {
        const std::string début = e.phrase + " imprimer ";
        if (e.catégorie != catégorie::identité || !phrase.starts_with(début))
            continue;
        std::string document(phrase.substr(début.size()));
        fin_de_l_attente();
        m.interruption_consultation.retire_tous();
        m.assistant.question_à_poser.clear();
        std::string question = "Voulez-vous réellement imprimer " + document + " ?";
        attente_ouinon_commande_kavel.push_back(question);
        la_trace("stopspeech92");
        m_parole.stop_speech("92");
        m_parole.confirmer(std::move(question));
        return Issue::prise;
    }
    return std::nullopt;
}

/// The phrases that steer the dialogue: the sentence before or after, again, cancel my answer.
Issue Coquille::phrase_de_dialogue(std::string_view phrase)
{
    engine::Mémoire& m = mémoire();
    auto stop = [&](std::string_view code) { m_parole.stop_speech(code); };
    if (m_vocabulaire.est(catégorie::dialogue, "phrase précédente", phrase) && numéro_phrase_kavellis &&
        *numéro_phrase_kavellis > 1) {
        numéro_phrase_kavellis = *numéro_phrase_kavellis - 2;
        trace("envoi 2223 pour phrase précédente");
        return m_pairs.envoie(Pair::synthèse, {parole_msg::autre_phrase, parole_msg::w_autre_phrase, 0})
                   ? Issue::prise
                   : Issue::échec;
    }
    if (m_vocabulaire.est(catégorie::dialogue, "phrase suivante", phrase) && m_pairs.connue(Pair::synthèse)) {
        trace("envoi 2223 pour phrase suivante");
        return m_pairs.envoie(Pair::synthèse, {parole_msg::autre_phrase, parole_msg::w_autre_phrase, 0})
                   ? Issue::prise
                   : Issue::échec;
    }
    if (m_vocabulaire.est(catégorie::dialogue, "répète", phrase)) {
        trace("répète1");
        trace("répète3");
        m.consultation.fin_de_consultation.retire_tous();
        m.consultation.interruption_utilisateur.retire_tous();
        m.assistant.question_à_poser.clear();
        return tente_interprète_cr() ? Issue::prise : Issue::échec;
    }
    if (m_vocabulaire.est(catégorie::dialogue, "Annule ma réponse", phrase)) {
        stop("29a");
        const auto& dernière = mémoire().consultation.dernière_question_posée;
        if (std::optional<std::string> nom =
                dernière ? engine::trouve_e(m_consultation, *dernière) : std::nullopt) {
            trace("annule réponse " + *nom);
            return Issue::prise;
        }
    }
    return Issue::inconnue;
}

Issue Coquille::élément_nommé(std::string_view nom, bool de_l_utilisateur)
{
    if (!a_un_mot(nom))
        return Issue::inconnue;
    auto prépare = [&] {
        fin_de_l_attente();
        mémoire().interruption_consultation.retire_tous();
        enlève_question_à_poser();
    };
    const std::string crochet = std::string(nom) + " [";
    for (bool début : {false, true}) {
        for (const library::Exe& e : m_bibliothèque.exe) {
            if (début ? !e.nom.starts_with(crochet) : !voir_crochets(e.nom, nom))
                continue;
            prépare();
            if (de_l_utilisateur)
                m_parole.stop_speech("36");
            if (tenter_exécution(e.cible, "", nom, "")) {
                voir_commande_faits_gen(m_parole.kavel_esp + std::string(nom));
                return Issue::prise;
            }
        }
    }
    for (const library::Docu& d : m_bibliothèque.docu) {
        if (!voir_crochets(d.nom_sélection, nom))
            continue;
        auto [fichier, programme] = ouverture_spéciale_net(d.chemin);
        trace("F pour findexecutable=" + fichier);
        trace("Prog=" + programme);
        fin_de_l_attente();
        mémoire().interruption_consultation.retire_tous();
        trace("RET QAP3");
        mémoire().assistant.question_à_poser.clear();
        m_parole.stop_speech("21");
        // Without a program for it, the launch finds no file and says that the program is missing.
        if (tenter_exécution(programme, fichier, nom, "")) {
            voir_commande_faits_gen(m_parole.kavel_esp + std::string(nom));
            return Issue::prise;
        }
    }
    trace("Kavelcomm=" + m_parole.kavel_esp + std::string(nom));
    trace("comm2= [" + std::string(nom) + "]");
    for (const library::LnkDossier& l : m_bibliothèque.lnk_dossier) {
        if (!l.sélectionné())
            continue;
        trace("Commlnk=" + l.nom);
        if (!voir_crochets(l.nom_sans_préfixe(), nom))
            continue;
        trace("après voir_cro");
        fin_de_l_attente();
        voir_lnk_exe_ou_fichier(l.cible, nom);
        voir_commande_faits_gen(m_parole.kavel_esp + std::string(nom));
        return Issue::prise;
    }
    if (nom_d_expertise(nom) && m_système.fichiers.exists("programmes\\" + std::string(nom) + ".kav")) {
        facts::clear(démonstration);
        fin_de_l_attente();
        mémoire().interruption_consultation.retire_tous();
        // The expertise takes the place of the question, whatever mode the prompts are in.
        mémoire().assistant.question_à_poser.clear();
        la_trace("assertz décl exp");
        la_trace(nom);
        déclenchement_expertise.emplace_back(nom);
        voir_dem(nom);
        return Issue::prise;
    }
    return Issue::inconnue;
}

void Coquille::voir_dem(std::string_view nom)
{
    os::Files& f = m_système.fichiers;
    const std::string fichier = std::string(text::without_extension(nom)) + ".dem";
    trace("DEMMMMMM " + f.current_folder() + " " + fichier);
    if (!f.exists(fichier))
        return;
    trace("ok dem existe");
    on_est_en_commentaire = false;
    facts::clear(démonstration);
    facts::consult(f, fichier, démonstration);
}

namespace {

/// The mark of a line of the summary in the bubble.
constexpr std::string_view puce_du_résumé = "\xB7 ";

} // namespace

bool Coquille::tes_déductions()
{
    engine::Mémoire& m = mémoire();
    // The deductions on show come first, then one line for each value gathered now. The lines of an earlier
    // summary are gathered again, so they are left out: asking again does not repeat them.
    std::vector<std::string> lignes;
    for (const engine::Nommé& d : m.assistant.déduc)
        if (!d.nom.starts_with(puce_du_résumé))
            lignes.push_back(d.nom);
    if (m_consultation.base) {
        for (engine::Origine origine : {engine::Origine::c, engine::Origine::d}) {
            for (const engine::Connue& b : m.consultation.b) {
                if (b.origine != origine || (origine == engine::Origine::c && b.source.bidon()))
                    continue;
                const engine::Entité& entité = m_consultation.base->entité(b.entité);
                if (entité.option != "a" && entité.option != "m")
                    continue;
                std::optional<std::string> texte = m_moteur.correspondance(m_consultation, b);
                if (!texte)
                    continue;
                if (origine == engine::Origine::c)
                    trace("b de " + facts::term_text(b.entité) + " " + texte_de_valeur(b.valeur) + " " +
                          *texte);
                lignes.push_back(std::move(*texte));
            }
        }
    }
    if (lignes.empty())
        return false;
    m.assistant.déduc.clear();
    // The summary is laid out for the speech side's message window, while it is there.
    résumé_des_déductions.clear();
    trace("formate_déduc_pour_la_bulle");
    if (const os::WindowId fenêtre = m_pairs.fenêtre(Pair::message); fenêtre != os::WindowId::none) {
        for (const std::string& l : lignes)
            trace("    " + l);
        const bulle::Largeur largeur = [&](std::string_view t) {
            return m_pairs.bureau().text_width(fenêtre, t);
        };
        résumé_des_déductions = bulle::résumé_des_déductions(lignes, largeur).value_or("");
    }
    // The bubble shows the same last lines, each broken in its own font as it draws them, behind a middle
    // dot: the bullet and a blank would make them answers to click.
    const std::size_t début = lignes.size() - std::min(lignes.size(), bulle::lignes_du_résumé);
    for (std::size_t i = début; i < lignes.size(); ++i)
        m.assistant.déduc.append({std::string(puce_du_résumé) + lignes[i]});
    return true;
}

void Coquille::retour_kavel()
{
    if (!listes_demandées.empty())
        lecture_liste_softs();
    while (!déclenchement_expertise.empty()) {
        std::string nom = std::move(déclenchement_expertise.front());
        déclenchement_expertise.pop_front();
        m_parole.stop_speech("déclenchement expertise");
        trace("arrêter speech déclenchement expertise");
        mémoire().dialogue.ppasr.clear();
        mémoire().parole_wav.retire_tous();
        mémoire().parole_wav.asserte();
        la_trace("assert PAROLE WAV");
        if (application_sel(nom)) {
            scrute_asreval();
            retour_kavel();
            return;
        }
    }
    if (!m_parole.wav_différés.empty()) {
        m_parole.voir_wav_différés();
        return;
    }
    trace("fin traitement_reco2");
    if (m_parole.lecture_en_cours) {
        trace("retour_kavel : lect en cours");
        return;
    }
    m_parole.lit_la_file();
}

bool Coquille::imprime(std::string_view nom)
{
    if (!a_un_mot(nom))
        return false;
    for (const library::Docu& d : m_bibliothèque.docu)
        if (d.nom_sélection == nom && m_système.shell.print(d.chemin) == os::ShellResult::done)
            return true;
    return false;
}

} // namespace kavel::voiceshell
