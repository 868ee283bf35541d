#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "platform/facts/table.h"

namespace kavel::voiceshell {

/// The conditions under which a generator starts its expertise by itself.
struct Dat {
    std::int32_t jour = 0, mois = 0, année = 0;
    static constexpr auto functor = "dat";
    auto fields() { return std::tie(jour, mois, année); }
    bool operator==(const Dat&) const = default;
};
struct Heu {
    std::int32_t heure = 0, minute = 0;
    static constexpr auto functor = "heu";
    auto fields() { return std::tie(heure, minute); }
    bool operator==(const Heu&) const = default;
};
/// Never holds.
struct Datheu {
    std::int32_t a = 0, b = 0, c = 0, d = 0, e = 0;
    static constexpr auto functor = "datheu";
    auto fields() { return std::tie(a, b, c, d, e); }
    bool operator==(const Datheu&) const = default;
};
/// A window of that title among the started programs' windows; alone, a command said or the computer's
/// start ("DEMARRAGEPC").
struct KavelTitre {
    std::string texte;
    static constexpr auto functor = "kavel";
    auto fields() { return std::tie(texte); }
    bool operator==(const KavelTitre&) const = default;
};
using FaitGen = std::variant<Dat, Heu, Datheu, KavelTitre>;

struct FaitsGénérateurs {
    std::string nom;
    std::vector<FaitGen> conditions;
    static constexpr auto functor = "faits_générateurs";
    auto fields() { return std::tie(nom, conditions); }
};
struct PrioritéFgn {
    std::vector<FaitGen> conditions;
    std::string nom;
    static constexpr auto functor = "priorité_fgn";
    auto fields() { return std::tie(conditions, nom); }
};
struct HeureAttendue {
    std::int32_t heure = 0, minute = 0;
    std::string nom;
    static constexpr auto functor = "heure_attendue";
    auto fields() { return std::tie(heure, minute, nom); }
};

/// kavel.fgn, read at start-up when it is there.
struct FaitsFgn {
    facts::Table<FaitsGénérateurs> faits_générateurs;
    facts::Table<PrioritéFgn> priorité_fgn;
    facts::Table<HeureAttendue> heure_attendue;
    static constexpr auto fichier = "kavel.fgn";
    auto tables() { return std::tie(faits_générateurs, priorité_fgn, heure_attendue); }
};

/// The expertise chosen for exactly this list of conditions: the one given priority, else the first.
std::optional<std::string> voir_priorité_faits_générateurs(const FaitsFgn& faits,
                                                           const std::vector<FaitGen>& liste);

} // namespace kavel::voiceshell
