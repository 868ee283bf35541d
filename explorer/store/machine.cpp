/*
 * Builds paths in the product's folder, starts sounds from there and spaces out the handling of
 * window events during long operations.
 */
#include "explorer/store/machine.h"

#include "platform/os/clock.h"
#include "platform/os/sound.h"

namespace kavel::store {

std::string Machine::chemin(std::string_view nom) const
{
    std::string chemin = dossier;
    if (!chemin.empty() && !chemin.ends_with('\\'))
        chemin += '\\';
    return chemin += nom;
}

namespace {
/// Well under the 50 ms that a window may wait for its events.
constexpr std::int64_t intervalle_ms = 25;
} // namespace

Respiration::Respiration(const Machine& machine) : machine_(machine), dernière_(machine.horloge.ticks()) {}

void Respiration::operator()()
{
    const std::int64_t maintenant = machine_.horloge.ticks();
    if (maintenant - dernière_ < intervalle_ms)
        return;
    // Set before the events are handled, so a nested call on this object within the next 25 ms
    // returns at once.
    dernière_ = maintenant;
    machine_.observer.traite_événements();
}

void joue(const Machine& machine, std::string_view nom)
{
    const auto point = nom.rfind('.');
    // A dot in a folder name starts no extension: "a.b\clic" stays whole, while "clic.wav" becomes
    // "clic".
    if (point != std::string_view::npos && nom.find('\\', point) == std::string_view::npos)
        nom = nom.substr(0, point);
    machine.son.play(machine.chemin("sons\\" + std::string(nom) + ".wav"));
}

} // namespace kavel::store
