#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "library/configuration.h"

namespace kavel::store {

constexpr std::string_view onglet_logiciels = "Logiciels";
constexpr std::string_view onglet_internet = "Internet";
/// Where the items of the desktop's subfolders are counted. The agenda shows no such tab.
constexpr std::string_view onglet_dossiers = "Dossiers";

/// The expert applications that the voice shell runs for the two pages of a tab.
struct Pages {
    std::string_view gauche, droite;
};
std::optional<Pages> les_pages(std::string_view onglet);

/// A document key filed under a tab and one of its left tabs.
struct CatégorieRépertoriée {
    std::string clé, onglet, onglet_gauche;

    bool operator==(const CatégorieRépertoriée&) const = default;
};

/// The left tabs of the documents tabs and the keys filed under them.
class Onglets {
public:
    Onglets() = default;
    explicit Onglets(const library::ConfigBiblio& configuration);

    /// In the order of the configuration.
    std::vector<std::string> onglets_gauches(std::string_view onglet) const;
    /// The left tab that a tab opens on: the first one that has a key.
    std::optional<std::string> onglet_gauche_initial(std::string_view onglet) const;

    /// Every place where documents of this key are listed, each once.
    std::span<const CatégorieRépertoriée> catégories_de(const std::string& clé) const;
    /// The keys filed under one tab, or under any; each once, in order.
    std::vector<std::string> clés(std::optional<std::string_view> onglet = {}) const;

private:
    struct OngletGauche {
        std::string onglet, nom;
    };

    void décompose_groupe(const library::Groupe& groupe);
    void répertorie(CatégorieRépertoriée catégorie);

    std::vector<OngletGauche> onglet_gauche_;
    std::vector<CatégorieRépertoriée> catégorie_répertoriée_;
    std::unordered_map<std::string, std::vector<CatégorieRépertoriée>> par_clé_;
};

} // namespace kavel::store
