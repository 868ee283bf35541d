#pragma once

#include "engine/consultation.h"

#include <optional>
#include <vector>

// The operations of the inference core that its topics call on each other. Walks over the base's records
// take references, never record references, and stop once the open base has been replaced.

namespace kavel::engine {

enum class Mode : std::uint8_t {
    arrière,      ///< Pursue premise entities without a value: backward chaining, questions.
    avant_pur,    ///< On the known values only.
    vérification1 ///< The premise may still hold: it holds, or its entity is undecided.
};

// Rule states and counts.
void donne_état(Consultation& c, RègleRef r);
/// The category of a rule whose second count of unknowns is `inconnues_dm`, measured against `total` less
/// the entities that do not count for it.
std::int32_t catégorie_sans_inconnu(Consultation& c, RègleRef r, std::int32_t inconnues_dm,
                                    std::int32_t total);
void décrémente_inconnues(Consultation& c, EntitéRef e, bool décr);
void décrémente_inconnues_et_candidature_diff(Consultation& c, EntitéRef e, const Valeur& symbole);
void règle_tirée(Consultation& c, RègleRef r);
void candidature(Consultation& c, EntitéRef e);

// Premises.
bool règle(Consultation& c, RègleRef r, Mode mode);
bool prémisse(Consultation& c, Mode mode, const Valeur& p);
/// The premises in order; `surveillée` must stay without a value (or `ind`) before each one.
bool règle_prémisses(Consultation& c, Mode mode, EntitéRef surveillée, const std::vector<Valeur>& prémisses);

// Pure forward chaining.
void chainage_avant_pur(Consultation& c);
void chainage_avant_pur0(Consultation& c);
void chainage_avant_pur1(Consultation& c, EntitéRef e);
void déclenche_règle_avant_pur1(Consultation& c, RègleRef r);
void chainage_avant_pur_redirection(Consultation& c);

// Updates of the known values.
void maj_base(Consultation& c, EntitéRef e, const Valeur& valeur, Origine origine, RègleRef source);
/// The one value that the differences held for the entity leave, if they exclude every other.
std::optional<SymboleRef> valeur_par_élimination(const Consultation& c, EntitéRef e);
/// When the differences leave one possible value, it is deduced by elimination.
void vérif_différences(Consultation& c, EntitéRef e);

// Conclusions.
void déclenche_conclusions(Consultation& c, RègleRef r, const std::vector<Valeur>& conclusions);
struct Informante {
    EntitéRef entité;
    Valeur valeur;
};
std::optional<Informante> une_conclusion_informante(Consultation& c, const std::vector<Valeur>& conclusions);
/// Reads a proposition file beside the base, each line as the user's statement.
bool lis_propositions(Consultation& c, const std::string& nom);

// Rule selection and backward chaining.
bool déclenche_meilleure_règle(Consultation& c, EntitéRef e, const Valeur& valeur);
bool déclenche_meilleure_règlebis(Consultation& c, EntitéRef e, const std::vector<SymboleRef>& admises);
bool déclenche_meilleure_règle_avant(Consultation& c);
void charr(Consultation& c, EntitéRef e);
bool chainage_arrière1(Consultation& c, EntitéRef e, const Valeur& attendue);
/// `genre` is the kind that steers the rule search, the entity's own by default.
bool chainage_arrière3(Consultation& c, EntitéRef e, const std::vector<SymboleRef>& cherchées,
                       std::optional<Type> genre = std::nullopt);
bool commande(Consultation& c, EntitéRef e);

/// Goes on with a consultation that was started or returned to.
void continue_consultation(Consultation& c);

// Questions.
bool question2(Consultation& c, EntitéRef e);

// Answer modifications (revision).
bool déclenche_modifications(Consultation& c);

} // namespace kavel::engine
