// The fuzzer's way in: the fuzzer hands inputs to one process that runs them in turn, and each edge that an
// input takes is counted in its map. Built only by scripts/fuzz, in place of replay.cpp.
#include "fuzz/harness.h"

#include <cstddef>
#include <cstdint>

extern "C" {

extern std::uint8_t* __afl_area_ptr;

namespace {
/// The end of the edge last taken, hashed; an input's first edge pairs with nothing.
std::uintptr_t previous;
} // namespace

/// Before the fuzzer's first input: whatever a harness prepares once is ready in every process it starts.
int LLVMFuzzerInitialize(int*, char***)
{
    kavel::fuzz::run_guarded("");
    return 0;
}

int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Else the same input would count its first edge differently after each input before it.
    previous = 0;
    kavel::fuzz::run_guarded(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

// The compiler calls this at every edge of the code built with -fsanitize-coverage=trace-pc. An edge is the
// pair of its two ends, hashed into the fuzzer's map.
__attribute__((no_sanitize_coverage, no_sanitize("address", "undefined"))) void __sanitizer_cov_trace_pc()
{
    constexpr std::uintptr_t map_mask = (1U << 16) - 1;
    auto here = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
    here = (here >> 4) ^ (here << 8);
    __afl_area_ptr[(here ^ previous) & map_mask]++;
    previous = here >> 1;
}
}
