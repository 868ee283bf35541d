#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "platform/facts/table.h"

namespace kavel::voiceshell {

/// One entry of the spoken vocabulary: a spoken form (`phrase`) of a command (`commande`).
struct ExprMin {
    std::string catégorie, clé, phrase, confirmation, commande;

    static constexpr auto functor = "expr_min";
    auto fields() { return std::tie(catégorie, clé, phrase, confirmation, commande); }
    bool operator==(const ExprMin&) const = default;
};

/// Working fact of the spoken list of commands.
struct ExprMin2 {
    std::string phrase;

    static constexpr auto functor = "expr_min2";
    auto fields() { return std::tie(phrase); }
};

/// Keyboard shortcuts: accepted in the file, used by nothing.
struct RaccClav {
    std::string a, b, c;

    static constexpr auto functor = "racc_clav";
    auto fields() { return std::tie(a, b, c); }
};

/// The categories of the vocabulary.
namespace catégorie {
inline constexpr std::string_view identité = "kavel identité";
inline constexpr std::string_view réveil = "kavel réveil";
inline constexpr std::string_view dialogue = "kavel";
inline constexpr std::string_view commande = "kavel commande";
} // namespace catégorie

/// The spoken vocabulary, from kavel.min. Every comparison is byte for byte: case and accents count.
struct Vocabulaire {
    facts::Table<ExprMin> expr_min;
    facts::Table<ExprMin2> expr_min2;
    facts::Table<RaccClav> racc_clav;

    static constexpr auto fichier = "kavel.min";
    auto tables() { return std::tie(expr_min, expr_min2, racc_clav); }

    /// The entry of that category and command whose spoken form is `phrase`.
    const ExprMin* entrée(std::string_view cat, std::string_view commande, std::string_view phrase) const;
    bool est(std::string_view cat, std::string_view commande, std::string_view phrase) const
    {
        return entrée(cat, commande, phrase) != nullptr;
    }
    /// The first entry of that category and command, whatever its spoken form.
    const ExprMin* première(std::string_view cat, std::string_view commande) const;
    /// Every entry of that category and command, in file order.
    std::vector<ExprMin> toutes(std::string_view cat, std::string_view commande) const;

    /// Whether `phrase` wakes the assistant.
    bool est_réveil(std::string_view phrase) const;
    /// The first wake phrase, the one the assistant tells the user to say.
    std::optional<std::string> réveil() const;
    /// The assistant's name.
    std::optional<std::string> nom() const;
};

} // namespace kavel::voiceshell
