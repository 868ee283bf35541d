#pragma once

#include <string_view>
#include <vector>

namespace kavel::fuzz {

/// A knowledge base's source, in Windows-1252, under the name that calls it.
struct SourceDeBase {
    std::string_view nom;
    std::string_view source;
};

/// The bases that the consultations harness starts from: its own small ones, then the shipped ones.
extern const std::vector<SourceDeBase> bibliothèque;
/// The shipped message files.
extern const std::string_view messages_kv;
extern const std::string_view messages_win;
extern const std::string_view messages_init;

} // namespace kavel::fuzz
