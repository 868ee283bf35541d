#include "platform/win32/ui/messages.h"

#include "platform/win32/ui/application.h"
#include "platform/win32/wide.h"

#include <commctrl.h>
#include <windowsx.h>

#include <optional>

namespace kavel::ui {
namespace {

constexpr UINT_PTR subclass_id = 0x4B56;
/// A control's state hangs on it by this name: unlike its user data, no control uses it for its own ends.
constexpr const wchar_t* control_state_name = L"Kavel.WindowState";

/// Keeps the state alive while a message of its window is handled; frees it after the last one once the
/// window is gone.
class Busy {
public:
    explicit Busy(WindowState& state) : m_state(state) { ++m_state.busy; }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;
    ~Busy()
    {
        if (--m_state.busy == 0 && m_state.gone)
            m_state.app->forget(m_state);
    }

private:
    WindowState& m_state;
};

os::Point point_of(LPARAM lparam)
{
    return {GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
}

unsigned held_keys(WPARAM mouse_keys)
{
    unsigned keys = held::none;
    if (mouse_keys & MK_SHIFT)
        keys |= held::shift;
    if (mouse_keys & MK_CONTROL)
        keys |= held::control;
    if (GetKeyState(VK_MENU) < 0)
        keys |= held::alt;
    return keys;
}

unsigned held_keys_now()
{
    return held_keys((GetKeyState(VK_SHIFT) < 0 ? MK_SHIFT : 0) |
                     (GetKeyState(VK_CONTROL) < 0 ? MK_CONTROL : 0));
}

MouseButton button_of(UINT message)
{
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK: return MouseButton::left;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK: return MouseButton::right;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MBUTTONDBLCLK: return MouseButton::middle;
    default: return MouseButton::none;
    }
}

MouseButtonEvent button_event(UINT message, WPARAM wparam, LPARAM lparam)
{
    return {point_of(lparam), button_of(message), held_keys(wparam)};
}

/// The result of a message whose event a handler took; nothing for the default processing.
std::optional<LRESULT> taken(bool handled)
{
    if (handled)
        return 0;
    return std::nullopt;
}

os::Rect rect_of(const RECT& r)
{
    return {r.left, r.top, r.right, r.bottom};
}

/// The events that every kind of window shares. Nothing if the message is not one of them or nobody took
/// it; else the result to give back.
std::optional<LRESULT> common_event(WindowState& state, UINT message, WPARAM wparam, LPARAM lparam)
{
    Application& app = *state.app;
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: return taken(app.dispatch(state, MouseDown{button_event(message, wparam, lparam)}));
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: return taken(app.dispatch(state, MouseUp{button_event(message, wparam, lparam)}));
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDBLCLK:
        return taken(app.dispatch(state, DoubleClick{button_event(message, wparam, lparam)}));
    case WM_MOUSEMOVE: return taken(app.dispatch(state, MouseMove{point_of(lparam), held_keys(wparam)}));
    case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lparam) != state.handle)
            app.dispatch(state, CaptureLost{});
        return {};
    case WM_KEYDOWN:
        return taken(app.dispatch(state, KeyDown{static_cast<unsigned>(wparam), held_keys_now()}));
    case WM_CHAR: {
        const wchar_t wide = static_cast<wchar_t>(wparam);
        const auto narrow = win32::narrow_exactly(std::wstring_view(&wide, 1));
        if (narrow && narrow->size() == 1 && app.dispatch(state, Typed{(*narrow)[0]}))
            return 0;
        return {};
    }
    case WM_TIMER: return taken(app.dispatch(state, TimerTick{static_cast<unsigned>(wparam)}));
    case user_event_message: return app.dispatch(state, UserEvent{static_cast<int>(wparam), lparam}) ? 1 : 0;
    case program_ended_message:
        return taken(app.dispatch(state, ProgramEnded{static_cast<os::AppId>(wparam)}));
    case WM_SETCURSOR:
        if (LOWORD(lparam) == HTCLIENT && reinterpret_cast<HWND>(wparam) == state.handle) {
            if (app.waiting() > 0) {
                SetCursor(LoadCursorW(nullptr, IDC_WAIT));
                return TRUE;
            }
            if (state.cursor) {
                SetCursor(state.cursor);
                return TRUE;
            }
        }
        return {};
    default: return {};
    }
}

