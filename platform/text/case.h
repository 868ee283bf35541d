#pragma once

#include <string>
#include <string_view>

namespace kavel::text {

// Case of Windows-1252 text, by the system's own table: the letters of the code page change case,
// accented ones too (é and É, œ and Œ, ÿ and Ÿ); ß, µ and every other byte stay as they are.

char to_upper(char c);
char to_lower(char c);
std::string upper(std::string_view text);
std::string lower(std::string_view text);

/// The fifteen accented capitals of French (É È Ê Ë Â Ä À Ç Î Ï Ô Ö Û Ü Ù) as plain capitals; every
/// other byte, small letters included, unchanged.
std::string fold_accents(std::string_view text);

/// The key under which a name is sorted and looked up: in capitals, accented capitals folded. Keys
/// compare as unsigned bytes, which is what std::string's own comparison does.
std::string index_key(std::string_view name);

bool equal_ignoring_case(std::string_view a, std::string_view b);
bool starts_with_ignoring_case(std::string_view text, std::string_view prefix);
/// Where `part` first stands in `text`, case ignored; npos if nowhere.
std::size_t find_ignoring_case(std::string_view text, std::string_view part);

} // namespace kavel::text
