#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kavel::database {

/// Designates one stored term of a database, for as long as the term lives; a number is never given twice
/// within a database, so a stale reference designates nothing rather than another term.
///
/// Terms get numbers from `first_term` up. The numbers below are never given to a term: 0 (`dummy_ref`)
/// and 0xFFFF (`external_ref`) are markers that callers store where a reference is required and no term
/// stands behind it, and the others are free for callers' markers too. Fact sections store a Ref as
/// they store any reference, in the same text form as `ref_text`.
class Ref {
public:
    static constexpr std::uint32_t first_term = 0x10000;

    constexpr Ref() = default;
    constexpr explicit Ref(std::uint32_t number) : number_(number) {}

    constexpr std::uint32_t number() const { return number_; }
    constexpr bool is_marker() const { return number_ < first_term; }
    constexpr auto operator<=>(const Ref&) const = default;

private:
    std::uint32_t number_ = 0;
};

inline constexpr Ref dummy_ref{0};
inline constexpr Ref external_ref{0xFFFF};

/// "~" and the number in capital hexadecimal digits: "~0", "~FFFF", "~10000".
std::string ref_text(Ref ref);

/// The reference written as "~" and hexadecimal digits of either case whose value fits in 32 bits;
/// nothing for any other text (no sign, no blank, no "0x").
std::optional<Ref> ref_from_text(std::string_view text);

} // namespace kavel::database

template<>
struct std::hash<kavel::database::Ref> {
    std::size_t operator()(kavel::database::Ref ref) const noexcept { return ref.number(); }
};
