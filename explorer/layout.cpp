/*
 * Answers questions about the agenda's fixed geometry from constant tables: which button, category
 * or tab an identifier, name or point belongs to, and which buttons a kind of page hides and
 * shows. A tab's name gives its layout, and the layout its two button lists. The lookups keep no
 * state, and their pointers and spans lead into static tables, so they stay valid.
 */
#include "explorer/layout.h"

#include <algorithm>

#include "explorer/store/tabs.h"

namespace kavel::explorer {

const BoutonImage* bouton_image(int id)
{
    auto it = std::ranges::find(boutons, id, &BoutonImage::id);
    return it == boutons.end() ? nullptr : &*it;
}

const CatégorieBoutons* catégorie_du_bouton(int id)
{
    for (const CatégorieBoutons& c : catégories)
        if (c.haut == id || c.commentaire == id || c.bas == id)
            return &c;
    return nullptr;
}

// Any name other than the two tested, an unknown one included, gets the documents page.
Disposition disposition_de(std::string_view onglet)
{
    if (onglet == store::onglet_logiciels)
        return Disposition::programmes;
    if (onglet == store::onglet_internet)
        return Disposition::favoris;
    return Disposition::documents;
}

const OngletPrincipal* onglet_touché(os::Point point)
{
    // The zones leave gaps: a point at y 70, between "Logiciels" (to 63) and "Textes" (from 77),
    // touches no tab.
    for (const OngletPrincipal& onglet : onglets_principaux)
        if (onglet.zone.touches(point))
            return &onglet;
    return nullptr;
}

const OngletPrincipal* onglet_principal(std::string_view nom)
{
    auto it = std::ranges::find(onglets_principaux, nom, &OngletPrincipal::nom);
    return it == onglets_principaux.end() ? nullptr : &*it;
}

std::optional<std::size_t> onglet_gauche_touché(os::Point point, std::size_t nombre)
{
    for (std::size_t i = 0; i < nombre; ++i) {
        // Bands start every 68 pixels: tab 0 covers -10 to 55, tab 1 covers 58 to 123, and y 56
        // belongs to neither.
        const int y = 68 * static_cast<int>(i);
        if (os::Rect{3, y - 10, 20, y + 55}.touches(point))
            return i;
    }
    return std::nullopt;
}

std::string_view étiquette_gauche(std::string_view nom)
{
    // A shorter name comes back whole. The result is a view into `nom`, which must outlive it.
    return nom.substr(0, 6);
}

namespace {

constexpr auto boutons_catégories =
    std::to_array<int>({10047, 10051, 10048, 10050, 10052, 10049, 10055, 10054, 10053, 10058, 10057, 10056,
                        10061, 10060, 10059});

// The URL entry's own buttons lie inside the left list: every layout hides them and the entry shows them.
constexpr auto cachés_programmes =
    std::to_array<int>({10073, 10069, 10063, 10064, 10065, 10070, 10071, 10072});
constexpr auto cachés_favoris = std::to_array<int>({10063, 10064, 10065, 10070, 10071, 10072});
constexpr auto montrés_favoris =
    std::to_array<int>({10073, 10069, 10047, 10051, 10048, 10050, 10052, 10049, 10055, 10054, 10053, 10058,
                        10057, 10056, 10061, 10060, 10059});
constexpr auto cachés_documents =
    std::to_array<int>({10073, 10069, 10070, 10071, 10072, 10047, 10051, 10048, 10050, 10052,
                        10049, 10055, 10054, 10053, 10058, 10057, 10056, 10061, 10060, 10059});
constexpr auto montrés_documents = std::to_array<int>({10063, 10064, 10065});

} // namespace

// The two lists of each layout together cover the same 23 buttons and never share one, so a change
// between any two layouts leaves no button in its former state. A button added to one layout has
// to be placed in the others too.
Visibilité visibilité(Disposition disposition)
{
    switch (disposition) {
    case Disposition::programmes: return {cachés_programmes, boutons_catégories};
    case Disposition::favoris: return {cachés_favoris, montrés_favoris};
    case Disposition::documents: return {cachés_documents, montrés_documents};
    }
    return {};
}

} // namespace kavel::explorer
