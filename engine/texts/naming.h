#pragma once

#include "engine/base/reference.h"

#include <optional>
#include <string>
#include <string_view>

namespace kavel::engine {

struct Consultation;

/// The first entity of this name, whatever its case and accents. Fails when no base is open.
std::optional<EntitéRef> trouve_e(const Consultation& c, std::string_view nom);

/// The name of an entity. Fails for `ref_bidon` and when no base is open.
std::optional<std::string> trouve_e(const Consultation& c, EntitéRef e);

/// How the negation of an entity is said: its own wording, else the negating word and its name.
std::optional<std::string> forme_négative(Consultation& c, EntitéRef e);

} // namespace kavel::engine
