#include "platform/os/files.h"
#include "platform/os/cp1252.h"
#include "platform/posix/machine.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace kavel::posix {
namespace {

using os::FileError;

/// Windows' number for the same trouble, as the callers know them.
FileError windows_error(int error)
{
    switch (error) {
    case ENOENT: return FileError::file_not_found;
    case ENOTDIR:
    case ENAMETOOLONG: return FileError::folder_not_found;
    case ENOSPC:
    case EDQUOT: return FileError::disk_full;
    case EWOULDBLOCK: return FileError::sharing_violation;
    case EIO:
    case ENXIO: return FileError::not_ready;
    default: return FileError::access_denied;
    }
}

std::string utf8_of(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        char32_t u = os::cp1252::to_unicode(c == '\\' ? '/' : c);
        if (u < 0x80) {
            result += static_cast<char>(u);
        } else if (u < 0x800) {
            result += static_cast<char>(0xC0 | u >> 6);
            result += static_cast<char>(0x80 | (u & 0x3F));
        } else {
            result += static_cast<char>(0xE0 | u >> 12);
            result += static_cast<char>(0x80 | (u >> 6 & 0x3F));
            result += static_cast<char>(0x80 | (u & 0x3F));
        }
    }
    return result;
}

/// Nothing if the name is no UTF-8 or holds a character that Windows-1252 lacks.
std::optional<std::string> cp1252_of(std::string_view utf8)
{
    std::string result;
    for (std::size_t i = 0; i < utf8.size();) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : 0;
        if (length == 0 || i + length > utf8.size())
            return std::nullopt;
        char32_t u = length == 1 ? lead : length == 2 ? lead & 0x1F : lead & 0x0F;
        for (int k = 1; k < length; ++k) {
            auto next = static_cast<unsigned char>(utf8[i + k]);
            if ((next & 0xC0) != 0x80)
                return std::nullopt;
            u = u << 6 | (next & 0x3F);
        }
        auto byte = os::cp1252::from_unicode(u);
        if (!byte)
            return std::nullopt;
        result += *byte;
        i += length;
    }
    return result;
}

[[noreturn]] void fail(std::string_view path, int error = errno)
{
    // A missing folder on the way is told apart from a missing file, as Windows does.
    if (error == ENOENT) {
        std::string native = utf8_of(path);
        auto slash = native.find_last_of('/');
        if (slash != std::string::npos && slash > 0) {
            struct stat folder {};
            if (stat(native.substr(0, slash).c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode))
                os::throw_file_error(FileError::folder_not_found, path);
        }
    }
    os::throw_file_error(windows_error(error), path);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }

private:
    int m_fd;
};

int open_or_fail(std::string_view path, int flags)
{
    int fd = ::open(utf8_of(path).c_str(), flags | O_CLOEXEC, 0666);
    if (fd < 0)
        fail(path);
    return fd;
}

