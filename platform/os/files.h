#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavel::os {

/// Windows' numbers for the usual file errors. A failed operation throws a RuntimeError whose code is
/// `error_code` of the system's number.
enum class FileError {
    file_not_found = 2,
    folder_not_found = 3,
    access_denied = 5,
    not_ready = 21,
    sharing_violation = 32,
    disk_full = 112,
};

constexpr int error_code(FileError error)
{
    return 7000 + static_cast<int>(error);
}

[[noreturn]] void throw_file_error(FileError error, std::string_view path);

struct Entry {
    std::string name;
    bool is_folder = false;
    bool is_link = false; ///< A junction or a symbolic link; a cloud placeholder is none.
    std::uint64_t size = 0;
};

enum class DriveType { none, removable, fixed, remote, cdrom, ram_disk };

struct DiskSpace {
    std::uint64_t free_bytes = 0;
    std::uint64_t total_bytes = 0;
};

enum class OpenMode {
    exclusive, ///< Emptied and held: others may only read it. `sharing_violation` if it is already held.
    shared,    ///< Emptied; others may write it too.
    append,    ///< Kept, or created; others may write it too.
};

/// A file open for writing at its end, until this is destroyed. No started program inherits it.
class OutputFile {
public:
    virtual ~OutputFile() = default;
    virtual void write(std::string_view bytes) = 0;
};

/// Files, folders and drives. A relative path starts from the current folder; bytes are never translated.
/// Questions never throw and never make the system ask for a disk; actions throw (see FileError).
class Files {
public:
    virtual ~Files() = default;

    /// Nothing if the path names nothing or cannot be examined. `name` is left empty.
    virtual std::optional<Entry> examine(std::string_view path) = 0;
    bool exists(std::string_view path) { return examine(path).has_value(); }
    bool is_file(std::string_view path);
    /// Of a drive's root ("A:\"), this tells whether the drive holds a disk.
    bool is_folder(std::string_view path);

    /// Everything in a folder, hidden entries too but not "." and "..", in the system's order; nothing if it
    /// cannot be listed. "C:" means the drive's root.
    virtual std::vector<Entry> list(std::string_view folder) = 0;

    virtual std::string current_folder() = 0;
    virtual DriveType drive_type(char letter) = 0;
    /// Of the disk that holds the folder.
    virtual std::optional<DiskSpace> disk_space(std::string_view folder) = 0;

    virtual std::string read(std::string_view path) = 0;
    /// Whatever happens, the file is afterwards either as it was or complete and on the disk.
    virtual void save(std::string_view path, std::string_view bytes) = 0;
    virtual std::unique_ptr<OutputFile> open(std::string_view path, OpenMode mode) = 0;
    /// Replaces `to`.
    virtual void rename(std::string_view from, std::string_view to) = 0;
    /// A file that is not there is no error.
    virtual void remove(std::string_view path) = 0;
    virtual void set_current_folder(std::string_view folder) = 0;

    /// Replaces `to`, as safely as `save`.
    void copy(std::string_view from, std::string_view to) { save(to, read(from)); }
    void append(std::string_view path, std::string_view bytes) { open(path, OpenMode::append)->write(bytes); }

    /// The file without its carriage returns.
    std::string read_text(std::string_view path);
    /// The lines of `read_text`; the last one need not be ended.
    std::vector<std::string> read_lines(std::string_view path);
    /// Saves with every line ended by CR LF.
    void save_text(std::string_view path, std::string_view text);
};

/// A carriage return before each line feed that has none.
std::string with_crlf(std::string_view text);

} // namespace kavel::os
