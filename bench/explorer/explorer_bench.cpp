// What drawing a page of a list costs: the same at the list's 100,000th item as at its first.
#include "explorer/agenda.h"
#include "platform/os/shell.h"
#include "platform/os/shell_helpers.h"
#include "platform/os/sound.h"
#include "platform/posix/machine.h"

#include <benchmark/benchmark.h>

namespace kavel::explorer {
namespace {

// Answers everything at once and does nothing, so neither a dialog nor a sound can hold up the
// bench. One object plays four parts of the Machine below: it is passed in four of its places.
struct Silence : store::Observer, os::ShellHelpers, os::Shell, os::Sound {
    void traite_événements() override {}
    void curseur_attente(bool) override {}
    void trace(std::string_view) override {}
    void ouvre_rapport() override {}
    void ajout_liste_scrolling(std::span<const std::string>) override {}
    void termine_rapport(std::span<const std::string>) override {}
    void ouvre_exploration() override {}
    void ferme_exploration() override {}
    std::optional<store::Portée> demande_portée(bool) override { return std::nullopt; }
    bool demande_continuer(std::string_view) override { return true; }
    void note(std::string_view, std::string_view) override {}
    void signale_inexistant(std::string_view) override {}

    os::ShellFolders shell_folders() override { return {}; }
    std::string documents_folder() override { return {}; }
    std::optional<os::ShortcutTarget> resolve_shortcut(std::string_view) override { return {}; }
    bool write_favourites() override { return false; }

    std::optional<std::string> find_executable(std::string_view) override { return {}; }
    os::ShellResult open(std::string_view) override { return os::ShellResult::done; }
    os::ShellResult print(std::string_view) override { return os::ShellResult::done; }
    std::optional<std::string> choose_file(const os::FileDialog&) override { return {}; }
    std::string windows_folder() override { return "C:\\Windows"; }

    void play(std::string_view) override {}
    void play_to_end(std::string_view) override {}
};

constexpr std::size_t programmes = 100'000;

struct Bibliothèque {
    Bibliothèque() : bibliothèque(machine, store::Onglets{})
    {
        // The numbers run from 1000000 to 1099999, all seven digits long, so the order of the
        // names as text is also their order as numbers.
        for (std::size_t i = 0; i < programmes; ++i)
            bibliothèque.faits_à_modifier().exed.append(
                {"Programme " + std::to_string(1'000'000 + i), "C:\\P" + std::to_string(i) + ".EXE", ""});
        // This is the name of the program appended at i = 5.
        bibliothèque.faits_à_modifier().commentaire.append({"Programme 1000005", "un commentaire"});
        // The facts were appended directly, so the index is rebuilt once they are all in, and
        // before the agenda opens on them.
        bibliothèque.réindexe();
        agenda.ouvre();
    }

    // Members are built in this order: the machine dereferences files and clock, the library takes
    // the machine and the agenda takes the library. Moving one above what it uses would hand over
    // an object not yet built.
    std::unique_ptr<os::Files> files = posix::make_files();
    std::unique_ptr<os::Clock> clock = posix::make_clock();
    Silence silence;
    store::Machine machine{*files, silence, silence, *clock, silence, silence, "/tmp"};
    store::Bibliothèque bibliothèque;
    Agenda agenda{bibliothèque};
};

Bibliothèque& grande()
{
    // Built at the first call and then shared by all sizes and repeats, so the 100,000 programs
    // are filled in once, outside the timed loop.
    static Bibliothèque b;
    return b;
}

/// Argument: how many pages down the list is scrolled before each drawing.
void PageOfTheUnfiledPrograms(benchmark::State& state)
{
    Agenda& agenda = grande().agenda;
    const store::Liste divers = store::Liste::divers();
    agenda.défile(divers, Défilement::page_haut);
    while (agenda.premier(divers) > 0)
        agenda.défile(divers, Défilement::page_haut);
    for (int64_t i = 0; i < state.range(0); ++i)
        agenda.défile(divers, Défilement::page_bas);
    // Fetched after the scrolling and before the loop, which leaves the call to lignes as the only
    // work timed.
    const ListeAffichée liste = agenda.listes().front();
    for (auto _ : state)
        benchmark::DoNotOptimize(agenda.lignes(liste));
    state.SetLabel("first line " + std::to_string(agenda.premier(divers)));
}
BENCHMARK(PageOfTheUnfiledPrograms)->Arg(0)->Arg(1000)->Arg(programmes / 27);

} // namespace
} // namespace kavel::explorer
