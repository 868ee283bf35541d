/*
 * Carries a question from the engine to the user and the answer back. For a question with choices,
 * pose_question speaks the text, completes the answers and queues them in question_réponse;
 * la_bulle then takes that entry out, keeps it in m_montrée, writes the bubble file and repaints.
 * réponse_donnée_control goes the other way: it hands the stored answer to the engine, empties the
 * posted question, chains forward and asks for the next step. Starts and restarts of an
 * application pass through application_sel. Both directions work on the consultation's memory, so
 * the order of copying, clearing and calling the engine matters.
 */
#include "voiceshell/shell.h"

#include "engine/engine.h"

#include "platform/facts/fact_text.h"
#include "platform/text/runtime_error.h"
#include "voiceshell/words.h"

namespace kavel::voiceshell {

namespace {

/// What the bubble file holds: the question on show and the deduction lines.
struct RéponsesPourNotification {
    std::string question;
    std::vector<std::string> réponses;
    static constexpr auto functor = "les_réponses_pour_notification";
    auto fields() { return std::tie(question, réponses); }
};
struct Déduc {
    std::string texte;
    static constexpr auto functor = "déduc";
    auto fields() { return std::tie(texte); }
};

} // namespace

Coquille::Coquille(Système& système, Écran& écran, Moteur& moteur)
    : m_système(système), m_écran(écran), m_moteur(moteur), m_pairs(système.bureau),
      m_parole(m_consultation.mémoire, m_pairs, système.enregistrements)
{
    // The callbacks capture this, so they hold only while the object stays at its address; a moved
    // or copied shell would need its callbacks set again. For a command, only Issue::échec is
    // reported as false.
    m_parole.suites(
        {.liste_en_attente =
             [this] {
                 if (!listes_demandées.empty())
                     lecture_liste_softs();
             },
         .commande =
             [this](std::string_view phrase) { return traite_log_reconnu(phrase, false) != Issue::échec; },
         .trace = [this](std::string_view ligne) { trace(ligne); }});
}

std::string Coquille::nom() const
{
    return m_vocabulaire.nom().value_or("");
}

void Coquille::prend_son_nom(bool sans_trace)
{
    // Without a name in the vocabulary, the title and both prefixes keep what they had.
    std::optional<std::string> nom = m_vocabulaire.nom();
    if (!nom)
        return;
    if (!sans_trace)
        trace("4");
    m_écran.titre(en_majuscules(*nom));
    if (!sans_trace)
        trace("5");
    // The trailing space makes this a ready prefix: the generators append an expertise name to it
    // to form a spoken command. The two copies must change together.
    mémoire().assistant.kavel_esp = *nom + " ";
    m_parole.kavel_esp = *nom + " ";
}

void Coquille::trace(std::string_view ligne)
{
    if (m_système.trace)
        m_système.trace(ligne);
}

void Coquille::la_trace(std::string_view ligne)
{
    if (m_système.la_trace)
        m_système.la_trace(ligne);
}

bool Coquille::application_sel(std::string_view ligne)
{
    // A pending yes/no, a phrase number or delayed sounds would otherwise carry over into the
    // application being started, so they go first, even if the start then fails.
    attente_ouinon_commande_kavel.clear();
    numéro_phrase_kavellis.reset();
    m_parole.wav_différés.clear();

    std::string chemin(ligne);
    std::size_t dossier = chemin.find_last_of("\\/");
    std::size_t début_nom = dossier == std::string::npos ? 0 : dossier + 1;
    // A dot counts only if it lies in the file name. "C:\a.b\Foo" keeps its path, since the dot at
    // 4 comes before the name at 7, while "C:\a.b\Foo.exe" is cut to "C:\a.b\Foo" and gives the
    // base "foo".
    if (std::size_t point = chemin.rfind('.'); point != std::string::npos && point >= début_nom)
        chemin.erase(point);
    std::string base = en_minuscules(std::string_view(chemin).substr(début_nom));
    la_trace("application_sel1");
    if (!m_moteur.démarre(m_consultation, base, chemin))
        return false;
    la_trace("16");
    return true;
}

bool Coquille::tente_interprète_cr()
{
    const engine::FaitsConsultation& fc = mémoire().consultation;
    // Having nothing to run counts as success: the engine is not called when dbo_ouvert is unset
    // or while a call to or return from an expertise is waiting. False therefore comes only from
    // the engine's own step.
    if (!fc.dbo_ouvert || !fc.faire_appel_expertise.empty() || !fc.faire_retour_expertise.empty())
        return true;
    return m_moteur.interprète_cr(m_consultation);
}

bool Coquille::réponse_donnée_control()
{
    engine::Mémoire& m = mémoire();
    m.dialogue.ppasr.clear();
    const engine::QuestionPosée* q = m.consultation.question_posée.first();
    if (!q || !m.consultation.ref_bidon)
        return true;
    // Copied because q points into question_posée, which is emptied below, while the entity is
    // still needed after that.
    const engine::EntitéRef entité = q->entité;
    const engine::Valeur valeur = q->réponse;
    m_moteur.insère_réponse(m_consultation, entité, valeur);
    mémoire().consultation.dernière_question_posée = entité;
    la_trace("INS BASE");
    trace("RET QAP6");
    // The answered question is removed before the chaining and the next step, because a question
    // posted by either of them would be wiped by a later clear.
    mémoire().assistant.question_à_poser.clear();
    mémoire().consultation.question_posée.clear();
    engine::retient_la_réponse(m_consultation, entité);
    m_moteur.chainage_avant_pur_simple(m_consultation);
    return tente_interprète_cr();
}

bool Coquille::la_réinitialisation()
{
    engine::Mémoire& m = mémoire();
    // The interruption is asserted and the pending questions dropped before the new start. "kavel"
    // has neither folder nor extension, so application_sel passes it on as both base name and
    // path.
    m.interruption_consultation.asserte();
    m.assistant.question_à_poser.clear();
    m.consultation.question_posée.clear();
    la_trace("la_première_question");
    la_trace("application_sel");
    m.parole_wav.retire_tous();
    return application_sel("kavel");
}

void Coquille::phrase_à_lire(std::string_view phrase)
{
    la_trace("phrase à lire");
    la_trace(phrase);
    trace("&&&&&&&&&& " + std::string(phrase));
    m_parole.synthétiser(phrase);
}

void Coquille::lire_phrase(std::string_view phrase)
{
    m_parole.ajoute(std::string(phrase));
}

void Coquille::commentaire(std::string_view texte)
{
    // The previous comment stays in place when parole_wav is set or when the text has no word.
    if (mémoire().parole_wav || !a_un_mot(texte))
        return;
    std::string converti;
    for (char c : texte) {
        // Puts a carriage return before each line feed: "a\nb", three characters, becomes
        // "a\r\nb", four.
        if (c == '\n')
            converti += '\r';
        converti += c;
    }
    mémoire().assistant.le_commentaire = std::move(converti);
}

void Coquille::note_contradiction()
{
    mémoire().consultation.entité_chainage_avant_pur.clear();
    m_écran.note("Kavel", "Contradiction dans le raisonnement de Kavel. Consulter Selvane");
}

void Coquille::pourquoi_wnd()
{
    engine::FaitsConsultation& m = mémoire().consultation;
    // The current porque is kept when nothing was memorised.
    if (m.porque_mem)
        m.porque = m.porque_mem;
}

bool Coquille::mainnuba(int menu)
{
    constexpr int aide_nuba = 401;
    // The comparison comes first, so another menu number never opens the help file.
    return menu == aide_nuba && m_système.shell.open("nubaw.hlp") == os::ShellResult::done;
}

std::string le_frontstr_spé2(std::string_view oem)
{
    // Bytes 128 to 255 of code page 850, in Windows-1252.
    static constexpr unsigned char ansi[128] = {
        0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,
        0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xF8, 0xA3, 0xD8, 0xD7, 0x83,
        0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA, 0xBF, 0xAE, 0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB,
        0x23, 0x23, 0x23, 0x7C, 0x2B, 0xC1, 0xC2, 0xC0, 0xA9, 0x2B, 0x7C, 0x2B, 0x2B, 0xA2, 0xA5, 0x2B,
        0x2B, 0x2B, 0x2B, 0x2B, 0x2D, 0x2B, 0xE3, 0xC3, 0x2B, 0x2B, 0x2B, 0x2B, 0x2B, 0x2D, 0x2B, 0xA4,
        0xF0, 0xD0, 0xCA, 0xCB, 0xC8, 0x69, 0xCD, 0xCE, 0xCF, 0x2B, 0x2B, 0x23, 0x23, 0xA6, 0xCC, 0x23,
        0xD3, 0xDF, 0xD4, 0xD2, 0xF5, 0xD5, 0xB5, 0xFE, 0xDE, 0xDA, 0xDB, 0xD9, 0xFD, 0xDD, 0xAF, 0xB4,
        0xAD, 0xB1, 0x5F, 0xBE, 0xB6, 0xA7, 0xF7, 0xB8, 0xB0, 0xA8, 0xB7, 0xB9, 0xB3, 0xB2, 0x23, 0xA0,
    };
    // Works byte for byte on a copy, so the length never changes and bytes below 0x80 stay as they
    // are.
    std::string texte(oem);
    for (char& c : texte)
        if (const auto octet = static_cast<unsigned char>(c); octet >= 0x80)
            c = static_cast<char>(ansi[octet - 0x80]);
    return texte;
}

void Coquille::pose_question(engine::GenreQuestion genre, bool sans_indéterminé)
{
    // Both are stored before the check for a question, so they change even when none is posted.
    m_genre = genre;
    m_sans_indéterminé = sans_indéterminé;
    engine::Mémoire& m = mémoire();
    const engine::QuestionPosée* q = m.consultation.question_posée.first();
    if (!q)
        return;
    // Local copies: the answers are altered below, and the posted question must keep the list it
    // came with.
    const std::string texte = q->texte;
    std::vector<std::string> réponses = q->réponses;
    phrase_à_lire(texte);
    trace("phrase_à_lire " + texte);
    // At most one entry waits for la_bulle, and no earlier question stays on show. For a
    // real-number question la_bulle is not called, so m_montrée remains empty.
    mémoire().dialogue.question_réponse.clear();
    m_montrée.reset();
    switch (genre) {
    case engine::GenreQuestion::booléenne:
        // The posted answers are replaced: three choices, or two when sans_indéterminé is set.
        réponses = {"OUI", "NON"};
        if (!sans_indéterminé)
            réponses.emplace_back("JE NE SAIS PAS");
        else
            la_trace("question rép O/N");
        break;
    case engine::GenreQuestion::symbolique:
        if (!sans_indéterminé)
            if (auto ne_sait_pas = m_moteur.message(m_consultation, message_ne_sait_pas))
                réponses.push_back(*ne_sait_pas);
        break;
    case engine::GenreQuestion::réelle: réponses.clear(); break;
    }
    // Counted once the list is final and before it is moved into the table, after which its size
    // could not be relied on. A real-number question gives 0.
    const auto nombre = static_cast<std::int32_t>(réponses.size());
    if (genre == engine::GenreQuestion::symbolique) {
        std::string ligne = "assertz(question_réponse " + texte + " ";
        facts::write_value(ligne, réponses);
        trace(ligne + " " + std::to_string(nombre));
    }
    mémoire().dialogue.question_réponse.append({texte, std::move(réponses), nombre});
    if (genre != engine::GenreQuestion::réelle)
        la_bulle();
}

void Coquille::la_bulle()
{
    // Taking the entry out means a second call without a new question changes nothing.
    std::optional<engine::QuestionRéponse> qr = mémoire().dialogue.question_réponse.retract_first();
    if (!qr)
        return;
    m_montrée = bulle::Question{qr->texte, qr->réponses};
    ++m_questions;
    // Zones and highlight were set for the previous bubble and must not outlive its question.
    m_zones.clear();
    m_surlignée.reset();
    std::string ligne = "QUESTION REPONSE POUR LA BULLE " + qr->texte;
    facts::write_value(ligne, qr->réponses);
    trace(ligne + std::to_string(qr->nombre));
    // Must follow the assignment of m_montrée, which the file writer reads; the repaint comes
    // last, when all the state is in place.
    écrit_le_fichier_bulle();
    trace_pour_la_fenêtre_message(*m_montrée);
    m_écran.repeint();
}

void Coquille::trace_pour_la_fenêtre_message(const bulle::Question& question)
{
    // As the speech side's message window would show it, measured in its font: without it, no line.
    const os::WindowId fenêtre = m_pairs.fenêtre(Pair::message);
    if (fenêtre == os::WindowId::none)
        return;
    const bulle::Largeur largeur = [&](std::string_view texte) {
        return m_pairs.bureau().text_width(fenêtre, texte);
    };
    // The question is the first line and the answers follow, numbered from 1, so two answers make
    // three lines.
    std::vector<std::string> lignes = {question.texte};
    for (std::string& r : bulle::numérote(1, question.réponses))
        lignes.push_back(std::move(r));
    for (std::string& l : lignes) {
        std::optional<std::string> formatée = bulle::formate_pour_la_bulle(l, largeur);
        // One line that cannot be formatted drops the whole trace, not just that line.
        if (!formatée)
            return;
        l = std::move(*formatée);
    }
    std::string texte = "BULLE ";
    facts::write_value(texte, lignes);
    trace(texte);
}

void Coquille::écrit_le_fichier_bulle()
{
    // The text is rebuilt in full each time: the question if one is shown, then one line per
    // deduction. With neither, an empty text is saved.
    std::string texte;
    if (m_montrée)
        texte += facts::term_text(RéponsesPourNotification{m_montrée->texte, m_montrée->réponses}) + "\r\n";
    for (const engine::Nommé& d : mémoire().assistant.déduc)
        texte += facts::term_text(Déduc{d.nom}) + "\r\n";
    try {
        m_système.fichiers.save(fichier_bulle, texte);
    } catch (const RuntimeError&) {
        // Another copy of the shell may hold it; the bubble goes on without its file.
    }
}

} // namespace kavel::voiceshell
