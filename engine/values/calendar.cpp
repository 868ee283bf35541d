#include "engine/values/calendar.h"
#include "platform/text/real.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace kavel::engine {

namespace {

constexpr int longueurs[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool bissextile(double année)
{
    return std::fmod(année, 4.0) == 0;
}

int longueur_du_mois(int mois, double année)
{
    return mois == 2 && bissextile(année) ? 29 : longueurs[mois - 1];
}

/// A real with blanks before and after, and nothing else.
std::optional<double> lis_réel(std::string_view texte)
{
    const std::string t(texte);
    const char* début = t.c_str();
    while (*début == ' ')
        ++début;
    if (*début == '\0')
        return std::nullopt;
    char* fin = nullptr;
    const double x = std::strtod(début, &fin);
    if (fin == début)
        return std::nullopt;
    while (*fin == ' ')
        ++fin;
    if (*fin != '\0' || !std::isfinite(x))
        return std::nullopt;
    return x;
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

} // namespace

std::optional<double> Calendrier::décompose_date(std::string_view texte) const
{
    for (const char séparateur : {'/', '.', '-'}) {
        const std::size_t premier = texte.find(séparateur);
        if (premier == std::string_view::npos)
            continue;
        const std::size_t second = texte.find(séparateur, premier + 1);
        if (second == std::string_view::npos)
            continue;
        std::string an(texte.substr(second + 1));
        const std::string siècle = std::to_string(année_courante).substr(0, 2);
        if (an.size() == 2)
            an.insert(0, siècle);
        else if (an.size() == 1)
            an.insert(0, siècle + "0");
        else if (an.size() != 4)
            return std::nullopt;
        const auto j = lis_réel(texte.substr(0, premier));
        const auto m = lis_réel(texte.substr(premier + 1, second - premier - 1));
        const auto a = lis_réel(an);
        if (!j || !m || !a || *m < 1 || *m >= 14 || *m != std::floor(*m))
            return std::nullopt;
        const int mois = static_cast<int>(*m);
        double avant = 0;
        for (int k = 1; k < mois; ++k)
            avant += longueur_du_mois(k, *a);
        const double o = std::round(origine);
        return jour_de_l_an(std::round(*a), o) + avant + *j - 1;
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
    while (jour < jour_de_l_an(année, o))
        année -= 1;
    while (jour >= jour_de_l_an(année + 1, o))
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
    const auto jour = décompose_date(texte);
    if (!jour)
        return false;
    const auto recomposée = recompose_date(*jour);
    if (!recomposée)
        return false;
    const auto année = std::stod(recomposée->substr(recomposée->rfind('/') + 1));
    return année >= 1800 && année <= 2199 && décompose_date(*recomposée) == jour &&
           *recomposée == nombre(std::stod(std::string(texte.substr(0, texte.find_first_of("/.-"))))) +
                              recomposée->substr(recomposée->find('/'));
}

std::optional<double> décompose_heure(std::string_view texte)
{
    const std::size_t deux_points = texte.find(':');
    if (deux_points == std::string_view::npos)
        return std::nullopt;
    const auto h = lis_réel(texte.substr(0, deux_points));
    const auto m = lis_réel(texte.substr(deux_points + 1));
    if (!h || !m)
        return std::nullopt;
    return *h * 60 + *m;
}

} // namespace kavel::engine
