#pragma once

#include "platform/text/runtime_error.h"

#include <cstddef>
#include <optional>
#include <source_location>

namespace kavel::engine {

/// How many levels a nesting that the input controls may open, and the runtime error that refuses one more:
/// a base or a file that leads back into itself ends in that error rather than in an exhausted stack or
/// memory.
struct Borne {
    int maximum;
    int code;
    const char* message;

    /// Throws the error unless one more level fits beside the `ouverts` already open.
    void vérifie(std::size_t ouverts, std::source_location where = std::source_location::current()) const
    {
        if (ouverts >= static_cast<std::size_t>(maximum < 0 ? 0 : maximum))
            throw RuntimeError(code, message, where);
    }
};

/// One level of a nesting, counted in `niveaux` for as long as it lives. With a bound, a level past it is
/// refused by the bound's error and counts nothing.
class Niveau {
public:
    explicit Niveau(int& niveaux, std::optional<Borne> borne = std::nullopt,
                    std::source_location where = std::source_location::current())
        : niveaux_(niveaux)
    {
        if (borne)
            borne->vérifie(static_cast<std::size_t>(niveaux_ < 0 ? 0 : niveaux_), where);
        ++niveaux_;
    }
    ~Niveau() { --niveaux_; }
    Niveau(const Niveau&) = delete;
    Niveau& operator=(const Niveau&) = delete;

    /// Whether no other level of this nesting is open around this one.
    bool extérieur() const { return niveaux_ == 1; }

private:
    int& niveaux_;
};

} // namespace kavel::engine
