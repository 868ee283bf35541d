#pragma once

#include <optional>
#include <string>
#include <string_view>

// The edge between our Windows-1252 text and the UTF-16 of Windows' wide functions.
// It does not depend on the machine's code page.

namespace kavel::win32 {

std::wstring widen(std::string_view text);

/// For text that is only shown or compared: a character that Windows-1252 lacks becomes '?'.
std::string narrow(std::wstring_view text);

/// Nothing if Windows-1252 lacks one of the characters.
std::optional<std::string> narrow_exactly(std::wstring_view text);

/// The path of an existing file or folder; each name that Windows-1252 cannot hold goes by its short name.
/// Nothing if such a name has none.
std::optional<std::string> narrow_path(std::wstring_view path);

/// A path for the kernel's file functions: absolute and, when it is too long for them, with the "\\?\"
/// prefix. The shell's functions take `widen(path)` instead.
std::wstring kernel_path(std::string_view path);

} // namespace kavel::win32
