#include "explorer/store/store.h"

#include "explorer/store/update_steps.h"
#include "platform/facts/fact_file.h"
#include "platform/os/files.h"

namespace kavel::store {

namespace {

library::ConfigBiblio lit_configuration(const Machine& machine)
{
    library::ConfigBiblio configuration;
    facts::consult(machine.fichiers, machine.chemin(library::ConfigBiblio::fichier), configuration);
    return configuration;
}

/// Explores the machine for the user whose library has just been opened empty, and saves it.
void première_exploration(Store& store)
{
    Rapport rapport(store.machine, Rapport::Fenêtre::aucune);
    init_biblio_ctx(store, rapport);
}

} // namespace

Store::Store(Machine la_machine)
    : machine(std::move(la_machine)), configuration(lit_configuration(machine)), utilisateurs(machine),
      bibliothèque(machine, Onglets(configuration))
{
}

bool voir_biblio_uti(Store& store, std::span<const EspaceDisque> limites)
{
    if (store.utilisateurs.charge()) {
        // Nobody is at work until someone chooses his tab: a change of the users meanwhile names nobody.
        store.utilisateurs.oublie_actuel();
        return true;
    }
    const Machine& machine = store.machine;
    if (!voir_biblio_uti_contrôle_disque(machine, limites))
        return false;
    machine.observer.ouvre_exploration();
    struct Fermeture {
        Store& store;
        ~Fermeture()
        {
            store.bibliothèque.ferme();
            try {
                store.machine.observer.ferme_exploration();
            } catch (...) {
            }
        }
    } fermeture{store};
    // The users file comes first: should the exploration fail, the next start does not begin again.
    store.utilisateurs.crée({"moi", "toi"});
    store.bibliothèque.ouvre("moi");
    machine.observer.curseur_attente(true);
    try {
        première_exploration(store);
    } catch (...) {
        machine.observer.curseur_attente(false);
        throw;
    }
    machine.observer.curseur_attente(false);
    // "toi" starts with the same library, unless he has one already: a library that is there is never
    // replaced by another user's. His own took the new items through agenda.maj.
    const std::string toi = machine.chemin(library::fichier_ctx("toi"));
    if (!machine.fichiers.exists(toi))
        facts::save(machine.fichiers, toi, store.bibliothèque.faits());
    return true;
}

void choisit_utilisateur(Store& store, const std::string& nom)
{
    const Machine& machine = store.machine;
    store.bibliothèque.ferme();
    store.il_faut_signaler_les_suppressions.reset();
    try {
        const std::string ctx = machine.chemin(library::fichier_ctx(nom));
        store.utilisateurs.choisit(nom);
        const bool nouveau = !machine.fichiers.exists(ctx);
        store.bibliothèque.ouvre(nom);
        if (nouveau) {
            machine.observer.curseur_attente(true);
            struct Curseur {
                const Machine& machine;
                ~Curseur() { machine.observer.curseur_attente(false); }
            } curseur{machine};
            première_exploration(store);
            if (store.bibliothèque.utilisateur() != nom)
                return; // Another user was chosen meanwhile: his choice stands.
        }
        const std::string sig = machine.chemin(library::fichier_sig(nom));
        if (machine.fichiers.is_file(sig))
            store.il_faut_signaler_les_suppressions = sig;
    } catch (...) {
        store.bibliothèque.ferme();
        throw;
    }
}

} // namespace kavel::store
