#pragma once

#include <iosfwd>
#include <string>

namespace kavel::kvtool {

/// Runs BASE.kv with the message files of the current folder, reading answers from `in` and writing the
/// steps to `out`, both in UTF-8. 0 at the end of input, 1 after a runtime error.
int consult(const std::string& base, std::istream& in, std::ostream& out);

} // namespace kavel::kvtool
