#include "platform/text/path.h"

#include "platform/text/case.h"

namespace kavel::text {
namespace {

bool has_drive(std::string_view path)
{
    char c = path.size() >= 2 ? to_upper(path[0]) : '\0';
    return c >= 'A' && c <= 'Z' && path[1] == ':';
}

/// Where the name begins.
std::size_t name_start(std::string_view path)
{
    std::size_t start = path.size();
    std::size_t floor = has_drive(path) ? 2 : 0;
    while (start > floor && !is_separator(path[start - 1]))
        --start;
    return start;
}

} // namespace

std::string join_path(std::string_view folder, std::string_view name)
{
    std::string path(folder);
    if (!path.empty() && !name.empty() && !is_separator(path.back()))
        path += '\\';
    path += name;
    return path;
}

std::string_view folder_of(std::string_view path)
{
    std::size_t start = name_start(path);
    std::size_t end = start;
    if (end > 0 && is_separator(path[end - 1]))
        --end;
    // The root of the current drive keeps its separator.
    return path.substr(0, end == 0 ? start : end);
}

std::string_view name_of(std::string_view path)
{
    return path.substr(name_start(path));
}

std::string_view extension_of(std::string_view path)
{
    std::string_view name = name_of(path);
    std::size_t dot = name.rfind('.');
    return dot == std::string_view::npos ? std::string_view() : name.substr(dot);
}

std::string_view without_extension(std::string_view path)
{
    return path.substr(0, path.size() - extension_of(path).size());
}

std::optional<char> drive_of(std::string_view path)
{
    if (!has_drive(path))
        return std::nullopt;
    return to_upper(path[0]);
}

bool is_absolute(std::string_view path)
{
    if (has_drive(path))
        return path.size() > 2 && is_separator(path[2]);
    return path.size() >= 2 && is_separator(path[0]) && is_separator(path[1]);
}

std::string_view without_final_separator(std::string_view path)
{
    std::size_t floor = has_drive(path) ? 3 : 1;
    while (path.size() > floor && is_separator(path.back()))
        path.remove_suffix(1);
    return path;
}

} // namespace kavel::text
