#pragma once

// The run-time procedure dialog of a base, built from the engine's layout over the bubble.

#include "engine/host.h"
#include "platform/win32/ui/application.h"

namespace kavel::voiceshell::ui_bulle {

/// Runs the dialog modally; what the user typed or chose, one text per input, or nothing when the user
/// cancelled it by its button, the close box or Escape.
engine::RéponsesDuDialogue dialogue_procédure(ui::Application& app, ui::Window propriétaire,
                                              const engine::DialogueProcédure& dialogue);

} // namespace kavel::voiceshell::ui_bulle
