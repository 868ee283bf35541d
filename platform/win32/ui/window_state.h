#pragma once

// What the library keeps for each window that it made: found through GWLP_USERDATA, freed once the window
// is gone and no event of it is being handled.

#include "platform/win32/ui/gdi.h"
#include "platform/win32/ui/window.h"

#include <optional>

namespace kavel::ui {

class Application;

enum class WindowKind {
    own,          ///< Of a class that this library registered.
    control,      ///< A standard control, subclassed.
    modal_dialog, ///< Runs its own loop until it ends.
    modeless_dialog,
};

struct WindowState {
    Application* app = nullptr;
    HWND handle = nullptr;
    WindowKind kind = WindowKind::own;
    Handler handler;
    /// Its destruction ends the program's event loop.
    bool ends_program = false;

    // Drawing tools.
    FontHandle font;
    os::Colour text_colour = os::colours::black;
    std::optional<os::Colour> back_colour;
    bool transparent_text = false;
    PenHandle pen;
    BrushHandle brush;
    bool hollow_brush = false;
    HCURSOR cursor = nullptr;

    unsigned last_timer = 0;
    /// Events of this window being handled now, nested ones included.
    int busy = 0;
    bool gone = false;
};

} // namespace kavel::ui
