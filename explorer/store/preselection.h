#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "explorer/store/machine.h"
#include "library/configuration.h"
#include "library/user_library.h"

namespace kavel::store {

/// One group of three lines of présélection.ini.
struct GroupePrésélection {
    std::string genre; ///< "Document", "Url", or the category of a program.
    std::string nom;
    std::string cible;
};

/// A file to look for on the hard disks, to be filed as a program of that category and name.
struct DemandeRecherche {
    std::string catégorie, nom, fichier;
};

/// The groups of présélection.ini, in order; nothing if there is no such file. Lines end at a line feed,
/// carriage returns aside, and the lines of an unfinished last group are left out.
std::vector<GroupePrésélection> lit_présélection(const Machine& machine);

/// The groups that ask for a search of the hard disks.
std::vector<DemandeRecherche> demandes_de_recherche(const std::vector<GroupePrésélection>& groupes);

/// Whether the program was filed by the search that one of the requests asks for.
bool trouvé_par_une_recherche(const library::Exe& exe, const std::vector<DemandeRecherche>& demandes);

/// Files the preselected documents and programs that the library holds under the names that the file gives,
/// and files the requested programs that the hard disks hold. With `favoris`, a group "Url" also becomes a
/// typed favourite, once. True if the library changed.
bool voir_présélection_ini(const Machine& machine, const library::ConfigBiblio& configuration,
                           library::BiblioCtx& faits, bool favoris = false);

/// The roots ("C:") of the fixed disks from C to I that hold a disk.
std::vector<std::string> disques_durs(const Machine& machine);

/// Looks on every fixed disk from C to I, or only on the product's disk, for the files that the requests
/// name, and files the first one found for each as a program without working folder. Folders are listed
/// once; the walk stops as soon as each request has its program. True if a program was filed.
bool cherche_sur_disques_durs(const Machine& machine, bool disque_du_produit_seulement,
                              const std::vector<DemandeRecherche>& demandes, library::BiblioCtx& faits);

} // namespace kavel::store
