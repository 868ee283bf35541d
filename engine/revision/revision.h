#pragma once

#include "engine/consultation.h"

#include <string>
#include <string_view>
#include <vector>

// Changing the user's answers while a consultation runs: the changes held until the next step, the deriving
// again of what they withdrew, and two operations kept for bases that call them by hand.

namespace kavel::engine {

/// Holds the change of the answer of `e` to `valeur` (or its cancellation, `annulé`) until the next step.
/// A system value that the user had left undetermined is not changed this way: the explanation text tells
/// why instead. Changes of values from outside the consultation are kept last. Always succeeds.
void réserve_insère_base(Consultation& c, EntitéRef e, const Valeur& valeur);

/// `liste` with `nouvelle` placed before the first change of a value from outside the consultation, or at
/// its end when there is none or when `nouvelle` changes such a value itself.
std::vector<Affectation> append_avec_bs(const Consultation& c, std::vector<Affectation> liste,
                                        const Affectation& nouvelle);

/// Derives again, on the known values alone and without any question, the entities that wait in
/// `entité_arrière_pur_réserve`, with pure forward chaining before and after. Empties that reserve.
void chainage_arrière_pur_partiel(Consultation& c);

/// Tries, in order, every rule that concludes on `e`, unless `e` has a value other than `ind`.
void chainage_arrière_pur(Consultation& c, EntitéRef e);

/// Prepares the question of `e` again without putting it, in the mode "normal"; false for any other mode.
/// A deduced value is left alone.
bool modification(Consultation& c, std::string_view mode, EntitéRef e);

/// The lines of a text and their count plus two.
struct Taille {
    int compte = 0;
    std::vector<std::string> lignes;

    bool operator==(const Taille&) const = default;
};
Taille taille(std::string_view texte);

} // namespace kavel::engine
