#pragma once

#include "engine/consultation.h"

#include <string>
#include <vector>

// What the shell calls. A consultation advances one step per call of `interprète_cr`; between steps the shell
// puts the question of `question_posée` to the user and hands the answer back through `insère_base` and
// `chainage_avant_pur_simple`.

namespace kavel::engine {

/// Ends the consultation in progress and starts the expert application `nom` (lower case) whose file is
/// `chemin` + ".kv", then takes its first step. Empties the working memory, the dialogue and the messages
/// first. False when the base cannot be opened or the first step finds nothing to do.
bool démarre_application(Consultation& c, const std::string& nom, const std::string& chemin);

/// Starts the consultation of `la_base_courante`: reads the message files from `répertoire_exe`, opens the
/// base and runs what its start asks for. False when the base file is missing.
bool run(Consultation& c);

/// The consultation's next step: pending modifications, a contradiction note, a sub-expertise call or return,
/// pending goals, otherwise the bubble. False when nothing applies.
bool interprète_cr(Consultation& c);

/// Ends the consultation in progress before another starts.
void interprète_ctrlR(Consultation& c);

/// Closes the open base, if any.
void run_fermeture(Consultation& c);

/// One step of the consultation loop; always succeeds.
void chainage_avant(Consultation& c);

/// Propagates the queued entities by pure forward chaining; nothing when no base is open.
void chainage_avant_pur_simple(Consultation& c);

/// Records a known value (the shell's answers come with origin `i` and source `ref_bidon`).
void insère_base(Consultation& c, EntitéRef e, const Valeur& valeur, Origine origine, RègleRef source);

/// Takes back the user's answer for the entity with all that was deduced from it: the rules that used it are
/// revised and what they concluded is cancelled in its turn. A value that the system set stays, but what it
/// led to is revised the same way. False when the entity has neither; the contradictions about it are
/// forgotten all the same.
bool annulation(Consultation& c, EntitéRef e);

/// The shell's going back over the answer of an entity: takes it back with `annulation`, derives again from
/// the known values what lost its value, then lets the consultation go on, which puts the question again.
/// False, with nothing changed, when there was no answer.
bool reviens_en_arrière(Consultation& c, EntitéRef e);

/// Records that the user has just answered the entity: it goes first in `dernière_réponse_pour`.
void retient_la_réponse(Consultation& c, EntitéRef e);

/// Going back: takes the answers of `dernière_réponse_pour` out, most recent first, until one of them can be
/// taken back by `reviens_en_arrière`. False when none could.
bool reviens_sur_la_dernière_réponse(Consultation& c);

/// Carries out the restart that a conclusion asked for; the program calls it when no step of the engine is
/// under way. False when none was asked, or when the restart failed.
bool réinitialisation_différée(Consultation& c);

} // namespace kavel::engine

namespace kavel::engine {

/// The user's answer to the question on show: recorded as the user's value of its entity (origin `i`),
/// propagated, and followed by the consultation's next step. False when no question is on show.
bool réponse_donnée(Consultation& c, const Valeur& réponse);

/// Takes the answer that the shell put in the question on show for `e`. While answers are being changed
/// (`modifannul`) the change is held until the next step and the revision mode ends; otherwise the answer is
/// recorded as the user's value of `e` and propagated, without a next step. False when no question is on
/// show, or it holds no answer yet (or, outside a revision, a cancellation): nothing is recorded. Nothing in
/// the consultation calls it.
bool question3_suite(Consultation& c, EntitéRef e);

/// Lets the consultation take its next step after the shell has handled something; nothing when no base is
/// open.
bool tente_interprète_cr(Consultation& c);

} // namespace kavel::engine
