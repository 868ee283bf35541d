#pragma once

#include <exception>
#include <source_location>
#include <string>

namespace kavel {

/// The one exception of the system: an error that abandons the current operation up to the nearest trap,
/// and without one ends in the program error report. It carries the system's error code and where it was
/// raised, so that the report can tell which file and line is at fault.
class RuntimeError : public std::exception {
public:
    RuntimeError(int code, std::string message, std::source_location where = std::source_location::current())
        : m_code(code), m_message(std::move(message)), m_file(where.file_name()), m_line(where.line())
    {
    }

    int code() const { return m_code; }
    const std::string& message() const { return m_message; }
    /// The source file and line that raised it.
    const char* file() const { return m_file; }
    unsigned line() const { return m_line; }

    const char* what() const noexcept override { return m_message.c_str(); }

private:
    int m_code;
    std::string m_message;
    const char* m_file;
    unsigned m_line;
};

} // namespace kavel
