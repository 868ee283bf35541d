#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "explorer/store/index.h"
#include "explorer/store/machine.h"

namespace kavel::store {

/// What a comment window hands back.
struct Retouche {
    std::string nom;
    /// Of a favourite; when empty the address stays.
    std::string adresse;
    std::string commentaire;
};

/// Copies the user's library file to his backup, unless it is missing or empty.
void copie_ancienne_version(const Machine& machine, std::string_view utilisateur);

/// The facts of one opening of a user's library, taken out for a piece of work that lets window events
/// through. Whatever the user does meanwhile, the work changes this copy only.
struct CopieDeTravail {
    std::string utilisateur;
    std::uint64_t ouverture = 0;
    library::BiblioCtx faits;
};

/// The library of the user at work, with its index. Each edit changes the fact, the lists and the
/// modified flag together, and returns false, changing nothing, if the item is gone or is not of a
/// kind that the edit applies to.
class Bibliothèque {
public:
    Bibliothèque(const Machine& machine, Onglets onglets);

    /// Whose library is open, if any.
    const std::optional<std::string>& utilisateur() const { return utilisateur_; }
    const library::BiblioCtx& faits() const { return faits_; }
    const Index& index() const { return index_; }
    bool il_y_a_eu_des_modifs() const { return modifiée_; }
    /// The comment of the items shown under `nom`, or null. Constant cost.
    const std::string* commentaire(std::string_view nom) const;

    /// Loads and indexes the user's file; without one his library is empty. A file that cannot be read
    /// to its end throws and leaves no library open, so it is never saved over.
    void ouvre(const std::string& utilisateur);
    /// Keeps the previous file as the backup, saves and clears the modified flag. Does nothing while
    /// no library is open. Throws on failure, and the flag stays.
    void enregistre();
    /// Forgets the library, saved or not.
    void ferme();

    /// A drop on the list `vers`: files or unfiles a program or a favourite, selects or unselects a
    /// document. False too if the item is in that list already.
    bool déplace(ÉlémentId id, const Liste& vers);
    /// Applies a comment window: the name, a favourite's address and the comment. Marks the library
    /// only if one of them differs. A blank name leaves a document its old one.
    bool retouche(ÉlémentId id, const Retouche& retouche);
    /// Adds a favourite typed by hand, unfiled.
    ÉlémentId ajoute_favori(std::string nom, std::string url);
    bool supprime_favori(ÉlémentId id);

    // For the updates.

    /// A copy of the open library's facts; with no library open, one that `reprend` refuses.
    CopieDeTravail copie_de_travail() const;
    /// Puts the copy's facts in place of the library's and indexes them, if the opening it was taken from
    /// is still the one open. False, changing nothing, if another library was opened or closed meanwhile.
    bool reprend(
        CopieDeTravail copie, const std::function<void()>& respire = [] {});
    /// Saves the copy as its own user's library, the previous file kept as his backup, then puts it back
    /// as `reprend` does, clearing the modified flag. Throws if the save fails, changing nothing then.
    void enregistre(
        CopieDeTravail copie, const std::function<void()>& respire = [] {});

    /// The lists do not follow changes made through this until `réindexe`.
    library::BiblioCtx& faits_à_modifier() { return faits_; }
    void réindexe(const std::function<void()>& respire = [] {});
    /// Sets the modified flag; `raison` goes to the trace.
    void voir_il_y_a_eu_des_modifs(std::string_view raison);

private:
    void remplace(ÉlémentId id, Élément nouveau);
    bool porté_par_un_élément(std::string_view nom) const;
    bool commente(const std::string& ancien_nom, const std::string& nom, const std::string& texte);

    const Machine& machine_;
    std::optional<std::string> utilisateur_;
    /// Counts the openings and closings, so that a copy knows whether its library is still the one open.
    std::uint64_t ouverture_ = 0;
    library::BiblioCtx faits_;
    Index index_;
    bool modifiée_ = false;
};

} // namespace kavel::store
