#include "platform/text/case.h"

#include <algorithm>
#include <array>

namespace kavel::text {
namespace {

#ifndef __clang__ // clang-tidy and clangd read the sources without -fexec-charset.
static_assert(static_cast<unsigned char>("é"[0]) == 0xE9, "text must be compiled as Windows-1252");
#endif

constexpr unsigned char byte(char c)
{
    return static_cast<unsigned char>(c);
}

struct CaseTables {
    std::array<char, 256> upper{};
    std::array<char, 256> lower{};
};

constexpr CaseTables make_case_tables()
{
    CaseTables t;
    for (int b = 0; b < 256; ++b) {
        t.upper[b] = static_cast<char>(b);
        t.lower[b] = static_cast<char>(b);
    }
    auto pair = [&](int small, int capital) {
        t.upper[small] = static_cast<char>(capital);
        t.lower[capital] = static_cast<char>(small);
    };
    for (int b = 'a'; b <= 'z'; ++b)
        pair(b, b - 0x20);
    for (int b = 0xE0; b <= 0xFE; ++b)
        if (b != 0xF7) // the division sign
            pair(b, b - 0x20);
    pair(0x9A, 0x8A); // š Š
    pair(0x9C, 0x8C); // œ Œ
    pair(0x9E, 0x8E); // ž Ž
    pair(0xFF, 0x9F); // ÿ Ÿ
    return t;
}

constexpr CaseTables case_tables = make_case_tables();

constexpr std::array<char, 256> make_fold_table()
{
    std::array<char, 256> t{};
    for (int b = 0; b < 256; ++b)
        t[b] = static_cast<char>(b);
    constexpr struct {
        unsigned char from;
        char to;
    } folds[] = {
        {0xC9, 'E'}, {0xC8, 'E'}, {0xCA, 'E'}, {0xCB, 'E'}, // É È Ê Ë
        {0xC2, 'A'}, {0xC4, 'A'}, {0xC0, 'A'},              // Â Ä À
        {0xC7, 'C'},                                        // Ç
        {0xCE, 'I'}, {0xCF, 'I'},                           // Î Ï
        {0xD4, 'O'}, {0xD6, 'O'},                           // Ô Ö
        {0xDB, 'U'}, {0xDC, 'U'}, {0xD9, 'U'},              // Û Ü Ù
    };
    for (auto fold : folds)
        t[fold.from] = fold.to;
    return t;
}

constexpr std::array<char, 256> fold_table = make_fold_table();

std::string mapped(std::string_view text, const std::array<char, 256>& table)
{
    std::string out(text.size(), '\0');
    std::transform(text.begin(), text.end(), out.begin(), [&](char c) { return table[byte(c)]; });
    return out;
}

} // namespace

char to_upper(char c)
{
    return case_tables.upper[byte(c)];
}

char to_lower(char c)
{
    return case_tables.lower[byte(c)];
}

std::string upper(std::string_view text)
{
    return mapped(text, case_tables.upper);
}

std::string lower(std::string_view text)
{
    return mapped(text, case_tables.lower);
}

std::string fold_accents(std::string_view text)
{
    return mapped(text, fold_table);
}

std::string index_key(std::string_view name)
{
    std::string key = upper(name);
    for (char& c : key)
        c = fold_table[byte(c)];
    return key;
}

bool equal_ignoring_case(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [](char x, char y) { return to_upper(x) == to_upper(y); });
}

bool starts_with_ignoring_case(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && equal_ignoring_case(text.substr(0, prefix.size()), prefix);
}

std::size_t find_ignoring_case(std::string_view text, std::string_view part)
{
    auto found = std::search(text.begin(), text.end(), part.begin(), part.end(),
                             [](char x, char y) { return to_upper(x) == to_upper(y); });
    if (found == text.end())
        return part.empty() ? 0 : std::string_view::npos;
    return static_cast<std::size_t>(found - text.begin());
}

} // namespace kavel::text
