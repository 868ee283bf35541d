// tobl.dll: small questions about the shell, asked by name at run time by both programs.
//
// BUREAU, MESDOCS and LNK answer in one text of the library's own, valid until the next of these calls
// and at most until the library is freed; two-part answers are joined by "&&&&&". Text crosses in
// Windows-1252, as the programs hold it; a name that Windows-1252 cannot hold goes by its short name.

#include "platform/win32/handle.h"
#include "platform/win32/wide.h"
#include "shellutil/outline.h"

#include <windows.h>

#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <cstring>
#include <string>
#include <string_view>

using namespace kavel;

namespace {

constexpr std::string_view separator = "&&&&&";
constexpr std::string_view failure = "ERREUR&&&&&uuu";

/// Room for two paths as long as Windows allows and the separator: no answer is ever cut.
constexpr std::size_t longest_part = 32767;
char result_text[2 * longest_part + separator.size() + 1];

const char* answer(std::string_view first, std::string_view second = {}, bool two_parts = false)
{
    std::size_t size = 0;
    auto add = [&](std::string_view text) {
        std::memcpy(result_text + size, text.data(), text.size());
        size += text.size();
    };
    add(first.substr(0, longest_part));
    if (two_parts) {
        add(separator);
        add(second.substr(0, longest_part));
    }
    result_text[size] = '\0';
    return result_text;
}

/// A value of the shell's folder key; empty when it cannot be read, which callers take as nothing to search.
std::string shell_folder(HKEY root, const wchar_t* name)
{
    HKEY key = nullptr;
    if (RegOpenKeyExW(root, L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders", 0,
                      KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return {};
    std::wstring value(MAX_PATH, L'\0');
    DWORD type = 0;
    DWORD bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
    LSTATUS status =
        RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &bytes);
    if (status == ERROR_MORE_DATA && bytes / sizeof(wchar_t) <= longest_part) {
        value.resize(bytes / sizeof(wchar_t) + 1);
        bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
        status = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()), &bytes);
    }
    RegCloseKey(key);
    if (status != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ))
        return {};
    value.resize(bytes / sizeof(wchar_t));
    value.resize(std::wcslen(value.c_str())); // The stored text need not end with its NUL.
    if (type == REG_EXPAND_SZ) {
        std::wstring expanded(longest_part + 1, L'\0');
        DWORD size =
            ExpandEnvironmentStringsW(value.c_str(), expanded.data(), static_cast<DWORD>(expanded.size()));
        if (size == 0 || size > expanded.size())
            return {};
        expanded.resize(size - 1);
        value = std::move(expanded);
    }
    return win32::narrow_path(value).value_or(std::string());
}

/// Tells a shortcut that cannot be followed: the answer, and a mark in the caller's current folder that
/// nothing reads. A mark that cannot be written is no matter.
const char* shortcut_failure()
{
    HANDLE mark = CreateFileW(L"sgotpath.tst", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (mark != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(mark, "erreur\r\n", 8, &written, nullptr);
        CloseHandle(mark);
    }
    return answer(failure);
}

} // namespace

extern "C" {

/// The desktop folder and the start-menu folder: on the NT family those shared by all users.
__declspec(dllexport) const char* BUREAU()
{
    bool nine_x = (GetVersion() & 0x80000000) != 0;
    HKEY root = nine_x ? HKEY_CURRENT_USER : HKEY_LOCAL_MACHINE;
    std::string desktop = shell_folder(root, nine_x ? L"Desktop" : L"Common Desktop");
    std::string start_menu = shell_folder(root, nine_x ? L"Start Menu" : L"Common Start Menu");
    return answer(desktop, start_menu, true);
}

/// The user's documents folder.
__declspec(dllexport) const char* MESDOCS()
{
    return answer(shell_folder(HKEY_CURRENT_USER, L"Personal"));
}

/// The target of a shortcut and the folder to start it in; "ERREUR&&&&&uuu" when it cannot be followed.
__declspec(dllexport) const char* LNK(const char* shortcut_path)
{
    if (!shortcut_path)
        return shortcut_failure();
    // Left initialised for the rest of the thread's life, as callers expect.
    CoInitialize(nullptr);

    win32::ComPtr<IShellLinkW> link;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                link.put_void())))
        return shortcut_failure();
    win32::ComPtr<IPersistFile> file;
    if (FAILED(link->QueryInterface(IID_IPersistFile, file.put_void())))
        return shortcut_failure();
    if (FAILED(file->Load(win32::widen(shortcut_path).c_str(), STGM_READ)))
        return shortcut_failure();
    // The shell may look for a moved target, but shows nothing.
    if (FAILED(link->Resolve(nullptr, SLR_NO_UI)))
        return shortcut_failure();

    std::wstring target(longest_part + 1, L'\0');
    WIN32_FIND_DATAW found;
    if (link->GetPath(target.data(), static_cast<int>(target.size()), &found, SLGP_UNCPRIORITY) != S_OK)
        return shortcut_failure();
    target.resize(std::wcslen(target.c_str()));
    std::wstring folder(longest_part + 1, L'\0');
    if (FAILED(link->GetWorkingDirectory(folder.data(), static_cast<int>(folder.size()))))
        folder[0] = L'\0';
    folder.resize(std::wcslen(folder.c_str()));

    auto narrow_target = win32::narrow_path(target);
    if (!narrow_target || narrow_target->empty())
        return shortcut_failure();
    return answer(*narrow_target, win32::narrow_path(folder).value_or(std::string()), true);
}

namespace {

int shape(HWND window, const os::Point* points, int count)
{
    static_assert(sizeof(os::Point) == sizeof(POINT));
    HRGN region = CreatePolygonRgn(reinterpret_cast<const POINT*>(points), count, ALTERNATE);
    if (!region)
        return 0;
    int result = SetWindowRgn(window, region, TRUE);
    if (!result)
        DeleteObject(region); // Only a region that the window took belongs to the system.
    return result;
}

} // namespace

/// Shapes the explorer's main window.
__declspec(dllexport) int CLIPREG(HWND window)
{
    return shape(window, shellutil::main_window_outline.data(),
                 static_cast<int>(shellutil::main_window_outline.size()));
}

/// Shapes the voice shell's bubble window, whose bubble reaches down to `bottom`.
__declspec(dllexport) int CLIPREGBULLE(int bottom, HWND window)
{
    auto points = shellutil::bubble_outline(bottom);
    return shape(window, points.data(), static_cast<int>(points.size()));
}

} // extern "C"

/// Kept for the callers of older versions; it holds nothing.
class __declspec(dllexport) CTobl {
public:
    CTobl& operator=(const CTobl& other);

private:
    char m_byte = 0;
};

CTobl& CTobl::operator=(const CTobl& other)
{
    m_byte = other.m_byte;
    return *this;
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
