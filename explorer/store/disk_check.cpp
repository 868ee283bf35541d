/*
 * Measures the disk once, then checks the limits in two independent passes: gigabytes used can
 * only give a notice, while percent free can ask the user, whose answer becomes the result.
 */
#include "explorer/store/disk_check.h"

#include "platform/os/files.h"

namespace kavel::store {

bool voir_biblio_uti_contrôle_disque(const Machine& machine, std::span<const EspaceDisque> limites)
{
    if (limites.empty())
        return true;
    const auto espace = machine.fichiers.disk_space(machine.dossier);
    // A disk that cannot be measured, or measures nothing, warns of nothing.
    if (!espace || espace->total_bytes == 0)
        return true;
    constexpr double octets_par_go = 1024.0 * 1024.0 * 1024.0;
    const double libre_go = static_cast<double>(espace->free_bytes) / octets_par_go;
    const double total_go = static_cast<double>(espace->total_bytes) / octets_par_go;
    const double utilisé_go = total_go - libre_go;
    // With 8 of 200 GB free this is 4, so a `limite_libre` of 5 asks; the zero total excluded
    // above would divide by zero.
    const double pour_cent_libre = libre_go * 100.0 / total_go;

    // Table order decides: the first limit reached gives the single notice.
    for (const EspaceDisque& limite : limites) {
        if (utilisé_go >= limite.limite_utilisé) {
            machine.observer.note("Espace disque utilisé", limite.texte_utilisé);
            break;
        }
    }
    for (const EspaceDisque& limite : limites) {
        if (pour_cent_libre <= limite.limite_libre)
            return machine.observer.demande_continuer(limites.front().texte_libre);
    }
    return true;
}

} // namespace kavel::store
