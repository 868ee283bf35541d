#pragma once

#include "engine/base/reference.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The explanation text, `texte_expl`, grows by whole lines. Whoever wants explanations creates it first:
// while it does not exist, every operation that would append to it fails.

namespace kavel::engine {

struct Consultation;

struct Coupure {
    std::string ligne;
    std::string reste;
};

/// Cuts after the last blank within `max` characters, or at `max` when the first word is longer.
Coupure trouve_frontstr_max(std::size_t max, std::string_view texte);

/// Appends the words, joined as they are and wrapped at 80 characters.
bool ligne_explic(Consultation& c, const std::vector<std::string>& mots);
bool ligne_explic_wxy(Consultation& c, int numéro);
bool ligne_explic_règle(Consultation& c, const std::string& nom);

/// "The entity differs from the symbol" and "the entity equals the symbol", in words. They append nothing.
std::optional<std::string> ligne_explic_diff_symb(Consultation& c, EntitéRef e, SymboleRef s);
std::optional<std::string> ligne_explic_égal_symb(const Consultation& c, EntitéRef e, SymboleRef s);

/// Appends how an entity got a value by elimination or from outside. Fails for any other value.
bool comment(Consultation& c, EntitéRef e);

} // namespace kavel::engine
