/*
 * Numbered texts are loaded as facts and found again by number; a missing number is noted to the
 * host when it is asked for, so callers only handle the empty result.
 */
#include "engine/texts/messages.h"

#include "engine/consultation.h"
#include "platform/facts/fact_text.h"

namespace kavel::engine {

void Messages::consult(std::string_view contents, const std::string& file_name)
{
    facts::consult_text(faits_, contents, file_name);
}

const std::string* Messages::find(int numéro) const
{
    const Wxy* premier = faits_.wxy.first_with(numéro);
    return premier == nullptr ? nullptr : &premier->texte;
}

std::optional<std::string> le_wxy(Consultation& c, int numéro)
{
    // A copy is returned, so it outlives a later `clear`.
    if (const std::string* texte = c.messages.find(numéro))
        return *texte;
    c.hôte.note("manque un wxy", std::to_string(numéro));
    return std::nullopt;
}

bool write_wxy(Consultation& c, int numéro)
{
    c.hôte.note("write wxy", std::to_string(numéro));
    // Looked up first, so a missing message is noted even when no consultation has been started.
    const auto texte = le_wxy(c, numéro);
    if (!texte || !c.mémoire.consultation.ref_bidon)
        return false;
    c.hôte.écrire_wnd(*texte, ref_bidon);
    return true;
}

} // namespace kavel::engine
