#pragma once

// Standard controls as children of a window, and what the programs do with list boxes.

#include "platform/win32/ui/window.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace kavel::ui {

class Application;

enum class ControlKind {
    label,
    centred_label,
    button,
    picture_button, ///< Drawn by its parent, on an `OwnerDraw` event.
    edit,
    list,
    drawn_list, ///< A list whose lines its parent draws, all of one height.
    drop_down,  ///< A list that opens under a field and allows only a choice among its lines; its text is the
                ///< choice.
    separator,  ///< A horizontal line.
};

struct ControlSpec {
    ControlKind kind = ControlKind::label;
    int id = 0;
    /// In the parent's client area (in dialog units inside a dialog).
    os::Rect rect;
    std::string text = {};
    bool visible = true;
    bool group = false;    ///< Starts a group of controls for the arrow keys.
    bool tab_stop = false; ///< Reached with the Tab key.
    bool border = false;
    bool vertical_scroll = false;
    bool sorted = false;    ///< A list that keeps its lines in alphabetical order.
    bool multiline = false; ///< An edit field of several lines.
    bool read_only = false;
    bool no_wrap = false; ///< A label kept on one line.
    int line_height = 0;  ///< The lines of a drawn list; 0 for the height of the parent's font.
};

/// The control takes its parent's font. With a handler, that handler sees the control's own events first.
Window create_control(Application& app, Window parent, const ControlSpec& spec, Handler handler = {});

/// Internal: the window class and styles of a control.
const wchar_t* control_class(ControlKind kind);
unsigned long control_style(const ControlSpec& spec);

/// Selects the whole text of an edit field once the events already waiting are handled: after whatever
/// the current event does to its text and its focus.
void select_all_later(Window edit);

// List boxes, plain or drawn. Lines are numbered from 0.
int list_add(Window list, std::string_view line);
/// Many lines at once: the list is drawn again once, after the last.
void list_add_all(Window list, std::span<const std::string> lines);
/// Many lines in the order of a sorted list box (the system's order, ignoring case), into a list that is
/// not sorted itself: tens of thousands of lines then cost no more than appending them.
void list_add_sorted(Window list, std::span<const std::string> lines);
int list_count(Window list);
std::string list_line(Window list, int index);
void list_clear(Window list);
std::optional<int> list_selection(Window list);
void list_select(Window list, std::optional<int> index);
/// Scrolls so that `index` is the first line shown.
void list_show_from(Window list, int index);
int list_first_shown(Window list);

/// Adds a line at the end of a drop-down list.
void drop_down_add(Window list, std::string_view line);
/// The index of the line chosen in a drop-down list; nothing while none is.
std::optional<int> drop_down_selection(Window list);

} // namespace kavel::ui
