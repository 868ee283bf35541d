// What the store costs on Windows: the documents exploration and an update that finds nothing new, each
// against a bare walk of the same tree in the same run; the longest wait between two passes of the window
// events; and loading and indexing a library, with the memory that it takes.
//
//   store_wine_bench walk FILES      the walks, over a tree of FILES files kept in the temporary folder
//   store_wine_bench library ITEMS   loading and indexing a library of ITEMS items, in a process of its own
#include "bench/library_text.h"
#include "explorer/store/update_steps.h"
#include "platform/facts/fact_text.h"
#include "platform/os/clock.h"
#include "platform/os/shell.h"
#include "platform/os/shell_helpers.h"
#include "platform/os/sound.h"
#include "platform/os/walk.h"
#include "platform/win32/machine.h"
#include "platform/win32/wide.h"
#include "tests/support/quiet_store.h"

#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace kavel::store {
namespace {

namespace fs = std::filesystem;

/// Does what a window would not: it only notes how long the events had to wait.
struct Silence : testing::QuietObserver, testing::NoHelpers, os::Shell, os::Sound {
    explicit Silence(os::Clock& clock) : clock(clock)
    {
        pendant = [this] {
            const std::int64_t now = this->clock.ticks();
            longest_wait = std::max(longest_wait, now - last_pass);
            last_pass = now;
        };
    }

    std::optional<Portée> demande_portée(bool) override { return Portée::mes_documents; }

    std::optional<std::string> find_executable(std::string_view) override { return {}; }
    os::ShellResult open(std::string_view) override { return os::ShellResult::done; }
    os::ShellResult print(std::string_view) override { return os::ShellResult::done; }
    std::optional<std::string> choose_file(const os::FileDialog&) override { return {}; }
    std::string windows_folder() override { return "C:\\Windows"; }

    void play(std::string_view) override {}
    void play_to_end(std::string_view) override {}

    /// From here on, the wait is counted afresh.
    void start()
    {
        last_pass = clock.ticks();
        longest_wait = 0;
    }

    os::Clock& clock;
    std::int64_t last_pass = 0;
    std::int64_t longest_wait = 0;
};

double seconds_since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

/// A tree of `files` files, a hundred to a folder, half of them documents; made once and kept.
std::string tree(std::size_t files)
{
    const fs::path root = fs::temp_directory_path() / ("kavel-store-bench-" + std::to_string(files));
    const fs::path done = root / "complete";
    if (!fs::exists(done)) {
        for (std::size_t n = 0; n < files; ++n) {
            const fs::path folder = root / ("d" + std::to_string(n / 100));
            if (n % 100 == 0)
                fs::create_directories(folder);
            std::ofstream(folder / ("f" + std::to_string(n) + (n % 2 ? ".doc" : ".bin")));
        }
        fs::create_directories(done);
    }
    return win32::narrow(root.wstring());
}

int walks(std::size_t files)
{
    const std::string root = tree(files);
    win32::Machine system;
    Silence silence(*system.clock);
    const Machine machine{*system.files, silence, silence, *system.clock, silence, silence, root};
    const std::vector<std::string> keys = {"doc", "txt", "odt"};

    // The best of a few rounds, the three walks side by side in each, so that the disk cache treats them
    // alike.
    constexpr int rounds = 5;
    double bare = 1e9, exploration = 1e9, update = 1e9;
    std::int64_t longest_wait = 0;
    std::size_t found = 0;
    for (int round = 0; round < rounds; ++round) {
        auto start = std::chrono::steady_clock::now();
        std::size_t entries = 0;
        os::walk(*system.files, root, [&](const std::string&, std::vector<os::Entry>& listed) {
            entries += listed.size();
            return os::Walk::go_on;
        });
        bare = std::min(bare, seconds_since(start));

        library::BiblioCtx library;
        {
            Rapport rapport(machine, Rapport::Fenêtre::aucune);
            NouveauxÉléments nouveaux;
            silence.start();
            start = std::chrono::steady_clock::now();
            mise_à_jour_docs(machine, library, keys, {root}, rapport, nouveaux);
            exploration = std::min(exploration, seconds_since(start));
            longest_wait = std::max(longest_wait, silence.longest_wait);
            found = nouveaux.docu.size();
            transvase_nouv(nouveaux, library);
        }
        {
            Rapport rapport(machine, Rapport::Fenêtre::aucune);
            NouveauxÉléments nouveaux;
            silence.start();
            start = std::chrono::steady_clock::now();
            const bool changed = mise_à_jour_docs(machine, library, keys, {root}, rapport, nouveaux);
            update = std::min(update, seconds_since(start));
            longest_wait = std::max(longest_wait, silence.longest_wait);
            if (changed || !nouveaux.docu.empty()) {
                std::fprintf(stderr, "an update of an unchanged tree found something\n");
                return 1;
            }
        }
    }
    std::printf("files %zu, documents %zu\n", files, found);
    std::printf("bare walk    %8.3f s  %6.2f us/file\n", bare, bare * 1e6 / static_cast<double>(files));
    std::printf("exploration  %8.3f s  %6.2f us/file  %.2f x bare\n", exploration,
                exploration * 1e6 / static_cast<double>(files), exploration / bare);
    std::printf("update       %8.3f s  %6.2f us/file  %.2f x bare\n", update,
                update * 1e6 / static_cast<double>(files), update / bare);
    std::printf("longest wait for events %lld ms\n", static_cast<long long>(longest_wait));
    return 0;
}

std::size_t working_set()
{
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
    return counters.PeakWorkingSetSize;
}

int load_and_index(std::size_t items)
{
    const std::string text = bench::library_text(items, "\r\n");
    library::ConfigBiblio configuration;
    configuration.groupe.append({"Textes", {{"Lettres", {".doc"}}}});
    const std::size_t before = working_set();
    const auto start = std::chrono::steady_clock::now();
    library::BiblioCtx library;
    facts::consult_text(library, text, "bench.ctx");
    Index index{Onglets(configuration)};
    index.alimenter_btree(library, [] {});
    const double elapsed = seconds_since(start);
    const std::size_t peak = working_set();
    std::printf(
        "library of %zu items: loaded and indexed in %.3f s, %.1f MB more at the peak (%zu in the lists)\n",
        items, elapsed, static_cast<double>(peak - before) / (1024.0 * 1024.0),
        index.nb_éléments(Liste::divers()));
    return 0;
}

} // namespace
} // namespace kavel::store

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    const std::size_t size = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 100'000;
    if (mode == "walk" && size > 0)
        return kavel::store::walks(size);
    if (mode == "library" && size > 0)
        return kavel::store::load_and_index(size);
    std::fprintf(stderr, "usage: store_wine_bench walk FILES | library ITEMS\n");
    return 2;
}
