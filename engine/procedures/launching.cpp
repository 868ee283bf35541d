#include "engine/procedures/procedures.h"

#include "platform/os/processes.h"
#include "platform/text/case.h"

// Starting a program by name. The command is split after its ".EXE": the program is started directly, and
// what follows goes to it as its arguments.

namespace kavel::engine {

namespace {

struct LigneDeCommande {
    std::string programme;
    std::string arguments;
};

std::optional<LigneDeCommande> découpe(const std::string& ligne)
{
    const std::size_t exe = text::upper(ligne).find(".EXE");
    if (exe == std::string::npos)
        return std::nullopt;
    std::string arguments = ligne.substr(exe + 4);
    arguments.erase(0, arguments.find_first_not_of(' ') == std::string::npos
                           ? arguments.size()
                           : arguments.find_first_not_of(' '));
    return LigneDeCommande{ligne.substr(0, exe + 4), arguments};
}

bool démarre(Consultation& c, const LigneDeCommande& ligne)
{
    return c.hôte.processus().start({.program = ligne.programme, .parameters = ligne.arguments}).has_value();
}

/// The first fixed disk, C to I, that holds a file of this name.
std::optional<std::string> cherche_sur_disques_durs(Consultation& c, std::string_view nom)
{
    for (char lettre = 'C'; lettre <= 'I'; ++lettre) {
        try {
            if (c.hôte.fichiers().drive_type(lettre) != os::DriveType::fixed)
                continue;
        } catch (...) {
            continue;
        }
        if (auto trouvé = cherche(c, std::string(1, lettre) + ":", nom))
            return trouvé;
    }
    return std::nullopt;
}

} // namespace

bool kavel_exécute(Consultation& c, const std::string& commande)
{
    if (commande.find("folvkavel.exe &&&&&") != std::string::npos) {
        if (c.hôte.activer_application("Folvkavel"))
            return true;
        // The library program started with a command line shows it in its title.
        for (const std::string& titre : c.hôte.titres_des_fenêtres())
            if (titre.find("FOLVKAVEL.EXE &&&&&") != std::string::npos && c.hôte.active_fenêtre(titre))
                return true;
    }
    const std::string majuscule = text::upper(commande);
    const auto ligne = découpe(majuscule);
    if (ligne && ligne->programme.find_last_of("\\/:") != std::string::npos && démarre(c, *ligne))
        return true;
    if (const ProgrammeTrouvé* connu =
            c.mémoire.exec_mem.first([&](const auto& p) { return p.nom == commande; })) {
        // A location from the configuration may name something else than a program: Windows opens it.
        const auto mémorisée = découpe(connu->chemin);
        if (!mémorisée) {
            c.hôte.ouvrir_document(connu->chemin);
            return true;
        }
        if (démarre(c, *mémorisée))
            return true;
    }
    if (ligne) {
        if (const auto chemin = cherche_sur_disques_durs(c, ligne->programme)) {
            const LigneDeCommande trouvée{*chemin, ligne->arguments};
            if (démarre(c, trouvée)) {
                c.mémoire.exec_mem.append(
                    {commande,
                     trouvée.programme + (trouvée.arguments.empty() ? "" : " " + trouvée.arguments)});
                return true;
            }
        }
    }
    c.hôte.lire_phrase("Désolée, je ne trouve pas le logiciel.");
    return false;
}

} // namespace kavel::engine
