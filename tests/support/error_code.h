#pragma once

#include "platform/text/runtime_error.h"

#include <functional>

namespace kavel::testing {

/// The code of the runtime error that `action` throws; 0 when it throws none.
inline int code_of(const std::function<void()>& action)
{
    try {
        action();
    } catch (const RuntimeError& error) {
        return error.code();
    }
    return 0;
}

} // namespace kavel::testing
