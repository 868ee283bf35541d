/*
 * Calculations over the entities' held values are done in plain numbers: days for dates, minutes
 * for times. `évalue` walks the expression and counts the date and time leaves, and
 * `évalue_calcul` uses the parity of those counts to decide whether the number is written back as
 * a date, a time or a rounded real. The calendar is rebuilt from the consultation at each call, so
 * a changed origin or clock year takes effect at the next one.
 */
#include "engine/values/computation.h"

#include "engine/consultation.h"
#include "engine/memory/lookups.h"

#include <cmath>
#include <cstdio>

namespace kavel::engine {

namespace {

struct Résultat {
    double nombre = 0;
    int dates = 0;  ///< Leaves that were dates.
    int heures = 0; ///< Leaves that were times.
};

std::optional<Résultat> évalue(const Consultation& c, const Calendrier& calendrier, const Valeur& x,
                               int profondeur)
{
    // Bounds the recursion, so an expression nested deeper than this fails instead of exhausting
    // the stack.
    if (profondeur > 1000)
        return std::nullopt;
    if (x.is(Forme::r))
        return Résultat{x.réel()};
    if (x.is(Forme::y)) {
        const EntitéRef e = x.entité();
        // The held value is tried as a real, then a date, then a time. An entity with none of
        // these, or with a text that cannot be read, makes the whole calculation fail.
        if (const auto r = trouve_base_forme(c, e, Forme::r))
            return Résultat{r->réel()};
        if (const auto d = trouve_base_forme(c, e, Forme::da))
            if (const auto jour = calendrier.décompose_date(d->texte()))
                return Résultat{*jour, 1, 0};
        if (const auto h = trouve_base_forme(c, e, Forme::he))
            if (const auto minutes = décompose_heure(h->texte()))
                return Résultat{*minutes, 0, 1};
        return std::nullopt;
    }
    if (!x.is(Forme::plus, Forme::moins, Forme::mult, Forme::div))
        return std::nullopt;
    const auto a = évalue(c, calendrier, x.gauche(), profondeur + 1);
    if (!a)
        return std::nullopt;
    const auto b = évalue(c, calendrier, x.droite(), profondeur + 1);
    if (!b)
        return std::nullopt;
    // The counts add up whatever the operation, a subtraction included.
    Résultat r{0, a->dates + b->dates, a->heures + b->heures};
    switch (x.forme()) {
    case Forme::plus: r.nombre = a->nombre + b->nombre; break;
    case Forme::moins: r.nombre = a->nombre - b->nombre; break;
    case Forme::mult: r.nombre = a->nombre * b->nombre; break;
    default: r.nombre = a->nombre / b->nombre; break;
    }
    // Catches a division by zero, which gives an infinity or a NaN, and any overflow.
    if (!std::isfinite(r.nombre))
        return std::nullopt;
    return r;
}

} // namespace

// Rounds to hundredths, halves upwards: 0.125 gives 0.13 and -0.125 gives -0.12.
double arrondi(double x)
{
    const double entier = std::trunc(x);
    const double fraction = x - entier;
    const double centièmes = std::floor(fraction * 100.0 + 0.5);
    // Below this bound `entier * 100` stays under 1e15, where a double holds whole numbers
    // exactly. Above it the product could lose digits, so the hundredths are added separately.
    if (std::fabs(x) < 1e13)
        return (entier * 100.0 + centièmes) / 100.0;
    return entier + centièmes / 100.0;
}

Calendrier calendrier(const Consultation& c)
{
    Calendrier calendrier;
    if (c.mémoire.consultation.date_origine)
        calendrier.origine = *c.mémoire.consultation.date_origine;
    calendrier.année_courante = c.hôte.horloge().now().year;
    return calendrier;
}

// Tries the forms in the same order as `évalue`, for a single entity, and does not round.
std::optional<double> trouve_base_valeur_d_r(const Consultation& c, EntitéRef e)
{
    if (const auto r = trouve_base_forme(c, e, Forme::r))
        return r->réel();
    if (const auto d = trouve_base_forme(c, e, Forme::da))
        if (const auto jour = calendrier(c).décompose_date(d->texte()))
            return jour;
    if (const auto h = trouve_base_forme(c, e, Forme::he))
        return décompose_heure(h->texte());
    return std::nullopt;
}

std::optional<Valeur> évalue_calcul(const Consultation& c, const Valeur& calcul)
{
    const Calendrier cal = calendrier(c);
    const auto r = évalue(c, cal, calcul, 0);
    if (!r)
        return std::nullopt;
    // A date plus 30 has one date leaf and stays a date; a date minus a date has two and becomes a
    // number of days. With one date and one time both counts are odd, and the result is a real.
    if (r->dates % 2 == 1 && r->heures % 2 == 0) {
        const auto texte = cal.recompose_date(r->nombre);
        if (!texte)
            return std::nullopt;
        return Valeur::da(*texte);
    }
    if (r->heures % 2 == 1 && r->dates % 2 == 0) {
        // 8:30 plus 45 is 510 + 45 = 555 minutes, written `9:15`. Minutes get no leading zero, so
        // 545 gives `9:5`, and hours do not wrap at midnight: 1500 gives `25:0`.
        const double minutes = std::trunc(r->nombre);
        char texte[48];
        std::snprintf(texte, sizeof texte, "%.0f:%.0f", std::trunc(minutes / 60), std::fmod(minutes, 60));
        return Valeur::he(texte);
    }
    return Valeur::r(arrondi(r->nombre));
}

bool égalité_valeur(const Consultation& c, const Valeur& a, const Valeur& b)
{
    if (a == b)
        return true;
    // Dates are compared by day and times by minutes, so `1/2/2000` equals `01.02.2000` and `8:5`
    // equals `8:05`. A text that cannot be read equals nothing but an equal value, caught above.
    if (a.is(Forme::da) && b.is(Forme::da)) {
        const Calendrier cal = calendrier(c);
        const auto x = cal.décompose_date(a.texte());
        const auto y = cal.décompose_date(b.texte());
        return x && y && *x == *y;
    }
    if (a.is(Forme::he) && b.is(Forme::he)) {
        const auto x = décompose_heure(a.texte());
        const auto y = décompose_heure(b.texte());
        return x && y && *x == *y;
    }
    // Two different references may carry the same text. Both are checked with `holds` before their
    // texts are read from the base.
    if (a.is(Forme::sy) && b.is(Forme::sy) && c.base)
        return c.base->holds(a.symbole()) && c.base->holds(b.symbole()) &&
               c.base->texte(a.symbole()) == c.base->texte(b.symbole());
    return false;
}

} // namespace kavel::engine
