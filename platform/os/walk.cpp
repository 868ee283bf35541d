#include "platform/os/walk.h"

#include "platform/text/case.h"
#include "platform/text/path.h"

#include <vector>

namespace kavel::os {

Walk walk(Files& files, std::string_view root, const FolderVisitor& visit)
{
    std::string start(text::without_final_separator(root));
    if (start.size() == 3 && start[1] == ':') // "C:\" lists as "C:"
        start.pop_back();
    // Depth first without recursion: a folder tree may be deeper than the stack.
    std::vector<std::string> pending{start};
    while (!pending.empty()) {
        std::string folder = std::move(pending.back());
        pending.pop_back();
        std::vector<Entry> entries = files.list(folder);
        if (visit(folder, entries) == Walk::stop)
            return Walk::stop;
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry)
            if (entry->is_folder && !entry->is_link)
                pending.push_back(text::join_path(folder, entry->name));
    }
    return Walk::go_on;
}

namespace {

/// `*` matches any run of bytes, `?` any one byte; case is ignored.
bool matches(std::string_view name, std::string_view pattern)
{
    std::size_t n = 0, p = 0;
    std::size_t star = std::string_view::npos, resume = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            star = p++;
            resume = n;
        } else if (p < pattern.size() &&
                   (pattern[p] == '?' || text::to_upper(pattern[p]) == text::to_upper(name[n]))) {
            ++n;
            ++p;
        } else if (star != std::string_view::npos) {
            p = star + 1;
            n = ++resume;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

} // namespace

bool matches_wildcard(std::string_view name, std::string_view pattern)
{
    if (matches(name, pattern))
        return true;
    // A final ".*" also stands for no extension at all.
    return pattern.ends_with(".*") && name.find('.') == std::string_view::npos &&
           matches(name, pattern.substr(0, pattern.size() - 2));
}

} // namespace kavel::os
