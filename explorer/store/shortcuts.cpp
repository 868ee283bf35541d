/*
 * Walks the desktop and the start menu and gathers either the programs that their shortcuts lead
 * to or the items of the desktop's subfolders, as the scope asks. The walk hands each folder to
 * cherche_lnk, which resolves shortcuts and passes names and targets to voir_dossier; from there
 * they become folder items or go through the filters of maj_div_exe. Programs are indexed by their
 * target in capitals, by which the update tells what is still there. Office programs are asked of
 * the shell last, because a target that they had indexed would no longer be taken from a shortcut.
 */
#include "explorer/store/shortcuts.h"

#include <algorithm>
#include <array>

#include "platform/os/files.h"
#include "platform/os/shell.h"
#include "platform/os/shell_helpers.h"
#include "platform/os/walk.h"
#include "platform/text/case.h"
#include "platform/text/path.h"

namespace kavel::store {

namespace {

/// The icon programs of an office suite, which stand for a program that is found otherwise.
constexpr std::array<std::string_view, 6> programmes_icônes = {"WORDICON.EXE", "XLICONS.EXE", "ACCICONS.EXE",
                                                               "PPTICO.EXE",   "OUTICON.EXE", "MSBLICO.EXE"};

struct DocumentBureautique {
    std::string_view fichier, nom;
};
constexpr std::array<DocumentBureautique, 4> documents_bureautiques = {{
    {"findexec1.doc", "Microsoft Word"},
    {"findexec2.mdb", "Microsoft Access"},
    {"findexec3.ppt", "Microsoft Powerpoint"},
    {"findexec4.xls", "Microsoft Excel"},
}};

std::string_view sans_blancs_finaux(std::string_view texte)
{
    while (!texte.empty() && texte.back() == ' ')
        texte.remove_suffix(1);
    return texte;
}

/// Programs lying in a subfolder of the Windows folder are the system's own, except those of System32.
bool programme_du_système(std::string_view cible, std::string_view dossier_windows)
{
    // The backslash after the prefix keeps "C:\WINDOWS2\X.EXE" from counting as inside
    // "C:\WINDOWS", and the size test ensures that this character exists.
    if (dossier_windows.empty() || cible.size() <= dossier_windows.size() ||
        !text::starts_with_ignoring_case(cible, dossier_windows) || cible[dossier_windows.size()] != '\\')
        return false;
    const std::string_view reste = cible.substr(dossier_windows.size() + 1);
    const auto fin = reste.find('\\');
    // A program directly in the folder, like "C:\WINDOWS\X.EXE", has no second backslash and does
    // not count as the system's; "C:\WINDOWS\SYSTEM\X.EXE" does.
    return fin != std::string_view::npos && !text::equal_ignoring_case(reste.substr(0, fin), "SYSTEM32");
}

bool extension_de_programme(std::string_view cible)
{
    // Only the start of the extension is compared, so characters after ".EXE" or ".COM" do not
    // rule a target out.
    const std::string_view extension = text::extension_of(cible);
    return text::starts_with_ignoring_case(extension, ".EXE") ||
           text::starts_with_ignoring_case(extension, ".COM");
}

// One scan, whose result grows with each root walked. It keeps references to the machine and to
// the shortcut resolver, which must outlive it.
class Scan {
public:
    Scan(const Machine& machine, os::ShortcutScan& liens, Portée_scan portée)
        : machine_(machine), liens_(liens), portée_(portée), dossier_windows_(machine.shell.windows_folder()),
          respire_(machine)
    {
    }

    // Where a folder stands: the desktop itself, anywhere below it, or anywhere in the start menu,
    // root included.
    enum class Mode { bureau1, bureau_suivant, das };

