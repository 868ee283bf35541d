#include "engine/engine.h"
#include "engine/revision/revision.h"

namespace kavel::engine {

bool réponse_donnée(Consultation& c, const Valeur& réponse)
{
    auto& posées = c.mémoire.consultation.question_posée;
    if (posées.empty())
        return false;
    QuestionPosée question = *posées.first();
    question.réponse = réponse;
    posées.replace(posées.first_id(), question);
    insère_base(c, question.entité, réponse, Origine::i, ref_bidon);
    c.mémoire.consultation.dernière_question_posée = question.entité;
    c.mémoire.assistant.question_à_poser.clear();
    posées.clear();
    retient_la_réponse(c, question.entité);
    chainage_avant_pur_simple(c);
    tente_interprète_cr(c);
    return true;
}

bool question3_suite(Consultation& c, EntitéRef e)
{
    const QuestionPosée* question = c.mémoire.consultation.question_posée.first();
    if (question == nullptr)
        return false;
    const Valeur réponse = question->réponse;
    auto& modifannul = c.mémoire.assistant.modifannul;
    if (modifannul) {
        modifannul.retire_tous();
        if (!réponse.is(Forme::vide)) {
            réserve_insère_base(c, e, réponse);
            return true;
        }
    }
    // Neither "no answer yet" nor a cancellation is ever a value of the entity.
    if (réponse.is(Forme::vide, Forme::annulé))
        return false;
    insère_base(c, e, réponse, Origine::i, ref_bidon);
    chainage_avant_pur_simple(c);
    return true;
}

bool tente_interprète_cr(Consultation& c)
{
    // A call or a return concluded from the answer is carried out by this very dispatch.
    if (!c.mémoire.consultation.dbo_ouvert)
        return true;
    return interprète_cr(c);
}

} // namespace kavel::engine
