#include "engine/inference/inference.h"
#include "engine/revision/revision.h"

#include <algorithm>

// A withdrawn value gives its rules back the unknown premise that its arrival had taken: the reverse of the
// decrement, in the same cases.

namespace kavel::engine {

namespace {

void change_npi_npid(Consultation& c, RègleRef r, std::int32_t npi, std::int32_t npid)
{
    Compteurs& k = base(c).compteurs(r);
    k.inconnues += npi;
    k.inconnues_dm += npid;
    k.catégorie = catégorie_sans_inconnu(c, r, k.inconnues_dm, base(c).règle(r).total);
    donne_état(c, r); // A rule out of play stays out of play.
}

void retire_les_abaissements(Consultation& c, EntitéRef e, RègleRef r)
{
    auto& dic = c.mémoire.consultation.dic;
    const auto clé = EntitéRègle{e, r}.key();
    while (!dic.ids_with(clé).empty())
        dic.retract(dic.ids_with(clé).front());
}

/// Whether every premise of the rule on the entity is a difference that memory still holds: such a rule
/// keeps its premise known when the value goes.
bool différences_tenues(const Consultation& c, EntitéRef e, RègleRef r)
{
    const auto& ds = c.mémoire.consultation.ds;
    bool une = false;
    for (const Groupe& g : base(c).entité(e).candidates) {
        if (std::ranges::find(g.règles, r) == g.règles.end())
            continue;
        if (!g.prémisse.is(Forme::di) || g.prémisse.entité() != e)
            return false;
        const auto tenue = [&](auto id) { return ds.find(id)->valeur == g.prémisse.opérande(); };
        if (!std::ranges::any_of(ds.ids_with(e), tenue))
            return false;
        une = true;
    }
    // A rule that copies the value waits on it without a premise form of its own.
    return une;
}

void incrémente_inconnues0(Consultation& c, EntitéRef e, const std::string& option, const Valeur& valeur,
                           RègleRef r)
{
    const auto& mc = c.mémoire.consultation;
    if (mc.d_retiré)
        retire_les_abaissements(c, e, r);
    if (mc.i.first_with(EntitéRègle{e, r}.key()) != nullptr)
        return;
    if (!valeur.is(Forme::ind) && mc.réponse_indéterminée.first_with(e) != nullptr)
        return;
    // The difference still held keeps the rule lowered; its withdrawal gives the count back.
    if (différences_tenues(c, e, r)) {
        if (mc.dic.first_with(EntitéRègle{e, r}.key()) == nullptr)
            c.mémoire.consultation.dic.append({e, r});
        return;
    }
    // Given back, the premise is unknown again: a value that comes later lowers the rule anew, even where the
    // withdrawn value was not a deduced one.
    retire_les_abaissements(c, e, r);
    const std::string_view lettre = décompose_option(option);
    change_npi_npid(c, r, 1, lettre == "m" || lettre == "d" ? 1 : 0);
}

} // namespace

void incrémente_inconnues(Consultation& c, EntitéRef e, const std::string& option, const Valeur& valeur,
                          const std::vector<RègleRef>& règles)
{
    for (const RègleRef r : règles)
        incrémente_inconnues0(c, e, option, valeur, r);
}

void incrémente_inconnues_ds_ann(Consultation& c, EntitéRef e, const Valeur& valeur)
{
    const Entité& entité = base(c).entité(e);
    const std::string option = entité.option;
    for (const Groupe& g : entité.candidates) {
        if (!g.prémisse.is(Forme::di) || g.prémisse.entité() != e || g.prémisse.opérande() != valeur)
            continue;
        const std::vector<RègleRef> règles = g.règles;
        auto& dic = c.mémoire.consultation.dic;
        // Only the rules that the difference had lowered get their counts back.
        for (const RègleRef r : règles) {
            if (dic.first_with(EntitéRègle{e, r}.key()) == nullptr)
                continue;
            retire_les_abaissements(c, e, r);
            incrémente_inconnues0(c, e, option, valeur, r);
        }
        return;
    }
}

} // namespace kavel::engine
