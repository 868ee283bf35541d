/*
 * Closes the open base and starts a consultation anew. `démarre_application` first runs
 * `interprète_ctrlR`, which empties the reserves and forgets the callers before `run_fermeture`,
 * then resets the facts and hands over to `run` and `interprète_cr`.
 */
#include "engine/engine.h"

namespace kavel::engine {

void run_fermeture(Consultation& c)
{
    c.mémoire.consultation.dbo_ouvert.retire_tous();
    c.base.reset();
    // Walks that check this number with `même_base` stop before they touch the records just
    // destroyed.
    ++c.génération;
}

void interprète_ctrlR(Consultation& c)
{
    c.mémoire.réserve.insertion_réserve.clear();
    c.mémoire.réserve.maj_base_réserve.clear();
    // Read before the callers are cleared below, or it would be false every time.
    const bool sous_expertise = c.mémoire.consultation.on_est_dans_la_sous_expertise &&
                                !c.mémoire.réserve.expertise_appelante.empty();
    // Every caller is forgotten with the consultation: nothing can return into it later.
    c.mémoire.réserve.expertise_appelante.clear();
    c.appelants.clear();
    c.bases_appelées.clear();
    if (sous_expertise) {
        run_fermeture(c);
        return;
    }
    c.hôte.la_trace("run ferm");
    run_fermeture(c);
    c.hôte.la_trace("run ferm ok");
}

bool démarre_application(Consultation& c, const std::string& nom, const std::string& chemin)
{
    c.hôte.la_trace("application_sel2");
    interprète_ctrlR(c);
    c.hôte.la_trace("application_sel3");
    // Set before `run`, which gives up when there is no current base.
    c.mémoire.assistant.la_base_courante = BaseCourante{nom, chemin};
    c.mémoire.interruption_consultation.retire_tous();
    c.mémoire.consultation = FaitsConsultation{};
    c.mémoire.dialogue = FaitsDialogue{};
    c.messages.clear();
    c.mémoire.consultation.nom_du_se = " K.V";
    c.hôte.la_trace("14");
    if (!run(c))
        return false;
    c.hôte.la_trace("15");
    return interprète_cr(c);
}

} // namespace kavel::engine
