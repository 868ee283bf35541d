// What the voice shell's lists cost on a library of 100,000 items: the software list, the spoken
// vocabulary of the library, and finding the program that a spoken name names.
#include "platform/posix/machine.h"
#include "voiceshell/launch.h"
#include "voiceshell/lists.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace kavel::voiceshell {
namespace {

constexpr std::size_t éléments = 100'000;

struct Bibliothèque {
    Bibliothèque()
    {
        for (std::size_t i = 0; i < éléments / 2; ++i) {
            // 100,000 is not a multiple of the prime 7919, so the 50,000 numbers are all
            // different, and they come in no sorted order.
            const std::string n = std::to_string(i * 7919 % éléments);
            bibliothèque.exe.append({"Jeux", "Programme " + n + " [p" + n + "]", "C:\\P\\" + n + ".exe", ""});
            bibliothèque.docu.append({"txt", "C:\\D\\" + n + ".txt", "Document " + n});
        }
        config.groupe.append({"Textes", {{"Lettres", {".txt"}}}});
        vocabulaire.expr_min.append({"kavel identité", "Identité", "Kavel", "", "Kavel"});
        std::string ligne;
        for (int i = 0; i < 200; ++i) {
            std::string e = "Kavel commande " + std::to_string(i);
            // Pads to the fixed width of an expression; `e` must not be longer than that, or the
            // unsigned subtraction would wrap.
            ligne += e + std::string(largeur_expression - e.size(), ' ');
        }
        // The pid keeps two benchmarks running at once out of each other's folder, which the
        // destructor deletes.
        dossier = std::filesystem::temp_directory_path().string() + "/kavel-voiceshell-bench-" +
                  std::to_string(getpid());
        std::filesystem::create_directories(dossier);
        // Must come before the two saves, whose names are relative to this folder.
        fichiers->set_current_folder(dossier);
        fichiers->save("genkavel.min", ligne);
        fichiers->save("genkavel.asr", ligne);
        // BM_SpokenVocabulary takes this text directly, where BM_SoftwareList is given the files.
        genkavel_min = ligne;
    }
    ~Bibliothèque() { std::filesystem::remove_all(dossier); }

    std::unique_ptr<os::Files> fichiers = posix::make_files();
    library::BiblioCtx bibliothèque;
    library::ConfigBiblio config;
    Vocabulaire vocabulaire;
    std::string dossier, genkavel_min;
};

Bibliothèque& bibliothèque()
{
    // Built at the first call and shared by the benchmarks, each of which calls this before its
    // loop, so that filling the library is not timed. Being static, it is destroyed at the
    // program's exit, which removes the folder.
    static Bibliothèque b;
    return b;
}

void BM_SoftwareList(benchmark::State& state)
{
    Bibliothèque& b = bibliothèque();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            liste_softs(*b.fichiers, b.config, b.bibliothèque, "Paul", "Kavel ", b.vocabulaire));
}
BENCHMARK(BM_SoftwareList)->Unit(benchmark::kMillisecond);

void BM_SpokenVocabulary(benchmark::State& state)
{
    Bibliothèque& b = bibliothèque();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            retrouve_liste_softs_videzora(b.genkavel_min, b.bibliothèque, b.vocabulaire));
}
BENCHMARK(BM_SpokenVocabulary)->Unit(benchmark::kMillisecond);

void BM_FindASpokenName(benchmark::State& state)
{
    Bibliothèque& b = bibliothèque();
    for (auto _ : state) {
        // No program is given either name. The number 99999 would need i = 82,321, while the loop
        // that fills the library stops at 49,999, so an exact match never ends the search early.
        // This measures the cost of trying two names on the whole list.
        const library::Exe* trouvé = b.bibliothèque.exe.first([&](const library::Exe& e) {
            return voir_crochets(e.nom, "p99999") || voir_crochets(e.nom, "absent");
        });
        benchmark::DoNotOptimize(trouvé);
    }
}
BENCHMARK(BM_FindASpokenName)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kavel::voiceshell
