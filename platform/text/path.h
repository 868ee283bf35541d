#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kavel::text {

// Windows paths as text. Both "\" and "/" separate; "C:" alone is a drive's current folder and "C:\" its
// root. Nothing here looks at the disk.

/// `name` in `folder`, with one backslash between them; `folder` alone when `name` is empty and `name`
/// alone when `folder` is.
std::string join_path(std::string_view folder, std::string_view name);

/// Everything before the last separator ("C:\a\b.txt" gives "C:\a"; "C:\b.txt" gives "C:"); the drive
/// of a name like "C:b.txt"; "\" for "\b.txt"; empty for a bare name.
std::string_view folder_of(std::string_view path);
/// After the last separator or drive colon.
std::string_view name_of(std::string_view path);

/// The last dot of the name and what follows, ".txt"; empty if the name has no dot.
std::string_view extension_of(std::string_view path);
std::string_view without_extension(std::string_view path);

/// The drive letter of "C:..." in capitals; nothing for a relative or a network path.
std::optional<char> drive_of(std::string_view path);
/// Starts at a drive's root or a network share.
bool is_absolute(std::string_view path);

/// Without final separators, except the one of a root ("C:\").
std::string_view without_final_separator(std::string_view path);

constexpr bool is_separator(char c)
{
    return c == '\\' || c == '/';
}

} // namespace kavel::text
