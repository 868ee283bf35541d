#pragma once

#include "platform/facts/fact_text.h"
#include "platform/os/files.h"

#include <string_view>

namespace kavel::facts {

/// Writes the whole section to the file, replacing it (see `section_text`). The file is either left as
/// it was or complete; a failure throws RuntimeError 7000 plus the system's error code.
template<Section S>
void save(os::Files& files, std::string_view path, const S& section)
{
    files.save(path, section_text(section));
}

/// Appends the facts of the file to the section (see `consult_text`). A file that cannot be read throws
/// RuntimeError 7000 plus the system's error code (7002 for a missing one).
template<Section S>
void consult(os::Files& files, std::string_view path, S& section,
             const std::function<void()>& between_lines = {})
{
    consult_text(section, files.read(path), path, between_lines);
}

} // namespace kavel::facts
