/*
 * Checks an answer constraint by constraint, choosing the path by the answer's form: a date is
 * turned into a number and joins the reals in vérifie_réel, while symbols and truth values go to
 * vérifie_différence. Both look up a referenced entity in the working memory with trouve_base. The
 * boolean that comes back says that a constraint was dealt with, not that it holds: a broken one
 * still gives true once its texts have been found.
 */
#include "engine/questions/constraints.h"

#include "engine/memory/lookups.h"
#include "engine/texts/messages.h"
#include "engine/texts/naming.h"
#include "engine/values/computation.h"

namespace kavel::engine {

namespace {

// The order counts: message_de turns an enumerator's position into a message number, so moving or
// inserting one changes the text that is fetched.
enum class Comparaison { différent, inférieur_ou_égal, inférieur, supérieur_ou_égal, supérieur };

bool tient(double x, Comparaison op, double borne)
{
    switch (op) {
    case Comparaison::différent: return x != borne;
    case Comparaison::inférieur_ou_égal: return x <= borne;
    case Comparaison::inférieur: return x < borne;
    case Comparaison::supérieur_ou_égal: return x >= borne;
    case Comparaison::supérieur: return x > borne;
    }
    return false;
}

int message_de(Comparaison op)
{
    // différent is at position 0 and gives 52; supérieur, at position 4, gives 56.
    return 52 + static_cast<int>(op);
}

/// What a broken constraint says, with the other entity's name or the bound. No one shows it yet.
void message_contrainte(const std::string&, const std::string&) {}

/// The broken constraint's message and the name of the entity it refers to.
bool signale_entité(Consultation& c, int numéro, EntitéRef autre)
{
    const auto texte = le_wxy(c, numéro);
    const auto nom = texte ? trouve_e(c, autre) : std::nullopt;
    if (!nom)
        return false;
    message_contrainte(*texte, *nom);
    return true;
}

bool vérifie_réel(Consultation& c, double x, const Contrainte& k)
{
    Comparaison op;
    switch (k.genre) {
    case Contrainte::Genre::d: op = Comparaison::différent; break;
    case Contrainte::Genre::inf_é: op = Comparaison::inférieur_ou_égal; break;
    case Contrainte::Genre::inf: op = Comparaison::inférieur; break;
    case Contrainte::Genre::sup_é: op = Comparaison::supérieur_ou_égal; break;
    case Contrainte::Genre::sup: op = Comparaison::supérieur; break;
    default: return false;
    }
    if (k.valeur.is(Forme::y)) {
        const EntitéRef autre = k.valeur.entité();
        const Connue* connue = trouve_base(c, autre);
        // As long as the other entity has no known value there is nothing to compare with, and the
        // constraint passes.
        if (connue == nullptr)
            return true;
        if (connue->valeur.is(Forme::r) && tient(x, op, connue->valeur.réel()))
            return true;
        // A date that cannot be decomposed falls through to the message, like a failed comparison.
        if (connue->valeur.is(Forme::da))
            if (const auto jour = calendrier(c).décompose_date(connue->valeur.texte());
                jour && tient(x, op, *jour))
                return true;
        return signale_entité(c, message_de(op), autre);
    }
    if (!k.valeur.is(Forme::r))
        return false;
    if (tient(x, op, k.valeur.réel()))
        return true;
    const auto texte = le_wxy(c, message_de(op));
    if (!texte)
        return false;
    // std::to_string writes six decimals: a bound of 2.5 reads 2.500000.
    message_contrainte(*texte, std::to_string(k.valeur.réel()));
    return true;
}

/// A symbol or a truth value may only be required to differ from another entity's value.
bool vérifie_différence(Consultation& c, const Valeur& réponse, const Contrainte& k)
{
    if (k.genre != Contrainte::Genre::d || !k.valeur.is(Forme::y))
        return false;
    const EntitéRef autre = k.valeur.entité();
    const Connue* connue = trouve_base(c, autre);
    if (connue == nullptr)
        return true;
    // Symbols are compared by their text, so two references with the same text count as equal;
    // truth values are compared as whole values.
    const bool différente = réponse.is(Forme::sy)
                                ? connue->valeur.is(Forme::sy) && base(c).texte(connue->valeur.symbole()) !=
                                                                      base(c).texte(réponse.symbole())
                                : connue->valeur != réponse;
    return différente || signale_entité(c, 52, autre);
}

} // namespace

bool contraintes_respectées(Consultation& c, const Valeur& réponse,
                            const std::vector<Contrainte>& contraintes)
{
    for (const Contrainte& k : contraintes) {
        // This constraint bars the indeterminate answer, which indétermination_interdite handles
        // when the question is put; neither check below would accept it.
        if (k.genre == Contrainte::Genre::d && k.valeur.is(Forme::ind))
            continue;
        bool faite = false;
        if (réponse.is(Forme::da)) {
            const auto jour = calendrier(c).décompose_date(réponse.texte());
            faite = jour && vérifie_réel(c, *jour, k);
        } else if (réponse.is(Forme::r)) {
            faite = vérifie_réel(c, réponse.réel(), k);
        } else if (réponse.is(Forme::sy) || réponse.is(Forme::v) || réponse.is(Forme::f)) {
            faite = vérifie_différence(c, réponse, k);
        }
        // The first constraint that could not be dealt with ends the check; an empty list gives
        // true.
        if (!faite)
            return false;
    }
    return true;
}

} // namespace kavel::engine
