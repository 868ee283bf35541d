#include "platform/database/reference.h"

#include <charconv>

namespace kavel::database {

std::string ref_text(Ref ref)
{
    char digits[8];
    const auto result = std::to_chars(digits, digits + sizeof digits, ref.number(), 16);
    std::string text = "~";
    for (const char* c = digits; c != result.ptr; ++c)
        text += static_cast<char>(*c >= 'a' ? *c - 'a' + 'A' : *c);
    return text;
}

std::optional<Ref> ref_from_text(std::string_view text)
{
    if (!text.starts_with('~'))
        return std::nullopt;
    const std::string_view digits = text.substr(1);
    if (digits.empty())
        return std::nullopt;
    std::uint32_t number = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), number, 16);
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size())
        return std::nullopt;
    return Ref{number};
}

} // namespace kavel::database
