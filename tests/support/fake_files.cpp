/*
 * Keeps a file system with Windows paths in memory, as a tree whose first level is the drives.
 * Each path is first split into names, made absolute against the current folder, then followed
 * down the tree with names compared in capitals. The calls that set up a test build the tree
 * directly and create missing folders on the way, whereas the file operations check for missing,
 * denied or held nodes and throw file errors. Those operations, and writes to an open file, also
 * count as actions, so a test can make the nth one fail.
 */
#include "tests/support/fake_files.h"

#include "platform/text/case.h"
#include "platform/text/path.h"
#include "platform/text/runtime_error.h"

#include <algorithm>

namespace kavel::testing {

// Nodes are shared: a file that is open for output lives on even if it is removed from the tree.
struct FakeFiles::Node {
    std::string name; ///< As spelt when created.
    bool is_folder = false;
    std::string link_target; ///< Of a junction: the folder that it stands for.
    bool denied = false;
    bool held = false; ///< Open exclusively.
    std::string bytes;
    std::map<std::string, NodePtr> children; ///< By name in capitals: alphabetical order.
};

// Holds a reference to the file system, which must therefore outlive every open output.
class FakeFiles::Output : public os::OutputFile {
public:
    Output(FakeFiles& files, NodePtr node, std::string path, bool exclusive)
        : m_files(files), m_node(std::move(node)), m_path(std::move(path)), m_exclusive(exclusive)
    {
        if (m_exclusive)
            m_node->held = true;
    }
    ~Output() override
    {
        // Only the output that took the hold gives it up, so closing another one does not release
        // the file.
        if (m_exclusive)
            m_node->held = false;
    }
    void write(std::string_view bytes) override
    {
        // Counted before the bytes are added, so a write that is made to fail leaves the content
        // as it was.
        m_files.count_action(m_path);
        m_node->bytes += bytes;
    }

private:
    FakeFiles& m_files;
    NodePtr m_node;
    std::string m_path;
    bool m_exclusive;
};

namespace {

std::string key_of(std::string_view name)
{
    return text::upper(name);
}

} // namespace

FakeFiles::FakeFiles() : m_root(std::make_shared<Node>())
{
    // Must be set before any drive is added, because the walk down the tree refuses to enter a
    // node that is not a folder.
    m_root->is_folder = true;
    add_drive('C', os::DriveType::fixed);
    add_folder(m_current_folder);
}

// Turns a path into its names from the drive down. With "C:\\Jeux" as the current folder, "a.txt"
// gives C:, Jeux, a.txt; "\\a.txt" gives C:, a.txt; and "D:a.txt" gives D:, a.txt.
FakeFiles::Names FakeFiles::names_of(std::string_view path) const
{
    std::string full;
    if (text::is_absolute(path)) {
        full = path;
    } else if (path.size() == 2 && text::drive_of(path)) {
        full = std::string(path) + "\\"; // "C:" alone names the drive's root, as walks write it
    } else if (text::drive_of(path)) {
        // "D:name" is relative to that drive's root unless the current folder is on it.
        bool here = text::drive_of(m_current_folder) == text::drive_of(path);
        full =
            text::join_path(here ? m_current_folder : std::string(path.substr(0, 2)) + "\\", path.substr(2));
    } else if (!path.empty() && text::is_separator(path[0])) {
        full = m_current_folder.substr(0, 2) + std::string(path);
    } else {
        full = text::join_path(m_current_folder, path);
    }
    Names names;
    // Either separator ends a piece, and empty pieces are dropped, so doubled or final separators
    // make no difference.
    for (std::string_view rest = full; !rest.empty();) {
        const std::size_t end = std::min(rest.find_first_of("\\/"), rest.size());
        const std::string_view piece = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (piece == "..") {
            // The first name is kept, so a path cannot climb above its drive: "C:\\..\\a" is C:,
            // a.
            if (names.size() > 1)
                names.pop_back();
        } else if (!piece.empty() && piece != ".") {
            names.emplace_back(piece);
        }
    }
    // Only the drive is put in capitals here. The other names keep their spelling, which create
    // stores in new nodes.
    if (!names.empty())
        names.front() = key_of(names.front());
    return names;
}

// Returns other nodes unchanged, and null for a junction whose target does not exist. The limit of
// 32 steps stops two junctions that point at each other from looping for ever.
FakeFiles::NodePtr FakeFiles::resolved(NodePtr node) const
{
    // A junction stands for its target; a chain of them ends somewhere.
    for (int hops = 0; node && !node->link_target.empty() && hops < 32; ++hops)
        node = find(names_of(node->link_target));
    return node;
}

FakeFiles::NodePtr FakeFiles::find(const Names& names) const
{
    NodePtr node = m_root;
    for (const std::string& name : names) {
        // Resolves the node before looking inside it, so junctions are followed along the way but
        // the last name is returned as itself. Callers that want the folder behind a final
        // junction call resolved on the result.
        node = resolved(node);
        if (!node || !node->is_folder)
            return nullptr;
        auto child = node->children.find(key_of(name));
        if (child == node->children.end())
            return nullptr;
        node = child->second;
    }
    return node;
}

// Finds or makes each node on the path. Existing nodes are kept with their spelling, kind and
// content, so callers that want a fresh file must replace the bytes themselves.
FakeFiles::NodePtr FakeFiles::create(std::string_view path, bool is_folder)
{
    Names names = names_of(path);
    NodePtr node = m_root;
    for (std::size_t i = 0; i < names.size(); ++i) {
        // A drive first mentioned in a path becomes a fixed one; one already declared keeps its
        // type.
        if (i == 0 && names[0].size() == 2 && names[0][1] == ':' && !m_drives.contains(names[0][0]))
            m_drives[names[0][0]] = os::DriveType::fixed;
        node = resolved(node);
        auto& child = node->children[key_of(names[i])];
        if (!child) {
            child = std::make_shared<Node>();
            child->name = names[i];
            // All names before the last must be folders, whatever the last one is.
            child->is_folder = is_folder || i + 1 < names.size();
        }
        node = child;
    }
    return node;
}

void FakeFiles::add_file(std::string_view path, std::string_view bytes)
{
    create(path, false)->bytes = bytes;
}

void FakeFiles::add_folder(std::string_view path)
{
    create(path, true);
}

void FakeFiles::add_link(std::string_view path, std::string_view target_folder)
{
    // The target is not looked up here, so it may be created after the junction.
    NodePtr link = create(path, true);
    link->link_target = target_folder;
}

void FakeFiles::add_drive(char letter, os::DriveType type, bool has_disk)
{
    letter = text::to_upper(letter);
    m_drives[letter] = type;
    std::string root = std::string(1, letter) + ":";
    // Without a disk the drive keeps its type but has no root in the tree, so paths on it are not
    // found. Adding it again without one discards what it held.
    if (has_disk)
        create(root + "\\", true);
    else
        m_root->children.erase(root);
}

void FakeFiles::remove_folder(std::string_view path)
{
    Names names = names_of(path);
    if (names.empty())
        return;
    std::string last = names.back();
    names.pop_back();
    // Only the parent is resolved, so removing a junction leaves its target in place. Denied and
    // held nodes go too, as this is a tool for setting up tests.
    if (NodePtr parent = resolved(find(names)))
        parent->children.erase(key_of(last));
}

void FakeFiles::deny(std::string_view path)
{
    // A path that does not exist is ignored, so the node must be created first.
    if (NodePtr node = find(names_of(path)))
        node->denied = true;
}

std::optional<std::string> FakeFiles::content(std::string_view path) const
{
    NodePtr node = find(names_of(path));
    if (!node || node->is_folder)
        return std::nullopt;
    return node->bytes;
}

std::optional<os::Entry> FakeFiles::examine(std::string_view path)
{
    NodePtr node = find(names_of(path));
    // The root of the tree stands above the drives and is no folder of its own. A junction is
    // described as itself, with is_link set, and the name is left empty.
    if (!node || node == m_root)
        return std::nullopt;
    return os::Entry{
        .is_folder = node->is_folder, .is_link = !node->link_target.empty(), .size = node->bytes.size()};
}

std::vector<os::Entry> FakeFiles::list(std::string_view folder)
{
    // Counts the requests, including those that come back empty.
    ++listings;
    std::vector<os::Entry> entries;
    NodePtr node = resolved(find(names_of(folder)));
    // A missing or denied folder gives an empty list, not an error.
    if (!node || node == m_root || !node->is_folder || node->denied)
        return entries;
    for (const auto& [key, child] : node->children)
        entries.push_back({.name = child->name,
                           .is_folder = child->is_folder,
                           .is_link = !child->link_target.empty(),
                           .size = child->bytes.size()});
    return entries;
}

os::DriveType FakeFiles::drive_type(char letter)
{
    auto found = m_drives.find(text::to_upper(letter));
    return found == m_drives.end() ? os::DriveType::none : found->second;
}

void FakeFiles::count_action(std::string_view path)
{
    // Set to 3, the counter lets two actions pass and fails the third. It is then 0, which turns
    // the mechanism off, so later actions succeed.
    if (m_actions_until_failure > 0 && --m_actions_until_failure == 0)
        os::throw_file_error(os::FileError::access_denied, path);
}

FakeFiles::NodePtr FakeFiles::existing_file(std::string_view path) const
{
    Names names = names_of(path);
    NodePtr node = find(names);
    if (!node) {
        // There is a name to drop, since an empty path finds the root. The error then depends on
        // whether the parent folder exists.
        names.pop_back();
        NodePtr parent = names.empty() ? nullptr : find(names);
        os::throw_file_error(parent && parent->is_folder ? os::FileError::file_not_found
                                                         : os::FileError::folder_not_found,
                             path);
    }
    if (node->is_folder || node->denied)
        os::throw_file_error(os::FileError::access_denied, path);
    return node;
}

FakeFiles::NodePtr FakeFiles::writable_parent(std::string_view path) const
{
    Names names = names_of(path);
    // A drive alone cannot be written as a file.
    if (names.size() < 2)
        os::throw_file_error(os::FileError::access_denied, path);
    names.pop_back();
    NodePtr parent = resolved(find(names));
    if (!parent || !parent->is_folder)
        os::throw_file_error(os::FileError::folder_not_found, path);
    if (parent->denied)
        os::throw_file_error(os::FileError::access_denied, path);
    // An existing file may be replaced, unless it is denied or held; a folder of that name blocks
    // the write.
    if (NodePtr existing = find(names_of(path))) {
        if (existing->is_folder || existing->denied)
            os::throw_file_error(os::FileError::access_denied, path);
        if (existing->held)
            os::throw_file_error(os::FileError::sharing_violation, path);
    }
    return parent;
}

std::string FakeFiles::read(std::string_view path)
{
    count_action(path);
    return existing_file(path)->bytes;
}

void FakeFiles::save(std::string_view path, std::string_view bytes)
{
    count_action(path);
    // Called for the errors it throws; the folder it returns is not needed. It must precede
    // create, which would otherwise make the missing folders.
    writable_parent(path);
    create(path, false)->bytes = bytes;
}

std::unique_ptr<os::OutputFile> FakeFiles::open(std::string_view path, os::OpenMode mode)
{
    count_action(path);
    writable_parent(path);
    NodePtr node = create(path, false);
    // Any mode but append starts from an empty file. The hold of exclusive mode is taken by the
    // Output itself.
    if (mode != os::OpenMode::append)
        node->bytes.clear();
    return std::make_unique<Output>(*this, node, std::string(path), mode == os::OpenMode::exclusive);
}

void FakeFiles::rename(std::string_view from, std::string_view to)
{
    count_action(from);
    Names from_names = names_of(from);
    NodePtr node = find(from_names);
    if (!node)
        existing_file(from); // throws the error of a missing file
    if (node->denied)
        os::throw_file_error(os::FileError::access_denied, from);
    if (node->held)
        os::throw_file_error(os::FileError::sharing_violation, from);
    // The destination is checked before anything is changed, so a refusal leaves the source where
    // it was.
    NodePtr target_parent = writable_parent(to);
    std::string from_last = from_names.back();
    from_names.pop_back();
    // Must come before the insertion below: when only the case changes, as from "a.txt" to
    // "A.TXT", both names share one key, and erasing last would lose the file.
    resolved(find(from_names))->children.erase(key_of(from_last));
    std::string name(text::name_of(to));
    node->name = name;
    target_parent->children[key_of(name)] = node;
}

void FakeFiles::remove(std::string_view path)
{
    count_action(path);
    Names names = names_of(path);
    NodePtr node = find(names);
    // Removing a file that does not exist is no error, though it has counted as an action.
    if (!node)
        return;
    if (node->is_folder || node->denied)
        os::throw_file_error(os::FileError::access_denied, path);
    if (node->held)
        os::throw_file_error(os::FileError::sharing_violation, path);
    std::string last = names.back();
    names.pop_back();
    resolved(find(names))->children.erase(key_of(last));
}

void FakeFiles::set_current_folder(std::string_view folder)
{
    Names names = names_of(folder);
    NodePtr node = resolved(find(names));
    // Refusing the root also ensures that there is at least one name to read below.
    if (!node || !node->is_folder || node == m_root)
        os::throw_file_error(os::FileError::folder_not_found, folder);
    // Kept as the names were spelt when they were made.
    std::string spelt = names.front();
    Names prefix{names.front()};
    // Each longer prefix is looked up for its stored spelling: "c:\\TEMP" becomes "C:\\Temp" if
    // the folder was made as "Temp". The lookups cannot fail, as the whole path was found above. A
    // junction keeps its own name, not that of its target.
    for (std::size_t i = 1; i < names.size(); ++i) {
        prefix.push_back(names[i]);
        spelt += "\\" + find(prefix)->name;
    }
    // A drive's root needs its separator: "C:" alone would not be an absolute path.
    m_current_folder = names.size() == 1 ? spelt + "\\" : spelt;
}

} // namespace kavel::testing
