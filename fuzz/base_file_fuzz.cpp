// A base file as the disk holds it, opened and consulted with a few answers of each kind.
#include "fuzz/harness.h"

namespace kavel::fuzz {

void run(std::string_view input)
{
    Poste poste;
    poste.démarre(input);
    poste.session.transcription(réponses_variées);
}

} // namespace kavel::fuzz
