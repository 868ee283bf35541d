#include "engine/engine.h"
#include "engine/inference/inference.h"

namespace kavel::engine {

bool déclenche_modifications(Consultation& c)
{
    c.mémoire.réserve.insertion_réserve.clear();
    return false;
}

bool annulation(Consultation&, EntitéRef)
{
    return false;
}

} // namespace kavel::engine
