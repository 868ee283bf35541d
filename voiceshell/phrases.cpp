/*
 * Takes one phrase at a time, from speech or another source, and turns it into a command, an
 * answer to the pending question or a change of state. reconnu1 is a chain of tests in which the
 * first case that takes the phrase returns; an Issue tells whether it was taken, failed or matched
 * nothing. Some cases rewrite the phrase and call reconnu1 again, so that later cases meet a
 * single spelling. Answers are written into the question_posée row of the engine's memory, and
 * réponse_donnée_control is then called to act on them.
 */
#include "voiceshell/shell.h"

#include <charconv>

#include "platform/facts/fact_text.h"

#include "voiceshell/words.h"

// The phrase interpreter: the wake word, the assistant's states, the dialogue commands, the answers to
// the pending question and, last, the built-in commands. The order of the cases is the order in which a
// phrase is tried.

namespace kavel::voiceshell {

namespace {

constexpr std::string_view oui = "OUI", non = "NON", ne_sait_pas = "JE NE SAIS PAS";

// True only when the two texts differ in case alone; identical texts give false. reconnu1 relies
// on this to rewrite "oui" as "OUI" and call itself once: on the second pass the comparison is
// false and the recursion stops.
bool égal_sans_la_casse(std::string_view a, std::string_view b)
{
    return a != b && en_majuscules(a) == en_majuscules(b);
}

/// A whole number with blanks around it, and nothing else.
std::optional<long> nombre_seul(std::string_view texte)
{
    std::size_t début = texte.find_first_not_of(' ');
    std::size_t fin = texte.find_last_not_of(' ');
    // An empty or blank text has no first character to find, and must leave before the subtraction
    // below works on npos.
    if (début == std::string_view::npos)
        return std::nullopt;
    texte = texte.substr(début, fin - début + 1);
    long n = 0;
    auto [où, erreur] = std::from_chars(texte.data(), texte.data() + texte.size(), n);
    // Both tests are needed: the first refuses a text without digits or a number too large for a
    // long, the second refuses leftovers. " 12 " gives 12, while "12 b" stops at the blank and
    // gives nothing.
    if (erreur != std::errc() || où != texte.data() + texte.size())
        return std::nullopt;
    return n;
}

} // namespace

// Tells reconnu1 which phrases must keep the finished consultation's dialogue open, because they
// act on it.
bool Coquille::commande_de_dialogue(std::string_view phrase) const
{
    for (std::string_view commande :
         {"Annule ma réponse", "Reviens en arrière", "renouveler la consultation", "répète"})
        if (m_vocabulaire.est(catégorie::dialogue, commande, phrase))
            return true;
    return false;
}

// Each "Réponse N" phrase of the vocabulary is a pattern: the text before and after its N must
// frame the spoken phrase, and what lies between must be a number. With the pattern "Réponse N",
// "Réponse 2" leaves "2" and gives the second answer on show, at index 1.
std::optional<std::string> Coquille::réponse_par_numéro(std::string_view phrase)
{
    if (!m_montrée || mémoire_const().consultation.question_posée.empty())
        return std::nullopt;
    for (const ExprMin& e : m_vocabulaire.toutes(catégorie::dialogue, "Réponse N")) {
        auto parts = trouve_jqa(e.phrase, "N");
        if (!parts || !phrase.starts_with(parts->first))
            continue;
        std::string_view reste = phrase.substr(parts->first.size());
        if (!reste.ends_with(parts->second))
            continue;
        std::optional<long> n = nombre_seul(reste.substr(0, reste.size() - parts->second.size()));
        if (!n)
            continue;
        // The number picks one of the answers on show, counted from 1.
        const std::vector<std::string>& offertes = m_montrée->réponses;
        std::string ligne = "rép7 ";
        facts::write_value(ligne, offertes);
        trace(ligne + " N=" + std::to_string(*n));
        // The lower bound is tested first, so that the cast never sees a negative number. A number
        // out of range ends the search at once, without trying the other patterns.
        if (*n < 1 || static_cast<std::size_t>(*n) > offertes.size())
            return std::nullopt;
        return offertes[static_cast<std::size_t>(*n - 1)];
    }
    return std::nullopt;
}

// The pending row is taken out, completed and put back before réponse_donnée_control runs, so the
// control finds the answer in memory. Without a pending question nothing is touched, not even the
// speech.
Issue Coquille::répond(const engine::Valeur& valeur, std::string_view code)
{
    auto q = mémoire().consultation.question_posée.retract_first();
    if (!q)
        return Issue::inconnue;
    m_parole.stop_speech(code);
    q->réponse = valeur;
    mémoire().consultation.question_posée.append(std::move(*q));
    return réponse_donnée_control() ? Issue::prise : Issue::échec;
}

Issue Coquille::réponse_symbolique(std::string_view phrase)
{
    const engine::QuestionPosée* q = mémoire().consultation.question_posée.first();
    if (!q)
        return Issue::inconnue;
    // The two lists are read in parallel, so the shorter one sets the limit: an answer without a
    // reference cannot be chosen here.
    const std::size_t n = std::min(q->réponses.size(), q->références.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (q->réponses[i] != phrase)
            continue;
        // The reference is copied before the row is retracted, since q points into that row. The
        // phrase may also be a view of one of its answers, as when reconnu1 passes one, so it must
        // not be read after this point either.
        const engine::SymboleRef ref = q->références[i];
        auto prise = mémoire().consultation.question_posée.retract_first();
        prise->réponse = engine::Valeur::sy(ref);
        mémoire().consultation.question_posée.append(std::move(*prise));
        m_parole.stop_speech("23");
        return réponse_donnée_control() ? Issue::prise : Issue::échec;
    }
    return Issue::inconnue;
}

// par_numéro is true when the phrase is itself an answer already picked by its number; it keeps
// that answer from being read as a number a second time.
Issue Coquille::reconnu1(std::string_view phrase, Origine origine, bool par_numéro)
{
    engine::Mémoire& m = mémoire();
    const std::string& esp = m_parole.kavel_esp;
    // An empty prefix would make starts_with true for every phrase, and each would count as a
    // command.
    const bool commande = !esp.empty() && phrase.starts_with(esp);

    // The wake word comes before the tests on kavel_disparue and kavel_non_démarrée, which would
    // otherwise swallow the one phrase that clears both flags.
    if (m_vocabulaire.est_réveil(phrase)) {
        attente_exitwindows = false;
        kavellis_en_cours = false;
        numéro_phrase_kavellis.reset();
        m_parole.stop_speech("000");
        kavel_non_démarrée = false;
        kavel_disparue = false;
        ferme_les_vérifications_de_fermeture();
        m.dialogue.ppasr.clear();
        return la_réinitialisation() ? Issue::prise : Issue::échec;
    }
    if (commande)
        kavel_disparue = false;
    // Only spoken phrases are stopped here, with a message in the recogniser's status. A phrase
    // from another origin goes on, and while the shell is hidden it can still reach the dialogue
    // cases above the later test of kavel_disparue.
    if (origine == Origine::parole && m_pairs.connue(Pair::état_reco)) {
        if (kavel_disparue) {
            m_pairs.écrit(Pair::état_reco, nom() + " est cachée.");
            return Issue::prise;
        }
        if (kavel_non_démarrée) {
            m_pairs.écrit(Pair::état_reco,
                          "Prononcer '" + m_vocabulaire.réveil().value_or("") + "' pour commencer.");
            return Issue::prise;
        }
    }
    // After the end of a consultation, a phrase that starts with the assistant's name closes the
    // old dialogue. It is not consumed: it goes on down the chain as a fresh command.
    if (m.consultation.fin_de_consultation && !nom().empty() && phrase.starts_with(nom() + " ") &&
        !commande_de_dialogue(phrase)) {
        m.interruption_consultation.asserte();
        m.assistant.question_à_poser.clear();
        m.consultation.question_posée.clear();
        m.parole_wav.retire_tous();
        trace("Fermeture du dialogue");
    }
    if (kavellis_en_cours && m_vocabulaire.est(catégorie::commande, "Kavel Stop", phrase)) {
        kavellis_en_cours = false;
        trace("send event pause (wm_user+8)");
        return m_pairs.envoie(Pair::synthèse, {parole_msg::pause, 0, 0}) ? Issue::prise : Issue::échec;
    }
    if (m_vocabulaire.est(catégorie::commande, "Kavel Continue", phrase)) {
        kavellis_en_cours = true;
        trace("send event resume (wm_user+9)");
        return m_pairs.envoie(Pair::synthèse, {parole_msg::reprise, 0, 0}) ? Issue::prise : Issue::échec;
    }
    // When nothing has been spoken yet there is nothing to repeat, and the phrase falls through to
    // the later cases.
    if (m_vocabulaire.est(catégorie::dialogue, "répète", phrase)) {
        m_parole.stop_speech("440");
        if (std::optional<std::string> dernière = m_parole.dernière_phrase_prononcée)
            return m_parole.synthétiser(*dernière) ? Issue::prise : Issue::échec;
    }
    if (m_vocabulaire.est(catégorie::dialogue, "Reviens en arrière", phrase)) {
        // The answers of the base that runs: a sub-expertise's own went with it, the caller's came back.
        while (const auto e = m.consultation.dernière_réponse_pour.retract_first()) {
            // An entry that the engine cannot go back to is dropped and the next one is tried. If
            // the table runs out, the phrase continues down the chain.
            m_parole.stop_speech("440");
            if (!m_moteur.reviens_en_arrière(m_consultation, e->entité))
                continue;
            scrute_asreval();
            return Issue::prise;
        }
    }
    if (const ExprMin* e = m_vocabulaire.entrée(catégorie::commande, "Kavel conversion euros", phrase);
        e && e->clé == "euros") {
        m_parole.stop_speech("461");
        return Issue::prise;
    }
    if (en_majuscules(phrase) == oui || en_majuscules(phrase) == non) {
        // Yes and no in any case; on a symbolic question, the offered answer that they spell.
        if (const engine::QuestionPosée* q = m.consultation.question_posée.first();
            q && m_genre == engine::GenreQuestion::symbolique) {
            for (const std::string& r : q->réponses)
                if (r == phrase || égal_sans_la_casse(phrase, r))
                    return réponse_symbolique(r);
        }
        // Any other casing is replayed in capitals, because the cases below compare with "OUI" and
        // "NON" exactly.
        if (égal_sans_la_casse(phrase, oui))
            return reconnu1(oui, origine, par_numéro);
        if (égal_sans_la_casse(phrase, non))
            return reconnu1(non, origine, par_numéro);
    }
    if (Issue issue = bouton_de_dialogue(phrase); issue != Issue::inconnue)
        return issue;
    // The chosen answer is replayed as if it had been said in full, so yes, no and symbolic
    // answers share the same cases.
    if (!par_numéro)
        if (std::optional<std::string> réponse = réponse_par_numéro(phrase)) {
            trace("rép8 " + *réponse);
            return reconnu1(*réponse, origine, true);
        }
    if (m_vocabulaire.est(catégorie::commande, "Kavel Bonjour", phrase))
        if (std::optional<std::string> réveil = m_vocabulaire.réveil())
            return reconnu1(*réveil, origine, par_numéro);
    // During a recordings consultation, or while only the wake word is accepted, prefixed commands
    // are consumed without effect. "ferme" and "ferme tout" are let through, so the user can still
    // close.
    if (commande) {
        std::string_view reste = phrase.substr(esp.size());
        if (reste != "ferme" && reste != "ferme tout" && (m.parole_wav || m_seul_le_réveil)) {
            trace("/////      COMMANDE REFUSEE : " + std::string(phrase) +
                  (m.parole_wav ? " : on est dans une expertise WAV"
                                : " : on lit un wav ou on synthétise une phrase"));
            return Issue::prise;
        }
    }
    if (kavel_disparue) {
        la_trace("kavel disp");
        return Issue::prise;
    }
    if (phrase == oui && !attente_ouinon_commande_kavel.empty()) {
        const std::string question = attente_ouinon_commande_kavel.front();
        // The document's name is cut out of the question itself: "Voulez-vous réellement imprimer
        // lettre.doc ?" loses its opening words and its last two characters, " ?", and leaves
        // "lettre.doc". If printing fails, the question is handled like the others below.
        if (auto document = trouve_jqa(question, "Voulez-vous réellement imprimer ");
            document && document->first.empty() && document->second.ends_with(" ?") &&
            imprime(document->second.substr(0, document->second.size() - 2))) {
            fin_de_l_attente();
            return Issue::prise;
        }
        // Other confirmations are replayed as commands made of the prefix and the question's text.
        // The question was copied first, since pop_front destroys the original. If the replay
        // fails, "OUI" goes on and may still answer the engine's question.
        attente_ouinon_commande_kavel.pop_front();
        fin_de_l_attente();
        if (traite_log_reconnu(esp + question, true) != Issue::échec) {
            la_trace("retour Kavel de reco après répétition");
            return Issue::prise;
        }
    }
    if (phrase == non && !attente_ouinon_commande_kavel.empty()) {
        fin_de_l_attente();
        return Issue::prise;
    }
    // Yes and no answer a yes-or-no question; a symbolic answer spelt "Oui" is taken as that symbol below.
    // A command may have taken the question out of the engine's wait: while it is on show, it still counts.
    const bool en_attente =
        !m.assistant.question_à_poser.empty() || (m_montrée && !m.consultation.question_posée.empty());
    const bool question_oui_non = en_attente && m_genre == engine::GenreQuestion::booléenne;
    if (phrase == oui)
        trace("ok oui");
    if (phrase == oui && question_oui_non) {
        trace("ok question_à_poser");
        return répond(engine::Valeur::v(), "17");
    }
    if (phrase == non && question_oui_non)
        return répond(engine::Valeur::f(), "18");
    if (phrase == ne_sait_pas && !m_sans_indéterminé) {
        fin_de_l_attente();
        return répond(engine::Valeur::ind(), "19");
    }
    trace("log reconnu symb");
    if (const engine::QuestionPosée* q = m.consultation.question_posée.first()) {
        std::string offertes;
        facts::write_value(offertes, q->réponses);
        trace(offertes);
        if (Issue issue = réponse_symbolique(phrase); issue != Issue::inconnue) {
            trace("fin log reconnu symb");
            fin_de_l_attente();
            return issue;
        }
        // The "don't know" offered with a symbolic question.
        if (m_genre == engine::GenreQuestion::symbolique && !m_sans_indéterminé && m_montrée &&
            !m_montrée->réponses.empty() && m_montrée->réponses.back() == phrase)
            return répond(engine::Valeur::ind(), "19");
    }
    transmission_à_videzora();
    const Issue issue = traite_log_reconnu(phrase, true);
    if (issue == Issue::prise)
        la_trace("retour Kavel de reco");
    // Runs for a phrase taken and for one that matched nothing; only a failed command skips it.
    if (issue != Issue::échec)
        retour_kavel();
    if (issue != Issue::inconnue)
        return issue;
    trace("reconnu : " + std::string(phrase));
    return Issue::inconnue;
}

void Coquille::enlève_question_à_poser()
{
    // During a recordings consultation the question stays in place.
    if (mémoire().parole_wav)
        return;
    trace("RET QAP2");
    mémoire().assistant.question_à_poser.clear();
}

void Coquille::scrute_asreval()
{
    if (kavel_disparue)
        mémoire().dialogue.ppasr.clear();
}

} // namespace kavel::voiceshell
