#pragma once

#include "platform/text/runtime_error.h"

#include <string>

namespace kavel::database {

/// The codes of the runtime errors that the database layer raises.
enum class DbError {
    selector_open = 1501,   ///< Opening a selector that is already open.
    selector_closed = 1502, ///< Using a selector that is not open.
    bad_reference = 1503,   ///< A reference that designates no term of the kind asked for.
    no_chain = 1504,        ///< A chain that does not exist.
    no_tree = 1505,         ///< A tree that does not exist.
    tree_exists = 1506,     ///< Creating a tree under a name already taken.
    name_in_use = 1507,     ///< A new in-memory database under a name already taken, or deleting an open one.
    no_entry = 1508,        ///< Deleting a (key, reference) pair that the tree does not hold.
    damaged = 1509,         ///< A file or a stored term that is cut short, damaged or not ours.
    no_database = 1510,     ///< An in-memory database that does not exist.
    out_of_references = 1511 ///< Every 32-bit reference has been given out.
};

[[noreturn]] inline void fail(DbError error, std::string message,
                              std::source_location where = std::source_location::current())
{
    throw RuntimeError(static_cast<int>(error), std::move(message), where);
}

} // namespace kavel::database
