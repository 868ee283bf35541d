// The explorer's figures: loading and indexing a library, walking the disk for documents against a bare
// walk, how long events wait meanwhile, drawing a page deep in a list, and filling a large report.
#include "bench/library_text.h"
#include "bench/table/figure.h"
#include "explorer/agenda.h"
#include "explorer/store/open_library.h"
#include "explorer/store/report.h"
#include "explorer/store/update_steps.h"
#include "library/users.h"
#include "platform/facts/fact_text.h"
#include "platform/os/walk.h"
#include "platform/posix/machine.h"
#include "tests/support/fake_files.h"
#include "tests/support/fake_machine.h"
#include "tests/support/quiet_store.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace kavel::bench {
namespace {

/// Real files and clock; remembers the longest wait between two moments when events were let through.
struct Surroundings {
    Surroundings()
    {
        // The callback holds the address of this object, so a Surroundings must stay where it was
        // built: a copy or a moved one would go on updating the first. Each call measures the gap
        // since the previous call, or since start() for the first one, and keeps the largest.
        observer.pendant = [this] {
            const auto now = std::chrono::steady_clock::now();
            longest_wait = std::max(longest_wait, std::chrono::duration<double>(now - last).count());
            last = now;
        };
    }
    /// The work starts now.
    void start() { last = std::chrono::steady_clock::now(), longest_wait = 0; }
    /// The longest wait, counting the end of the work as a moment when events go through.
    double wait_at_end()
    {
        // Without this last call, a long stretch of work after the last moment for events would be
        // missing from the result.
        observer.traite_événements();
        return longest_wait;
    }

    // The caller may bring its own files: load_and_index passes a FakeFiles while the clock stays
    // the real one.
    store::Machine machine(os::Files& in, std::string folder)
    {
        return {in, shell, helpers, *clock, sound, observer, std::move(folder)};
    }
    store::Machine machine(std::string folder = "/tmp") { return machine(*files, std::move(folder)); }

