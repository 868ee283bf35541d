/*
 * Puts Unicode text on the real clipboard and reads it back through clipboard_text, which must
 * return it in Windows-1252. The clipboard is shared by the whole session, so its previous content
 * is lost.
 */
#include "platform/win32/ui/clipboard.h"
#include "ui_fixture.h"

#include <cstring>

namespace kavel::ui::testing {
namespace {

using ClipboardTest = UiTest;

/// Puts `text` on the clipboard as another program would, or empties it.
bool put_on_clipboard(Window owner, const wchar_t* text)
{
    if (!OpenClipboard(owner.handle()))
        return false;
    EmptyClipboard();
    if (text) {
        // One character more than the text, for the terminating zero that CF_UNICODETEXT requires.
        const std::size_t size = (std::wcslen(text) + 1) * sizeof(wchar_t);
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
        std::memcpy(GlobalLock(block), text, size);
        GlobalUnlock(block);
        // Once this succeeds the system owns the block, so it is not freed here. The clipboard
        // takes only movable memory.
        SetClipboardData(CF_UNICODETEXT, block);
    }
    CloseClipboard();
    return true;
}

TEST_F(ClipboardTest, TheTextOnTheClipboardComesInWindows1252)
{
    Window window = make_window();
    ASSERT_TRUE(put_on_clipboard(window, L"http://\u00e9coles.fr/\u20ac"));
    EXPECT_EQ(clipboard_text(window), "http://écoles.fr/€");
    ASSERT_TRUE(put_on_clipboard(window, nullptr));
    // A clipboard without text gives nullopt, not an empty string.
    EXPECT_EQ(clipboard_text(window), std::nullopt);
}

} // namespace
} // namespace kavel::ui::testing
