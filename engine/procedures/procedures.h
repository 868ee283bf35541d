#pragma once

#include "engine/consultation.h"

namespace kavel::engine {

/// A procedure conclusion: built-in commands, the bridge, parameter files and outside programs.
void déclenche_conclusions1_proc(Consultation& c, RègleRef r, const Procédure& p);

/// A procedure whose name begins with "ù": the run-time dialog that asks for its result entities.
void déclenche_procédure_interne(Consultation& c, RègleRef r, const Procédure& p);

} // namespace kavel::engine
