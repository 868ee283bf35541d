#pragma once

// The application object: it owns the program's windows and their states, runs the event loop and
// reports the runtime errors that escape a handler. Everything a program keeps lives in its own objects,
// reached from the handlers that it gives here.

#include "platform/win32/ui/program_error.h"
#include "platform/win32/ui/window.h"

#include <windows.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>

namespace kavel::ui {

enum class Frame {
    popup,  ///< A top-level window drawn whole by the program, no title bar unless asked for.
    framed, ///< A top-level window with a title bar and a sizing border.
    child,  ///< Inside its parent's client area.
};

struct WindowSpec {
    std::string title;
    /// The outer rectangle: on the screen, or in the parent's client area for a child.
    os::Rect rect;
    Frame frame = Frame::popup;
    Window parent = {}; ///< The parent of a child, the owner of a top-level window.
    int id = 0;         ///< A child's identifier.
    bool visible = true;
    bool border = false;
    bool system_menu = false;
    bool minimise_box = false;
    bool maximise_box = false;
    bool topmost = false;
    /// False for a window that shows beside the active one and never takes the activation or the keyboard
    /// from it, neither when it is shown nor when it is clicked: a label.
    bool activates = true;
    /// The class by which other programs may find the window.
    std::string class_name = "KavelWindow";
};

class Application {
public:
    /// `report` shows a program error; by default in a note box.
    explicit Application(Reporter report = show_program_error);
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    /// Destroys the windows that are left.
    ~Application();

    /// The window whose destruction ends `run`.
    Window create_task_window(const WindowSpec& spec, Handler handler);
    /// From its creation on (its handler may ask for it while it is being created); none once it is gone.
    Window task_window() const;
    Window create_window(const WindowSpec& spec, Handler handler);
    /// Gives a standard control a handler that sees its events before the control does. A mouse move
    /// reaches the control whatever the handler did with it.
    void subclass(Window control, Handler handler);

    /// Handles events until the task window is gone or `quit` is called; gives the exit code.
    int run();
    void quit(int code = 0);
    /// Handles the events already waiting, then returns: long work calls it between its steps.
    /// False once the program is asked to end; that request stays for `run`.
    bool pump();

    /// The one place where an exception that escaped a handler ends.
    void report(const ProgramError& error) const;

    /// Runs once each handler is done with an event, nested ones included: where a program flushes what it
    /// gathered meanwhile, such as its trace.
    void after_each_event(std::function<void()> action) { m_after_event = std::move(action); }

    HINSTANCE instance() const { return m_instance; }

    // Internal, for the rest of the library.
    WindowState& adopt(std::unique_ptr<WindowState> state);
    void forget(WindowState& state);
    bool holds(const WindowState* state) const { return m_windows.contains(state); }
    bool dispatch(WindowState& state, const Event& event);
    void add_dialog(HWND dialog) { m_dialogs.insert(dialog); }
    void remove_dialog(HWND dialog) { m_dialogs.erase(dialog); }
    int waiting() const { return m_waiting; }
    void wait_more(int delta) { m_waiting += delta; }

private:
    Window make(const WindowSpec& spec, Handler handler, bool ends_program);
    void register_class(const std::wstring& name);
    /// True if a modeless dialog took it.
    bool for_dialog(MSG& message);

    HINSTANCE m_instance;
    Reporter m_report;
    std::function<void()> m_after_event;
    std::unordered_map<const WindowState*, std::unique_ptr<WindowState>> m_windows;
    std::set<std::wstring> m_classes;
    std::set<HWND> m_dialogs;
    int m_waiting = 0;
    bool m_quitting = false;
    int m_exit_code = 0;
};

} // namespace kavel::ui
