/*
 * Wraps the window functions of Windows behind a handle that can be copied freely, converting text
 * and geometry on the way. Calls such as `move_to` and `focus` go straight to the system and do
 * not report failure. Starting a timer and setting drawing tools also need the `WindowState` found
 * through the handle, which all copies of a `Window` share; they reach it by `tools_of`, which
 * throws when there is none.
 */
#include "platform/win32/ui/window.h"

#include "platform/text/runtime_error.h"
#include "platform/win32/ui/application.h"
#include "platform/win32/ui/cursor.h"
#include "platform/win32/ui/messages.h"
#include "platform/win32/wide.h"

namespace kavel::ui {
namespace {

WindowState& tools_of(const Window& window)
{
    WindowState* state = window.state();
    // Windows errors are reported as 7000 plus their number: ERROR_INVALID_WINDOW_HANDLE is 1400,
    // so this one is 8400.
    if (!state)
        throw RuntimeError(7000 + ERROR_INVALID_WINDOW_HANDLE, "Fenêtre inconnue du programme");
    return *state;
}

} // namespace

WindowState* Window::state() const
{
    return state_of(m_handle);
}

bool Window::exists() const
{
    return m_handle && IsWindow(m_handle);
}

Window Window::parent() const
{
    // A top-level window has the desktop as its ancestor and is asked for its owner, since
    // GetParent gives none for an overlapped window.
    return Window(GetAncestor(m_handle, GA_PARENT) == GetDesktopWindow() ? GetWindow(m_handle, GW_OWNER)
                                                                         : GetParent(m_handle));
}

Window Window::child(int control_id) const
{
    return Window(GetDlgItem(m_handle, control_id));
}

int Window::control_id() const
{
    return GetDlgCtrlID(m_handle);
}

std::string Window::text() const
{
    const int length = GetWindowTextLengthW(m_handle);
    std::wstring wide(static_cast<std::size_t>(length) + 1, L'\0');
    // The reported length can exceed the real one, so the string is cut to what was copied. The
    // extra character is room for the NUL.
    wide.resize(static_cast<std::size_t>(GetWindowTextW(m_handle, wide.data(), length + 1)));
    return win32::narrow(wide);
}

void Window::set_text(std::string_view text) const
{
    SetWindowTextW(m_handle, win32::widen(text).c_str());
}

os::Rect Window::client_rect() const
{
    RECT r{};
    GetClientRect(m_handle, &r);
    return {r.left, r.top, r.right, r.bottom};
}

os::Rect Window::outer_rect() const
{
    RECT r{};
    GetWindowRect(m_handle, &r);
    // GetWindowRect answers in screen coordinates, but MoveWindow wants a child's in its parent's
    // client area. A child at screen (130, 90) in a client area that starts at (100, 50) becomes
    // (30, 40). The RECT is converted as two points, its opposite corners.
    if (GetWindowLongPtrW(m_handle, GWL_STYLE) & WS_CHILD)
        MapWindowPoints(HWND_DESKTOP, GetParent(m_handle), reinterpret_cast<POINT*>(&r), 2);
    return {r.left, r.top, r.right, r.bottom};
}

void Window::move_to(os::Rect outer) const
{
    MoveWindow(m_handle, outer.left, outer.top, outer.width(), outer.height(), TRUE);
}

os::Point Window::to_screen(os::Point client) const
{
    POINT p{client.x, client.y};
    ClientToScreen(m_handle, &p);
    return {p.x, p.y};
}

os::Point Window::to_client(os::Point screen) const
{
    POINT p{screen.x, screen.y};
    ScreenToClient(m_handle, &p);
    return {p.x, p.y};
}

void Window::set_state(Show state) const
{
    // Showing and enabling are independent: a window that is hidden while disabled is still
    // disabled when shown again.
    switch (state) {
    case Show::visible:
        // A window that never takes the activation is not given it by being shown either.
        ShowWindow(m_handle,
                   GetWindowLongPtrW(m_handle, GWL_EXSTYLE) & WS_EX_NOACTIVATE ? SW_SHOWNA : SW_SHOW);
        break;
    case Show::hidden: ShowWindow(m_handle, SW_HIDE); break;
    case Show::disabled: EnableWindow(m_handle, FALSE); break;
    case Show::enabled: EnableWindow(m_handle, TRUE); break;
    case Show::maximised: ShowWindow(m_handle, SW_MAXIMIZE); break;
    case Show::minimised: ShowWindow(m_handle, SW_MINIMIZE); break;
    case Show::restored: ShowWindow(m_handle, SW_RESTORE); break;
    }
}

bool Window::visible() const
{
    return IsWindowVisible(m_handle);
}

bool Window::enabled() const
{
    return IsWindowEnabled(m_handle);
}

void Window::activate() const
{
    // Windows may refuse the foreground to a program in the background; the second call still
    // makes the window the active one of its thread.
    SetForegroundWindow(m_handle);
    SetActiveWindow(m_handle);
}

void Window::focus() const
{
    SetFocus(m_handle);
}

void Window::invalidate() const
{
    InvalidateRect(m_handle, nullptr, TRUE);
}

void Window::invalidate(os::Rect area) const
{
    const RECT r{area.left, area.top, area.right, area.bottom};
    InvalidateRect(m_handle, &r, TRUE);
}

void Window::update_now() const
{
    UpdateWindow(m_handle);
}

void Window::capture_mouse() const
{
    SetCapture(m_handle);
}

void Window::release_mouse()
{
    // Takes no handle: it frees the mouse from whichever window of this thread holds it.
    ReleaseCapture();
}

bool on_a_monitor(os::Rect rect)
{
    const RECT r{rect.left, rect.top, rect.right, rect.bottom};
    // The flag matters: the other defaults would return a monitor even for a rectangle that lies
    // on none.
    return MonitorFromRect(&r, MONITOR_DEFAULTTONULL) != nullptr;
}

void Window::post(UserEvent event) const
{
    PostMessageW(m_handle, user_event_message, static_cast<WPARAM>(event.code), event.parameter);
}

bool Window::send(UserEvent event) const
{
    return SendMessageW(m_handle, user_event_message, static_cast<WPARAM>(event.code), event.parameter) != 0;
}

unsigned Window::start_timer(std::chrono::milliseconds period) const
{
    WindowState& state = tools_of(*this);
    // Numbers count up from 1 in each window and `stop_timer` does not give them back, so a tick
    // still queued from a stopped timer is not taken for a newer one's.
    const unsigned id = ++state.last_timer;
    if (!SetTimer(m_handle, id, static_cast<UINT>(period.count()), nullptr))
        throw RuntimeError(7000 + static_cast<int>(GetLastError()), "Impossible de démarrer un minuteur");
    return id;
}

void Window::stop_timer(unsigned id) const
{
    KillTimer(m_handle, id);
}

void Window::destroy() const
{
    // EndDialog only marks the dialog to close, so the window may still exist on return;
    // DestroyWindow has finished by then. A window without a state takes the second way.
    if (const WindowState* state = this->state(); state && state->kind == WindowKind::modal_dialog) {
        EndDialog(m_handle, 0);
        return;
    }
    DestroyWindow(m_handle);
}

void Window::set_font(const FontSpec& font) const
{
    WindowState& state = tools_of(*this);
    state.font = make_font(font);
    // WM_SETFONT hands over the handle only, so the state has to keep the font alive while the
    // window uses it.
    SendMessageW(m_handle, WM_SETFONT, reinterpret_cast<WPARAM>(state.font.get()), TRUE);
}

void Window::set_text_colour(os::Colour colour) const
{
    tools_of(*this).text_colour = colour;
}

void Window::set_back_colour(os::Colour colour) const
{
    tools_of(*this).back_colour = colour;
}

void Window::set_transparent_text(bool transparent) const
{
    tools_of(*this).transparent_text = transparent;
}

void Window::set_pen(os::Colour colour, int width) const
{
    tools_of(*this).pen = PenHandle(CreatePen(PS_SOLID, width, colour.value));
}

void Window::set_brush(os::Colour colour) const
{
    WindowState& state = tools_of(*this);
    state.brush = BrushHandle(CreateSolidBrush(colour.value));
    // An empty `brush` alone could also mean that none was chosen yet; this flag tells the two
    // apart.
    state.hollow_brush = false;
}

void Window::set_hollow_brush() const
{
    WindowState& state = tools_of(*this);
    state.brush.reset();
    state.hollow_brush = true;
}

void Window::set_cursor(const Cursor& cursor) const
{
    // The state keeps a bare handle, so the cursor has to stay valid as long as the window may
    // show it.
    tools_of(*this).cursor = cursor.handle();
    // Now if the pointer is over it, or it holds the mouse: a drag goes on outside the window.
    POINT p;
    if (GetCapture() == m_handle || (GetCursorPos(&p) && WindowFromPoint(p) == m_handle))
        SetCursor(cursor.handle());
}

Painter Window::painter() const
{
    // Asks for the state directly and not by `tools_of`, so a window without one yields a painter
    // with a null state instead of an error.
    return Painter(m_handle, GetDC(m_handle), state(), true);
}

} // namespace kavel::ui
