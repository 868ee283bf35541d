#pragma once

// A window of this program, by handle: what the handlers and the rest of the program do with it.
// Copying it copies the handle only; the window belongs to the window system and ends when destroyed.

#include "platform/os/desktop.h"
#include "platform/os/geometry.h"
#include "platform/win32/ui/events.h"

#include <windows.h>

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

namespace kavel::ui {

class Cursor;
class Painter;
struct FontSpec;
struct WindowState;

/// The visible states that a program gives its windows.
enum class Show { visible, hidden, disabled, enabled, maximised, minimised, restored };

class Window {
public:
    Window() = default;
    explicit Window(HWND handle) : m_handle(handle) {}
    explicit Window(os::WindowId id) : m_handle(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(id))) {}

    HWND handle() const { return m_handle; }
    os::WindowId id() const { return static_cast<os::WindowId>(reinterpret_cast<std::uintptr_t>(m_handle)); }
    explicit operator bool() const { return m_handle != nullptr; }
    friend bool operator==(Window, Window) = default;

    /// False once it has been destroyed.
    bool exists() const;
    Window parent() const;
    /// The child control with this identifier; none if there is none.
    Window child(int control_id) const;
    int control_id() const;

    std::string text() const;
    void set_text(std::string_view text) const;

    /// The client area, from (0, 0).
    os::Rect client_rect() const;
    /// The outer rectangle: in screen coordinates for a top-level window, in the parent's client
    /// coordinates for a child.
    os::Rect outer_rect() const;
    /// Moves and sizes by the outer rectangle, in the coordinates of `outer_rect`.
    void move_to(os::Rect outer) const;
    os::Point to_screen(os::Point client) const;
    os::Point to_client(os::Point screen) const;

    void set_state(Show state) const;
    bool visible() const;
    bool enabled() const;
    /// Brings it to the front and gives it the keyboard.
    void activate() const;
    void focus() const;

    void invalidate() const;
    void invalidate(os::Rect area) const;
    /// Paints the invalid part now, without waiting for the event loop.
    void update_now() const;

    void capture_mouse() const;
    static void release_mouse();

    /// Queued: handled once the current event and those before it are done.
    void post(UserEvent event) const;
    /// Handled before it returns; true if the handler took it.
    bool send(UserEvent event) const;

    /// Starts a timer of this window, whose ticks come as `TimerTick` with the identifier returned.
    unsigned start_timer(std::chrono::milliseconds period) const;
    void stop_timer(unsigned id) const;

    /// Ends the window and its children; a modal dialog ends its loop.
    void destroy() const;

    // Drawing tools. The window keeps them from one painting to the next and draws with them whatever
    // painter draws on it, inside or outside a painting.
    void set_font(const FontSpec& font) const;
    void set_text_colour(os::Colour colour) const;
    /// Also the colour with which its background is erased. Without one the background is left as it is:
    /// the window's painting draws it whole.
    void set_back_colour(os::Colour colour) const;
    /// Text is drawn on its background colour unless transparent.
    void set_transparent_text(bool transparent) const;
    void set_pen(os::Colour colour, int width = 1) const;
    void set_brush(os::Colour colour) const;
    void set_hollow_brush() const;
    /// The pointer's look while it lies over the client area.
    void set_cursor(const Cursor& cursor) const;

    /// Draws on the window outside a painting, with its tools.
    Painter painter() const;

    /// Internal: the state of a window that this library made; null for any other.
    WindowState* state() const;

private:
    HWND m_handle = nullptr;
};

/// A window's handler: true if it took the event; an event that it leaves goes to the default processing.
using Handler = std::function<bool(Window, const Event&)>;

/// Whether some monitor shows part of the rectangle, in screen coordinates.
bool on_a_monitor(os::Rect rect);

} // namespace kavel::ui
