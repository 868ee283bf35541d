/*
 * Converts a bubble font to the byte block kept in the settings and back, refusing on reading any
 * block whose length, size, weight or name is out of bounds.
 */
#include "voiceshell/settings.h"

namespace kavel::voiceshell {

namespace {

void ajoute_entier(std::string& out, std::int32_t n)
{
    // Shifting an unsigned value keeps negative numbers well defined. 400, or 0x190, is written as
    // 90 01 00 00.
    auto u = static_cast<std::uint32_t>(n);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

std::int32_t lit_entier(std::string_view octets)
{
    std::uint32_t u = 0;
    // The caller must supply four bytes. Without the unsigned char step, a byte such as 0x90 could
    // be sign-extended and overwrite the higher bits.
    for (int i = 0; i < 4; ++i)
        u |= static_cast<std::uint32_t>(static_cast<unsigned char>(octets[i])) << (8 * i);
    return static_cast<std::int32_t>(u);
}

} // namespace

std::string en_octets(const DescripteurPolice& police)
{
    std::string out;
    ajoute_entier(out, police.hauteur);
    ajoute_entier(out, police.graisse);
    out.push_back(police.italique ? 1 : 0);
    out += police.nom;
    return out;
}

std::optional<DescripteurPolice> depuis_octets(std::string_view octets)
{
    constexpr std::size_t en_tête = 9, nom_max = 31;
    // The name needs at least one byte, so blocks of 10 to 40 bytes pass. This test also guards
    // the fixed reads below.
    if (octets.size() <= en_tête || octets.size() > en_tête + nom_max)
        return std::nullopt;
    DescripteurPolice police{lit_entier(octets), lit_entier(octets.substr(4)), octets[8] != 0,
                             std::string(octets.substr(en_tête))};
    if (police.hauteur < 6 || police.hauteur > 72 || police.graisse < 0 || police.graisse > 1000 ||
        police.nom.find('\0') != std::string::npos)
        return std::nullopt;
    return police;
}

} // namespace kavel::voiceshell
