#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "platform/os/cp1252.h"

// The files of data/kavel/ as the build ships them: in Windows-1252. Only for test binaries, which know
// where the working copy is.

namespace kavel::testing {

inline std::filesystem::path shipped_folder()
{
    return std::filesystem::path(KAVEL_SOURCE_DIR) / "data" / "kavel";
}

/// A shipped file, its UTF-8 turned into Windows-1252 ('?' for what it cannot hold).
inline std::string shipped_file_text(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    const std::string utf8{std::istreambuf_iterator<char>(in), {}};
    std::string text;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto first = static_cast<unsigned char>(utf8[i]);
        const std::size_t length = first < 0x80 ? 1 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : 4;
        char32_t c = length == 1 ? first : first & (0x3F >> (length - 1));
        for (std::size_t k = 1; k < length && i + k < utf8.size(); ++k)
            c = c << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        text += os::cp1252::from_unicode(c).value_or('?');
        i += length;
    }
    return text;
}

/// A shipped file named in plain ASCII.
inline std::string shipped_text(std::string_view name)
{
    return shipped_file_text(shipped_folder() / name);
}

/// The shipped files of the program's folder itself with that extension (".kvs"), in name order.
inline std::vector<std::filesystem::path> shipped_files(std::string_view extension)
{
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(shipped_folder()))
        if (entry.is_regular_file() && entry.path().extension() == extension)
            files.push_back(entry.path());
    std::ranges::sort(files);
    return files;
}

} // namespace kavel::testing
