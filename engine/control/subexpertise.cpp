#include "engine/control/subexpertise.h"

namespace kavel::engine {

bool appel_expertise(Consultation&, const std::string&)
{
    return false;
}

bool retour_expertise(Consultation&, const std::string&)
{
    return false;
}

} // namespace kavel::engine
