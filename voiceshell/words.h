#pragma once

#include <optional>
#include <string_view>
#include <utility>

namespace kavel::voiceshell {

/// Whether a text holds something other than blanks, tabs, line ends and end-of-file marks.
constexpr bool a_un_mot(std::string_view texte)
{
    return texte.find_first_not_of(" \t\r\n\v\f\x1a") != std::string_view::npos;
}

/// Splits a text around the first occurrence of `séparateur`.
constexpr std::optional<std::pair<std::string_view, std::string_view>> trouve_jqa(std::string_view texte,
                                                                                  std::string_view séparateur)
{
    std::size_t at = texte.find(séparateur);
    if (at == std::string_view::npos)
        return std::nullopt;
    return std::pair{texte.substr(0, at), texte.substr(at + séparateur.size())};
}

} // namespace kavel::voiceshell
