// Prints the speed table: every figure beside its budget, with its growth from a tenth of the size, its peak
// memory and, for a scan, its ratio to a bare walk of the same tree. Meaningful only when optimised.
#include "bench/table/figure.h"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <pthread.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace kavel::bench {

double meilleur_temps(int fois, const std::function<void()>& avant, const std::function<void()>& étape)
{
    double meilleur = 1e300;
    for (int i = 0; i < fois; ++i) {
        avant();
        const auto début = std::chrono::steady_clock::now();
        étape();
        const std::chrono::duration<double> durée = std::chrono::steady_clock::now() - début;
        meilleur = std::min(meilleur, durée.count());
    }
    return meilleur;
}

namespace {

/// A line "NAME:   N kB" of /proc/self/status, in kilobytes.
long état_ko(const std::string& nom)
{
    std::ifstream status("/proc/self/status");
    for (std::string ligne; std::getline(status, ligne);)
        if (ligne.starts_with(nom + ":"))
            return std::stol(ligne.substr(nom.size() + 1));
    return 0;
}

/// Gives back the free memory and starts counting the peak from what is resident now, in kilobytes.
long départ_du_pic()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    return état_ko("VmRSS");
}

/// Runs the measurement on a stack as large as the programs link with, since backward chaining recurses once
/// per rule level.
Mesure sur_la_pile_du_produit(const Préparée& préparée)
{
    constexpr std::size_t pile = 64 << 20;
    struct Travail {
        const Préparée& préparée;
        Mesure mesure;
    } travail{préparée, {}};
    // The programs allocate on their main thread, from the main heap; a second thread would get a heap of its
    // own, which gives its pages back at each free and faults them in again at the next run.
    mallopt(M_ARENA_MAX, 1);
    pthread_attr_t attributs;
    pthread_attr_init(&attributs);
    pthread_attr_setstacksize(&attributs, pile);
    pthread_t fil;
    const auto lance = [](void* p) -> void* {
        auto& t = *static_cast<Travail*>(p);
        t.mesure = t.préparée();
        return nullptr;
    };
    if (pthread_create(&fil, &attributs, lance, &travail) != 0)
        _exit(3);
    pthread_join(fil, nullptr);
    pthread_attr_destroy(&attributs);
    return travail.mesure;
}

struct Résultat {
    Mesure mesure;
    double mégaoctets = 0;
    bool abouti = false; ///< False when the process died.
};

/// What the measuring process hands back through the pipe.
struct Message {
    Mesure mesure;
    long pic_ko = 0;
};

Résultat mesure_à_part(const Préparée& préparée)
{
    int tube[2];
    if (pipe(tube) != 0)
        return {};
    const pid_t pid = fork();
    if (pid == 0) {
        close(tube[0]);
        Message message;
        const long départ = départ_du_pic();
        message.mesure = sur_la_pile_du_produit(préparée);
        message.pic_ko = état_ko("VmHWM") - départ;
        if (write(tube[1], &message, sizeof message) != sizeof message)
            _exit(2);
        _exit(0);
    }
    close(tube[1]);
    Message message;
    const bool lu = read(tube[0], &message, sizeof message) == sizeof message;
    close(tube[0]);
    int statut = 0;
    waitpid(pid, &statut, 0);
    Résultat r;
    r.abouti = lu && WIFEXITED(statut) && WEXITSTATUS(statut) == 0;
    r.mesure = message.mesure;
    r.mégaoctets = static_cast<double>(message.pic_ko) / 1024.0;
    return r;
}

std::string nombre(double x, const char* format)
{
    char texte[32];
    std::snprintf(texte, sizeof texte, format, x);
    return texte;
}

std::string temps(double secondes)
{
    if (secondes >= 1)
        return nombre(secondes, "%.2f s");
    if (secondes >= 1e-3)
        return nombre(secondes * 1e3, "%.1f ms");
    return nombre(secondes * 1e6, "%.1f µs");
}

std::string budget(const std::optional<double>& b, std::string (*forme)(double))
{
    return b ? "≤ " + forme(*b) : "";
}

std::string fois(double x)
{
    return nombre(x, "%.2f×");
}
std::string mo(double x)
{
    return nombre(x, "%.0f MB");
}

} // namespace
} // namespace kavel::bench

int main(int argc, char** argv)
{
    using namespace kavel::bench;
    const char* seule = argc > 1 ? argv[1] : nullptr; // a part of the figure's name, to run only some
    // Another size than the figure's own, to see how it grows beyond it (the budgets still apply).
    const std::size_t taille = argc > 2 ? std::stoul(argv[2]) : 0;
    std::vector<Figure> figures = figures_du_moteur();
    for (auto* autres : {figures_de_l_explorateur, figures_de_la_coquille})
        for (Figure& f : autres())
            figures.push_back(std::move(f));

    std::printf("| figure | size | measured | budget | growth from a tenth | budget | peak memory | budget | "
                "verdict |\n|---|---:|---:|---:|---:|---:|---:|---:|---|\n");
    int manqués = 0;
    for (const Figure& f : figures) {
        if (seule && f.nom.find(seule) == std::string::npos)
            continue;
        const std::size_t n = taille ? taille : f.taille;
        const Résultat grand = mesure_à_part(f.prépare(n));
        const Résultat petit = mesure_à_part(f.prépare(std::max<std::size_t>(1, n / 10)));
        const auto valeur = [&](const Résultat& r) {
            return f.rapport_max ? r.mesure.secondes / r.mesure.marche_nue : r.mesure.secondes;
        };
        std::string mesuré, croissance = "-";
        bool tenu = grand.abouti && grand.mesure.réussi;
        if (!tenu) {
            mesuré = grand.abouti ? "wrong result" : "crashed";
        } else if (f.rapport_max) {
            mesuré = fois(valeur(grand)) + " (" + temps(grand.mesure.secondes) + " vs " +
                     temps(grand.mesure.marche_nue) + ")";
            tenu = valeur(grand) <= *f.rapport_max;
        } else if (f.est_un_rapport) {
            mesuré = fois(valeur(grand));
            tenu = !f.secondes_max || valeur(grand) <= *f.secondes_max;
        } else {
            mesuré = temps(valeur(grand));
            tenu = !f.secondes_max || valeur(grand) <= *f.secondes_max;
        }
        if (grand.abouti && petit.abouti && petit.mesure.secondes > 0) {
            const double g = grand.mesure.secondes / petit.mesure.secondes;
            croissance = fois(g);
            if (f.croissance_max && g > *f.croissance_max)
                tenu = false;
        }
        if (f.mégaoctets_max && grand.mégaoctets > *f.mégaoctets_max)
            tenu = false;
        manqués += tenu ? 0 : 1;
        const std::string budget_temps = f.rapport_max      ? budget(f.rapport_max, fois)
                                         : f.est_un_rapport ? budget(f.secondes_max, fois)
                                                            : budget(f.secondes_max, temps);
        std::printf("| %s | %zu | %s | %s | %s | %s | %s | %s | %s |\n", f.nom.c_str(), n, mesuré.c_str(),
                    budget_temps.c_str(), croissance.c_str(), budget(f.croissance_max, fois).c_str(),
                    mo(grand.mégaoctets).c_str(), budget(f.mégaoctets_max, mo).c_str(),
                    tenu ? "ok" : "MISSED");
        std::fflush(stdout);
    }
    return manqués == 0 ? 0 : 1;
}
