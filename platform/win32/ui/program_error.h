#pragma once

// The report of a runtime error that no trap caught: in French, with its code and, where it is known,
// the source file and line at fault.

#include "platform/text/runtime_error.h"

#include <exception>
#include <functional>
#include <string>

namespace kavel::ui {

struct ProgramError {
    int code = 0;
    std::string message;
    std::string file; ///< Empty when the error did not say where it was raised.
    unsigned line = 0;
};

/// Any exception, as a program error: a runtime error keeps its code and place.
ProgramError program_error(const std::exception& error);
ProgramError unknown_program_error();

/// Codes of errors that come from outside the system's own: not enough memory, any other.
inline constexpr int error_no_memory = 1;
inline constexpr int error_unknown = 2;

/// The text shown to the user.
std::string program_error_text(const ProgramError& error);

using Reporter = std::function<void(const ProgramError&)>;

/// Shows the report in a note box and waits for the user.
void show_program_error(const ProgramError& error);

} // namespace kavel::ui
