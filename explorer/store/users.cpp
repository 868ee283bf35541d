/*
 * Holds the list of users in memory and keeps it in step with its file. A change is refused
 * through a Refus value when the request itself is wrong, while a failure of the disk comes out as
 * an exception. Each change builds a complete BiblioUti and hands it to enregistre, which writes
 * it before it replaces liste_, so memory never runs ahead of the file. Renaming also moves the
 * user's files, and undoes those moves if the save fails.
 */
#include "explorer/store/users.h"

#include <algorithm>

#include "explorer/store/index.h"
#include "platform/facts/fact_file.h"
#include "platform/os/files.h"
#include "platform/text/case.h"

namespace kavel::store {

std::string_view explication(Refus refus)
{
    switch (refus) {
    case Refus::nom_invalide:
        return "Ce nom ne peut pas servir de nom de fichier : il ne doit contenir aucun des caractères "
               "\\ / : * ? \" < > | et ne doit pas être un nom réservé de Windows.";
    case Refus::nom_pris: return "Un autre utilisateur porte déjà ce nom.";
    case Refus::bibliothèque_existante: return "Une bibliothèque porte déjà ce nom : choisissez-en un autre.";
    case Refus::inconnu: return "Cet utilisateur n'existe pas.";
    }
    return {};
}

bool Utilisateurs::charge()
{
    const std::string fichier = machine_.chemin(library::BiblioUti::fichier);
    if (!machine_.fichiers.exists(fichier))
        return false;
    // Read into a local, so that a file that breaks off halfway leaves liste_ untouched.
    library::BiblioUti liste;
    try {
        facts::consult(machine_.fichiers, fichier, liste);
    } catch (const RuntimeError& erreur) {
        illisible_ = erreur;
        throw;
    }
    liste_ = std::move(liste);
    // A later load that succeeds lifts the block on saving.
    illisible_.reset();
    return true;
}

void Utilisateurs::crée(const std::vector<std::string>& noms)
{
    library::BiblioUti liste;
    for (const std::string& nom : noms)
        liste.nom_utilisateur.append({nom});
    enregistre(std::move(liste));
}

std::vector<std::string> Utilisateurs::noms() const
{
    std::vector<std::string> noms;
    for (const library::NomUtilisateur& n : liste_.nom_utilisateur)
        noms.push_back(n.nom);
    return noms;
}

void Utilisateurs::choisit(const std::string& nom)
{
    // The clear before the append leaves one current user at most, whatever the file held.
    library::BiblioUti liste = liste_;
    liste.utilisateur_actuel.clear();
    liste.utilisateur_actuel.append({nom});
    enregistre(std::move(liste));
}

bool Utilisateurs::inscrit(std::string_view nom) const
{
    // Exact comparison, unlike contrôle: a name typed in another case is not found here.
    return liste_.nom_utilisateur.first([&](const library::NomUtilisateur& n) { return n.nom == nom; });
}

std::optional<Refus> Utilisateurs::contrôle(std::string_view nom, std::string_view sauf) const
{
    if (!library::nom_utilisateur_valide(nom))
        return Refus::nom_invalide;
    const std::string clé = upper_lower_bis(nom);
    // The entry named exactly sauf is skipped, so a user can change the case of his own name:
    // "paul" to "Paul" does not clash with itself.
    const bool pris = liste_.nom_utilisateur.first(
        [&](const library::NomUtilisateur& n) { return n.nom != sauf && upper_lower_bis(n.nom) == clé; });
    if (pris)
        return Refus::nom_pris;
    return std::nullopt;
}

std::optional<Refus> Utilisateurs::ajoute(const std::string& nom)
{
    if (auto refus = contrôle(nom))
        return refus;
    library::BiblioUti liste = liste_;
    liste.nom_utilisateur.append({nom});
    enregistre(std::move(liste));
    return std::nullopt;
}

std::optional<Refus> Utilisateurs::renomme(const std::string& ancien, const std::string& nouveau)
{
    if (!inscrit(ancien))
        return Refus::inconnu;
    if (auto refus = contrôle(nouveau, ancien))
        return refus;
    if (ancien == nouveau)
        return std::nullopt;
    os::Files& fichiers = machine_.fichiers;
    // Windows ignores case in file names: for "paul" to "Paul", exists() would find the user's own
    // library and refuse the change.
    const bool même_fichier = text::equal_ignoring_case(ancien, nouveau);
    if (!même_fichier && fichiers.exists(machine_.chemin(library::fichier_ctx(nouveau))))
        return Refus::bibliothèque_existante;

    library::BiblioUti liste = liste_;
    for (auto walk = liste.nom_utilisateur.begin(); walk != liste.nom_utilisateur.end(); ++walk) {
        if (walk->nom == ancien)
            liste.nom_utilisateur.replace(walk.id(), {nouveau});
    }
    // The current user is recorded by name, so that record must change too or it would name
    // nobody.
    for (auto walk = liste.utilisateur_actuel.begin(); walk != liste.utilisateur_actuel.end(); ++walk) {
        if (walk->nom == ancien)
            liste.utilisateur_actuel.replace(walk.id(), {nouveau});
    }

    // His files move first; if the list cannot be saved, they move back.
    struct Fichier {
        std::string de, vers;
    };
    std::vector<Fichier> déplacés;
    auto remet = [&] {
        for (const Fichier& f : déplacés)
            fichiers.rename(f.vers, f.de);
    };
    try {
        for (auto nom_de : {library::fichier_ctx, library::fichier_copie}) {
            Fichier f{machine_.chemin(nom_de(ancien)), machine_.chemin(nom_de(nouveau))};
            // A user may lack either file; there is then nothing to move or to put back.
            if (!fichiers.exists(f.de))
                continue;
            fichiers.rename(f.de, f.vers);
            // Noted only once the move is done: if the second rename throws, déplacés holds the
            // first file alone and remet touches nothing else.
            déplacés.push_back(std::move(f));
        }
        enregistre(std::move(liste));
    } catch (...) {
        remet();
        throw;
    }
    return std::nullopt;
}

std::optional<Refus> Utilisateurs::supprime(const std::string& nom)
{
    if (!inscrit(nom))
        return Refus::inconnu;
    library::BiblioUti liste = liste_;
    liste.nom_utilisateur.retract_all([&](const library::NomUtilisateur& n) { return n.nom == nom; });
    // The current user must not outlive his entry in the list.
    liste.utilisateur_actuel.retract_all([&](const library::UtilisateurActuel& u) { return u.nom == nom; });
    enregistre(std::move(liste));
    return std::nullopt;
}

void Utilisateurs::enregistre(library::BiblioUti liste)
{
    if (illisible_)
        throw *illisible_;
    facts::save(machine_.fichiers, machine_.chemin(library::BiblioUti::fichier), liste);
    // Reached only if the save did not throw, which is what leaves the old list in place after a
    // failure.
    liste_ = std::move(liste);
}

} // namespace kavel::store
