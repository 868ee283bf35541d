#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "library/configuration.h"
#include "library/user_library.h"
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

/// The entries of one list kind other than the expertises and the folders: the spoken commands, the
/// programs of a category, or the software list of a kind ("tous" for all of them).
std::vector<std::string> retrouve_liste_softs(std::string_view genre, os::Files& fichiers,
                                              const library::ConfigBiblio& config,
                                              const library::BiblioCtx& bibliothèque,
                                              const std::optional<std::string>& utilisateur,
                                              std::string_view kavel_esp, const Vocabulaire& vocabulaire);

/// The selected folder shortcuts: folders in alphabetical order, each folder's in library order.
std::vector<std::string> liste_dossiers(const library::BiblioCtx& bibliothèque);

/// The command line of the list reader: the window to return to, the title and the entries, each
/// followed by ";". Entries that would pass the system's limit on a command line are left out.
std::string ligne_du_lecteur(std::uint32_t retour, std::string_view titre,
                             const std::vector<std::string>& entrées);

} // namespace kavel::voiceshell
