#pragma once

#include "platform/os/processes.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavel::os {

/// A window handle.
enum class WindowId : std::uintptr_t { none = 0 };

/// The form in which a handle is written in a file, a trace or a command line.
constexpr std::uint32_t low_bits(WindowId window)
{
    return static_cast<std::uint32_t>(window);
}

struct Message {
    std::uint32_t code = 0;
    std::uintptr_t wparam = 0;
    std::intptr_t lparam = 0;

    friend constexpr bool operator==(Message, Message) = default;
};

namespace messages {
inline constexpr std::uint32_t user = 0x0400;           ///< WM_USER
inline constexpr Message close{0x0010};                 ///< WM_CLOSE
inline constexpr Message close_command{0x0112, 0xF060}; ///< WM_SYSCOMMAND, SC_CLOSE: the close box
inline constexpr Message click{0x00F5};                 ///< BM_CLICK
} // namespace messages

enum class WindowKind {
    label,   ///< A static control that is not an icon.
    control, ///< Any other standard control, or a dialog box.
    other,   ///< A class of the program's own.
};

struct WindowInfo {
    std::string text;
    std::string class_name = {};
    WindowKind kind = WindowKind::other;
    int control_id = 0;
    bool visible = true; ///< A window that the system cloaks is not.
    bool has_client_area = true;
    WindowId parent = WindowId::none; ///< The parent of a child, the owner of a top-level window.
    ProcessId process = 0;
    std::uint32_t thread = 0;
};

/// The windows of all programs. Any of them may vanish at any moment: an action then returns false, a
/// question nothing. No call waits for long on a program that hangs.
class Desktop {
public:
    virtual ~Desktop() = default;

    /// From front to back.
    virtual std::vector<WindowId> top_level_windows() = 0;
    /// Children, their children, and so on.
    virtual std::vector<WindowId> descendants(WindowId window) = 0;
    /// The first window of that class, top-level or else a child of one; `none` if there is none.
    virtual WindowId find_by_class(std::string_view class_name) = 0;
    virtual WindowId foreground() = 0;

    virtual bool exists(WindowId window) = 0;
    virtual std::optional<WindowInfo> describe(WindowId window) = 0;

    virtual bool minimise(WindowId window) = 0;
    virtual bool restore(WindowId window) = 0;
    /// Gives it the foreground and the keyboard. Windows may decline, which is no failure.
    virtual bool activate(WindowId window) = 0;
    /// Puts it above every window that is not kept on top, without keeping it there: the next window
    /// brought forward goes above it as usual. A window that its program keeps on top stays on top.
    virtual bool raise(WindowId window) = 0;
    virtual bool repaint(WindowId window) = 0;
    virtual bool set_text(WindowId window, std::string_view text) = 0;
    /// How wide the text would be drawn in the window's font, in pixels.
    virtual std::optional<int> text_width(WindowId window, std::string_view text) = 0;

    virtual bool post(WindowId window, Message message) = 0;
    /// Waits, within a time limit, until it is handled. Messages sent to us meanwhile wait their turn.
    virtual bool send(WindowId window, Message message) = 0;
};

} // namespace kavel::os
