/*
 * Converts text between Windows-1252 and UTF-16, and prepares paths in both directions. The
 * narrowing functions share `narrow_with`, whose replacement character decides whether a character
 * that does not fit is replaced or makes the whole conversion fail.
 */
#include "platform/win32/wide.h"

#include "platform/os/cp1252.h"

#include <windows.h>

namespace kavel::win32 {

std::wstring widen(std::string_view text)
{
    std::wstring result;
    result.reserve(text.size());
    for (char c : text)
        result += static_cast<wchar_t>(os::cp1252::to_unicode(c));
    return result;
}

namespace {

/// Nothing if a character is missing and `replacement` is NUL.
std::optional<std::string> narrow_with(std::wstring_view text, char replacement)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t character = text[i];
        // A pair counts as one character, so it gives one '?' and not two. Half a pair at the very
        // end is looked up as it is.
        if (character >= 0xD800 && character < 0xDC00 && i + 1 < text.size()) {
            ++i; // A surrogate pair: far outside Windows-1252.
            character = 0x10000;
        }
        auto byte = os::cp1252::from_unicode(character);
        if (!byte && !replacement)
            return std::nullopt;
        result += byte ? *byte : replacement;
    }
    return result;
}

} // namespace

std::string narrow(std::wstring_view text)
{
    // Never empty here, since the replacement is not NUL.
    return *narrow_with(text, '?');
}

std::optional<std::string> narrow_exactly(std::wstring_view text)
{
    return narrow_with(text, '\0');
}

std::optional<std::string> narrow_path(std::wstring_view path)
{
    if (auto exact = narrow_exactly(path))
        return exact;
    // Name by name: only those that Windows-1252 cannot hold go by their short names.
    std::wstring so_far;
    std::string result;
    std::size_t start = 0;
    // A path that ends in a separator has an empty last name, which passes through the loop
    // unchanged.
    while (start <= path.size()) {
        std::size_t end = path.find_first_of(L"\\/", start);
        if (end == std::wstring_view::npos)
            end = path.size();
        std::wstring_view name = path.substr(start, end - start);
        // Gathers the original names, not the short ones, because the search below needs the path
        // up to this name.
        so_far += name;
        if (auto exact = narrow_exactly(name)) {
            result += *exact;
        } else {
            WIN32_FIND_DATAW found;
            HANDLE search = FindFirstFileW(so_far.c_str(), &found);
            if (search == INVALID_HANDLE_VALUE)
                return std::nullopt;
            FindClose(search);
            auto short_name = narrow_exactly(found.cAlternateFileName);
            if (!short_name || short_name->empty())
                return std::nullopt;
            result += *short_name;
        }
        if (end == path.size())
            break;
        so_far += path[end];
        result += static_cast<char>(path[end]);
        start = end + 1;
    }
    return result;
}

// The prefix turns off Windows' own tidying of paths, so the path is made absolute first. MAX_PATH
// is 260: a full path of 247 characters is returned as it is, one of 248 gets the prefix.
std::wstring kernel_path(std::string_view path)
{
    std::wstring wide = widen(path);
    DWORD size = GetFullPathNameW(wide.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return wide;
    std::wstring full(size, L'\0');
    // The first call counted the NUL and this one does not: "C:\a" gives 5, then 4.
    size = GetFullPathNameW(wide.c_str(), size, full.data(), nullptr);
    full.resize(size);
    // Room is kept for the 8.3 name that CreateDirectory may add.
    if (full.size() < MAX_PATH - 12 || full.starts_with(L"\\\\?\\"))
        return full;
    // A network path swaps its two backslashes for the longer prefix: "\\server\share" becomes
    // "\\?\UNC\server\share".
    if (full.starts_with(L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

} // namespace kavel::win32
