// Each line of the input heard or clicked as a phrase, while a consultation asks a question of each kind.
#include "fuzz/harness.h"
#include "tests/voiceshell/scenario.h"

namespace kavel::fuzz {

void run(std::string_view input)
{
    using engine::GenreQuestion;
    voiceshell::Banc banc;
    banc.scénario.questions = {
        {"Il pleut ?"},
        {"Couleur ?", GenreQuestion::symbolique, false, {"Rouge", "Réponse 1", "Oui"}},
        {"Âge ?", GenreQuestion::réelle, true},
        {"Encore ?", GenreQuestion::booléenne, true},
    };
    if (!banc.coquille.application_sel("kavel"))
        return;
    for (const std::string& ligne : lines(input)) {
        const bool clic = !ligne.empty() && (static_cast<unsigned char>(ligne[0]) & 1) != 0;
        banc.coquille.interprète(ligne, clic ? voiceshell::Origine::clic : voiceshell::Origine::parole);
    }
}

} // namespace kavel::fuzz
