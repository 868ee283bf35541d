#include "engine/procedures/procedures.h"

namespace kavel::engine {

void déclenche_conclusions1_proc(Consultation& c, RègleRef, const Procédure& p)
{
    c.hôte.trace("Proced0=" + p.nom);
}

void déclenche_procédure_interne(Consultation& c, RègleRef, const Procédure& p)
{
    c.hôte.trace("Proced interne=" + p.nom);
}

} // namespace kavel::engine
