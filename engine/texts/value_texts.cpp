/*
 * Values, premises and conclusions are turned into words by choosing a row for their form and
 * joining names, signs and numbered messages. `texte_de_forme` holds the rows for whole forms, and
 * `texte_liste` reaches it by wrapping an entity and its value in a form first. `correspondance`
 * and `insère_base_globale1` choose their own, shorter rows. A part that cannot be given makes its
 * row fail, and the two `texte_liste` functions turn that failure into an empty text.
 */
#include "engine/texts/value_texts.h"
#include "platform/text/real.h"

#include "engine/consultation.h"
#include "engine/texts/messages.h"
#include "engine/texts/naming.h"

#include <type_traits>

namespace kavel::engine {

namespace {

std::string texte_réel(double x)
{
    return text::real_text(x);
}

/// The entity's name; nothing when the entity cannot be found.
std::optional<std::string> nom(const Consultation& c, EntitéRef e)
{
    return trouve_e(c, e);
}

std::string symbole(const Consultation& c, SymboleRef s)
{
    return base(c).texte(s);
}

/// Every node bracketed; nothing for what has no arithmetic text.
std::optional<std::string> texte_arithmétique(const Consultation& c, const Valeur& x)
{
    // AGE plus the symbol-free entity TAUX gives `(AGE+TAUX)`, and that sum times AGE gives
    // `((AGE+TAUX)*AGE)`, so the order of operations never depends on precedence.
    if (x.is(Forme::r))
        return texte_réel(x.réel());
    if (x.is(Forme::y))
        return nom(c, x.entité());
    const char* opérateur = x.is(Forme::plus)    ? "+"
                            : x.is(Forme::moins) ? "-"
                            : x.is(Forme::mult)  ? "*"
                            : x.is(Forme::div)   ? "/"
                                                 : nullptr;
    // Any form other than the four operations ends here, and its failure makes the whole
    // expression fail.
    if (opérateur == nullptr)
        return std::nullopt;
    const auto a = texte_arithmétique(c, x.gauche());
    const auto b = texte_arithmétique(c, x.droite());
    if (!a || !b)
        return std::nullopt;
    return "(" + *a + opérateur + *b + ")";
}

/// The parts joined in order, each a text or a step that gives one; nothing as soon as a step gives none,
/// so that the later steps (their messages and notes) are not taken.
template<typename... Parties>
std::optional<std::string> joint(Parties&&... parties)
{
    std::string texte;
    bool complet = true;
    // A callable part is a step and is run only here; a plain text was already worked out by the
    // caller. So whatever can fail or show a note must be passed as a lambda. The comma fold below
    // takes the parts from left to right.
    const auto ajoute = [&](auto&& partie) {
        if (!complet)
            return;
        if constexpr (std::is_invocable_v<decltype(partie)>) {
            const std::optional<std::string> morceau = partie();
            complet = morceau.has_value();
            if (complet)
                texte += *morceau;
        } else {
            texte += partie;
        }
    };
    (ajoute(std::forward<Parties>(parties)), ...);
    return complet ? std::optional<std::string>(texte) : std::nullopt;
}

/// The text of a form by the first row that matches it; nothing when a step of that row fails.
std::optional<std::string> texte_de_forme(Consultation& c, const Valeur& forme)
{
    const EntitéRef e = forme.entité();
    const Valeur& x = forme.opérande();
    const auto le_nom = [&] { return nom(c, e); };
    // Gives a step that looks the message up later. In `joint(le_nom, message(1003), ...)` a
    // missing name therefore fails before message 1003 is asked for, and no note appears for it.
    const auto message = [&c](int numéro) { return [&c, numéro] { return le_wxy(c, numéro); }; };
    switch (forme.forme()) {
    case Forme::vr: return nom(c, e);
    case Forme::fo: return forme_négative(c, e);
    case Forme::é:
        if (x.is(Forme::sy))
            return joint(le_nom, "=", symbole(c, x.symbole()));
        if (x.is(Forme::r))
            return joint(le_nom, "=", texte_réel(x.réel()));
        if (x.is(Forme::da, Forme::he))
            return joint(le_nom, "=", x.texte());
        if (x.is(Forme::y))
            return joint(le_nom, "=", [&] { return nom(c, x.entité()); });
        // `cl` wraps a calculation; its operand is the expression itself.
        if (x.is(Forme::cl))
            return joint(le_nom, "=", [&] { return texte_arithmétique(c, x.opérande()); });
        // A list of symbols leaves the switch here and is worded after it; any other operand ends
        // with no text.
        break;
    // Dates and times have no row for a difference, unlike for an equality, and give nothing.
    case Forme::di:
        if (x.is(Forme::sy))
            return joint(le_nom, message(1003), symbole(c, x.symbole()));
        if (x.is(Forme::r))
            return joint(le_nom, message(1003), texte_réel(x.réel()));
        if (x.is(Forme::y))
            return joint(le_nom, message(1003), [&] { return nom(c, x.entité()); });
        break;
    case Forme::proc: return joint(message(1022), " \"" + forme.procédure().nom + "\"");
    case Forme::red:
        // Without its own word, a new consultation is told as the reading of a file with no name.
        if (forme.texte().empty())
            if (auto texte = le_wxy(c, 1036))
                return texte;
        return joint(message(1024), " " + forme.texte());
    case Forme::rech: return joint(message(1027), " ", le_nom);
    case Forme::as: return joint(message(1023), " " + forme.texte());
    case Forme::rs: return le_wxy(c, 1025);
    // A boolean entity is worded with message 125, any other with 126. When 125 is missing, a
    // boolean falls back to 126 as well, after the note.
    case Forme::c:
        if (base(c).entité(e).type == Type::booléen)
            if (auto texte = joint(message(125), base(c).entité(e).nom))
                return texte;
        return joint(message(126), le_nom);
    case Forme::im: return joint(le_nom, message(83));
    case Forme::ic: return joint(le_nom, message(30));
    case Forme::id: return joint(le_nom, " ", message(131));
    case Forme::inf:
    case Forme::inf_é:
    case Forme::sup:
    case Forme::sup_é: {
        const char* relation = forme.is(Forme::inf)     ? "<"
                               : forme.is(Forme::inf_é) ? "<="
                               : forme.is(Forme::sup)   ? ">"
                                                        : ">=";
        // The right side may be a single number or entity, or a bracketed calculation, as in
        // `AGE>=(X+Y)`.
        return joint(le_nom, relation, [&] { return texte_arithmétique(c, x); });
    }
    default: break;
    }
    // For an equality to rouge and vert, the text is the name, message 75, message 74, rouge,
    // message 74, vert. A difference uses 76 and 77 in their places. The joining message thus
    // stands before the first symbol too.
    if (forme.is(Forme::é, Forme::di) && x.is(Forme::l)) {
        const bool égal = forme.is(Forme::é);
        auto texte = joint(le_nom, message(égal ? 75 : 76));
        for (const SymboleRef s : x.symboles())
            if (texte)
                texte = joint(*texte, message(égal ? 74 : 77), symbole(c, s));
        return texte;
    }
    return std::nullopt;
}

} // namespace

std::string texte_liste_a(Consultation& c, const Valeur& forme)
{
    return texte_de_forme(c, forme).value_or(std::string());
}

// `v`, `f` and `ind` have forms of their own; every other value is worded as an equality, so
// COULEUR with the symbol rouge gives `COULEUR=rouge`.
std::string texte_liste(Consultation& c, EntitéRef e, const Valeur& valeur)
{
    if (valeur.is(Forme::v))
        return texte_liste_a(c, Valeur::vr(e));
    if (valeur.is(Forme::f))
        return texte_liste_a(c, Valeur::fo(e));
    if (valeur.is(Forme::ind))
        return texte_liste_a(c, Valeur::id(e));
    return texte_liste_a(c, Valeur::é(e, valeur));
}

std::optional<std::string> correspondance(Consultation& c, EntitéRef e, const std::string& nom,
                                          const Valeur& valeur)
{
    switch (valeur.forme()) {
    case Forme::v: return nom;
    // The given `nom` is not used here: the negation comes from the entity in the base.
    case Forme::f: return forme_négative(c, e);
    case Forme::sy: return nom + "=" + base(c).texte(valeur.symbole());
    case Forme::r: return nom + "=" + texte_réel(valeur.réel());
    case Forme::da:
    case Forme::he: return nom + "=" + valeur.texte();
    case Forme::ind: {
        const auto m = le_wxy(c, 131);
        if (!m)
            return std::nullopt;
        return nom + " " + *m;
    }
    default: return std::nullopt;
    }
}

// Dates, times and `ind` have no text here, although `correspondance` words them.
std::optional<std::string> insère_base_globale1(Consultation& c, const Valeur& valeur)
{
    switch (valeur.forme()) {
    case Forme::v: return le_wxy(c, 1040);
    case Forme::f: return le_wxy(c, 1041);
    case Forme::sy: return base(c).texte(valeur.symbole());
    case Forme::r: return texte_réel(valeur.réel());
    default: return std::nullopt;
    }
}

} // namespace kavel::engine
