#pragma once

// Dialogs described at run time: a frame and its controls, laid out in dialog units of the dialog's font.

#include "platform/win32/ui/controls.h"

#include <string>
#include <vector>

namespace kavel::ui {

struct DialogSpec {
    std::string title;
    std::string font = "Arial";
    int points = 8;
    /// The top-left corner, from the owner's client area.
    os::Point position;
    os::Size size;
    bool close_box = false;
    bool sizing_border = false;
    /// In the order of creation, which is also the order of the Tab key.
    std::vector<ControlSpec> controls;
};

/// Shows the dialog and returns once it has ended (its handler destroys it, or the close box or Escape
/// when the handler leaves them). The owner is disabled meanwhile; the program's other events still run.
void run_dialog(Application& app, Window owner, const DialogSpec& spec, Handler handler);

/// Shows the dialog and returns at once; it lives until destroyed.
Window open_dialog(Application& app, Window owner, const DialogSpec& spec, Handler handler);

/// Internal: the in-memory template of the dialog.
std::vector<WORD> dialog_template(const DialogSpec& spec);

} // namespace kavel::ui
