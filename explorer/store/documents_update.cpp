#include <deque>
#include <unordered_map>
#include <unordered_set>

#include "explorer/store/update_steps.h"
#include "platform/os/files.h"
#include "platform/os/shell_helpers.h"
#include "platform/os/walk.h"
#include "platform/text/case.h"
#include "platform/text/path.h"

namespace kavel::store {

namespace {

using library::Docu;
using library::DocuNet;

constexpr std::string_view marqueur_favoris = "[divers]";

/// What follows `clé` at the start of a line of the favourites file, up to the end of that line.
using LignesClés = std::unordered_map<std::string, std::string>;

LignesClés lignes_clés(std::string_view texte)
{
    LignesClés lignes;
    while (!texte.empty()) {
        const auto fin = texte.find('\n');
        const std::string_view ligne = texte.substr(0, fin);
        texte = fin == std::string_view::npos ? std::string_view() : texte.substr(fin + 1);
        const auto égal = ligne.find('=');
        if (égal != std::string_view::npos)
            lignes.try_emplace(std::string(ligne.substr(0, égal)), ligne.substr(égal + 1));
    }
    return lignes;
}

/// Folders that hold the browser's copies of pages, not the user's documents.
bool dossier_de_cache(std::string_view dossier)
{
    const std::string capitales = text::upper(dossier);
    return capitales.ends_with("\\CACHE") || capitales.find("TEMPORARY INTERNET FILES") != std::string::npos;
}

bool dans_un_dossier(std::string_view chemin, const std::vector<std::string>& dossiers)
{
    for (const std::string& dossier : dossiers) {
        const std::string_view racine = text::without_final_separator(dossier);
        if (chemin.size() > racine.size() && text::starts_with_ignoring_case(chemin, racine) &&
            (text::is_separator(chemin[racine.size()]) || racine.ends_with('\\')))
            return true;
    }
    return false;
}

/// A document as the comparison knows it: its key, and its path without regard to case. It points into
/// facts and found items that stay in place while the comparison runs.
struct Repère {
    std::string_view clé, chemin;

    bool operator==(const Repère& autre) const
    {
        return clé == autre.clé && text::equal_ignoring_case(chemin, autre.chemin);
    }
};

struct HachageRepère {
    std::size_t operator()(const Repère& r) const
    {
        std::size_t h = std::hash<std::string_view>{}(r.clé);
        for (char c : r.chemin)
            h = h * 1099511628211u ^ static_cast<unsigned char>(text::to_upper(c));
        return h;
    }
};

using Comptes = std::unordered_map<Repère, std::size_t, HachageRepère>;

/// The keys of the documents, by the last part of their extension: one look per file finds the few
/// keys that it can be a document of.
class Extensions {
public:
    explicit Extensions(const std::vector<std::string>& clés) : clés_(clés)
    {
        for (std::size_t i = 0; i < clés.size(); ++i) {
            if (clés[i].empty())
                continue;
            const auto point = clés[i].rfind('.');
            par_fin_[text::lower(point == std::string::npos ? clés[i] : clés[i].substr(point + 1))].push_back(
                i);
        }
    }

