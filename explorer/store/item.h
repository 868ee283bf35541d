#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "library/user_library.h"

namespace kavel::store {

/// A library fact that a list can show.
using Élément =
    std::variant<library::Exed, library::Exe, library::Docu, library::LnkDossier, library::DocuNet>;

/// Names an item through any number of edits. Once the item is deleted or the index is rebuilt
/// (an update, another user) it names nothing, and never another item.
struct ÉlémentId {
    std::uint32_t génération = 0;
    std::uint32_t place = 0;

    bool operator==(const ÉlémentId&) const = default;
};

/// What a list shows: a program's or a favourite's name, a document's selection name or else its
/// file name with the extension.
std::string_view nom_affiché(const Élément& élément);
std::string_view nom_affiché(const library::Exed& exed);
std::string_view nom_affiché(const library::Exe& exe);
std::string_view nom_affiché(const library::Docu& docu);
std::string_view nom_affiché(const library::LnkDossier& lnk);
std::string_view nom_affiché(const library::DocuNet& favori);

/// A program's target, a document's path, a favourite's address.
const std::string& cible(const Élément& élément);

/// Names one list of the agenda. A list that nothing was ever put in is simply empty.
struct Liste {
    enum class Genre { divers, programmes, favoris, documents, sélection };

    Genre genre = Genre::divers;
    std::string onglet; ///< Of the two documents lists only.
    std::string nom;    ///< The category or the left tab.

    /// The programs that are not filed.
    static Liste divers() { return {Genre::divers, {}, {}}; }
    static Liste programmes(std::string_view catégorie)
    {
        return {Genre::programmes, {}, std::string(catégorie)};
    }
    /// "URL" for the favourites that are not filed.
    static Liste favoris(std::string_view catégorie) { return {Genre::favoris, {}, std::string(catégorie)}; }
    /// The documents that were found and are not selected.
    static Liste documents(std::string_view onglet, std::string_view onglet_gauche)
    {
        return {Genre::documents, std::string(onglet), std::string(onglet_gauche)};
    }
    static Liste sélection(std::string_view onglet, std::string_view onglet_gauche)
    {
        return {Genre::sélection, std::string(onglet), std::string(onglet_gauche)};
    }

    auto operator<=>(const Liste&) const = default;
};

} // namespace kavel::store
