#include "platform/os/shell_helpers.h"
#include "platform/text/runtime_error.h"
#include "platform/win32/machine.h"

#include <windows.h>

#include <optional>
#include <vector>

namespace kavel::win32 {
namespace {

constexpr int library_missing = 6005;
constexpr int export_missing = 6170;
constexpr std::string_view separator = "&&&&&";

/// A helper library, loaded by its bare name (beside the program first) for one operation.
class Library {
public:
    explicit Library(const wchar_t* name) : m_module(LoadLibraryW(name)) {}
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;
    ~Library()
    {
        if (m_module)
            FreeLibrary(m_module);
    }

    explicit operator bool() const { return m_module != nullptr; }
    HMODULE module() const { return m_module; }

    template<typename Function>
    Function bind(const char* name) const
    {
        return reinterpret_cast<Function>(reinterpret_cast<void*>(GetProcAddress(m_module, name)));
    }

private:
    HMODULE m_module;
};

/// tobl.dll with one export bound; either missing is a runtime error.
template<typename Function>
struct Tobl {
    explicit Tobl(const char* export_name) : library(L"tobl.dll")
    {
        if (!library)
            throw RuntimeError(library_missing, "Impossible de charger tobl.dll");
        call = library.template bind<Function>(export_name);
        if (!call)
            throw RuntimeError(export_missing, std::string("tobl.dll n'a pas la fonction ") + export_name);
    }
    Library library;
    Function call = nullptr;
};

/// Which file a path names and when it was last written: a file replaced by another, or written again,
/// compares different.
struct FileStamp {
    DWORD volume = 0, index_high = 0, index_low = 0;
    FILETIME written{};

    bool operator==(const FileStamp& other) const
    {
        return volume == other.volume && index_high == other.index_high && index_low == other.index_low &&
               CompareFileTime(&written, &other.written) == 0;
    }
};

std::optional<FileStamp> stamp(const std::wstring& path)
{
    HANDLE file = CreateFileW(path.c_str(), FILE_READ_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool known = GetFileInformationByHandle(file, &information);
    CloseHandle(file);
    if (!known)
        return std::nullopt;
    return FileStamp{information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow,
                     information.ftLastWriteTime};
}

/// The text of tobl.dll is its own and lives only until the next call: it is copied at once.
std::pair<std::string, std::string> split(const char* text)
{
    std::string_view whole = text ? text : "";
    auto joint = whole.find(separator);
    if (joint == std::string_view::npos)
        return {std::string(whole), {}};
    return {std::string(whole.substr(0, joint)), std::string(whole.substr(joint + separator.size()))};
}

/// A shortcut's target and working folder from the text of LNK; nothing for its failure text.
std::optional<os::ShortcutTarget> shortcut_target(const char* text)
{
    if (!text || std::string_view(text) == "ERREUR&&&&&uuu")
        return std::nullopt;
    auto [target, working_folder] = split(text);
    return os::ShortcutTarget{std::move(target), std::move(working_folder)};
}

class WindowsShortcutScan : public os::ShortcutScan {
public:
    WindowsShortcutScan() : bureau_("BUREAU")
    {
        lnk_ = bureau_.library.bind<const char* (*)(const char*)>("LNK");
        if (!lnk_)
            throw RuntimeError(export_missing, "tobl.dll n'a pas la fonction LNK");
    }

    os::ShellFolders folders() override
    {
        auto [desktop, start_menu] = split(bureau_.call());
        return {std::move(desktop), std::move(start_menu)};
    }
    std::optional<os::ShortcutTarget> resolve(std::string_view path) override
    {
        const std::string argument(path);
        return shortcut_target(lnk_(argument.c_str()));
    }

private:
    Tobl<const char* (*)()> bureau_;
    const char* (*lnk_)(const char*) = nullptr;
};

class WindowsShellHelpers : public os::ShellHelpers {
public:
    os::ShellFolders shell_folders() override
    {
        Tobl<const char* (*)()> bureau("BUREAU");
        auto [desktop, start_menu] = split(bureau.call());
        return {std::move(desktop), std::move(start_menu)};
    }

    std::string documents_folder() override
    {
        Tobl<const char* (*)()> mesdocs("MESDOCS");
        const char* folder = mesdocs.call();
        return folder ? folder : "";
    }

    std::optional<os::ShortcutTarget> resolve_shortcut(std::string_view path) override
    {
        Tobl<const char* (*)(const char*)> lnk("LNK");
        const std::string argument(path);
        return shortcut_target(lnk.call(argument.c_str()));
    }

    std::unique_ptr<os::ShortcutScan> begin_shortcut_scan() override
    {
        return std::make_unique<WindowsShortcutScan>();
    }

    bool write_favourites() override
    {
        Library folvdll(L"folvdll.dll");
        if (!folvdll)
            throw RuntimeError(library_missing, "Impossible de charger folvdll.dll");
        auto bookmark = folvdll.bind<void (*)()>("bookmark");
        if (!bookmark)
            throw RuntimeError(export_missing, "folvdll.dll n'a pas la fonction bookmark");
        // The export says nothing of how it went: a file that it did not write anew tells it failed.
        // Both the export and the explorer find the file in the working folder.
        const std::wstring file = L"folvbook.txt";
        const auto before = stamp(file);
        bookmark();
        const auto after = stamp(file);
        return after && after != before;
    }
};

} // namespace

std::unique_ptr<os::ShellHelpers> make_shell_helpers()
{
    return std::make_unique<WindowsShellHelpers>();
}

} // namespace kavel::win32
