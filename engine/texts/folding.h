#pragma once

#include <string>
#include <string_view>

namespace kavel::engine {

/// Windows-1252 capitals, accented letters included.
std::string majuscules(std::string_view texte);

/// The fifteen accented capitals of French replaced by their plain letters; everything else unchanged.
std::string transf_maj_accentuées(std::string_view texte);

/// The key under which names compare: capitals, then accents folded.
inline std::string clé_de_nom(std::string_view nom)
{
    return transf_maj_accentuées(majuscules(nom));
}

} // namespace kavel::engine
