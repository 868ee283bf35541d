#include "engine/texts/value_texts.h"
#include "platform/text/real.h"

#include "engine/consultation.h"
#include "engine/texts/messages.h"
#include "engine/texts/naming.h"

namespace kavel::engine {

namespace {

std::string texte_réel(double x)
{
    return text::real_text(x);
}

std::string nom(const Consultation& c, EntitéRef e)
{
    return trouve_e(c, e).value_or(std::string());
}

std::string symbole(const Consultation& c, SymboleRef s)
{
    return base(c).texte(s);
}

/// Every node bracketed; empty for what has no arithmetic text.
std::optional<std::string> texte_arithmétique(const Consultation& c, const Valeur& x)
{
    if (x.is(Forme::r))
        return texte_réel(x.réel());
    if (x.is(Forme::y))
        return nom(c, x.entité());
    const char* opérateur = x.is(Forme::plus)    ? "+"
                            : x.is(Forme::moins) ? "-"
                            : x.is(Forme::mult)  ? "*"
                            : x.is(Forme::div)   ? "/"
                                                 : nullptr;
    if (opérateur == nullptr)
        return std::nullopt;
    const auto a = texte_arithmétique(c, x.gauche());
    const auto b = texte_arithmétique(c, x.droite());
    if (!a || !b)
        return std::nullopt;
    return "(" + *a + opérateur + *b + ")";
}

/// The message, or nothing once its note has been shown.
std::optional<std::string> message(Consultation& c, int numéro)
{
    return le_wxy(c, numéro);
}

std::string avec(Consultation& c, int numéro, const std::string& après, const std::string& avant = {})
{
    const auto m = message(c, numéro);
    return m ? avant + *m + après : std::string();
}

} // namespace

std::string texte_liste_a(Consultation& c, const Valeur& forme)
{
    const EntitéRef e = forme.entité();
    const Valeur& x = forme.opérande();
    switch (forme.forme()) {
    case Forme::vr: return nom(c, e);
    case Forme::fo: return forme_négative(c, e).value_or(std::string());
    case Forme::é:
    case Forme::di: {
        const bool égal = forme.is(Forme::é);
        const std::string relation = égal ? "=" : message(c, 1003).value_or(std::string());
        if (!égal && relation.empty())
            return {};
        if (x.is(Forme::sy))
            return nom(c, e) + relation + symbole(c, x.symbole());
        if (x.is(Forme::r))
            return nom(c, e) + relation + texte_réel(x.réel());
        if (x.is(Forme::y))
            return nom(c, e) + relation + nom(c, x.entité());
        if (égal && x.is(Forme::da, Forme::he))
            return nom(c, e) + "=" + x.texte();
        if (égal && x.is(Forme::cl)) {
            const auto t = texte_arithmétique(c, x.opérande());
            return t ? nom(c, e) + "=" + *t : std::string();
        }
        if (x.is(Forme::l)) {
            auto tête = message(c, égal ? 75 : 76);
            if (!tête)
                return {};
            std::string texte = nom(c, e) + *tête;
            for (const SymboleRef s : x.symboles()) {
                const auto séparateur = message(c, égal ? 74 : 77);
                if (!séparateur)
                    return {};
                texte += *séparateur + symbole(c, s);
            }
            return texte;
        }
        return {};
    }
    case Forme::proc: return avec(c, 1022, " \"" + forme.procédure().nom + "\"");
    case Forme::red: return forme.texte().empty() ? avec(c, 1036, "") : avec(c, 1024, " " + forme.texte());
    case Forme::rech: return avec(c, 1027, " " + nom(c, e));
    case Forme::as: return avec(c, 1023, " " + forme.texte());
    case Forme::rs: return avec(c, 1025, "");
    case Forme::c: {
        const Entité& entité = base(c).entité(e);
        const std::string n = entité.nom;
        return avec(c, entité.type == Type::booléen ? 125 : 126, n);
    }
    case Forme::im: return avec(c, 83, "", nom(c, e));
    case Forme::ic: return avec(c, 30, "", nom(c, e));
    case Forme::id: return avec(c, 131, "", nom(c, e) + " ");
    case Forme::inf:
    case Forme::inf_é:
    case Forme::sup:
    case Forme::sup_é: {
        const auto t = texte_arithmétique(c, x);
        if (!t)
            return {};
        const char* relation = forme.is(Forme::inf)     ? "<"
                               : forme.is(Forme::inf_é) ? "<="
                               : forme.is(Forme::sup)   ? ">"
                                                        : ">=";
        return nom(c, e) + relation + *t;
    }
    default: return {};
    }
}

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
