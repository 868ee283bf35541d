// Runs each file named on the command line through the harness, or standard input without one: the way
// the fuzzer starts it, and the way a finding is replayed.
#include "fuzz/harness.h"

#include "platform/text/runtime_error.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace {

void run_guarded(const std::string& input)
{
    try {
        kavel::fuzz::run(input);
    } catch (const kavel::RuntimeError&) {
        // A refused input.
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::ostringstream in;
        in << std::cin.rdbuf();
        run_guarded(in.str());
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        if (!file) {
            std::cerr << argv[i] << ": cannot be read\n";
            return 2;
        }
        run_guarded(std::string(std::istreambuf_iterator<char>(file), {}));
    }
    return 0;
}
