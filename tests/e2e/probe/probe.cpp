// kvprobe: prints every window of the desktop, top-level ones and their descendants, one JSON object a
// line, for the end-to-end tests to read: handle, parent, class, text, control id, visibility, the
// rectangle on the screen and the items of list and combo boxes. Text is UTF-8.
// kvprobe shortcut LINK TARGET [FOLDER]: makes a shell link, as an installer leaves one, with the
// shell's own link object; its exit code tells whether it was saved.
// kvprobe resources PROCESS: prints what the process holds, as one JSON object: its GDI and window-manager
// objects and its kernel handles; -1 for what the system does not count.

#include "platform/win32/handle.h"
#include "platform/win32/machine.h"
#include "platform/win32/wide.h"

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

using namespace kavel;

std::string utf8(std::wstring_view text)
{
    int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0,
                                   nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr,
                        nullptr);
    return result;
}

std::string json_text(std::string_view cp1252)
{
    std::string result = "\"";
    for (char c : utf8(win32::widen(cp1252))) {
        if (c == '"' || c == '\\') {
            result += '\\';
            result += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            result += escaped;
        } else {
            result += c;
        }
    }
    return result + "\"";
}

/// The items of a list or combo box; other windows have none.
std::string items_of(HWND window, const std::string& class_name)
{
    UINT count_message = 0, length_message = 0, text_message = 0;
    if (CompareStringOrdinal(win32::widen(class_name).c_str(), -1, L"ListBox", -1, TRUE) == CSTR_EQUAL) {
        count_message = LB_GETCOUNT, length_message = LB_GETTEXTLEN, text_message = LB_GETTEXT;
    } else if (CompareStringOrdinal(win32::widen(class_name).c_str(), -1, L"ComboBox", -1, TRUE) ==
               CSTR_EQUAL) {
        count_message = CB_GETCOUNT, length_message = CB_GETLBTEXTLEN, text_message = CB_GETLBTEXT;
    } else {
        return "[]";
    }
    std::string result = "[";
    DWORD_PTR count = 0;
    SendMessageTimeoutW(window, count_message, 0, 0, SMTO_ABORTIFHUNG, 2000, &count);
    for (WPARAM i = 0; i < count; ++i) {
        DWORD_PTR length = 0;
        SendMessageTimeoutW(window, length_message, i, 0, SMTO_ABORTIFHUNG, 2000, &length);
        std::wstring item(length + 1, L'\0');
        SendMessageTimeoutW(window, text_message, i, reinterpret_cast<LPARAM>(item.data()), SMTO_ABORTIFHUNG,
                            2000, &length);
        item.resize(std::min<std::size_t>(length, item.size()));
        result += (i ? "," : "") + json_text(win32::narrow(item));
    }
    return result + "]";
}

void print(os::Desktop& desktop, os::WindowId window)
{
    auto info = desktop.describe(window);
    if (!info)
        return;
    HWND handle = reinterpret_cast<HWND>(static_cast<std::uintptr_t>(window));
    RECT rect = {};
    GetWindowRect(handle, &rect);
    std::printf("{\"handle\":%llu,\"parent\":%llu,\"class\":%s,\"text\":%s,\"id\":%d,\"visible\":%s,"
                "\"process\":%lu,\"rect\":[%ld,%ld,%ld,%ld],\"items\":%s}\n",
                static_cast<unsigned long long>(window), static_cast<unsigned long long>(info->parent),
                json_text(info->class_name).c_str(), json_text(info->text).c_str(), info->control_id,
                info->visible ? "true" : "false", static_cast<unsigned long>(info->process), rect.left,
                rect.top, rect.right, rect.bottom, items_of(handle, info->class_name).c_str());
}

bool make_shortcut(const wchar_t* path, const wchar_t* target, const wchar_t* folder)
{
    win32::ComScope com;
    win32::ComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                link.put_void())))
        return false;
    link->SetPath(target);
    link->SetWorkingDirectory(folder);
    win32::ComPtr<IPersistFile> file;
    return SUCCEEDED(link->QueryInterface(IID_IPersistFile, file.put_void())) &&
           SUCCEEDED(file->Save(path, TRUE));
}

int print_resources(DWORD process_id)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, process_id);
    if (!process)
        return 1;
    // A live process with windows holds some of each: a nought is a count the system does not keep.
    auto known = [](DWORD count) { return count ? static_cast<long>(count) : -1L; };
    DWORD handles = 0;
    GetProcessHandleCount(process, &handles);
    std::printf("{\"gdi\":%ld,\"user\":%ld,\"handles\":%ld}\n",
                known(GetGuiResources(process, GR_GDIOBJECTS)),
                known(GetGuiResources(process, GR_USEROBJECTS)), known(handles));
    std::fflush(stdout);
    CloseHandle(process);
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc >= 4 && std::wstring_view(argv[1]) == L"shortcut")
        return make_shortcut(argv[2], argv[3], argc > 4 ? argv[4] : L"") ? 0 : 1;
    if (argc >= 3 && std::wstring_view(argv[1]) == L"resources")
        return print_resources(static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10)));

    auto desktop = win32::make_desktop();
    for (os::WindowId top : desktop->top_level_windows()) {
        print(*desktop, top);
        for (os::WindowId child : desktop->descendants(top))
            print(*desktop, child);
    }
    std::fflush(stdout);
    return 0;
}
