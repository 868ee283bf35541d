#pragma once

#include <string_view>

/// Which of the user's actions must wait for an open window or a running update.
namespace kavel::explorer {

/// What stands open over the agenda. Each is a working state of the task window.
struct Ouvertures {
    bool couverture = false;           ///< The start screen: the agenda has no user.
    bool exploration = false;          ///< The progress dialog of an exploration.
    bool modifications = false;        ///< The report of an update.
    bool clignotement = false;         ///< The report is complete and its close button blinks.
    bool utilisateurs = false;         ///< The users window.
    bool commentaire = false;          ///< A comment window.
    bool saisie_url = false;           ///< The favourite entry.
    bool mise_à_jour_en_cours = false; ///< From the start to the end of any update, or of a user's choice.
};

/// Every way the user can act on the agenda.
enum class Geste {
    kavel_souris,  ///< A voice-shell button released.
    kavel_clavier, ///< Its click notification.
    màj_souris,    ///< The update of the tab.
    màj_clavier,
    màj_globale,         ///< Either route.
    quitter_souris,      ///< The quit button released.
    quitter_clavier,     ///< Its click notification, or the window's close request.
    utilisateurs_souris, ///< The change of user.
    utilisateurs_clavier,
    réduction_souris,
    réduction_clavier,
    commentaire,          ///< A comment button, either route.
    clic_agenda,          ///< A press on the agenda: a tab, or a window drag.
    défilement_catégorie, ///< A category list's line button.
    défilement_gauche,    ///< The left list's scroll buttons, and those of the selection list.
    nouvelle_url,
    supprime_url,
    appui_liste_gardé,  ///< A press in the left list of "Logiciels" or in the found documents.
    appui_liste,        ///< A press in any other list.
    fin_de_glisser,     ///< A drop, or a release that selects.
    double_clic,        ///< A launch from a list.
    survol,             ///< A hover label.
    choix_utilisateur,  ///< A user's tab on the start screen.
    nouvel_utilisateur, ///< The start screen's users window.
    assistant,          ///< The start screen's assistant button.
};

enum class Verdict {
    permis,
    refusé, ///< With the sound "erreur".
    inerte, ///< Silently: the agenda has no user.
};

/// Whether the agenda may act now. An update, or the opening of a user's library, refuses everything but
/// the hover labels.
Verdict verdict(const Ouvertures& ouvertures, Geste geste);

/// The sound that tells a refusal.
inline constexpr std::string_view son_refus = "erreur";

} // namespace kavel::explorer
