#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace kavel::os {

struct ShellFolders {
    std::string desktop;
    std::string start_menu;
};

struct ShortcutTarget {
    std::string target;
    std::string working_folder;

    bool operator==(const ShortcutTarget&) const = default;
};

/// One scan of the shortcuts: tobl.dll loaded once for all of it, its two exports bound once.
class ShortcutScan {
public:
    virtual ~ShortcutScan() = default;

    /// The desktop and start-menu folders of all users.
    virtual ShellFolders folders() = 0;
    /// Nothing if the file is no shortcut or cannot be resolved.
    virtual std::optional<ShortcutTarget> resolve(std::string_view path) = 0;
};

/// The two helper libraries that lie beside the programs: tobl.dll answers about the shell's folders and
/// shortcuts, folvdll.dll writes the browser's favourites to folvbook.txt. A missing library or export
/// throws RuntimeError 6005 or 6170.
class ShellHelpers {
public:
    virtual ~ShellHelpers() = default;

    /// The desktop and start-menu folders of all users.
    virtual ShellFolders shell_folders() = 0;
    /// The user's documents folder; empty if the shell does not know it.
    virtual std::string documents_folder() = 0;
    /// Nothing if the file is no shortcut or cannot be resolved.
    virtual std::optional<ShortcutTarget> resolve_shortcut(std::string_view path) = 0;
    /// Throws as the calls above do; by default, it makes them.
    virtual std::unique_ptr<ShortcutScan> begin_shortcut_scan();
    /// Has folvdll.dll write folvbook.txt into the product's folder. False if the call left the file as it
    /// was, or absent: the favourites could not be read.
    virtual bool write_favourites() = 0;
};

/// A scan through the helpers' own calls, for those that load nothing.
class ShortcutScanThrough : public ShortcutScan {
public:
    explicit ShortcutScanThrough(ShellHelpers& helpers) : helpers_(helpers) {}
    ShellFolders folders() override { return helpers_.shell_folders(); }
    std::optional<ShortcutTarget> resolve(std::string_view path) override
    {
        return helpers_.resolve_shortcut(path);
    }

private:
    ShellHelpers& helpers_;
};

inline std::unique_ptr<ShortcutScan> ShellHelpers::begin_shortcut_scan()
{
    return std::make_unique<ShortcutScanThrough>(*this);
}

} // namespace kavel::os
