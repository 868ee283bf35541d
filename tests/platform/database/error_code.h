#pragma once

#include "platform/database/errors.h"

#include <functional>
#include <optional>

namespace kavel::database {

/// The database error that the action raises; nothing when it raises none.
inline std::optional<DbError> error_of(const std::function<void()>& action)
{
    try {
        action();
    } catch (const RuntimeError& error) {
        return static_cast<DbError>(error.code());
    }
    return std::nullopt;
}

} // namespace kavel::database
