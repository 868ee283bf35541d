#pragma once

#include <string>
#include <tuple>

#include "platform/facts/table.h"

namespace kavel::voiceshell {

struct ExpressionTts {
    std::string texte, dit;
    static constexpr auto functor = "expression_tts";
    auto fields() { return std::tie(texte, dit); }
};
struct ExpressionLibre {
    std::string texte;
    static constexpr auto functor = "expression_libre";
    auto fields() { return std::tie(texte); }
};

/// The demonstration script of an expertise, N.dem beside the shell, loaded when the expertise is asked for.
struct Démonstration {
    facts::Table<ExpressionTts> expression_tts;
    facts::Table<ExpressionLibre> expression_libre;
    auto tables() { return std::tie(expression_tts, expression_libre); }
};

} // namespace kavel::voiceshell
