/*
 * Gives access to the open base, or throws when there is none; the reference returned dies as soon
 * as that base is replaced or closed.
 */
#include "engine/consultation.h"

#include "platform/text/runtime_error.h"

namespace kavel::engine {

namespace {
constexpr int code_pas_de_base = 6101;
}

KnowledgeBase& base(Consultation& c)
{
    if (!c.base)
        throw RuntimeError(code_pas_de_base, "aucune base de connaissances n'est ouverte");
    return *c.base;
}

const KnowledgeBase& base(const Consultation& c)
{
    if (!c.base)
        throw RuntimeError(code_pas_de_base, "aucune base de connaissances n'est ouverte");
    return *c.base;
}

} // namespace kavel::engine
