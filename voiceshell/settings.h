#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <tuple>

#include "platform/facts/fact_text.h"
#include "platform/facts/table.h"

// The shell's own settings files: the speech settings (kv.bre), the assistant's configuration
// (kavel.cfg) and the bubble's fonts (kavel.pol).

namespace kavel::voiceshell {

template<const char* Nom>
struct Drapeau {
    static constexpr auto functor = Nom;
};
template<const char* Nom>
struct Texte {
    std::string texte;
    static constexpr auto functor = Nom;
    auto fields() { return std::tie(texte); }
};
template<const char* Nom>
struct DeuxTextes {
    std::string premier, second;
    static constexpr auto functor = Nom;
    auto fields() { return std::tie(premier, second); }
};

namespace noms {
inline constexpr char parole_wav[] = "parole_wav";
inline constexpr char base_recente[] = "base_recente";
inline constexpr char repertoire_courant[] = "repertoire_courant";
inline constexpr char synthese_elan[] = "synthese_elan";
inline constexpr char reconnaissance_vocale[] = "reconnaissance_vocale";
inline constexpr char blocage[] = "blocage_reconnaissance_pendant_synthese";
inline constexpr char exec_mem[] = "exec_mem";
inline constexpr char site_vocal[] = "site_vocal";
} // namespace noms

struct LargeurHauteurKavel {
    std::int32_t largeur = 0, hauteur = 0;
    static constexpr auto functor = "largeur_hauteur_kavel";
    auto fields() { return std::tie(largeur, hauteur); }
};

/// kv.bre. Only recordings mode is read; the rest is kept for the speech side's own tools.
struct RéglagesParole {
    facts::Table<Drapeau<noms::parole_wav>> parole_wav;
    facts::Table<Texte<noms::base_recente>> base_recente;
    facts::Table<Texte<noms::repertoire_courant>> repertoire_courant;
    facts::Table<Drapeau<noms::synthese_elan>> synthese_elan;
    facts::Table<Drapeau<noms::reconnaissance_vocale>> reconnaissance_vocale;
    facts::Table<Drapeau<noms::blocage>> blocage_reconnaissance_pendant_synthese;
    facts::Table<LargeurHauteurKavel> largeur_hauteur_kavel;

    static constexpr auto fichier = "kv.bre";
    auto tables()
    {
        return std::tie(parole_wav, base_recente, repertoire_courant, synthese_elan, reconnaissance_vocale,
                        blocage_reconnaissance_pendant_synthese, largeur_hauteur_kavel);
    }
};

/// kavel.cfg: programs already located, and the assistant's web site.
struct ConfigAssistant {
    facts::Table<DeuxTextes<noms::exec_mem>> exec_mem;
    facts::Table<DeuxTextes<noms::site_vocal>> site_vocal;

    static constexpr auto fichier = "kavel.cfg";
    auto tables() { return std::tie(exec_mem, site_vocal); }
};

/// A font of the bubble. In kavel.pol it is a block of bytes: the size in points and the weight as
/// 32-bit little-endian integers, one byte for italics, then the face name in Windows-1252.
struct DescripteurPolice {
    std::int32_t hauteur = 16;
    std::int32_t graisse = 400;
    bool italique = false;
    std::string nom = "Arial";

    bool operator==(const DescripteurPolice&) const = default;
};
std::string en_octets(const DescripteurPolice& police);
/// Nothing when the bytes are no font descriptor.
std::optional<DescripteurPolice> depuis_octets(std::string_view octets);

struct FontDéduc {
    facts::Binary police;
    static constexpr auto functor = "font_déduc";
    auto fields() { return std::tie(police); }
};
struct FontQuest {
    facts::Binary police;
    static constexpr auto functor = "font_quest";
    auto fields() { return std::tie(police); }
};

/// kavel.pol: the fonts of the deductions and answers, and of the question.
struct PolicesBulle {
    facts::Table<FontDéduc> font_déduc;
    facts::Table<FontQuest> font_quest;

    static constexpr auto fichier = "kavel.pol";
    auto tables() { return std::tie(font_déduc, font_quest); }
};

} // namespace kavel::voiceshell
