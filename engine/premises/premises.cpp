#include "engine/inference/inference.h"
#include "engine/memory/lookups.h"
#include "engine/values/computation.h"

#include <algorithm>
#include <optional>

// A premise is tested in one of three modes. "arrière" may start backward chaining on its entity or put a
// question; success there means "pursued", not "true". The other two modes only read the known values.

namespace kavel::engine {

namespace {

bool prémisse_état(Consultation& c, Mode mode, const Valeur& p)
{
    const EntitéRef e = p.entité();
    switch (p.forme()) {
    case Forme::vr:
    case Forme::fo: {
        const Valeur x = p.is(Forme::vr) ? Valeur::v() : Valeur::f();
        if (mode == Mode::arrière)
            return base(c).entité(e).type == Type::booléen && chainage_arrière1(c, e, x);
        if (mode == Mode::avant_pur)
            return trouve_base_valeur(c, e, x);
        return trouve_base_valeur(c, e, x) || pas_de_b_ou_ind(c, e);
    }
    case Forme::c:
        if (mode == Mode::vérification1 || trouve_base_non_ind(c, e))
            return true;
        if (mode == Mode::arrière)
            return chainage_arrière3(c, e, base(c).entité(e).valeurs);
        if (trouve_base_valeur(c, e, Valeur::ind()))
            c.mémoire.consultation.connu_ou_improuvable_à_vérifier.asserte();
        return false;
    case Forme::ic: return pas_de_b(c, e);
    case Forme::im: return mode == Mode::vérification1 && pas_de_b_ou_ind(c, e);
    case Forme::id:
        if (mode == Mode::vérification1)
            return pas_de_b_ou_ind(c, e);
        if (trouve_base_valeur(c, e, Valeur::ind()))
            return true;
        if (mode == Mode::avant_pur)
            return false;
        if (dans_porque(c, e))
            return false; // Its own search is under way: nothing more to pursue.
        return chainage_arrière3(c, e, {});
    default: return false;
    }
}

/// Pursues the operand entity of a `y` premise, unless that is already under way higher up.
bool poursuit_opérande(Consultation& c, EntitéRef e, EntitéRef r, bool même_type)
{
    if (même_type && base(c).entité(r).type != base(c).entité(e).type)
        return false;
    if (dans_porque(c, r) && conclusion_informante(c, r))
        return false;
    return chainage_arrière3(c, r, même_type ? base(c).entité(r).valeurs : std::vector<SymboleRef>{});
}

/// Pursues a comparison with a list of symbols (on those symbols) or with another entity (on every value of
/// the entity, then on the other entity); nothing for an operand of any other form.
std::optional<bool> poursuit_liste_ou_entité(Consultation& c, EntitéRef e, const Valeur& v)
{
    if (v.is(Forme::l))
        return chainage_arrière3(c, e, v.symboles());
    if (v.is(Forme::y))
        return chainage_arrière3(c, e, base(c).entité(e).valeurs) &&
               poursuit_opérande(c, e, v.entité(), true);
    return std::nullopt;
}

/// In a check, a comparison whose entity, or the entity it compares with, has no value or an undetermined
/// one holds; any other is then checked on the known values alone.
bool tenue_sans_valeur(const Consultation& c, Mode& mode, EntitéRef e, const Valeur& v)
{
    if (mode != Mode::vérification1)
        return false;
    mode = Mode::avant_pur;
    return pas_de_b_ou_ind(c, e) || (v.is(Forme::y) && pas_de_b_ou_ind(c, v.entité()));
}

bool prémisse_égalité(Consultation& c, Mode mode, const Valeur& p)
{
    const EntitéRef e = p.entité();
    const Valeur& v = p.opérande();
    if (tenue_sans_valeur(c, mode, e, v))
        return true;
    if (v.is(Forme::da, Forme::he)) {
        if (!c.prémisses_sans_trace)
            c.hôte.la_trace(
                std::string(mode == Mode::arrière ? "prem égalité arrière " : "prem égalité avant pur ") +
                (v.is(Forme::da) ? "date" : "heure"));
        const Connue* b = trouve_base(c, e);
        return b != nullptr && b->valeur.forme() == v.forme() && égalité_valeur(c, b->valeur, v);
    }
    if (mode == Mode::arrière) {
        if (const auto poursuivie = poursuit_liste_ou_entité(c, e, v))
            return *poursuivie;
        return chainage_arrière1(c, e, v);
    }
    if (v.is(Forme::l)) {
        const auto s = trouve_base_forme(c, e, Forme::sy);
        return s && std::ranges::find(v.symboles(), s->symbole()) != v.symboles().end();
    }
    if (v.is(Forme::y)) {
        const Connue* a = trouve_base(c, e);
        const Connue* b = trouve_base(c, v.entité());
        return a != nullptr && b != nullptr && égalité_valeur(c, a->valeur, b->valeur);
    }
    return trouve_base_valeur(c, e, v);
}

bool diffèrent(const Consultation& c, const Valeur& a, const Valeur& b)
{
    if (a.is(Forme::da, Forme::he) || b.is(Forme::da, Forme::he))
        return !égalité_valeur(c, a, b);
    return a != b;
}

bool prémisse_différence(Consultation& c, Mode mode, const Valeur& p)
{
    const EntitéRef e = p.entité();
    const Valeur& v = p.opérande();
    if (v.is(Forme::sy)) {
        const auto& ds = c.mémoire.consultation.ds;
        if (std::ranges::any_of(ds.ids_with(e), [&](auto id) { return ds.find(id)->valeur == v; }))
            return true;
    }
    if (tenue_sans_valeur(c, mode, e, v))
        return true;
    if (mode == Mode::arrière) {
        if (const auto poursuivie = poursuit_liste_ou_entité(c, e, v))
            return *poursuivie;
        return chainage_arrière3(c, e, base(c).entité(e).valeurs);
    }
    if (v.is(Forme::l)) {
        const auto s = trouve_base_forme(c, e, Forme::sy);
        return s && std::ranges::find(v.symboles(), s->symbole()) == v.symboles().end();
    }
    const Connue* a = trouve_base(c, e);
    if (a == nullptr || a->valeur.is(Forme::ind))
        return false;
    if (v.is(Forme::y)) {
        const Connue* b = trouve_base(c, v.entité());
        // Two entities differ exactly when the equality premise would find them unequal.
        return b != nullptr && !b->valeur.is(Forme::ind) && !égalité_valeur(c, a->valeur, b->valeur);
    }
    return diffèrent(c, a->valeur, v);
}

bool compare(Forme opérateur, double gauche, double droite)
{
    switch (opérateur) {
    case Forme::inf: return gauche < droite;
    case Forme::inf_é: return gauche <= droite;
    case Forme::sup: return gauche > droite;
    case Forme::sup_é: return gauche >= droite;
    default: return false;
    }
}

bool prémisse_inég(Consultation& c, Mode mode, const Valeur& p)
{
    const EntitéRef e = p.entité();
    const Valeur& v = p.opérande();
    if (!v.is(Forme::r, Forme::y))
        return false;
    if (mode == Mode::arrière) {
        // Both sides are pursued as numbers, whatever their kinds; failing that, the left one alone.
        if (v.is(Forme::y)) {
            const EntitéRef e2 = v.entité();
            const bool déjà_cherchée = dans_porque(c, e2) && conclusion_informante(c, e2);
            if (chainage_arrière3(c, e, {}, Type::réel) && !déjà_cherchée &&
                chainage_arrière3(c, e2, {}, Type::réel))
                return true;
        }
        return chainage_arrière3(c, e, {}, Type::réel);
    }
    const auto gauche = trouve_base_valeur_d_r(c, e);
    const auto droite =
        v.is(Forme::r) ? std::optional<double>(v.réel()) : trouve_base_valeur_d_r(c, v.entité());
    if (gauche && droite && compare(p.forme(), *gauche, *droite))
        return true;
    if (mode == Mode::avant_pur)
        return false;
    return pas_de_b_ou_ind(c, e) || (v.is(Forme::y) && pas_de_b_ou_ind(c, v.entité()));
}

/// In "arrière", an `ic` premise met before this one must still be unknown.
bool prémisses_inconnues_encore(const Consultation& c, const std::vector<Valeur>& toutes, const Valeur& p)
{
    for (const Valeur& q : toutes) {
        if (q == p)
            return true;
        if (q.is(Forme::ic) && !pas_de_b(c, q.entité()))
            return false;
    }
    return true;
}

} // namespace

bool prémisse(Consultation& c, Mode mode, const Valeur& p)
{
    switch (p.forme()) {
    case Forme::vr:
    case Forme::fo:
    case Forme::c:
    case Forme::ic:
    case Forme::im:
    case Forme::id: return prémisse_état(c, mode, p);
    case Forme::é: return prémisse_égalité(c, mode, p);
    case Forme::di: return prémisse_différence(c, mode, p);
    default: return prémisse_inég(c, mode, p);
    }
}

bool règle_prémisses(Consultation& c, Mode mode, EntitéRef surveillée, const std::vector<Valeur>& prémisses)
{
    const auto génération = c.génération;
    for (const Valeur& p : prémisses) {
        if (!même_base(c, génération))
            return false;
        if (!surveillée.bidon() && !pas_de_b_ou_ind(c, surveillée))
            return false;
        if (mode == Mode::arrière && !prémisses_inconnues_encore(c, prémisses, p))
            return false;
        const bool exempte = p.is(Forme::ic, Forme::im, Forme::id) || mode != Mode::arrière;
        if (!exempte && dans_porque(c, p.entité()))
            return false;
        if (!prémisse(c, mode, p))
            return false;
    }
    return true;
}

bool règle(Consultation& c, RègleRef r, Mode mode)
{
    const std::vector<Valeur> prémisses = base(c).règle(r).prémisses;
    return règle_prémisses(c, mode, ref_bidon, prémisses);
}

} // namespace kavel::engine
