#pragma once

#include "engine/consultation.h"

#include <optional>
#include <string>
#include <string_view>

namespace kavel::engine {

/// A procedure conclusion: a document to open, a restart, a built-in command, or an outside procedure that
/// exchanges values through "param.don" and "param.res" of the program folder. False when the name fits
/// none of them.
bool déclenche_conclusions1_proc(Consultation& c, RègleRef r, const Procédure& p);

/// A procedure whose name begins with "ù": the run-time dialog that asks for its result entities.
void déclenche_procédure_interne(Consultation& c, RègleRef r, const Procédure& p);

/// Carries out a built-in command "WORD#[values]#" and gives its answer; fails only for a document that
/// Windows has no program for.
std::optional<std::string> passNubaInterne(Consultation& c, std::string_view commande);

/// The first file of this name (compared in capitals) under the folder: its own files first, then each
/// subfolder, depth first. Junctions and folder links are not entered.
std::optional<std::string> cherche(Consultation& c, const std::string& dossier, std::string_view nom);

/// A line of "param.res" as a value for an entity of this type; a new symbol text is added to the base.
std::optional<Valeur> transforme_valeur(Consultation& c, std::string_view texte, Type type);
/// A value as a line of "param.don".
std::optional<std::string> transforme_valeur(const Consultation& c, const Valeur& valeur, Type type);

} // namespace kavel::engine
