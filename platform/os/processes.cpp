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

bool is_batch_file(std::string_view program)
{
    // Windows drops trailing dots and blanks from a file name; a stray closing quote is no excuse either.
    while (!program.empty() && (program.back() == '.' || program.back() == ' ' || program.back() == '"'))
        program.remove_suffix(1);
    if (program.size() < 4)
        return false;
    std::string extension(program.substr(program.size() - 4));
    for (char& c : extension)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return extension == ".bat" || extension == ".cmd";
}

std::vector<std::string> split_arguments(std::string_view line)
{
    std::vector<std::string> arguments;
    std::size_t at = 0;
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    for (;;) {
        while (at < line.size() && blank(line[at]))
            ++at;
        if (at == line.size())
            return arguments;
        std::string argument;
        bool in_quotes = false;
        for (; at < line.size() && (in_quotes || !blank(line[at])); ++at) {
            std::size_t backslashes = 0;
            while (at < line.size() && line[at] == '\\') {
                ++backslashes;
                ++at;
            }
            if (at < line.size() && line[at] == '"') {
                argument.append(backslashes / 2, '\\');
                if (backslashes % 2 == 1)
                    argument += '"';
                else if (in_quotes && at + 1 < line.size() && line[at + 1] == '"')
                    argument += line[++at]; // A doubled quote inside quotes is one quote.
                else
                    in_quotes = !in_quotes;
                continue;
            }
            argument.append(backslashes, '\\');
            if (at == line.size() || (!in_quotes && blank(line[at])))
                break;
            argument += line[at];
        }
        arguments.push_back(std::move(argument));
    }
}

namespace {

/// Between quotes the interpreter reads no operator, but it still expands "%NAME%", and no escape keeps a
/// percent sign of its line as it stands: a text holding one is refused, like a quote or a line break.
std::optional<std::string> quoted_for_interpreter(std::string_view text)
{
    std::string result = "\"";
    for (char c : text) {
        if (c == '"' || c == '%' || static_cast<unsigned char>(c) < 0x20)
            return std::nullopt;
        result += c;
    }
    return result + '"';
}

} // namespace

std::optional<std::string> batch_line(std::string_view program, std::string_view parameters)
{
    std::optional<std::string> line = quoted_for_interpreter(program);
    if (!line)
        return std::nullopt;
    for (const std::string& argument : split_arguments(parameters)) {
        std::optional<std::string> one = quoted_for_interpreter(argument);
        if (!one)
            return std::nullopt;
        *line += ' ' + *one;
    }
    // The interpreter takes away the outer pair of quotes.
    return '"' + *line + '"';
}

} // namespace kavel::os
