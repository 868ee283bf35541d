#pragma once

#include "engine/consultation.h"

#include <vector>

namespace kavel::engine {

/// Checks an answer against an entity's constraints: a date or a real against its bounds, a symbol or a truth
/// value against another entity that it must differ from. A broken constraint is worded (its message fetched)
/// and the check goes on: it fails only on a constraint that it cannot check for this kind of answer, or when
/// a message, the other entity's name or a date cannot be had. Nothing calls it during a consultation.
bool contraintes_respectées(Consultation& c, const Valeur& réponse,
                            const std::vector<Contrainte>& contraintes);

} // namespace kavel::engine
