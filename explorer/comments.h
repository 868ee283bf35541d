#pragma once

#include <string>
#include <string_view>

/// The texts of a comment window.
namespace kavel::explorer {

/// A comment as a multi-line field shows it: every line ended by CR LF.
std::string texte_pour_édition(std::string_view commentaire);

/// What the field gives back, as the library keeps it: unchanged text stays byte for byte what it was,
/// so that opening and validating a comment changes nothing.
std::string texte_édité(std::string_view édité, std::string_view ancien);

} // namespace kavel::explorer
