#pragma once

#include <optional>
#include <string>
#include <vector>

#include "explorer/store/preselection.h"
#include "explorer/store/report.h"
#include "explorer/store/shortcuts.h"
#include "explorer/store/store.h"

// The steps that the updates and the explorations share. Each works on a library's facts and tells
// whether it changed them; none touches the index.
namespace kavel::store {

/// The items that an exploration or an update has just found, before they join the library.
struct NouveauxÉléments {
    std::vector<library::Exed> exed;
    std::vector<library::Docu> docu;
    std::vector<library::DocuNet> docu_net;
    std::vector<library::LnkDossier> lnk_dossier;

    bool empty() const { return exed.empty() && docu.empty() && docu_net.empty() && lnk_dossier.empty(); }
};

/// Adds the new items to the library.
void transvase_nouv(const NouveauxÉléments& nouveaux, library::BiblioCtx& faits);

/// Whether a program with these name and target, in capitals, is left out of the lists.
bool filtre_exed(std::string_view nom_capitales, std::string_view cible_capitales);

/// Brings the programs in line with the shortcuts: filed programs whose shortcut is gone leave (reported),
/// unfiled ones follow their shortcut's name or leave, and programs met for the first time are offered under
/// a name of their own. Programs that the disk search filed for a request stay while their file is there.
bool mise_à_jour_exe(const Machine& machine, library::BiblioCtx& faits,
                     const ProgrammesRencontrés& rencontrés, const std::vector<DemandeRecherche>& recherches,
                     Rapport& rapport, NouveauxÉléments& nouveaux);

/// Brings the items of the desktop's subfolders in line with what the scan found.
bool mise_à_jour_lnk(library::BiblioCtx& faits, const std::vector<library::LnkDossier>& trouvés,
                     Rapport& rapport, NouveauxÉléments& nouveaux);

/// The browser's favourites as folvbook.txt gives them.
struct Favoris {
    /// Nothing when there is no favourites file or it has no section of favourites.
    std::optional<std::vector<library::DocuNet>> liste;
    /// False when folvdll.dll could not read the browser's favourites: the file, if any, is the one that an
    /// earlier call left.
    bool relus = false;
};

/// What the report says when the browser's favourites could not be read.
inline constexpr std::string_view favoris_illisibles = "Favoris illisibles";

/// Has the browser's favourites written and reads them; the library's old `net` facts go as soon as the file
/// is there. Throws RuntimeError 6005 or 6170 if folvdll.dll or its export is missing.
Favoris lit_favoris(const Machine& machine, library::BiblioCtx& faits);

/// The favourites of the file that `lire_bookmarks` reads; nothing without the marker "[divers]".
std::optional<std::vector<library::DocuNet>> lire_bookmarks(std::string_view texte);

/// Compares the favourites read from the browser with those of the library: one found cancels one known
/// with the same address (capitals), a known one not found leaves, the rest are new.
bool compare_favoris(library::BiblioCtx& faits, const std::vector<library::DocuNet>& trouvés,
                     Rapport& rapport, NouveauxÉléments& nouveaux);

/// Walks the folders for the documents of these keys, then compares them with the library's documents of
/// those keys that lie in the folders: one found cancels one known, a known one not found leaves, the rest
/// are new. Documents elsewhere are left alone.
bool mise_à_jour_docs(const Machine& machine, library::BiblioCtx& faits, const std::vector<std::string>& clés,
                      const std::vector<std::string>& dossiers, Rapport& rapport, NouveauxÉléments& nouveaux);

/// Hands the items that a first exploration left in agenda.maj to every other user whose library exists,
/// each in a library of his own, then deletes the file.
void voir_maj_autres_utilisateurs(Store& store);

/// The first exploration of the machine for the user whose library is open; also the global update. It
/// merges into that library, saves it and hands what it found to the other users.
void init_biblio_ctx(Store& store, Rapport& rapport);

} // namespace kavel::store
