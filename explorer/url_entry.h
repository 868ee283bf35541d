#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace kavel::store {
class Bibliothèque;
}

/// The favourite entry: a name and an address typed by hand.
namespace kavel::explorer {

inline constexpr std::string_view adresse_initiale = "http://www.";
inline constexpr std::string_view indice_nom = "Ajouter un nom ici";
inline constexpr std::string_view indice_adresse = "Ajouter une URL ici";

/// Whether a text holds anything but blanks, line breaks and the end-of-file byte.
bool a_un_mot(std::string_view texte);

enum class Champ { nom, adresse };

/// What an entry that cannot be validated yet shows: hint texts, selected, in the empty fields.
struct SaisieIncomplète {
    bool son_erreur;
    bool indice_nom;
    bool indice_adresse;
    Champ focus;
};

/// Nothing when both fields are filled and the favourite can be added as typed.
std::optional<SaisieIncomplète> vérifie_saisie(std::string_view nom, std::string_view adresse);

/// Validating the entry: checks the two texts and, when both are filled, adds the favourite as typed,
/// unfiled. Nothing when it was added; else what the fields must show, and the library is left as it was.
/// `trace` takes the developer's trace lines.
std::optional<SaisieIncomplète> voir_nouvelle_url(store::Bibliothèque& bibliothèque, std::string nom,
                                                  std::string adresse,
                                                  const std::function<void(std::string_view)>& trace);

/// What a right click pastes into the address field: the clipboard, if it holds a word.
std::optional<std::string_view> à_coller(std::string_view presse_papiers);

} // namespace kavel::explorer
