// Runs each file named on the command line through the harness, or standard input without one: the way a
// finding is replayed, and the way the tests run the kept findings.
#include "fuzz/harness.h"

#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

int main(int argc, char** argv)
{
    kavel::fuzz::rejoue = true;
    if (argc < 2) {
        std::ostringstream in;
        in << std::cin.rdbuf();
        kavel::fuzz::run_guarded(in.str());
        return 0;
    }
    for (int i = 1; i < argc; ++i) {
        std::ifstream file(argv[i], std::ios::binary);
        if (!file) {
            std::cerr << argv[i] << ": cannot be read\n";
            return 2;
        }
        kavel::fuzz::run_guarded(std::string(std::istreambuf_iterator<char>(file), {}));
    }
    return 0;
}
