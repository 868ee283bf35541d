#include "platform/win32/ui/cursor.h"

#include "platform/text/runtime_error.h"
#include "platform/win32/ui/application.h"

namespace kavel::ui {

Cursor Cursor::arrow()
{
    return Cursor(LoadCursorW(nullptr, IDC_ARROW));
}

Cursor Cursor::wait()
{
    return Cursor(LoadCursorW(nullptr, IDC_WAIT));
}

Cursor Cursor::hand()
{
    return Cursor(LoadCursorW(nullptr, IDC_HAND));
}

Cursor Cursor::resource(int id)
{
    HCURSOR cursor = LoadCursorW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(id));
    if (!cursor)
        throw RuntimeError(7000 + static_cast<int>(GetLastError()),
                           "Curseur " + std::to_string(id) + " absent des ressources du programme");
    return Cursor(cursor);
}

WaitCursor::WaitCursor(Application& app) : m_app(app)
{
    m_app.wait_more(1);
    SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

WaitCursor::~WaitCursor()
{
    m_app.wait_more(-1);
    if (m_app.waiting() == 0) {
        // The window under the pointer puts its own cursor back.
        POINT p;
        if (GetCursorPos(&p)) {
            HWND under = WindowFromPoint(p);
            SendMessageW(under, WM_SETCURSOR, reinterpret_cast<WPARAM>(under),
                         MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        }
    }
}

} // namespace kavel::ui
