#pragma once

#include <cstdint>

namespace kavel::engine {

/// A fact without arguments. Asserted twice, it stands twice: one retraction takes one away.
class Drapeau {
public:
    void asserte() { ++compte_; }
    /// Takes one away; false when there was none.
    bool retire()
    {
        if (compte_ == 0)
            return false;
        --compte_;
        return true;
    }
    void retire_tous() { compte_ = 0; }

    explicit operator bool() const { return compte_ > 0; }
    std::uint32_t compte() const { return compte_; }

    bool operator==(const Drapeau&) const = default;

private:
    std::uint32_t compte_ = 0;
};

} // namespace kavel::engine