    std::unique_ptr<os::Files> files = posix::make_files();
    std::unique_ptr<os::Clock> clock = posix::make_clock();
    testing::FakeShell shell;
    testing::FakeSound sound;
    testing::NoHelpers helpers;
    testing::QuietObserver observer;
    std::chrono::steady_clock::time_point last;
    double longest_wait = 0;
};

library::ConfigBiblio configuration()
{
    library::ConfigBiblio c;
    facts::consult_text(c, "groupe(\"Textes\",[d(\"Lettres\",[\".doc\"])])\n", "bench.cfg");
    return c;
}

/// Opens the library of a user whose file holds `items` items, as the explorer does when he is chosen.
Mesure load_and_index(const std::string& text, std::size_t items, bool report_wait)
{
    Surroundings s;
    testing::FakeFiles files;
    // The folder must be the one given to the machine, and the name the one passed to ouvre below,
    // or the library would not find its text.
    files.add_file("C:\\Kavel\\" + library::fichier_ctx("Léa"), text);
    const store::Machine machine = s.machine(files, "C:\\Kavel");
    std::unique_ptr<store::Bibliothèque> library;
    Mesure m;
    // Each run opens a library built anew, so none profits from what an earlier one loaded.
    // start() comes last in the untimed step, so that building the library does not count as a
    // wait.
    m.secondes = meilleur_temps(
        3,
        [&] {
            library = std::make_unique<store::Bibliothèque>(machine, store::Onglets(configuration()));
            s.start();
        },
        [&] { library->ouvre("Léa"); });
    // start() clears the longest wait before each run, so this is the wait of the third run, not
    // the best of the three.
    if (report_wait)
        m.secondes = s.wait_at_end();
    // A quarter of the items, rounded up, must be in this list: 25,000 for 100,000 items, and 3
    // for 10.
    m.réussi = library->index().nb_éléments(store::Liste::divers()) == (items + 3) / 4;
    return m;
}

/// A tree of `files` files, a hundred to a folder, every other one a document; made once per size.
std::string tree(std::size_t files)
{
    // The trees are made by the parent process, before each measurement is split off, so its pid
    // is the same for every figure. The three walk figures then share one tree at the full size
    // and another at a tenth of it.
    std::string root = std::filesystem::temp_directory_path().string() + "/kavel-bench-tree-" +
                       std::to_string(getpid()) + "-" + std::to_string(files);
    if (!std::filesystem::exists(root)) {
        for (std::size_t n = 0; n < files; ++n) {
            // File 250 goes to d2, which was made when n was 200. The first of these calls also
            // makes the root.
            const std::string folder = root + "/d" + std::to_string(n / 100);
            if (n % 100 == 0)
                std::filesystem::create_directories(folder);
            // Odd numbers are the documents, so there are files / 2 of them, rounded down: of five
            // files, f1 and f3. The files are empty, since only their names matter here.
            std::ofstream(folder + "/f" + std::to_string(n) + (n % 2 ? ".doc" : ".bin"));
        }
    }
    return root;
}

// The time of listing the same tree without looking at the names, which main divides into the time
// of the documents walk. The best of three keeps a first run on a cold disk cache from weighing on
// it.
double bare_walk(os::Files& files, const std::string& root)
{
    return meilleur_temps(
        3, [] {},
        [&] {
            std::size_t entries = 0;
            os::walk(files, root, [&](const std::string&, std::vector<os::Entry>& found) {
                entries += found.size();
                return os::Walk::go_on;
            });
        });
}

// exploration starts from an empty library, the two others from one that already knows the tree.
// update and update_wait do the same work, but the second reports the longest wait instead of the
// time.
enum class Walk { exploration, update, update_wait };

/// The documents walk of a library that holds none of the tree's documents, or all of them.
Mesure documents_walk(const std::string& root, std::size_t files, Walk kind)
{
    Surroundings s;
    const store::Machine machine = s.machine(root);
    // Only "doc" matches files of the tree; the .bin half must be passed over.
    const std::vector<std::string> keys = {"doc", "txt", "odt"};
    library::BiblioCtx known;
    // An untimed first pass finds the documents and pours them into `known`, so that the timed
    // passes have nothing new to find. For an exploration `known` stays empty.
    if (kind != Walk::exploration) {
        store::Rapport report(machine, store::Rapport::Fenêtre::aucune);
        store::NouveauxÉléments found;
        store::mise_à_jour_docs(machine, known, keys, {root}, report, found);
        store::transvase_nouv(found, known);
    }
    Mesure m;
    m.marche_nue = bare_walk(*s.files, root);
    std::size_t found_count = 0;
    library::BiblioCtx library;
    m.secondes = meilleur_temps(
        3,
        [&] {
            // Each run gets a fresh copy of the starting library, so that no run depends on the
            // one before. The copy is made before start(), which keeps it out of the wait as well
            // as out of the time.
            library = known;
            s.start();
        },
        [&] {
            store::Rapport report(machine, store::Rapport::Fenêtre::aucune);
            store::NouveauxÉléments found;
            store::mise_à_jour_docs(machine, library, keys, {root}, report, found);
            found_count = found.docu.size();
        });
    // As in load_and_index, this is the wait of the last run alone.
    if (kind == Walk::update_wait)
        m.secondes = s.wait_at_end();
    // On 100,000 files an exploration must find 50,000 documents and an update none.
    m.réussi = found_count == (kind == Walk::exploration ? files / 2 : 0);
    return m;
}

Figure walk_figure(std::string name, Walk kind)
{
    // The tree is written while preparing, so the measuring process receives only its path.
    Figure f{.nom = std::move(name), .taille = 100'000, .prépare = [kind](std::size_t n) -> Préparée {
                 return [root = tree(n), n, kind] { return documents_walk(root, n, kind); };
             }};
    // A wait is judged in seconds. With rapport_max set, main would divide it by the bare walk.
    // For the other two, a growth of 10 is linear, since the sizes differ tenfold, and 15 leaves
    // some margin.
    if (kind == Walk::update_wait)
        f.secondes_max = 0.050;
    else
        f.rapport_max = 1.3, f.croissance_max = 15;
    return f;
}

