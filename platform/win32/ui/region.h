#pragma once

// Windows shaped to an outline: only the inside of the outline is drawn and takes the mouse.

#include "platform/os/geometry.h"
#include "platform/win32/ui/window.h"

#include <optional>
#include <span>

namespace kavel::ui {

/// Cuts the window to the polygon (its own outer coordinates, alternate filling) and repaints it.
/// False if Windows refused.
bool shape(Window window, std::span<const os::Point> outline);
/// Gives the window back its whole rectangle.
void unshape(Window window);

/// Is the point, in the window's outer coordinates, inside its outline? Any point of an unshaped window's
/// rectangle is.
bool outline_contains(Window window, os::Point point);
/// The box around the outline; nothing for an unshaped window.
std::optional<os::Rect> outline_box(Window window);

} // namespace kavel::ui
