// kvprobe: prints every window of the desktop, top-level ones and their descendants, one JSON object a
// line, for the end-to-end tests to read: handle, parent, class, text, control id, visibility, the
// rectangle on the screen, the items of list and combo boxes and the lines of edit fields. Text is UTF-8.
// kvprobe shortcut LINK TARGET [FOLDER]: makes a shell link, as an installer leaves one, with the
// shell's own link object; its exit code tells whether it was saved.
// kvprobe resources PROCESS: prints what the process holds, as one JSON object: its GDI and window-manager
// objects and its kernel handles; -1 for what cannot be counted.
// kvprobe send WINDOW close|cancel: sends the window the close box's command, or the system's order to
// cancel a mode (as when another window is activated), and returns once the window has handled it.

#include "platform/win32/handle.h"
#include "platform/win32/machine.h"
#include "platform/win32/wide.h"

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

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

/// The lines of an edit field as it wraps them; 0 for other windows.
long lines_of(HWND window, const std::string& class_name)
{
    if (CompareStringOrdinal(win32::widen(class_name).c_str(), -1, L"Edit", -1, TRUE) != CSTR_EQUAL)
        return 0;
    DWORD_PTR lines = 0;
    SendMessageTimeoutW(window, EM_GETLINECOUNT, 0, 0, SMTO_ABORTIFHUNG, 2000, &lines);
    return static_cast<long>(lines);
}

/// Whether the window holds its thread's mouse capture.
bool captures(HWND window)
{
    GUITHREADINFO thread{.cbSize = sizeof(GUITHREADINFO)};
    return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread) &&
           thread.hwndCapture == window;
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
                "\"iconic\":%s,\"foreground\":%s,\"captures\":%s,\"process\":%lu,\"rect\":[%ld,%ld,%ld,%ld],"
                "\"items\":%s,\"lines\":%ld}\n",
                static_cast<unsigned long long>(window), static_cast<unsigned long long>(info->parent),
                json_text(info->class_name).c_str(), json_text(info->text).c_str(), info->control_id,
                info->visible ? "true" : "false", IsIconic(handle) ? "true" : "false",
                GetForegroundWindow() == handle ? "true" : "false", captures(handle) ? "true" : "false",
                static_cast<unsigned long>(info->process), rect.left, rect.top, rect.right, rect.bottom,
                items_of(handle, info->class_name).c_str(), lines_of(handle, info->class_name));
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

// Where the system's own counts answer nought (as under Wine), the handles are counted in the system's list
// of every process's handles, and the GDI objects in the process's GDI handle table.

using QuerySystemInformation = LONG(WINAPI*)(ULONG, void*, ULONG, ULONG*);
using QueryInformationProcess = LONG(WINAPI*)(HANDLE, ULONG, void*, ULONG, ULONG*);

template<typename Function>
Function from_ntdll(const char* name)
{
    return reinterpret_cast<Function>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), name)));
}

/// The kernel handles that the process holds, from the system's list of all handles; -1 when there is none.
long listed_handles(DWORD process_id)
{
    constexpr ULONG extended_handle_information = 64;
    constexpr LONG length_mismatch = static_cast<LONG>(0xC0000004);
    struct Entry {
        void* object;
        ULONG_PTR process;
        ULONG_PTR handle;
        ULONG access;
        USHORT back_trace, type;
        ULONG attributes, reserved;
    };
    struct List {
        ULONG_PTR count, reserved;
        Entry entries[1];
    };
    auto query = from_ntdll<QuerySystemInformation>("NtQuerySystemInformation");
    if (!query)
        return -1;
    std::vector<unsigned char> buffer(1 << 20);
    LONG status = length_mismatch;
    for (int tries = 0; tries < 8 && status == length_mismatch; ++tries) {
        ULONG needed = 0;
        status =
            query(extended_handle_information, buffer.data(), static_cast<ULONG>(buffer.size()), &needed);
        if (status == length_mismatch)
            buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed + 4096));
    }
    if (status < 0)
        return -1;
    const auto* list = reinterpret_cast<const List*>(buffer.data());
    long count = 0;
    for (ULONG_PTR i = 0; i < list->count; ++i)
        count += list->entries[i].process == process_id;
    return count ? count : -1;
}

