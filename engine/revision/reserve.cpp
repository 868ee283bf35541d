#include "engine/inference/inference.h"
#include "engine/memory/lookups.h"
#include "engine/revision/revision.h"
#include "engine/texts/explanation_text.h"

#include <algorithm>

namespace kavel::engine {

namespace {

bool valeur_externe(const Consultation& c, EntitéRef e)
{
    const Connue* connue = trouve_base(c, e);
    return connue != nullptr && connue->source == ref_externe;
}

/// Why a value that the reasoning set cannot be changed by a proposition. False when a message is missing.
bool explique_le_refus(Consultation& c, EntitéRef e)
{
    const auto ligne_vide = [&] { return ligne_explic(c, {""}); };
    return ligne_explic_wxy(c, 42) && ligne_vide() && comment(c, e) && ligne_vide() &&
           ligne_explic_wxy(c, 43) && ligne_explic_wxy(c, 44) && ligne_explic_wxy(c, 45) &&
           ligne_explic_wxy(c, 46);
}

} // namespace

std::vector<Affectation> append_avec_bs(const Consultation& c, std::vector<Affectation> liste,
                                        const Affectation& nouvelle)
{
    auto place = liste.end();
    if (!valeur_externe(c, nouvelle.entité))
        place =
            std::ranges::find_if(liste, [&](const Affectation& m) { return valeur_externe(c, m.entité); });
    // A copy moved in: inserting the const reference makes GCC's optimiser warn, wrongly, that the
    // copy of a value's variant may be read uninitialised.
    liste.insert(place, Affectation(nouvelle));
    return liste;
}

void réserve_insère_base(Consultation& c, EntitéRef e, const Valeur& valeur)
{
    const auto& mc = c.mémoire.consultation;
    const bool système =
        std::ranges::any_of(mc.b.ids_with(e), [&](auto id) { return mc.b.find(id)->origine == Origine::c; });
    if (système && mc.réponse_indéterminée.contains({e}) && !valeur.is(Forme::annulé) &&
        explique_le_refus(c, e))
        return;
    // A missing message leaves the lines already written and holds the change after all.
    auto& réserve = c.mémoire.réserve.insertion_réserve;
    std::vector<Affectation> liste = réserve.retract_first().value_or(std::vector<Affectation>{});
    réserve.append(append_avec_bs(c, std::move(liste), {e, valeur}));
}

bool modification(Consultation& c, std::string_view mode, EntitéRef e)
{
    if (mode != "normal")
        return false;
    if (const Connue* connue = trouve_base(c, e); connue != nullptr && connue->origine == Origine::d)
        return true;
    c.mémoire.assistant.question_à_poser.clear();
    c.mémoire.consultation.question_posée.clear();
    c.mémoire.assistant.modifannul.asserte();
    question2(c, e);
    return true;
}

Taille taille(std::string_view texte)
{
    Taille t{.compte = 2};
    for (;;) {
        ++t.compte;
        const std::size_t fin = texte.find('\n');
        t.lignes.emplace_back(texte.substr(0, fin));
        if (fin == std::string_view::npos)
            return t;
        texte.remove_prefix(fin + 1);
    }
}

} // namespace kavel::engine
