#pragma once

#include "engine/consultation.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Changing the user's answers while a consultation runs: the changes held until the next step, the revision
// of the rules that used what changed, the cancellation of what they had concluded, the deriving again of
// what they withdrew, and two operations kept for bases that call them by hand.

namespace kavel::engine {

/// Holds the change of the answer of `e` to `valeur` (or its cancellation, `annulé`) until the next step.
/// A system value that the user had left undetermined is not changed this way: the explanation text tells
/// why instead. Changes of values from outside the consultation are kept last. Always succeeds.
void réserve_insère_base(Consultation& c, EntitéRef e, const Valeur& valeur);

/// `liste` with `nouvelle` placed before the first change of a value from outside the consultation, or at
/// its end when there is none or when `nouvelle` changes such a value itself.
std::vector<Affectation> append_avec_bs(const Consultation& c, std::vector<Affectation> liste,
                                        const Affectation& nouvelle);

/// Derives again, on the known values alone and without any question, the entities that wait in
/// `entité_arrière_pur_réserve`, with pure forward chaining before and after. Empties that reserve.
void chainage_arrière_pur_partiel(Consultation& c);

/// Tries, in order, every rule that concludes on `e`, unless `e` has a value other than `ind`.
void chainage_arrière_pur(Consultation& c, EntitéRef e);

/// How rules are revised: after a changed answer, an entity that the user answered himself is spared;
/// after a cancellation, every entity concluded is cancelled.
enum class ModeRévision : std::uint8_t { modif, annul };

/// Puts each rule back in play and undoes its conclusions, in order. Always succeeds.
void modification_annulation_règle(Consultation& c, ModeRévision mode, const std::vector<RègleRef>& règles);
/// Marks the entity concluded by `r` for cancellation, once per pair.
void maj_entité_à_annuler(Consultation& c, EntitéRef e, RègleRef r);
/// Removes the pending goal on `e`, else the goal set aside on it; false when it has neither.
bool enlève_roravezue_sur_ou_écartée(Consultation& c, EntitéRef e);
/// Puts a rule out of play back in play when its premises may still hold.
void règle_réintroduite(Consultation& c, RègleRef r);
/// Marks for cancellation the entities that a procedure conclusion of `r` had set.
void annulation_règle_proc(Consultation& c, RègleRef r, const std::vector<EntitéRef>& entités);

/// What the revision needs of an entity: its name, its option text and the rules that depend on it, each
/// once, in the reverse order of their first appearance among its premises. Nothing for a reference to no
/// entity.
struct Dépendance {
    std::string nom;
    std::string option;
    std::vector<RègleRef> règles;
};
std::optional<Dépendance> ref_term_lrp(const Consultation& c, EntitéRef e);
/// Gives each rule back the unknown premise that the value's arrival had taken.
void incrémente_inconnues(Consultation& c, EntitéRef e, const std::string& option, const Valeur& valeur,
                          const std::vector<RègleRef>& règles);
/// The same for the rules that a withdrawn difference of `e` from `valeur` had lowered.
void incrémente_inconnues_ds_ann(Consultation& c, EntitéRef e, const Valeur& valeur);
/// Forgets the contradictions about the entity.
void retire_les_contradictions(Consultation& c, EntitéRef e);
/// Cancels the marked entities, first marked first, with what the revision of their own rules marks.
void annulation_entité(Consultation& c);
/// Every goal set aside becomes pending again, in order.
void restitue_les_roravezues(Consultation& c);

/// Prepares the question of `e` again without putting it, in the mode "normal"; false for any other mode.
/// A deduced value is left alone.
bool modification(Consultation& c, std::string_view mode, EntitéRef e);

/// The lines of a text and their count plus two.
struct Taille {
    int compte = 0;
    std::vector<std::string> lignes;

    bool operator==(const Taille&) const = default;
};
Taille taille(std::string_view texte);

} // namespace kavel::engine
