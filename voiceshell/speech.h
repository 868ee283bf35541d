#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/memory/working_memory.h"
#include "voiceshell/speech_peers.h"

namespace kavel::voiceshell {

/// Messages of the speech protocol. The shell's own window receives `seul_le_réveil` and
/// `fin_seul_le_réveil` around the speech side's speaking.
namespace parole_msg {
inline constexpr std::uint32_t dis = os::messages::user;        ///< wParam 999, lParam the transit window
inline constexpr std::uint32_t arrête = os::messages::user + 4; ///< wParam 2222, lParam the call site
inline constexpr std::uint32_t autre_phrase = os::messages::user + 7;
inline constexpr std::uint32_t pause = os::messages::user + 8;
inline constexpr std::uint32_t reprise = os::messages::user + 9;
inline constexpr std::uintptr_t w_dis = 999, w_arrête = 2222, w_autre_phrase = 2223;
inline constexpr std::uint32_t avis = os::messages::user; ///< wParam 888, posted to the transit window
inline constexpr std::uintptr_t w_avis = 888;
inline constexpr std::intptr_t avis_muet = 2, avis_file_prête = 4;
inline constexpr std::uintptr_t w_seul_le_réveil = 991, w_fin_seul_le_réveil = 992;
inline constexpr std::uintptr_t w_réinit_reco = 89;
} // namespace parole_msg

/// Where recordings come from: wav\Name.wav and wavnum\N.wav beside the shell.
class Enregistrements {
public:
    virtual ~Enregistrements() = default;
    virtual bool existe(std::string_view chemin) = 0;
    /// Returns when the recording has ended, so that recordings keep their order.
    virtual void joue(std::string_view chemin) = 0;
};

/// The shell's speech: phrases handed to the synthesizer, the queue of phrases waiting their turn,
/// muting, and the recordings played in their place.
class Parole {
public:
    /// What the recordings may ask of the rest of the shell.
    struct Suites {
        /// Reads a requested list aloud, if one waits.
        std::function<void()> liste_en_attente;
        /// Runs a command line found among the recordings; false when it failed.
        std::function<bool(std::string_view phrase)> commande;
        /// The shell's trace.
        std::function<void(std::string_view ligne)> trace;
    };

    /// The queue and recordings mode live in the memory shared with the engine, which also reads them.
    Parole(engine::Mémoire& mémoire, Pairs& pairs, Enregistrements& enregistrements)
        : m_mémoire(mémoire), m_pairs(pairs), m_enregistrements(enregistrements)
    {
    }
    void suites(Suites suites) { m_suites = std::move(suites); }

    /// Hands a phrase to the synthesizer, or to the recordings in recordings mode when it begins with
    /// "@". False only when a command among the recordings failed.
    bool synthétiser(std::string_view texte);
    void synthétiser_si_non_parole_wav(std::string_view texte)
    {
        if (!parole_wav())
            synthétiser(texte);
    }
    /// Stops what is being said. `code` names the call site; it reaches the synthesizer when it is a
    /// whole number.
    void stop_speech(std::string_view code);
    /// Makes `texte` the only phrase that waits.
    void confirmer(std::string texte);
    void ajoute(std::string texte) { ppasr().append({std::move(texte)}); }

    facts::Table<engine::Nommé>& ppasr() { return m_mémoire.dialogue.ppasr; }
    bool parole_wav() const { return static_cast<bool>(m_mémoire.parole_wav); }

    /// Tells the synthesizer that the queue is ready and speaks it, in order. False when the
    /// synthesizer's transit window is unknown; the queue then waits.
    bool lit_la_file();

    /// Moves the recording requests of the queue to the recordings and plays them.
    bool transvase_dans_wav_différés();
    /// Serves a waiting list, then plays the recordings one after another.
    bool voir_wav_différés();

    std::deque<std::string> wav_différés;
    std::optional<std::string> dernière_phrase_prononcée;
    bool tais_toi = false;
    bool lecture_en_cours = false;
    bool wav_en_cours_de_lecture = false;
    std::string kavel_esp;

private:
    bool voir_lecture_wav(const std::string& nom);
    void trace(std::string_view ligne)
    {
        if (m_suites.trace)
            m_suites.trace(ligne);
    }

    engine::Mémoire& m_mémoire;
    Pairs& m_pairs;
    Enregistrements& m_enregistrements;
    Suites m_suites;
};

/// A stop code as the synthesizer gets it: the code read as a whole number.
std::optional<std::intptr_t> code_d_arrêt(std::string_view code);
/// The recording of a number: wavnum\N.wav with N rounded half up.
std::optional<std::string> fichier_nombre(std::string_view nom);

} // namespace kavel::voiceshell
