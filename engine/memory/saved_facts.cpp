/*
 * Turns the saved lines of a base into facts of the consultation's working memory. consulte_faits
 * parses each line into a term and offers it first to FaitDeConsultation, which has
 * LecteurDeValeurs resolve values and references against the open base. A kind not handled there
 * comes back to the chain of tests in the loop, and a name unknown to both is kept as its raw
 * line. A field found malformed ends the reading with a RuntimeError. Facts are added as lines are
 * read, so those of earlier lines stay in memory after such a throw.
 */
#include "engine/memory/saved_facts.h"

#include "engine/base/term.h"
#include "platform/text/runtime_error.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

namespace kavel::engine {

namespace {

// Shared by both refusals, "fait invalide" and "fait inconnu"; only the message tells them apart.
constexpr int code_fait_inconnu = 6151;

[[noreturn]] void refuse(const std::string& fichier, std::string_view pourquoi, const std::string& ligne)
{
    // The message reads file, reason, then the whole line, for instance `x: fait invalide:
    // ds(~10002)`, so the offending fact can be found in the file.
    std::string message = fichier;
    message.append(": ").append(pourquoi).append(": ").append(ligne);
    throw RuntimeError(code_fait_inconnu, std::move(message));
}

/// Reads the value terms of a saved fact against the open base: forms by their names, entities and symbols
/// by reference (`é(~10002,sy(~10001))`), each reference standing for a record of the base. Nothing else is
/// a value.
class LecteurDeValeurs {
public:
    // Keeps a reference, not a copy: the base must outlive the reader.
    explicit LecteurDeValeurs(const KnowledgeBase& base) : base_(base) {}

    std::optional<EntitéRef> entité(const Terme& t) const
    {
        // The genre is tested first, so the number is looked up only when the term is a reference.
        // Failure is an empty optional here and in the other readers of this class; the caller
        // decides whether it is an error.
        if (t.genre != Terme::Genre::référence || !base_.holds(EntitéRef(t.référence)))
            return std::nullopt;
        return EntitéRef(t.référence);
    }
    std::optional<RègleRef> règle(const Terme& t) const
    {
        if (t.genre != Terme::Genre::référence || !base_.holds(RègleRef(t.référence)))
            return std::nullopt;
        return RègleRef(t.référence);
    }
    /// A rule, the dummy reference or the mark of a value from outside.
    std::optional<RègleRef> source(const Terme& t) const
    {
        // These two marks are let through before règle, which would ask the base for a record.
        if (t.genre == Terme::Genre::référence &&
            (RègleRef(t.référence).bidon() || RègleRef(t.référence) == ref_externe))
            return RègleRef(t.référence);
        return règle(t);
    }
    std::optional<SymboleRef> symbole(const Terme& t) const
    {
        if (t.genre != Terme::Genre::référence || !base_.holds(SymboleRef(t.référence)))
            return std::nullopt;
        return SymboleRef(t.référence);
    }

