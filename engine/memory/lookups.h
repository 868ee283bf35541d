#pragma once

#include "engine/consultation.h"

#include <optional>

// Reading and bookkeeping of the working memory shared by the engine's topics.

namespace kavel::engine {

/// The first known value of the entity.
const Connue* trouve_base(const Consultation& c, EntitéRef e);
/// The first known value, unless it is `ind`.
std::optional<Valeur> trouve_base_non_ind(const Consultation& c, EntitéRef e);
/// Some known value of the entity equals this one as terms.
bool trouve_base_valeur(const Consultation& c, EntitéRef e, const Valeur& valeur);
/// The first known value that came this way.
const Connue* première_valeur(const Consultation& c, EntitéRef e, Origine origine);
/// The first known value of this form.
std::optional<Valeur> trouve_base_forme(const Consultation& c, EntitéRef e, Forme forme);
bool pas_de_b(const Consultation& c, EntitéRef e);
/// No known value, or some known value is `ind`.
bool pas_de_b_ou_ind(const Consultation& c, EntitéRef e);
/// Has no value or only `ind`: a conclusion on it still informs.
bool conclusion_informante(const Consultation& c, EntitéRef e);

bool une_contradiction(const Consultation& c);
/// Records the contradiction unless one is already recorded.
void maj_contradiction(Consultation& c, const Contradiction& contradiction);
bool contradiction_déjà_notée(const Consultation& c, const Contradiction& contradiction);

bool question_en_attente(const Consultation& c);
bool but_en_attente(const Consultation& c, EntitéRef e);
/// Withdraws the goal, recording it as set aside; false when it was no goal.
bool retire_roravezue_sur(Consultation& c, EntitéRef e);
void annule_les_roravezues(Consultation& c);

/// Queues the entity for pure forward chaining unless it waits there already.
void maj_entité_chainage_avant_pur(Consultation& c, EntitéRef e);

void raz_porque(Consultation& c);
void maj_porque(Consultation& c, RègleRef r, EntitéRef e, const Valeur& valeur);
/// False when there is no why-chain.
bool retire_porque(Consultation& c, EntitéRef e);
bool dans_porque(const Consultation& c, EntitéRef e);

/// The rule's counts are in play.
inline bool déclenchable(État état)
{
    return état != État::hors_jeu;
}

} // namespace kavel::engine
