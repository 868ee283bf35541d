#pragma once

#include "engine/base/reference.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kavel::engine {

/// The alternatives of a `Valeur`. Their order is part of the knowledge-base file format.
enum class Forme : std::uint8_t {
    // clang-format off
    proc, red, as, rs, rech,                           // actions
    sy, r, l,                                          // symbol, real, list of symbols
    vide, smbnil, v, f, inc, imp, co, ind, annulé,     // states
    cl, plus, moins, mult, div, y,                     // computations
    é, di, inf, inf_é, sup, sup_é,                     // an entity in relation to an operand
    vr, fo, c, ic, im, id,                             // the state of an entity
    entity, da, he,                                    // a bare name, a date, a time
    // clang-format on
};

/// `refstring`: an argument of a procedure or a piece of a comment.
using RefString = std::variant<EntitéRef, std::string>;

/// What a `proc` conclusion calls.
struct Procédure {
    std::string nom;
    std::vector<RefString> paramètres;
    std::vector<EntitéRef> résultats;

    bool operator==(const Procédure&) const = default;
};

/// The value of an entity, or a premise, conclusion or computation of a rule: an immutable term, cheap to
/// copy.
///
/// Build one with the function named after its form, `Valeur::é(couleur, Valeur::sy(rouge))`, and take it
/// apart with `is` or a `switch` on `forme()`. Asking for a part that the form lacks is harmless: it gives
/// `ref_bidon`, 0, the empty text or list, or `vide`. Equality is structural; `égalité_valeur` is the looser
/// one.
class Valeur {
public:
    /// `vide`.
    Valeur() = default;

    static Valeur vide() { return {}; }
    static Valeur smbnil() { return Valeur(Forme::smbnil); }
    static Valeur v() { return Valeur(Forme::v); }
    static Valeur f() { return Valeur(Forme::f); }
    static Valeur inc() { return Valeur(Forme::inc); }
    static Valeur imp() { return Valeur(Forme::imp); }
    static Valeur co() { return Valeur(Forme::co); }
    static Valeur ind() { return Valeur(Forme::ind); }
    static Valeur annulé() { return Valeur(Forme::annulé); }

    static Valeur sy(SymboleRef symbole) { return Valeur(Forme::sy, symbole.number()); }
    static Valeur r(double réel) { return Valeur(Forme::r, 0, réel); }
    static Valeur l(std::vector<SymboleRef> symboles);
    static Valeur da(std::string date) { return of_text(Forme::da, std::move(date)); }
    static Valeur he(std::string heure) { return of_text(Forme::he, std::move(heure)); }

    static Valeur y(EntitéRef e) { return of_entity(Forme::y, e); }
    static Valeur cl(Valeur calcul);
    static Valeur plus(Valeur a, Valeur b) { return of_operation(Forme::plus, std::move(a), std::move(b)); }
    static Valeur moins(Valeur a, Valeur b) { return of_operation(Forme::moins, std::move(a), std::move(b)); }
    static Valeur mult(Valeur a, Valeur b) { return of_operation(Forme::mult, std::move(a), std::move(b)); }
    static Valeur div(Valeur a, Valeur b) { return of_operation(Forme::div, std::move(a), std::move(b)); }

    static Valeur vr(EntitéRef e) { return of_entity(Forme::vr, e); }
    static Valeur fo(EntitéRef e) { return of_entity(Forme::fo, e); }
    static Valeur c(EntitéRef e) { return of_entity(Forme::c, e); }
    static Valeur ic(EntitéRef e) { return of_entity(Forme::ic, e); }
    static Valeur im(EntitéRef e) { return of_entity(Forme::im, e); }
    static Valeur id(EntitéRef e) { return of_entity(Forme::id, e); }
    static Valeur é(EntitéRef e, Valeur x) { return of_relation(Forme::é, e, std::move(x)); }
    static Valeur di(EntitéRef e, Valeur x) { return of_relation(Forme::di, e, std::move(x)); }
    static Valeur inf(EntitéRef e, Valeur x) { return of_relation(Forme::inf, e, std::move(x)); }
    static Valeur inf_é(EntitéRef e, Valeur x) { return of_relation(Forme::inf_é, e, std::move(x)); }
    static Valeur sup(EntitéRef e, Valeur x) { return of_relation(Forme::sup, e, std::move(x)); }
    static Valeur sup_é(EntitéRef e, Valeur x) { return of_relation(Forme::sup_é, e, std::move(x)); }

    static Valeur proc(Procédure procédure);
    static Valeur red(std::string fichier) { return of_text(Forme::red, std::move(fichier)); }
    static Valeur as(std::string base) { return of_text(Forme::as, std::move(base)); }
    static Valeur rs(std::string base) { return of_text(Forme::rs, std::move(base)); }
    static Valeur rech(EntitéRef e) { return of_entity(Forme::rech, e); }

    /// For code that holds the form in a variable; it must be one that has these parts (see `shape`).
    static Valeur of_state(Forme forme) { return Valeur(forme); }
    static Valeur of_text(Forme forme, std::string texte);
    static Valeur of_entity(Forme forme, EntitéRef e) { return Valeur(forme, e.number()); }
    static Valeur of_relation(Forme forme, EntitéRef e, Valeur opérande);
    static Valeur of_operation(Forme forme, Valeur gauche, Valeur droite);

