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

/// A procedure whose name begins with "ù": a dialog that shows the values of its parameter entities and asks
/// for those of its result entities, stored when the user confirms. False when the dialog cannot be built.
bool déclenche_procédure_interne(Consultation& c, RègleRef r, const Procédure& p);

/// What the dialog of such a procedure shows; none when a parameter is a text or has no value to show, or a
/// result entity is of a kind that cannot be typed or chosen.
std::optional<DialogueProcédure> description_du_dialogue(Consultation& c, const Procédure& p);

/// Stores what the user gave, one answer per result entity (the line chosen in a list, the text typed in a
/// field), each as a value set by the system. Nothing chosen, or a text that reads as no value, stores
/// nothing for its entity.
void stocke_résultats(Consultation& c, const Procédure& p, const std::vector<RéponseDuChamp>& réponses);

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

/// The text of a value in a comment; none for a value without words.
std::optional<std::string> texte_de_valeur_commentée(Consultation& c, const Valeur& valeur);
/// The text of the entity's first value that has one, in the order its values came.
std::optional<std::string> premier_texte_de_valeur(Consultation& c, EntitéRef e);
/// The comment of the entity for the first of its values that has one; empty when none has.
std::string commentaire_de(Consultation& c, EntitéRef e);
/// The comments of the entities of `morceaux`, or, when it is empty, of the numbered table from `début` up
/// to the first missing number, ended by a line end.
std::string fusion_commentaires_texte(Consultation& c, int début, const std::vector<RefString>& morceaux);
/// Keeps a comment to be spoken; an empty one changes nothing.
void écrire_commentaire0(Consultation& c, const std::string& texte);

/// Starts a program given by a command line: brings the library program to the front when it runs, else
/// starts it from its folder, from where it was found before, or from the first fixed disk that holds it,
/// with its arguments. Says so and fails when it is nowhere.
bool kavel_exécute(Consultation& c, const std::string& commande);

} // namespace kavel::engine
