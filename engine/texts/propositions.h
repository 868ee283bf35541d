#pragma once

#include "engine/base/reference.h"

#include <string>

namespace kavel::engine {

struct Consultation;

/// Records what one line such as `AGE = 30`, `PANNE ?` or `NON PLUIE` states, as if the user had answered it,
/// and gives the entity concerned. An erroneous line is shown in a note box and gives `ref_bidon`, as does an
/// empty one.
EntitéRef traite_proposition(Consultation& c, const std::string& texte);

} // namespace kavel::engine
