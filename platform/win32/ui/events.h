#pragma once

// What a window's handler is given: one typed event per window message that the programs act on.

#include "platform/os/geometry.h"
#include "platform/os/processes.h"

#include <cstdint>
#include <variant>

namespace kavel::ui {

class Painter;
class Window;

/// Held keys of a mouse or key event, as bits that can be combined.
namespace held {
inline constexpr unsigned none = 0;
inline constexpr unsigned shift = 1;
inline constexpr unsigned control = 2;
inline constexpr unsigned alt = 4;
} // namespace held

enum class MouseButton { left, right, middle, none };

struct Created {};
struct Destroyed {};
/// The close box, Alt+F4 or a close request from another program. Left to the default, it destroys the
/// window (a dialog ends).
struct CloseRequested {};
/// The new size of the client area.
struct Resized {
    os::Size client;
};
/// Drawing the invalid part of the window, with the window's own drawing tools.
struct Paint {
    Painter& painter;
    os::Rect update;
};

/// A button of the mouse; the point is in the window's client coordinates.
struct MouseButtonEvent {
    os::Point at;
    MouseButton button = MouseButton::left;
    unsigned modifiers = held::none;
};
struct MouseDown : MouseButtonEvent {};
struct MouseUp : MouseButtonEvent {};
struct DoubleClick : MouseButtonEvent {};
struct MouseMove {
    os::Point at;
    unsigned modifiers = held::none;
};
/// The mouse capture went to another window, or was released: a press in progress will see no release.
struct CaptureLost {};

/// A key went down: `key` is the virtual-key code.
struct KeyDown {
    unsigned key = 0;
    unsigned modifiers = held::none;
};
/// A typed character, in Windows-1252; characters that it lacks are not reported.
struct Typed {
    char character = 0;
};

/// A child control reported something: `code` is its notification (0 for a button's click).
struct ControlNotice {
    int id = 0;
    unsigned code = 0;
};
namespace notices {
inline constexpr unsigned clicked = 0;           ///< BN_CLICKED
inline constexpr unsigned list_selected = 1;     ///< LBN_SELCHANGE
inline constexpr unsigned list_double_click = 2; ///< LBN_DBLCLK
inline constexpr unsigned edit_changed = 0x0300; ///< EN_CHANGE
} // namespace notices

/// An owner-drawn control or list line to draw: `item` is the list line, -1 for a button or an empty list.
struct OwnerDraw {
    int id = 0;
    Painter& painter;
    os::Rect area;
    int item = -1;
    bool selected = false;
    bool focused = false;
};

struct TimerTick {
    unsigned id = 0;
};

/// An event that this program posts or sends to one of its own windows.
struct UserEvent {
    int code = 0;
    std::intptr_t parameter = 0;
};

/// A program started with this window as its owner has ended.
struct ProgramEnded {
    os::AppId app = 0;
};

/// A message from another program (WM_USER and above, registered messages): the programs' private
/// protocols.
struct NativeMessage {
    std::uint32_t code = 0;
    std::uintptr_t wparam = 0;
    std::intptr_t lparam = 0;

    friend bool operator==(const NativeMessage&, const NativeMessage&) = default;
};

using Event = std::variant<Created, Destroyed, CloseRequested, Resized, Paint, MouseDown, MouseUp,
                           DoubleClick, MouseMove, CaptureLost, KeyDown, Typed, ControlNotice, OwnerDraw,
                           TimerTick, UserEvent, ProgramEnded, NativeMessage>;

} // namespace kavel::ui
