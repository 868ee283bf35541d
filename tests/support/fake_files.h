#pragma once

#include "platform/os/files.h"

#include <map>

namespace kavel::testing {

/// Windows drives in memory: names ignore case but keep their spelling, and folders list in alphabetical
/// order. It starts with the fixed disk C: and the empty current folder C:\Kavel.
class FakeFiles : public os::Files {
public:
    FakeFiles();

    // Setting the scene. Missing folders and drives are created on the way.
    void add_file(std::string_view path, std::string_view bytes = {});
    void add_folder(std::string_view path);
    /// A junction.
    void add_link(std::string_view path, std::string_view target_folder);
    void add_drive(char letter, os::DriveType type, bool has_disk = true);
    void remove_folder(std::string_view path);
    /// The file can no longer be read, replaced or removed; the folder no longer listed or written in.
    void deny(std::string_view path);

    /// The Nth action from now (read, save, open, write, rename, remove; 1 is the next) throws and has no
    /// effect.
    void fail_action(int n) { m_actions_until_failure = n; }
    /// Whether that failure is still to come.
    bool failure_pending() const { return m_actions_until_failure > 0; }

    /// Looks without counting as an action.
    std::optional<std::string> content(std::string_view path) const;

    std::optional<os::DiskSpace> space = os::DiskSpace{400ULL << 30, 500ULL << 30};
    int listings = 0; ///< Calls of `list` so far.

    std::optional<os::Entry> examine(std::string_view path) override;
    std::vector<os::Entry> list(std::string_view folder) override;
    std::string current_folder() override { return m_current_folder; }
    os::DriveType drive_type(char letter) override;
    std::optional<os::DiskSpace> disk_space(std::string_view) override { return space; }
    std::string read(std::string_view path) override;
    void save(std::string_view path, std::string_view bytes) override;
    std::unique_ptr<os::OutputFile> open(std::string_view path, os::OpenMode mode) override;
    void rename(std::string_view from, std::string_view to) override;
    void remove(std::string_view path) override;
    void set_current_folder(std::string_view folder) override;

private:
    struct Node;
    using NodePtr = std::shared_ptr<Node>;
    using Names = std::vector<std::string>;
    class Output;

    Names names_of(std::string_view path) const;
    NodePtr find(const Names& names) const;
    NodePtr resolved(NodePtr node) const;
    NodePtr create(std::string_view path, bool is_folder);
    NodePtr existing_file(std::string_view path) const;
    NodePtr writable_parent(std::string_view path) const;
    void count_action(std::string_view path);

    NodePtr m_root;
    std::map<char, os::DriveType> m_drives;
    std::string m_current_folder = "C:\\Kavel";
    int m_actions_until_failure = 0;
};

} // namespace kavel::testing
