/*
 * Translates between the values kept for an entity and the forms that rules speak in, both ways.
 * One overload of `équivalence` joins an entity and a value into a form; the other takes a form
 * apart and, when the given rule has a `y` or `cl` conclusion that accounts for the operand,
 * answers with that conclusion's value instead of the plain one. `équivalence_valeur` knows no
 * rule and puts in place of `y` and `cl` what they yield at the time of the call. In all three an
 * empty optional means that there is no translation.
 */
#include "engine/values/equivalence.h"

#include "engine/consultation.h"
#include "engine/memory/lookups.h"
#include "engine/values/computation.h"

#include <algorithm>

namespace kavel::engine {

namespace {

// Goes through the conclusions in stored order, so the first match wins when a rule has several of
// one form on this entity. Null when the rule has none.
const Concluante* première_concluante(const Consultation& c, EntitéRef e, RègleRef règle, Forme forme)
{
    for (const Concluante& x : base(c).entité(e).concluantes)
        if (x.règle == règle && x.valeur.is(forme))
            return &x;
    return nullptr;
}

} // namespace

std::optional<Valeur> équivalence(const Consultation& c, RègleRef règle, EntitéRef e, const Valeur& valeur)
{
    switch (valeur.forme()) {
    case Forme::v: return Valeur::vr(e);
    case Forme::f: return Valeur::fo(e);
    case Forme::y: return Valeur::é(e, valeur);
    case Forme::cl: {
        const auto& concluantes = base(c).entité(e).concluantes;
        // The result is stated only if this very calculation is among the conclusions of `règle`
        // on the entity. Under another rule, or when the evaluation fails, the form keeps the `cl`
        // unevaluated.
        const bool sienne = std::ranges::any_of(
            concluantes, [&](const Concluante& x) { return x.règle == règle && x.valeur == valeur; });
        if (sienne)
            if (auto x = évalue_calcul(c, valeur.opérande()))
                return Valeur::é(e, *x);
        return Valeur::é(e, valeur);
    }
    case Forme::r:
    case Forme::da:
    case Forme::he:
    case Forme::sy: return Valeur::é(e, valeur);
    case Forme::proc:
    case Forme::red:
    case Forme::as:
    case Forme::rs: return valeur;
    case Forme::rech:
        // A `rech` carries its own entity, so it can only stand for that one.
        if (valeur.entité() == e)
            return valeur;
        return std::nullopt;
    case Forme::vide: return Valeur::c(e);
    default: return std::nullopt;
    }
}

std::optional<Affectation> équivalence(const Consultation& c, RègleRef règle, const Valeur& forme)
{
    const EntitéRef e = forme.entité();
    switch (forme.forme()) {
    case Forme::vr: return Affectation{e, Valeur::v()};
    case Forme::fo: return Affectation{e, Valeur::f()};
    case Forme::proc:
    case Forme::red:
    case Forme::as:
    case Forme::rs: return Affectation{ref_bidon, forme};
    case Forme::rech: return Affectation{e, forme};
    case Forme::é: {
        const Valeur& x = forme.opérande();
        if (x.is(Forme::y))
            return Affectation{e, x};
        // If the rule concludes that E takes the value of S and S holds 5, then `é(E, 5)` gives
        // back the `y` on S, not 5. Only the rule's first `y` conclusion is tried.
        if (const Concluante* pair = première_concluante(c, e, règle, Forme::y);
            pair != nullptr && trouve_base_valeur(c, pair->valeur.entité(), x))
            return Affectation{e, pair->valeur};
        // Likewise for a calculation: if it evaluates to 12.5, `é(E, 12.5)` gives the `cl`, while
        // `é(E, 12)` falls through to the plain 12.
        if (const Concluante* calcul = première_concluante(c, e, règle, Forme::cl)) {
            if (auto évaluée = évalue_calcul(c, calcul->valeur.opérande()); évaluée && *évaluée == x)
                return Affectation{e, calcul->valeur};
        }
        if (x.is(Forme::r, Forme::da, Forme::he, Forme::cl, Forme::sy))
            return Affectation{e, x};
        return Affectation{e, Valeur::vide()};
    }
    case Forme::sup:
        // Only a real operand is kept as the value named; the forms in the cases below name none.
        if (forme.opérande().is(Forme::r))
            return Affectation{e, forme.opérande()};
        return Affectation{e, Valeur::vide()};
    case Forme::c:
    case Forme::im:
    case Forme::ic:
    case Forme::id:
    case Forme::di:
    case Forme::inf:
    case Forme::inf_é:
    case Forme::sup_é: return Affectation{e, Valeur::vide()};
    default: return std::nullopt;
    }
}

std::optional<Affectation> équivalence_valeur(const Consultation& c, const Valeur& conclusion)
{
    const EntitéRef e = conclusion.entité();
    if (conclusion.is(Forme::vr))
        return Affectation{e, Valeur::v()};
    if (conclusion.is(Forme::fo))
        return Affectation{e, Valeur::f()};
    if (!conclusion.is(Forme::é))
        return std::nullopt;
    const Valeur& x = conclusion.opérande();
    if (x.is(Forme::y)) {
        const Connue* b = trouve_base(c, x.entité());
        // A source that is absent from the base or still `ind` has nothing to copy, so nothing is
        // recorded.
        if (b == nullptr || b->valeur.is(Forme::ind))
            return std::nullopt;
        return Affectation{e, b->valeur};
    }
    if (x.is(Forme::r, Forme::da, Forme::he, Forme::sy))
        return Affectation{e, x};
    if (x.is(Forme::cl)) {
        auto évaluée = évalue_calcul(c, x.opérande());
        // Unlike the first `équivalence`, a failed evaluation does not fall back on the raw `cl`.
        if (!évaluée)
            return std::nullopt;
        return Affectation{e, *évaluée};
    }
    return std::nullopt;
}

} // namespace kavel::engine
