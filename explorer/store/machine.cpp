#include "explorer/store/machine.h"

#include "platform/os/sound.h"

namespace kavel::store {

std::string Machine::chemin(std::string_view nom) const
{
    std::string chemin = dossier;
    if (!chemin.empty() && !chemin.ends_with('\\'))
        chemin += '\\';
    return chemin += nom;
}

void joue(const Machine& machine, std::string_view nom)
{
    const auto point = nom.rfind('.');
    if (point != std::string_view::npos && nom.find('\\', point) == std::string_view::npos)
        nom = nom.substr(0, point);
    machine.son.play(machine.chemin("sons\\" + std::string(nom) + ".wav"));
}

} // namespace kavel::store
