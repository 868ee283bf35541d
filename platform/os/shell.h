#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kavel::os {

enum class ShellResult { done, no_association, failed };

struct FileDialog {
    std::string folder; ///< Where it starts.
    std::string filter_name = "tous";
    std::string pattern = "*.*";
};

/// The desktop shell: file associations and the system's dialogs.
class Shell {
public:
    virtual ~Shell() = default;

    /// The program that opens an existing document, whose name may be between double quotes.
    virtual std::optional<std::string> find_executable(std::string_view document) = 0;

    /// Opens a program, a document, a folder or an address, without waiting.
    virtual ShellResult open(std::string_view item) = 0;
    virtual ShellResult print(std::string_view document) = 0;

    /// The modal open-file dialog, over this program's active window; nothing if it is cancelled. The current
    /// folder is the same afterwards.
    virtual std::optional<std::string> choose_file(const FileDialog& dialog) = 0;

    /// Without a final backslash.
    virtual std::string windows_folder() = 0;
};

} // namespace kavel::os