/// The GDI objects of the process, from the GDI handle table that its environment block points to; -1 when
/// it cannot be read.
long tabled_gdi_objects(HANDLE process, DWORD process_id)
{
    struct BasicInformation {
        LONG exit_status;
        void* environment_block;
        ULONG_PTR affinity;
        LONG priority;
        ULONG_PTR id, parent;
    };
    struct Entry {
        ULONGLONG object;
        USHORT owner, count, unique;
        UCHAR type, flags;
        ULONGLONG user;
    };
    static_assert(sizeof(Entry) == 24);
    constexpr std::size_t table_size = 0x10000;
    constexpr std::size_t table_offset = 0xF8; // in a 64-bit process's environment block
    auto query = from_ntdll<QueryInformationProcess>("NtQueryInformationProcess");
    BasicInformation basic{};
    if (!query || query(process, 0, &basic, sizeof basic, nullptr) < 0 || !basic.environment_block)
        return -1;
    void* table = nullptr;
    SIZE_T read = 0;
    if (!ReadProcessMemory(process, static_cast<char*>(basic.environment_block) + table_offset, &table,
                           sizeof table, &read) ||
        !table)
        return -1;
    std::vector<Entry> entries(table_size);
    if (!ReadProcessMemory(process, table, entries.data(), entries.size() * sizeof(Entry), &read))
        return -1;
    long count = 0;
    for (std::size_t i = 0; i < read / sizeof(Entry); ++i) {
        const Entry& entry = entries[i];
        // A table shared by every process names each object's owner; a process's own table may leave it 0.
        if (entry.type != 0 && (entry.owner == 0 || entry.owner == (process_id & 0xFFFF)))
            ++count;
    }
    return count ? count : -1;
}

int print_resources(DWORD process_id)
{
    HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, process_id);
    if (!process)
        return 1;
    // A live process with windows holds some of each: a nought is a count the system does not keep.
    DWORD handles = 0;
    GetProcessHandleCount(process, &handles);
    const DWORD gdi = GetGuiResources(process, GR_GDIOBJECTS);
    const DWORD user = GetGuiResources(process, GR_USEROBJECTS);
    std::printf("{\"gdi\":%ld,\"user\":%ld,\"handles\":%ld}\n",
                gdi ? static_cast<long>(gdi) : tabled_gdi_objects(process, process_id),
                user ? static_cast<long>(user) : -1L,
                handles ? static_cast<long>(handles) : listed_handles(process_id));
    std::fflush(stdout);
    CloseHandle(process);
    return 0;
}

int send(HWND window, std::wstring_view what)
{
    if (what == L"close")
        SendMessageW(window, WM_SYSCOMMAND, SC_CLOSE, 0);
    else if (what == L"cancel")
        SendMessageW(window, WM_CANCELMODE, 0, 0);
    else if (what == L"minimise")
        ShowWindow(window, SW_MINIMIZE);
    else
        return 2;
    return 0;
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    if (argc >= 4 && std::wstring_view(argv[1]) == L"shortcut")
        return make_shortcut(argv[2], argv[3], argc > 4 ? argv[4] : L"") ? 0 : 1;
    if (argc >= 3 && std::wstring_view(argv[1]) == L"resources")
        return print_resources(static_cast<DWORD>(std::wcstoul(argv[2], nullptr, 10)));
    if (argc >= 4 && std::wstring_view(argv[1]) == L"send")
        return send(reinterpret_cast<HWND>(static_cast<std::uintptr_t>(std::wcstoull(argv[2], nullptr, 10))),
                    argv[3]);

    auto desktop = win32::make_desktop();
    for (os::WindowId top : desktop->top_level_windows()) {
        print(*desktop, top);
        for (os::WindowId child : desktop->descendants(top))
            print(*desktop, child);
    }
    std::fflush(stdout);
    return 0;
}
