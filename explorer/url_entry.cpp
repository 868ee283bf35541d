/*
 * Decides whether a typed name and address can become a favourite, with one blank test serving
 * both the entry check and the paste.
 */
#include "explorer/url_entry.h"

#include "explorer/store/open_library.h"

namespace kavel::explorer {

bool a_un_mot(std::string_view texte)
{
    // Empty text also gives npos, so it counts as blank, as does " \t".
    return texte.find_first_not_of(" \t\n\v\f\r\x1A") != std::string_view::npos;
}

std::optional<SaisieIncomplète> vérifie_saisie(std::string_view nom, std::string_view adresse)
{
    const bool nom_vide = !a_un_mot(nom);
    const bool adresse_vide = !a_un_mot(adresse);
    // Tested first: the name-only branch below would also match and leave out the address hint and
    // the error sound.
    if (nom_vide && adresse_vide)
        return SaisieIncomplète{true, true, true, Champ::nom};
    if (nom_vide)
        return SaisieIncomplète{false, true, false, Champ::nom};
    if (adresse_vide)
        return SaisieIncomplète{true, false, true, Champ::adresse};
    return std::nullopt;
}

std::optional<SaisieIncomplète> voir_nouvelle_url(store::Bibliothèque& bibliothèque, std::string nom,
                                                  std::string adresse,
                                                  const std::function<void(std::string_view)>& trace)
{
    trace("voir_nouvelle_url0");
    if (auto incomplète = vérifie_saisie(nom, adresse))
        return incomplète;
    trace("voir_nouvelle_url1");
    // Moved only now, since the check above reads both strings through views.
    bibliothèque.ajoute_favori(std::move(nom), std::move(adresse));
    return std::nullopt;
}

std::optional<std::string_view> à_coller(std::string_view presse_papiers)
{
    if (!a_un_mot(presse_papiers))
        return std::nullopt;
    // Untrimmed, and still a view of the caller's buffer, which must outlive it.
    return presse_papiers;
}

} // namespace kavel::explorer
