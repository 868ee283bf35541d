#pragma once

#include "platform/os/files.h"

#include <functional>

namespace kavel::os {

enum class Walk { go_on, stop };

/// Is given a folder and all its entries. It keeps the walk out of a subfolder by erasing that entry.
using FolderVisitor = std::function<Walk(const std::string& folder, std::vector<Entry>& entries)>;

/// Visits `root`, then each of its subfolders in turn, depth first, listing each folder once. Below the root
/// no link is entered. Folders come without a final backslash ("C:", "C:\Jeux"); one that cannot be listed
/// is visited as empty. Returns `stop` if the visitor did.
Walk walk(Files& files, std::string_view root, const FolderVisitor& visit);

/// Matches a file name against `*` and `?`, ignoring case. "*.*" also matches a name without a dot. Unlike
/// the system's own matching, "*.doc" does not match "a.docx".
bool matches_wildcard(std::string_view name, std::string_view pattern);

} // namespace kavel::os