    std::optional<Valeur> valeur(const Terme& t) const
    {
        // A term that is not a name, such as a bare number or reference, has no form and so is no
        // value, even where a value is nested in another.
        const std::optional<Forme> forme =
            t.genre == Terme::Genre::nom ? forme_nommée(t.texte) : std::nullopt;
        if (!forme)
            return std::nullopt;
        const std::vector<Terme>& a = t.arguments;
        const auto arité = [&](std::size_t n) { return a.size() == n; };
        // The form decides how many arguments are needed and of what genre. A case that does not
        // match breaks out to the common nullopt at the end, so a wrong count and a wrong genre
        // are treated alike.
        switch (composition(*forme)) {
        case Composition::rien:
            if (arité(0))
                return Valeur::of_state(*forme);
            break;
        case Composition::symbole:
            if (arité(1))
                if (const auto s = symbole(a[0]))
                    return Valeur::sy(*s);
            break;
        case Composition::réel:
            if (arité(1) && a[0].genre == Terme::Genre::nombre)
                return Valeur::r(a[0].nombre);
            break;
        case Composition::symboles:
            if (arité(1) && a[0].genre == Terme::Genre::liste) {
                std::vector<SymboleRef> symboles;
                // One bad symbol rejects the whole list rather than shortening it. An empty list
                // passes and gives a value with no symbols.
                for (const Terme& x : a[0].arguments) {
                    const auto s = symbole(x);
                    if (!s)
                        return std::nullopt;
                    symboles.push_back(*s);
                }
                return Valeur::l(std::move(symboles));
            }
            break;
        case Composition::texte:
            if (arité(1) && a[0].genre == Terme::Genre::texte)
                return Valeur::of_text(*forme, a[0].texte);
            break;
        case Composition::entité:
            if (arité(1))
                if (const auto e = entité(a[0]))
                    return Valeur::of_entity(*forme, *e);
            break;
        case Composition::relation:
            // The second argument is read by recursion. In `é(~10002,sy(~10001))`, ~10002 must be
            // an entity of the base, then `sy(~10001)` is read as a value of its own, whose ~10001
            // must be a symbol.
            if (arité(2))
                if (const auto e = entité(a[0]))
                    if (auto opérande = valeur(a[1]))
                        return Valeur::of_relation(*forme, *e, std::move(*opérande));
            break;
        case Composition::opérande:
            if (arité(1))
                if (auto calcul = valeur(a[0]))
                    return Valeur::cl(std::move(*calcul));
            break;
        case Composition::opération:
            if (arité(2)) {
                auto gauche = valeur(a[0]);
                auto droite = valeur(a[1]);
                // Both operands must be readable; nothing is built from one side alone.
                if (gauche && droite)
                    return Valeur::of_operation(*forme, std::move(*gauche), std::move(*droite));
            }
            break;
        case Composition::procédure:
            if (arité(3))
                if (auto p = procédure(a))
                    return Valeur::proc(std::move(*p));
            break;
        }
        return std::nullopt;
    }

    /// The fields of `proc("name",[~entity or "text"...],[~entity...])`, which a declared restart has too.
    std::optional<Procédure> procédure(const std::vector<Terme>& a) const
    {
        // Indexes three arguments without counting them, so callers check the count first: valeur
        // through arité(3), consulte through est with 3.
        if (a[0].genre != Terme::Genre::texte || a[1].genre != Terme::Genre::liste ||
            a[2].genre != Terme::Genre::liste)
            return std::nullopt;
        Procédure p{.nom = a[0].texte};
        // Texts and entities may be mixed and keep their order: `["a",~10002]` gives two
        // parameters, the text and then the entity.
        for (const Terme& x : a[1].arguments) {
            if (x.genre == Terme::Genre::texte) {
                p.paramètres.emplace_back(x.texte);
                continue;
            }
            const auto e = entité(x);
            if (!e)
                return std::nullopt;
            p.paramètres.emplace_back(*e);
        }
        // Results are stricter than parameters: a text here makes the whole procedure unreadable.
        for (const Terme& x : a[2].arguments) {
            const auto e = entité(x);
            if (!e)
                return std::nullopt;
            p.résultats.push_back(*e);
        }
        return p;
    }

private:
    const KnowledgeBase& base_;
};

std::optional<Origine> origine(const Terme& t)
{
    if (t.genre != Terme::Genre::texte)
        return std::nullopt;
    // The text must be exactly the one letter that lettre gives: "i" is read as Origine::i, while
    // "ic" or an empty text is refused.
    for (const Origine o : {Origine::i, Origine::c, Origine::d})
        if (t.texte == std::string(1, lettre(o)))
            return o;
    return std::nullopt;
}

/// A whole number that 32 bits hold.
std::optional<std::int32_t> entier(const Terme& x)
{
    // The range is tested before the cast, because converting a number that does not fit is
    // undefined. The negated comparisons also refuse a NaN, which fails both. The last test
    // refuses fractions: 2.5 casts to 2, which differs from 2.5.
    if (x.genre != Terme::Genre::nombre || !(x.nombre >= std::numeric_limits<std::int32_t>::min()) ||
        !(x.nombre <= std::numeric_limits<std::int32_t>::max()) ||
        x.nombre != static_cast<std::int32_t>(x.nombre))
        return std::nullopt;
    return static_cast<std::int32_t>(x.nombre);
}

/// One saved fact of the kinds whose fields are values or records of the open base,
/// `b(~10002,sy(~10001),"i",~0)` for instance, and of the kinds that steer the consultation.
class FaitDeConsultation {
public:
    // Only borrows the term, the base, the file name and the line, so the object must not outlive
    // them; consulte_faits uses it as a temporary within one turn of its loop.
    FaitDeConsultation(const Terme& t, const KnowledgeBase& base, const std::string& fichier,
                       const std::string& ligne)
        : t_(t), lu_(base), fichier_(fichier), ligne_(ligne)
    {
    }

