#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "explorer/pictures.h"
#include "platform/os/geometry.h"

/// Where everything stands on the agenda. Rectangles are in the task window's client pixels.
namespace kavel::explorer {

/// The control identifiers of the agenda's picture buttons.
namespace bouton {
inline constexpr int utilisateurs = 10028;
inline constexpr int quitter = 10040;
inline constexpr int réduction = 10042;
inline constexpr int page_haut = 10043;
inline constexpr int ligne_haut = 10044;
inline constexpr int ligne_bas = 10045;
inline constexpr int page_bas = 10046;
inline constexpr int màj = 10062;
inline constexpr int sélection_haut = 10063;
inline constexpr int sélection_bas = 10064;
inline constexpr int commentaire_docu = 10065;
inline constexpr int màj_globale = 10066;
inline constexpr int kavel_droite = 10067;
inline constexpr int kavel_gauche = 10068;
inline constexpr int nouvelle_url = 10069;
inline constexpr int aide_url = 10070;
inline constexpr int valide_url = 10071;
inline constexpr int annule_url = 10072;
inline constexpr int supprime_url = 10073;
} // namespace bouton

struct BoutonImage {
    int id;
    os::Rect rect;
    Picture image;
};

/// The 34 picture buttons in the order of their creation.
inline constexpr auto boutons = std::to_array<BoutonImage>({
    {10043, {250, 90, 270, 110}, Picture::pageup},        {10044, {250, 40, 270, 60}, Picture::lineup},
    {10045, {250, 390, 270, 410}, Picture::linedown},     {10046, {250, 340, 270, 360}, Picture::pagedown},
    {10047, {565, 34, 585, 54}, Picture::lineup},         {10048, {565, 76, 585, 96}, Picture::linedown},
    {10049, {565, 156, 585, 176}, Picture::linedown},     {10050, {565, 114, 585, 134}, Picture::lineup},
    {10051, {565, 55, 585, 75}, Picture::commentaire},    {10052, {565, 135, 585, 155}, Picture::commentaire},
    {10040, {565, 446, 584, 467}, Picture::quitter},      {10053, {565, 236, 585, 256}, Picture::linedown},
    {10054, {565, 215, 585, 235}, Picture::commentaire},  {10055, {565, 194, 585, 214}, Picture::lineup},
    {10056, {565, 316, 585, 336}, Picture::linedown},     {10057, {565, 295, 585, 315}, Picture::commentaire},
    {10058, {565, 274, 585, 294}, Picture::lineup},       {10059, {565, 396, 585, 416}, Picture::linedown},
    {10060, {565, 375, 585, 395}, Picture::commentaire},  {10061, {565, 354, 585, 374}, Picture::lineup},
    {10062, {207, 446, 227, 469}, Picture::màj},          {10063, {565, 90, 585, 110}, Picture::lineup},
    {10064, {565, 340, 585, 360}, Picture::linedown},     {10065, {565, 215, 585, 235}, Picture::commentaire},
    {10066, {227, 446, 248, 469}, Picture::màjg},         {10042, {546, 446, 565, 467}, Picture::réduction},
    {10067, {356, 437, 386, 467}, Picture::kavel},        {10068, {47, 437, 77, 467}, Picture::kavel},
    {10028, {527, 446, 546, 467}, Picture::utilisateurs}, {10069, {248, 446, 268, 469}, Picture::url},
    {10070, {155, 229, 175, 249}, Picture::pointi},       {10071, {185, 229, 205, 249}, Picture::validurl},
    {10072, {215, 229, 235, 249}, Picture::annulurl},     {10073, {268, 446, 288, 469}, Picture::supprurl},
});

const BoutonImage* bouton_image(int id);

/// One category of the right page: its buttons and its list.
struct CatégorieBoutons {
    std::string_view catégorie;
    int haut, commentaire, bas;
    os::Rect liste;
};

/// In the order in which the lists are tried as drop targets.
inline constexpr auto catégories = std::to_array<CatégorieBoutons>({
    {"Jeux", 10047, 10051, 10048, {360, 35, 560, 95}},
    {"Travail", 10050, 10052, 10049, {360, 115, 560, 175}},
    {"Communication", 10055, 10054, 10053, {360, 195, 560, 255}},
    {"Culture", 10058, 10057, 10056, {360, 275, 560, 335}},
    {"Perso", 10061, 10060, 10059, {360, 355, 560, 415}},
});

const CatégorieBoutons* catégorie_du_bouton(int id);

/// The three kinds of page.
enum class Disposition { programmes, favoris, documents };

Disposition disposition_de(std::string_view onglet);

/// The left list of "Logiciels" and "Internet".
inline constexpr os::Rect liste_gauche{26, 33, 245, 417};
inline constexpr os::Rect liste_documents{45, 33, 245, 417};
inline constexpr os::Rect liste_sélection{360, 33, 560, 417};

/// A main tab of the column on the right edge.
struct OngletPrincipal {
    std::string_view nom;
    os::Rect zone; ///< Every edge belongs to it.
    std::string_view étiquette;
    os::Point début_étiquette;
    int y; ///< The tab's position: its mark and its line hang from it.
};

inline constexpr auto onglets_principaux = std::to_array<OngletPrincipal>({
    {"Logiciels", {597, 12, 611, 63}, "Logici", {601, 20}, 17},
    {"Textes", {597, 77, 611, 132}, "Textes", {601, 82}, 83},
    {"Images", {597, 142, 611, 200}, "Images", {601, 150}, 149},
    {"Sons", {597, 207, 611, 266}, " Sons", {601, 218}, 217},
    {"Internet", {597, 272, 611, 333}, "Intern", {601, 286}, 284},
    {"Autres", {597, 337, 611, 401}, "Autres", {601, 352}, 351},
});

/// The main tab under the point, if any.
const OngletPrincipal* onglet_touché(os::Point point);
const OngletPrincipal* onglet_principal(std::string_view nom);

/// The left tab under the point among the first `nombre`, counted from 0. The bands are wider than the
/// drawn slots: the first one reaches above the window.
std::optional<std::size_t> onglet_gauche_touché(os::Point point, std::size_t nombre);

/// Where the labels of the left tabs are drawn; an eighth left tab has no slot.
inline constexpr auto fentes_gauches = std::to_array<int>({13, 79, 147, 215, 283, 349, 417});

/// A vertical label: one character per line, 9 pixels apart.
inline constexpr int pas_étiquette = 9;
/// The label of a left tab: its first six characters.
std::string_view étiquette_gauche(std::string_view nom);

/// What a layout hides and then shows; the other buttons keep their state.
struct Visibilité {
    std::span<const int> cachés;
    std::span<const int> montrés;
};

Visibilité visibilité(Disposition disposition);

/// While the URL entry is open, the left list makes way for the entry and its scroll buttons go.
inline constexpr auto défilement_gauche = std::to_array<int>({10044, 10045, 10043, 10046});
/// Shown only while the URL entry is open: they lie inside the left list.
inline constexpr auto boutons_saisie_url = std::to_array<int>({10070, 10071, 10072});

/// The fields of the URL entry.
inline constexpr int champ_nom_url = 11001;
inline constexpr int champ_adresse_url = 11002;
inline constexpr os::Rect rect_nom_url{26, 95, 245, 132};
inline constexpr os::Rect rect_adresse_url{26, 155, 245, 205};

/// The start screen's user tabs.
inline os::Rect onglet_utilisateur(std::size_t i)
{
    const int haut = 40 + 28 * static_cast<int>(i);
    return {440, haut, 600, haut + 24};
}

/// The task window's outer rectangle when no usable one was saved.
inline constexpr os::Rect position_par_défaut{30, 50, 656, 534};

} // namespace kavel::explorer
