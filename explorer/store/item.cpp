/*
 * Tells what name a list shows for an item and what target the item has, by handing the variant to
 * the function for the kind it holds. The results are views and references, not copies, so the
 * item has to outlive them.
 */
#include "explorer/store/item.h"

namespace kavel::store {

namespace {

/// What follows the last folder separator.
std::string_view nom_de_fichier(std::string_view chemin)
{
    // A colon ends the folder part too: "C:a.txt" gives "a.txt", as "C:\docs\a.txt" does.
    const auto séparateur = chemin.find_last_of("\\:");
    return séparateur == std::string_view::npos ? chemin : chemin.substr(séparateur + 1);
}

struct Cible {
    const std::string& operator()(const library::Exed& e) const { return e.cible; }
    const std::string& operator()(const library::Exe& e) const { return e.cible; }
    const std::string& operator()(const library::Docu& d) const { return d.chemin; }
    const std::string& operator()(const library::LnkDossier& l) const { return l.cible; }
    const std::string& operator()(const library::DocuNet& n) const { return n.url; }
};

} // namespace

std::string_view nom_affiché(const Élément& élément)
{
    // A new kind of fact needs an overload of its own: without one it would convert back to
    // `Élément` and land here again without end.
    return std::visit([](const auto& fait) { return nom_affiché(fait); }, élément);
}

std::string_view nom_affiché(const library::Exed& exed)
{
    return exed.nom;
}

std::string_view nom_affiché(const library::Exe& exe)
{
    return exe.nom;
}

std::string_view nom_affiché(const library::Docu& docu)
{
    return docu.sélectionné() ? std::string_view(docu.nom_sélection) : nom_de_fichier(docu.chemin);
}

std::string_view nom_affiché(const library::LnkDossier& lnk)
{
    const std::string_view nom = lnk.nom_sans_préfixe();
    const auto séparateur = nom.rfind('\\');
    return séparateur == std::string_view::npos ? nom : nom.substr(séparateur + 1);
}

std::string_view nom_affiché(const library::DocuNet& favori)
{
    return favori.nom;
}

const std::string& cible(const Élément& élément)
{
    return std::visit(Cible{}, élément);
}

} // namespace kavel::store