    /// Adds the fact at the end of its kind. False, and nothing added, for a fact of another kind; throws
    /// RuntimeError for one of these kinds that is malformed or points at no record of the base.
    bool consulte(FaitsConsultation& mc) const
    {
        if (est("b", 4)) {
            // The value need not be of the entity's kind: a proposition may give a boolean a symbol.
            mc.b.append({exige(lu_.entité(argument(0))), exige(lu_.valeur(argument(1))),
                         exige(origine(argument(2))), exige(lu_.source(argument(3)))});
        } else if (est("ds", 3))
            mc.ds.append({exige(lu_.entité(argument(0))), différence(), exige(lu_.source(argument(2)))});
        else if (est("ds_ajouté_à_b", 3))
            mc.ds_ajouté_à_b.append(
                {exige(lu_.entité(argument(0))), différence(), exige(lu_.source(argument(2)))});
        else if (est("ds_ann", 2))
            mc.ds_ann.append({exige(lu_.entité(argument(0))), différence()});
        else if (est("contradiction", 7))
            mc.contradiction.append({exige(lu_.entité(argument(0))), témoin(1), témoin(4)});
        else if (est("select", 2))
            mc.select.append({exige(lu_.règle(argument(0))), catégorie(argument(1))});
        else if (est("t0", 3))
            mc.t0.append(candidate(t_, "t0", 3));
        else if (est("lmr", 1)) {
            // A later `lmr` line is still accepted, with its field count checked, but its items
            // are neither read nor checked.
            if (!mc.lmr) // There is one list at most.
                mc.lmr = candidates(argument(0), "t", 4);
        } else if (est("porque", 1)) {
            // The first chain read is kept, as for `porque_mem` below. An empty list still creates
            // a chain, which then exists without steps.
            if (!mc.porque)
                mc.porque = pourquoi(argument(0));
        } else if (est("porque_mem", 1)) {
            if (!mc.porque_mem)
                mc.porque_mem = pourquoi(argument(0));
        } else if (est("dic", 2))
            mc.dic.append({exige(lu_.entité(argument(0))), exige(lu_.règle(argument(1)))});
        else if (est("réponse_indéterminée", 1))
            mc.réponse_indéterminée.append({exige(lu_.entité(argument(0)))});
        else if (est("code_avant_retardé", 1))
            mc.code_avant_retardé.append({exige(lu_.entité(argument(0)))});
        else if (est("entité_chainage_avant_pur", 1))
            mc.entité_chainage_avant_pur.append({exige(lu_.entité(argument(0)))});
        else if (est("faire_appel_expertise_différé", 1))
            mc.faire_appel_expertise_différé.append({texte(argument(0))});
        else if (est("procédure_déclenchée_une_fois", 1))
            mc.procédure_déclenchée_une_fois.append({texte(argument(0))});
        else if (est("réinitialisation_auto", 3)) {
            // est has just confirmed three fields, as procédure requires. The fields are the same
            // as those of a `proc` value, so the same reader serves both.
            Procédure p = exige(lu_.procédure(t_.arguments));
            mc.réinitialisation_auto.append(
                {std::move(p.nom), std::move(p.paramètres), std::move(p.résultats)});
        } else if (est("fin_de_consultation", 0))
            mc.fin_de_consultation.asserte();
        else if (est("fin_de_consultation_provoquée", 0))
            mc.fin_de_consultation_provoquée.asserte();
        else if (est("fin_de_consultation_provoquée_différée", 0))
            mc.fin_de_consultation_provoquée_différée.asserte();
        else
            return false;
        // True means the kind was recognised, even when a second `lmr` or why-chain added nothing.
        return true;
    }

private:
    [[noreturn]] void invalide() const { refuse(fichier_, "fait invalide", ligne_); }

