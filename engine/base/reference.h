#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace kavel::engine {

/// Designates one record of the open knowledge base. The default value is `ref_bidon` ("~0"), which
/// designates none.
///
/// The records of a kind are numbered without gaps in the order of their chain, so references compare like
/// ranks and `rank()` can index an array. Only `KnowledgeBase::holds` tells whether a record really stands
/// behind one.
template<typename Record>
class Reference {
public:
    constexpr Reference() = default;
    constexpr explicit Reference(std::uint32_t number) : number_(number) {}

    static constexpr Reference at_rank(std::size_t rank)
    {
        return Reference(first_number + static_cast<std::uint32_t>(rank));
    }

    constexpr std::uint32_t number() const { return number_; }
    /// Position in the chain, from 0. Beyond every chain for `ref_bidon` and `ref_externe`.
    constexpr std::size_t rank() const { return static_cast<std::uint32_t>(number_ - first_number); }
    constexpr bool bidon() const { return number_ == 0; }

    constexpr auto operator<=>(const Reference&) const = default;

private:
    /// Lower numbers are kept for markers.
    static constexpr std::uint32_t first_number = 0x10000;

    std::uint32_t number_ = 0;
};

struct Entité;
struct Règle;
struct Symbole;

using EntitéRef = Reference<Entité>;
/// Also the source of a known value, where it may be `ref_bidon` or `ref_externe`.
using RègleRef = Reference<Règle>;
using SymboleRef = Reference<Symbole>;

/// The dummy reference, of whichever kind is wanted.
inline constexpr struct RefBidon {
    template<typename Record>
    constexpr operator Reference<Record>() const // NOLINT(google-explicit-constructor)
    {
        return {};
    }
} ref_bidon;

/// The source ("~FFFF") that marks a known value as coming from outside the consultation.
inline constexpr RègleRef ref_externe{0xFFFF};

} // namespace kavel::engine

template<typename Record>
struct std::hash<kavel::engine::Reference<Record>> {
    std::size_t operator()(kavel::engine::Reference<Record> reference) const noexcept
    {
        return reference.number();
    }
};
