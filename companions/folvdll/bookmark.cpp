// The favourites of the user's browser, written as the explorer reads them: a "[divers]" line, then for
// each favourite N a line "nameN=" with its title and a line "pathN=" with its address, in Windows-1252.
// The favourites are the .url files of the user's Favorites folder and its subfolders. The file is written
// in the working folder, where the explorer reads it. When that folder or any of its subfolders cannot be
// found or listed whole, folvbook.txt is left as it was: a list that lacks them would tell the explorer that
// their favourites have gone. Linked subfolders are listed like the others, each folder once: a link that
// leads back into a folder already listed adds nothing and stops nothing.

#include <windows.h>

#include <shlobj.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

std::string to_ansi(const std::wstring& text)
{
    if (text.empty())
        return {};
    const int size = WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, text.data(),
                                         static_cast<int>(text.size()), nullptr, 0, "?", nullptr);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(1252, WC_NO_BEST_FIT_CHARS, text.data(), static_cast<int>(text.size()), bytes.data(),
                        size, "?", nullptr);
    return bytes;
}

struct Favourite {
    std::string title, address;
};

/// One line each: a line break inside would end the entry early.
std::string one_line(std::string text)
{
    for (char& c : text) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    return text;
}

/// A folder as the file system knows it, whatever path or link leads to it: its volume, its file index and
/// the path that the links lead to. The index alone is not enough: some file systems give two folders the
/// same one, and a folder taken for one already listed would lose its favourites.
using FolderId = std::tuple<DWORD, DWORD, DWORD, std::wstring>;

/// One walk through the favourites: what it found, the folders it listed, and the buffers that all its
/// folders and favourites share.
class Walk {
public:
    /// False if the folder or one of its subfolders cannot be listed, or they nest too deep to be listed
    /// whole. A folder already listed, reached again through a link, is passed over.
    bool collect(const std::wstring& folder, int depth);

    std::vector<Favourite> favourites;

private:
    /// The folder's identity, or none if the system cannot tell it whole.
    bool identify(const std::wstring& folder, FolderId& id);

    std::set<FolderId> listed_;
    std::vector<wchar_t> final_path_ = std::vector<wchar_t>(32768);
    std::vector<wchar_t> address_ = std::vector<wchar_t>(4096);
};

bool Walk::identify(const std::wstring& folder, FolderId& id)
{
    HANDLE handle = CreateFileW(folder.c_str(), FILE_READ_ATTRIBUTES,
                                FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION information;
    const bool indexed = GetFileInformationByHandle(handle, &information);
    const DWORD length = GetFinalPathNameByHandleW(
        handle, final_path_.data(), static_cast<DWORD>(final_path_.size()), FILE_NAME_NORMALIZED);
    CloseHandle(handle);
    if (!indexed || length == 0 || length >= final_path_.size())
        return false;
    std::wstring path(final_path_.data(), length);
    CharUpperBuffW(path.data(), static_cast<DWORD>(path.size()));
    id = {information.dwVolumeSerialNumber, information.nFileIndexHigh, information.nFileIndexLow, path};
    return true;
}

bool Walk::collect(const std::wstring& folder, int depth)
{
    FolderId id;
    if (identify(folder, id) && !listed_.insert(id).second)
        return true;
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return false;
    std::vector<std::wstring> subfolders;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        const std::wstring path = folder + L"\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            subfolders.push_back(path);
            continue;
        }
        if (name.size() <= 4 || _wcsicmp(name.c_str() + name.size() - 4, L".url") != 0)
            continue;
        const DWORD length = GetPrivateProfileStringW(L"InternetShortcut", L"URL", L"", address_.data(),
                                                      static_cast<DWORD>(address_.size()), path.c_str());
        if (length == 0)
            continue;
        favourites.push_back({one_line(to_ansi(name.substr(0, name.size() - 4))),
                              one_line(to_ansi(std::wstring(address_.data(), length)))});
    } while (FindNextFileW(search, &found));
    // A listing that stopped before its end is no listing.
    const bool whole = GetLastError() == ERROR_NO_MORE_FILES;
    FindClose(search);
    if (!whole)
        return false;
    if (subfolders.empty())
        return true;
    if (depth >= 32)
        return false;
    for (const std::wstring& subfolder : subfolders) {
        if (!collect(subfolder, depth + 1))
            return false;
    }
    return true;
}

/// Replaces the file whole, or leaves it as it was.
void save(const std::wstring& path, const std::string& bytes)
{
    const std::wstring temporary = path + L".tmp";
    HANDLE file = CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    const bool whole = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
                       written == bytes.size() && FlushFileBuffers(file);
    CloseHandle(file);
    if (!whole ||
        !MoveFileExW(temporary.c_str(), path.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        DeleteFileW(temporary.c_str());
}

} // namespace

extern "C" __declspec(dllexport) void bookmark()
{
    wchar_t favourites_folder[MAX_PATH] = {};
    Walk walk;
    if (FAILED(SHGetFolderPathW(nullptr, CSIDL_FAVORITES, nullptr, SHGFP_TYPE_CURRENT, favourites_folder)) ||
        !walk.collect(favourites_folder, 0))
        return;
    std::string text = "[divers]\r\n";
    for (std::size_t n = 1; n <= walk.favourites.size(); ++n) {
        const Favourite& favourite = walk.favourites[n - 1];
        text += "name" + std::to_string(n) + "=" + favourite.title + "\r\n";
        text += "path" + std::to_string(n) + "=" + favourite.address + "\r\n";
    }
    save(L"folvbook.txt", text); // in the working folder
}

BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
