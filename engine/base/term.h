#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kavel::engine {

/// A term of the fact syntax: `nom(arg, ...)`, a bare name, "a text", a number, a reference `~1A2B` or a
/// list `[...]`. Base sources and the facts saved with a base are written this way.
struct Terme {
    enum class Genre : std::uint8_t { nom, texte, nombre, référence, liste };

    Genre genre = Genre::nom;
    std::string texte; ///< The name, or the text without its quotes and escapes.
    double nombre = 0;
    std::uint32_t référence = 0;
    std::vector<Terme> arguments; ///< Of a name, or the items of a list.
    int ligne = 0;

    bool est(std::string_view nom, std::size_t arité) const
    {
        return genre == Genre::nom && texte == nom && arguments.size() == arité;
    }
};

/// Every term of the text, which may span lines and hold blank lines and `%` comments. Throws RuntimeError
/// "file:line: message" on bad syntax.
std::vector<Terme> lis_termes(std::string_view source, const std::string& fichier);

/// One term alone on a line; the same errors.
Terme lis_terme(std::string_view texte, const std::string& fichier);

/// A text as the syntax writes it, between double quotes.
std::string entre_guillemets(std::string_view texte);

/// A reference as the syntax writes it: "~" and hexadecimal digits.
std::string texte_de_référence(std::uint32_t référence);

/// The number as the engine writes reals.
std::string texte_de_nombre(double nombre);

} // namespace kavel::engine
