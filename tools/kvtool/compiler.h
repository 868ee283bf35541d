#pragma once

#include "engine/base/knowledge_base.h"
#include "engine/base/term.h"

#include <string>
#include <string_view>
#include <vector>

namespace kavel::kvtool {

/// Something legal that is unlikely to be what the author meant.
struct Warning {
    int line = 0;
    std::string message;
};

struct Compilation {
    engine::BaseContents base;
    std::vector<Warning> warnings;
};

/// Compiles the source of a knowledge base (see docs/knowledge-bases.md), given in Windows-1252.
/// Throws RuntimeError, with `file_name` and the line, at the first mistake.
Compilation compile(std::string_view source, const std::string& file_name);
/// The same, from the terms of a source.
Compilation compile(const std::vector<engine::Terme>& termes, const std::string& file_name);

} // namespace kavel::kvtool