/// The events of a window that has children: their notices and their drawing.
std::optional<LRESULT> parent_event(WindowState& state, UINT message, WPARAM wparam, LPARAM lparam)
{
    Application& app = *state.app;
    switch (message) {
    case WM_COMMAND: return taken(app.dispatch(state, ControlNotice{LOWORD(wparam), HIWORD(wparam)}));
    case WM_DRAWITEM: {
        const auto& item = *reinterpret_cast<const DRAWITEMSTRUCT*>(lparam);
        Painter painter(item.hwndItem, item.hDC, state_of(item.hwndItem), false);
        const OwnerDraw event{.id = static_cast<int>(item.CtlID),
                              .painter = painter,
                              .area = rect_of(item.rcItem),
                              .item = static_cast<int>(item.itemID),
                              .selected = (item.itemState & ODS_SELECTED) != 0,
                              .focused = (item.itemState & ODS_FOCUS) != 0};
        if (app.dispatch(state, event))
            return TRUE;
        return {};
    }
    default: break;
    }
    if ((message >= WM_USER && message < WM_APP) || (message >= 0xC000 && message <= 0xFFFF))
        return taken(app.dispatch(state, NativeMessage{message, wparam, lparam}));
    // Data that another program hands over; its block lives only while this message is handled.
    if (message == WM_COPYDATA)
        return app.dispatch(state, NativeMessage{message, wparam, lparam}) ? TRUE : FALSE;
    return {};
}

void erase_background(WindowState& state, HDC dc)
{
    RECT client;
    GetClientRect(state.handle, &client);
    BrushHandle brush(CreateSolidBrush(state.back_colour->value));
    FillRect(dc, &client, brush.get());
}

void window_gone(WindowState& state)
{
    state.gone = true;
    if (state.kind == WindowKind::control) {
        RemoveWindowSubclass(state.handle, control_proc, subclass_id);
        RemovePropW(state.handle, control_state_name);
    } else
        SetWindowLongPtrW(state.handle, GWLP_USERDATA, 0);
    if (state.kind == WindowKind::modeless_dialog)
        state.app->remove_dialog(state.handle);
    if (state.ends_program)
        PostQuitMessage(0);
}

} // namespace

