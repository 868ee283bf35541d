/*
 * Applies the groups of présélection.ini to a user's library facts. A target that ends with the
 * search suffix becomes a request; the other groups are matched at once, in file order, against
 * documents, favourites and unfiled programs. The requests are put off to the end and served
 * together by one walk over the disks, which edits the same facts. A program filed by that walk is
 * recognised later by its category, its name and its empty working folder alone.
 */
#include "explorer/store/preselection.h"

#include <algorithm>

#include "platform/os/files.h"
#include "platform/os/walk.h"
#include "platform/text/case.h"
#include "platform/text/path.h"

namespace kavel::store {

namespace {

constexpr std::string_view suffixe_recherche = " (roravezue sur les disques durs)";
/// Disks before C hold floppies; the search goes no further than I.
constexpr std::string_view lettres_des_disques = "CDEFGHI";

/// The library's text fits the given one if it is the same or ends with it after a backslash; both are
/// in small letters.
bool voir_présélection_ini3(std::string_view texte_bibliothèque, std::string_view texte_donné)
{
    if (texte_bibliothèque == texte_donné)
        return true;
    // The strict size test keeps the index in range, and the backslash makes the match start at a
    // whole name: "jeu.exe" fits "c:\jeux\jeu.exe" but not "c:\jeux\monjeu.exe".
    return texte_bibliothèque.size() > texte_donné.size() && texte_bibliothèque.ends_with(texte_donné) &&
           texte_bibliothèque[texte_bibliothèque.size() - texte_donné.size() - 1] == '\\';
}

bool sans_dossier_de_travail(const library::Exe& exe, std::string_view catégorie, std::string_view nom)
{
    return exe.catégorie == catégorie && exe.nom == nom && exe.dossier_travail.empty();
}

/// Puts the first document that fits into the selection under `nom`. False if none fits.
bool présélectionne_document(library::BiblioCtx& faits, const GroupePrésélection& groupe, bool& changé)
{
    const std::string_view extension = text::extension_of(text::name_of(groupe.cible));
    // The extension comes with its dot, so fewer than two characters leave nothing to compare with
    // the key. For "Lettre.DOC" the key is "doc".
    if (extension.size() < 2)
        return false;
    const std::string clé = text::lower(extension.substr(1));
    const std::string cible = text::lower(groupe.cible);
    const library::Docu* trouvé = faits.docu.first([&](const library::Docu& d) {
        return d.clé == clé && voir_présélection_ini3(text::lower(d.chemin), cible);
    });
    if (!trouvé)
        return false;
    // Copied because the retraction removes the very fact that trouvé points to, while the
    // comparison still needs it.
    const library::Docu ancien = *trouvé;
    const std::size_t retirés = faits.docu.retract_all([&](const library::Docu& d) { return d == ancien; });
    faits.docu.append({ancien.clé, ancien.chemin, groupe.nom});
    // Identical duplicates collapse into one fact, which counts as a change even under the same
    // name. A single fact put back with its old name does not.
    changé |= retirés > 1 || ancien.nom_sélection != groupe.nom;
    return true;
}

/// Files the first unfiled program that fits. False if none fits or it is filed already.
void présélectionne_programme(library::BiblioCtx& faits, const GroupePrésélection& groupe, bool& changé)
{
    const std::string cible = text::lower(groupe.cible);
    auto va = [&](const std::string& autre) { return voir_présélection_ini3(text::lower(autre), cible); };
    // A program filed under whatever category or name stays as it is; the group does not move it.
    if (faits.exe.first([&](const library::Exe& e) { return va(e.cible); }))
        return;
    const library::Exed* trouvé = faits.exed.first([&](const library::Exed& e) { return va(e.cible); });
    if (!trouvé)
        return;
    const library::Exed ancien = *trouvé;
    // Names are not compared: entries that differ only by name leave together, or the program
    // would be both filed and unfiled.
    faits.exed.retract_all([&](const library::Exed& e) {
        return e.cible == ancien.cible && e.dossier_travail == ancien.dossier_travail;
    });
    // The target comes from the library, not from the group, which may give only the end of the
    // path.
    faits.exe.append({groupe.genre, groupe.nom, ancien.cible, ancien.dossier_travail});
    changé = true;
}

} // namespace

std::vector<GroupePrésélection> lit_présélection(const Machine& machine)
{
    const std::string fichier = machine.chemin("présélection.ini");
    if (!machine.fichiers.is_file(fichier))
        return {};
    const std::vector<std::string> lignes = machine.fichiers.read_lines(fichier);
    std::vector<GroupePrésélection> groupes;
    for (std::size_t i = 0; i + 3 <= lignes.size(); i += 3)
        groupes.push_back({lignes[i], lignes[i + 1], lignes[i + 2]});
    return groupes;
}

std::vector<DemandeRecherche> demandes_de_recherche(const std::vector<GroupePrésélection>& groupes)
{
    std::vector<DemandeRecherche> demandes;
    for (const GroupePrésélection& g : groupes) {
        if (g.cible.ends_with(suffixe_recherche))
            demandes.push_back(
                {g.genre, g.nom, g.cible.substr(0, g.cible.size() - suffixe_recherche.size())});
    }
    return demandes;
}

bool trouvé_par_une_recherche(const library::Exe& exe, const std::vector<DemandeRecherche>& demandes)
{
    return std::ranges::any_of(demandes, [&](const DemandeRecherche& d) {
        return sans_dossier_de_travail(exe, d.catégorie, d.nom);
    });
}

bool voir_présélection_ini(const Machine& machine, const library::ConfigBiblio& configuration,
                           library::BiblioCtx& faits, bool favoris)
{
    const std::vector<GroupePrésélection> groupes = lit_présélection(machine);
    bool changé = false;
    for (const GroupePrésélection& groupe : groupes) {
        if (groupe.cible.ends_with(suffixe_recherche))
            continue;
        if (favoris && groupe.genre == "Url") {
            const library::DocuNet favori{library::DocuNet::saisi, library::DocuNet::non_classé, groupe.nom,
                                          groupe.cible};
            if (!faits.docu_net.contains(favori)) {
                faits.docu_net.append(favori);
                changé = true;
            }
            if (!faits.uuu.first(
                    [&](const library::Uuu& u) { return u.nom == groupe.nom && u.adresse == groupe.cible; }))
                faits.uuu.append({groupe.nom, groupe.cible});
            continue;
        }
        // A "Document" group that no document fits is tried as a program, with "Document" as its
        // category.
        if (groupe.genre == "Document" && présélectionne_document(faits, groupe, changé))
            continue;
        présélectionne_programme(faits, groupe, changé);
    }
    const std::vector<DemandeRecherche> demandes = demandes_de_recherche(groupes);
    if (!demandes.empty()) {
        const bool limitée = !configuration.roravezue_limitée_au_disque_contenant_kavel.empty();
        // With |= the search runs even if the groups above already changed something; || would
        // skip it.
        changé |= cherche_sur_disques_durs(machine, limitée, demandes, faits);
    }
    return changé;
}

std::vector<std::string> disques_durs(const Machine& machine)
{
    std::vector<std::string> disques;
    for (char lettre : lettres_des_disques) {
        const std::string racine = std::string(1, lettre) + ":";
        // The type is asked first, so the folder test touches fixed disks only.
        if (machine.fichiers.drive_type(lettre) == os::DriveType::fixed &&
            machine.fichiers.is_folder(racine + "\\"))
            disques.push_back(racine);
    }
    return disques;
}

bool cherche_sur_disques_durs(const Machine& machine, bool disque_du_produit_seulement,
                              const std::vector<DemandeRecherche>& demandes, library::BiblioCtx& faits)
{
    os::Files& fichiers = machine.fichiers;
    std::vector<std::string> disques;
    if (disque_du_produit_seulement) {
        // If the product's folder has no drive letter, the list stays empty and nothing is
        // searched.
        if (const auto lettre = text::drive_of(machine.dossier))
            disques.push_back(std::string(1, *lettre) + ":");
    } else {
        disques = disques_durs(machine);
    }

    // Reads the facts afresh at each call, so a program filed during the walk also serves another
    // request of the same category and name.
    auto servie = [&](const DemandeRecherche& d) {
        return faits.exe.first([&](const library::Exe& e) {
            return sans_dossier_de_travail(e, d.catégorie, d.nom);
        }) != nullptr;
    };
    std::vector<const DemandeRecherche*> en_attente;
    for (const DemandeRecherche& d : demandes) {
        if (!servie(d))
            en_attente.push_back(&d);
    }
    bool classé = false;
    Respiration respire(machine);
    for (const std::string& disque : disques) {
        if (en_attente.empty())
            break;
        os::walk(fichiers, disque, [&](const std::string& dossier, std::vector<os::Entry>& entrées) {
            respire();
            // The predicate does the filing itself: true means that the request has its program
            // and leaves the list.
            std::erase_if(en_attente, [&](const DemandeRecherche* d) {
                if (servie(*d))
                    return true;
                for (const os::Entry& e : entrées) {
                    if (e.is_folder || !os::matches_wildcard(e.name, d->fichier))
                        continue;
                    // The working folder must stay empty: mise_à_jour_exe keeps a program that no
                    // shortcut leads to only if it has none, a request still names it and its file
                    // exists.
                    faits.exe.append({d->catégorie, d->nom, text::join_path(dossier, e.name), ""});
                    classé = true;
                    return true;
                }
                return false;
            });
            return en_attente.empty() ? os::Walk::stop : os::Walk::go_on;
        });
    }
    return classé;
}

} // namespace kavel::store
