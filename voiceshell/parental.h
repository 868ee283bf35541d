#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>

#include "platform/facts/table.h"
#include "platform/os/clock.h"
#include "platform/os/files.h"

namespace kavel::voiceshell {

/// A daily maximum of minutes for a program.
struct Protpar {
    std::string utilisateur, texte, programme;
    std::int32_t maximum = 0, a = 0, b = 0;
    static constexpr auto functor = "protpar";
    auto fields() { return std::tie(utilisateur, texte, programme, maximum, a, b); }
};
/// The minutes a program was used on a day.
struct Datexe {
    std::string utilisateur, programme;
    std::int32_t minutes = 0, jour = 0, mois = 0, année = 0, a = 0, b = 0;
    static constexpr auto functor = "datexe";
    auto fields() { return std::tie(utilisateur, programme, minutes, jour, mois, année, a, b); }
};
/// The general rule of a user: "Autorisé" or "Interdit".
struct TouteLaColonne2 {
    std::string utilisateur, règle;
    static constexpr auto functor = "toute_la_colonne2";
    auto fields() { return std::tie(utilisateur, règle); }
};
/// A program that is an exception to its user's general rule.
struct DifférentColonne2 {
    std::string utilisateur, programme;
    static constexpr auto functor = "différent_colonne2";
    auto fields() { return std::tie(utilisateur, programme); }
};

/// biblio.ppa, written by another program; read again before every launch.
struct ProtectionParentale {
    facts::Table<Protpar> protpar;
    facts::Table<Datexe> datexe;
    facts::Table<TouteLaColonne2> toute_la_colonne2;
    facts::Table<DifférentColonne2> différent_colonne2;

    static constexpr auto fichier = "biblio.ppa";
    auto tables() { return std::tie(protpar, datexe, toute_la_colonne2, différent_colonne2); }
};

inline constexpr auto titre_protection = "Kavel : protection parentale";

/// Whether `utilisateur` may start `programme` today; the text of the note that refuses it otherwise.
/// Program paths are compared without regard to letter case. A file that cannot be read after a few
/// attempts refuses every program. `la_trace` is told when a time limit decides.
std::optional<std::string> refus_parental(os::Files& fichiers, os::LocalTime aujourdhui,
                                          ProtectionParentale& règles, std::string_view utilisateur,
                                          std::string_view programme,
                                          const std::function<void(std::string_view)>& la_trace = {});

} // namespace kavel::voiceshell
