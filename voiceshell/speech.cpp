/*
 * Speaks the shell's phrases, either by sending them to the synthesizer or by playing recordings
 * in their place. Phrases wait in the queue shared with the engine until `lit_la_file` takes them
 * out one by one and hands them to `synthétiser`. In recordings mode, a phrase that begins with
 * "@" diverts the whole queue into `wav_différés`, which is then played in order. A name there may
 * also be a command line, run through the callbacks given by the shell, and its failure is what
 * makes this path return false.
 */
#include "voiceshell/speech.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "voiceshell/words.h"

namespace kavel::voiceshell {

// The whole text must be a number: "12" gives 12, while "12a", an empty text or an overflowing
// value gives nothing.
std::optional<std::intptr_t> code_d_arrêt(std::string_view code)
{
    std::intptr_t n = 0;
    auto [fin, erreur] = std::from_chars(code.data(), code.data() + code.size(), n);
    if (erreur != std::errc() || fin != code.data() + code.size() || code.empty())
        return std::nullopt;
    return n;
}

// Adding 0.5 before `floor` sends "2.5" to wavnum\3.wav and "-2.5" to wavnum\-2.wav. The parser
// also accepts "inf" and "nan", hence the finite test.
std::optional<std::string> fichier_nombre(std::string_view nom)
{
    double x = 0;
    auto [fin, erreur] = std::from_chars(nom.data(), nom.data() + nom.size(), x);
    if (erreur != std::errc() || fin != nom.data() + nom.size() || nom.empty() || !std::isfinite(x))
        return std::nullopt;
    char texte[32];
    std::snprintf(texte, sizeof texte, "%g", std::floor(x + 0.5));
    return std::string("wavnum\\") + texte + ".wav";
}

bool Parole::synthétiser(std::string_view texte)
{
    // Emptying the queue here also ends the loop of `lit_la_file` when the call comes from there.
    if (tais_toi) {
        ppasr().clear();
        trace("AUTO-ENVOI1 DE 888");
        m_pairs.poste(Pair::transit, {parole_msg::avis, parole_msg::w_avis, parole_msg::avis_muet});
        return true;
    }
    // The phrase goes back to the head of the queue so that its recording plays before those of
    // the phrases still waiting.
    if (parole_wav() && texte.starts_with('@')) {
        trace("asserta(ppasr( " + std::string(texte));
        ppasr().prepend({std::string(texte)});
        return transvase_dans_wav_différés();
    }
    os::WindowId transit = m_pairs.fenêtre(Pair::transit);
    // The handle travels as its low 32 bits, which is all a window handle ever uses.
    auto poignée = static_cast<std::intptr_t>(os::low_bits(transit));
    // The text must be in the transit window before the message leaves, since the message carries
    // only that window's handle.
    if (a_un_mot(texte) && transit != os::WindowId::none && m_pairs.connue(Pair::synthèse) &&
        m_pairs.écrit(Pair::transit, texte)) {
        trace("send event 999 pour : " + std::string(texte));
        trace("      Wsh=" + std::to_string(poignée));
        if (m_pairs.envoie(Pair::synthèse, {parole_msg::dis, parole_msg::w_dis, poignée})) {
            dernière_phrase_prononcée = std::string(texte);
            return true;
        }
    }
    trace("lec6");
    return true;
}

void Parole::stop_speech(std::string_view code)
{
    trace("ARRETER SPEECH " + std::string(code));
    lecture_en_cours = false;
    const os::WindowId synthèse = m_pairs.fenêtre(Pair::synthèse);
    if (synthèse == os::WindowId::none)
        return;
    trace("traitement_reco1");
    trace("envoi 2222 à " + std::to_string(os::low_bits(synthèse)));
    ppasr().clear();
    // A code that is not a number sends no stop message, but the steps below still run.
    if (auto n = code_d_arrêt(code))
        if (!m_pairs.envoie(Pair::synthèse, {parole_msg::arrête, parole_msg::w_arrête, *n}))
            return;
    if (!m_pairs.repeint(Pair::message))
        return;
    trace("fin traitement_reco1");
    ppasr().clear();
}

void Parole::confirmer(std::string texte)
{
    lecture_en_cours = false;
    ppasr().clear();
    ppasr().append({std::move(texte)});
}

bool Parole::lit_la_file()
{
    ppasr().retract_all([](const engine::Nommé& p) { return p.nom == "hide_kavel_chainage_avant"; });
    lecture_en_cours = true;
    if (!m_pairs.connue(Pair::transit))
        return false;
    trace("retour_kavel : assert lect en cours, 888");
    trace("AUTO-ENVOI3 DE 888");
    if (!m_pairs.poste(Pair::transit, {parole_msg::avis, parole_msg::w_avis, parole_msg::avis_file_prête}))
        return false;
    // Each phrase leaves the queue before it is spoken, so `synthétiser` can put it back or clear
    // the rest.
    while (auto phrase = ppasr().retract_first())
        synthétiser(phrase->nom);
    lecture_en_cours = false;
    return true;
}

// Phrases without "@" are dropped: "@un", "deux", "@trois" leaves "un" and "trois". Recordings
// still pending from before are discarded.
bool Parole::transvase_dans_wav_différés()
{
    wav_différés.clear();
    trace("transvase_dans_wav_différés");
    while (auto phrase = ppasr().retract_first()) {
        trace("      RETRACT PPASR " + phrase->nom);
        if (phrase->nom.starts_with('@'))
            wav_différés.push_back(phrase->nom.substr(1));
    }
    return voir_wav_différés();
}

bool Parole::voir_wav_différés()
{
    for (;;) {
        if (wav_en_cours_de_lecture)
            return true;
        // A command among the recordings may have asked for a list: it comes before the next one.
        if (m_suites.liste_en_attente)
            m_suites.liste_en_attente();
        if (wav_différés.empty())
            return true;
        // Taken off before it is played, so that a command that comes back here does not find it
        // again.
        std::string nom = std::move(wav_différés.front());
        wav_différés.pop_front();
        trace("voir_wav_différés1");
        trace("voir_lecture_wav " + nom);
        if (!voir_lecture_wav(nom))
            return false;
    }
}

bool Parole::voir_lecture_wav(const std::string& nom)
{
    // An empty prefix would match every name. Erasing equal names still waiting makes a repeated
    // command run once.
    if (!kavel_esp.empty() && nom.starts_with(kavel_esp)) {
        std::erase(wav_différés, nom);
        trace("voir_lecture_wav kavelcomm=" + nom);
        if (m_suites.commande && !m_suites.commande(nom))
            return false;
        trace("voir_lecture_wav kavelcomm2");
        return true;
    }
    trace("voir_lecture_wav " + nom);
    auto joue_s_il_existe = [&](const std::string& chemin) {
        trace("existe ? " + chemin);
        if (!m_enregistrements.existe(chemin))
            return false;
        trace("OK existe : lecture wav");
        m_enregistrements.joue(chemin);
        return true;
    };
    if (joue_s_il_existe("wav\\" + nom + ".wav"))
        return true;
    // A recording found in neither folder is skipped without failing, so the ones after it still
    // play.
    if (auto nombre = fichier_nombre(nom))
        joue_s_il_existe(*nombre);
    return true;
}

} // namespace kavel::voiceshell
