#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace kavel::engine {

/// Dates as day numbers. Every fourth year is a leap year, 1900 and 2100 too: rules hold day numbers counted
/// that way.
struct Calendrier {
    static constexpr double origine_par_défaut = 1900;

    double origine = origine_par_défaut; ///< The year whose first of January is day 0.
    int année_courante = 2000;           ///< Lends its century to years of one or two digits.

    /// Reads day/month/year, separated by "/", "." or "-". A day past the end of its month runs on into the
    /// next.
    std::optional<double> décompose_date(std::string_view texte) const;
    /// Writes day/month/year without leading zeros. Fails outside the years 1000 to 9999.
    std::optional<std::string> recompose_date(double jour) const;
    /// The stricter test: the day fits its month and the year lies in 1800 to 2199.
    bool une_date(std::string_view texte) const;
};

/// The minutes since midnight of "hours:minutes", with no test of range.
std::optional<double> décompose_heure(std::string_view texte);

} // namespace kavel::engine
