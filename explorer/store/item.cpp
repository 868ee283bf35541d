#include "explorer/store/item.h"

namespace kavel::store {

namespace {

/// What follows the last folder separator.
std::string_view nom_de_fichier(std::string_view chemin)
{
    const auto séparateur = chemin.find_last_of("\\:");
    return séparateur == std::string_view::npos ? chemin : chemin.substr(séparateur + 1);
}

struct Affichage {
    std::string_view operator()(const library::Exed& e) const { return e.nom; }
    std::string_view operator()(const library::Exe& e) const { return e.nom; }
    std::string_view operator()(const library::Docu& d) const
    {
        return d.sélectionné() ? std::string_view(d.nom_sélection) : nom_de_fichier(d.chemin);
    }
    std::string_view operator()(const library::LnkDossier& l) const
    {
        const std::string_view nom = l.nom_sans_préfixe();
        const auto séparateur = nom.rfind('\\');
        return séparateur == std::string_view::npos ? nom : nom.substr(séparateur + 1);
    }
    std::string_view operator()(const library::DocuNet& n) const { return n.nom; }
};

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
    return std::visit(Affichage{}, élément);
}

const std::string& cible(const Élément& élément)
{
    return std::visit(Cible{}, élément);
}

} // namespace kavel::store
