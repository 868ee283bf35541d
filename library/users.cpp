#include "library/users.h"

#include <algorithm>
#include <array>

#include "library/user_library.h"
#include "platform/text/runtime_error.h"

namespace kavel::library {

namespace {

constexpr std::string_view caractères_interdits = "\\/:*?\"<>|";

char capitale_ascii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

/// Windows opens a device for these names whatever extension follows them.
bool nom_de_périphérique(std::string_view nom)
{
    nom = nom.substr(0, nom.find('.'));
    while (!nom.empty() && nom.back() == ' ')
        nom.remove_suffix(1);
    std::string capitales(nom);
    std::ranges::transform(capitales, capitales.begin(), capitale_ascii);
    constexpr std::array<std::string_view, 4> simples = {"CON", "PRN", "AUX", "NUL"};
    if (std::ranges::find(simples, capitales) != simples.end())
        return true;
    if (capitales.size() != 4 || (!capitales.starts_with("COM") && !capitales.starts_with("LPT")))
        return false;
    const auto chiffre = static_cast<unsigned char>(capitales[3]);
    // The superscript digits of the code page count as digits for the system.
    return (chiffre >= '0' && chiffre <= '9') || chiffre == 0xB9 || chiffre == 0xB2 || chiffre == 0xB3;
}

std::string fichier(std::string_view utilisateur, std::string_view extension)
{
    if (!nom_utilisateur_valide(utilisateur))
        throw RuntimeError(erreur_nom_utilisateur,
                           "Nom d'utilisateur invalide : " + std::string(utilisateur));
    return std::string(utilisateur) + std::string(extension);
}

} // namespace

bool nom_utilisateur_valide(std::string_view nom)
{
    if (!contient_un_mot(nom))
        return false;
    for (char c : nom) {
        if (static_cast<unsigned char>(c) < 32 || c == 127 ||
            caractères_interdits.find(c) != std::string_view::npos)
            return false;
    }
    // "memdba" stays refused: the name was kept for the engine's own context file, which the program no
    // longer writes, and user lists and contexts already stored were made under that refusal.
    std::string capitales(nom);
    std::ranges::transform(capitales, capitales.begin(), capitale_ascii);
    return !nom_de_périphérique(nom) && capitales != "MEMDBA";
}

std::string fichier_ctx(std::string_view utilisateur)
{
    return fichier(utilisateur, ".ctx");
}

std::string fichier_copie(std::string_view utilisateur)
{
    return fichier(utilisateur, ".~cx");
}

std::string fichier_sig(std::string_view utilisateur)
{
    return fichier(utilisateur, ".sig");
}

} // namespace kavel::library
