#pragma once

#include "platform/text/runtime_error.h"
#include "tests/support/base_source.h"
#include "tests/support/fake_machine.h"
#include "tools/kvtool/session.h"

#include <string>
#include <string_view>
#include <vector>

// Each harness reads one input and must neither crash, hang nor leak. A RuntimeError is the ordinary way
// to refuse a bad file and is caught; anything else escapes and aborts the run, which the fuzzer keeps.

namespace kavel::fuzz {

/// Set when kept cases are replayed rather than fuzzed: a harness may then also read a case written out in a
/// form of its own, which the fuzzer is never to reach.
inline bool rejoue = false;

/// Runs one input through what the harness exercises.
void run(std::string_view input);

/// Runs one input, a refusal being an ordinary end.
inline void run_guarded(std::string_view input)
{
    try {
        run(input);
    } catch (const RuntimeError&) {
        // A refused input.
    }
}

/// The lines of an input, as the readers of text files cut them: at each line feed, carriage returns dropped.
inline std::vector<std::string> lines(std::string_view input)
{
    std::vector<std::string> out(1);
    for (char c : input) {
        if (c == '\n')
            out.emplace_back();
        else if (c != '\r')
            out.back() += c;
    }
    if (out.back().empty())
        out.pop_back();
    return out;
}

/// A consultation in C:\Kavel of fake drives, with the message files of the tests.
struct Poste {
    Poste()
    {
        files.add_file("C:\\Kavel\\kv.trd", testing::messages_de_test);
        files.add_file("C:\\Kavel\\win.trd", "");
        files.add_file("C:\\Kavel\\init.trd", "");
    }
    /// Puts these bytes in C:\Kavel\test.kv and starts its consultation.
    void démarre(std::string_view base)
    {
        files.add_file("C:\\Kavel\\test.kv", std::string(base));
        session.démarre("C:\\Kavel", "test", "C:\\Kavel\\test");
    }

    testing::FakeFiles files;
    testing::FakeClock clock;
    testing::FakeShell shell;
    testing::FakeProcesses processes;
    kvtool::Session session{files, clock, shell, processes};
};

/// The answers that a consultation under test is given in turn, a few of each kind.
inline const std::vector<std::string> réponses_variées = {
    "OUI", "NON", "JE NE SAIS PAS", "1", "2", "12", "-3.5", "OUI", "NON", "1", "0"};

} // namespace kavel::fuzz
