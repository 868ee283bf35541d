#pragma once

#include "engine/base/base_file.h"
#include "tools/kvtool/compiler.h"

#include <string>
#include <string_view>

namespace kavel::testing {

/// The base that this source describes, to be altered at will before it becomes a `KnowledgeBase` or a file.
inline engine::BaseContents compiled(std::string_view source)
{
    return kvtool::compile(source, "test.kvs").base;
}

/// The bytes of the ".kv" file that this source describes.
inline std::string base_file(std::string_view source)
{
    return engine::encode_base(compiled(source));
}

} // namespace kavel::testing
