#include "explorer/store/report.h"

#include <utility>

namespace kavel::store {

Rapport::Rapport(const Machine& machine, Fenêtre fenêtre) : machine_(machine), fenêtre_(fenêtre)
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

void Rapport::trouvé(std::string ligne)
{
    if (fenêtre_ == Fenêtre::ouverte)
        machine_.observer.ajout_liste_scrolling(std::span(&ligne, 1));
    trouvés_.push_back(std::move(ligne));
}

bool Rapport::change_la_bibliothèque() const
{
    return !trouvés_.empty() || !exe_supprimés_.empty() || !docu_supprimés_.empty() ||
           !lnk_supprimés_.empty();
}

void Rapport::termine()
{
    if (std::exchange(terminé_, true) || fenêtre_ == Fenêtre::aucune)
        return;
    std::vector<std::string> disparus = exe_supprimés_;
    disparus.insert(disparus.end(), docu_supprimés_.begin(), docu_supprimés_.end());
    disparus.insert(disparus.end(), lnk_supprimés_.begin(), lnk_supprimés_.end());
    machine_.observer.termine_rapport(disparus);
    joue(machine_, "signalement suppressions");
}

} // namespace kavel::store