    void lance_cherche(std::string_view racine, Mode mode_racine)
    {
        os::walk(machine_.fichiers, racine, [&](const std::string& dossier, std::vector<os::Entry>& entrées) {
            respire_();
            // A folder met here is the root or lies below it, so the length is enough: for
            // "C:\Bureau\" the root counts 9 characters, and "C:\Bureau\Jeux" has 14.
            const bool racine_visitée = dossier.size() == text::without_final_separator(racine).size();
            const Mode mode =
                racine_visitée ? mode_racine : (mode_racine == Mode::das ? Mode::das : Mode::bureau_suivant);
            cherche_lnk(mode, dossier, entrées);
            // A programs scan looks at the desktop itself, not at its subfolders.
            if (mode == Mode::bureau1 && portée_ == Portée_scan::exes)
                std::erase_if(entrées, [](const os::Entry& e) { return e.is_folder; });
            return os::Walk::go_on;
        });
    }

    void demande_bureautique()
    {
        for (const DocumentBureautique& document : documents_bureautiques) {
            const auto programme = machine_.shell.find_executable(machine_.chemin(document.fichier));
            if (!programme || programme->empty())
                continue;
            résultat.programmes.ajoute_bureautique(std::string(document.nom), *programme,
                                                   std::string(text::folder_of(*programme)));
        }
    }

    Raccourcis résultat;

private:
    void cherche_lnk(Mode mode, const std::string& dossier, const std::vector<os::Entry>& entrées)
    {
        for (const os::Entry& entrée : entrées) {
            if (entrée.is_folder || !text::equal_ignoring_case(text::extension_of(entrée.name), ".lnk"))
                continue;
            respire_(); // Resolving a shortcut may take a while: a folder may hold hundreds.
            // A shortcut that cannot be followed is filed as the shell's helper tells it: no program, but a
            // folder item that leads nowhere.
            const os::ShortcutTarget lien = liens_.resolve(text::join_path(dossier, entrée.name))
                                                .value_or(os::ShortcutTarget{"ERREUR", "uuu"});
            voir_dossier(mode, dossier, std::string(text::without_extension(entrée.name)), lien.target,
                         lien.working_folder);
        }
        if (portée_ != Portée_scan::dossiers)
            return;
        // In a folder scan plain files are items too, each being its own target without a working
        // folder.
        for (const os::Entry& entrée : entrées) {
            if (entrée.is_folder || text::equal_ignoring_case(text::extension_of(entrée.name), ".lnk"))
                continue;
            voir_dossier(mode, dossier, std::string(text::without_extension(entrée.name)),
                         text::join_path(dossier, entrée.name), "");
        }
    }

    void voir_dossier(Mode mode, const std::string& dossier, std::string nom, const std::string& cible,
                      std::string dossier_travail)
    {
        if (portée_ == Portée_scan::dossiers) {
            if (mode != Mode::bureau_suivant)
                return; // Items lying on the desktop itself or in the start menu are no folder items.
            // Only the last name is kept: an item of "C:\Bureau\Jeux\Anciens" goes under
            // "Anciens", together with those of other folders of that name.
            const auto nom_dossier = traite_lnkdt_dossier_dernier_antislash(dossier);
            if (!nom_dossier)
                return;
            résultat.éléments.push_back(
                {std::string(*nom_dossier), nom, text::upper(cible), std::move(dossier_travail), nom});
            return;
        }
        maj_div_exe(std::move(nom), cible, std::move(dossier_travail));
    }

    void maj_div_exe(std::string nom, std::string_view cible, std::string dossier_travail)
    {
        // Capitals are required from here on: the icon names are written so, and mise_à_jour_exe
        // looks this target up in sets of capitals without converting it.
        std::string propre = text::upper(sans_blancs_finaux(cible));
        if (std::ranges::find(programmes_icônes, text::name_of(propre)) != programmes_icônes.end())
            return;
        if (programme_du_système(propre, dossier_windows_) || !extension_de_programme(propre))
            return;
        résultat.programmes.rencontre(std::move(nom), std::move(propre), std::move(dossier_travail));
    }

