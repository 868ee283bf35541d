#include "platform/win32/ui/application.h"

#include "platform/win32/ui/messages.h"
#include "platform/win32/wide.h"

#include <vector>

namespace kavel::ui {
namespace {

DWORD style_of(const WindowSpec& spec)
{
    DWORD style = WS_CLIPCHILDREN;
    switch (spec.frame) {
    case Frame::popup: style |= WS_POPUP; break;
    case Frame::framed: style |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME; break;
    case Frame::child: style |= WS_CHILD | WS_CLIPSIBLINGS; break;
    }
    if (spec.visible)
        style |= WS_VISIBLE;
    if (spec.border)
        style |= WS_BORDER;
    if (spec.system_menu)
        style |= WS_SYSMENU;
    if (spec.minimise_box)
        style |= WS_MINIMIZEBOX;
    if (spec.maximise_box)
        style |= WS_MAXIMIZEBOX;
    return style;
}

} // namespace

Application::Application(Reporter report) : m_instance(GetModuleHandleW(nullptr)), m_report(std::move(report))
{
}

Application::~Application()
{
    std::vector<HWND> left;
    for (const auto& [key, state] : m_windows) {
        if (!state->gone && state->handle)
            left.push_back(state->handle);
    }
    for (HWND window : left) {
        if (IsWindow(window))
            DestroyWindow(window);
    }
    m_windows.clear();
}

Window Application::create_task_window(const WindowSpec& spec, Handler handler)
{
    return make(spec, std::move(handler), true);
}

Window Application::task_window() const
{
    for (const auto& [key, state] : m_windows) {
        if (state->ends_program && !state->gone)
            return Window(state->handle);
    }
    return {};
}

Window Application::create_window(const WindowSpec& spec, Handler handler)
{
    return make(spec, std::move(handler), false);
}

Window Application::make(const WindowSpec& spec, Handler handler, bool ends_program)
{
    const std::wstring class_name = win32::widen(spec.class_name);
    register_class(class_name);
    auto made = std::make_unique<WindowState>();
    made->handler = std::move(handler);
    made->ends_program = ends_program;
    WindowState& state = adopt(std::move(made));
    const os::Rect& r = spec.rect;
    const DWORD ex_style = (spec.topmost ? WS_EX_TOPMOST : 0) | (spec.activates ? 0 : WS_EX_NOACTIVATE);
    HWND window = CreateWindowExW(
        ex_style, class_name.c_str(), win32::widen(spec.title).c_str(), style_of(spec), r.left, r.top,
        r.width(), r.height(), spec.parent.handle(),
        spec.frame == Frame::child ? reinterpret_cast<HMENU>(INT_PTR{spec.id}) : nullptr, m_instance, &state);
    if (!window) {
        const DWORD code = GetLastError();
        if (m_windows.contains(&state)) // Unless its failed creation already freed it.
            forget(state);
        throw RuntimeError(7000 + static_cast<int>(code), "Impossible de créer la fenêtre " + spec.title);
    }
    return Window(window);
}

void Application::register_class(const std::wstring& name)
{
    if (m_classes.contains(name))
        return;
    WNDCLASSEXW type{};
    type.cbSize = sizeof type;
    type.style = CS_DBLCLKS;
    type.lpfnWndProc = own_window_proc;
    type.hInstance = m_instance;
    type.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    type.hIcon = LoadIconW(m_instance, MAKEINTRESOURCEW(1));
    if (!type.hIcon)
        type.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    type.lpszClassName = name.c_str();
    // Another application object of this program may have registered it already: the procedure is the same.
    if (!RegisterClassExW(&type) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
        throw RuntimeError(7000 + static_cast<int>(GetLastError()),
                           "Impossible d'enregistrer une classe de fenêtre");
    m_classes.insert(name);
}

void Application::subclass(Window control, Handler handler)
{
    if (WindowState* state = control.state()) {
        state->handler = std::move(handler);
        return;
    }
    adopt_control(*this, control.handle(), std::move(handler));
}

WindowState& Application::adopt(std::unique_ptr<WindowState> state)
{
    state->app = this;
    WindowState& kept = *state;
    m_windows.emplace(&kept, std::move(state));
    return kept;
}

void Application::forget(WindowState& state)
{
    m_windows.erase(&state);
}

bool Application::dispatch(WindowState& state, const Event& event)
{
    if (!state.handler || state.gone)
        return false;
    bool taken = true;
    try {
        taken = state.handler(Window(state.handle), event);
    } catch (const std::exception& error) {
        report(program_error(error));
    } catch (...) {
        report(unknown_program_error());
    }
    if (m_after_event) {
        try {
            m_after_event();
        } catch (const std::exception& error) {
            report(program_error(error));
        } catch (...) {
            report(unknown_program_error());
        }
    }
    return taken;
}

void Application::report(const ProgramError& error) const
{
    try {
        if (m_report)
            m_report(error);
    } catch (...) {
        // Nothing more can be told: the report itself failed.
    }
}

bool Application::for_dialog(MSG& message)
{
    // A dialog may end while it handles the message.
    const std::vector<HWND> dialogs(m_dialogs.begin(), m_dialogs.end());
    for (HWND dialog : dialogs) {
        if (IsDialogMessageW(dialog, &message))
            return true;
    }
    return false;
}

bool Application::pump()
{
    if (m_quitting)
        return false;
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT) {
            m_quitting = true;
            m_exit_code = static_cast<int>(message.wParam);
            return false;
        }
        if (!for_dialog(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return true;
}

int Application::run()
{
    MSG message;
    while (!m_quitting) {
        const BOOL got = GetMessageW(&message, nullptr, 0, 0);
        if (got == 0) {
            m_quitting = true;
            m_exit_code = static_cast<int>(message.wParam);
            break;
        }
        if (got < 0)
            break;
        if (!for_dialog(message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    }
    return m_exit_code;
}

void Application::quit(int code)
{
    PostQuitMessage(code);
}

} // namespace kavel::ui
