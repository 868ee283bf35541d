#include "voiceshell/shell.h"

#include "platform/text/case.h"
#include "voiceshell/words.h"

// Opening a document of a floppy disk or of a data CD-ROM through the system's file dialog.

namespace kavel::voiceshell {

namespace {

/// Whether a drive holds a disk. The current folder is the same afterwards, whatever happens.
bool disque_présent(os::Files& fichiers, std::string_view racine)
{
    const std::string avant = fichiers.current_folder();
    try {
        fichiers.set_current_folder(racine);
    } catch (const std::exception&) {
        fichiers.set_current_folder(avant);
        return false;
    }
    fichiers.set_current_folder(avant);
    return true;
}

/// An audio CD shows its tracks as .cda files in its root.
bool cd_audio(os::Files& fichiers, std::string_view racine)
{
    try {
        for (const os::Entry& e : fichiers.list(racine))
            if (!e.is_folder && text::lower(e.name).ends_with(".cda"))
                return true;
    } catch (const std::exception&) {
        // An unreadable disc is taken for a data disc.
    }
    return false;
}

} // namespace

bool Coquille::ouvre_depuis(std::string_view racine)
{
    std::optional<std::string> choisi = m_système.shell.choose_file({.folder = std::string(racine)});
    if (choisi)
        ouvrir_document(*choisi);
    return choisi.has_value();
}

void Coquille::faire_lecture_disquette()
{
    os::Files& f = m_système.fichiers;
    std::optional<char> lecteur;
    for (char l : {'A', 'B'})
        if (f.drive_type(l) == os::DriveType::removable) {
            lecteur = l;
            break;
        }
    if (!lecteur)
        return;
    la_trace("disquette2");
    const std::string racine = std::string(1, *lecteur) + ":\\";
    if (!disque_présent(f, racine)) {
        m_parole.confirmer("Il n'y a pas de disquette dans le lecteur.");
        return;
    }
    std::vector<ExprMin> e = m_vocabulaire.toutes(catégorie::commande, "Kavel lire disquette");
    if (!e.empty())
        m_parole.synthétiser(e.front().confirmation);
    ouvre_depuis(racine);
}

void Coquille::messagekv_commande_cdrom()
{
    os::Files& f = m_système.fichiers;
    std::vector<std::string> données;
    bool audio = false;
    for (char l = 'C'; l <= 'I'; ++l) {
        const std::string racine = std::string(1, l) + ":\\";
        if (f.drive_type(l) != os::DriveType::cdrom || !disque_présent(f, racine))
            continue;
        if (cd_audio(f, racine))
            audio = true;
        else
            données.push_back(racine);
    }
    if (données.empty()) {
        m_parole.confirmer(audio ? "Il n'y a pas de CéDéRom dans le lecteur. Il s'agit d'un CéDé audio."
                                 : "Il n'y a pas de CéDéRom dans le lecteur.");
        return;
    }
    std::vector<ExprMin> e = m_vocabulaire.toutes(catégorie::commande, "Kavel lire CéDéRom");
    if (!e.empty())
        m_parole.synthétiser(e.front().confirmation);
    for (const std::string& racine : données)
        ouvre_depuis(racine);
}

} // namespace kavel::voiceshell
