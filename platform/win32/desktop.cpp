#include "platform/os/desktop.h"
#include "platform/win32/machine.h"
#include "platform/win32/wide.h"

#include <windows.h>

#include <dwmapi.h>

#include <algorithm>
#include <array>
#include <map>

namespace kavel::win32 {
namespace {

/// How long a question or a sent message waits for a program that is slow to answer.
constexpr UINT answer_timeout_ms = 2000;

HWND handle_of(os::WindowId window)
{
    return reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
}

os::WindowId id_of(HWND window)
{
    return static_cast<os::WindowId>(reinterpret_cast<std::uintptr_t>(window));
}

BOOL CALLBACK collect(HWND window, LPARAM list)
{
    reinterpret_cast<std::vector<os::WindowId>*>(list)->push_back(id_of(window));
    return TRUE;
}

std::wstring class_of(HWND window)
{
    wchar_t name[256] = {};
    int size = GetClassNameW(window, name, 256);
    return std::wstring(name, size > 0 ? size : 0);
}

// The system's own window classes, as GetClassName gives them.
constexpr std::array<std::wstring_view, 12> standard_classes = {
    L"button", L"combobox",  L"edit",     L"listbox", L"scrollbar", L"static",
    L"#32770", L"mdiclient", L"richedit", L"sys",     L"msctls_",   L"toolbarwindow32",
};

bool starts_with_ignoring_case(std::wstring_view text, std::wstring_view prefix)
{
    return text.size() >= prefix.size() &&
           CompareStringOrdinal(text.data(), static_cast<int>(prefix.size()), prefix.data(),
                                static_cast<int>(prefix.size()), TRUE) == CSTR_EQUAL;
}

os::WindowKind kind_of(HWND window, std::wstring_view class_name)
{
    if (CompareStringOrdinal(class_name.data(), static_cast<int>(class_name.size()), L"Static", -1, TRUE) ==
        CSTR_EQUAL) {
        LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
        return (style & SS_TYPEMASK) == SS_ICON ? os::WindowKind::control : os::WindowKind::label;
    }
    bool standard = std::ranges::any_of(standard_classes, [&](std::wstring_view prefix) {
        return starts_with_ignoring_case(class_name, prefix) &&
               (prefix != L"sys" || class_name.size() > 3); // SysListView32, SysTreeView32...
    });
    return standard ? os::WindowKind::control : os::WindowKind::other;
}

/// The text of a window of any program; a program that hangs gives none.
std::optional<std::wstring> text_of(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, answer_timeout_ms, &length))
        return std::nullopt;
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, answer_timeout_ms, &copied))
        return std::nullopt;
    text.resize(std::min<std::size_t>(copied, length));
    return text;
}

bool cloaked(HWND window)
{
    DWORD value = 0;
    return SUCCEEDED(DwmGetWindowAttribute(window, DWMWA_CLOAKED, &value, sizeof value)) && value != 0;
}

class WindowsDesktop : public os::Desktop {
public:
    std::vector<os::WindowId> top_level_windows() override
    {
        std::vector<os::WindowId> windows;
        EnumWindows(collect, reinterpret_cast<LPARAM>(&windows));
        return windows;
    }

    std::vector<os::WindowId> descendants(os::WindowId window) override
    {
        std::vector<os::WindowId> windows;
        if (IsWindow(handle_of(window)))
            EnumChildWindows(handle_of(window), collect, reinterpret_cast<LPARAM>(&windows));
        return windows;
    }

    os::WindowId find_by_class(std::string_view class_name) override
    {
        std::wstring wanted = widen(class_name);
        if (HWND found = FindWindowW(wanted.c_str(), nullptr))
            return id_of(found);
        for (os::WindowId top : top_level_windows()) {
            for (os::WindowId child : descendants(top)) {
                if (class_of(handle_of(child)) == wanted)
                    return child;
            }
        }
        return os::WindowId::none;
    }

    os::WindowId foreground() override { return id_of(GetForegroundWindow()); }
    bool exists(os::WindowId window) override
    {
        return window != os::WindowId::none && IsWindow(handle_of(window));
    }

