#pragma once

#include "engine/base/reference.h"
#include "platform/os/clock.h"
#include "platform/os/files.h"
#include "platform/os/processes.h"
#include "platform/os/shell.h"
#include "platform/text/runtime_error.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kavel::engine {

/// How a question is answered: yes or no, one of the offered symbols, or a number.
enum class GenreQuestion : int { booléenne = 0, symbolique = 1, réelle = 2 };

/// One input of the run-time procedure dialog: an entity asked for by name, with what it may take.
struct ChampDuDialogue {
    std::string libellé;
    GenreQuestion genre = GenreQuestion::booléenne;
    std::vector<std::string> choix; ///< For a symbolic entity; the texts of its possible values.

    friend bool operator==(const ChampDuDialogue&, const ChampDuDialogue&) = default;
};

/// A parameter entity shown above the inputs, with the text of its known value.
struct InformationDuDialogue {
    std::string libellé;
    std::string valeur;
    /// The width of the value's field, in dialog units: narrow for yes or no and for numbers.
    int largeur = 150;

    friend bool operator==(const InformationDuDialogue&, const InformationDuDialogue&) = default;
};

/// What the run-time procedure dialog shows; `disposition_du_dialogue` lays it out.
struct DialogueProcédure {
    std::string titre;
    std::vector<InformationDuDialogue> informations;
    std::vector<ChampDuDialogue> champs;
    std::string confirmer;
    std::string annuler;
};

/// What the user gave in one field: the line chosen in a list (none when nothing was chosen there), or the
/// text typed in an input.
struct RéponseDuChamp {
    std::optional<int> choisi;
    std::string texte;

    friend bool operator==(const RéponseDuChamp&, const RéponseDuChamp&) = default;
};

/// One answer per field in order; nothing when the dialog was cancelled.
using RéponsesDuDialogue = std::optional<std::vector<RéponseDuChamp>>;

/// Everything that the engine asks of the program that runs it. Calls that show something may pump events:
/// the engine holds no iterator or record reference across them.
class Host {
public:
    virtual ~Host() = default;

    virtual os::Files& fichiers() = 0;
    virtual os::Clock& horloge() = 0;
    virtual os::Shell& shell() = 0;
    virtual os::Processes& processus() = 0;

    /// One line of the developer's trace.
    virtual void trace(std::string_view ligne) = 0;
    /// One line of the dialogue's trace, which a program may keep apart from the developer's.
    virtual void la_trace(std::string_view ligne) { trace(ligne); }
    /// One line of the engine's text output, with the entity that it concerns or `ref_bidon`. The
    /// programs show it nowhere.
    virtual void écrire_wnd(std::string_view ligne, EntitéRef référence)
    {
        (void)ligne;
        (void)référence;
    }
    /// Hands a phrase to the speech queue at once.
    virtual void phrase_à_lire(std::string_view phrase) = 0;
    /// Queues a phrase behind those waiting to be spoken and refreshes what shows them.
    virtual void lire_phrase(std::string_view phrase) = 0;
    /// Keeps the comment of a conclusion as the one to be spoken.
    virtual void commentaire(std::string_view texte) = 0;

    /// A note box; returns when the user has closed it.
    virtual void note(std::string_view titre, std::string_view texte) = 0;
    /// Tells the user that the reasoning met a contradiction; returns when the note is closed.
    virtual void note_contradiction() = 0;
    /// Reports a runtime error that the engine stopped at and went on from, as one that escaped would be
    /// reported; returns when the user has seen it.
    virtual void erreur(const RuntimeError& erreur) = 0;

    /// Puts the question of `question_posée` to the user. The answer comes back later, through `insère_base`.
    virtual void pose_question(GenreQuestion genre, bool sans_indéterminé) = 0;
    /// Shows the deductions when no question is pending.
    virtual void bulle() = 0;

    /// Starts the assistant's own expert application again, as the user's restart does.
    virtual bool réinitialisation() = 0;
    /// Opens a document with the program that Windows associates with it.
    virtual void ouvrir_document(std::string_view fichier) = 0;
    /// Brings to the front a program that the shell started under this name.
    virtual bool activer_application(std::string_view titre) = 0;
    /// The names of the programs that the shell has started and that still run.
    virtual std::vector<std::string> programmes_démarrés() { return {}; }
    /// The titles of the windows that the shell found when it last looked at the started programs, in the
    /// order it found them.
    virtual std::vector<std::string> titres_des_fenêtres() { return {}; }
    /// Brings to the front the window of that title among those; fails when it is not one of them or is gone.
    virtual bool active_fenêtre(std::string_view /*titre*/) { return false; }
    /// The user whose library the program serves; none when no user is known.
    virtual std::optional<std::string> utilisateur_actuel() const { return std::nullopt; }
    /// The run-time procedure dialog, modal.
    virtual RéponsesDuDialogue dialogue_procédure(const DialogueProcédure& dialogue) = 0;
};

} // namespace kavel::engine
