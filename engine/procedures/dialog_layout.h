#pragma once

#include "engine/host.h"
#include "platform/os/geometry.h"

#include <string>
#include <vector>

// The run-time procedure dialog laid out, for the window library to build as it stands.

namespace kavel::engine {

enum class GenreÉlément {
    libellé,    ///< Static text, left-aligned.
    valeur,     ///< A read-only field with a border, out of the Tab order.
    séparateur, ///< A horizontal line one unit high.
    bouton,     ///< A push button.
    saisie,     ///< An edit field with a border.
    liste,      ///< A drop-down list that allows only a choice among its items.
};

struct ÉlémentDuDialogue {
    GenreÉlément genre = GenreÉlément::libellé;
    int identifiant = 0;
    /// Left, top, right, bottom in dialog units of the dialog's font.
    os::Rect rectangle;
    std::string texte;
    std::vector<std::string> choix; ///< The items of a list, in order.
    bool retour_à_la_ligne = true;  ///< Whether a label may wrap.

    friend bool operator==(const ÉlémentDuDialogue&, const ÉlémentDuDialogue&) = default;
};

struct DispositionDuDialogue {
    /// From the owner's client area.
    os::Rect cadre;
    /// In the order of creation, which is also the Tab order.
    std::vector<ÉlémentDuDialogue> éléments;
};

namespace identifiants_du_dialogue {
inline constexpr int confirmer = 101;
inline constexpr int annuler = 102;
inline constexpr int libellé = 10;
/// The input of the i-th asked entity is `premier_champ + i`, i from 0; the focus starts on it.
inline constexpr int premier_champ = 501;
} // namespace identifiants_du_dialogue

DispositionDuDialogue disposition_du_dialogue(const DialogueProcédure& dialogue);

} // namespace kavel::engine
