#pragma once

#include <string>
#include <tuple>
#include <vector>

#include "platform/facts/table.h"

namespace kavel::library {

/// A left tab and the extensions filed under it, each with its leading dot.
struct OngletGauche {
    std::string nom;
    std::vector<std::string> clés;

    static constexpr auto functor = "d";
    auto fields() { return std::tie(nom, clés); }
};

/// A tab of the agenda and its left tabs. Several facts for one tab add up.
struct Groupe {
    std::string onglet;
    std::vector<OngletGauche> onglets_gauches;

    static constexpr auto functor = "groupe";
    auto fields() { return std::tie(onglet, onglets_gauches); }
};

/// The program categories that the voice shell can list.
struct Rubriques {
    std::vector<std::string> noms;

    static constexpr auto functor = "rubriques";
    auto fields() { return std::tie(noms); }
};

/// Accepted in the file; neither program uses it.
struct SignalementAjoutSuppressionFichiers {
    std::string valeur;

    static constexpr auto functor = "signalement_ajout_suppression_fichiers";
    auto fields() { return std::tie(valeur); }
};

/// Flag: the search for preselected programs keeps to the disk that Kavel is on.
struct RoravezueLimitée {
    static constexpr auto functor = "roravezue_limitée_au_disque_contenant_kavel";
};

/// The configuration shipped with the product. Both programs read it and neither writes it.
struct ConfigBiblio {
    facts::Table<Groupe> groupe;
    facts::Table<Rubriques> rubriques;
    facts::Table<SignalementAjoutSuppressionFichiers> signalement_ajout_suppression_fichiers;
    facts::Table<RoravezueLimitée> roravezue_limitée_au_disque_contenant_kavel;

    static constexpr auto fichier = "folvkavel.cfg";
    auto tables()
    {
        return std::tie(groupe, rubriques, signalement_ajout_suppression_fichiers,
                        roravezue_limitée_au_disque_contenant_kavel);
    }
};

} // namespace kavel::library
