#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <tuple>

#include "explorer/store/machine.h"

namespace kavel::store {

/// A setting of the explorer: when the first start is to warn about the disk, and in what words.
struct EspaceDisque {
    std::int32_t limite_utilisé = 0; ///< Gigabytes in use.
    std::string texte_utilisé;
    std::int32_t limite_libre = 0; ///< Percent free.
    std::string texte_libre;

    static constexpr auto functor = "espace_disque";
    auto fields() { return std::tie(limite_utilisé, texte_utilisé, limite_libre, texte_libre); }
};

/// Gives the notice and asks the question that `limites` call for on the product's disk.
/// False if the user will not go on.
bool voir_biblio_uti_contrôle_disque(const Machine& machine, std::span<const EspaceDisque> limites);

} // namespace kavel::store
