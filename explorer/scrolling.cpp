/*
 * Computes list positions from plain numbers: the line under the mouse, the shortened name, and
 * the new first line after a step, a page or a shrinking. The caller holds the position and stores
 * the result.
 */
#include "explorer/scrolling.h"

namespace kavel::explorer {

std::optional<std::size_t> ligne_sous(int y, std::size_t lignes)
{
    if (y < 0)
        return std::nullopt;
    // The band left under the last line drawn addresses the next item, which is not drawn.
    const auto ligne = static_cast<std::size_t>(y / hauteur_ligne);
    if (ligne > lignes)
        return std::nullopt;
    return ligne;
}

std::string coupe_nom(std::string_view nom, std::size_t largeur)
{
    if (nom.size() <= largeur || largeur < 3)
        return std::string(nom);
    std::string coupé(nom.substr(0, largeur - 3));
    coupé += "...";
    return coupé;
}

std::size_t ligne_suivante(std::size_t premier, std::size_t nombre, std::size_t lignes)
{
    // The test keeps the unsigned subtraction from wrapping when the list is shorter than
    // `premier`.
    const std::size_t restants = nombre > premier ? nombre - premier : 0;
    return restants <= lignes ? premier : premier + 1;
}

std::size_t ligne_précédente(std::size_t premier)
{
    return premier > 0 ? premier - 1 : 0;
}

std::size_t page_suivante(std::size_t premier, std::size_t nombre)
{
    const std::size_t restants = nombre > premier ? nombre - premier : 0;
    if (restants <= lignes_page)
        return premier;
    if (restants >= 2 * lignes_page)
        return premier + lignes_page;
    // From 0 in a list of 40, the move is 40 - 27 = 13, showing items 13 to 39.
    return premier + restants - lignes_page;
}

std::size_t page_précédente(std::size_t premier)
{
    return premier >= lignes_page ? premier - lignes_page : 0;
}

std::size_t recule(std::size_t premier)
{
    return ligne_précédente(premier);
}

std::size_t ramène(std::size_t premier, std::size_t nombre, std::size_t lignes)
{
    if (premier < nombre)
        return premier;
    return nombre > lignes ? nombre - lignes : 0;
}

} // namespace kavel::explorer
