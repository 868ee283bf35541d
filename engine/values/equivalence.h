#pragma once

#include "engine/base/valeur.h"

#include <algorithm>
#include <optional>
#include <unordered_set>
#include <vector>

// Rules speak in forms such as `é(E, V)`, the working memory in values: these translate between the two.
// `règle` is `ref_bidon` except during the revision of that rule, whose computed conclusions are then
// recognised.

namespace kavel::engine {

struct Consultation;

/// The form that states that the entity has this value. Actions stand for themselves; states and lists have
/// none.
std::optional<Valeur> équivalence(const Consultation& c, RègleRef règle, EntitéRef e, const Valeur& valeur);

/// The entity that a premise or conclusion is about (`ref_bidon` for an action) and the value that it names
/// (`vide` when it names no single one).
std::optional<Affectation> équivalence(const Consultation& c, RègleRef règle, const Valeur& forme);

/// What a conclusion records, with `y` and `cl` worked out.
std::optional<Affectation> équivalence_valeur(const Consultation& c, const Valeur& conclusion);

/// Each reference once, in the reverse order of first appearance.
template<typename Ref>
std::vector<Ref> une_seule_fois_présents(const std::vector<Ref>& références)
{
    std::unordered_set<Ref> vues;
    std::vector<Ref> distinctes;
    for (const Ref référence : références) {
        if (vues.insert(référence).second)
            distinctes.push_back(référence);
    }
    std::reverse(distinctes.begin(), distinctes.end());
    return distinctes;
}

} // namespace kavel::engine