void write_all(int fd, std::string_view bytes, std::string_view path)
{
    while (!bytes.empty()) {
        ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR)
                continue;
            fail(path);
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

class Output : public os::OutputFile {
public:
    Output(int fd, std::string path) : m_fd(fd), m_path(std::move(path)) {}
    void write(std::string_view bytes) override { write_all(m_fd.get(), bytes, m_path); }

private:
    Descriptor m_fd;
    std::string m_path;
};

class PosixFiles : public os::Files {
public:
    std::optional<os::Entry> examine(std::string_view path) override
    {
        std::string native = utf8_of(path);
        struct stat status {};
        if (lstat(native.c_str(), &status) != 0)
            return std::nullopt;
        os::Entry entry;
        entry.is_link = S_ISLNK(status.st_mode);
        if (entry.is_link && stat(native.c_str(), &status) != 0)
            return entry; // A dangling link.
        entry.is_folder = S_ISDIR(status.st_mode);
        entry.size = entry.is_folder ? 0 : static_cast<std::uint64_t>(status.st_size);
        return entry;
    }

    std::vector<os::Entry> list(std::string_view folder) override
    {
        std::vector<os::Entry> entries;
        std::string native = utf8_of(folder.empty() ? "." : folder);
        DIR* directory = opendir(native.c_str());
        if (!directory)
            return entries;
        while (dirent* found = readdir(directory)) {
            std::string_view name = found->d_name;
            if (name == "." || name == "..")
                continue;
            auto cp1252_name = cp1252_of(name);
            if (!cp1252_name)
                continue;
            auto entry = examine(std::string(folder) + "/" + *cp1252_name);
            if (!entry)
                continue;
            entry->name = std::move(*cp1252_name);
            entries.push_back(std::move(*entry));
        }
        closedir(directory);
        return entries;
    }

    std::string current_folder() override
    {
        std::string folder(4096, '\0');
        while (!getcwd(folder.data(), folder.size())) {
            if (errno != ERANGE)
                return ".";
            folder.resize(folder.size() * 2);
        }
        folder.resize(folder.find('\0'));
        return cp1252_of(folder).value_or(".");
    }

    os::DriveType drive_type(char) override { return os::DriveType::none; }

    std::optional<os::DiskSpace> disk_space(std::string_view folder) override
    {
        struct statvfs space {};
        if (statvfs(utf8_of(folder).c_str(), &space) != 0)
            return std::nullopt;
        return os::DiskSpace{std::uint64_t{space.f_bavail} * space.f_frsize,
                             std::uint64_t{space.f_blocks} * space.f_frsize};
    }

    std::string read(std::string_view path) override
    {
        Descriptor fd(open_or_fail(path, O_RDONLY));
        std::string bytes;
        char buffer[64 * 1024];
        for (;;) {
            ssize_t got = ::read(fd.get(), buffer, sizeof buffer);
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                fail(path);
            }
            if (got == 0)
                return bytes;
            bytes.append(buffer, static_cast<std::size_t>(got));
        }
    }

    void save(std::string_view path, std::string_view bytes) override
    {
        // The bytes go to a file beside the target, which replaces it once they are all on the disk.
        if (exists(path))
            Descriptor probe(open_or_fail(path, O_WRONLY));
        std::string temporary = std::string(path) + ".~sv";
        std::string native_temporary = utf8_of(temporary);
        {
            Descriptor fd(open_or_fail(temporary, O_WRONLY | O_CREAT | O_TRUNC));
            try {
                write_all(fd.get(), bytes, path);
                if (fsync(fd.get()) != 0)
                    fail(path);
            } catch (...) {
                ::unlink(native_temporary.c_str());
                throw;
            }
        }
        if (::rename(native_temporary.c_str(), utf8_of(path).c_str()) != 0) {
            int error = errno;
            ::unlink(native_temporary.c_str());
            fail(path, error);
        }
    }

    std::unique_ptr<os::OutputFile> open(std::string_view path, os::OpenMode mode) override
    {
        switch (mode) {
        case os::OpenMode::exclusive: {
            // Taken before emptying, so that a file held by another stays whole.
            int fd = open_or_fail(path, O_WRONLY | O_CREAT);
            if (flock(fd, LOCK_EX | LOCK_NB) != 0 || ftruncate(fd, 0) != 0) {
                int error = errno;
                ::close(fd);
                fail(path, error);
            }
            return std::make_unique<Output>(fd, std::string(path));
        }
        case os::OpenMode::shared:
            return std::make_unique<Output>(open_or_fail(path, O_WRONLY | O_CREAT | O_TRUNC),
                                            std::string(path));
        case os::OpenMode::append: break;
        }
        return std::make_unique<Output>(open_or_fail(path, O_WRONLY | O_CREAT | O_APPEND), std::string(path));
    }

    void rename(std::string_view from, std::string_view to) override
    {
        if (::rename(utf8_of(from).c_str(), utf8_of(to).c_str()) != 0)
            fail(from);
    }

    void remove(std::string_view path) override
    {
        if (::unlink(utf8_of(path).c_str()) != 0 && errno != ENOENT)
            fail(path);
    }

    void set_current_folder(std::string_view folder) override
    {
        if (chdir(utf8_of(folder).c_str()) != 0)
            fail(folder, errno == ENOENT ? ENOTDIR : errno);
    }
};

} // namespace

std::unique_ptr<os::Files> make_files()
{
    return std::make_unique<PosixFiles>();
}

} // namespace kavel::posix