WindowState* state_of(HWND window)
{
    if (!window)
        return nullptr;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    if (process != GetCurrentProcessId())
        return nullptr;
    if (HANDLE control = GetPropW(window, control_state_name))
        return static_cast<WindowState*>(control);
    if (GetWindowLongPtrW(window, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(own_window_proc) ||
        GetWindowLongPtrW(window, DWLP_DLGPROC) == reinterpret_cast<LONG_PTR>(dialog_proc))
        return reinterpret_cast<WindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    return nullptr;
}

WindowState& adopt_control(Application& app, HWND control, Handler handler)
{
    auto made = std::make_unique<WindowState>();
    made->kind = WindowKind::control;
    made->handler = std::move(handler);
    made->handle = control;
    WindowState& state = app.adopt(std::move(made));
    SetPropW(control, control_state_name, &state);
    SetWindowSubclass(control, control_proc, subclass_id, reinterpret_cast<DWORD_PTR>(&state));
    return state;
}

LRESULT CALLBACK own_window_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_NCCREATE) {
        auto* state = static_cast<WindowState*>(reinterpret_cast<CREATESTRUCTW*>(lparam)->lpCreateParams);
        state->handle = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    }
    auto* found = reinterpret_cast<WindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!found)
        return DefWindowProcW(window, message, wparam, lparam);
    WindowState& state = *found;
    Busy busy(state);
    Application& app = *state.app;

    switch (message) {
    case WM_CREATE: app.dispatch(state, Created{}); return 0;
    case WM_DESTROY: app.dispatch(state, Destroyed{}); return 0;
    case WM_NCDESTROY: window_gone(state); return DefWindowProcW(window, message, wparam, lparam);
    case WM_CLOSE:
        if (app.dispatch(state, CloseRequested{}))
            return 0;
        break;
    case WM_SIZE: app.dispatch(state, Resized{{LOWORD(lparam), HIWORD(lparam)}}); return 0;
    case WM_MOUSEACTIVATE:
        if (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_NOACTIVATE)
            return MA_NOACTIVATE;
        break;
    case WM_ERASEBKGND:
        if (state.back_colour) {
            erase_background(state, reinterpret_cast<HDC>(wparam));
            return 1;
        }
        break;
    case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = BeginPaint(window, &paint);
        {
            Painter painter(window, dc, &state, false);
            app.dispatch(state, Paint{painter, rect_of(paint.rcPaint)});
        }
        EndPaint(window, &paint);
        return 0;
    }
    default:
        if (auto result = common_event(state, message, wparam, lparam))
            return *result;
        if (auto result = parent_event(state, message, wparam, lparam))
            return *result;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CALLBACK control_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                              DWORD_PTR data)
{
    WindowState& state = *reinterpret_cast<WindowState*>(data);
    Busy busy(state);
    if (message == WM_NCDESTROY) {
        window_gone(state);
        return DefSubclassProc(window, message, wparam, lparam);
    }
    if (state.handler && !state.gone) {
        const auto result = common_event(state, message, wparam, lparam);
        // The control follows the pointer whatever its handler did: a button keeps its pressed look right.
        if (result && message != WM_MOUSEMOVE)
            return *result;
    }
    return DefSubclassProc(window, message, wparam, lparam);
}

INT_PTR CALLBACK dialog_proc(HWND window, UINT message, WPARAM wparam, LPARAM lparam)
{
    if (message == WM_INITDIALOG) {
        auto* state = reinterpret_cast<WindowState*>(lparam);
        state->handle = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, lparam);
    }
    auto* found = reinterpret_cast<WindowState*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!found)
        return FALSE;
    WindowState& state = *found;
    Busy busy(state);
    Application& app = *state.app;

    switch (message) {
    case WM_INITDIALOG: {
        // Its controls become ours, so that they take fonts and handlers like any other.
        for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
            adopt_control(app, child, {});
        const HWND focus = GetFocus();
        app.dispatch(state, Created{});
        // A handler that gave the focus to one of its controls keeps it there, also when the dialog is only
        // activated later: the dialog manager is told of it. Otherwise the first tab stop takes it.
        const HWND given = GetFocus();
        if (given == focus || !given || !IsChild(window, given))
            return TRUE;
        SendMessageW(window, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(given), TRUE);
        return FALSE;
    }
    case WM_DESTROY: app.dispatch(state, Destroyed{}); return TRUE;
    case WM_NCDESTROY: window_gone(state); return FALSE;
    case WM_CLOSE:
        if (!app.dispatch(state, CloseRequested{}))
            Window(window).destroy();
        return TRUE;
    case WM_COMMAND:
        if (app.dispatch(state, ControlNotice{LOWORD(wparam), HIWORD(wparam)}))
            return TRUE;
        // Escape ends a dialog that does not treat it, as the close box would.
        if (LOWORD(wparam) == IDCANCEL && !GetDlgItem(window, IDCANCEL)) {
            Window(window).destroy();
            return TRUE;
        }
        return FALSE;
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC: return FALSE;
    default: break;
    }
    if (auto result = common_event(state, message, wparam, lparam)) {
        SetWindowLongPtrW(window, DWLP_MSGRESULT, *result);
        return TRUE;
    }
    if (message == WM_DRAWITEM) {
        if (auto result = parent_event(state, message, wparam, lparam))
            return TRUE;
    }
    return FALSE;
}

} // namespace kavel::ui
