#pragma once

// Pointer shapes, and the wait cursor shown during long work.

#include <windows.h>

namespace kavel::ui {

class Application;

class Cursor {
public:
    static Cursor arrow();
    static Cursor wait();
    static Cursor hand();
    /// A cursor of the program's resources; a missing one is a runtime error.
    static Cursor resource(int id);

    HCURSOR handle() const { return m_handle; }

private:
    explicit Cursor(HCURSOR handle) : m_handle(handle) {}
    HCURSOR m_handle;
};

/// Shows the wait cursor over every window of the program while it lives, whatever their own cursors.
/// Scopes nest.
class WaitCursor {
public:
    explicit WaitCursor(Application& app);
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
    ~WaitCursor();

private:
    Application& m_app;
};

} // namespace kavel::ui