    Forme forme() const { return forme_; }
    /// Whether the form is one of those given.
    template<typename... Formes>
    bool is(Formes... formes) const
    {
        return ((forme_ == formes) || ...);
    }

    /// Of `y`, `rech` and every premise form.
    EntitéRef entité() const { return is(Forme::sy) ? EntitéRef() : EntitéRef(référence_); }
    /// Of `sy`.
    SymboleRef symbole() const { return is(Forme::sy) ? SymboleRef(référence_) : SymboleRef(); }
    /// Of `r`.
    double réel() const;
    /// Of `da`, `he`, `red`, `as`, `rs` and `entity`.
    const std::string& texte() const;
    /// Of `l`.
    const std::vector<SymboleRef>& symboles() const;
    /// Of `proc`.
    const Procédure& procédure() const;
    /// What `é`, `di` or a comparison relates its entity to; the expression inside `cl`.
    const Valeur& opérande() const;
    /// Of `plus`, `moins`, `mult` and `div`.
    const Valeur& gauche() const;
    const Valeur& droite() const;

    bool operator==(const Valeur& other) const;
    std::size_t hash() const;

private:
    template<typename T>
    using Shared = std::shared_ptr<const T>;
    using Détail = std::variant<std::monostate, double, Shared<std::string>, Shared<std::vector<SymboleRef>>,
                                Shared<Procédure>, Shared<Valeur>, Shared<std::array<Valeur, 2>>>;

    explicit Valeur(Forme forme, std::uint32_t référence = 0, Détail détail = {})
        : forme_(forme), référence_(référence), détail_(std::move(détail))
    {
    }

    template<typename T>
    const T& part() const;

    Forme forme_ = Forme::vide;
    std::uint32_t référence_ = 0;
    Détail détail_;
};

/// What a value of each form is made of, in the order the base file stores it.
enum class Composition {
    rien,      ///< a state
    symbole,   ///< `sy`
    réel,      ///< `r`
    symboles,  ///< `l`
    texte,     ///< a date, a time, a bare name, and the actions on a file or a name
    entité,    ///< the state of an entity, `y`, `rech`
    relation,  ///< an entity, then the operand it is compared with
    opérande,  ///< `cl`
    opération, ///< the left operand, then the right one
    procédure, ///< `proc`
};

constexpr Composition composition(Forme forme)
{
    switch (forme) {
    case Forme::sy: return Composition::symbole;
    case Forme::r: return Composition::réel;
    case Forme::l: return Composition::symboles;
    case Forme::da:
    case Forme::he:
    case Forme::red:
    case Forme::as:
    case Forme::rs:
    case Forme::entity: return Composition::texte;
    case Forme::y:
    case Forme::rech:
    case Forme::vr:
    case Forme::fo:
    case Forme::c:
    case Forme::ic:
    case Forme::im:
    case Forme::id: return Composition::entité;
    case Forme::é:
    case Forme::di:
    case Forme::inf:
    case Forme::inf_é:
    case Forme::sup:
    case Forme::sup_é: return Composition::relation;
    case Forme::cl: return Composition::opérande;
    case Forme::plus:
    case Forme::moins:
    case Forme::mult:
    case Forme::div: return Composition::opération;
    case Forme::proc: return Composition::procédure;
    default: return Composition::rien;
    }
}

/// The form that this name writes in a base source or a saved fact (`ind`, `sy`, `é`, `proc`...). A bare
/// name has no form name of its own.
std::optional<Forme> forme_nommée(std::string_view nom);

/// Hands each part of `valeur` to `partie`, in the order the base file stores them: a `SymboleRef`, a
/// `double`, a `std::vector<SymboleRef>`, a `std::string`, an `EntitéRef`, a sub-value (a `Valeur`, not
/// entered: recurse to go deeper) or a `Procédure`. States have no parts.
template<typename Partie>
void parties(const Valeur& valeur, Partie&& partie)
{
    switch (composition(valeur.forme())) {
    case Composition::rien: return;
    case Composition::symbole: partie(valeur.symbole()); return;
    case Composition::réel: partie(valeur.réel()); return;
    case Composition::symboles: partie(valeur.symboles()); return;
    case Composition::texte: partie(valeur.texte()); return;
    case Composition::entité: partie(valeur.entité()); return;
    case Composition::relation:
        partie(valeur.entité());
        partie(valeur.opérande());
        return;
    case Composition::opérande: partie(valeur.opérande()); return;
    case Composition::opération:
        partie(valeur.gauche());
        partie(valeur.droite());
        return;
    case Composition::procédure: partie(valeur.procédure()); return;
    }
}

/// An entity with a value: `ib` in the insertion reserve, and what a conclusion comes down to.
struct Affectation {
    EntitéRef entité;
    Valeur valeur;

    bool operator==(const Affectation&) const = default;
};

} // namespace kavel::engine

template<>
struct std::hash<kavel::engine::Valeur> {
    std::size_t operator()(const kavel::engine::Valeur& valeur) const noexcept { return valeur.hash(); }
};