    std::optional<os::WindowInfo> describe(os::WindowId window) override
    {
        HWND handle = handle_of(window);
        if (!exists(window))
            return std::nullopt;
        auto text = text_of(handle);
        if (!text)
            return std::nullopt;
        std::wstring class_name = class_of(handle);
        os::WindowInfo info;
        info.text = narrow(*text);
        info.class_name = narrow(class_name);
        info.kind = kind_of(handle, class_name);
        LONG_PTR style = GetWindowLongPtrW(handle, GWL_STYLE);
        info.control_id = (style & WS_CHILD) ? GetDlgCtrlID(handle) : 0;
        info.visible = IsWindowVisible(handle) && !cloaked(handle);
        RECT client = {};
        info.has_client_area =
            GetClientRect(handle, &client) && client.right > client.left && client.bottom > client.top;
        info.parent =
            id_of((style & WS_CHILD) ? GetAncestor(handle, GA_PARENT) : GetWindow(handle, GW_OWNER));
        DWORD process = 0;
        info.thread = GetWindowThreadProcessId(handle, &process);
        info.process = process;
        if (!IsWindow(handle))
            return std::nullopt;
        return info;
    }

    bool minimise(os::WindowId window) override
    {
        return exists(window) && (ShowWindowAsync(handle_of(window), SW_MINIMIZE), true);
    }
    bool restore(os::WindowId window) override
    {
        return exists(window) && (ShowWindowAsync(handle_of(window), SW_RESTORE), true);
    }
    bool activate(os::WindowId window) override
    {
        return exists(window) && (SetForegroundWindow(handle_of(window)), true);
    }
    bool raise(os::WindowId window) override
    {
        // Above the windows kept on top for an instant, then back among the others, in front of them all. A
        // window that its program keeps on top stays so: it only comes to the front of that band.
        constexpr UINT only_order = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_ASYNCWINDOWPOS;
        HWND w = handle_of(window);
        if (!exists(window))
            return false;
        // Another thread's window takes the two steps when it gets to them: until it has taken the second,
        // its top-most style may be our own first step, not its program's wish.
        const ULONGLONG now = GetTickCount64();
        std::erase_if(m_raised, [&](const auto& entry) {
            return now - entry.second >= steps_pending_ms || !IsWindow(entry.first);
        });
        const bool kept_on_top =
            (GetWindowLongPtrW(w, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0 && !m_raised.contains(w);
        if (kept_on_top)
            return SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, only_order);
        // A window of this thread takes both steps at once.
        if (GetWindowThreadProcessId(w, nullptr) != GetCurrentThreadId())
            m_raised[w] = now;
        return SetWindowPos(w, HWND_TOPMOST, 0, 0, 0, 0, only_order) &&
               SetWindowPos(w, HWND_NOTOPMOST, 0, 0, 0, 0, only_order);
    }
    bool repaint(os::WindowId window) override
    {
        return exists(window) && InvalidateRect(handle_of(window), nullptr, TRUE);
    }
    bool set_text(os::WindowId window, std::string_view text) override
    {
        std::wstring wide = widen(text);
        DWORD_PTR result = 0;
        return exists(window) &&
               SendMessageTimeoutW(handle_of(window), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()),
                                   SMTO_ABORTIFHUNG, answer_timeout_ms, &result);
    }

    std::optional<int> text_width(os::WindowId window, std::string_view text) override
    {
        HWND w = handle_of(window);
        if (!IsWindow(w))
            return std::nullopt;
        HDC dc = GetDC(w);
        if (!dc)
            return std::nullopt;
        // Another program's font may not be ours to select: the window's device context then measures.
        DWORD_PTR font = 0;
        HGDIOBJ before = nullptr;
        if (SendMessageTimeoutW(w, WM_GETFONT, 0, 0, SMTO_ABORTIFHUNG, answer_timeout_ms, &font) && font)
            before = SelectObject(dc, reinterpret_cast<HFONT>(font));
        std::wstring wide = widen(text);
        SIZE size{};
        const BOOL measured = GetTextExtentPoint32W(dc, wide.data(), static_cast<int>(wide.size()), &size);
        if (before)
            SelectObject(dc, before);
        ReleaseDC(w, dc);
        if (!measured)
            return std::nullopt;
        return static_cast<int>(size.cx);
    }

    bool post(os::WindowId window, os::Message message) override
    {
        return exists(window) &&
               PostMessageW(handle_of(window), message.code, message.wparam, message.lparam);
    }

    bool send(os::WindowId window, os::Message message) override
    {
        DWORD_PTR result = 0;
        return exists(window) &&
               SendMessageTimeoutW(handle_of(window), message.code, message.wparam, message.lparam,
                                   SMTO_BLOCK | SMTO_ABORTIFHUNG, answer_timeout_ms, &result);
    }

private:
    /// How long a window that we brought forward as an ordinary one may take to reach our second step.
    static constexpr ULONGLONG steps_pending_ms = 5000;
    /// The ordinary windows brought forward lately, and when.
    std::map<HWND, ULONGLONG> m_raised;
};

} // namespace

std::unique_ptr<os::Desktop> make_desktop()
{
    return std::make_unique<WindowsDesktop>();
}

} // namespace kavel::win32
