#pragma once

#include <optional>
#include <string>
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

namespace kavel::voiceshell {

/// Windows-1252 letter case, accented letters included.
constexpr char majuscule(char c)
{
    auto u = static_cast<unsigned char>(c);
    if ((u >= 'a' && u <= 'z') || (u >= 0xE0 && u <= 0xFE && u != 0xF7))
        return static_cast<char>(u - 0x20);
    switch (u) {
    case 0x9A: return '\x8A';
    case 0x9C: return '\x8C';
    case 0x9E: return '\x8E';
    case 0xFF: return '\x9F';
    }
    return c;
}
constexpr char minuscule(char c)
{
    auto u = static_cast<unsigned char>(c);
    if ((u >= 'A' && u <= 'Z') || (u >= 0xC0 && u <= 0xDE && u != 0xD7))
        return static_cast<char>(u + 0x20);
    switch (u) {
    case 0x8A: return '\x9A';
    case 0x8C: return '\x9C';
    case 0x8E: return '\x9E';
    case 0x9F: return '\xFF';
    }
    return c;
}
inline std::string en_majuscules(std::string_view texte)
{
    std::string out(texte);
    for (char& c : out)
        c = majuscule(c);
    return out;
}
inline std::string en_minuscules(std::string_view texte)
{
    std::string out(texte);
    for (char& c : out)
        c = minuscule(c);
    return out;
}

} // namespace kavel::voiceshell
