#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The figures of the speed table. Each one is measured at its size and at a tenth of it, each measurement in
// a process of its own so that its peak memory is its own.

namespace kavel::bench {

/// What one measurement gives: the best time of a few runs and, for a scan, the best time of a bare walk
/// of the same tree in the same run. `réussi` is false when the work did not do what it should.
struct Mesure {
    double secondes = 0;
    double marche_nue = 0;
    bool réussi = true;
};

/// A measurement ready to run: the data are made before the process is split, so that making them counts
/// neither in the time nor in the memory.
using Préparée = std::function<Mesure()>;

struct Figure {
    std::string nom;
    std::size_t taille;
    /// Prepares the measurement at a size.
    std::function<Préparée(std::size_t)> prépare;
    /// The budgets; nothing where the figure has none.
    std::optional<double> secondes_max;
    std::optional<double> croissance_max; ///< Time at the size over the time at a tenth of it.
    std::optional<double> mégaoctets_max;
    std::optional<double> rapport_max; ///< For a scan: its time over a bare walk's.
    /// The time shown is the scan's ratio to a bare walk, or a ratio of two times, rather than seconds.
    bool est_un_rapport = false;
};

/// The best of `fois` runs of `étape`, each after an untimed `avant`.
double meilleur_temps(int fois, const std::function<void()>& avant, const std::function<void()>& étape);

std::vector<Figure> figures_du_moteur();
std::vector<Figure> figures_de_l_explorateur();
std::vector<Figure> figures_de_la_coquille();

} // namespace kavel::bench
