/*
 * Gathers the phrases that can be recognised and matches typed text against them. lu builds the
 * list in stages, each needing the one before: the shell's phrases give the assistant's name, the
 * name prefixes the expertises, and the current user leads to the library whose items are added
 * last. A stage that finds nothing ends the work with what has been gathered. orthographe then
 * compares by the folded key of pli, but returns the vocabulary's own spelling.
 */
#include "companions/kvparole/vocabulary.h"

#include <algorithm>
#include <optional>
#include <tuple>

#include "library/user_library.h"
#include "library/users.h"
#include "platform/facts/fact_file.h"
#include "platform/text/case.h"
#include "platform/text/path.h"
#include "platform/text/tokens.h"

namespace kavel::kvparole {

namespace {

// confirmation is not used here, but it holds the fourth place in the tuple that fields() returns.
struct Entrée {
    std::string catégorie, clé, phrase, confirmation, commande;
    static constexpr auto functor = "expr_min";
    auto fields() { return std::tie(catégorie, clé, phrase, confirmation, commande); }
};
struct Vocabulaire {
    facts::Table<Entrée> expr_min;
    auto tables() { return std::tie(expr_min); }
};

template<class Section>
void lit(os::Files& fichiers, const std::string& fichier, Section& section)
{
    // A caller cannot tell a missing file from an empty one, so lu tests what was read instead.
    try {
        if (fichiers.exists(fichier))
            facts::consult(fichiers, fichier, section);
    } catch (const std::exception&) {
        // What was read before the bad line still counts.
    }
}

/// Capitals, accents folded, runs of blanks as one blank, none around.
std::string pli(std::string_view s)
{
    std::string clé;
    for (const std::string& mot : text::words(s))
        clé += (clé.empty() ? "" : " ") + mot;
    return text::index_key(clé);
}

/// The name as it is said: without a bracketed remark.
std::string_view parlé(std::string_view nom)
{
    // The blank before the bracket is part of the match: "Lettre [copie]" gives "Lettre", while a
    // name that begins with a bracket stays whole. The result points into nom and must not outlive
    // it.
    const std::size_t crochet = nom.find(" [");
    return crochet == std::string_view::npos ? nom : nom.substr(0, crochet);
}

bool chiffres(std::string_view s)
{
    // The number cut out by orthographe still has blanks around it: " 12" passes, "1 2" and an
    // empty text do not.
    s = text::trim(s);
    return !s.empty() && std::ranges::all_of(s, [](char c) { return c >= '0' && c <= '9'; });
}

} // namespace

VocabulaireReconnu VocabulaireReconnu::lu(os::Files& fichiers)
{
    VocabulaireReconnu v;
    Vocabulaire kavel_min;
    lit(fichiers, "kavel.min", kavel_min);
    std::optional<std::string> assistant;
    for (const Entrée& e : kavel_min.expr_min) {
        // The search program's entry only names the run that follows the library program: said alone it
        // would do nothing, so it is not a phrase to hear.
        if (e.catégorie == "kavel commande" && e.commande == "Kavel cherche")
            continue;
        // orthographe cuts these forms at their N, so one without it is kept as an ordinary
        // phrase.
        if (e.commande == "Réponse N" && e.phrase.find('N') != std::string::npos)
            v.par_numéro.push_back(e.phrase);
        else
            v.phrases.push_back(e.phrase);
        if (!assistant && e.catégorie == "kavel identité" && e.clé == "Identité")
            assistant = e.phrase;
    }
    if (!assistant)
        return v;
    // The expertises, started by their name as their folder lists them.
    for (const os::Entry& e :
         fichiers.exists("programmes") ? fichiers.list("programmes") : std::vector<os::Entry>{})
        if (!e.is_folder && e.name.size() > 4 && text::lower(text::extension_of(e.name)) == ".kav")
            v.phrases.push_back(*assistant + " " + e.name.substr(0, e.name.size() - 4));

    library::BiblioUti utilisateurs;
    lit(fichiers, library::BiblioUti::fichier, utilisateurs);
    std::optional<std::string> utilisateur;
    if (!utilisateurs.utilisateur_actuel.empty())
        utilisateur = utilisateurs.utilisateur_actuel.begin()->nom;
    else if (!utilisateurs.kavelmaster.empty())
        utilisateur = utilisateurs.kavelmaster.begin()->nom;
    // The name goes into the library's file name, so it is checked before that name is built.
    if (!utilisateur || !library::nom_utilisateur_valide(*utilisateur))
        return v;
    library::BiblioCtx bibliothèque;
    lit(fichiers, library::fichier_ctx(*utilisateur), bibliothèque);
    auto nom = [&](std::string_view n) {
        if (!text::trim(n).empty())
            v.phrases.push_back(*assistant + " " + std::string(parlé(n)));
    };
    // A document that can be printed can be named with "imprimer" too.
    auto imprimable = [&](std::string_view extension, std::string_view n) {
        // The comparison is exact, in lower case and without the dot. A document's clé is passed
        // as it stands; a link's target is prepared first, so that "lettre.DOC" gives "doc".
        for (std::string_view e : {"doc", "txt", "jpg", "bmp", "xls", "wri"})
            if (extension == e && !text::trim(n).empty())
                v.phrases.push_back(*assistant + " imprimer " + std::string(parlé(n)));
    };
    for (const library::Exe& e : bibliothèque.exe)
        nom(e.nom);
    for (const library::Docu& d : bibliothèque.docu) {
        nom(d.nom_sélection);
        imprimable(d.clé, d.nom_sélection);
    }
    for (const library::LnkDossier& l : bibliothèque.lnk_dossier) {
        if (!l.sélectionné())
            continue;
        nom(l.nom_sans_préfixe());
        std::string extension = text::lower(text::extension_of(l.cible));
        if (extension.starts_with('.'))
            extension.erase(0, 1);
        imprimable(extension, l.nom_sans_préfixe());
    }
    return v;
}

std::string VocabulaireReconnu::orthographe(std::string_view tapée) const
{
    // An exact match goes first, since two phrases may fold to the same key; among those that do,
    // the first in the list wins.
    for (const std::string& p : phrases)
        if (p == tapée)
            return p;
    const std::string clé = pli(tapée);
    for (const std::string& p : phrases)
        if (pli(p) == clé)
            return p;
    for (const std::string& forme : par_numéro) {
        const std::size_t n = forme.find('N');
        const std::string avant = pli(forme.substr(0, n)), après = pli(forme.substr(n + 1));
        // With "Réponse N", avant is "REPONSE" and après is empty. Typed "reponse 12" folds to
        // "REPONSE 12", which leaves " 12" and gives "Réponse 12". The size test keeps the two
        // ends from overlapping, which would make the length below wrap around.
        if (clé.size() >= avant.size() + après.size() && clé.starts_with(avant) && clé.ends_with(après)) {
            const std::string_view nombre =
                std::string_view(clé).substr(avant.size(), clé.size() - avant.size() - après.size());
            if (chiffres(nombre))
                return forme.substr(0, n) + std::string(text::trim(nombre)) + forme.substr(n + 1);
        }
    }
    return std::string(text::trim(tapée));
}

} // namespace kavel::kvparole
