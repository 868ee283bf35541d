#include "platform/os/files.h"
#include "platform/win32/handle.h"
#include "platform/win32/machine.h"
#include "platform/win32/wide.h"

#include <windows.h>

namespace kavel::win32 {
namespace {

using os::FileError;

[[noreturn]] void fail(std::string_view path, DWORD error = GetLastError())
{
    os::throw_file_error(static_cast<FileError>(error), path);
}

/// While it lives, a drive without a disk answers "not ready" instead of asking for one.
class NoDiskPrompt {
public:
    NoDiskPrompt() { SetThreadErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX, &m_previous); }
    NoDiskPrompt(const NoDiskPrompt&) = delete;
    NoDiskPrompt& operator=(const NoDiskPrompt&) = delete;
    ~NoDiskPrompt() { SetThreadErrorMode(m_previous, nullptr); }

private:
    DWORD m_previous = 0;
};

/// "C:" names the drive's root, not its current folder.
std::string folder_path(std::string_view folder)
{
    std::string path(folder);
    if (path.size() == 2 && path[1] == ':')
        path += '\\';
    return path;
}

/// Keeps the one of a root ("C:\\").
std::string without_final_backslash(std::string path)
{
    while (path.size() > 3 && (path.back() == '\\' || path.back() == '/'))
        path.pop_back();
    return path;
}

/// A reparse point that stands for another name, or one whose kind the listing does not tell (some systems
/// give no tag for a symbolic link): entering either may lead back to an ancestor.
bool is_link(DWORD attributes, DWORD reparse_tag)
{
    return (attributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
           (reparse_tag == 0 || IsReparseTagNameSurrogate(reparse_tag));
}

KernelHandle open_handle(std::string_view path, DWORD access, DWORD sharing, DWORD disposition)
{
    NoDiskPrompt no_prompt;
    KernelHandle file(CreateFileW(kernel_path(path).c_str(), access, sharing, nullptr, disposition,
                                  FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        fail(path);
    return file;
}

void write_all(HANDLE file, std::string_view bytes, std::string_view path)
{
    while (!bytes.empty()) {
        DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1 << 30));
        DWORD written = 0;
        if (!WriteFile(file, bytes.data(), chunk, &written, nullptr))
            fail(path);
        bytes.remove_prefix(written);
    }
}

class Output : public os::OutputFile {
public:
    Output(KernelHandle file, std::string path) : m_file(std::move(file)), m_path(std::move(path)) {}
    void write(std::string_view bytes) override { write_all(m_file.get(), bytes, m_path); }

private:
    KernelHandle m_file;
    std::string m_path;
};

class WindowsFiles : public os::Files {
public:
    std::optional<os::Entry> examine(std::string_view path) override
    {
        NoDiskPrompt no_prompt;
        std::wstring wide = kernel_path(folder_path(path));
        WIN32_FILE_ATTRIBUTE_DATA data;
        if (!GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &data))
            return std::nullopt;
        os::Entry entry;
        entry.is_folder = (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
        entry.size = entry.is_folder ? 0 : (std::uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow);
        if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
            WIN32_FIND_DATAW found;
            HANDLE search = FindFirstFileW(wide.c_str(), &found);
            if (search != INVALID_HANDLE_VALUE) {
                FindClose(search);
                entry.is_link = is_link(found.dwFileAttributes, found.dwReserved0);
            }
        }
        return entry;
    }

    std::vector<os::Entry> list(std::string_view folder) override
    {
        NoDiskPrompt no_prompt;
        std::vector<os::Entry> entries;
        std::wstring pattern = kernel_path(folder_path(folder));
        if (!pattern.ends_with(L'\\'))
            pattern += L'\\';
        pattern += L'*';
        WIN32_FIND_DATAW found;
        HANDLE search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &found, FindExSearchNameMatch,
                                         nullptr, FIND_FIRST_EX_LARGE_FETCH);
        if (search == INVALID_HANDLE_VALUE)
            return entries;
        do {
            std::wstring_view wide_name = found.cFileName;
            if (wide_name == L"." || wide_name == L"..")
                continue;
            auto name = narrow_exactly(wide_name);
            if (!name) {
                // FindExInfoBasic leaves out the short name: ask for it alone.
                auto path = narrow_path(kernel_path(folder_path(folder)) + L"\\" + found.cFileName);
                if (!path)
                    continue;
                name = path->substr(path->find_last_of("\\/") + 1);
            }
            os::Entry entry;
            entry.name = std::move(*name);
            entry.is_folder = (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
            entry.is_link = is_link(found.dwFileAttributes, found.dwReserved0);
            entry.size =
                entry.is_folder ? 0 : (std::uint64_t{found.nFileSizeHigh} << 32 | found.nFileSizeLow);
            entries.push_back(std::move(entry));
        } while (FindNextFileW(search, &found));
        FindClose(search);
        return entries;
    }

    std::string current_folder() override
    {
        DWORD size = GetCurrentDirectoryW(0, nullptr);
        std::wstring folder(size, L'\0');
        folder.resize(GetCurrentDirectoryW(size, folder.data()));
        return without_final_backslash(narrow_path(folder).value_or(narrow(folder)));
    }

    os::DriveType drive_type(char letter) override
    {
        const wchar_t root[] = {static_cast<wchar_t>(letter), L':', L'\\', L'\0'};
        switch (GetDriveTypeW(root)) {
        case DRIVE_REMOVABLE: return os::DriveType::removable;
        case DRIVE_FIXED: return os::DriveType::fixed;
        case DRIVE_REMOTE: return os::DriveType::remote;
        case DRIVE_CDROM: return os::DriveType::cdrom;
        case DRIVE_RAMDISK: return os::DriveType::ram_disk;
        default: return os::DriveType::none;
        }
    }

    std::optional<os::DiskSpace> disk_space(std::string_view folder) override
    {
        NoDiskPrompt no_prompt;
        ULARGE_INTEGER free_bytes, total_bytes;
        if (!GetDiskFreeSpaceExW(widen(folder_path(folder)).c_str(), &free_bytes, &total_bytes, nullptr))
            return std::nullopt;
        return os::DiskSpace{free_bytes.QuadPart, total_bytes.QuadPart};
    }

    std::string read(std::string_view path) override
    {
        KernelHandle file = open_handle(
            path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, OPEN_EXISTING);
        std::string bytes;
        LARGE_INTEGER size;
        if (GetFileSizeEx(file.get(), &size))
            bytes.reserve(static_cast<std::size_t>(size.QuadPart));
        char buffer[64 * 1024];
        for (;;) {
            DWORD got = 0;
            if (!ReadFile(file.get(), buffer, sizeof buffer, &got, nullptr))
                fail(path);
            if (got == 0)
                return bytes;
            bytes.append(buffer, got);
        }
    }

    void save(std::string_view path, std::string_view bytes) override
    {
        // Writing in place would leave a stump after a failure: the new bytes go to a file beside the
        // target, which replaces it once they are all on the disk. Whatever keeps the target from being
        // written in place is told first, with the same error.
        if (exists(path))
            open_handle(path, GENERIC_WRITE, FILE_SHARE_READ, OPEN_EXISTING);
        std::string temporary = std::string(path) + ".~sv";
        {
            KernelHandle file = open_handle(temporary, GENERIC_WRITE, 0, CREATE_ALWAYS);
            try {
                write_all(file.get(), bytes, path);
                if (!FlushFileBuffers(file.get()))
                    fail(path);
            } catch (...) {
                file.reset();
                DeleteFileW(kernel_path(temporary).c_str());
                throw;
            }
        }
        if (!MoveFileExW(kernel_path(temporary).c_str(), kernel_path(path).c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            DWORD error = GetLastError();
            DeleteFileW(kernel_path(temporary).c_str());
            fail(path, error);
        }
    }

    std::unique_ptr<os::OutputFile> open(std::string_view path, os::OpenMode mode) override
    {
        KernelHandle file;
        switch (mode) {
        case os::OpenMode::exclusive:
            file = open_handle(path, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS);
            break;
        case os::OpenMode::shared:
            file = open_handle(path, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, CREATE_ALWAYS);
            break;
        case os::OpenMode::append:
            file = open_handle(path, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_ALWAYS);
            break;
        }
        return std::make_unique<Output>(std::move(file), std::string(path));
    }

    void rename(std::string_view from, std::string_view to) override
    {
        if (!MoveFileExW(kernel_path(from).c_str(), kernel_path(to).c_str(), MOVEFILE_REPLACE_EXISTING))
            fail(from);
    }

    void remove(std::string_view path) override
    {
        if (DeleteFileW(kernel_path(path).c_str()))
            return;
        DWORD error = GetLastError();
        if (error != ERROR_FILE_NOT_FOUND && error != ERROR_PATH_NOT_FOUND)
            fail(path, error);
    }

    void set_current_folder(std::string_view folder) override
    {
        NoDiskPrompt no_prompt; // An empty drive is an error, not a box that asks for a disk.
        if (!SetCurrentDirectoryW(kernel_path(folder_path(folder)).c_str()))
            fail(folder);
    }
};

} // namespace

std::unique_ptr<os::Files> make_files()
{
    return std::make_unique<WindowsFiles>();
}

} // namespace kavel::win32
