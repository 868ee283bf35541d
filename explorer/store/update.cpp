#include "explorer/store/update.h"

#include "explorer/store/update_steps.h"
#include "library/users.h"
#include "platform/facts/fact_file.h"
#include "platform/os/files.h"
#include "platform/os/shell_helpers.h"

namespace kavel::store {

namespace {

/// Notes each reason that the report gives for a change of the library; whether it gave any.
bool note_les_modifs(Bibliothèque& bibliothèque, const Rapport& rapport)
{
    const auto raisons = rapport.raisons_des_modifs();
    for (std::string_view raison : raisons)
        bibliothèque.voir_il_y_a_eu_des_modifs(raison);
    return !raisons.empty();
}

/// One update from its start to its end: the wait cursor, the report, and afterwards an index that matches
/// the library and a modified flag that tells whether the library changed, however the update ends. The
/// update lets window events through: it works on a copy of the library, which goes back only into the
/// library that it was taken from.
class MiseÀJour {
public:
    explicit MiseÀJour(Store& store, Rapport::Fenêtre fenêtre = Rapport::Fenêtre::ouverte)
        : rapport(store.machine, fenêtre), store_(store), copie_(store.bibliothèque.copie_de_travail())
    {
        store_.machine.observer.curseur_attente(true);
    }
    MiseÀJour(const MiseÀJour&) = delete;
    MiseÀJour& operator=(const MiseÀJour&) = delete;
    ~MiseÀJour()
    {
        try {
            termine();
        } catch (...) {
            // The update's own error is the one that reaches the user.
        }
        store_.machine.observer.curseur_attente(false);
    }

    library::BiblioCtx& faits() { return copie_.faits; }

    void termine()
    {
        if (std::exchange(terminée_, true))
            return;
        Respiration respire(store_.machine);
        if (store_.bibliothèque.reprend(std::move(copie_), [&] { respire(); })) {
            // A change that the report does not show (a rename, a preselection) still counts.
            if (!note_les_modifs(store_.bibliothèque, rapport) && changé)
                store_.bibliothèque.voir_il_y_a_eu_des_modifs("mise à jour");
        } else {
            store_.machine.observer.trace("mise à jour abandonnée : une autre bibliothèque est ouverte");
        }
        rapport.termine();
    }

