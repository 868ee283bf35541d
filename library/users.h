#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "platform/facts/table.h"

namespace kavel::library {

struct NomUtilisateur {
    std::string nom;

    static constexpr auto functor = "nom_utilisateur";
    auto fields() { return std::tie(nom); }
};

/// Who was last chosen in the explorer; at most one.
struct UtilisateurActuel {
    std::string nom;

    static constexpr auto functor = "utilisateur_actuel";
    auto fields() { return std::tie(nom); }
};

/// The master user, whom the voice shell serves when no user is current.
struct Kavelmaster {
    std::string nom;

    static constexpr auto functor = "kavelmaster";
    auto fields() { return std::tie(nom); }
};

/// The people who share the machine, in the order in which they were added.
struct BiblioUti {
    facts::Table<NomUtilisateur> nom_utilisateur;
    facts::Table<UtilisateurActuel> utilisateur_actuel;
    facts::Table<Kavelmaster> kavelmaster;

    static constexpr auto fichier = "biblio.uti";
    auto tables() { return std::tie(nom_utilisateur, utilisateur_actuel, kavelmaster); }
};

/// Whether `nom` can name a user's files: it is not blank, holds none of \ / : * ? " < > | and no
/// control byte, and is not the name of a device. Dots are allowed.
bool nom_utilisateur_valide(std::string_view nom);

/// The error of a user name that cannot name a file: the system's "invalid name".
constexpr int erreur_nom_utilisateur = 7123;

// The bare names of a user's files. Each throws RuntimeError for a name that is not valid, so that
// a hand-written users file cannot send a read, a save or a deletion to another place.

std::string fichier_ctx(std::string_view utilisateur);   ///< His library.
std::string fichier_copie(std::string_view utilisateur); ///< The library before its last save.
std::string fichier_sig(std::string_view utilisateur);   ///< A report that waits to be shown to him.

} // namespace kavel::library
