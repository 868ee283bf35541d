// Going back over an answer that led to a chain of deductions: its cost should grow linearly with the
// length of the chain, and stay within 50 ms at 10,000 deductions.
#include "engine/base/base_file.h"
#include "engine/engine.h"
#include "tools/kvtool/compiler.h"
#include "tools/kvtool/disk.h"
#include "tools/kvtool/session.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kavel::engine {
namespace {

/// One question, and a chain of rules that each deduce the next entity from the one before.
std::string chaîne(std::int64_t longueur)
{
    std::string source = "entité(\"q\",\"b\",\"d\",[])\n";
    for (std::int64_t k = 0; k < longueur; ++k)
        source += "entité(\"d" + std::to_string(k) + "\",\"b\",\"i\",[])\n";
    // For a length of 3 the rules are R0 from q to d0, R1 from d0 to d1 and R2 from d1 to d2. Only
    // R0 depends on the question.
    for (std::int64_t k = 0; k < longueur; ++k)
        source += "règle(\"R" + std::to_string(k) + "\",[vr(\"" +
                  (k == 0 ? "q" : "d" + std::to_string(k - 1)) + "\")],[vr(\"d" + std::to_string(k) +
                  "\")])\n";
    // The goal is d0, the first link, so q has to be asked; the rest of the chain follows from d0.
    return source + "proposition(\"d0 ?\")\n";
}

void GoingBackOverAnAnswer(benchmark::State& state)
{
    const std::int64_t longueur = state.range(0);
    // The process number keeps two benches running side by side out of each other's folder.
    const std::filesystem::path dossier =
        std::filesystem::temp_directory_path() / ("kavel-engine-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dossier);
    // The stream is a temporary: it is flushed and closed at the end of the statement, before the
    // session reads the file.
    std::ofstream(dossier / "chaine.kv", std::ios::binary)
        << encode_base(kvtool::compile(chaîne(longueur), "chaine.kvs").base);
    std::ofstream(dossier / "kv.trd") << "wxy(51,\"JE NE SAIS PAS\",0)\nwxy(65,\"Est-ce que \",0)\n";
    // Opening the stream is enough to create the file, which stays empty.
    for (const char* fichier : {"win.trd", "init.trd"})
        std::ofstream(dossier / fichier) << "";

    kvtool::DiskFiles files;
    kvtool::SystemClock clock;
    kvtool::NoShell shell;
    kvtool::NoProcesses processes;
    kvtool::Session session(files, clock, shell, processes);
    session.démarre(dossier.string(), "chaine", (dossier / "chaine").string());
    const EntitéRef q = *session.consultation.base->entité_nommée("q");
    for (auto _ : state) {
        state.PauseTiming();
        // The answer is given off the clock. It must make known q and every link, hence longueur +
        // 1 values: 101 for a chain of 100. Each pass relies on the one before having taken its
        // answer back, so that q is open again.
        if (!réponse_donnée(session.consultation, Valeur::v()) ||
            session.consultation.mémoire.consultation.b.size() != static_cast<std::size_t>(longueur) + 1) {
            // SkipWithError does not leave the loop by itself, so a break has to follow.
            state.SkipWithError("the answer did not lead to the whole chain");
            break;
        }
        state.ResumeTiming();
        if (!reviens_en_arrière(session.consultation, q)) {
            state.SkipWithError("nothing was taken back");
            break;
        }
    }
    state.SetComplexityN(longueur);
    std::filesystem::remove_all(dossier);
}
// The lengths are 100, 1,000 and 10,000; Complexity without an argument fits the growth curve that
// suits the times best.
BENCHMARK(GoingBackOverAnAnswer)
    ->RangeMultiplier(10)
    ->Range(100, 10'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

} // namespace
} // namespace kavel::engine
