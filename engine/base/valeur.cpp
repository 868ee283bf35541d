/*
 * Builds, reads, compares and hashes the immutable terms that hold values, premises and
 * conclusions. The builders put a form, an entity or symbol number and at most one payload into a
 * `Valeur`; most accessors go through `part`, which falls back to an empty part when the payload
 * is of another type. Copies share a heap payload, so it must not change once built. Equality and
 * `hash` both follow content, not pointers, and must stay consistent: equal values need equal
 * hashes.
 */
#include "engine/base/valeur.h"

namespace kavel::engine {

namespace {

struct FormeNommée {
    std::string_view nom;
    Forme forme;
};

// The lookup goes by name, so the order here is free, unlike that of `Forme` itself. Names must
// stay distinct, since the first match wins.
constexpr FormeNommée formes_nommées[] = {
    {"proc", Forme::proc},     {"red", Forme::red},       {"as", Forme::as},       {"rs", Forme::rs},
    {"rech", Forme::rech},     {"sy", Forme::sy},         {"r", Forme::r},         {"l", Forme::l},
    {"vide", Forme::vide},     {"smbnil", Forme::smbnil}, {"v", Forme::v},         {"f", Forme::f},
    {"inc", Forme::inc},       {"imp", Forme::imp},       {"co", Forme::co},       {"ind", Forme::ind},
    {"annulé", Forme::annulé}, {"cl", Forme::cl},         {"plus", Forme::plus},   {"moins", Forme::moins},
    {"mult", Forme::mult},     {"div", Forme::div},       {"y", Forme::y},         {"é", Forme::é},
    {"di", Forme::di},         {"inf", Forme::inf},       {"inf_é", Forme::inf_é}, {"sup", Forme::sup},
    {"sup_é", Forme::sup_é},   {"vr", Forme::vr},         {"fo", Forme::fo},       {"c", Forme::c},
    {"ic", Forme::ic},         {"im", Forme::im},         {"id", Forme::id},       {"da", Forme::da},
    {"he", Forme::he},
};

} // namespace

std::optional<Forme> forme_nommée(std::string_view nom)
{
    for (const FormeNommée& f : formes_nommées)
        if (f.nom == nom)
            return f.forme;
    return std::nullopt;
}

Valeur Valeur::l(std::vector<SymboleRef> symboles)
{
    return Valeur(Forme::l, 0, std::make_shared<const std::vector<SymboleRef>>(std::move(symboles)));
}

Valeur Valeur::cl(Valeur calcul)
{
    return Valeur(Forme::cl, 0, std::make_shared<const Valeur>(std::move(calcul)));
}

Valeur Valeur::proc(Procédure procédure)
{
    return Valeur(Forme::proc, 0, std::make_shared<const Procédure>(std::move(procédure)));
}

Valeur Valeur::of_text(Forme forme, std::string texte)
{
    return Valeur(forme, 0, std::make_shared<const std::string>(std::move(texte)));
}

Valeur Valeur::of_relation(Forme forme, EntitéRef e, Valeur opérande)
{
    return Valeur(forme, e.number(), std::make_shared<const Valeur>(std::move(opérande)));
}

Valeur Valeur::of_operation(Forme forme, Valeur gauche, Valeur droite)
{
    using Sides = std::array<Valeur, 2>;
    return Valeur(forme, 0, std::make_shared<const Sides>(Sides{std::move(gauche), std::move(droite)}));
}

// A payload of another type, or a null pointer, gives `none`, of which there is one per type,
// alive until the program ends. So `gauche()` on `cl(x)` finds a `Shared<Valeur>` instead of a
// pair and gives `vide`. A reference to a real part lasts only as long as some value still shares
// it.
template<typename T>
const T& Valeur::part() const
{
    if (const auto* shared = std::get_if<Shared<T>>(&détail_); shared != nullptr && *shared)
        return **shared;
    static const T none{};
    return none;
}

double Valeur::réel() const
{
    const auto* réel = std::get_if<double>(&détail_);
    return réel != nullptr ? *réel : 0;
}

const std::string& Valeur::texte() const
{
    return part<std::string>();
}

const std::vector<SymboleRef>& Valeur::symboles() const
{
    return part<std::vector<SymboleRef>>();
}

const Procédure& Valeur::procédure() const
{
    return part<Procédure>();
}

const Valeur& Valeur::opérande() const
{
    return part<Valeur>();
}

const Valeur& Valeur::gauche() const
{
    return part<std::array<Valeur, 2>>()[0];
}

const Valeur& Valeur::droite() const
{
    return part<std::array<Valeur, 2>>()[1];
}

bool Valeur::operator==(const Valeur& other) const
{
    if (forme_ != other.forme_ || référence_ != other.référence_)
        return false;
    return std::visit(
        [&]<typename T>(const T& mine) {
            // Pointers are compared through what they point to, so two equal texts built apart
            // match though their blocks differ. A real or an empty payload is compared as the
            // variant itself.
            if constexpr (requires { *mine; })
                return part<std::remove_const_t<typename T::element_type>>() ==
                       other.part<std::remove_const_t<typename T::element_type>>();
            else
                return détail_ == other.détail_;
        },
        détail_);
}

// Lists, procedures and operations stop at `head`, so all `plus` values collide and equality has
// to tell them apart. For `sy` with number 2, the result is 2 * 1000003 + 5 = 2000011, 5 being the
// rank of `sy` in `Forme`.
std::size_t Valeur::hash() const
{
    constexpr std::size_t prime = 1000003;
    const std::size_t head = référence_ * prime + static_cast<std::size_t>(forme_);
    if (is(Forme::r))
        return head * prime + std::hash<double>{}(réel());
    if (std::holds_alternative<Shared<std::string>>(détail_))
        return head * prime + std::hash<std::string>{}(texte());
    if (std::holds_alternative<Shared<Valeur>>(détail_))
        return head * prime + opérande().hash();
    return head;
}

} // namespace kavel::engine
