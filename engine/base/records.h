#pragma once

#include "engine/base/valeur.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kavel::engine {

/// `cont`: a constraint on the answers to a question.
struct Contrainte {
    enum class Genre : std::uint8_t { d, é, inf, inf_é, sup, sup_é, unité, cbdt };

    Genre genre = Genre::d;
    Valeur valeur;     ///< The operand; `d(ind)` and `d(inc)` forbid the undetermined answer.
    std::string texte; ///< Of `unité` and `cbdt`, which have no operand.

    bool operator==(const Contrainte&) const = default;
};

/// The kind letter of an entity: "b", "s", "r" (also for dates and times), or one that the engine does not
/// know.
enum class Type : std::uint8_t { booléen, symbolique, réel, autre };

/// The comment that goes with one value of an entity, or with any when the value is `vide`.
struct CommentaireDeValeur {
    Valeur valeur;
    std::vector<RefString> morceaux; ///< `ref_bidon` stands for the text of the entity's value.

    bool operator==(const CommentaireDeValeur&) const = default;
};

/// A base may lack any of these, which is not the same as an empty one.
struct Commentaires {
    std::optional<std::string> question; ///< Goes with the question.
    std::optional<std::string> valeur;   ///< Spoken when the entity receives a value.
    std::optional<std::vector<CommentaireDeValeur>> par_valeur;

    bool operator==(const Commentaires&) const = default;
};

/// `x`: a rule that concludes on an entity, with what it concludes (`v`, `f`, a constant, `y`, `cl` or the
/// `proc`).
struct Concluante {
    Valeur valeur;
    RègleRef règle;

    bool operator==(const Concluante&) const = default;
};

/// One pair of a candidate list: a premise form and the rules that hold it.
/// In place of the form may stand one of the markers `smbnil` and `vide`.
struct Groupe {
    Valeur prémisse;
    std::vector<RègleRef> règles;

    bool operator==(const Groupe&) const = default;
};

/// The option letter in an option text: the text without a leading "S".
constexpr std::string_view décompose_option(std::string_view option)
{
    return option.starts_with('S') ? option.substr(1) : option;
}

/// Something that a consultation finds a value for. Never changed by the engine.
struct Entité {
    std::string nom;
    std::string négation; ///< Empty when the base gives no negative wording.
    Commentaires commentaires;
    std::vector<Contrainte> contraintes;
    std::string question; ///< Blank when the question is to be built from the name.
    Type type = Type::booléen;
    std::string option;
    std::vector<SymboleRef> valeurs; ///< The possible values, in the order offered.
    std::vector<Concluante> concluantes;
    std::vector<RègleRef> utilisatrices; ///< Each rule that has the entity in its premises, once.
    std::vector<Groupe> candidates;

    /// Whether the option letter is one of `lettres`, as in `option_parmi("iva")`.
    bool option_parmi(std::string_view lettres) const
    {
        const std::string_view lettre = décompose_option(option);
        return lettre.size() == 1 && lettres.find(lettre.front()) != std::string_view::npos;
    }

    bool operator==(const Entité&) const = default;
};

enum class État : std::uint8_t {
    hors_jeu,      ///< Fired, or unable to fire any more.
    en_jeu,        ///< May still fire.
    sélectionnable ///< In play, and offered to forward selection.
};

/// The part of a rule that a consultation rewrites.
struct Compteurs {
    État état = État::en_jeu;
    std::int32_t inconnues = 0;    ///< `npi`: entities of the premises that are still unknown.
    std::int32_t inconnues_dm = 0; ///< `npid`: those of them whose option letter is "d" or "m".
    std::int32_t catégorie = 0;

    bool operator==(const Compteurs&) const = default;
};

struct Règle {
    std::string nom;
    std::vector<Valeur> conclusions; ///< In firing order.
    std::vector<Valeur> prémisses;   ///< In testing order.
    std::int32_t total = 0; ///< Distinct entities of the premises: what the category measures against.
    Compteurs compteurs;

    bool operator==(const Règle&) const = default;
};

/// The category of a rule that has nothing left to ask.
inline constexpr std::int32_t catégorie_sans_question = 2000;

/// Ranks a rule for forward selection, lowest first: the entities left to ask, plus their percentage of the
/// total.
std::int32_t catégorie(std::int32_t inconnues_dm, std::int32_t total);

} // namespace kavel::engine
