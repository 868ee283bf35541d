#pragma once

#include "engine/base/valeur.h"

#include <optional>
#include <string>

namespace kavel::engine {

struct Consultation;

/// A premise or conclusion in words. Empty when the form has no text or a message that it needs is missing.
std::string texte_liste_a(Consultation& c, const Valeur& forme);

/// An entity with its value in words; empty in the same cases.
std::string texte_liste(Consultation& c, EntitéRef e, const Valeur& valeur);

/// A deduction as the speech bubble shows it. Fails for anything but a plain value or `ind`.
std::optional<std::string> correspondance(Consultation& c, EntitéRef e, const std::string& nom,
                                          const Valeur& valeur);

/// The text of `v`, `f`, a symbol or a real, without its entity. Fails for other values.
std::optional<std::string> insère_base_globale1(Consultation& c, const Valeur& valeur);

} // namespace kavel::engine
