#pragma once

#include "platform/database/database.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace kavel::database {

/// Where a database lives.
enum class Place { file, memory };

/// How database files are read and written. The programs hand their file system over through this, so
/// that this layer needs nothing of the operating system.
class Disk {
public:
    virtual ~Disk() = default;
    /// Throws RuntimeError when the file cannot be read.
    virtual std::string read(std::string_view path) = 0;
    /// Whatever happens, the file is afterwards either as it was or complete; throws RuntimeError on failure.
    virtual void save(std::string_view path, std::string_view bytes) = 0;
};

/// Any file system with `read` and `save` of that shape, as a Disk.
template<typename Files>
class DiskOf : public Disk {
public:
    explicit DiskOf(Files& files) : files_(files) {}
    std::string read(std::string_view path) override { return files_.read(path); }
    void save(std::string_view path, std::string_view bytes) override { files_.save(path, bytes); }

private:
    Files& files_;
};

/// The open databases of a program, each under a selector that its user names ("dbo", "DB"), and the
/// in-memory databases, each under a name.
///
/// A database opened on a file is read whole; what changes in it is written back, whole and safely, when
/// its selector is closed (not when this object ends with the selector still open). An in-memory database
/// lives, open or not, until it is deleted or this object ends.
class Databases {
public:
    explicit Databases(Disk& disk) : disk_(disk) {}

    /// An in-memory database is created, empty, when there is none of that name. Throws RuntimeError:
    /// `selector_open` when the selector is already open, `damaged` for a file that is not a sound
    /// database file, or the Disk's error for a file that cannot be read.
    Database& open(std::string_view selector, std::string_view name, Place place);
    bool is_open(std::string_view selector) const { return open_.contains(selector); }
    /// Throws RuntimeError (`selector_closed`) when the selector is not open.
    Database& at(std::string_view selector);

    /// Copies the whole database open under the selector, every chain and tree, to a file (replacing
    /// one that exists) or to a new in-memory database (`name_in_use` when the name is taken).
    void copy(std::string_view selector, std::string_view name, Place place);
    /// Writes a changed file database back. Throws RuntimeError (`selector_closed`) when the selector is
    /// not open, or the Disk's error, which leaves the selector open.
    void close(std::string_view selector);
    /// Deletes an in-memory database. Throws RuntimeError: `no_database` when there is none of that name,
    /// `name_in_use` while a selector has it open.
    void delete_memory(std::string_view name);
    bool has_memory(std::string_view name) const { return memory_.contains(name); }

private:
    struct Opened {
        Place place = Place::memory;
        std::string name;
        /// Of a file database, the database itself; of an in-memory one, null.
        std::unique_ptr<Database> file;
        /// What the file held when it was read.
        std::string file_bytes;
    };

    Database& database_of(Opened& opened);

    Disk& disk_;
    std::map<std::string, Opened, std::less<>> open_;
    std::map<std::string, Database, std::less<>> memory_;
};

} // namespace kavel::database
