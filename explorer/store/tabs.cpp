/*
 * Turns the configuration's groups into lookup tables once, in the constructor; the queries then
 * only read them. Each key goes both into a flat list, which keeps configuration order, and into a
 * map by key, which answers where a document is listed. Left tabs have a list of their own, so one
 * without keys still exists. All names and keys are compared exactly, case included.
 */
#include "explorer/store/tabs.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kavel::store {

// The views returned point to string literals, so they stay valid for good; an unknown tab gives
// nullopt.
std::optional<Pages> les_pages(std::string_view onglet)
{
    struct Ligne {
        std::string_view onglet;
        Pages pages;
    };
    static constexpr std::array<Ligne, 7> table = {{
        {"Logiciels", {"page 1", "page 2"}},
        {"Dossiers", {"page3", "page4"}},
        {"Textes", {"page5", "page6"}},
        {"Images", {"page7", "page8"}},
        {"Sons", {"page9", "page10"}},
        {"Internet", {"page11", "page12"}},
        {"Autres", {"page13", "page14"}},
    }};
    for (const Ligne& ligne : table) {
        if (ligne.onglet == onglet)
            return ligne.pages;
    }
    return std::nullopt;
}

Onglets::Onglets(const library::ConfigBiblio& configuration)
{
    for (const library::Groupe& groupe : configuration.groupe)
        décompose_groupe(groupe);
}

void Onglets::décompose_groupe(const library::Groupe& groupe)
{
    // A single left tab of "Internet" only files keys: that tab shows its favourites without left tabs.
    const bool sans_onglet_gauche = groupe.onglet == onglet_internet && groupe.onglets_gauches.size() == 1;
    for (const library::OngletGauche& onglet_gauche : groupe.onglets_gauches) {
        // Listed before its keys are read, so a left tab whose first key is empty still shows,
        // while the later ones of its group do not.
        if (!sans_onglet_gauche)
            onglet_gauche_.push_back({groupe.onglet, onglet_gauche.nom});
        for (const std::string& clé : onglet_gauche.clés) {
            // This test also keeps substr(1) from throwing; ".txt" is filed as "txt".
            if (clé.empty())
                return; // An empty key ends its group.
            // The leading dot of a configured key is not part of a document's key.
            répertorie({clé.substr(1), groupe.onglet, onglet_gauche.nom});
        }
    }
}

void Onglets::répertorie(CatégorieRépertoriée catégorie)
{
    auto& places = par_clé_[catégorie.clé];
    if (std::ranges::find(places, catégorie) == places.end())
        places.push_back(catégorie);
    // Repeats stay in this list, so its readers must drop them; the move comes last because the
    // map's copy is taken first.
    catégorie_répertoriée_.push_back(std::move(catégorie));
}

std::vector<std::string> Onglets::onglets_gauches(std::string_view onglet) const
{
    std::vector<std::string> noms;
    for (const OngletGauche& og : onglet_gauche_) {
        if (og.onglet == onglet && std::ranges::find(noms, og.nom) == noms.end())
            noms.push_back(og.nom);
    }
    return noms;
}

std::optional<std::string> Onglets::onglet_gauche_initial(std::string_view onglet) const
{
    for (const std::string& nom : onglets_gauches(onglet)) {
        const bool a_une_clé =
            std::ranges::any_of(catégorie_répertoriée_, [&](const CatégorieRépertoriée& c) {
                // Both names must match, since two tabs may have left tabs of the same name.
                return c.onglet == onglet && c.onglet_gauche == nom;
            });
        if (a_une_clé)
            return nom;
    }
    return std::nullopt;
}

// The span views the map's own vector and must not outlive this object; an unknown key gives an
// empty span.
std::span<const CatégorieRépertoriée> Onglets::catégories_de(const std::string& clé) const
{
    auto trouvé = par_clé_.find(clé);
    if (trouvé == par_clé_.end())
        return {};
    return trouvé->second;
}

std::vector<std::string> Onglets::clés(std::optional<std::string_view> onglet) const
{
    std::vector<std::string> clés;
    for (const CatégorieRépertoriée& c : catégorie_répertoriée_) {
        // Without a tab, a key filed under two tabs appears once, at its first place.
        if ((!onglet || c.onglet == *onglet) && std::ranges::find(clés, c.clé) == clés.end())
            clés.push_back(c.clé);
    }
    return clés;
}

} // namespace kavel::store
