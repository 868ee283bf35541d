#pragma once

#include "engine/base/knowledge_base.h"

#include <string>
#include <string_view>

namespace kavel::engine {

/// The bytes of a ".kv" file.
std::string encode_base(const BaseContents& contents);

/// Throws RuntimeError, naming `file_name`, for anything but a sound knowledge-base file.
BaseContents decode_base(std::string_view bytes, const std::string& file_name);

} // namespace kavel::engine
