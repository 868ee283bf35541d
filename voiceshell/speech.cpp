#include "voiceshell/speech.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "voiceshell/words.h"

namespace kavel::voiceshell {

std::optional<std::intptr_t> code_d_arrêt(std::string_view code)
{
    std::intptr_t n = 0;
    auto [fin, erreur] = std::from_chars(code.data(), code.data() + code.size(), n);
    if (erreur != std::errc() || fin != code.data() + code.size() || code.empty())
        return std::nullopt;
    return n;
}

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
    if (tais_toi) {
        ppasr().clear();
        m_pairs.poste(Pair::transit, {parole_msg::avis, parole_msg::w_avis, parole_msg::avis_muet});
        return true;
    }
    if (parole_wav() && texte.starts_with('@')) {
        ppasr().prepend({std::string(texte)});
        return transvase_dans_wav_différés();
    }
    if (!a_un_mot(texte))
        return true;
    os::WindowId transit = m_pairs.fenêtre(Pair::transit);
    if (transit == os::WindowId::none || !m_pairs.connue(Pair::synthèse))
        return true;
    if (!m_pairs.écrit(Pair::transit, texte))
        return true;
    // The handle travels as its low 32 bits, which is all a window handle ever uses.
    auto poignée = static_cast<std::intptr_t>(os::low_bits(transit));
    if (m_pairs.envoie(Pair::synthèse, {parole_msg::dis, parole_msg::w_dis, poignée}))
        dernière_phrase_prononcée = std::string(texte);
    return true;
}

void Parole::stop_speech(std::string_view code)
{
    lecture_en_cours = false;
    if (!m_pairs.connue(Pair::synthèse))
        return;
    ppasr().clear();
    if (auto n = code_d_arrêt(code))
        m_pairs.envoie(Pair::synthèse, {parole_msg::arrête, parole_msg::w_arrête, *n});
    m_pairs.repeint(Pair::message);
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
    if (!m_pairs.poste(Pair::transit, {parole_msg::avis, parole_msg::w_avis, parole_msg::avis_file_prête}))
        return false;
    while (auto phrase = ppasr().retract_first())
        synthétiser(phrase->nom);
    lecture_en_cours = false;
    return true;
}

bool Parole::transvase_dans_wav_différés()
{
    wav_différés.clear();
    while (auto phrase = ppasr().retract_first())
        if (phrase->nom.starts_with('@'))
            wav_différés.push_back(phrase->nom.substr(1));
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
        std::string nom = std::move(wav_différés.front());
        wav_différés.pop_front();
        if (!voir_lecture_wav(nom))
            return false;
    }
}

bool Parole::voir_lecture_wav(const std::string& nom)
{
    if (!kavel_esp.empty() && nom.starts_with(kavel_esp)) {
        std::erase(wav_différés, nom);
        return !m_suites.commande || m_suites.commande(nom);
    }
    std::string chemin = "wav\\" + nom + ".wav";
    if (m_enregistrements.existe(chemin)) {
        m_enregistrements.joue(chemin);
        return true;
    }
    if (auto nombre = fichier_nombre(nom); nombre && m_enregistrements.existe(*nombre))
        m_enregistrements.joue(*nombre);
    return true;
}

} // namespace kavel::voiceshell
