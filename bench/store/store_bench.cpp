// What a user's library costs: loading and indexing it, and walking the disk for its documents against a bare
// walk of the same tree. Each cost per item should stay flat as the sizes grow.
#include "explorer/store/update_steps.h"
#include "platform/facts/fact_text.h"
#include "platform/os/shell.h"
#include "platform/os/shell_helpers.h"
#include "platform/os/sound.h"
#include "platform/os/walk.h"
#include "platform/posix/machine.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kavel::store {
namespace {

// Every callback returns at once, so the update is measured without waiting on a user, a window or
// a sound. The Machine receives this one object in four of its places.
struct Silence : Observer, os::Shell, os::ShellHelpers, os::Sound {
    void traite_événements() override {}
    void curseur_attente(bool) override {}
    void trace(std::string_view) override {}
    void ouvre_rapport() override {}
    void ajout_liste_scrolling(std::span<const std::string>) override {}
    void termine_rapport(std::span<const std::string>) override {}
    void ouvre_exploration() override {}
    void ferme_exploration() override {}
    std::optional<Portée> demande_portée(bool) override { return Portée::mes_documents; }
    bool demande_continuer(std::string_view) override { return true; }
    void note(std::string_view, std::string_view) override {}
    void signale_inexistant(std::string_view) override {}

    std::optional<std::string> find_executable(std::string_view) override { return {}; }
    os::ShellResult open(std::string_view) override { return os::ShellResult::done; }
    os::ShellResult print(std::string_view) override { return os::ShellResult::done; }
    std::optional<std::string> choose_file(const os::FileDialog&) override { return {}; }
    std::string windows_folder() override { return "C:\\Windows"; }

    os::ShellFolders shell_folders() override { return {}; }
    std::string documents_folder() override { return {}; }
    std::optional<os::ShortcutTarget> resolve_shortcut(std::string_view) override { return {}; }
    bool write_favourites() override { return false; }

    void play(std::string_view) override {}
    void play_to_end(std::string_view) override {}
};

// Writes the facts as text, which the bench then parses as it would a library file. The four kinds
// alternate, so 10,000 items give 2,500 of each.
std::string library_text(std::size_t items)
{
    std::string text;
    for (std::size_t n = 0; n < items; ++n) {
        // The multiplication scatters the numbers: n = 0 gives 0 and n = 1 gives 427799. As
        // 1,000,003 is prime and does not divide the multiplier, names stay distinct below that
        // many items, given a 64-bit size_t.
        const std::string name = "Élément " + std::to_string((n * 2654435761u) % 1'000'003u);
        switch (n % 4) {
        case 0: text += "exed(\"" + name + "\",\"C:\\\\P\\\\" + name + ".EXE\",\"C:\\\\P\")\r\n"; break;
        case 1: text += "exe(\"Jeux\",\"" + name + "\",\"C:\\\\J\\\\" + name + ".EXE\",\"\")\r\n"; break;
        case 2: text += "docu(\"doc\",\"C:\\\\Documents\\\\" + name + ".doc\",\"\")\r\n"; break;
        default:
            text += "docu_net(\"net\",\"URL\",\"" + name + "\",\"http://" + std::to_string(n) + "\")\r\n";
        }
    }
    return text;
}

void LoadAndIndex(benchmark::State& state)
{
    const std::string text = library_text(static_cast<std::size_t>(state.range(0)));
    library::ConfigBiblio configuration;
    // The one extension configured is .doc, the ending of the names in the docu facts, a quarter
    // of the items.
    configuration.groupe.append({"Textes", {{"Lettres", {".doc"}}}});
    for (auto _ : state) {
        // Library and index are new in each pass; facts read into a kept library would pile up on
        // those of the pass before. Their destruction at the end of the pass is therefore timed as
        // well.
        library::BiblioCtx library;
        facts::consult_text(library, text, "bench.ctx");
        Index index{Onglets(configuration)};
        // The callback is empty: the bench has nothing to do while the index fills.
        index.alimenter_btree(library, [] {});
        benchmark::DoNotOptimize(index.nb_éléments(Liste::divers()));
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(LoadAndIndex)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

/// A tree of `files` documents, a hundred to a folder, made once per size.
std::string tree(std::size_t files)
{
    // The size is part of the name, so BareWalk and DocumentsUpdate at the same size walk the same
    // tree, and whichever runs first creates it. The process number keeps another run's tree
    // apart.
    const std::string root = std::filesystem::temp_directory_path().string() + "/kavel-store-bench-" +
                             std::to_string(getpid()) + "-" + std::to_string(files);
    if (!std::filesystem::exists(root)) {
        for (std::size_t n = 0; n < files; ++n) {
            const std::string folder = root + "/d" + std::to_string(n / 100);
            // The first file of each hundred creates the folder, and the root with it the first
            // time. File 250 goes into d2, made when n was 200.
            if (n % 100 == 0)
                std::filesystem::create_directories(folder);
            // Files are created empty. Odd numbers are .doc and even ones .bin, so half of the
            // tree is documents: 5,000 out of 10,000.
            std::ofstream(folder + "/f" + std::to_string(n) + (n % 2 ? ".doc" : ".bin"));
        }
    }
    return root;
}

// The baseline for DocumentsUpdate: the same tree and the same kind of Files, but the callback
// merely counts what it is shown. Both count items as files in the tree, so their rates can be
// compared directly.
void BareWalk(benchmark::State& state)
{
    const std::string root = tree(static_cast<std::size_t>(state.range(0)));
    auto files = posix::make_files();
    for (auto _ : state) {
        std::size_t entries = 0;
        // Returning go_on for every folder makes the walk cover the whole tree.
        os::walk(*files, root, [&](const std::string&, std::vector<os::Entry>& found) {
            entries += found.size();
            return os::Walk::go_on;
        });
        benchmark::DoNotOptimize(entries);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BareWalk)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

/// The documents update of a library that already holds every document: it finds nothing new.
void DocumentsUpdate(benchmark::State& state)
{
    const std::string root = tree(static_cast<std::size_t>(state.range(0)));
    auto files = posix::make_files();
    auto clock = posix::make_clock();
    Silence silence;
    const Machine machine{*files, silence, silence, *clock, silence, silence, root};
    library::BiblioCtx library;
    {
        // The block ends the report and the list of new items of this first update before any
        // timing starts.
        Rapport rapport(machine, Rapport::Fenêtre::aucune);
        NouveauxÉléments nouveaux;
        mise_à_jour_docs(machine, library, {"doc", "txt", "odt"}, {root}, rapport, nouveaux);
        // Puts what the first update found into the library. Without this step the timed passes
        // would find every document new again, and measure additions instead of a search that
        // finds nothing.
        transvase_nouv(nouveaux, library);
    }
    for (auto _ : state) {
        Rapport rapport(machine, Rapport::Fenêtre::aucune);
        // A new list for each pass, so its size at the end counts the finds of that pass alone.
        NouveauxÉléments nouveaux;
        mise_à_jour_docs(machine, library, {"doc", "txt", "odt"}, {root}, rapport, nouveaux);
        benchmark::DoNotOptimize(nouveaux.docu.size());
    }
    // The rate counts every file of the tree, the .bin ones included, since the walk meets them
    // too.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(DocumentsUpdate)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kavel::store
