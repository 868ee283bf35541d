#include "platform/os/shell.h"
#include "platform/win32/machine.h"
#include "platform/win32/wide.h"

#include <windows.h>

#include <commdlg.h>
#include <shellapi.h>

namespace kavel::win32 {
namespace {

std::string_view unquoted(std::string_view text)
{
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"')
        return text.substr(1, text.size() - 2);
    return text;
}

os::ShellResult shell_execute(const wchar_t* verb, std::string_view item)
{
    // The result is pointer-sized; above 32 means success. The window keeps its own size and place.
    auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, verb, widen(item).c_str(), nullptr, nullptr, SW_SHOW));
    if (result > 32)
        return os::ShellResult::done;
    if (result == SE_ERR_NOASSOC)
        return os::ShellResult::no_association;
    return os::ShellResult::failed;
}

class WindowsShell : public os::Shell {
public:
    std::optional<std::string> find_executable(std::string_view document) override
    {
        wchar_t program[MAX_PATH] = {};
        auto result =
            reinterpret_cast<INT_PTR>(FindExecutableW(widen(unquoted(document)).c_str(), nullptr, program));
        if (result <= 32 || program[0] == L'\0')
            return std::nullopt;
        return narrow_path(program);
    }

    os::ShellResult open(std::string_view item) override { return shell_execute(L"open", item); }
    os::ShellResult print(std::string_view document) override { return shell_execute(L"print", document); }

    std::optional<std::string> choose_file(const os::FileDialog& dialog) override
    {
        // Name, NUL, pattern, NUL, NUL.
        std::wstring filter = widen(dialog.filter_name);
        filter += L'\0';
        filter += widen(dialog.pattern);
        filter += L'\0';
        std::wstring folder = widen(dialog.folder);
        std::wstring chosen(32 * 1024, L'\0');
        OPENFILENAMEW request = {};
        request.lStructSize = sizeof request;
        request.hwndOwner = GetActiveWindow();
        request.lpstrFilter = filter.c_str();
        request.lpstrFile = chosen.data();
        request.nMaxFile = static_cast<DWORD>(chosen.size());
        request.lpstrInitialDir = folder.empty() ? nullptr : folder.c_str();
        request.Flags =
            OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY | OFN_EXPLORER;
        if (!GetOpenFileNameW(&request))
            return std::nullopt;
        chosen.resize(chosen.find(L'\0'));
        return narrow_path(chosen);
    }

    std::string windows_folder() override
    {
        wchar_t folder[MAX_PATH] = {};
        UINT size = GetWindowsDirectoryW(folder, MAX_PATH);
        std::wstring_view path(folder, size < MAX_PATH ? size : 0);
        std::string result = narrow_path(path).value_or(narrow(path));
        while (result.size() > 3 && result.back() == '\\')
            result.pop_back();
        return result;
    }
};

} // namespace

std::unique_ptr<os::Shell> make_shell()
{
    return std::make_unique<WindowsShell>();
}

} // namespace kavel::win32
