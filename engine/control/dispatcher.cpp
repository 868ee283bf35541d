#include "engine/control/subexpertise.h"
#include "engine/engine.h"
#include "engine/inference/inference.h"
#include "engine/memory/lookups.h"
#include "engine/nesting.h"

// The step dispatcher: the first thing that applies, done once.

namespace kavel::engine {

namespace {

/// What a step of the dispatcher did.
enum class Pas { contradiction, autre };

Pas un_pas(Consultation& c, bool extérieure)
{
    // A dispatch inside another leaves a call or a return to the outer one, which carries it out before
    // anything else of the base now open is done or asked.
    if (!extérieure && appel_ou_retour_en_attente(c))
        return Pas::autre;
    auto& mc = c.mémoire.consultation;
    auto& réserve = c.mémoire.réserve.insertion_réserve;
    const bool réserve_pleine = réserve.first([](const auto& liste) { return !liste.empty(); }) != nullptr;
    if (réserve_pleine && déclenche_modifications(c))
        return Pas::autre;
    if (une_contradiction(c)) {
        mc.entité_chainage_avant_pur.clear();
        c.hôte.note_contradiction();
        return Pas::contradiction;
    }
    while (auto appel = mc.faire_appel_expertise.retract_first())
        if (appel_expertise(c, appel->nom))
            return Pas::autre;
    while (auto retour = mc.faire_retour_expertise.retract_first())
        if (retour_expertise(c, retour->nom))
            return Pas::autre;
    if (!mc.roravezue_sur.empty()) {
        chainage_avant(c);
        return Pas::autre;
    }
    if (réserve.retract_first([](const auto& liste) { return liste.empty(); })) {
        chainage_avant(c);
        return Pas::autre;
    }
    chainage_avant(c);
    if (mc.question_posée.empty() && !c.mémoire.assistant.déduc.empty())
        c.hôte.bulle();
    return Pas::autre;
}

} // namespace

bool interprète_cr(Consultation& c)
{
    // A dispatch under way: a conclusion that re-enters cannot switch bases under it.
    const Niveau dispatch(c.dispatches);
    Pas pas = un_pas(c, dispatch.extérieur());
    // A step that ends with a call or a return to carry out, and nothing to ask, goes on with it at once;
    // a contradiction holds them back until the answers are revised.
    while (pas != Pas::contradiction && dispatch.extérieur() && c.base && appel_ou_retour_en_attente(c) &&
           !question_en_attente(c))
        pas = un_pas(c, true);
    return true;
}

} // namespace kavel::engine