/// A library of `programs` unfiled programs, on show in the agenda.
struct Shown {
    explicit Shown(std::size_t programs)
    {
        // Counting from 1,000,000 gives the names numbers of equal length, so their alphabetical
        // order is also the order of i; with plain numbers, 10 would sort before 2.
        for (std::size_t i = 0; i < programs; ++i)
            library.faits_à_modifier().exed.append(
                {"Programme " + std::to_string(1'000'000 + i), "C:\\P" + std::to_string(i) + ".EXE", ""});
        // The index is rebuilt once, after all the programs are in and before the agenda opens on
        // them.
        library.réindexe();
        agenda.ouvre();
    }
    /// The best time to draw the page whose first line is the item `first`, or the last page.
    double page_at(std::size_t first)
    {
        const store::Liste unfiled = store::Liste::divers();
        // Going back to the top first makes the result independent of where an earlier call left
        // the list.
        while (agenda.premier(unfiled) > 0)
            agenda.défile(unfiled, explorer::Défilement::page_haut);
        // Stops at the first page that starts at or after `first`, or when the list can scroll no
        // further. The caller relies on the second case: it passes n, one past the last item, to
        // reach the last page.
        while (agenda.premier(unfiled) < first && agenda.défile(unfiled, explorer::Défilement::page_bas)) {
        }
        const explorer::ListeAffichée list = agenda.listes().front();
        // Drawing one page is short, so many runs are needed for a steady best time.
        return meilleur_temps(
            200, [] {}, [&] { agenda.lignes(list); });
    }

    // The order of these members matters: each is built from the one before it, and they are
    // destroyed in reverse.
    Surroundings s;
    store::Machine machine = s.machine();
    store::Bibliothèque library{machine, store::Onglets{}};
    explorer::Agenda agenda{library};
};

} // namespace

std::vector<Figure> figures_de_l_explorateur()
{
    std::vector<Figure> f;
    f.push_back({.nom = "loading and indexing a library",
                 .taille = 100'000,
                 .prépare = [](std::size_t n) -> Préparée {
                     return [text = library_text(n, "\n"), n] { return load_and_index(text, n, false); };
                 },
                 .secondes_max = 0.3,
                 .croissance_max = 15,
                 .mégaoctets_max = 80});
    // The same work as the figure above, but judged on its longest gap between two moments for
    // events, with no limit on growth or memory.
    f.push_back({.nom = "longest wait for events while loading and indexing a library",
                 .taille = 100'000,
                 .prépare = [](std::size_t n) -> Préparée {
                     return [text = library_text(n, "\n"), n] { return load_and_index(text, n, true); };
                 },
                 .secondes_max = 0.050});
    f.push_back(walk_figure("exploring the documents of a tree of files", Walk::exploration));
    f.push_back(walk_figure("an update of the documents that finds nothing new", Walk::update));
    f.push_back(walk_figure("longest wait for events during that update", Walk::update_wait));
    // Here `secondes` holds a ratio of two times. est_un_rapport makes main print it as one and
    // read secondes_max the same way: the last page may take at most 1.25 times as long as the
    // first.
    f.push_back({.nom = "drawing the last page of a list, over its first page",
                 .taille = 100'000,
                 .prépare = [](std::size_t n) -> Préparée {
                     return [n] {
                         Shown shown(n);
                         const double first = shown.page_at(0);
                         Mesure m;
                         m.secondes = shown.page_at(n) / first;
                         // Checks that the paging really reached the end: with 100,000 items the
                         // page must start at 99,970 or later.
                         m.réussi = shown.agenda.premier(store::Liste::divers()) + 30 >= n;
                         return m;
                     };
                 },
                 .secondes_max = 1.25,
                 .est_un_rapport = true});
    f.push_back({.nom = "a report of that many found items, store side (the window is drawn under Wine)",
                 .taille = 50'000,
                 .prépare = [](std::size_t n) -> Préparée {
                     return [n] {
                         Surroundings s;
                         const store::Machine machine = s.machine();
                         Mesure m;
                         // Each run times the whole life of a report: its construction, the n
                         // finds, termine and its destruction at the end of the step.
                         m.secondes = meilleur_temps(
                             3, [] {},
                             [&] {
                                 store::Rapport report(machine, store::Rapport::Fenêtre::ouverte);
                                 for (std::size_t i = 0; i < n; ++i)
                                     report.trouvé("C:\\Documents\\Trouvé " + std::to_string(i) + ".doc");
                                 report.termine();
                             });
                         return m;
                     };
                 },
                 .secondes_max = 2});
    return f;
}

} // namespace kavel::bench
