#include "explorer/commands.h"

#include <algorithm>

#include "explorer/store/update.h"
#include "platform/text/runtime_error.h"

namespace kavel::explorer {

namespace {
/// The system's code for a program that cannot be started.
constexpr int erreur_lancement = 6171;
} // namespace

std::optional<os::AppId> Coquilles::lance(std::string_view argument, Anciennes anciennes)
{
    if (anciennes == Anciennes::oubliées) {
        ferme_toutes();
    } else {
        for (os::AppId app : en_cours_)
            demande_de_fermer(app);
    }
    auto lancé = processus_.start({std::string(programme), std::string(argument), {}, os::Show::minimised});
    if (!lancé)
        throw RuntimeError(erreur_lancement, "Impossible de lancer " + std::string(programme));
    en_cours_.push_back(lancé->app);
    return lancé->app;
}

bool Coquilles::terminée(os::AppId app)
{
    return std::erase(en_cours_, app) > 0;
}

void Coquilles::ferme_toutes()
{
    for (os::AppId app : std::exchange(en_cours_, {}))
        demande_de_fermer(app);
}

void Coquilles::demande_de_fermer(os::AppId app)
{
    try {
        processus_.ask_to_close(app);
    } catch (const std::exception&) {
        // A shell that has gone, or that has no window, needs no asking.
    }
}

bool Commandes::permis(Geste geste)
{
    switch (verdict(ouvertures_, geste)) {
    case Verdict::permis: return true;
    case Verdict::refusé: écran_.joue(son_refus); return false;
    case Verdict::inerte: return false;
    }
    return false;
}

bool Commandes::choisit(const std::string& utilisateur)
{
    if (!permis(Geste::choix_utilisateur))
        return false;
    écran_.joue("page");
    // Opening a library, and exploring the machine for a new user, let window events through: nothing else
    // may start meanwhile, another user's choice least of all.
    struct EnCours {
        Ouvertures& ouvertures;
        explicit EnCours(Ouvertures& o) : ouvertures(o) { ouvertures.mise_à_jour_en_cours = true; }
        EnCours(const EnCours&) = delete;
        EnCours& operator=(const EnCours&) = delete;
        ~EnCours() { ouvertures.mise_à_jour_en_cours = false; }
    } en_cours{ouvertures_};
    try {
        store::choisit_utilisateur(store_, utilisateur);
    } catch (const std::exception& erreur) {
        // No library is open: the start screen stays, and nothing can be saved over the user's file.
        écran_.signale(erreur);
        return false;
    }
    ouvertures_.couverture = false;
    agenda_.ouvre();
    écran_.refait_page();
    écran_.repeint_tout();
    return true;
}

void Commandes::change_utilisateur(Geste geste)
{
    if (!permis(geste))
        return;
    store::Bibliothèque& bibliothèque = store_.bibliothèque;
    if (bibliothèque.utilisateur()) {
        // The mouse asks about the changes; the keyboard saves without asking.
        const bool enregistrer = geste == Geste::utilisateurs_clavier ||
                                 (bibliothèque.il_y_a_eu_des_modifs() && écran_.demande_enregistrer());
        if (enregistrer) {
            try {
                bibliothèque.enregistre();
            } catch (const std::exception& erreur) {
                écran_.signale(erreur);
                return; // his changes stay, and so does he
            }
        }
    }
    bibliothèque.ferme();
    agenda_.ferme();
    ouvertures_.couverture = true;
    écran_.refait_page();
    écran_.ouvre_couverture();
}

void Commandes::quitte(Geste geste)
{
    if (!permis(geste))
        return;
    store::Bibliothèque& bibliothèque = store_.bibliothèque;
    if (bibliothèque.utilisateur() && bibliothèque.il_y_a_eu_des_modifs() && écran_.demande_enregistrer()) {
        // Saved while the explorer is still there: a save that fails is reported and the explorer stays
        // open with the changes, so that the user can try again or leave by "NON".
        try {
            bibliothèque.enregistre();
        } catch (const std::exception& erreur) {
            écran_.signale(erreur);
            return;
        }
    }
    écran_.termine();
}

template<typename Travail>
void Commandes::pendant_mise_à_jour(Travail&& travail)
{
    ouvertures_.mise_à_jour_en_cours = true;
    std::exception_ptr erreur;
    try {
        travail();
    } catch (...) {
        erreur = std::current_exception();
    }
    ouvertures_.mise_à_jour_en_cours = false;
    agenda_.réindexé();
    écran_.repeint_tout();
    if (!erreur)
        return;
    try {
        std::rethrow_exception(erreur);
    } catch (const std::exception& e) {
        écran_.signale(e);
    }
}

void Commandes::met_à_jour(Geste geste)
{
    if (!permis(geste) || !agenda_.onglet())
        return;
    const std::string onglet = *agenda_.onglet();
    pendant_mise_à_jour([&] {
        if (onglet == store::onglet_logiciels)
            store::maj_des_exécutables(store_);
        else
            store::maj_docu(store_, onglet);
    });
}

void Commandes::met_à_jour_tout(Geste geste)
{
    if (!permis(geste) || !store_.bibliothèque.utilisateur())
        return;
    pendant_mise_à_jour([&] {
        // The library counts as changed even though the update saves it: leaving still asks.
        struct Marque {
            store::Bibliothèque& bibliothèque;
            ~Marque() { bibliothèque.voir_il_y_a_eu_des_modifs("màjglo"); }
        } marque{store_.bibliothèque};
        store::maj_globale(store_);
    });
}

void Commandes::signale_rapport()
{
    if (!store_.il_faut_signaler_les_suppressions || ouvertures_.mise_à_jour_en_cours)
        return;
    pendant_mise_à_jour([&] { store::signale_rapport_en_attente(store_); });
}

} // namespace kavel::explorer