    const Machine& machine_;
    os::ShortcutScan& liens_;
    Portée_scan portée_;
    std::string dossier_windows_;
    Respiration respire_;
};

} // namespace

bool ProgrammesRencontrés::rencontre(std::string nom, std::string cible, std::string dossier_travail)
{
    std::string clé = text::upper(cible);
    // The name is noted even when the target is known: the first shortcut gives the program, but
    // nom_rencontré must accept the names of the others too.
    noms_[clé].push_back(nom);
    if (par_cible_.contains(clé))
        return false;
    programmes_.push_back({std::move(nom), std::move(cible), std::move(dossier_travail)});
    // The index holds addresses, so programmes_ must not move its elements as it grows.
    par_cible_.emplace(std::move(clé), &programmes_.back());
    return true;
}

void ProgrammesRencontrés::ajoute_bureautique(std::string nom, std::string cible, std::string dossier_travail)
{
    std::string clé = text::upper(cible);
    noms_[clé].push_back(nom);
    bureautique_.push_back({std::move(nom), std::move(cible), std::move(dossier_travail)});
    // A shortcut met earlier for the same target keeps its place in the index; the office entry
    // then adds only its name to those accepted.
    par_cible_.try_emplace(std::move(clé), &bureautique_.back());
}

const library::Exed* ProgrammesRencontrés::trouve(std::string_view cible) const
{
    auto trouvé = par_cible_.find(text::upper(cible));
    return trouvé == par_cible_.end() ? nullptr : trouvé->second;
}

bool ProgrammesRencontrés::nom_rencontré(std::string_view cible, std::string_view nom) const
{
    auto trouvé = noms_.find(text::upper(cible));
    if (trouvé == noms_.end())
        return false;
    for (const std::string& rencontré : trouvé->second) {
        if (nom == rencontré)
            return true;
        // "Jeu (2)" is still the name of a shortcut "Jeu" that had to be told apart from another.
        if (nom.size() > rencontré.size() + 3 && nom.starts_with(rencontré) && nom.ends_with(')') &&
            nom.substr(rencontré.size(), 2) == " (") {
            // For "Jeu (2)" and "Jeu", this takes 7 - 3 - 3 = 1 character from position 5: "2".
            // The size test above leaves at least one character; without it "Jeu ()" would pass,
            // since all_of accepts an empty text.
            const std::string_view nombre =
                nom.substr(rencontré.size() + 2, nom.size() - rencontré.size() - 3);
            if (std::ranges::all_of(nombre, [](char c) { return c >= '0' && c <= '9'; }))
                return true;
        }
    }
    return false;
}

// Without a backslash there is no result; after a final one the result is empty. The view points
// into the text behind chemin and is good no longer than that text.
std::optional<std::string_view> traite_lnkdt_dossier_dernier_antislash(std::string_view chemin)
{
    const auto dernier = chemin.rfind('\\');
    if (dernier == std::string_view::npos)
        return std::nullopt;
    return chemin.substr(dernier + 1);
}

Raccourcis voir_raccourcis_bureau_et_menu_démarrer(const Machine& machine, Portée_scan portée)
{
    machine.observer.curseur_attente(true);
    const std::unique_ptr<os::ShortcutScan> liens = machine.outils_shell.begin_shortcut_scan();
    const os::ShellFolders dossiers = liens->folders();
    Scan scan(machine, *liens, portée);
    machine.observer.traite_événements();
    if (!dossiers.desktop.empty())
        scan.lance_cherche(dossiers.desktop, Scan::Mode::bureau1);
    machine.observer.traite_événements();
    if (!dossiers.start_menu.empty())
        scan.lance_cherche(dossiers.start_menu, Scan::Mode::das);
    if (portée == Portée_scan::exes)
        scan.demande_bureautique();
    // résultat is a member, so a plain return would not move it; in a copy the index would still
    // hold addresses of elements that die with scan.
    return std::move(scan.résultat);
}

} // namespace kavel::store
