#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kavel::store {

/// Where an update looks for documents.
enum class Portée { mes_documents, disque_courant, disques_durs };

/// All that the store needs of the explorer's windows. Any of these calls may handle window events;
/// the index is whole and can be painted whenever one is made.
class Observer {
public:
    virtual ~Observer() = default;

    /// Handles the pending window events. Long operations call it several times in 100 ms.
    virtual void traite_événements() = 0;
    /// The wait cursor, or the arrow again.
    virtual void curseur_attente(bool attente) = 0;
    /// One line of the developer trace.
    virtual void trace(std::string_view ligne) = 0;

    /// Opens the modifications window. `termine_rapport` always follows, even after an error.
    virtual void ouvre_rapport() = 0;
    /// Adds these lines to its list of found items and scrolls so that the last 13 lines are in view; when
    /// the last line is a program's, a list of more than 15 lines shows its last 12.
    virtual void ajout_liste_scrolling(std::span<const std::string> trouvés, bool finit_par_un_programme) = 0;
    /// Lists what has vanished, sorts both lists, shows the count, the remark if any and the close button.
    /// The store plays the sound.
    virtual void termine_rapport(std::span<const std::string> disparus, std::string_view remarque) = 0;

    /// Opens the progress dialog. `ferme_exploration` always follows, even after an error.
    virtual void ouvre_exploration() = 0;
    virtual void ferme_exploration() = 0;

    /// Asks where to search; `disques_durs` is on offer only with `plusieurs_disques`.
    /// Nothing if the dialog is closed without a choice.
    virtual std::optional<Portée> demande_portée(bool plusieurs_disques) = 0;
    /// Asks whether to go on although the disk is nearly full.
    virtual bool demande_continuer(std::string_view texte) = 0;
    virtual void note(std::string_view titre, std::string_view texte) = 0;
    /// Tells that an item cannot be launched and advises an update.
    virtual void signale_inexistant(std::string_view texte) = 0;
};

} // namespace kavel::store
