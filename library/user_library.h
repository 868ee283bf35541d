#pragma once

#include <string>
#include <string_view>
#include <tuple>

#include "platform/facts/table.h"

namespace kavel::library {

/// Whether the text holds anything but blanks (space, tab, line ends, vertical tab, form feed, code 26).
bool contient_un_mot(std::string_view texte);

/// A program filed in a category. `dossier_travail` is empty when the disk search found it.
struct Exe {
    std::string catégorie, nom, cible, dossier_travail;

    static constexpr auto functor = "exe";
    auto fields() { return std::tie(catégorie, nom, cible, dossier_travail); }
    bool operator==(const Exe&) const = default;
};

/// A program that was found but is not filed.
struct Exed {
    std::string nom, cible, dossier_travail;

    static constexpr auto functor = "exed";
    auto fields() { return std::tie(nom, cible, dossier_travail); }
    bool operator==(const Exed&) const = default;
};

/// A document. `clé` is its extension as the configuration spells it, without the dot.
struct Docu {
    std::string clé, chemin, nom_sélection;

    /// Whether it stands in the user's selection, which a blank `nom_sélection` does not.
    bool sélectionné() const;

    static constexpr auto functor = "docu";
    auto fields() { return std::tie(clé, chemin, nom_sélection); }
    bool operator==(const Docu&) const = default;
};

/// The address to open for the item called `nom`: an earlier form of the browser's favourites.
struct Net {
    std::string nom, adresse;

    static constexpr auto functor = "net";
    auto fields() { return std::tie(nom, adresse); }
};

/// The address to open for the preselected web item called `nom`.
struct Uuu {
    std::string nom, adresse;

    static constexpr auto functor = "uuu";
    auto fields() { return std::tie(nom, adresse); }
};

/// A shortcut or a file that lies in a subfolder of the desktop. `cible` is in capitals.
struct LnkDossier {
    std::string dossier, nom, cible, dossier_travail, nom_trouvé;

    /// Stands in front of `nom` while the item is in the user's selection.
    static constexpr std::string_view préfixe_sélection = "\x95\x95\x95";
    bool sélectionné() const { return nom.starts_with(préfixe_sélection); }
    std::string_view nom_sans_préfixe() const;

    static constexpr auto functor = "lnk_dossier";
    auto fields() { return std::tie(dossier, nom, cible, dossier_travail, nom_trouvé); }
    bool operator==(const LnkDossier&) const = default;
};

/// A program target, in capitals, that an update never offers.
struct DivExeToujoursExclu {
    std::string cible;

    static constexpr auto functor = "div_exe_toujours_exclu";
    auto fields() { return std::tie(cible); }
};

/// The comment of every item shown under `nom`.
struct Commentaire {
    std::string nom, texte;

    static constexpr auto functor = "commentaire";
    auto fields() { return std::tie(nom, texte); }
    const std::string& key() const { return nom; }
};

/// A web favourite.
struct DocuNet {
    std::string origine, catégorie, nom, url;

    static constexpr auto du_navigateur = "net"; ///< Origin: follows the browser's favourites.
    static constexpr auto saisi = "uuu";         ///< Origin: typed or preselected; updates keep it.
    static constexpr auto non_classé = "URL";    ///< Category of a favourite that is not filed.

    static constexpr auto functor = "docu_net";
    auto fields() { return std::tie(origine, catégorie, nom, url); }
    bool operator==(const DocuNet&) const = default;
};

// The next four kinds mean nothing to Kavel; a file that holds them gets them back when saved.

struct ExedA {
    std::string texte;

    static constexpr auto functor = "exed_a";
    auto fields() { return std::tie(texte); }
};

struct ExeExhaust {
    std::string cible;

    static constexpr auto functor = "exe_exhaust";
    auto fields() { return std::tie(cible); }
};

struct ExeExhaustSélectionné {
    std::string texte;

    static constexpr auto functor = "exe_exhaust_sélectionné";
    auto fields() { return std::tie(texte); }
};

struct Ext {
    std::string premier, second;

    static constexpr auto functor = "ext";
    auto fields() { return std::tie(premier, second); }
};

/// One user's library: the content of his `.ctx` file. The explorer writes it; the voice shell only
/// reads it.
struct BiblioCtx {
    facts::Table<Exe> exe;
    facts::Table<Exed> exed;
    facts::Table<ExedA> exed_a;
    facts::Table<ExeExhaust> exe_exhaust;
    facts::Table<ExeExhaustSélectionné> exe_exhaust_sélectionné;
    facts::Table<Docu> docu;
    facts::Table<Net> net;
    facts::Table<Uuu> uuu;
    facts::Table<Ext> ext;
    facts::Table<LnkDossier> lnk_dossier;
    facts::Table<DivExeToujoursExclu> div_exe_toujours_exclu;
    facts::Table<Commentaire> commentaire;
    facts::Table<DocuNet> docu_net;

    auto tables()
    {
        return std::tie(exe, exed, exed_a, exe_exhaust, exe_exhaust_sélectionné, docu, net, uuu, ext,
                        lnk_dossier, div_exe_toujours_exclu, commentaire, docu_net);
    }
};

/// What opening `élément` means: the address that a `net` or else a `uuu` fact gives to that name,
/// otherwise `élément` itself.
std::string voir_si_net(const BiblioCtx& biblio, std::string_view élément);

} // namespace kavel::library
