#include "engine/inference/inference.h"
#include "engine/memory/lookups.h"
#include "engine/nesting.h"

// Backward chaining establishes the value of one entity: it asks the user when the entity may be asked,
// otherwise it takes up the best rules that conclude on it. Nothing fires here.

namespace kavel::engine {

namespace {

constexpr int code_trop_profond = 6300;

/// One level of pursuit; a goal deeper than the limit is an error, not a crash.
Niveau profondeur_de(Consultation& c, std::source_location where = std::source_location::current())
{
    return Niveau(c.profondeur, Borne{c.profondeur_maximale, code_trop_profond, "raisonnement trop profond"},
                  where);
}

bool a_la_valeur(const Consultation& c, EntitéRef e, const Valeur& attendue)
{
    const auto v = trouve_base_non_ind(c, e);
    return v && *v == attendue;
}

/// Tries the rules that conclude the expected value; looks at the value again after each attempt.
bool chainage_arrière2_valeur(Consultation& c, EntitéRef e, const Valeur& attendue)
{
    if (a_la_valeur(c, e, attendue))
        return true;
    if (une_contradiction(c))
        return false;
    const Type type = base(c).entité(e).type;
    const bool accordée = (type == Type::booléen && attendue.is(Forme::v, Forme::f)) ||
                          (type == Type::symbolique && attendue.is(Forme::sy)) ||
                          (type == Type::réel && attendue.is(Forme::r));
    if (!accordée)
        return false;
    if (déclenche_meilleure_règle(c, e, attendue))
        return true;
    return a_la_valeur(c, e, attendue);
}

/// Tries the rules that conclude any admissible value.
bool chainage_arrière2(Consultation& c, EntitéRef e, const std::vector<SymboleRef>& cherchées, Type type)
{
    if (trouve_base_non_ind(c, e))
        return true;
    if (type == Type::booléen) {
        if (!une_contradiction(c) && déclenche_meilleure_règle(c, e, Valeur::v()))
            return true;
        if (trouve_base_non_ind(c, e))
            return true;
        if (!une_contradiction(c) && déclenche_meilleure_règle(c, e, Valeur::f()))
            return true;
        return trouve_base_non_ind(c, e).has_value();
    }
    if (type == Type::symbolique && !une_contradiction(c)) {
        déclenche_meilleure_règlebis(c, e, cherchées);
        return !pas_de_b(c, e);
    }
    if (type == Type::réel && !une_contradiction(c)) {
        déclenche_meilleure_règlebis(c, e, {});
        return !pas_de_b(c, e);
    }
    return trouve_base_non_ind(c, e).has_value();
}

/// What both entry points of premise evaluation do before their own cases; false when they must stop.
bool peut_poursuivre(Consultation& c)
{
    if (c.mémoire.consultation.fin_de_consultation_provoquée || question_en_attente(c))
        return false;
    chainage_avant_pur0(c);
    return true;
}

bool demande(Consultation& c, EntitéRef e)
{
    c.mémoire.consultation.question2_tentée.append({e});
    c.mémoire.consultation.fin_de_consultation.retire_tous();
    return question2(c, e);
}

bool demandable(const Consultation& c, EntitéRef e)
{
    return !but_en_attente(c, e) && !base(c).entité(e).option_parmi("iva");
}

} // namespace

bool chainage_arrière1(Consultation& c, EntitéRef e, const Valeur& attendue)
{
    const Niveau profondeur = profondeur_de(c);
    if (!peut_poursuivre(c))
        return false;
    const Connue* connue = trouve_base(c, e);
    if (connue != nullptr && connue->valeur.is(Forme::ind) && !une_contradiction(c))
        return chainage_arrière2_valeur(c, e, attendue);
    if (connue != nullptr)
        return connue->valeur == attendue;
    if (une_contradiction(c))
        return false;
    if (demandable(c, e) && demande(c, e))
        return true;
    return chainage_arrière2_valeur(c, e, attendue);
}

bool chainage_arrière3(Consultation& c, EntitéRef e, const std::vector<SymboleRef>& cherchées,
                       std::optional<Type> genre)
{
    const Type type = genre.value_or(base(c).entité(e).type);
    const Niveau profondeur = profondeur_de(c);
    if (!peut_poursuivre(c))
        return false;
    const Connue* connue = trouve_base(c, e);
    if (connue != nullptr && connue->valeur.is(Forme::ind) && !une_contradiction(c))
        return chainage_arrière2(c, e, cherchées, type);
    if (connue != nullptr)
        return true;
    if (une_contradiction(c))
        return false;
    if (demandable(c, e) && demande(c, e))
        return true;
    return chainage_arrière2(c, e, cherchées, type);
}

void charr(Consultation& c, EntitéRef e)
{
    const Niveau profondeur = profondeur_de(c);
    const std::vector<SymboleRef> valeurs = base(c).entité(e).valeurs;
    if (chainage_arrière2(c, e, valeurs, base(c).entité(e).type))
        return;
    if (c.base && c.base->holds(e)) {
        const auto& b = c.mémoire.consultation.b;
        for (const auto id : b.ids_with(e))
            if (b.find(id)->valeur.is(Forme::ind) && b.find(id)->origine == Origine::i)
                return;
    }
    if (!une_contradiction(c))
        c.mémoire.consultation.chaînage_arrière_entité.clear();
}

} // namespace kavel::engine
