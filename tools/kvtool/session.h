#pragma once

#include "engine/consultation.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace kavel::kvtool {

/// A consultation driven from text, as `kvtool consult` runs it: each step gives its new deductions, its
/// notes and its question, and each answer is one of the texts offered.
class Session : public engine::Host {
public:
    Session(os::Files& files, os::Clock& clock, os::Shell& shell, os::Processes& processes)
        : files_(files), clock_(clock), shell_(shell), processes_(processes)
    {
    }

    engine::Consultation consultation{*this};

    /// Starts `nom` (its file is `chemin` + ".kv"), the message files being in `dossier`.
    void démarre(const std::string& dossier, const std::string& nom, const std::string& chemin);
    /// What the last step showed: "= deduction" lines, "! title: text" notes, then "? question [a|b]" or ".".
    std::vector<std::string> étape();
    /// Gives one of the offered answers (or a number to a real question); false for anything else.
    bool répond(std::string_view réponse);
    /// Takes back the latest answer; false when there is none.
    bool revient();
    /// Each known value as "# name=value".
    std::vector<std::string> valeurs_connues();
    /// Runs a whole transcript: the steps, with the answers read from `entrées`, in order.
    std::string transcription(const std::vector<std::string>& entrées);

    os::Files& fichiers() override { return files_; }
    os::Clock& horloge() override { return clock_; }
    os::Shell& shell() override { return shell_; }
    os::Processes& processus() override { return processes_; }
    void trace(std::string_view ligne) override { traces.emplace_back(ligne); }
    void écrire_wnd(std::string_view ligne, engine::EntitéRef) override { sortie.emplace_back(ligne); }
    void phrase_à_lire(std::string_view phrase) override { phrases.emplace_back(phrase); }
    void lire_phrase(std::string_view phrase) override { phrases.emplace_back(phrase); }
    void commentaire(std::string_view texte) override { commentaires.emplace_back(texte); }
    void note(std::string_view titre, std::string_view texte) override;
    void note_contradiction() override;
    /// Shown among the notes as "error: message"; the consultation goes on.
    void erreur(const RuntimeError& erreur) override { notes_.push_back("error: " + erreur.message()); }
    void pose_question(engine::GenreQuestion genre, bool sans_indéterminé) override;
    void bulle() override {}
    bool réinitialisation() override { return false; }
    void ouvrir_document(std::string_view fichier) override { documents.emplace_back(fichier); }
    bool activer_application(std::string_view) override { return false; }
    std::vector<std::string> programmes_démarrés() override { return programmes; }
    std::vector<std::string> titres_des_fenêtres() override { return fenêtres; }
    bool active_fenêtre(std::string_view titre) override
    {
        if (std::ranges::find(fenêtres_fermées, titre) != fenêtres_fermées.end())
            return false;
        fenêtres_activées.emplace_back(titre);
        return std::ranges::find(fenêtres, titre) != fenêtres.end();
    }
    engine::RéponsesDuDialogue dialogue_procédure(const engine::DialogueProcédure&) override { return {}; }

    std::vector<std::string> traces;
    /// The engine's text output, which the consultation does not print.
    std::vector<std::string> sortie;
    std::vector<std::string> phrases;
    std::vector<std::string> commentaires;
    std::vector<std::string> documents;
    /// The programs that the consultation is told are running.
    std::vector<std::string> programmes;
    /// The windows that the consultation is told the shell has seen, those of them that have gone since,
    /// and those brought to the front.
    std::vector<std::string> fenêtres;
    std::vector<std::string> fenêtres_fermées;
    std::vector<std::string> fenêtres_activées;

private:
    os::Files& files_;
    os::Clock& clock_;
    os::Shell& shell_;
    os::Processes& processes_;
    std::vector<std::string> notes_;
    std::vector<std::string> réponses_; ///< Offered for the question on show.
    std::size_t déductions_vues_ = 0;
};

} // namespace kavel::kvtool
