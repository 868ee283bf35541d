#include "voiceshell/lists.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "platform/facts/fact_text.h"
#include "platform/text/case.h"
#include "voiceshell/shell.h"
#include "voiceshell/words.h"

namespace kavel::voiceshell {

namespace {

/// The longest command line that Windows starts, less the program's own name and a margin.
constexpr std::size_t ligne_la_plus_longue = 32'767 - 512;

std::string première_ligne(os::Files& fichiers, std::string_view chemin)
{
    std::string texte = fichiers.read(chemin);
    std::size_t fin = texte.find_first_of("\r\n");
    if (fin != std::string::npos)
        texte.resize(fin);
    return texte;
}

void tri_alphabétique(std::vector<Soft>& softs)
{
    std::vector<std::pair<std::string, Soft>> clés;
    clés.reserve(softs.size());
    for (Soft& s : softs)
        clés.emplace_back(text::index_key(s.nom), std::move(s));
    std::stable_sort(clés.begin(), clés.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    softs.clear();
    for (auto& [clé, s] : clés)
        softs.push_back(std::move(s));
}

} // namespace

std::vector<Soft> liste_softs(os::Files& fichiers, const library::ConfigBiblio& config,
                              const library::BiblioCtx& bibliothèque,
                              const std::optional<std::string>& utilisateur, std::string_view kavel_esp,
                              const Vocabulaire& vocabulaire)
{
    std::vector<Soft> softs;
    std::unordered_set<std::string> noms;

    // Documents: the selected ones, by the keys filed under each tab.
    std::unordered_map<std::string_view, std::vector<const library::Docu*>> par_clé;
    for (const library::Docu& d : bibliothèque.docu)
        par_clé[d.clé].push_back(&d);
    for (const library::Groupe& g : config.groupe)
        for (const library::OngletGauche& gauche : g.onglets_gauches)
            for (const std::string& clé : gauche.clés) {
                if (!clé.starts_with('.'))
                    continue;
                auto docs = par_clé.find(std::string_view(clé).substr(1));
                if (docs == par_clé.end())
                    continue;
                for (const library::Docu* d : docs->second)
                    if (a_un_mot(d->nom_sélection)) {
                        softs.push_back({g.onglet, d->nom_sélection});
                        noms.insert(d->nom_sélection);
                    }
            }

    std::vector<std::string> impression;
    for (const ExprMin& e : vocabulaire.expr_min)
        if (e.catégorie == catégorie::identité)
            impression.push_back(e.phrase + " imprimer ");
    auto lit = [&](std::string_view genre, std::string_view fichier) {
        std::string ligne = première_ligne(fichiers, fichier);
        for (std::size_t at = 0; at + largeur_expression <= ligne.size(); at += largeur_expression) {
            std::string_view texte = std::string_view(ligne).substr(at, largeur_expression);
            while (texte.ends_with(' '))
                texte.remove_suffix(1);
            if (std::any_of(impression.begin(), impression.end(),
                            [&](const std::string& i) { return texte.starts_with(i); }))
                continue;
            if (kavel_esp.empty() || !texte.starts_with(kavel_esp))
                continue;
            std::string nom(texte.substr(kavel_esp.size()));
            if (noms.insert(nom).second)
                softs.push_back({std::string(genre), std::move(nom)});
        }
    };
    if (utilisateur) {
        const std::string asr = *utilisateur + ".asr";
        lit("prog", fichiers.exists(asr) ? asr : "genkavel.asr");
    }
    lit("base", "genkavel.min");

    // CD tracks 1 to M in a row become one entry.
    int dernière = 0;
    for (;;) {
        const std::string piste = "piste " + std::to_string(dernière + 1);
        auto it = std::find_if(softs.begin(), softs.end(),
                               [&](const Soft& s) { return s.genre == "base" && s.nom == piste; });
        if (it == softs.end())
            break;
        softs.erase(it);
        ++dernière;
    }
    if (dernière > 0)
        softs.push_back({"base", "piste 1 ... " + std::to_string(dernière)});

    tri_alphabétique(softs);
    return softs;
}

std::vector<std::string> retrouve_liste_softs(std::string_view genre, os::Files& fichiers,
                                              const library::ConfigBiblio& config,
                                              const library::BiblioCtx& bibliothèque,
                                              const std::optional<std::string>& utilisateur,
                                              std::string_view kavel_esp, const Vocabulaire& vocabulaire)
{
    std::vector<std::string> out;
    auto marquée = [](std::string_view nom) { return std::string(marque_d_entrée) + std::string(nom); };
    if (genre == "Commandes") {
        for (const ExprMin& e : vocabulaire.expr_min)
            if ((e.catégorie == catégorie::dialogue || e.catégorie == catégorie::commande) &&
                !e.clé.starts_with('@'))
                out.push_back(e.phrase);
        return out;
    }
    if (const library::Rubriques* r = config.rubriques.first();
        r && std::find(r->noms.begin(), r->noms.end(), genre) != r->noms.end()) {
        for (const library::Exe& e : bibliothèque.exe)
            if (e.catégorie == genre)
                out.push_back(marquée(e.nom));
        return out;
    }
    std::vector<std::string> genres;
    if (genre == "tous") {
        genres = {"base", "prog"};
        for (const library::Groupe& g : config.groupe)
            genres.push_back(g.onglet);
    } else {
        genres = {std::string(genre)};
    }
    std::vector<Soft> softs =
        liste_softs(fichiers, config, bibliothèque, utilisateur, kavel_esp, vocabulaire);
    std::vector<bool> pris(softs.size());
    for (const std::string& g : genres) {
        std::size_t dans_le_genre = 0;
        for (std::size_t i = 0; i < softs.size(); ++i)
            if (!pris[i] && softs[i].genre == g) {
                pris[i] = true;
                out.push_back(marquée(softs[i].nom));
                ++dans_le_genre;
            }
        // Each kind fills whole pages of the list.
        for (; dans_le_genre % entrées_par_page != 0; ++dans_le_genre)
            out.emplace_back();
    }
    return out;
}

std::vector<std::string> noms_à_lire(const std::vector<std::string>& entrées)
{
    std::vector<std::string> noms;
    for (const std::string& e : entrées)
        if (!e.empty())
            noms.push_back(e.starts_with(marque_d_entrée) ? e.substr(marque_d_entrée.size()) : e);
    return noms;
}

std::vector<std::string> liste_dossiers(const library::BiblioCtx& bibliothèque)
{
    std::vector<std::string> dossiers;
    std::unordered_set<std::string_view> vus;
    for (const library::LnkDossier& l : bibliothèque.lnk_dossier)
        if (l.sélectionné() && vus.insert(l.dossier).second)
            dossiers.push_back(l.dossier);
    std::stable_sort(dossiers.begin(), dossiers.end(), [](const std::string& a, const std::string& b) {
        return text::index_key(a) < text::index_key(b);
    });
    std::vector<std::string> out;
    for (const std::string& d : dossiers)
        for (const library::LnkDossier& l : bibliothèque.lnk_dossier)
            if (l.sélectionné() && l.dossier == d)
                out.emplace_back(l.nom_sans_préfixe());
    return out;
}

std::string ligne_du_lecteur(std::uint32_t retour, std::string_view titre,
                             const std::vector<std::string>& entrées)
{
    std::string ligne = "/h" + std::to_string(retour) + " /T" + std::string(titre) + " /L";
    for (const std::string& e : entrées) {
        if (ligne.size() + e.size() + 1 > ligne_la_plus_longue)
            break;
        ligne += e;
        ligne += ';';
    }
    return ligne;
}

VocabulaireGénéré retrouve_liste_softs_videzora(std::string_view texte,
                                                const library::BiblioCtx& bibliothèque,
                                                const Vocabulaire& vocabulaire)
{
    VocabulaireGénéré g;
    std::vector<const ExprMin*> identités;
    const ExprMin* identité = nullptr;
    for (const ExprMin& e : vocabulaire.expr_min)
        if (e.catégorie == catégorie::identité) {
            identités.push_back(&e);
            if (!identité && e.clé == "Identité")
                identité = &e;
        }
    auto fonction = [&](std::string_view nom) {
        if (a_un_mot(nom))
            g.liste.fonction_pc.append({std::string(nom)});
    };
    auto après_un_nom = [&](std::string_view champ) {
        for (const ExprMin* e : identités)
            if (champ.starts_with(e->phrase + " "))
                return std::optional(champ.substr(e->phrase.size() + 1));
        return std::optional<std::string_view>();
    };

    for (; texte.size() >= largeur_expression; texte.remove_prefix(largeur_expression)) {
        std::string_view champ = texte.substr(0, largeur_expression);
        while (champ.ends_with(' '))
            champ.remove_suffix(1);
        if (std::optional<std::string_view> nom = après_un_nom(champ))
            fonction(*nom);
    }
    fonction(texte);

    if (identité) {
        const std::string& a = identité->phrase;
        std::unordered_set<std::string> vues;
        auto expression = [&](std::string e) {
            if (vues.insert(e).second)
                g.expressions.push_back(std::move(e));
        };
        auto parlé = [](std::string_view nom) {
            auto coupé = trouve_jqa(nom, " [");
            return std::string(coupé ? coupé->first : nom);
        };
        auto imprimer = [&](std::string_view extension, std::string_view nom) {
            for (std::string_view imprimable : {"doc", "txt", "jpg", "bmp", "xls", "wri"})
                if (extension == imprimable) {
                    // Added even when it is there already; a later expression still finds it.
                    std::string e = a + " imprimer " + std::string(nom);
                    vues.insert(e);
                    g.expressions.push_back(std::move(e));
                }
        };
        for (const library::Exe& e : bibliothèque.exe)
            expression(a + " " + parlé(e.nom));
        for (const library::Docu& d : bibliothèque.docu) {
            if (!a_un_mot(d.nom_sélection))
                continue;
            expression(a + " " + parlé(d.nom_sélection));
            imprimer(d.clé, parlé(d.nom_sélection));
        }
        for (const library::LnkDossier& l : bibliothèque.lnk_dossier)
            if (l.sélectionné() && text::upper(l.cible).ends_with(".EXE"))
                expression(a + " " + parlé(l.nom_sans_préfixe()));
        for (const library::LnkDossier& l : bibliothèque.lnk_dossier) {
            if (!l.sélectionné())
                continue;
            expression(a + " " + parlé(l.nom_sans_préfixe()));
            const std::size_t point = l.cible.find_last_of(".\\");
            if (point != std::string::npos && l.cible[point] == '.')
                imprimer(text::lower(std::string_view(l.cible).substr(point + 1)),
                         parlé(l.nom_sans_préfixe()));
        }
    }
    for (const ExprMin* e : identités)
        for (const std::string& expression : g.expressions)
            if (expression.starts_with(e->phrase + " "))
                fonction(std::string_view(expression).substr(e->phrase.size() + 1));
    return g;
}

bool Coquille::lecture_liste_softs()
{
    os::Files& f = m_système.fichiers;
    auto prends = [&](std::string_view genre) {
        auto it = std::find_if(listes_demandées.begin(), listes_demandées.end(),
                               [&](const ListeDemandée& l) { return genre.empty() || l.liste == genre; });
        if (it == listes_demandées.end())
            return std::optional<ListeDemandée>();
        ListeDemandée l = std::move(*it);
        listes_demandées.erase(it);
        return std::optional(std::move(l));
    };
    auto remet = [&](const ListeDemandée& l, const std::vector<std::string>& entrées) {
        if (entrées.empty() || !l.phrase.starts_with(m_parole.kavel_esp) || m_parole.kavel_esp.empty())
            return false;
        const std::string_view titre = std::string_view(l.phrase).substr(m_parole.kavel_esp.size());
        const std::string ligne = ligne_du_lecteur(os::low_bits(m_écran.fenêtre()), titre, entrées);
        trace("");
        trace(ligne);
        tenter_exécution("liste.exe", ligne, l.phrase, "OK " + std::string(titre));
        return true;
    };
    while (std::optional<ListeDemandée> l = prends("exper")) {
        std::vector<std::string> entrées;
        // Listed here rather than by a pattern, which short names would widen to longer extensions.
        for (const os::Entry& e : f.exists("programmes") ? f.list("programmes") : std::vector<os::Entry>{}) {
            if (e.is_folder || !text::lower(e.name).ends_with(".kav") || e.name.size() == 4)
                continue;
            std::string nom = e.name.substr(0, e.name.size() - 4);
            if (!nommé_par_un_générateur(nom))
                entrées.push_back(std::move(nom));
        }
        if (remet(*l, entrées))
            return true;
    }
    while (std::optional<ListeDemandée> l = prends("Dossiers")) {
        std::vector<std::string> entrées = liste_dossiers(m_bibliothèque);
        if (entrées.empty())
            continue;
        if (l->de_l_utilisateur) {
            m_parole.stop_speech("54");
            m_parole.confirmer("OK");
        } else {
            retour_kavel();
        }
        if (remet(*l, entrées))
            return true;
    }
    while (std::optional<ListeDemandée> l = prends("")) {
        trace("retrouve_liste_softs " + l->liste);
        if (const library::Rubriques* r = m_config_biblio.rubriques.first(); r && l->liste != "Commandes")
            trace(facts::term_text(r->noms));
        const std::vector<std::string> entrées =
            retrouve_liste_softs(l->liste, f, m_config_biblio, m_bibliothèque, utilisateur_actuel(),
                                 m_parole.kavel_esp, m_vocabulaire);
        trace("Lsofts " + facts::term_text(entrées));
        if (remet(*l, noms_à_lire(entrées)))
            return true;
    }
    m_parole.synthétiser("Cette liste est vide");
    return false;
}

} // namespace kavel::voiceshell
