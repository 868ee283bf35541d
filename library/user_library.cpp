/*
 * Answers small questions about a user's library facts: whether a text is blank, what a selected
 * item is called, and which address a name opens.
 */
#include "library/user_library.h"

#include <algorithm>

namespace kavel::library {

bool contient_un_mot(std::string_view texte)
{
    return std::ranges::any_of(texte, [](char c) {
        return c != ' ' && c != '\t' && c != '\n' && c != '\v' && c != '\f' && c != '\r' && c != 26;
    });
}

bool Docu::sélectionné() const
{
    return contient_un_mot(nom_sélection);
}

std::string_view LnkDossier::nom_sans_préfixe() const
{
    std::string_view reste = nom;
    // Strips one prefix of three bytes; a fourth 0x95 would stay in the name.
    if (reste.starts_with(préfixe_sélection))
        reste.remove_prefix(préfixe_sélection.size());
    return reste;
}

std::string voir_si_net(const BiblioCtx& biblio, std::string_view élément)
{
    // A `net` fact wins over a `uuu` fact of the same name.
    if (const Net* net = biblio.net.first([&](const Net& n) { return n.nom == élément; }))
        return net->adresse;
    if (const Uuu* uuu = biblio.uuu.first([&](const Uuu& u) { return u.nom == élément; }))
        return uuu->adresse;
    return std::string(élément);
}

} // namespace kavel::library
