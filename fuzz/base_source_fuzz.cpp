// The source of a knowledge base, compiled; what compiles is written as a base file and read back.
#include "engine/base/base_file.h"
#include "fuzz/harness.h"

namespace kavel::fuzz {

void run(std::string_view input)
{
    const kvtool::Compilation compilation = kvtool::compile(input, "fuzz.kvs");
    const std::string bytes = engine::encode_base(compilation.base);
    if (engine::encode_base(engine::decode_base(bytes, "fuzz.kv")) != bytes)
        std::abort(); // A compiled base must read back as it was written.
}

} // namespace kavel::fuzz
