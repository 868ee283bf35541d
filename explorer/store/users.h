#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "explorer/store/machine.h"
#include "library/users.h"
#include "platform/text/runtime_error.h"

namespace kavel::store {

/// Why a change to the list of users was not made.
enum class Refus {
    nom_invalide,           ///< It could not name a file.
    nom_pris,               ///< Another user bears it, case and accents aside.
    bibliothèque_existante, ///< A renaming would overwrite the library that a deleted user left.
    inconnu,                ///< No such user.
};

/// A French sentence for the user.
std::string_view explication(Refus refus);

/// The users file. Every change is saved at once; if that throws, the list is as it was.
class Utilisateurs {
public:
    explicit Utilisateurs(const Machine& machine) : machine_(machine) {}

    /// False if there is no file yet. Throws if it is malformed; the list then stays empty and every change
    /// throws that error again, so that the file is never saved over.
    bool charge();
    /// Starts a file with these users and no current one.
    void crée(const std::vector<std::string>& noms);

    /// In the order of the file.
    std::vector<std::string> noms() const;

    /// Records who is at work, for the voice shell.
    void choisit(const std::string& nom);
    /// Forgets who was at work, in memory only: the file says so at its next save.
    void oublie_actuel() { liste_.utilisateur_actuel.clear(); }
    std::optional<Refus> ajoute(const std::string& nom);
    /// He keeps his place in the list; his library and its backup follow him.
    std::optional<Refus> renomme(const std::string& ancien, const std::string& nouveau);
    /// His files stay.
    std::optional<Refus> supprime(const std::string& nom);

private:
    bool inscrit(std::string_view nom) const;
    std::optional<Refus> contrôle(std::string_view nom, std::string_view sauf = {}) const;
    void enregistre(library::BiblioUti liste);

    const Machine& machine_;
    library::BiblioUti liste_;
    std::optional<RuntimeError> illisible_;
};

} // namespace kavel::store
