#pragma once

#include <exception>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "explorer/agenda.h"
#include "explorer/guards.h"
#include "explorer/store/store.h"
#include "platform/os/processes.h"

namespace kavel::explorer {

/// What the commands ask of the explorer's windows.
class Écran {
public:
    virtual ~Écran() = default;

    virtual void joue(std::string_view son) = 0;
    /// Asks whether to save the changes; true for "OUI".
    virtual bool demande_enregistrer() = 0;
    /// Shows the start screen over the agenda.
    virtual void ouvre_couverture() = 0;
    /// Makes the list windows of the tab shown anew.
    virtual void refait_page() = 0;
    virtual void repeint(std::span<const store::Liste> listes) = 0;
    /// The agenda and every list.
    virtual void repeint_tout() = 0;
    /// Ends the explorer: the task window goes.
    virtual void termine() = 0;
    /// The error report of a failed action; the explorer goes on.
    virtual void signale(const std::exception& erreur) = 0;
};

/// The voice shells that the explorer started. Only one is wanted at a time: a start first asks the
/// others to close, without waiting for them.
class Coquilles {
public:
    /// The shell's program, named without a folder: the system looks for it beside the explorer first.
    static constexpr std::string_view programme = "kavlexpl.exe";

    explicit Coquilles(os::Processes& processus) : processus_(processus) {}

    /// What a start does with the shells already kept once it has asked them to close.
    enum class Anciennes {
        oubliées, ///< forgotten at once, as a page button does
        gardées,  ///< kept until they end or the explorer ends, as the start screen's assistant does
    };

    /// Asks the kept shells to close, then starts the shell minimised, on the expert application
    /// `argument`: it shows its own bubble.
    std::optional<os::AppId> lance(std::string_view argument, Anciennes anciennes = Anciennes::oubliées);
    /// Forgets a shell that has ended; false if it was not one of ours.
    bool terminée(os::AppId app);
    /// Asks every kept shell to close and forgets them all.
    void ferme_toutes();
    const std::vector<os::AppId>& en_cours() const { return en_cours_; }

private:
    void demande_de_fermer(os::AppId app);

    os::Processes& processus_;
    std::vector<os::AppId> en_cours_;
};

/// The explorer's actions. Each is one function that every way of reaching it calls, with the route it
/// came by, which decides its guard.
class Commandes {
public:
    Commandes(store::Store& store, Agenda& agenda, Ouvertures& ouvertures, Écran& écran)
        : store_(store), agenda_(agenda), ouvertures_(ouvertures), écran_(écran)
    {
    }

    /// Whether the action may go on now; a refusal plays its sound.
    bool permis(Geste geste);

    /// The start screen's choice: opens the user's library, exploring the machine for a new one. False, on
    /// the start screen still, if that failed: the error was reported.
    bool choisit(const std::string& utilisateur);
    /// Back to the start screen, the library saved first when the user wants it (mouse) or always
    /// (keyboard). A save that fails keeps the user where he is.
    void change_utilisateur(Geste geste);
    /// Asks about unsaved changes and saves them on "OUI", then ends the explorer. A save that fails is
    /// reported and the explorer stays, its changes kept.
    void quitte(Geste geste);
    /// The update of the tab shown.
    void met_à_jour(Geste geste);
    /// Explores the whole machine again for this user.
    void met_à_jour_tout(Geste geste);
    /// Shows a report that waits for the user, once.
    void signale_rapport();

private:
    template<typename Travail>
    void pendant_mise_à_jour(Travail&& travail);

    store::Store& store_;
    Agenda& agenda_;
    Ouvertures& ouvertures_;
    Écran& écran_;
};

} // namespace kavel::explorer
