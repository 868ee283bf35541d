/*
 * Builds the ordered list of drawings that go over the agenda, from a snapshot of the page's
 * state; nothing is painted here. The left tabs come first, then the main tabs, the titles and the
 * list frames. A later drawing may cover an earlier one, as a red label does its black copy, so
 * the list has to be painted in order.
 */
#include "explorer/decorations.h"

#include <algorithm>

#include "explorer/layout.h"
#include "explorer/store/tabs.h"
#include "platform/text/case.h"

namespace kavel::explorer {
namespace {

using namespace os::colours;

// A space draws nothing but keeps its step: " Sons" starting at 218 puts its S at 227.
void étiquette_verticale(std::vector<Dessin>& dessins, os::Point début, std::string_view texte,
                         os::Colour couleur)
{
    for (std::size_t k = 0; k < texte.size(); ++k)
        if (texte[k] != ' ')
            dessins.push_back(Texte{
                {début.x, début.y + pas_étiquette * static_cast<int>(k)}, std::string(1, texte[k]), couleur});
}

void onglets_gauches(std::vector<Dessin>& dessins, const ÉtatPage& page)
{
    dessins.push_back(Image{Picture::gauche, {8, 6}});
    if (!page.onglet_gauche)
        return;
    // Tabs and slots may differ in number; the smaller one keeps both indexes in range.
    const std::size_t nombre = std::min(page.onglets_gauches.size(), fentes_gauches.size());
    for (std::size_t i = 0; i < nombre; ++i)
        étiquette_verticale(dessins, {14, fentes_gauches[i] + 4}, étiquette_gauche(page.onglets_gauches[i]),
                            black);
    if (page.onglets_gauches.size() > fentes_gauches.size())
        return; // an eighth left tab has no slot, and the mark has no place
    auto it = std::ranges::find(page.onglets_gauches, *page.onglet_gauche);
    if (it == page.onglets_gauches.end())
        return;
    // For the second tab the slot is 79: its mark goes at 130 and its red label starts at 83.
    const int fente = fentes_gauches[static_cast<std::size_t>(it - page.onglets_gauches.begin())];
    dessins.push_back(Image{Picture::basongletgauche, {8, fente + 51}});
    étiquette_verticale(dessins, {14, fente + 4}, étiquette_gauche(*it), red);
}

} // namespace

std::vector<Dessin> décorations(const ÉtatPage& page)
{
    std::vector<Dessin> dessins;
    if (page.onglet && disposition_de(*page.onglet) == Disposition::documents &&
        *page.onglet != store::onglet_dossiers)
        onglets_gauches(dessins, page);

    // With no tab chosen the empty optional equals no name, so all the labels stay black.
    for (const OngletPrincipal& o : onglets_principaux)
        étiquette_verticale(dessins, o.début_étiquette, o.étiquette, page.onglet == o.nom ? red : black);
    if (const OngletPrincipal* o = page.onglet ? onglet_principal(*page.onglet) : nullptr) {
        dessins.push_back(Image{Picture::basonglet, {595, o->y + 48}});
        // "Logiciels" (y 17) has its line from 7 to 73, "Textes" (y 83) from 67 to 139.
        const int haut = o->nom == store::onglet_logiciels ? o->y - 10 : o->y - 16;
        dessins.push_back(Trait{{595, haut}, {595, o->y + 56}, page.première_peinture ? black : gray});
    }

    for (const auto& [catégorie, rect] : page.catégories)
        dessins.push_back(Texte{{rect.left + 2, rect.top - 3}, catégorie, black});
    if (page.saisie_url) {
        dessins.push_back(Texte{{40, 59}, "Ajouter une URL", black});
        dessins.push_back(Texte{{30, 214}, "clic droit : coller", black});
        dessins.push_back(Cadre{{20, 73, 252, 260}, gray});
    } else if (page.onglet && page.utilisateur) {
        dessins.push_back(Texte{{50, 25}, *page.onglet + "    " + text::upper(*page.utilisateur), black});
    }

    // The frame lies one pixel outside the list window, which would otherwise paint over it.
    for (const os::Rect& r : page.listes)
        dessins.push_back(Cadre{{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1}, gray});
    return dessins;
}

} // namespace kavel::explorer
