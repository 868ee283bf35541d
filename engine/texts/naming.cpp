/*
 * Names and entity references are turned into one another through the open base, and a negation is
 * put into words from the entity's own wording or from message 1004.
 */
#include "engine/texts/naming.h"

#include "engine/consultation.h"
#include "engine/texts/messages.h"

namespace kavel::engine {

std::optional<EntitéRef> trouve_e(const Consultation& c, std::string_view nom)
{
    if (!c.mémoire.consultation.dbo_ouvert || !c.base)
        return std::nullopt;
    return c.base->entité_nommée(nom);
}

std::optional<std::string> trouve_e(const Consultation& c, EntitéRef e)
{
    if (!c.mémoire.consultation.dbo_ouvert || !c.base || e.bidon())
        return std::nullopt;
    return c.base->entité(e).nom;
}

std::optional<std::string> forme_négative(Consultation& c, EntitéRef e)
{
    const Entité& entité = base(c).entité(e);
    if (!entité.négation.empty())
        return entité.négation;
    // Copied before `le_wxy`, which may show a note; the reference `entité` is not used after it.
    const std::string nom = entité.nom;
    const auto non = le_wxy(c, 1004);
    if (!non)
        return std::nullopt;
    return *non + " " + nom;
}

} // namespace kavel::engine
