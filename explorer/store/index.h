#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "explorer/store/item.h"
#include "explorer/store/tabs.h"

namespace kavel::store {

/// What a name is sorted by: its first 50 bytes in capitals, French accents folded.
std::string upper_lower_bis(std::string_view nom);

/// The lists of the agenda, each in the order of its items' keys. Reading a line or a count costs
/// the same however long the list is. The index holds copies of the facts, so it stays whole while
/// an update works on the library.
class Index {
public:
    explicit Index(Onglets onglets) : onglets_(std::move(onglets)) {}

    const Onglets& onglets() const { return onglets_; }

    std::size_t nb_éléments(const Liste& liste) const;
    /// The item on line `ligne`, counted from 0; nothing past the end.
    std::optional<ÉlémentId> trouve_nième(const Liste& liste, std::size_t ligne) const;
    /// Null if there is no such item any more. Valid until the index next changes.
    const Élément* élément(ÉlémentId id) const;
    /// The left tabs of "Dossiers", in order of first appearance.
    const std::vector<std::string>& dossiers() const { return contenu_.dossiers; }

    /// Indexes `biblio` afresh. `respire` is called often; the old lists stand until the end.
    void alimenter_btree(const library::BiblioCtx& biblio, const std::function<void()>& respire);

    ÉlémentId ajoute(Élément élément);
    /// The item keeps its id and goes to the lists and the line where it now belongs.
    void remplace(ÉlémentId id, Élément élément);
    void retire(ÉlémentId id);

private:
    using Place = std::uint32_t;

    struct Entrée {
        std::string clé;
        std::optional<Élément> élément;
    };

    struct Contenu {
        std::vector<Entrée> entrées;
        std::map<Liste, std::vector<Place>> listes;
        std::vector<std::string> dossiers;

        bool précède(Place a, Place b) const;
    };

    std::vector<Liste> listes_de(const Élément& élément) const;
    void inscrit(Place place, Élément élément);

    Onglets onglets_;
    Contenu contenu_;
    std::uint32_t génération_ = 1;
};

} // namespace kavel::store
