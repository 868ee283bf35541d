#include "platform/os/processes.h"

namespace kavel::os {

std::string Command::line() const
{
    std::string line = quoted(program);
    if (!parameters.empty()) {
        line += ' ';
        line += parameters;
    }
    return line;
}

// Backslashes are literal except in front of a double quote, where each pair gives one backslash: the
// rule by which Windows programs split their command line.
std::string quoted(std::string_view argument)
{
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string_view::npos)
        return std::string(argument);
    std::string result = "\"";
    std::size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"')
            result.append(backslashes * 2 + 1, '\\');
        else
            result.append(backslashes, '\\');
        backslashes = 0;
        result += c;
    }
    result.append(backslashes * 2, '\\');
    result += '"';
    return result;
}

} // namespace kavel::os
