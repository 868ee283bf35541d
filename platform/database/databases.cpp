/*
 * Maps each open selector to a database held in one of two places: a file database belongs to its
 * `Opened` entry, an in-memory one to `memory_`, where several selectors can share it by name.
 * `open` fills the entry, `at` resolves it, and `close` encodes a file database again to see
 * whether it must be saved.
 */
#include "platform/database/databases.h"

#include "platform/database/errors.h"

namespace kavel::database {

Database& Databases::database_of(Opened& opened)
{
    return opened.file ? *opened.file : memory_.at(opened.name);
}

Database& Databases::open(std::string_view selector, std::string_view name, Place place)
{
    if (is_open(selector))
        fail(DbError::selector_open,
             "the database selector \"" + std::string(selector) + "\" is already open");
    Opened opened{.place = place, .name = std::string(name)};
    if (place == Place::file) {
        // Reading and decoding come before the entry is added, so a failure leaves the selector
        // closed.
        opened.file_bytes = disk_.read(name);
        opened.file = std::make_unique<Database>(decode(opened.file_bytes, name));
    } else if (!has_memory(name)) {
        memory_.emplace(std::string(name), Database());
    }
    return database_of(open_.emplace(std::string(selector), std::move(opened)).first->second);
}

Database& Databases::at(std::string_view selector)
{
    const auto it = open_.find(selector);
    if (it == open_.end())
        fail(DbError::selector_closed, "the database selector \"" + std::string(selector) + "\" is not open");
    return database_of(it->second);
}

void Databases::copy(std::string_view selector, std::string_view name, Place place)
{
    const Database& database = at(selector);
    if (place == Place::file) {
        disk_.save(name, encode(database));
        return;
    }
    if (has_memory(name))
        fail(DbError::name_in_use, "an in-memory database \"" + std::string(name) + "\" exists already");
    memory_.emplace(std::string(name), database);
}

void Databases::close(std::string_view selector)
{
    at(selector);
    const auto it = open_.find(selector);
    Opened& opened = it->second;
    if (opened.file) {
        std::string bytes = encode(*opened.file);
        // Compares encodings instead of tracking changes, so calls that only read cause no write.
        if (bytes != opened.file_bytes)
            disk_.save(opened.name, bytes);
    }
    // Reached only once a needed save has succeeded, since erasing destroys the file database and
    // its changes.
    open_.erase(it);
}

void Databases::delete_memory(std::string_view name)
{
    if (!has_memory(name))
        fail(DbError::no_database, "no in-memory database \"" + std::string(name) + "\"");
    // An open in-memory entry holds just the name, which `database_of` looks up in `memory_` at
    // each use.
    for (const auto& [selector, opened] : open_) {
        if (!opened.file && opened.name == name)
            fail(DbError::name_in_use,
                 "the in-memory database \"" + std::string(name) + "\" is open as \"" + selector + "\"");
    }
    memory_.erase(memory_.find(name));
}

} // namespace kavel::database
