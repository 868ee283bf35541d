/*
 * Reads typed values out of the settings facts (list colours, bubble texts, the window's position)
 * and guards the file they come from. Loading sets a mark that saving requires, so a load has to
 * succeed before anything is written. The last function runs the closing steps one by one, each
 * shielded from the failure of another.
 */
#include "explorer/settings.h"

#include <algorithm>

#include "explorer/layout.h"
#include "platform/facts/fact_file.h"

namespace kavel::explorer {
namespace {

std::optional<os::Colour> couleur(const Réglages& réglages, std::string_view nom)
{
    const Couleur* c = réglages.couleur.first([&](const Couleur& c) { return c.nom == nom; });
    if (!c)
        return std::nullopt;
    // Values outside a byte are clamped, not wrapped: 300 becomes 255 and -4 becomes 0.
    auto octet = [](std::int32_t v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
    return os::Colour::rgb(octet(c->rouge), octet(c->vert), octet(c->bleu));
}

} // namespace

std::optional<CouleursListes> couleurs_listes(const Réglages& réglages)
{
    auto fond = couleur(réglages, "listes");
    auto sélection = couleur(réglages, "sélection");
    auto texte = couleur(réglages, "texte_liste");
    // All three colours or none, so that a list never mixes saved colours with others.
    if (!fond || !sélection || !texte)
        return std::nullopt;
    return CouleursListes{*fond, *sélection, *texte};
}

// The pointer leads into `réglages`, so it must not be kept past a change to the bubbles. Null
// when no bubble has the number.
const std::string* bulle(const Réglages& réglages, int numéro)
{
    const Bulle* b = réglages.bulle.first([&](const Bulle& b) { return b.numéro == numéro; });
    return b ? &b->texte : nullptr;
}

const std::string* aide_url(const Réglages& réglages)
{
    const AideUrl* a = réglages.aide_url.first();
    return a ? &a->texte : nullptr;
}

// The button's identifier gives a bubble number, and that number the text. For some buttons the
// tab's name is added directly: `màj` on "Images" shows text 5 followed by "Images". Nothing is
// shown when the text is missing, or when the name is needed and no tab is chosen.
std::optional<std::string> texte_bulle(const Réglages& réglages, int id,
                                       const std::optional<std::string>& onglet)
{
    struct Bulle {
        int bouton, numéro;
        bool avec_onglet;
    };
    static constexpr Bulle bulles[] = {
        {bouton::kavel_gauche, 3, true}, {bouton::kavel_droite, 4, true},  {bouton::màj, 5, true},
        {bouton::quitter, 6, false},     {bouton::utilisateurs, 7, false}, {bouton::nouvelle_url, 8, false},
        {bouton::réduction, 9, false},   {bouton::aide_url, 10, false},    {bouton::valide_url, 11, false},
        {bouton::annule_url, 12, false}, {bouton::màj_globale, 13, false}, {bouton::supprime_url, 14, false},
    };
    for (const Bulle& b : bulles) {
        if (b.bouton != id)
            continue;
        const std::string* texte = bulle(réglages, b.numéro);
        if (!texte || (b.avec_onglet && !onglet))
            return std::nullopt;
        return b.avec_onglet ? *texte + *onglet : *texte;
    }
    return std::nullopt;
}

os::Rect position_initiale(const Réglages& réglages, const std::function<bool(os::Rect)>& visible)
{
    for (const PositionExplorateur& p : réglages.position_explorateur) {
        // Records this far left are passed over. The first other one decides alone: if it is not
        // visible, the default is used and later records are not tried.
        if (p.rect.gauche <= -1000)
            continue;
        const os::Rect rect{p.rect.gauche, p.rect.haut, p.rect.droite, p.rect.bas};
        return visible(rect) ? rect : position_par_défaut;
    }
    return position_par_défaut;
}

void retiens_position(Réglages& réglages, os::Rect rect)
{
    // Cleared first, so that a single position remains for the next start to find.
    réglages.position_explorateur.clear();
    réglages.position_explorateur.append({{rect.left, rect.top, rect.right, rect.bottom}});
}

void charge(os::Files& fichiers, std::string_view chemin, Réglages& réglages)
{
    facts::consult(fichiers, chemin, réglages);
    // Set only once the reading has returned: if it throws, a later `enregistre` leaves the file
    // as it was.
    réglages.lu = true;
}

void enregistre(os::Files& fichiers, std::string_view chemin, const Réglages& réglages)
{
    if (à_réécrire(réglages))
        facts::save(fichiers, chemin, réglages);
}

bool à_réécrire(const Réglages& réglages)
{
    // Settings without colours or disk-space facts are taken as incomplete and are not written
    // over the file.
    return réglages.lu && !réglages.couleur.empty() && !réglages.espace_disque.empty();
}

void étapes_de_fin(std::span<const std::function<void()>> étapes,
                   const std::function<void(const std::exception&)>& signale)
{
    for (const auto& étape : étapes) {
        // The try is inside the loop, so a step that fails is reported and the following ones
        // still run, in order.
        try {
            étape();
        } catch (const std::exception& erreur) {
            signale(erreur);
        }
    }
}

} // namespace kavel::explorer
