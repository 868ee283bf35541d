#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>

#include "explorer/store/disk_check.h"
#include "platform/facts/table.h"
#include "platform/os/files.h"
#include "platform/os/geometry.h"

namespace kavel::explorer {

/// An RGB colour by name: "listes", "sélection" and "texte_liste" are the lists'.
struct Couleur {
    std::string nom;
    std::int32_t rouge = 0, vert = 0, bleu = 0;

    static constexpr auto functor = "couleur";
    auto fields() { return std::tie(nom, rouge, vert, bleu); }
};

/// Kept with the file; nothing reads it.
struct Copyright {
    std::string texte;

    static constexpr auto functor = "copyright";
    auto fields() { return std::tie(texte); }
};

/// The text of hover label `numéro`.
struct Bulle {
    std::int32_t numéro = 0;
    std::string texte;

    static constexpr auto functor = "bulle";
    auto fields() { return std::tie(numéro, texte); }
};

/// The help of the favourite entry.
struct AideUrl {
    std::string texte;

    static constexpr auto functor = "aide_url";
    auto fields() { return std::tie(texte); }
};

struct Rct {
    std::int32_t gauche = 0, haut = 0, droite = 0, bas = 0;

    static constexpr auto functor = "rct";
    auto fields() { return std::tie(gauche, haut, droite, bas); }
};

/// The task window's outer rectangle, in screen pixels, when the last run ended.
struct PositionExplorateur {
    Rct rect;

    static constexpr auto functor = "position_explorateur";
    auto fields() { return std::tie(rect); }
};

/// The explorer's settings, folvarin.ini. Saved in this order whatever the order read.
struct Réglages {
    facts::Table<Couleur> couleur;
    facts::Table<Copyright> copyright;
    facts::Table<Bulle> bulle;
    facts::Table<AideUrl> aide_url;
    facts::Table<PositionExplorateur> position_explorateur;
    facts::Table<store::EspaceDisque> espace_disque;

    /// Whether the file was read to its end: only then is it written back.
    bool lu = false;

    static constexpr auto fichier = "folvarin.ini";
    auto tables()
    {
        return std::tie(couleur, copyright, bulle, aide_url, position_explorateur, espace_disque);
    }
};

/// Reads the file into empty settings. Throws if it cannot be read or is malformed; the settings then
/// stay unread.
void charge(os::Files& fichiers, std::string_view chemin, Réglages& réglages);
/// Writes them back if `à_réécrire`; throws if the file cannot be written.
void enregistre(os::Files& fichiers, std::string_view chemin, const Réglages& réglages);

/// The colours of the lists.
struct CouleursListes {
    os::Colour fond, sélection, texte;
};

/// Nothing unless all three are set.
std::optional<CouleursListes> couleurs_listes(const Réglages& réglages);

/// The text of hover label `numéro`, if it is set.
const std::string* bulle(const Réglages& réglages, int numéro);
const std::string* aide_url(const Réglages& réglages);

/// The hover label of a picture button; some name the tab after their text. Nothing without its
/// setting, or without a tab for those.
std::optional<std::string> texte_bulle(const Réglages& réglages, int bouton,
                                       const std::optional<std::string>& onglet);

/// Where the task window opens: the first saved rectangle that was not left by a minimised window and
/// that some monitor shows, or else the default one.
os::Rect position_initiale(const Réglages& réglages, const std::function<bool(os::Rect)>& visible);

/// Records where the window stands now.
void retiens_position(Réglages& réglages, os::Rect rect);

/// The file is written back only when it was read whole and held its colours and its disk-space setting (a
/// "NON" at the disk question takes the latter away for the run).
bool à_réécrire(const Réglages& réglages);

/// Runs each step of a shutdown in turn: an error is reported and the next step still runs.
void étapes_de_fin(std::span<const std::function<void()>> étapes,
                   const std::function<void(const std::exception&)>& signale);

} // namespace kavel::explorer
