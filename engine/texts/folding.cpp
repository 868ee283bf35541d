/*
 * Capitals and accent folding work byte by byte through two mappings, so a text keeps its length.
 * `sans_accent` knows capitals only, so a text must go through `majuscules` first for its small
 * accented letters to be folded.
 */
#include "engine/texts/folding.h"

namespace kavel::engine {

// In UTF-8 the first byte would be 0xC3, and the one-byte mappings below would not fit the texts.
static_assert(static_cast<unsigned char>("é"[0]) == 0xE9, "texts must be compiled as Windows-1252");

namespace {

unsigned char capitale(unsigned char c)
{
    if (c >= 'a' && c <= 'z')
        return static_cast<unsigned char>(c - 'a' + 'A');
    // é, 0xE9, becomes 0xC9; 0xF7 is the division sign, not a letter.
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return static_cast<unsigned char>(c - 0x20);
    switch (c) {
    case 0x9A: return 0x8A; // š
    case 0x9C: return 0x8C; // œ
    case 0x9E: return 0x8E; // ž
    case 0xFF: return 0x9F; // ÿ
    default: return c;
    }
}

char sans_accent(unsigned char c)
{
    switch (c) {
    case 0xC9:
    case 0xC8:
    case 0xCA:
    case 0xCB: return 'E';
    case 0xC2:
    case 0xC4:
    case 0xC0: return 'A';
    case 0xC7: return 'C';
    case 0xCE:
    case 0xCF: return 'I';
    case 0xD4:
    case 0xD6: return 'O';
    case 0xDB:
    case 0xDC:
    case 0xD9: return 'U';
    default: return static_cast<char>(c);
    }
}

} // namespace

std::string majuscules(std::string_view texte)
{
    std::string résultat(texte);
    // Through unsigned char, since é held in a signed char is negative and would fall in no range.
    for (char& c : résultat)
        c = static_cast<char>(capitale(static_cast<unsigned char>(c)));
    return résultat;
}

std::string transf_maj_accentuées(std::string_view texte)
{
    std::string résultat(texte);
    for (char& c : résultat)
        c = sans_accent(static_cast<unsigned char>(c));
    return résultat;
}

} // namespace kavel::engine
