#pragma once

#include "engine/consultation.h"

#include <string>
#include <vector>

// Steps of opening a base, shared by the start of a consultation and the call of a sub-expertise.

namespace kavel::engine {

/// Opens `chemin` + ".kv" as the working copy; false when there is no such file.
bool run_ouverture(Consultation& c, const std::string& chemin);
/// Reads the base file `chemin` + ".kv", which must exist; a damaged file is a runtime error. Given the
/// files read before, a file whose bytes are those decoded last is not decoded again, and the one read is
/// kept.
BaseContents lit_base(Consultation& c, const std::string& chemin,
                      std::vector<BaseAppelée>* déjà_lues = nullptr);
/// Opens a base, already read, as the working copy.
void ouvre_base(Consultation& c, BaseContents contenu);
/// The saved facts of the open base, its voice phrases and the dummy reference.
void lire_sauvegarde(Consultation& c);
/// The date and time entities; inside a sub-expertise, the line that names the base called, `nom`.
void nuba1_début(Consultation& c, const std::string& nom);

} // namespace kavel::engine
