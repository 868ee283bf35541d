#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "explorer/layout.h"
#include "explorer/store/open_library.h"
#include "platform/os/geometry.h"

namespace kavel::explorer {

/// A list window of the page shown.
struct ListeAffichée {
    store::Liste liste;
    os::Rect rect; ///< In the task window's client area.
    std::size_t lignes = 0;
    std::size_t largeur = 0; ///< In characters.
};

/// One line of a list as it is to be drawn.
struct LigneDessinée {
    os::Point position; ///< The left end of the baseline.
    std::string texte;
    bool sélectionnée = false;
    bool commentée = false; ///< Drawn in the comment font.
};

enum class Défilement { ligne_haut, ligne_bas, page_haut, page_bas };

/// What a press in a list did.
struct Appui {
    bool capture = false;             ///< A press is now in progress.
    std::optional<std::string> cible; ///< For the zoom label, when the line holds an item.
};

/// An item that a comment window edits: remembered for the life of the window.
struct ÀCommenter {
    store::ÉlémentId id;
    store::Liste liste;
    std::string nom;
    /// Only for a favourite typed by hand: the window then shows its address, which it edits only when
    /// the address holds a word.
    std::optional<std::string> adresse;
    std::string commentaire;
};

/// What a validated comment window hands to the library, from the texts of its fields.
store::Retouche retouche_de(const ÀCommenter& à, std::string nom, std::string adresse,
                            std::string_view commentaire);

/// The page state of the agenda, none of it saved: the tab shown, the selected lines, the first visible
/// lines and the press in progress. Every change goes to the library through its edits; the caller
/// repaints the lists that a call names.
class Agenda {
public:
    /// `trace` takes the developer's trace lines of the tab changes.
    explicit Agenda(store::Bibliothèque& bibliothèque, std::function<void(std::string_view)> trace = {})
        : bibliothèque_(bibliothèque), trace_(std::move(trace))
    {
    }

    /// The tab shown; none on the start screen.
    const std::optional<std::string>& onglet() const { return onglet_; }
    /// The left tab shown, on a documents tab.
    std::optional<std::string> onglet_gauche() const;
    /// The left tabs of the tab shown, in order.
    std::vector<std::string> onglets_gauches() const;

    /// A user's library was just opened: "Logiciels" is shown, the documents lists start at their top.
    void ouvre();
    /// Back to the start screen.
    void ferme();
    /// After an update: the items were indexed anew, so no press can go on.
    void réindexé() { appui_.reset(); }

    /// True if the tab changes, so that the page's windows are made anew. A documents tab without a chosen
    /// left tab first gets the first one that has a key, even when it is already shown.
    bool choisit_onglet(std::string_view onglet);
    /// True if `i` names a left tab of the tab shown; it is chosen again even when it is already.
    bool choisit_onglet_gauche(std::size_t i);

    /// The lists of the page, in the order in which drops try them.
    std::vector<ListeAffichée> listes() const;
    std::optional<ListeAffichée> liste_affichée(const store::Liste& liste) const;

    /// The first visible line: one that the list has shrunk under comes back to its last page.
    std::size_t premier(const store::Liste& liste) const;
    std::vector<LigneDessinée> lignes(const ListeAffichée& liste) const;
    /// The item on a window line, or nothing below the lines drawn.
    std::optional<store::ÉlémentId> item_sous(const store::Liste& liste, int y) const;

    /// The list and the step that a scroll button means on the page shown.
    std::optional<std::pair<store::Liste, Défilement>> défilement_du_bouton(int id) const;
    /// True if the first visible line moved.
    bool défile(const store::Liste& liste, Défilement pas);

    /// A left press at ordinate `y` of a list window.
    Appui appuie(const store::Liste& liste, int y);
    /// Whether the pointer has gone far enough from the press for a drag.
    bool glisse(int y) const;
    /// The end of a press. Only a plain release drops; `point` is in the task window's client area. Gives
    /// the lists to repaint.
    std::vector<store::Liste> relâche(const store::Liste& liste, int y, os::Point point, bool simple);
    /// The favourite entry stands where the unfiled favourites were: that list takes no drop meanwhile.
    void écarte_la_liste_gauche(bool écartée) { gauche_écartée_ = écartée; }
    /// The mouse capture was lost: the press ends with no drop.
    void abandonne() { appui_.reset(); }
    bool appui_en_cours() const { return appui_.has_value(); }

    std::optional<std::size_t> sélection(const store::Liste& liste) const;

    /// The item whose comment a comment button opens: the selected line of a category list of the tab
    /// shown, or of the selection list.
    std::optional<ÀCommenter> à_commenter(const store::Liste& liste) const;
    /// The favourite selected in the unfiled list, for deletion.
    bool supprime_favori_sélectionné();

private:
    struct Pression {
        store::Liste liste;
        int y;
        std::optional<store::ÉlémentId> id; ///< The item pressed, if the line held one.
    };

    std::size_t nombre(const store::Liste& liste) const;
    std::optional<store::ÉlémentId> item(const store::Liste& liste, std::size_t ligne) const;
    void oublie_sélections() { sélections_.clear(); }

    store::Bibliothèque& bibliothèque_;
    std::function<void(std::string_view)> trace_;
    std::optional<std::string> onglet_;
    /// The left tab chosen on a documents tab: it lasts through visits to tabs without any.
    std::optional<std::pair<std::string, std::string>> catégorie_sélect_;
    std::map<store::Liste, std::size_t> premiers_;
    std::map<store::Liste, std::size_t> sélections_;
    std::optional<Pression> appui_;
    bool gauche_écartée_ = false;
};

/// Whether the drop of an item that has left `liste` moves its first line back: program and document
/// lists do, favourites lists do not.
bool recule_après_départ(const store::Liste& liste);

} // namespace kavel::explorer
