#pragma once

#include "engine/base/valeur.h"
#include "engine/values/calendar.h"

#include <optional>

namespace kavel::engine {

struct Consultation;

/// The calendar of the open base (`date_origine`) in the current year.
Calendrier calendrier(const Consultation& c);

/// The number that an entity stands for: its real, else the day number of its date, else the minutes of its
/// time.
std::optional<double> trouve_base_valeur_d_r(const Consultation& c, EntitéRef e);

/// Rounds to hundredths, halves upward.
double arrondi(double x);

/// Evaluates the expression found inside a `cl`: a real rounded to two decimals, a date or a time.
/// Fails on an entity without a number and on a result that is not finite.
std::optional<Valeur> évalue_calcul(const Consultation& c, const Valeur& calcul);

/// Equal as terms, or the same day, the same time of day, or symbols with the same text.
bool égalité_valeur(const Consultation& c, const Valeur& a, const Valeur& b);

} // namespace kavel::engine
