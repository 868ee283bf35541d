#pragma once

#include "platform/win32/ui/window.h"

#include <optional>
#include <string>

namespace kavel::ui {

/// The text on the clipboard, in Windows-1252; nothing when it holds no text or another program keeps it
/// open. `owner` is the window that reads it.
std::optional<std::string> clipboard_text(Window owner);

} // namespace kavel::ui
