#pragma once

// What the speech side can hand in as recognised: the phrases of the shell's vocabulary, and the
// assistant's name followed by each name of the current user's library, the names that a recogniser's
// vocabulary holds. A phrase typed without capitals or accents is handed in as the vocabulary spells it.

#include <string>
#include <string_view>
#include <vector>

#include "platform/os/files.h"

namespace kavel::kvparole {

class VocabulaireReconnu {
public:
    /// Reads kavel.min, biblio.uti and the current user's library (else the master user's) from the
    /// current folder. A file that is missing or unreadable adds nothing; a bad line ends its file.
    static VocabulaireReconnu lu(os::Files& fichiers);

    /// The phrase as the vocabulary spells it when it is one of its phrases but for letter case, accents
    /// and blanks, an answer by number included; otherwise the phrase as typed, without its outer blanks.
    std::string orthographe(std::string_view tapée) const;

    std::vector<std::string> phrases;
    /// The spoken forms of an answer by number, such as "Réponse N", N standing for the number.
    std::vector<std::string> par_numéro;
};

} // namespace kavel::kvparole
