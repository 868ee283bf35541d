/*
 * Names the artwork and ties each name to its bitmap by position alone: the enumerator's value is
 * the index of its path in the file table. Both lists therefore have to change together and in the
 * same order.
 */
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace kavel::explorer {

/// The explorer's artwork, in the order of `picture_files`.
enum class Picture {
    // Values run from 0 without gaps: `commentaire` is 6 and picks the seventh path,
    // "agenda\\commentaire.bmp".
    agenda0,
    agenda,
    lineup,
    linedown,
    pageup,
    pagedown,
    commentaire,
    kavel,
    quitter,
    màj,
    gauche,
    màjg,
    réduction,
    kavel_générale,
    quitter_couverture,
    utilisateurs,
    url,
    pointi,
    validurl,
    annulurl,
    fermodifs,
    del_utilisateur,
    supprurl,
    validcarr,
    annulcarr,
    basonglet,
    basongletgauche,
    maj_mesdocs,
    maj_disquecourant,
    maj_disquesdurs,
    // Has to stay last, since the check on the table's size counts from it: value 30, so 31 files.
    nouvelutilisateur,
};

/// The file of each picture, relative to the product's folder.
inline constexpr auto picture_files = std::to_array<std::string_view>({
    "agenda\\folvkavel1c1.bmp",
    "agenda\\folvkavel1e.bmp",
    "agenda\\lineup.bmp",
    "agenda\\linedown.bmp",
    "agenda\\pageup.bmp",
    "agenda\\pagedown.bmp",
    "agenda\\commentaire.bmp",
    "agenda\\kavel.bmp",
    "agenda\\quitter.bmp",
    "agenda\\mise-à-jour.bmp",
    "agenda\\onglets gauche1.bmp",
    "agenda\\mise-à-jour globale.bmp",
    "agenda\\réduction.bmp",
    "agenda\\kavel générale.bmp",
    "agenda\\quitter couverture.bmp",
    "agenda\\changement utilisateur.bmp",
    "agenda\\url.bmp",
    "agenda\\point-interrogation.bmp",
    "agenda\\validation_url.bmp",
    "agenda\\annulation_url.bmp",
    "agenda\\fermeture_modifs.bmp",
    "agenda\\suppression utilisateur.bmp",
    "agenda\\suppression url.bmp",
    "agenda\\validation_carrée.bmp",
    "agenda\\fermeture_carrée.bmp",
    "agenda\\bas onglet.bmp",
    "agenda\\bas onglet gauche.bmp",
    "agenda\\maj_mesdocs.bmp",
    "agenda\\maj_disquecourant.bmp",
    "agenda\\maj_disquesdurs.bmp",
    "agenda\\nouvel utilisateur.bmp",
});

// Stops the build when a picture is added to one list only. It compares sizes, so two paths
// swapped in the table would still pass.
static_assert(picture_files.size() == static_cast<std::size_t>(Picture::nouvelutilisateur) + 1);

} // namespace kavel::explorer
