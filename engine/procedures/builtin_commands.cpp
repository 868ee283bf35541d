#include "engine/procedures/procedures.h"

#include "platform/os/processes.h"
#include "platform/os/shell.h"
#include "platform/text/case.h"

#include <array>
#include <cctype>

// The built-in commands that a base reaches through the bridge. Programs found on the disk are started
// directly, their path as one argument, never through the command interpreter.

namespace kavel::engine {

namespace {

/// The values of the command "WORD#[values]#", when it is that word.
std::optional<std::string_view> valeurs_de(std::string_view commande, std::string_view mot)
{
    if (!commande.starts_with(mot) || !commande.substr(mot.size()).starts_with("#[") ||
        !commande.ends_with("]#"))
        return std::nullopt;
    const std::size_t début = mot.size() + 2;
    if (commande.size() < début + 2)
        return std::nullopt;
    return commande.substr(début, commande.size() - début - 2);
}

struct DeuxParts {
    std::string_view a;
    std::string_view b;
};
std::optional<DeuxParts> coupe(std::string_view valeurs)
{
    const std::size_t place = valeurs.find(",,");
    if (place == std::string_view::npos)
        return std::nullopt;
    return DeuxParts{valeurs.substr(0, place), valeurs.substr(place + 2)};
}

std::optional<std::string> fichier_choisi(Consultation& c, const std::string& dossier)
{
    try {
        return c.hôte.shell().choose_file({.folder = dossier});
    } catch (...) {
        return std::nullopt; // A dialog that fails counts as cancelled.
    }
}

/// A program found on drive C, started with one argument; the shell waits for its end.
bool lance_trouvé(Consultation& c, std::string_view programme, const std::string& argument)
{
    const auto chemin = cherche(c, "c:", programme);
    if (!chemin)
        return false;
    c.hôte.processus().run({.program = *chemin,
                            .parameters = argument.empty() ? "" : os::quoted(argument),
                            .show = os::Show::program_default});
    return true;
}

std::string extension(std::string_view fichier)
{
    const std::size_t point = fichier.find_last_of('.');
    const std::size_t barre = fichier.find_last_of("\\/");
    if (point == std::string_view::npos || (barre != std::string_view::npos && point < barre))
        return {};
    return std::string(fichier.substr(point));
}

bool lecteur_cd(Consultation& c, char lettre)
{
    try {
        return c.hôte.fichiers().drive_type(lettre) == os::DriveType::cdrom;
    } catch (...) {
        return false;
    }
}

/// The page that the browser opens on: the encyclopedia in French.
constexpr std::string_view adresse_de_départ = "https://fr.wikipedia.org/";

} // namespace

std::optional<std::string> cherche(Consultation& c, const std::string& dossier, std::string_view nom)
{
    const std::string voulu = text::upper(nom);
    std::vector<std::string> à_voir{dossier};
    // Depth first, in listing order: the folders of one listing are visited in order before the later ones.
    while (!à_voir.empty()) {
        const std::string courant = std::move(à_voir.back());
        à_voir.pop_back();
        std::vector<os::Entry> entrées;
        try {
            entrées = c.hôte.fichiers().list(courant);
        } catch (...) {
            continue;
        }
        for (const os::Entry& entrée : entrées)
            if (!entrée.is_folder && text::upper(entrée.name) == voulu)
                return courant + "\\" + voulu; // NOLINT(performance-inefficient-string-concatenation)
        for (auto entrée = entrées.rbegin(); entrée != entrées.rend(); ++entrée)
            if (entrée->is_folder && !entrée->is_link && entrée->name != "." && entrée->name != "..")
                à_voir.push_back(courant + "\\" + entrée->name);
    }
    return std::nullopt;
}

std::optional<std::string> passNubaInterne(Consultation& c, std::string_view commande)
{
    auto& hôte = c.hôte;
    if (const auto ligne = valeurs_de(commande, "EXECUTER")) {
        // The base's own command line: running it is the command's purpose. A line that starts with a
        // program is started as it stands; any other goes to the command interpreter.
        const std::size_t blanc = ligne->find(' ');
        const std::string programme(ligne->substr(0, blanc));
        if (text::upper(extension(programme)) == ".EXE" && hôte.fichiers().is_file(programme))
            hôte.processus().run({.program = programme,
                                  .parameters = blanc == std::string_view::npos
                                                    ? std::string()
                                                    : std::string(ligne->substr(blanc + 1)),
                                  .show = os::Show::program_default});
        else
            hôte.processus().run_in_interpreter(*ligne);
        return "";
    }
    for (const auto& [mot, programme] : std::array<std::pair<std::string_view, std::string_view>, 2>{
             {{"WINWORD#[]#", "winword.exe"}, {"EXCEL#[]#", "excel.exe"}}})
        if (commande == mot && hôte.shell().open(programme) != os::ShellResult::no_association)
            return "";
    if (commande == "NOTEPAD#[]#") {
        const auto& windows = c.mémoire.assistant.systemroot;
        if (windows && windows->size() >= 2)
            if (const auto chemin = cherche(c, windows->substr(0, 2), "NOTEPAD.EXE")) {
                c.mémoire.assistant.exécution_sans_ppasr.append({*chemin, ""});
                return "";
            }
    }
    if (commande == "INTERNETEXPLORER#[]#" && lance_trouvé(c, "NETSCAPE.EXE", std::string(adresse_de_départ)))
        return "";
    if (const auto lecteur = valeurs_de(commande, "EXPLORATEUR"))
        if (lance_trouvé(c, "EXPLORER.EXE", std::string(*lecteur) + ":\\"))
            return "";
    if (commande.starts_with("SHELLEXE#[") && commande.ends_with("]#") && commande.size() >= 12) {
        hôte.ouvrir_document(commande.substr(10, commande.size() - 12));
        return "";
    }
    if (commande.starts_with("SHELLEXE ") && commande.ends_with("#[]#")) {
        const std::string_view fichier = commande.substr(9, commande.size() - 13);
        if (hôte.shell().open(fichier) == os::ShellResult::no_association)
            return std::nullopt;
        return "";
    }
    if (commande.starts_with("RORAVEZUE") && commande.ends_with("#[]#")) {
        c.mémoire.assistant.exécution_sans_ppasr.append(
            {"RORAVEZU.EXE", std::string(commande.substr(9, commande.size() - 13))});
        return "";
    }
    if (commande.starts_with("LANCER ") && commande.ends_with("#[]#")) {
        c.mémoire.interruption_consultation.asserte();
        c.mémoire.assistant.exécution_sans_ppasr.append(
            {std::string(commande.substr(7, commande.size() - 11)), ""});
        return "";
    }
    if (commande.starts_with("FOLVKAVEL-TYPE"))
        if (auto utilisateur = hôte.utilisateur_actuel()) {
            c.mémoire.assistant.folvkavel_type.asserte();
            c.mémoire.assistant.exécution_sans_ppasr.append({"FOLVKAVEL.EXE", std::move(*utilisateur)});
            return "";
        }
    if (commande == "CDOK#[]#") {
        for (char lettre = 'C'; lettre <= 'I'; ++lettre)
            if (lecteur_cd(c, lettre) && hôte.fichiers().is_file(std::string(1, lettre) + ":\\TRACK01.CDA"))
                return std::string(1, lettre);
        return "pas de CD";
    }
    if (commande == "DISQUETTEOK#[]#") {
        for (const char lettre : {'A', 'B'}) {
            try {
                for (const os::Entry& e : hôte.fichiers().list(std::string(1, lettre) + ":"))
                    if (!e.is_folder)
                        return std::string(1, lettre);
            } catch (...) {
            }
        }
        return "pas de disquette";
    }
    if (const auto lecteur = valeurs_de(commande, "DISQUETTE"))
        return fichier_choisi(c, std::string(*lecteur) + ":\\").value_or("inconnu");
    if (const auto dossier = valeurs_de(commande, "DANSREP"))
        if (auto fichier = fichier_choisi(c, std::string(*dossier)))
            return fichier;
    if (commande == "CDROMOK#[]#") {
        for (char lettre = 'C'; lettre <= 'I'; ++lettre) {
            if (!lecteur_cd(c, lettre))
                continue;
            try {
                hôte.fichiers().set_current_folder(std::string(1, lettre) + ":\\");
                return std::string(1, lettre);
            } catch (...) {
            }
        }
        return "NON";
    }
    if (const auto lecteur = valeurs_de(commande, "CDROM"))
        return fichier_choisi(c, std::string(*lecteur) + ":\\").value_or("inconnu");
    if (const auto fichier = valeurs_de(commande, "TYPEDESOFT")) {
        // Written in capitals only, as the bases expect.
        const std::string ext = extension(*fichier);
        return ext == ".EXE" || ext == ".COM" || ext == ".BAT" ? "exécutable" : "fichier";
    }
    if (const auto valeurs = valeurs_de(commande, "CHERCHE LOGICIEL")) {
        const auto parts = coupe(*valeurs);
        return parts && cherche(c, std::string(parts->a) + ":", parts->b) ? "OUI" : "NON";
    }
    if (const auto valeurs = valeurs_de(commande, "CONCAT"))
        if (const auto parts = coupe(*valeurs))
            return std::string(parts->a) + ":\\" + std::string(parts->b);
    return "";
}

} // namespace kavel::engine
