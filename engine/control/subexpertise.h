#pragma once

#include "engine/consultation.h"

#include <string>

namespace kavel::engine {

/// Calls the base `nom` from the open one, which is saved to be returned to. False when the call cannot be
/// made; the calling consultation then goes on.
bool appel_expertise(Consultation& c, const std::string& nom);

/// Returns from a sub-expertise to its caller. False when no caller is recorded.
bool retour_expertise(Consultation& c, const std::string& nom);

/// Whether a conclusion asked for a call or a return that the dispatcher has not carried out yet.
bool appel_ou_retour_en_attente(const Consultation& c);

/// A file of the program folder.
std::string fichier_répertoire(const std::string& nom, const Consultation& c);

} // namespace kavel::engine
