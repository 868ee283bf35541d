/*
 * Cuts a comment at message 1022 and stores the cut part for later; the store is reset first, so
 * it can change even when the text comes back untouched.
 */
#include "engine/questions/external_comment.h"

#include "engine/texts/messages.h"

#include <algorithm>

namespace kavel::engine {

std::optional<std::string> taper_touche1(Consultation& c, std::string_view genre)
{
    return le_wxy(c, genre == "déduction" ? 181 : 183);
}

std::string préparer_commentaire(Consultation& c, std::string_view genre, std::string_view commentaire)
{
    auto& appels = c.mémoire.assistant.appel_commentaire_externe;
    if (!appels.contains({"bidon"}))
        appels.clear();
    if (commentaire.empty())
        return {};
    const auto annonce = le_wxy(c, 1022);
    const std::size_t début = annonce ? commentaire.find(*annonce) : std::string_view::npos;
    if (début == std::string_view::npos)
        return std::string(commentaire);
    // Both texts are fetched before anything is stored, so a missing one leaves no new call
    // behind.
    const auto suit = le_wxy(c, 182);
    const auto touche = suit ? taper_touche1(c, genre) : std::nullopt;
    if (!touche)
        return std::string(commentaire);
    // The announcement's first word goes; the blanks after it too.
    std::string_view appel = commentaire.substr(début);
    // Without a blank, npos is capped to the size and the view ends up empty; "run  x" becomes
    // "x".
    appel.remove_prefix(std::min(appel.size(), appel.find_first_of(" \t")));
    appel.remove_prefix(std::min(appel.size(), appel.find_first_not_of(" \t")));
    appels.append({std::string(appel)});
    return std::string(commentaire.substr(0, début)) + "\n" + *suit + "\n" + *touche;
}

} // namespace kavel::engine