    template<typename T>
    T exige(std::optional<T> lu) const
    {
        // The bridge between the readers, which return an empty optional, and the loading, which
        // must stop: an empty result becomes a RuntimeError, so the dereference below has a value
        // to take.
        if (!lu)
            invalide();
        return *std::move(lu);
    }

    /// Whether the fact is of this kind; throws when it is with another number of fields.
    bool est(std::string_view nom, std::size_t arité) const
    {
        // Another name gives false and lets consulte try the next kind. The right name with the
        // wrong count throws instead, so a `b` with three fields is not mistaken for an unknown
        // kind and kept as raw text.
        if (t_.genre != Terme::Genre::nom || t_.texte != nom)
            return false;
        if (t_.arguments.size() != arité)
            invalide();
        return true;
    }
    // No bounds check: k must be below the count that est has just confirmed.
    const Terme& argument(std::size_t k) const { return t_.arguments[k]; }
    std::string texte(const Terme& x) const
    {
        if (x.genre != Terme::Genre::texte)
            invalide();
        return x.texte;
    }

    /// The symbolic value, in the second field, that the entity of the first field differs from.
    Valeur différence() const
    {
        const Valeur v = exige(lu_.valeur(argument(1)));
        // Any other form is refused, even if it reads correctly as a value.
        if (!v.is(Forme::sy))
            invalide();
        return v;
    }
    /// One side of a contradiction, from field k: its value, origin and source.
    Témoin témoin(std::size_t k) const
    {
        // Takes three fields in a row. For a `contradiction`, field 0 is the entity, témoin(1)
        // reads fields 1 to 3 and témoin(4) reads 4 to 6, which makes the seven that est asks for.
        return Témoin{exige(lu_.valeur(argument(k))), exige(origine(argument(k + 1))),
                      exige(lu_.source(argument(k + 2)))};
    }
    std::int32_t catégorie(const Terme& x) const { return exige(entier(x)); }

    /// `p(~rule,~entity,value)` and `t0` alike, or `t(~rule,~entity,value,rank)`: a rule taken up for an
    /// entity.
    Candidate candidate(const Terme& x, std::string_view nom, std::size_t arité) const
    {
        // Items of a list have not been through est, so name and count are checked here before the
        // arguments are indexed.
        if (!x.est(nom, arité))
            invalide();
        Candidate k{.règle = exige(lu_.règle(x.arguments[0])),
                    .entité = exige(lu_.entité(x.arguments[1])),
                    .valeur = exige(lu_.valeur(x.arguments[2]))};
        // Only the four-field form carries a rank; with three fields it stays 0.
        if (arité == 4)
            k.rang = exige(entier(x.arguments[3]));
        return k;
    }
    std::vector<Candidate> candidates(const Terme& liste, std::string_view nom, std::size_t arité) const
    {
        if (liste.genre != Terme::Genre::liste)
            invalide();
        std::vector<Candidate> lues;
        // The order of the list is kept, and one bad item refuses the whole line.
        for (const Terme& x : liste.arguments)
            lues.push_back(candidate(x, nom, arité));
        return lues;
    }
    ChaîneDesPourquoi pourquoi(const Terme& liste) const
    {
        ChaîneDesPourquoi chaîne;
        // The steps are read as candidates with three fields, and their rank is dropped. The loop
        // variable is not const, so that each value can be moved into the chain.
        for (Candidate& k : candidates(liste, "p", 3))
            chaîne.push_back({k.règle, k.entité, std::move(k.valeur)});
        return chaîne;
    }

