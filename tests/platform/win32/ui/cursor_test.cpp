/*
 * Asks a live window which cursor it shows by sending it WM_SETCURSOR and reading the current
 * cursor back, both outside and inside WaitCursor scopes. An absent cursor resource must throw.
 */
#include "platform/win32/ui/cursor.h"
#include "ui_fixture.h"

namespace kavel::ui::testing {
namespace {

using CursorTest = UiTest;

HCURSOR cursor_shown_over(Window window)
{
    // The message goes straight to the window with a client-area hit, so the real pointer can be
    // anywhere on the screen.
    SendMessageW(window.handle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(window.handle()),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    return GetCursor();
}

TEST_F(CursorTest, AWindowShowsItsOwnCursorUnlessTheProgramIsBusy)
{
    Window window = make_window();
    window.set_cursor(Cursor::hand());
    EXPECT_EQ(cursor_shown_over(window), Cursor::hand().handle());
    {
        WaitCursor busy(app);
        {
            WaitCursor nested(app);
        }
        EXPECT_EQ(cursor_shown_over(window), Cursor::wait().handle()) << "scopes nest";
    }
    EXPECT_EQ(cursor_shown_over(window), Cursor::hand().handle());
}

TEST_F(CursorTest, AMissingCursorResourceIsARuntimeError)
{
    EXPECT_THROW(Cursor::resource(10074), RuntimeError);
}

} // namespace
} // namespace kavel::ui::testing
