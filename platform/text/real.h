#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavel::text {

// Numbers as text, the same on every machine: no locale, no runtime's own exponent style. The
// exponent has at least two digits ("1e-05").

/// General notation with at most `significant` digits, trailing zeros dropped: 0.1, 1e+20, 3.5.
std::string real_text(double value, int significant = 6);
/// Fixed notation with six decimals: 3.500000.
std::string real_fixed(double value);

/// The whole text as a real: optional sign, digits with an optional point and fraction (at least one
/// digit in all), optional exponent. Nothing for anything else, or out of range.
std::optional<double> parse_real(std::string_view text);
/// A number as people and other programs write it: `parse_real` between optional leading and trailing
/// blanks (spaces only).
std::optional<double> parse_real_between_blanks(std::string_view text);
/// The whole text as a decimal integer with an optional "-". Nothing for anything else, or out of range.
std::optional<std::int64_t> parse_integer(std::string_view text);

} // namespace kavel::text
