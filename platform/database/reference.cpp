/*
 * Turns references into text and back; what `ref_text` writes, `ref_from_text` reads as the same
 * number.
 */
#include "platform/database/reference.h"

#include <charconv>

namespace kavel::database {

std::string ref_text(Ref ref)
{
    constexpr char digits[] = "0123456789ABCDEF";
    std::string backwards;
    std::uint32_t number = ref.number();
    // Digits come out lowest first, and the loop runs at least once so that 0 gives "~0".
    do {
        backwards += digits[number & 15];
        number >>= 4;
    } while (number != 0);
    backwards += '~';
    return {backwards.rbegin(), backwards.rend()};
}

std::optional<Ref> ref_from_text(std::string_view text)
{
    if (!text.starts_with('~'))
        return std::nullopt;
    const std::string_view digits = text.substr(1);
    if (digits.empty())
        return std::nullopt;
    std::uint32_t number = 0;
    // Overflow sets `ec`; trailing characters leave `ptr` short of the end.
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number, 16);
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size())
        return std::nullopt;
    return Ref{number};
}

} // namespace kavel::database
