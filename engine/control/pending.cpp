#include "engine/engine.h"

// Entry points whose consultation steps are being built.

namespace kavel::engine {

bool run(Consultation&)
{
    return false;
}

bool interprète_cr(Consultation&)
{
    return false;
}

void chainage_avant(Consultation&) {}

void chainage_avant_pur_simple(Consultation&) {}

void insère_base(Consultation&, EntitéRef, const Valeur&, Origine, RègleRef) {}

bool annulation(Consultation&, EntitéRef)
{
    return false;
}

} // namespace kavel::engine
