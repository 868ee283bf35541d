#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kavel::text {

/// Without the blanks (spaces and tabs) at either end.
std::string_view trim(std::string_view text);

/// The pieces between each `separator`: "a,,b" gives "a", "", "b"; the empty text gives one empty piece.
std::vector<std::string> split(std::string_view text, char separator);

/// The words between runs of blanks (spaces and tabs), none empty.
std::vector<std::string> words(std::string_view text);

/// Each `from` replaced by `to`, left to right; an empty `from` changes nothing.
std::string replace_all(std::string_view text, std::string_view from, std::string_view to);

} // namespace kavel::text
