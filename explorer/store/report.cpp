/*
 * Gathers what one update finds and loses, and passes it to the observer. Found lines go out in
 * batches while the update runs; lost ones wait for the end. The completion runs once, by a call
 * or by the destructor, whichever comes first. Without a window the lines are only kept, and a
 * remark goes to the trace.
 */
#include "explorer/store/report.h"

#include <utility>

#include "platform/os/clock.h"

namespace kavel::store {

namespace {
/// The found lines go to the window in batches: one list update per batch, not per line.
constexpr std::int64_t intervalle_ms = 25;
} // namespace

Rapport::Rapport(const Machine& machine, Fenêtre fenêtre)
    : machine_(machine), fenêtre_(fenêtre), montrés_à_(machine.horloge.ticks())
{
    if (fenêtre_ == Fenêtre::ouverte)
        machine_.observer.ouvre_rapport();
}

Rapport::~Rapport()
{
    try {
        termine();
    } catch (...) {
        // The update's own error, if any, is the one that reaches the user.
    }
}

void Rapport::programme_trouvé(std::string ligne)
{
    trouvé(std::move(ligne));
    finit_par_un_programme_ = true;
}

void Rapport::trouvé(std::string ligne)
{
    finit_par_un_programme_ = false;
    trouvés_.push_back(std::move(ligne));
    // Only the arrival of a line looks at the clock. After a batch at 1000, lines at 1010 and 1020
    // wait; one at 1026 sends all three, and a remainder waits for termine.
    if (machine_.horloge.ticks() - montrés_à_ >= intervalle_ms)
        montre_les_trouvés();
}

void Rapport::montre_les_trouvés()
{
    montrés_à_ = machine_.horloge.ticks();
    if (fenêtre_ == Fenêtre::aucune || montrés_ == trouvés_.size())
        return;
    // The span points into trouvés_, which the next found line may reallocate. With 5 lines of
    // which 3 are shown, it covers the last 2.
    machine_.observer.ajout_liste_scrolling(std::span(trouvés_).subspan(montrés_), finit_par_un_programme_);
    montrés_ = trouvés_.size();
}

std::vector<std::string_view> Rapport::raisons_des_modifs() const
{
    std::vector<std::string_view> raisons;
    raisons.insert(raisons.end(), exe_supprimés_.size(), "suppression exe");
    raisons.insert(raisons.end(), docu_supprimés_.size(), "suppression docu");
    raisons.insert(raisons.end(), lnk_supprimés_.size(), "suppression lnk");
    if (!trouvés_.empty())
        raisons.emplace_back("suppression élém décou");
    return raisons;
}

void Rapport::termine()
{
    // Set before the work: if the observer throws, the destructor does not try again.
    if (std::exchange(terminé_, true))
        return;
    if (fenêtre_ == Fenêtre::aucune) {
        if (!remarque_.empty())
            machine_.observer.trace(remarque_);
        return;
    }
    montre_les_trouvés();
    std::vector<std::string> disparus = exe_supprimés_;
    disparus.insert(disparus.end(), docu_supprimés_.begin(), docu_supprimés_.end());
    disparus.insert(disparus.end(), lnk_supprimés_.begin(), lnk_supprimés_.end());
    if (!remarque_.empty())
        machine_.observer.trace(remarque_);
    machine_.observer.termine_rapport(disparus, remarque_);
    joue(machine_, "signalement suppressions");
}

} // namespace kavel::store
