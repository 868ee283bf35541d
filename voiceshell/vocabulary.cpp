#include "voiceshell/vocabulary.h"

namespace kavel::voiceshell {

const ExprMin* Vocabulaire::entrée(std::string_view cat, std::string_view commande,
                                   std::string_view phrase) const
{
    return expr_min.first(
        [&](const ExprMin& e) { return e.catégorie == cat && e.commande == commande && e.phrase == phrase; });
}

const ExprMin* Vocabulaire::première(std::string_view cat, std::string_view commande) const
{
    return expr_min.first([&](const ExprMin& e) { return e.catégorie == cat && e.commande == commande; });
}

std::vector<ExprMin> Vocabulaire::toutes(std::string_view cat, std::string_view commande) const
{
    return expr_min.find_all([&](const ExprMin& e) { return e.catégorie == cat && e.commande == commande; });
}

bool Vocabulaire::est_réveil(std::string_view phrase) const
{
    return expr_min.first(
        [&](const ExprMin& e) { return e.catégorie == catégorie::réveil && e.phrase == phrase; });
}

std::optional<std::string> Vocabulaire::réveil() const
{
    if (const ExprMin* e = expr_min.first([](const ExprMin& e) { return e.catégorie == catégorie::réveil; }))
        return e->phrase;
    return std::nullopt;
}

std::optional<std::string> Vocabulaire::nom() const
{
    if (const ExprMin* e = expr_min.first(
            [](const ExprMin& e) { return e.catégorie == catégorie::identité && e.clé == "Identité"; }))
        return e->phrase;
    return std::nullopt;
}

} // namespace kavel::voiceshell
