#include <optional>
#include <unordered_set>

#include "explorer/store/update_steps.h"
#include "platform/facts/fact_file.h"
#include "platform/os/files.h"
#include "platform/os/shell_helpers.h"
#include "platform/text/case.h"

namespace kavel::store {

namespace {

using library::Docu;
using library::DocuNet;
using library::Exed;
using library::LnkDossier;

struct ExedMaj : Exed {
    static constexpr auto functor = "exed_maj";
};
struct DocuMaj {
    std::string clé, chemin;

    static constexpr auto functor = "docu_maj";
    auto fields() { return std::tie(clé, chemin); }
};
struct DocuNetMaj {
    std::string nom, url;

    static constexpr auto functor = "docu_net_maj";
    auto fields() { return std::tie(nom, url); }
};
struct LnkDossierMaj : LnkDossier {
    static constexpr auto functor = "lnk_dossier_maj";
};

/// Where an agenda.maj with lines that cannot be read is kept.
constexpr auto agenda_mis_de_côté = "agenda.~mj";

/// What one user's first exploration found, for the libraries of the others: agenda.maj.
struct AgendaMaj {
    facts::Table<ExedMaj> exed_maj;
    facts::Table<DocuMaj> docu_maj;
    facts::Table<DocuNetMaj> docu_net_maj;
    facts::Table<LnkDossierMaj> lnk_dossier_maj;

