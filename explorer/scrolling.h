#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

/// The lines of a list window and how its first visible line moves. Every value counts items, 0 being
/// the top of the list.
namespace kavel::explorer {

/// A page of the tall lists.
inline constexpr std::size_t lignes_page = 27;
/// The lines of a category list.
inline constexpr std::size_t lignes_catégorie = 4;

inline constexpr int hauteur_ligne = 14;
inline constexpr int marge_ligne = 2;
/// Line i has its baseline at 13 + 14 i.
constexpr int ligne_base(std::size_t i)
{
    return 13 + hauteur_ligne * static_cast<int>(i);
}

/// The window line under ordinate `y`; the few pixels under the last of `lignes` lines address one more line,
/// unseen. Nothing outside the window.
std::optional<std::size_t> ligne_sous(int y, std::size_t lignes);

/// A name as a list shows it: one longer than `largeur` ends in "..." within it.
std::string coupe_nom(std::string_view nom, std::size_t largeur);

/// One line down: nothing moves while everything from the first visible line on is shown.
std::size_t ligne_suivante(std::size_t premier, std::size_t nombre, std::size_t lignes);
std::size_t ligne_précédente(std::size_t premier);
/// One page down: by a page, or so far that the last page is full.
std::size_t page_suivante(std::size_t premier, std::size_t nombre);
std::size_t page_précédente(std::size_t premier);

/// After an item has left a list: the list starts one item earlier, so that one scrolled to its end stays
/// filled.
std::size_t recule(std::size_t premier);

/// A first line that the list has shrunk under (another user, an update, a deletion) comes back to show
/// the last page; any other stays.
std::size_t ramène(std::size_t premier, std::size_t nombre, std::size_t lignes);

/// A held scroll button steps at the press, then after this wait, then at every repeat.
inline constexpr int attente_répétition_ms = 500;
inline constexpr int période_répétition_ms = 50;

} // namespace kavel::explorer
