#pragma once

#include "engine/base/valeur.h"
#include "engine/memory/working_memory.h"

#include <cstddef>
#include <string>
#include <string_view>

// The deduction lines of the engine's text output: a prefix, the entity's name, a relation and the value,
// laid out on lines of at most 101 characters.

namespace kavel::engine {

struct Consultation;

inline constexpr std::size_t largeur_ligne = 101;
/// The prefix of a deduction line.
inline constexpr std::string_view préfixe_déduction = " DED : ";

/// Hands one line, with the entity that it concerns (or `ref_bidon`), to the host's text output.
void ajouter_ligne(Consultation& c, std::string_view ligne, EntitéRef référence);

/// The text after as many blanks as make 100 characters; a longer text is kept as it is.
std::string justif(std::string_view texte);

/// Writes one line: nothing for 3 characters or fewer; a line over 101 characters that begins with " DED"
/// is written shortened to " *" when that fits. False when the line cannot be written.
bool écrire3(Consultation& c, std::string_view ligne, EntitéRef référence);
/// Wraps the text over lines of at most 101 characters, continuation lines indented by three blanks. A
/// word too long for a line of its own is cut.
void écrire3_fragment(Consultation& c, std::string_view texte, EntitéRef référence);
/// Lays out prefix, name, relation and value: on one line when they fit, else over several.
void écrire2(Consultation& c, std::string_view préfixe, std::string_view nom, std::string_view relation,
             std::string_view valeur, EntitéRef référence);
/// The line of one value of an entity. False for a kind of value that has no line, or a missing message.
bool écrire1(Consultation& c, std::string_view préfixe, std::string_view nom, const Valeur& valeur,
             EntitéRef e);

/// The header line before a series of deduction lines, when the last saved line asks for one.
void déduction(Consultation& c);

/// The deduction line of a value just recorded; a system value of the end-code entity also ends the
/// consultation. False when the value has no line.
bool écrire(Consultation& c, EntitéRef e, const Valeur& valeur, Origine origine);

/// Records that the rule deduced that the entity differs from a symbolic value, with its line the first
/// time that difference is recorded.
void écrire_si_ds(Consultation& c, EntitéRef e, const Valeur& symbole, RègleRef règle);

} // namespace kavel::engine
