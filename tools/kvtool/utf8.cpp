/*
 * Converts text between UTF-8 and Windows-1252, one character at a time through its code point.
 * Both directions share the table for bytes 0x80 to 0x9F, searched by value one way and indexed
 * the other. Towards 1252 one failure rejects the whole text; towards UTF-8 a byte without a
 * character becomes a question mark.
 */
#include "tools/kvtool/utf8.h"

#include <array>
#include <cstdint>

namespace kavel::kvtool {

namespace {

/// The characters of bytes 0x80 to 0x9F; 0 where the byte has none.
constexpr std::array<char32_t, 32> zone_80 = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

std::optional<char> octet_de(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // Code points 0x80 to 0x9F end up here too and match nothing, as the table's characters all
    // lie higher.
    for (std::size_t i = 0; i < zone_80.size(); ++i)
        if (zone_80[i] == c && c != 0)
            return static_cast<char>(0x80 + i);
    return std::nullopt;
}

// Three bytes are the longest form needed: the highest value passed in is the table's 0x2122. For
// example, 0xE9 gives C3 A9.
void ajoute_utf8(std::string& sortie, char32_t c)
{
    if (c < 0x80) {
        sortie += static_cast<char>(c);
    } else if (c < 0x800) {
        sortie += static_cast<char>(0xC0 | (c >> 6));
        sortie += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        sortie += static_cast<char>(0xE0 | (c >> 12));
        sortie += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        sortie += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace

std::optional<std::string> utf8_vers_1252(std::string_view utf8)
{
    std::string sortie;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto o = static_cast<unsigned char>(utf8[i]);
        int suite = o < 0x80 ? 0 : (o >> 5) == 6 ? 1 : (o >> 4) == 14 ? 2 : (o >> 3) == 30 ? 3 : -1;
        if (suite < 0 || i + suite >= utf8.size() + (suite == 0 ? 1 : 0))
            return std::nullopt;
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3
        // following bytes. E2 82 AC starts as 2, grows to 0x82, then to 0x20AC, which octet_de
        // maps to byte 0x80.
        char32_t c = suite == 0 ? o : o & (0x3F >> suite);
        for (int k = 1; k <= suite; ++k) {
            const auto n = static_cast<unsigned char>(utf8[i + k]);
            if ((n & 0xC0) != 0x80)
                return std::nullopt;
            c = (c << 6) | (n & 0x3F);
        }
        i += suite + 1;
        const auto octet = octet_de(c);
        if (!octet)
            return std::nullopt;
        sortie += *octet;
    }
    return sortie;
}

std::string en_utf8(std::string_view texte_1252)
{
    std::string sortie;
    for (const char octet : texte_1252) {
        const auto o = static_cast<unsigned char>(octet);
        const char32_t c = o >= 0x80 && o < 0xA0 ? zone_80[o - 0x80] : o;
        ajoute_utf8(sortie, c == 0 ? U'?' : c);
    }
    return sortie;
}

} // namespace kavel::kvtool
