#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "explorer/store/machine.h"
#include "library/user_library.h"

namespace kavel::store {

/// The program targets that the shortcuts of the desktop and the start menu lead to, one per target.
class ProgrammesRencontrés {
public:
    /// Records the target with the first name met for it; every name met is kept. False if the target
    /// was met before.
    bool rencontre(std::string nom, std::string cible, std::string dossier_travail);
    /// A program that the office documents open: it marks its target as present, under its own spelling.
    void ajoute_bureautique(std::string nom, std::string cible, std::string dossier_travail);

    /// The programs of the shortcuts, in the order first met; not those of the office documents.
    const std::deque<library::Exed>& raccourcis() const { return programmes_; }
    /// The first one met with this target, compared in capitals; null if none.
    const library::Exed* trouve(std::string_view cible) const;
    /// Whether a shortcut of this name, or of this name with a " (N)" suffix, leads to the target.
    bool nom_rencontré(std::string_view cible, std::string_view nom) const;

private:
    std::deque<library::Exed> programmes_, bureautique_;
    std::unordered_map<std::string, const library::Exed*> par_cible_;
    std::unordered_map<std::string, std::vector<std::string>> noms_;
};

enum class Portée_scan { exes, dossiers };

/// What one scan of the shortcuts found.
struct Raccourcis {
    ProgrammesRencontrés programmes;           ///< Of a programs scan.
    std::vector<library::LnkDossier> éléments; ///< Of a folders scan: the items of the desktop's subfolders.
};

/// Walks the desktop and the start menu of all users. A programs scan looks at the shortcuts lying on the
/// desktop and anywhere in the start menu, and asks the shell which programs open the office documents of
/// the product's folder; a folders scan files every shortcut and file of the desktop's subfolders under the
/// name of the folder that holds it.
Raccourcis voir_raccourcis_bureau_et_menu_démarrer(const Machine& machine, Portée_scan portée);

/// The part of a path after its last backslash; nothing if it holds none.
std::optional<std::string_view> traite_lnkdt_dossier_dernier_antislash(std::string_view chemin);

} // namespace kavel::store
