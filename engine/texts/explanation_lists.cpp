/*
 * Builds explanations as vectors of coloured lines: why a question is asked, how a value came
 * about, what a contradiction consists of. Fixed wording comes from `le_wxy` by message number,
 * values are put in words by `texte_liste` and `texte_liste_a`, and rules go through
 * `bloc_de_règle`, which calls `énoncé_règle_liste`. Lines gather in a local list that is returned
 * once complete; when a needed part is missing, the result is `std::nullopt` and the partial list
 * is dropped. `contradiction_normale0_liste` reuses `comment_liste` by changing the known values
 * for the time of a call. `comment_ds_expl` differs: it appends straight to the explanation text.
 */
#include "engine/texts/explanation_lists.h"

#include "engine/consultation.h"
#include "engine/memory/lookups.h"
#include "engine/texts/explanation_text.h"
#include "engine/texts/messages.h"
#include "engine/texts/naming.h"
#include "engine/texts/value_texts.h"
#include "engine/values/equivalence.h"

#include "platform/text/case.h"

#include <algorithm>

namespace kavel::engine {

namespace {

// Counted with `std::string::size`. The limit applies to texts that pass through `texte_replié`;
// lines pushed directly keep their length.
constexpr std::size_t largeur_liste = 90;

// `suite` must be another list than `liste`: inserting a vector's own range into itself is
// undefined.
void ajoute(ListeExplication& liste, const ListeExplication& suite)
{
    liste.insert(liste.end(), suite.begin(), suite.end());
}

/// A text of at most 90 characters as one line, a longer one as two: whole words first, then the rest.
void texte_replié(ListeExplication& liste, const std::string& texte, std::uint32_t couleur = 0)
{
    if (texte.size() <= largeur_liste) {
        liste.push_back({couleur, Style::normal, texte});
        return;
    }
    // The cut is made once, so a text of 200 characters leaves at least 110 for the second line.
    // Neither part is empty here, because the text is longer than the limit.
    Coupure coupure = trouve_frontstr_max(largeur_liste, texte);
    liste.push_back({couleur, Style::normal, std::move(coupure.ligne)});
    liste.push_back({couleur, Style::normal, std::move(coupure.reste)});
}

// When the message is missing the list stays as it was. Callers chain these calls with `||`, so
// the order of the operands is the order of the lines.
bool ligne_message(Consultation& c, ListeExplication& liste, int numéro)
{
    const auto texte = le_wxy(c, numéro);
    if (!texte)
        return false;
    liste.push_back({0, Style::normal, *texte});
    return true;
}

void ligne_blanche(ListeExplication& liste)
{
    liste.push_back({});
}

// `ref_bidon` stands for no rule, so it is answered before the base is asked; the name is then
// empty.
std::string nom_de_règle(const Consultation& c, RègleRef r)
{
    return r == ref_bidon ? std::string() : base(c).règle(r).nom;
}

/// The rule's name in blue italics, then its statement.
bool bloc_de_règle(Consultation& c, ListeExplication& liste, RègleRef r)
{
    // This line is in the list before the statement is tried, so after a false result the list
    // holds a name without its rule. Callers give up their local list in that case.
    liste.push_back({bleu, Style::italique, std::string(27, ' ') + "(" + nom_de_règle(c, r) + ")"});
    const auto énoncé = énoncé_règle_liste(c, r);
    if (!énoncé)
        return false;
    ajoute(liste, *énoncé);
    return true;
}

// Strips blanks at both ends and keeps those inside: "  et " gives "et". A text that is empty or
// all blanks gives an empty string; tabs are kept.
std::string isole(std::string_view texte)
{
    const std::size_t début = texte.find_first_not_of(' ');
    if (début == std::string_view::npos)
        return {};
    return std::string(texte.substr(début, texte.find_last_not_of(' ') - début + 1));
}

/// The first deduction that the entity differs from the symbol of this text, with the rule that made it.
const Différence* différence_nommée(const Consultation& c, EntitéRef e, std::string_view texte)
{
    // The comparison is exact, so the text must come without stray blanks. The result points to
    // the entry in `ds`; callers copy the rule out of it before they go on.
    const auto& ds = c.mémoire.consultation.ds;
    for (const auto id : ds.ids_with(e)) {
        const Différence* d = ds.find(id);
        if (d->valeur.is(Forme::sy) && base(c).texte(d->valeur.symbole()) == texte)
            return d;
    }
    return nullptr;
}

/// The lines of one part of a rule. The head of the first element is given; the later ones follow message
/// 1006, or "  et " when it is missing, in which case the element that needed it is left out.
bool énoncé_partie(Consultation& c, ListeExplication& liste, std::string tête,
                   const std::vector<Valeur>& formes, bool conclusions)
{
    for (std::size_t k = 0; k < formes.size(); ++k) {
        // The last conclusion closes the sentence with "." and needs no message 1006. Premises
        // have no such last element, since the conclusions follow them: each one, even the last,
        // asks for 1006.
        const bool dernière = conclusions && k + 1 == formes.size();
        std::optional<std::string> et;
        if (!dernière) {
            et = le_wxy(c, 1006);
            if (!et) {
                // The notice goes to the explanation text, not to this list, and its result is
                // ignored: a missing 1006 does not make the statement fail. With three
                // conclusions, the first two are then left out and the third is written after "
                // et ".
                ligne_explic(c, {"échec à énoncé_règle1"});
                tête = "  et ";
                continue;
            }
        }
        texte_replié(liste, tête + texte_liste_a(c, formes[k]) + (dernière ? "." : ""), rouge);
        if (et)
            tête = "     " + *et + " ";
    }
    return true;
}

/// The how-list of a value set aside for the time of the call, in place of the entity's own known values.
template<typename Make>
std::optional<ListeExplication> avec_valeur_provisoire(Consultation& c, const Connue& provisoire, Make&& make)
{
    // `make` has to return a list that owns its strings, because the provisional value is gone
    // from `b` when the caller reads the result. The retraction comes before the return whether or
    // not `make` produced a list.
    auto& b = c.mémoire.consultation.b;
    b.append(provisoire);
    auto liste = make();
    b.retract_first([&](const Connue& k) { return k == provisoire; });
    return liste;
}

// The second half of a contradiction: messages 85 and 87 introduce the difference, 115 the rule
// that made it. It opens with its own blank line, so it can be appended directly to the first
// half.
std::optional<ListeExplication> lignes_de_différence(Consultation& c, const std::string& texte, RègleRef r)
{
    ListeExplication liste;
    ligne_blanche(liste);
    if (!ligne_message(c, liste, 85))
        return std::nullopt;
    ligne_blanche(liste);
    if (!ligne_message(c, liste, 87))
        return std::nullopt;
    liste.push_back({0, Style::normal, "   " + texte});
    if (!ligne_message(c, liste, 115) || !bloc_de_règle(c, liste, r))
        return std::nullopt;
    return liste;
}

} // namespace

std::optional<ListeExplication> énoncé_règle_liste(Consultation& c, RègleRef r)
{
    // A copy, so that the loops over premises and conclusions do not depend on the base while `c`
    // is passed on to other calls.
    const Règle règle = base(c).règle(r);
    const auto si = le_wxy(c, 1009);
    // 1007 is looked up only when 1009 was found, so the single test of `alors` covers both
    // messages.
    const auto alors = si ? le_wxy(c, 1007) : std::nullopt;
    if (!alors)
        return std::nullopt;
    ListeExplication liste;
    énoncé_partie(c, liste, "   " + *si + " ", règle.prémisses, false);
    énoncé_partie(c, liste, "   " + *alors + " ", règle.conclusions, true);
    return liste;
}

std::optional<ListeExplication> pourquoi_liste(Consultation& c)
{
    auto& mc = c.mémoire.consultation;
    // This changes the working memory: `porque_mem`, when set, replaces `porque`, and the
    // replacement remains after the call.
    if (mc.porque_mem)
        mc.porque = mc.porque_mem;
    if (!mc.porque || mc.porque->empty())
        return std::nullopt;
    const ChaîneDesPourquoi chaîne = *mc.porque;
    ListeExplication liste;
    if (!ligne_message(c, liste, 98))
        return std::nullopt;
    texte_replié(liste, " * " + texte_liste_a(c, chaîne.front().valeur) + ".");
    if (!ligne_message(c, liste, 92))
        return std::nullopt;
    const QuestionPosée* question = mc.question_posée.first();
    if (question == nullptr)
        return std::nullopt;
    texte_replié(liste, question->texte);
    ligne_blanche(liste);
    // The chain is walked from its back, where the newest rule is. With three entries `k` takes
    // the values 2, 1, 0: the first rule shown follows message 95, the other two message 97.
    // Testing before the decrement keeps the unsigned index from wrapping.
    for (std::size_t k = chaîne.size(); k-- > 0;) {
        if (!ligne_message(c, liste, k + 1 == chaîne.size() ? 95 : 97) ||
            !bloc_de_règle(c, liste, chaîne[k].règle))
            return std::nullopt;
        liste.push_back({rouge, Style::normal, ""});
    }
    return liste;
}

// Origins are tried in the order `i`, `d`, `c`, and the first that applies decides the form of the
// answer. Values are copied out of the working memory before further calls on `c`.
std::optional<ListeExplication> comment_liste(Consultation& c, EntitéRef e)
{
    ListeExplication liste;
    if (const Connue* donnée = première_valeur(c, e, Origine::i)) {
        const auto& ds = c.mémoire.consultation.ds;
        // A value of origin `i` that also stands in `ds` for this entity is not explained as
        // given; the search goes on with the origins `d` and `c`.
        const bool aussi_déduite = std::ranges::any_of(
            ds.ids_with(e), [&](auto id) { return ds.find(id)->valeur == donnée->valeur; });
        if (!aussi_déduite) {
            const Valeur valeur = donnée->valeur;
            if (!ligne_message(c, liste, 111))
                return std::nullopt;
            liste.push_back({0, Style::normal, texte_liste(c, e, valeur)});
            return liste;
        }
    }
    if (const Connue* déduite = première_valeur(c, e, Origine::d)) {
        const Valeur valeur = déduite->valeur;
        if (!ligne_message(c, liste, 112))
            return std::nullopt;
        liste.push_back({0, Style::normal, "   " + texte_liste(c, e, valeur)});
        ligne_blanche(liste);
        if (!ligne_message(c, liste, 113))
            return std::nullopt;
        // A value of origin `d` is explained by elimination: each excluded symbol gets one line
        // ending in a comma, between messages 113 and 114. Differences from values that are not
        // symbols are passed over.
        std::vector<SymboleRef> exclus;
        const auto& ds = c.mémoire.consultation.ds;
        for (const auto id : ds.ids_with(e))
            if (ds.find(id)->valeur.is(Forme::sy))
                exclus.push_back(ds.find(id)->valeur.symbole());
        for (const SymboleRef s : une_seule_fois_présents(exclus)) {
            const auto ligne = ligne_explic_diff_symb(c, e, s);
            if (!ligne)
                return std::nullopt;
            liste.push_back({0, Style::normal, "   " + *ligne + ","});
        }
        ligne_blanche(liste);
        if (!ligne_message(c, liste, 114))
            return std::nullopt;
        return liste;
    }
    if (const Connue* posée = première_valeur(c, e, Origine::c)) {
        const Valeur valeur = posée->valeur;
        const RègleRef source = posée->source;
        // The value is first turned into a form that can be put in words without naming the entity
        // separately. If there is none, the call fails before message 112 is added.
        const auto forme = équivalence(c, ref_bidon, e, valeur);
        if (!forme || !ligne_message(c, liste, 112))
            return std::nullopt;
        texte_replié(liste, "  " + texte_liste_a(c, *forme));
        if (!ligne_message(c, liste, 115) || !bloc_de_règle(c, liste, source))
            return std::nullopt;
        return liste;
    }
    return std::nullopt;
}

std::optional<ListeExplication> comment_ds_expl_liste(Consultation& c, EntitéRef e, std::string_view ligne)
{
    const auto différent = le_wxy(c, 1003);
    if (!différent)
        return std::nullopt;
    // The text after message 1003 is taken as the symbol's name. If the message were " # ",
    // "COULEUR # ROUGE" would match at 7, and the name would start at 7 + 3 = 10: "ROUGE".
    const std::size_t place = ligne.find(*différent);
    if (place == std::string_view::npos)
        return std::nullopt;
    const Différence* d = différence_nommée(c, e, ligne.substr(place + différent->size()));
    if (d == nullptr)
        return std::nullopt;
    const RègleRef r = d->règle;
    ListeExplication liste;
    if (!ligne_message(c, liste, 112))
        return std::nullopt;
    liste.push_back({0, Style::normal, std::string(ligne)});
    ligne_blanche(liste);
    if (!ligne_message(c, liste, 115) || !bloc_de_règle(c, liste, r))
        return std::nullopt;
    return liste;
}

// Unlike the list versions, this writes as it goes, so a false result can leave lines in the
// explanation text. The rule's name comes before message 115 here, not after it.
bool comment_ds_expl(Consultation& c, EntitéRef e, std::string_view premier, std::string_view second)
{
    const std::string a = isole(premier), b = isole(second);
    const auto différent = le_wxy(c, 1003);
    if (!différent)
        return false;
    std::string valeur;
    // Two layouts are accepted. If message 1003 were " # ", "COULEUR #" with "ROUGE" takes the
    // symbol from the second part, while "COULEUR # ROUGE" holds it in the first and the second is
    // ignored. The test for an empty `court` is needed because every string ends with the empty
    // string.
    if (const std::string court = isole(*différent); !court.empty() && a.ends_with(court))
        valeur = b;
    else if (const std::size_t place = a.find(*différent); place != std::string::npos)
        valeur = a.substr(place + différent->size());
    else
        return false;
    const Différence* d = différence_nommée(c, e, valeur);
    if (d == nullptr)
        return false;
    const SymboleRef s = d->valeur.symbole();
    const RègleRef r = d->règle;
    const auto ligne = ligne_explic_diff_symb(c, e, s);
    if (!ligne_explic_wxy(c, 112) || !ligne || !ligne_explic(c, {"   ", *ligne}) ||
        !ligne_explic_règle(c, nom_de_règle(c, r)) || !ligne_explic_wxy(c, 115))
        return false;
    for (const Valeur& prémisse : base(c).règle(r).prémisses)
        if (!ligne_explic(c, {"   ", texte_liste_a(c, prémisse)}))
            return false;
    const auto alors = le_wxy(c, 1007);
    return alors && ligne_explic(c, {text::lower(*alors)}) && ligne_explic(c, {"   ", *ligne});
}

// Three cases are tried in order, the most specific first, and the first list completed is
// returned. Some failures move on to the next contradiction, others end the whole search with
// `std::nullopt`.
std::optional<ListeExplication> contradiction_normale0_liste(Consultation& c)
{
    const std::vector<Contradiction> contradictions =
        c.mémoire.consultation.contradiction.find_all([](const Contradiction&) { return true; });
    // The form is tested before `opérande()` is called, so the operand is read only from a value
    // of form `di`.
    const auto différence_de_symbole = [](const Valeur& v) {
        return v.is(Forme::di) && v.opérande().is(Forme::sy);
    };

    // A rule concluded that the entity differs from a value.
    for (const Contradiction& k : contradictions) {
        if (!différence_de_symbole(k.second.valeur))
            continue;
        const EntitéRef e = k.entité;
        ListeExplication liste;
        const auto ligne = ligne_explic_diff_symb(c, e, k.second.valeur.opérande().symbole());
        if (!ligne_message(c, liste, 87) || !ligne)
            continue;
        liste.push_back({0, Style::normal, *ligne});
        ligne_blanche(liste);
        if (!ligne_message(c, liste, 115) || !bloc_de_règle(c, liste, k.second.source))
            continue;
        ligne_blanche(liste);
        if (!ligne_message(c, liste, 85))
            continue;
        ligne_blanche(liste);
        // The head of the list is complete at this point, so a failure here ends the search
        // instead of trying another contradiction.
        const auto comment = comment_liste(c, e);
        if (!comment)
            return std::nullopt;
        ajoute(liste, *comment);
        return liste;
    }

    // A difference against the very symbol that a rule set or the user gave.
    for (const Origine origine : {Origine::c, Origine::i}) {
        for (const Contradiction& k : contradictions) {
            if (!différence_de_symbole(k.premier.valeur) || !k.second.valeur.is(Forme::sy) ||
                k.second.origine != origine ||
                k.premier.valeur.opérande().symbole() != k.second.valeur.symbole())
                continue;
            const EntitéRef e = k.entité;
            const SymboleRef s = k.second.valeur.symbole();
            ListeExplication liste;
            if (origine == Origine::c) {
                // The conflicting symbol is put among the known values for this call, so that
                // `comment_liste` can find it there.
                const auto comment =
                    avec_valeur_provisoire(c, {e, k.second.valeur, Origine::c, k.second.source},
                                           [&] { return comment_liste(c, e); });
                if (!comment)
                    continue;
                liste = *comment;
            } else {
                const auto égal = ligne_explic_égal_symb(c, e, k.premier.valeur.opérande().symbole());
                if (!ligne_message(c, liste, 111) || !égal)
                    continue;
                liste.push_back({0, Style::normal, "   " + *égal});
                ligne_blanche(liste);
            }
            const auto texte = ligne_explic_diff_symb(c, e, s);
            const auto suite = texte ? lignes_de_différence(c, *texte, k.premier.source) : std::nullopt;
            if (!suite)
                return std::nullopt;
            ajoute(liste, *suite);
            return liste;
        }
    }

    // Any other: each value's how-list in turn, the first one in place of the known value for a moment.
    for (const Contradiction& k : contradictions) {
        const Connue connue{k.entité, k.second.valeur, k.second.origine, k.second.source};
        auto& b = c.mémoire.consultation.b;
        // The second value must leave `b` so that the first can be explained without it. When it
        // is not among the known values, this contradiction is skipped and nothing has changed.
        if (!b.retract_first([&](const Connue& x) { return x == connue; }))
            continue;
        const auto premier =
            avec_valeur_provisoire(c, {k.entité, k.premier.valeur, k.premier.origine, k.premier.source},
                                   [&] { return comment_liste(c, k.entité); });
        // Put back before `premier` is tested, so that no exit below leaves the value missing. The
        // how-list of the second value also needs it back in `b`.
        b.append(connue);
        if (!premier)
            continue;
        const auto second = comment_liste(c, k.entité);
        if (!second)
            return std::nullopt;
        ListeExplication liste = *premier;
        ligne_blanche(liste);
        if (!ligne_message(c, liste, 85))
            return std::nullopt;
        ligne_blanche(liste);
        ajoute(liste, *second);
        return liste;
    }
    return std::nullopt;
}

} // namespace kavel::engine
