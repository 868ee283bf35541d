#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/configuration.h"
#include "library/user_library.h"
#include "platform/facts/table.h"
#include "platform/os/files.h"
#include "voiceshell/vocabulary.h"

namespace kavel::voiceshell {

/// One name that the assistant can list, with its kind: a documents tab, "prog" (the user's recogniser
/// vocabulary) or "base" (the general vocabulary).
struct Soft {
    std::string genre, nom;
    bool operator==(const Soft&) const = default;
};

/// The width of one expression in a vocabulary file.
inline constexpr std::size_t largeur_expression = 100;

/// The software list, in alphabetical order of the folded names, equal names in the order collected: the
/// selected documents tab by tab, then the expressions of the user's recogniser vocabulary (U.asr, else
/// genkavel.asr) and of genkavel.min, each name once, with the CD tracks grouped. Only the first line of a
/// vocabulary file counts; a missing file is a runtime file error.
std::vector<Soft> liste_softs(os::Files& fichiers, const library::ConfigBiblio& config,
                              const library::BiblioCtx& bibliothèque,
                              const std::optional<std::string>& utilisateur, std::string_view kavel_esp,
                              const Vocabulaire& vocabulaire);

/// What stands in front of each name of a list as it is built and traced.
inline constexpr std::string_view marque_d_entrée = "\x95 ";
/// The list reader shows a kind of software by pages of this many entries.
inline constexpr std::size_t entrées_par_page = 12;

/// The entries of one list kind other than the expertises and the folders: the spoken commands, the
/// marked programs of a category, or the marked software list of a kind ("tous" for all of them), each
/// kind filled up with empty entries to whole pages.
std::vector<std::string> retrouve_liste_softs(std::string_view genre, os::Files& fichiers,
                                              const library::ConfigBiblio& config,
                                              const library::BiblioCtx& bibliothèque,
                                              const std::optional<std::string>& utilisateur,
                                              std::string_view kavel_esp, const Vocabulaire& vocabulaire);

/// The names that the list reader gets from built entries: no empty entries, no marks.
std::vector<std::string> noms_à_lire(const std::vector<std::string>& entrées);

/// The selected folder shortcuts: folders in alphabetical order, each folder's in library order.
std::vector<std::string> liste_dossiers(const library::BiblioCtx& bibliothèque);

/// The command line of the list reader: the window to return to, the title and the entries, each
/// followed by ";". Entries that would pass the system's limit on a command line are left out.
std::string ligne_du_lecteur(std::uint32_t retour, std::string_view titre,
                             const std::vector<std::string>& entrées);

/// A spoken function of the programs-list program, without the assistant's name.
struct FonctionPc {
    std::string nom;
    static constexpr auto functor = "fonction_pc";
    auto fields() { return std::tie(nom); }
};
struct ListeSoftsVidezora {
    std::string nom;
    std::vector<std::string> noms;
    static constexpr auto functor = "liste_softs_videzora";
    auto fields() { return std::tie(nom, noms); }
};
/// videzora.lst, which the programs-list program reads.
struct ListeProgrammes {
    facts::Table<FonctionPc> fonction_pc;
    facts::Table<ListeSoftsVidezora> liste_softs_videzora;
    static constexpr auto fichier = "videzora.lst";
    auto tables() { return std::tie(fonction_pc, liste_softs_videzora); }
};

/// The spoken expressions of the user's library and the functions made of them and of genkavel.min, whose
/// whole text is `genkavel_min`.
struct VocabulaireGénéré {
    std::vector<std::string> expressions;
    ListeProgrammes liste;
};
VocabulaireGénéré retrouve_liste_softs_videzora(std::string_view genkavel_min,
                                                const library::BiblioCtx& bibliothèque,
                                                const Vocabulaire& vocabulaire);

} // namespace kavel::voiceshell
