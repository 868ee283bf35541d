/*
 * Turns a stored comment into field text and back, spotting an unchanged field by converting the
 * old text again and comparing.
 */
#include "explorer/comments.h"

#include "platform/os/files.h"

namespace kavel::explorer {

std::string texte_pour_édition(std::string_view commentaire)
{
    return os::with_crlf(commentaire);
}

std::string texte_édité(std::string_view édité, std::string_view ancien)
{
    if (édité == texte_pour_édition(ancien))
        return std::string(ancien);
    return std::string(édité);
}

} // namespace kavel::explorer
