#include "platform/win32/ui/clipboard.h"

#include "platform/win32/wide.h"

#include <cwchar>

namespace kavel::ui {

std::optional<std::string> clipboard_text(Window owner)
{
    if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner.handle()))
        return std::nullopt;
    std::optional<std::string> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
            // Up to its end marker, or to the end of its block when another program left none.
            const std::size_t most = GlobalSize(data) / sizeof(wchar_t);
            text = win32::narrow(std::wstring_view(wide, wcsnlen(wide, most)));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

} // namespace kavel::ui