    /// Calls `trouvé` with each key of which the file is a document.
    template<typename Trouvé>
    void pour_chaque_clé(std::string_view nom, Trouvé&& trouvé) const
    {
        const auto point = nom.rfind('.');
        if (point == std::string_view::npos)
            return;
        auto candidates = par_fin_.find(text::lower(nom.substr(point + 1)));
        if (candidates == par_fin_.end())
            return;
        for (std::size_t i : candidates->second) {
            const std::string& clé = clés_[i];
            if (nom.size() > clé.size() + 1 && nom[nom.size() - clé.size() - 1] == '.' &&
                text::equal_ignoring_case(nom.substr(nom.size() - clé.size()), clé))
                trouvé(clé);
        }
    }

private:
    const std::vector<std::string>& clés_;
    std::unordered_map<std::string, std::vector<std::size_t>> par_fin_;
};

/// The documents of the keys that lie in the folders, found by one walk of each.
std::vector<Docu> cherche_documents(const Machine& machine, const std::vector<std::string>& clés,
                                    const std::vector<std::string>& dossiers, Respiration& respire)
{
    const Extensions extensions(clés);
    const std::string_view produit = text::without_final_separator(machine.dossier);
    std::vector<Docu> trouvés;
    for (const std::string& racine : dossiers) {
        os::walk(machine.fichiers, racine, [&](const std::string& dossier, std::vector<os::Entry>& entrées) {
            respire();
            // The product's own pictures and sounds are not the user's documents, wherever it was unpacked.
            std::erase_if(entrées, [&](const os::Entry& e) {
                if (!e.is_folder)
                    return false;
                const std::string chemin = text::join_path(dossier, e.name);
                return dossier_de_cache(chemin) || text::equal_ignoring_case(chemin, produit);
            });
            for (const os::Entry& e : entrées) {
                if (!e.is_folder) {
                    extensions.pour_chaque_clé(e.name, [&](const std::string& clé) {
                        trouvés.push_back({clé, text::join_path(dossier, e.name), ""});
                    });
                }
            }
            return os::Walk::go_on;
        });
    }
    return trouvés;
}

} // namespace

std::optional<std::vector<DocuNet>> lire_bookmarks(std::string_view texte)
{
    const auto marqueur = texte.find(marqueur_favoris);
    if (marqueur == std::string_view::npos)
        return std::nullopt;
    const LignesClés lignes = lignes_clés(texte.substr(marqueur + marqueur_favoris.size()));
    std::vector<DocuNet> favoris;
    for (int n = 1;; ++n) {
        auto nom = lignes.find("name" + std::to_string(n));
        auto adresse = lignes.find("path" + std::to_string(n));
        if (nom == lignes.end() || adresse == lignes.end())
            return favoris;
        favoris.push_back({DocuNet::du_navigateur, DocuNet::non_classé, nom->second, adresse->second});
    }
}

Favoris lit_favoris(const Machine& machine, library::BiblioCtx& faits)
{
    Favoris favoris;
    favoris.relus = machine.outils_shell.write_favourites();
    const std::string fichier = machine.chemin("folvbook.txt");
    if (!machine.fichiers.is_file(fichier))
        return favoris;
    const std::string texte = machine.fichiers.read_text(fichier);
    faits.net.clear();
    favoris.liste = lire_bookmarks(texte);
    return favoris;
}

bool compare_favoris(library::BiblioCtx& faits, const std::vector<DocuNet>& trouvés, Rapport& rapport,
                     NouveauxÉléments& nouveaux)
{
    std::unordered_map<std::string, std::deque<std::size_t>> par_adresse;
    for (std::size_t i = 0; i < trouvés.size(); ++i)
        par_adresse[text::upper(trouvés[i].url)].push_back(i);
    std::vector<bool> repris(trouvés.size(), false);

    bool changé = false;
    for (auto walk = faits.docu_net.begin(); walk != faits.docu_net.end(); ++walk) {
        const DocuNet& connu = *walk;
        if (connu.origine != DocuNet::du_navigateur)
            continue; // Typed and preselected favourites are the user's own.
        auto trouvé = par_adresse.find(text::upper(connu.url));
        if (trouvé != par_adresse.end() && !trouvé->second.empty()) {
            repris[trouvé->second.front()] = true;
            trouvé->second.pop_front();
            continue;
        }
        if (library::contient_un_mot(connu.nom))
            rapport.docu_supprimé(connu.nom);
        faits.docu_net.retract(walk.id());
        changé = true;
    }
    for (std::size_t i = 0; i < trouvés.size(); ++i) {
        if (repris[i])
            continue;
        rapport.trouvé(trouvés[i].nom);
        nouveaux.docu_net.push_back(trouvés[i]);
    }
    return changé;
}

bool mise_à_jour_docs(const Machine& machine, library::BiblioCtx& faits, const std::vector<std::string>& clés,
                      const std::vector<std::string>& dossiers, Rapport& rapport, NouveauxÉléments& nouveaux)
{
    // Every pass over the library or the found documents lets events through: either may be long.
    Respiration respire(machine);

    // What the library holds where the walk looks, each document once.
    Comptes connus;
    const std::unordered_set<std::string> clés_cherchées(clés.begin(), clés.end());
    for (const Docu& d : faits.docu) {
        respire();
        if (clés_cherchées.contains(d.clé) && dans_un_dossier(d.chemin, dossiers))
            ++connus[{d.clé, d.chemin}];
    }

    std::vector<Docu> trouvés = cherche_documents(machine, clés, dossiers, respire);
    for (Docu& d : trouvés) {
        respire();
        auto connu = connus.find({d.clé, d.chemin});
        if (connu != connus.end() && connu->second > 0) {
            --connu->second;
            continue;
        }
        rapport.trouvé(d.chemin);
        nouveaux.docu.push_back(std::move(d));
    }

    // One found document cancels one known; the known ones left over have vanished.
    bool changé = false;
    Comptes à_retirer = std::move(connus);
    std::erase_if(à_retirer, [](const auto& paire) { return paire.second == 0; });
    if (à_retirer.empty())
        return false;
    for (auto walk = faits.docu.begin(); walk != faits.docu.end(); ++walk) {
        respire();
        const Docu& d = *walk;
        if (!clés_cherchées.contains(d.clé) || !dans_un_dossier(d.chemin, dossiers))
            continue;
        auto retiré = à_retirer.find({d.clé, d.chemin});
        if (retiré == à_retirer.end() || retiré->second == 0)
            continue;
        --retiré->second;
        if (d.sélectionné())
            rapport.docu_supprimé(d.nom_sélection);
        faits.docu.retract(walk.id());
        changé = true;
    }
    return changé;
}

} // namespace kavel::store
