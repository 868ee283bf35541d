/*
 * Turns tab choices, scroll steps and mouse presses into the page state of the agenda and into
 * moves of items in the library. `listes` derives the page from the tab shown, and hit tests,
 * scrolling and drops look their list up there, so a list that is not on the page is ignored.
 * Scroll positions and selections are line numbers counted from the top of the whole list, kept
 * per list; `premier` brings a stored position back within range at each reading. A mouse gesture
 * starts in `appuie`, is measured by `glisse` and is ended by `relâche`, with `appui_` carrying it
 * between them.
 */
#include "explorer/agenda.h"

#include <cstdlib>
#include <utility>

#include "explorer/comments.h"
#include "explorer/scrolling.h"
#include "explorer/store/tabs.h"
#include "explorer/url_entry.h"

namespace kavel::explorer {
namespace {

using store::Liste;

/// The left list's width in the two tabs that show names beside no left tab.
constexpr std::size_t largeur_gauche = 31;
// Also the width of both lists on a documents tab, the left one included.
constexpr std::size_t largeur_droite = 28;

/// A press starts a drag once the pointer is this far from it, up or down.
constexpr int distance_glisser = 3;

// True for the left lists of the programs and favourites tabs. `relâche` asks this only when no
// press is in progress.
bool liste_gauche_sans_sélection_au_relâcher(const Liste& liste)
{
    return liste.genre == Liste::Genre::divers ||
           (liste.genre == Liste::Genre::favoris && liste.nom == library::DocuNet::non_classé);
}

} // namespace

store::Retouche retouche_de(const ÀCommenter& à, std::string nom, std::string adresse,
                            std::string_view commentaire)
{
    store::Retouche retouche{std::move(nom), {}, texte_édité(commentaire, à.commentaire)};
    // A blank address was never one to edit: the field is left unread.
    if (à.adresse && a_un_mot(*à.adresse))
        retouche.adresse = std::move(adresse);
    return retouche;
}

bool recule_après_départ(const Liste& liste)
{
    return liste.genre != Liste::Genre::favoris;
}

// The remembered choice counts only on the tab where it was made. If it is `x` on tab A, tab B
// gives nothing, and A gives `x` again unless another choice has replaced it meanwhile.
std::optional<std::string> Agenda::onglet_gauche() const
{
    if (!onglet_ || !catégorie_sélect_ || catégorie_sélect_->first != *onglet_)
        return std::nullopt;
    return catégorie_sélect_->second;
}

std::vector<std::string> Agenda::onglets_gauches() const
{
    if (!onglet_)
        return {};
    return bibliothèque_.index().onglets().onglets_gauches(*onglet_);
}

void Agenda::ouvre()
{
    // The other lists keep their scroll position from one opening to the next; `premier` fits it
    // to the new contents.
    std::erase_if(premiers_, [](const auto& p) {
        return p.first.genre == Liste::Genre::documents || p.first.genre == Liste::Genre::sélection;
    });
    // Selections are line numbers, which would point at unrelated items in the newly opened
    // library.
    oublie_sélections();
    appui_.reset();
    catégorie_sélect_.reset();
    onglet_ = std::string(store::onglet_logiciels);
}

void Agenda::ferme()
{
    onglet_.reset();
    catégorie_sélect_.reset();
    oublie_sélections();
    appui_.reset();
}

bool Agenda::choisit_onglet(std::string_view onglet)
{
    if (!catégorie_sélect_ || catégorie_sélect_->first != onglet) {
        const std::string nom(onglet);
        if (trace_)
            trace_("voir_catégorie " + nom);
        // When no initial left tab is found, the older choice stays although it belongs to another
        // tab; `onglet_gauche` then disregards it.
        if (auto initial = bibliothèque_.index().onglets().onglet_gauche_initial(onglet)) {
            if (trace_)
                trace_("assertz(catégorie_sélect " + nom + " " + *initial);
            catégorie_sélect_ = {nom, *initial};
        }
    }
    // The left tab has been settled above, so it can change even when this returns false.
    // Selections and the press are dropped only when the page itself changes.
    if (onglet_ == onglet)
        return false;
    onglet_ = std::string(onglet);
    oublie_sélections();
    appui_.reset();
    return true;
}

bool Agenda::choisit_onglet_gauche(std::size_t i)
{
    std::vector<std::string> noms = onglets_gauches();
    // An index that passes this test implies a non-empty list, hence a tab shown, which the
    // dereference of `onglet_` below needs.
    if (i >= noms.size())
        return false;
    oublie_sélections();
    catégorie_sélect_ = {*onglet_, std::move(noms[i])};
    return true;
}

std::vector<ListeAffichée> Agenda::listes() const
{
    std::vector<ListeAffichée> listes;
    if (!onglet_)
        return listes;
    // The order matters beyond drops: `défilement_du_bouton` takes the first list for the main
    // scroll buttons and, on a documents tab, the last one for the selection buttons.
    switch (disposition_de(*onglet_)) {
    case Disposition::programmes:
        listes.push_back({Liste::divers(), liste_gauche, lignes_page, largeur_gauche});
        for (const CatégorieBoutons& c : catégories)
            listes.push_back({Liste::programmes(c.catégorie), c.liste, lignes_catégorie, largeur_droite});
        break;
    case Disposition::favoris:
        listes.push_back(
            {Liste::favoris(library::DocuNet::non_classé), liste_gauche, lignes_page, largeur_gauche});
        for (const CatégorieBoutons& c : catégories)
            listes.push_back({Liste::favoris(c.catégorie), c.liste, lignes_catégorie, largeur_droite});
        break;
    case Disposition::documents: {
        const std::string gauche = onglet_gauche().value_or("");
        listes.push_back({Liste::documents(*onglet_, gauche), liste_documents, lignes_page, largeur_droite});
        listes.push_back({Liste::sélection(*onglet_, gauche), liste_sélection, lignes_page, largeur_droite});
        break;
    }
    }
    return listes;
}

std::optional<ListeAffichée> Agenda::liste_affichée(const Liste& liste) const
{
    // The page is built anew for each call, so the matching entry can be moved out of it.
    for (ListeAffichée& l : listes())
        if (l.liste == liste)
            return std::move(l);
    return std::nullopt;
}

std::size_t Agenda::nombre(const Liste& liste) const
{
    return bibliothèque_.index().nb_éléments(liste);
}

std::optional<store::ÉlémentId> Agenda::item(const Liste& liste, std::size_t ligne) const
{
    return bibliothèque_.index().trouve_nième(liste, ligne);
}

std::size_t Agenda::premier(const Liste& liste) const
{
    auto it = premiers_.find(liste);
    if (it == premiers_.end())
        return 0;
    // The height follows from the kind of list rather than from `listes`, so a list that is not on
    // the page has one too. It must agree with the line counts given there, or scrolling would
    // stop at the wrong place.
    const std::size_t lignes =
        liste.genre == Liste::Genre::programmes ||
                (liste.genre == Liste::Genre::favoris && liste.nom != library::DocuNet::non_classé)
            ? lignes_catégorie
            : lignes_page;
    return ramène(it->second, nombre(liste), lignes);
}

std::vector<LigneDessinée> Agenda::lignes(const ListeAffichée& liste) const
{
    std::vector<LigneDessinée> lignes;
    const std::size_t début = premier(liste.liste);
    // An index in the whole list, not in the window: with the first visible line at 10, a
    // selection of 12 marks the third line drawn, and a selection of 5 marks none.
    const std::optional<std::size_t> choisie = sélection(liste.liste);
    const store::Index& index = bibliothèque_.index();
    for (std::size_t i = 0; i < liste.lignes; ++i) {
        std::optional<store::ÉlémentId> id = index.trouve_nième(liste.liste, début + i);
        const store::Élément* élément = id ? index.élément(*id) : nullptr;
        // The list ends here, so fewer lines than the window holds may be returned.
        if (!élément)
            break;
        const std::string_view nom = store::nom_affiché(*élément);
        lignes.push_back({{marge_ligne, ligne_base(i)},
                          coupe_nom(nom, liste.largeur),
                          choisie == début + i,
                          bibliothèque_.commentaire(nom) != nullptr});
    }
    return lignes;
}

std::optional<store::ÉlémentId> Agenda::item_sous(const Liste& liste, int y) const
{
    auto affichée = liste_affichée(liste);
    if (!affichée)
        return std::nullopt;
    auto ligne = ligne_sous(y, affichée->lignes);
    if (!ligne)
        return std::nullopt;
    return item(liste, premier(liste) + *ligne);
}

std::optional<std::pair<Liste, Défilement>> Agenda::défilement_du_bouton(int id) const
{
    if (!onglet_)
        return std::nullopt;
    const std::vector<ListeAffichée> page = listes();
    if (const CatégorieBoutons* c = catégorie_du_bouton(id)) {
        // A category's comment button scrolls nothing, and a documents tab has no category lists
        // to scroll.
        if (id == c->commentaire || disposition_de(*onglet_) == Disposition::documents)
            return std::nullopt;
        const Liste liste = disposition_de(*onglet_) == Disposition::programmes
                                ? Liste::programmes(c->catégorie)
                                : Liste::favoris(c->catégorie);
        return std::pair{liste, id == c->haut ? Défilement::ligne_haut : Défilement::ligne_bas};
    }
    switch (id) {
    case bouton::ligne_haut: return std::pair{page.front().liste, Défilement::ligne_haut};
    case bouton::ligne_bas: return std::pair{page.front().liste, Défilement::ligne_bas};
    case bouton::page_haut: return std::pair{page.front().liste, Défilement::page_haut};
    case bouton::page_bas: return std::pair{page.front().liste, Défilement::page_bas};
    case bouton::sélection_haut:
    case bouton::sélection_bas:
        if (disposition_de(*onglet_) != Disposition::documents)
            return std::nullopt;
        return std::pair{page.back().liste,
                         id == bouton::sélection_haut ? Défilement::ligne_haut : Défilement::ligne_bas};
    default: return std::nullopt;
    }
}

bool Agenda::défile(const Liste& liste, Défilement pas)
{
    auto affichée = liste_affichée(liste);
    if (!affichée)
        return false;
    // `avant` is already fitted to the list, so the step starts from what the user sees and not
    // from an outdated stored position.
    const std::size_t avant = premier(liste), n = nombre(liste);
    const std::size_t après = [&] {
        switch (pas) {
        case Défilement::ligne_haut: return ligne_précédente(avant);
        case Défilement::ligne_bas: return ligne_suivante(avant, n, affichée->lignes);
        case Défilement::page_haut: return page_précédente(avant);
        case Défilement::page_bas: return page_suivante(avant, n);
        }
        return avant;
    }();
    // Stored even when nothing moves. If a stored 40 was read as 25 and the step leaves it at 25,
    // the entry becomes 25 and the result is false.
    premiers_[liste] = après;
    return après != avant;
}

Appui Agenda::appuie(const Liste& liste, int y)
{
    // Done before the checks, so that a press outside the lines also ends the one before it.
    appui_.reset();
    auto affichée = liste_affichée(liste);
    if (!affichée)
        return {};
    auto ligne = ligne_sous(y, affichée->lignes);
    if (!ligne)
        return {};
    const std::size_t l = premier(liste) + *ligne;
    // The line is selected before it is known to hold an item. Users of the selection, such as
    // `à_commenter`, therefore have to cope with a line that has none.
    sélections_[liste] = l;
    std::optional<store::ÉlémentId> id = item(liste, l);
    const store::Élément* élément = id ? bibliothèque_.index().élément(*id) : nullptr;
    // A press on an empty line of the unfiled programs starts nothing; elsewhere it is a press all the same,
    // whose release drops nothing.
    if (!élément && liste.genre == Liste::Genre::divers)
        return {};
    // The item is remembered by its id and not by its line, so scrolling during the drag does not
    // change what is dropped.
    appui_ = Pression{liste, y, élément ? id : std::nullopt};
    Appui appui{true, {}};
    if (élément)
        appui.cible = store::cible(*élément);
    return appui;
}

bool Agenda::glisse(int y) const
{
    // Only vertical distance counts, and the limit itself is not enough: after a press at 50, 53
    // is no drag yet, 54 and 46 are. Without a press there is no drag.
    return appui_ && std::abs(y - appui_->y) > distance_glisser;
}

std::vector<Liste> Agenda::relâche(const Liste& liste, int y, os::Point point, bool simple)
{
    // The press is taken out first, so that every return below ends it, whether or not something
    // is dropped.
    std::optional<Pression> appui = std::exchange(appui_, std::nullopt);
    if (!appui) {
        // A release with no press (the second one of a double click) selects the line under the pointer.
        if (!simple || liste_gauche_sans_sélection_au_relâcher(liste))
            return {};
        auto affichée = liste_affichée(liste);
        auto ligne = affichée ? ligne_sous(y, affichée->lignes) : std::nullopt;
        if (!ligne)
            return {};
        sélections_[liste] = premier(liste) + *ligne;
        return {liste};
    }
    if (!simple || !appui->id)
        return {};
    for (const ListeAffichée& cible : listes()) {
        // An item dropped on the list it came from stays where it is.
        if (cible.liste == appui->liste || !cible.rect.touches(point))
            continue;
        if (gauche_écartée_ && cible.liste == Liste::favoris(library::DocuNet::non_classé))
            continue;
        // From the left list only the categories take a drop; from a category, the left list and the others.
        if (appui->liste.genre == Liste::Genre::divers && cible.liste.genre == Liste::Genre::divers)
            continue;
        // Read before the move: afterwards the list is one item shorter, and `premier` could
        // already give another line.
        const std::size_t avant = premier(appui->liste);
        // A refused move ends the search; no further list under the pointer is tried.
        if (!bibliothèque_.déplace(*appui->id, cible.liste))
            return {};
        // The selected line number would now designate another item, the one that moved up into
        // the gap.
        sélections_.erase(appui->liste);
        if (recule_après_départ(appui->liste))
            premiers_[appui->liste] = recule(avant);
        return {appui->liste, cible.liste};
    }
    return {};
}

std::optional<std::size_t> Agenda::sélection(const Liste& liste) const
{
    auto it = sélections_.find(liste);
    return it == sélections_.end() ? std::nullopt : std::optional(it->second);
}

std::optional<ÀCommenter> Agenda::à_commenter(const Liste& liste) const
{
    if (!liste_affichée(liste))
        return std::nullopt;
    // Document lists and the two left lists have no item to offer here, even with a line selected.
    if (liste.genre != Liste::Genre::programmes && liste.genre != Liste::Genre::sélection &&
        !(liste.genre == Liste::Genre::favoris && liste.nom != library::DocuNet::non_classé))
        return std::nullopt;
    auto ligne = sélection(liste);
    std::optional<store::ÉlémentId> id = ligne ? item(liste, *ligne) : std::nullopt;
    const store::Élément* élément = id ? bibliothèque_.index().élément(*id) : nullptr;
    if (!élément)
        return std::nullopt;
    ÀCommenter à{*id, liste, std::string(store::nom_affiché(*élément)), std::nullopt, {}};
    if (const auto* favori = std::get_if<library::DocuNet>(élément);
        favori && favori->origine == library::DocuNet::saisi)
        à.adresse = favori->url;
    // Comments are looked up by the displayed name, so items that show the same name get the same
    // comment.
    if (const std::string* texte = bibliothèque_.commentaire(à.nom))
        à.commentaire = *texte;
    return à;
}

bool Agenda::supprime_favori_sélectionné()
{
    const Liste liste = Liste::favoris(library::DocuNet::non_classé);
    // With no line selected, or a selected line that holds no item, nothing is deleted and the
    // result is false.
    auto ligne = sélection(liste);
    std::optional<store::ÉlémentId> id = ligne ? item(liste, *ligne) : std::nullopt;
    return id && bibliothèque_.supprime_favori(*id);
}

} // namespace kavel::explorer
