// Consultations of large bases, traces on: compiling, opening a base and firing every rule, and the
// step from an answer to the next question. The time per rule should stay about flat as bases grow.
// peak_MB is the peak of the whole process: run one bench alone (a filter) to read its own.
#include "engine/base/base_file.h"
#include "tools/kvtool/compiler.h"
#include "tools/kvtool/disk.h"
#include "tools/kvtool/session.h"

#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace kavel::kvtool {
namespace {

constexpr std::string_view messages = "wxy(51,\"JE NE SAIS PAS\",0)\nwxy(65,\"Est-ce que \",0)\n"
                                      "wxy(66,\"Quel est \",0)\nwxy(192,\"Est-ce qu'\",0)\n"
                                      "wxy(131,\"INDETERMINE\",0)\nwxy(1003,\" différent de \",0)\n"
                                      "wxy(1004,\"NON\",0)\nwxy(1014,\"OUI\",0)\n";

/// A chain: E0 is stated, each rule concludes the next entity from the one before.
std::string chaîne(int règles)
{
    std::string source;
    for (int k = 0; k <= règles; ++k)
        source += "entité(\"E" + std::to_string(k) + "\",\"b\",\"a\",[])\n";
    for (int k = 0; k < règles; ++k)
        source += "règle(\"R" + std::to_string(k) + "\",[vr(\"E" + std::to_string(k) + "\")],[vr(\"E" +
                  std::to_string(k + 1) + "\")])\n";
    return source + "proposition(\"E0\")\n";
}

/// Layers of 100 entities; each rule of a layer concludes one entity of the next from three of its own.
std::string couches(int nombre)
{
    const auto nom = [](int couche, int k) {
        return "\"L" + std::to_string(couche) + "_" + std::to_string(k % 100) + "\"";
    };
    std::string source;
    for (int couche = 0; couche <= nombre; ++couche)
        for (int k = 0; k < 100; ++k)
            source += "entité(" + nom(couche, k) + ",\"b\",\"a\",[])\n";
    for (int couche = 0; couche < nombre; ++couche)
        for (int k = 0; k < 100; ++k)
            source += "règle(\"R" + std::to_string(couche) + "_" + std::to_string(k) + "\",[vr(" +
                      nom(couche, k) + "),vr(" + nom(couche, k + 1) + "),vr(" + nom(couche, k + 2) +
                      ")],[vr(" + nom(couche + 1, k) + ")])\n";
    for (int k = 0; k < 100; ++k)
        source += "proposition(" + nom(0, k) + ")\n";
    return source;
}

/// Two questions before the goal, and as many other rules waiting on the first answer.
std::string questions(int règles)
{
    std::string source = "entité(\"Q1\",\"b\",\"d\",[])\nentité(\"Q2\",\"b\",\"d\",[])\n"
                         "entité(\"G\",\"b\",\"a\",[])\n"
                         "règle(\"RG\",[vr(\"Q1\"),vr(\"Q2\")],[vr(\"G\")])\nproposition(\"G ?\")\n";
    for (int k = 0; k < règles; ++k) {
        const std::string n = std::to_string(k);
        source += "entité(\"X" + n + "\",\"b\",\"i\",[])\nentité(\"Y" + n + "\",\"b\",\"a\",[])\n";
        source += "règle(\"R" + n + "\",[vr(\"Q1\"),vr(\"X" + n + "\")],[vr(\"Y" + n + "\")])\n";
    }
    return source;
}

/// A folder with the message files and the base, written by a child process so that compiling does not
/// count in the peak memory of the consultation.
struct Dossier {
    Dossier(std::string (*base)(int), int taille)
    {
        const pid_t enfant = fork();
        if (enfant == 0) {
            écrit(base(taille));
            _exit(0);
        }
        int statut = 0;
        waitpid(enfant, &statut, 0);
    }
    ~Dossier() { std::filesystem::remove_all(chemin); }

    void écrit(const std::string& source)
    {
        std::filesystem::create_directories(chemin);
        for (const char* nom : {"kv.trd", "win.trd", "init.trd"})
            std::ofstream(chemin / nom, std::ios::binary) << (nom == std::string("kv.trd") ? messages : "");
        std::ofstream(chemin / "bench.kv", std::ios::binary)
            << engine::encode_base(compile(source, "bench.kvs").base);
    }

    std::filesystem::path chemin = std::filesystem::temp_directory_path() / "kavel_engine_bench";
};

struct Moteur {
    DiskFiles files;
    SystemClock clock;
    NoShell shell;
    NoProcesses processes;
    Session session{files, clock, shell, processes};

    void démarre(const Dossier& d)
    {
        const std::string dossier = d.chemin.string();
        session.démarre(dossier, "bench", dossier + "/bench");
    }
};

void pic_mémoire(benchmark::State& state)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void Compile(benchmark::State& state, std::string (*base)(int))
{
    const std::string source = base(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(compile(source, "bench.kvs"));
    pic_mémoire(state);
}

void OpenAndFireAll(benchmark::State& state, std::string (*base)(int))
{
    const Dossier dossier(base, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Moteur moteur;
        moteur.démarre(dossier);
        benchmark::DoNotOptimize(moteur.session.traces.size());
    }
    pic_mémoire(state);
}

void AnswerToNextQuestion(benchmark::State& state)
{
    const Dossier dossier(questions, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        Moteur moteur;
        moteur.démarre(dossier);
        state.ResumeTiming();
        if (!moteur.session.répond("OUI"))
            state.SkipWithError("the first question was not asked");
    }
}

BENCHMARK_CAPTURE(Compile, chain, chaîne)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Compile, layers, couches)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenAndFireAll, chain, chaîne)->Arg(5'000)->Arg(50'000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenAndFireAll, layers, couches)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);
BENCHMARK(AnswerToNextQuestion)->Arg(10'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kavel::kvtool
