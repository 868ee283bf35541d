#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kavel::kvtool {

/// Nothing when a character is not valid UTF-8 or has no Windows-1252 byte.
std::optional<std::string> utf8_vers_1252(std::string_view utf8);
std::string en_utf8(std::string_view texte_1252);

} // namespace kavel::kvtool
