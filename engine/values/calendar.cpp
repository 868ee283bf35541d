#include "engine/values/calendar.h"
#include "platform/text/real.h"

#include <cmath>
#include <string>

namespace kavel::engine {

namespace {

constexpr int longueurs[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

/// Taken as the nearest whole year.
bool bissextile(double année)
{
    return std::fmod(std::round(année), 4.0) == 0;
}

int longueur_du_mois(int mois, double année)
{
    return mois == 2 && bissextile(année) ? 29 : longueurs[mois - 1];
}

/// Leap days from the origin's first of January to year Y's, counted the calendar's way.
double jours_bissextiles(double année, double origine)
{
    return std::floor((année + 3) / 4) - std::floor((origine + 3) / 4);
}

double jour_de_l_an(double année, double origine)
{
    return (année - origine) * 365 + jours_bissextiles(année, origine);
}

std::string nombre(double x)
{
    return text::real_text(x);
}

/// Day, month and year as written, around two of the same separator.
struct PartiesDeDate {
    std::string_view jour, mois, an;
};

std::optional<PartiesDeDate> sépare(std::string_view texte, char séparateur)
{
    const std::size_t premier = texte.find(séparateur);
    if (premier == std::string_view::npos)
        return std::nullopt;
    const std::size_t second = texte.find(séparateur, premier + 1);
    if (second == std::string_view::npos)
        return std::nullopt;
    return PartiesDeDate{texte.substr(0, premier), texte.substr(premier + 1, second - premier - 1),
                         texte.substr(second + 1)};
}

/// A year of one or two digits takes the current century; one of four is kept; any other fails.
std::optional<std::string> complète_l_année(std::string_view an, int année_courante)
{
    const std::string siècle = std::to_string(année_courante).substr(0, 2);
    if (an.size() == 2)
        return siècle + std::string(an);
    if (an.size() == 1)
        return siècle + "0" + std::string(an);
    if (an.size() == 4)
        return std::string(an);
    return std::nullopt;
}

} // namespace

std::optional<double> Calendrier::décompose_date(std::string_view texte) const
{
    for (const char séparateur : {'/', '.', '-'}) {
        const auto parties = sépare(texte, séparateur);
        if (!parties)
            continue;
        // The first separator that splits the text decides, right or wrong.
        const auto an = complète_l_année(parties->an, année_courante);
        if (!an)
            return std::nullopt;
        const auto j = text::parse_real_between_blanks(parties->jour);
        const auto m = text::parse_real_between_blanks(parties->mois);
        const auto a = text::parse_real_between_blanks(*an);
        if (!j || !m || !a || *m < 1 || *m >= 14 || *m != std::floor(*m))
            return std::nullopt;
        const int mois = static_cast<int>(*m);
        double avant = 0;
        for (int k = 1; k < mois; ++k)
            avant += longueur_du_mois(k, *a);
        // The leap days count whole years; the days of the year as written count its fraction too.
        const double o = std::round(origine);
        return jours_bissextiles(std::round(*a), o) + (*a - o) * 365 + avant + *j - 1;
    }
    return std::nullopt;
}

std::optional<std::string> Calendrier::recompose_date(double jour) const
{
    if (!std::isfinite(jour))
        return std::nullopt;
    const double o = std::round(origine);
    // A first guess of the year, then a correction by whole years.
    double année = o + std::floor(jour / 365.25);
    if (année < 999 || année > 10000)
        return std::nullopt;
    // A day goes to the next year once it is past the year's last day, a fraction of a day included.
    while (jour <= jour_de_l_an(année, o) - 1)
        année -= 1;
    while (jour > jour_de_l_an(année + 1, o) - 1)
        année += 1;
    if (année < 1000 || année > 9999)
        return std::nullopt;
    double reste = jour - jour_de_l_an(année, o) + 1;
    int mois = 1;
    while (mois < 12 && reste > longueur_du_mois(mois, année)) {
        reste -= longueur_du_mois(mois, année);
        ++mois;
    }
    return nombre(reste) + "/" + nombre(mois) + "/" + nombre(année);
}

bool Calendrier::une_date(std::string_view texte) const
{
    // Each separator in turn: the first that reads as a real day of a real month of a year in range wins.
    for (const char séparateur : {'/', '.', '-'}) {
        const auto parties = sépare(texte, séparateur);
        if (!parties)
            continue;
        const auto j = text::parse_real_between_blanks(parties->jour);
        const auto m = text::parse_real_between_blanks(parties->mois);
        const auto a = text::parse_real_between_blanks(parties->an);
        if (!j || !m || !a || *m < 1 || *m > 12 || *m != std::floor(*m))
            continue;
        const int mois = static_cast<int>(*m);
        if (*j > (mois == 2 && std::fmod(*a, 4.0) == 0 ? 29 : longueurs[mois - 1]))
            continue;
        const auto an = complète_l_année(parties->an, année_courante);
        const auto année = an ? text::parse_integer(*an) : std::nullopt;
        if (année && *année > 1799 && *année < 2200)
            return true;
    }
    return false;
}

std::optional<double> décompose_heure(std::string_view texte)
{
    const std::size_t deux_points = texte.find(':');
    if (deux_points == std::string_view::npos)
        return std::nullopt;
    const auto h = text::parse_real_between_blanks(texte.substr(0, deux_points));
    const auto m = text::parse_real_between_blanks(texte.substr(deux_points + 1));
    if (!h || !m)
        return std::nullopt;
    return *h * 60 + *m;
}

} // namespace kavel::engine