    Rapport rapport;
    NouveauxÉléments nouveaux;
    bool changé = false;

private:
    Store& store_;
    CopieDeTravail copie_;
    bool terminée_ = false;
};

std::vector<std::string> dossiers_de(Store& store, Portée portée)
{
    const Machine& machine = store.machine;
    std::vector<std::string> dossiers;
    switch (portée) {
    case Portée::mes_documents: {
        std::string mes_documents = machine.outils_shell.documents_folder();
        if (!mes_documents.empty())
            dossiers.push_back(std::move(mes_documents));
        break;
    }
    case Portée::disque_courant:
        if (machine.dossier.size() >= 2 && machine.dossier[1] == ':')
            dossiers.push_back(machine.dossier.substr(0, 2));
        break;
    case Portée::disques_durs: dossiers = disques_durs(machine); break;
    }
    return dossiers;
}

} // namespace

void maj_des_exécutables(Store& store)
{
    const Machine& machine = store.machine;
    {
        MiseÀJour maj(store);
        const Raccourcis raccourcis = voir_raccourcis_bureau_et_menu_démarrer(machine, Portée_scan::exes);
        const auto recherches = demandes_de_recherche(lit_présélection(machine));
        maj.changé |= mise_à_jour_exe(machine, maj.faits(), raccourcis.programmes, recherches, maj.rapport,
                                      maj.nouveaux);
        transvase_nouv(maj.nouveaux, maj.faits());
        maj.changé |= voir_présélection_ini(machine, store.configuration, maj.faits());
        maj.termine();
    }
    voir_maj_autres_utilisateurs(store);
}

void maj_docu(Store& store, std::string_view onglet)
{
    const Machine& machine = store.machine;
    std::optional<Portée> portée;
    const bool documents = onglet != onglet_internet && onglet != onglet_dossiers;
    Rapport::Fenêtre fenêtre = Rapport::Fenêtre::ouverte;
    if (documents) {
        // A user with no library file yet is asked nothing. With no scope chosen, the search keeps to the
        // documents folder and shows no window.
        const std::optional<std::string>& utilisateur = store.bibliothèque.utilisateur();
        if (utilisateur && machine.fichiers.exists(machine.chemin(library::fichier_ctx(*utilisateur))))
            portée =
                machine.observer.demande_portée(machine.fichiers.drive_type('D') == os::DriveType::fixed);
        if (!portée)
            fenêtre = Rapport::Fenêtre::aucune;
    }
    {
        MiseÀJour maj(store, fenêtre);
        if (onglet == onglet_internet) {
            const bool avait_des_net = !maj.faits().net.empty();
            const Favoris favoris = lit_favoris(machine, maj.faits());
            if (!favoris.relus)
                maj.rapport.remarque(std::string(favoris_illisibles));
            // A favourites file withdraws the old net facts, even one without favourites in it.
            maj.changé |= avait_des_net && maj.faits().net.empty();
            if (favoris.liste) {
                maj.changé |= voir_présélection_ini(machine, store.configuration, maj.faits());
                maj.changé |= compare_favoris(maj.faits(), *favoris.liste, maj.rapport, maj.nouveaux);
            }
        } else if (documents) {
            const std::vector<std::string> clés = store.bibliothèque.index().onglets().clés(onglet);
            const auto dossiers = dossiers_de(store, portée.value_or(Portée::mes_documents));
            maj.changé |= mise_à_jour_docs(machine, maj.faits(), clés, dossiers, maj.rapport, maj.nouveaux);
        }
        transvase_nouv(maj.nouveaux, maj.faits());
        maj.termine();
    }
    voir_maj_autres_utilisateurs(store);
}

void maj_globale(Store& store)
{
    const Machine& machine = store.machine;
    machine.observer.ouvre_exploration();
    struct Fermeture {
        const Machine& machine;
        ~Fermeture()
        {
            try {
                machine.observer.ferme_exploration();
            } catch (...) {
            }
        }
    } fermeture{machine};
    machine.observer.curseur_attente(true);
    try {
        Rapport rapport(machine);
        init_biblio_ctx(store, rapport);
    } catch (...) {
        machine.observer.curseur_attente(false);
        throw;
    }
    machine.observer.curseur_attente(false);
}

void signale_rapport_en_attente(Store& store)
{
    const auto fichier = std::exchange(store.il_faut_signaler_les_suppressions, std::nullopt);
    if (!fichier)
        return;
    const Machine& machine = store.machine;
    struct Suppression {
        const Machine& machine;
        const std::string& fichier;
        ~Suppression()
        {
            try {
                machine.fichiers.remove(fichier);
            } catch (...) {
            }
        }
    } suppression{machine, *fichier};
    Listing listing;
    facts::consult(machine.fichiers, *fichier, listing);
    Rapport rapport(machine);
    for (const auto& l : listing.exed_découvert)
        rapport.trouvé(l.texte);
    for (const auto& l : listing.docu_découvert)
        rapport.trouvé(l.texte);
    for (const auto& l : listing.lnk_dossier_découvert)
        rapport.trouvé(l.texte);
    for (const auto& l : listing.exe_supprimé)
        rapport.exe_supprimé(l.texte);
    for (const auto& l : listing.docu_supprimé)
        rapport.docu_supprimé(l.texte);
    for (const auto& l : listing.lnk_supprimé)
        rapport.lnk_supprimé(l.texte);
    note_les_modifs(store.bibliothèque, rapport);
    rapport.termine();
}

} // namespace kavel::store