    const Terme& t_;
    LecteurDeValeurs lu_;
    const std::string& fichier_;
    const std::string& ligne_;
};

} // namespace

void consulte_faits(Consultation& c, const std::vector<std::string>& lignes, const std::string& fichier)
{
    auto& mc = c.mémoire.consultation;
    for (const std::string& ligne : lignes) {
        // Lives for the whole turn of the loop, since the helpers below and FaitDeConsultation
        // refer to it.
        const Terme t = lis_terme(ligne, fichier);
        const auto référence = [&](std::size_t k) {
            // The position is tested before the genre, so a missing field is refused like one of
            // the wrong genre and nothing is read past the end.
            if (k >= t.arguments.size() || t.arguments[k].genre != Terme::Genre::référence)
                refuse(fichier, "fait invalide", ligne);
            return t.arguments[k].référence;
        };
        const auto nombre = [&](std::size_t k) {
            if (k >= t.arguments.size() || t.arguments[k].genre != Terme::Genre::nombre)
                refuse(fichier, "fait invalide", ligne);
            return t.arguments[k].nombre;
        };
        // A whole number that a table or line number can hold.
        const auto entier_du_champ = [&](std::size_t k) {
            // A missing field takes the same path as a number that is fractional or out of range:
            // both give an empty optional and are refused.
            const auto n = k < t.arguments.size() ? entier(t.arguments[k]) : std::nullopt;
            if (!n)
                refuse(fichier, "fait invalide", ligne);
            return *n;
        };
        const auto texte = [&](std::size_t k) {
            if (k >= t.arguments.size() || t.arguments[k].genre != Terme::Genre::texte)
                refuse(fichier, "fait invalide", ligne);
            return t.arguments[k].texte;
        };
        // Comes first because it alone resolves values against the base. False means the line has
        // added nothing yet, so the tests below can still claim it.
        if (FaitDeConsultation(t, base(c), fichier, ligne).consulte(mc))
            continue;
        if (t.est("i", 2))
            mc.i.append({EntitéRef(référence(0)), RègleRef(référence(1))});
        else if (t.est("ndi", 2)) {
            // No more entities exempt than the rule has premise entities: the counts stay in range.
            const RègleRef r(référence(0));
            const std::int32_t n = entier_du_champ(1);
            // Both ends are allowed: for a total of 3, counts from 0 to 3 are kept, while -1 and 4
            // are refused.
            if (n < 0 || n > base(c).règle(r).total)
                refuse(fichier, "fait invalide", ligne);
            mc.ndi.append({r, n});
        } else if (t.est("tf", 2))
            mc.tf.append({entier_du_champ(0), EntitéRef(référence(1))});
        else if (t.est("chaînage_arrière_entité", 1))
            mc.chaînage_arrière_entité.append({EntitéRef(référence(0))});
        else if (t.est("date_origine", 1)) {
            // The first date stays. A later one is passed over without its field being read.
            if (!mc.date_origine)
                mc.date_origine = nombre(0);
        } else if (t.est("numérique_double", 0))
            mc.numérique_double.asserte();
        else if (t.est("transmission_intégrale", 0))
            mc.transmission_intégrale.asserte();
        else if (t.est("indétermination_globalement_interdite", 0))
            mc.indétermination_globalement_interdite.asserte();
        else if (t.est("réponse_indéterminée_attendue", 0))
            mc.réponse_indéterminée_attendue.asserte();
        else if (t.est("redirection_contradictoire_non_expliquée", 0))
            mc.redirection_contradictoire_non_expliquée.asserte();
        else if (t.est("li", 3))
            mc.li.append({entier_du_champ(0), texte(1), EntitéRef(référence(2))});
        else if (t.est("roravezue_sur", 1))
            mc.roravezue_sur.append({EntitéRef(référence(0))});
        else if (t.est("nom_du_se", 1)) {
            // When a name is already set, the field is not even checked to be a text.
            if (!mc.nom_du_se) // The shell's own comes first.
                mc.nom_du_se = texte(0);
        } else if (t.est("ref_bidon", 0) || t.est("ref_bidon", 1))
            mc.ref_bidon.asserte(); // The start's own replaces it.
        else if (t.genre == Terme::Genre::nom)
            mc.autres_faits.append({ligne});
        else
            refuse(fichier, "fait inconnu", ligne);
    }
}

} // namespace kavel::engine
