#pragma once

#include <optional>

// Windows-1252 against Unicode, for the edges where text leaves the program: the wide functions of
// Windows, and the UTF-8 names of a Linux disk. It never depends on the machine's settings.

namespace kavel::os::cp1252 {

/// The characters of bytes 0x80 to 0x9F; the five bytes that Windows-1252 leaves unused stand for the
/// control characters of the same number, as Windows itself has them.
inline constexpr char16_t high_block[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr char32_t to_unicode(char byte)
{
    auto value = static_cast<unsigned char>(byte);
    if (value >= 0x80 && value < 0xA0)
        return high_block[value - 0x80];
    return value;
}

/// Nothing for a character that Windows-1252 lacks.
constexpr std::optional<char> from_unicode(char32_t character)
{
    if (character < 0x80 || (character >= 0xA0 && character < 0x100))
        return static_cast<char>(character);
    for (int i = 0; i < 32; ++i) {
        if (high_block[i] == character)
            return static_cast<char>(0x80 + i);
    }
    return std::nullopt;
}

} // namespace kavel::os::cp1252
