#pragma once

#include "platform/os/clock.h"
#include "platform/os/files.h"

#include <memory>

namespace kavel::posix {

/// Paths are Windows-1252 with either kind of slash, and UTF-8 on the disk. There are no drives.
std::unique_ptr<os::Files> make_files();
std::unique_ptr<os::Clock> make_clock();

} // namespace kavel::posix
