// folvbook.txt as the favourites library writes it, read and compared with a library's favourites.
#include "explorer/store/report.h"
#include "explorer/store/update_steps.h"
#include "fuzz/harness.h"
#include "fuzz/store_machine.h"

namespace kavel::fuzz {

// Input that does not parse as bookmarks ends the run early; otherwise it is compared with two
// fixed favourites, and no result is checked.
void run(std::string_view input)
{
    const auto favoris = store::lire_bookmarks(input);
    if (!favoris)
        return;
    library::BiblioCtx faits;
    // One entry marked as from the browser and one as typed in, so the comparison meets both
    // origins.
    faits.docu_net.append(
        {library::DocuNet::du_navigateur, library::DocuNet::non_classé, "Météo", "http://meteo.example/"});
    faits.docu_net.append({library::DocuNet::saisi, library::DocuNet::non_classé, "Mien", "http://a/"});
    // Declared before the machine and report drawn from it, so it is destroyed after them.
    Bureau bureau;
    const store::Machine machine = bureau.machine();
    store::NouveauxÉléments nouveaux;
    store::Rapport rapport(machine, store::Rapport::Fenêtre::aucune);
    store::compare_favoris(faits, *favoris, rapport, nouveaux);
}

} // namespace kavel::fuzz