    static constexpr auto fichier = "agenda.maj";
    auto tables() { return std::tie(exed_maj, docu_maj, docu_net_maj, lnk_dossier_maj); }
};

void note_pour_les_autres(AgendaMaj& agenda, const NouveauxÉléments& nouveaux)
{
    for (const Exed& e : nouveaux.exed)
        agenda.exed_maj.append({e});
    for (const Docu& d : nouveaux.docu)
        agenda.docu_maj.append({d.clé, d.chemin});
    for (const DocuNet& n : nouveaux.docu_net)
        agenda.docu_net_maj.append({n.nom, n.url});
    for (const LnkDossier& l : nouveaux.lnk_dossier)
        agenda.lnk_dossier_maj.append({l});
}

std::string deux(std::string_view a, std::string_view b)
{
    std::string clé = text::upper(a);
    clé += '\0';
    clé += text::upper(b);
    return clé;
}

/// Adds to the library the items of the agenda that it lacks.
bool fusionne(library::BiblioCtx& faits, const AgendaMaj& agenda)
{
    std::unordered_set<std::string> programmes, documents, favoris, éléments;
    for (const auto& e : faits.exed)
        programmes.insert(text::upper(e.cible));
    for (const auto& e : faits.exe)
        programmes.insert(text::upper(e.cible));
    for (const auto& d : faits.docu)
        documents.insert(deux(d.clé, d.chemin));
    for (const auto& n : faits.docu_net)
        favoris.insert(text::upper(n.url));
    for (const auto& l : faits.lnk_dossier)
        éléments.insert(deux(l.dossier, l.cible) + '\0' + l.nom_trouvé);

    bool changé = false;
    for (const ExedMaj& e : agenda.exed_maj) {
        if (programmes.insert(text::upper(e.cible)).second) {
            faits.exed.append(e);
            changé = true;
        }
    }
    for (const DocuMaj& d : agenda.docu_maj) {
        if (documents.insert(deux(d.clé, d.chemin)).second) {
            faits.docu.append({d.clé, d.chemin, ""});
            changé = true;
        }
    }
    for (const DocuNetMaj& n : agenda.docu_net_maj) {
        if (favoris.insert(text::upper(n.url)).second) {
            faits.docu_net.append({DocuNet::du_navigateur, DocuNet::non_classé, n.nom, n.url});
            changé = true;
        }
    }
    for (const LnkDossierMaj& l : agenda.lnk_dossier_maj) {
        if (éléments.insert(deux(l.dossier, l.cible) + '\0' + l.nom_trouvé).second) {
            faits.lnk_dossier.append(l);
            changé = true;
        }
    }
    return changé;
}

void ajoute(AgendaMaj& agenda, const AgendaMaj& autre)
{
    for (const ExedMaj& e : autre.exed_maj)
        agenda.exed_maj.append(e);
    for (const DocuMaj& d : autre.docu_maj)
        agenda.docu_maj.append(d);
    for (const DocuNetMaj& n : autre.docu_net_maj)
        agenda.docu_net_maj.append(n);
    for (const LnkDossierMaj& l : autre.lnk_dossier_maj)
        agenda.lnk_dossier_maj.append(l);
}

/// What an agenda.maj holds, as far as it can be read.
struct AgendaLaissé {
    enum class État { entier, partiel, illisible };
    AgendaMaj agenda;
    État état = État::entier;
    std::string texte; ///< The file as it stands, when it holds lines that are no items.
};

/// agenda.maj as far as it can be read: a line that is no item does not keep the others from their users.
/// Such a file is set aside as agenda.~mj, unread lines and all, once what it gives is safe elsewhere, so
/// that it neither stops every update nor is lost.
AgendaLaissé lit_agenda(const Machine& machine)
{
    AgendaLaissé laissé;
    const std::string fichier = machine.chemin(AgendaMaj::fichier);
    if (!machine.fichiers.is_file(fichier))
        return laissé;
    try {
        std::string texte = machine.fichiers.read(fichier);
        std::size_t numéro = 0;
        for (std::size_t début = 0; début < texte.size();) {
            std::size_t fin = texte.find('\n', début);
            if (fin == std::string::npos)
                fin = texte.size();
            std::string ligne = texte.substr(début, fin - début);
            std::erase(ligne, '\r');
            début = fin + 1;
            ++numéro;
            if (ligne.empty())
                continue;
            try {
                facts::consult_line(laissé.agenda, ligne);
            } catch (const RuntimeError& erreur) {
                laissé.état = AgendaLaissé::État::partiel;
                machine.observer.trace("agenda.maj ligne " + std::to_string(numéro) + " : " +
                                       erreur.message());
            }
        }
        if (laissé.état == AgendaLaissé::État::partiel)
            laissé.texte = std::move(texte);
    } catch (const RuntimeError& erreur) {
        laissé.état = AgendaLaissé::État::illisible;
        machine.observer.trace("agenda.maj : " + erreur.message());
    }
    return laissé;
}

/// Renames agenda.maj to agenda.~mj; false when it cannot be.
bool met_de_côté(const Machine& machine)
{
    try {
        machine.fichiers.rename(machine.chemin(AgendaMaj::fichier), machine.chemin(agenda_mis_de_côté));
        return true;
    } catch (const RuntimeError& erreur) {
        machine.observer.trace("agenda.maj : " + erreur.message());
        return false;
    }
}

} // namespace

void voir_maj_autres_utilisateurs(Store& store)
{
    const Machine& machine = store.machine;
    const std::string fichier = machine.chemin(AgendaMaj::fichier);
    if (!machine.fichiers.is_file(fichier))
        return;
    const AgendaLaissé laissé = lit_agenda(machine);
    // A file that can be neither read nor set aside is left for the next update.
    if (laissé.état == AgendaLaissé::État::illisible && !met_de_côté(machine))
        return;
    const AgendaMaj& agenda = laissé.agenda;
    Bibliothèque& bibliothèque = store.bibliothèque;
    // The file may have been left by another user's exploration: the user at work takes its items too. Those
    // of his own exploration are in his library already.
    if (bibliothèque.utilisateur()) {
        CopieDeTravail copie = bibliothèque.copie_de_travail();
        if (fusionne(copie.faits, agenda) && bibliothèque.reprend(std::move(copie)))
            bibliothèque.voir_il_y_a_eu_des_modifs("agenda.maj");
    }
    for (const std::string& nom : store.utilisateurs.noms()) {
        if (nom == bibliothèque.utilisateur())
            continue;
        try {
            const std::string ctx = machine.chemin(library::fichier_ctx(nom));
            if (!machine.fichiers.is_file(ctx))
                continue;
            // Each user's library is read apart, so that nothing of it reaches the one at work.
            library::BiblioCtx faits;
            facts::consult(machine.fichiers, ctx, faits);
            if (fusionne(faits, agenda))
                facts::save(machine.fichiers, ctx, faits);
            // His waiting report is read too: one that cannot be read is told here, not only at his choice.
            const std::string sig = machine.chemin(library::fichier_sig(nom));
            if (machine.fichiers.is_file(sig)) {
                Listing rapport;
                facts::consult(machine.fichiers, sig, rapport);
            }
        } catch (const RuntimeError& erreur) {
            // A library that cannot be read whole is never saved over; the others still get the items.
            machine.observer.trace("voir_maj_autres_utilisateurs " + nom + " : " + erreur.message());
        }
    }
    if (laissé.état == AgendaLaissé::État::illisible ||
        (laissé.état == AgendaLaissé::État::partiel && met_de_côté(machine)))
        return;
    try {
        machine.fichiers.remove(fichier);
    } catch (const RuntimeError&) {
        // Left for the next update, which hands the same items again; each library takes them once.
    }
}

void init_biblio_ctx(Store& store, Rapport& rapport)
{
    const Machine& machine = store.machine;
    Bibliothèque& bibliothèque = store.bibliothèque;
    if (!bibliothèque.utilisateur())
        return;
    // The exploration lets window events through: it works on a copy of the library, which goes to its own
    // user's file whatever happens to the open library meanwhile.
    CopieDeTravail copie = bibliothèque.copie_de_travail();
    library::BiblioCtx& faits = copie.faits;
    AgendaMaj agenda;
    faits.ext.clear();

    auto étape = [&](auto&& trouve) {
        NouveauxÉléments nouveaux;
        trouve(nouveaux);
        transvase_nouv(nouveaux, faits);
        note_pour_les_autres(agenda, nouveaux);
    };

    const auto recherches = demandes_de_recherche(lit_présélection(machine));
    étape([&](NouveauxÉléments& nouveaux) {
        const Raccourcis r = voir_raccourcis_bureau_et_menu_démarrer(machine, Portée_scan::exes);
        mise_à_jour_exe(machine, faits, r.programmes, recherches, rapport, nouveaux);
    });
    étape([&](NouveauxÉléments& nouveaux) {
        const Raccourcis r = voir_raccourcis_bureau_et_menu_démarrer(machine, Portée_scan::dossiers);
        mise_à_jour_lnk(faits, r.éléments, rapport, nouveaux);
    });
    étape([&](NouveauxÉléments& nouveaux) {
        faits.net.clear();
        faits.uuu.clear();
        try {
            const Favoris favoris = lit_favoris(machine, faits);
            if (!favoris.relus)
                rapport.remarque(std::string(favoris_illisibles));
            if (favoris.liste)
                compare_favoris(faits, *favoris.liste, rapport, nouveaux);
        } catch (const RuntimeError& erreur) {
            // Without its companion library a user still gets the rest of his library.
            machine.observer.trace("init_biblio_ctx " + erreur.message());
        }
    });
    étape([&](NouveauxÉléments& nouveaux) {
        std::vector<std::string> dossiers;
        if (std::string mes_documents = machine.outils_shell.documents_folder(); !mes_documents.empty())
            dossiers.push_back(std::move(mes_documents));
        mise_à_jour_docs(machine, faits, bibliothèque.index().onglets().clés(), dossiers, rapport, nouveaux);
    });
    voir_présélection_ini(machine, store.configuration, faits, true);

    // What an earlier exploration left for the others goes into this library too, and on to them with this
    // exploration's findings: one file, written once the library is safe. Until then agenda.maj stays as it
    // is, so that a save that fails leaves its items to the next update.
    const AgendaLaissé laissé = lit_agenda(machine);
    fusionne(faits, laissé.agenda);
    ajoute(agenda, laissé.agenda);
    Respiration respire(machine);
    bibliothèque.enregistre(std::move(copie), [&] { respire(); });
    const bool à_écrire = !agenda.exed_maj.empty() || !agenda.docu_maj.empty() ||
                          !agenda.docu_net_maj.empty() || !agenda.lnk_dossier_maj.empty();
    bool gardé = false;
    switch (laissé.état) {
    case AgendaLaissé::État::entier: break;
    case AgendaLaissé::État::illisible: gardé = !met_de_côté(machine); break;
    case AgendaLaissé::État::partiel:
        if (!à_écrire) {
            gardé = !met_de_côté(machine);
            break;
        }
        // Its unread lines are kept aside before the new file takes its place; should that fail, agenda.maj
        // stays as it is and is handed on at the next update.
        try {
            machine.fichiers.save(machine.chemin(agenda_mis_de_côté), laissé.texte);
        } catch (const RuntimeError& erreur) {
            machine.observer.trace("agenda.maj : " + erreur.message());
            gardé = true;
        }
        break;
    }
    if (gardé) {
        machine.observer.trace("init_biblio_ctx : agenda.maj gardé tel quel");
        return;
    }
    if (à_écrire) {
        facts::save(machine.fichiers, machine.chemin(AgendaMaj::fichier), agenda);
        voir_maj_autres_utilisateurs(store);
    }
}

} // namespace kavel::store
