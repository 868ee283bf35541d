#pragma once

#include "platform/os/geometry.h"

#include <array>

// The outlines that shape the explorer's main window and the voice shell's speech bubble, in pixels from
// the window's upper-left corner. Both are filled in alternate mode.

namespace kavel::shellutil {

/// A rectangle of 620 by 480 whose upper-left, upper-right and lower-left corners are cut and whose
/// lower-right corner is rounded.
extern const std::array<os::Point, 11> main_window_outline;

/// A figure on the left joined at x 133 to a rounded bubble that reaches down to `bottom`. Some vertices
/// repeat, and one loop returns on itself between the bubble and the figure: the fill depends on both.
std::array<os::Point, 120> bubble_outline(int bottom);

} // namespace kavel::shellutil
