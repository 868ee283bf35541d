#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "explorer/pictures.h"
#include "platform/os/geometry.h"

/// What the agenda draws over its background picture: the tab labels and marks, the titles and the
/// frames of the lists. The lists paint themselves.
namespace kavel::explorer {

/// What decides the decorations.
struct ÉtatPage {
    std::optional<std::string> onglet;
    std::optional<std::string> onglet_gauche;
    std::vector<std::string> onglets_gauches;
    /// The category lists, in order, and where they stand.
    std::vector<std::pair<std::string, os::Rect>> catégories;
    /// Every list window, categories first.
    std::vector<os::Rect> listes;
    std::optional<std::string> utilisateur;
    bool saisie_url = false;
    /// The mark line of the first painting is black, those of later ones gray like the frames.
    bool première_peinture = false;
};

/// A text whose position is the left end of its baseline, in the task window's bold font.
struct Texte {
    os::Point position;
    std::string texte;
    os::Colour couleur;
};
struct Image {
    Picture image;
    os::Point position;
};
/// A one-pixel line from `début` to `fin`, both drawn.
struct Trait {
    os::Point début, fin;
    os::Colour couleur;
};
/// A one-pixel outline of the rectangle's edges.
struct Cadre {
    os::Rect rect;
    os::Colour couleur;
};
using Dessin = std::variant<Texte, Image, Trait, Cadre>;

std::vector<Dessin> décorations(const ÉtatPage& page);

} // namespace kavel::explorer
