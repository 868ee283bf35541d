#pragma once

#include "platform/text/case.h"

#include <string>
#include <string_view>

namespace kavel::engine {

/// Windows-1252 capitals, accented letters included.
inline std::string majuscules(std::string_view texte)
{
    return text::upper(texte);
}

/// The fifteen accented capitals of French replaced by their plain letters; everything else unchanged.
inline std::string transf_maj_accentuées(std::string_view texte)
{
    return text::fold_accents(texte);
}

/// The key under which names compare: capitals, then accents folded.
inline std::string clé_de_nom(std::string_view nom)
{
    return text::index_key(nom);
}

} // namespace kavel::engine
