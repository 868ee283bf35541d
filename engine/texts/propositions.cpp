/*
 * Each line is tried against a fixed order of forms: the operators, the messages for false and
 * undetermined, a negative wording, a bare name, then the negating word before a name. The first
 * form that fits updates the consultation's memory and gives the entity. `lis_propositions` feeds
 * a whole file through the same path, holding `redirection_engagée` while it reads, and starts the
 * forward chaining once, after the last line.
 */
#include "engine/texts/propositions.h"

#include "engine/consultation.h"
#include "engine/inference/inference.h"
#include "engine/memory/lookups.h"
#include "engine/nesting.h"
#include "engine/revision/revision.h"
#include "engine/texts/deduction_lines.h"
#include "engine/texts/messages.h"
#include "engine/values/calendar.h"
#include "engine/values/computation.h"
#include "platform/text/case.h"
#include "platform/text/real.h"

#include <algorithm>

// A proposition states what the user would answer: `AGE = 30`, `COULEUR <> "rouge"`, `PANNE ?`, a name, or a
// negative wording.

namespace kavel::engine {

namespace {

// Only spaces are removed; a tab stays part of the name.
std::string isole(std::string_view texte)
{
    while (!texte.empty() && texte.front() == ' ')
        texte.remove_prefix(1);
    while (!texte.empty() && texte.back() == ' ')
        texte.remove_suffix(1);
    return std::string(texte);
}

// Reads what follows an operator: a quoted symbol, else a real, a date or a time, in that order.
// An opening quote commits to a symbol, so a missing closing quote fails instead of trying the
// other forms. Text after the closing quote is ignored.
std::optional<Valeur> traite_reste(Consultation& c, std::string_view texte)
{
    while (texte.starts_with(' '))
        texte.remove_prefix(1);
    if (texte.starts_with('"')) {
        const std::size_t fin = texte.find('"', 1);
        if (fin == std::string_view::npos)
            return std::nullopt;
        return Valeur::sy(base(c).symbole(texte.substr(1, fin - 1)));
    }
    const std::string t(texte);
    if (const auto x = text::parse_real_between_blanks(texte))
        return Valeur::r(*x);
    // The decoding is only a test: the value keeps the text as written, not the day number, and
    // the same holds for times.
    if (calendrier(c).décompose_date(texte))
        return Valeur::da(t);
    if (décompose_heure(texte))
        return Valeur::he(t);
    return std::nullopt;
}

// Records an answer at once or sets it aside. With the redirection flag set and AGE held at 30
// with origin `i`, stating 40 is reserved; stating 30 again, or a value for an entity held from
// another origin, goes straight to `maj_base`.
void maj_base0(Consultation& c, EntitéRef e, const Valeur& v)
{
    const auto& mc = c.mémoire.consultation;
    if (mc.redirection_contradictoire_non_expliquée && std::ranges::any_of(mc.b.ids_with(e), [&](auto id) {
            const Connue& b = *mc.b.find(id);
            return b.origine == Origine::i && b.valeur != v;
        })) {
        // A change of the user's own answer waits for the next step, where it is revised with its
        // consequences.
        réserve_insère_base(c, e, v);
        return;
    }
    c.mémoire.consultation.fin_de_consultation.retire_tous();
    maj_base(c, e, v, Origine::i, ref_bidon);
}

/// The entity named before the first occurrence of the operator, and what follows the operator.
struct Découpe {
    EntitéRef entité;
    std::string reste;
};
std::optional<Découpe> cherche(const Consultation& c, std::string_view texte, std::string_view opérateur)
{
    // An empty text is found at position 0 of any line; message wordings are passed here as
    // operators and could be empty.
    if (opérateur.empty())
        return std::nullopt;
    const std::size_t place = texte.find(opérateur);
    if (place == std::string_view::npos)
        return std::nullopt;
    // For `AGE = 30` and "=", the name is `AGE` and the rest " 30". When the left part names no
    // entity the search fails, and the caller goes on to its next form. `c.base` must be set,
    // which `traite_proposition` has tested.
    const auto e = c.base->entité_nommée(isole(texte.substr(0, place)));
    if (!e)
        return std::nullopt;
    return Découpe{*e, std::string(texte.substr(place + opérateur.size()))};
}

/// A difference stated for an entity: recorded, and the rules that test it updated once.
void différence_énoncée(Consultation& c, EntitéRef e, const Valeur& v)
{
    // Holding "rouge" and being told `COULEUR <> "rouge"` is a contradiction: both sides are
    // handed over with their origins, and the difference itself is not recorded.
    if (const Connue* connue = trouve_base(c, e); connue != nullptr && connue->valeur == v) {
        maj_contradiction(c, {e,
                              {connue->valeur, connue->origine, connue->source},
                              {Valeur::di(e, v), Origine::d, ref_bidon}});
        return;
    }
    // With a value held, the rules that value lowered are only marked as lowered for the difference too,
    // so that the entity's next value does not lower them again while the difference holds.
    écrire_si_ds(c, e, v, ref_bidon);
    décrémente_inconnues_et_candidature_diff(c, e, v);
}

std::optional<EntitéRef> traite_proposition1(Consultation& c, const std::string& texte)
{
    // Must come before "=", which would also split `AGE =?` and then fail on the rest "?". Nothing
    // is recorded; the entity is only named.
    if (auto d = cherche(c, texte, "=?"))
        return d->entité;
    if (auto d = cherche(c, texte, "=")) {
        const auto v = traite_reste(c, d->reste);
        // A known entity with an unreadable value ends the operator forms here; the caller can
        // still take the whole line as a name.
        if (!v)
            return std::nullopt;
        maj_base0(c, d->entité, *v);
        return d->entité;
    }
    if (auto d = cherche(c, texte, "<>")) {
        // Differences are taken for symbols only; with a number or a date the line goes on to the
        // later forms.
        if (auto v = traite_reste(c, d->reste); v && v->is(Forme::sy)) {
            différence_énoncée(c, d->entité, *v);
            return d->entité;
        }
    }
    // Message 129 is the wording for false, placed after the entity's name. If it is missing, a
    // note is shown and this form is skipped.
    if (auto faux = le_wxy(c, 129))
        if (auto d = cherche(c, texte, *faux)) {
            maj_base0(c, d->entité, Valeur::f());
            return d->entité;
        }
    if (auto indéterminé = le_wxy(c, 131))
        if (auto d = cherche(c, texte, *indéterminé)) {
            maj_base0(c, d->entité, Valeur::ind());
            c.mémoire.consultation.réponse_indéterminée.append({d->entité});
            c.mémoire.consultation.roravezue_sur.append({d->entité});
            return d->entité;
        }
    if (auto d = cherche(c, texte, "?")) {
        auto& mc = c.mémoire.consultation;
        mc.fin_de_consultation.retire_tous();
        // Earlier requests for the entity are all removed so that a single one remains, at the
        // end. The ids are fetched anew on each turn because each removal changes them.
        while (!mc.roravezue_sur.ids_with(d->entité).empty())
            mc.roravezue_sur.retract(mc.roravezue_sur.ids_with(d->entité).front());
        mc.roravezue_sur.append({d->entité});
        return d->entité;
    }
    if (auto e = c.base->entité_niée_par(texte)) {
        maj_base0(c, *e, Valeur::f());
        return *e;
    }
    return std::nullopt;
}

} // namespace

EntitéRef traite_proposition(Consultation& c, const std::string& texte)
{
    if (texte.empty() || !c.base)
        return ref_bidon;
    if (auto e = traite_proposition1(c, texte))
        return *e;
    // A bare name states that the entity is true. It is tried before the negating word, so an
    // entity whose own name begins with that word is found under its full name.
    if (auto e = c.base->entité_nommée(texte)) {
        maj_base0(c, *e, Valeur::v());
        return *e;
    }
    // `NON PLUIE` splits at the first space after the leading blanks into `NON` and `PLUIE`. The
    // first word is compared with message 1004 in capitals, so `non` serves too, and the entity is
    // then set to false.
    const std::size_t début = texte.find_first_not_of(" \t");
    if (début != std::string::npos) {
        const std::size_t fin = texte.find(' ', début);
        const std::string jeton = texte.substr(début, fin == std::string::npos ? fin : fin - début);
        const std::optional<std::string> non = le_wxy(c, 1004);
        if (non && fin != std::string::npos && text::upper(jeton) == text::upper(*non))
            if (auto e = c.base->entité_nommée(std::string_view(texte).substr(fin + 1))) {
                maj_base0(c, *e, Valeur::f());
                return *e;
            }
    }
    c.mémoire.assistant.nom_fichier = texte;
    c.hôte.note("Proposition erronnée", texte);
    return ref_bidon;
}

namespace {

/// A file whose propositions fire a conclusion that reads a file again, and so on, ends in an error here
/// rather than in an exhausted stack.
constexpr Borne lectures_imbriquées{
    .maximum = 16, .code = 6302, .message = "trop de fichiers de propositions lus les uns dans les autres"};

} // namespace

bool lis_propositions(Consultation& c, const std::string& nom)
{
    const BaseCourante courante = c.mémoire.assistant.la_base_courante.value_or(BaseCourante{});
    // The file is sought beside the current base: with a base at `dir/x`, `nom` becomes `dir/`
    // followed by `nom`. Without a separator, `nom` is used alone.
    const std::size_t barre = courante.chemin.find_last_of("\\/");
    const std::string chemin =
        (barre == std::string::npos ? std::string() : courante.chemin.substr(0, barre + 1)) + nom;
    auto& fichiers = c.hôte.fichiers();
    if (!fichiers.is_file(chemin)) {
        // A missing parameter file is created empty, without a note. The next reading finds it and
        // stops at the test for no lines, also with false.
        if (chemin.find("param.res") != std::string::npos) {
            fichiers.save(chemin, "");
            return false;
        }
        c.hôte.note("Erreur fichier", chemin);
        return false;
    }
    const std::vector<std::string> lignes = fichiers.read_lines(chemin);
    if (lignes.empty())
        return false;
    // Holds one nesting level until the function returns, so the chaining below, which may read
    // another file, is counted inside it.
    const Niveau lecture(c.lectures_de_propositions, lectures_imbriquées);
    auto& mc = c.mémoire.consultation;
    mc.redirection_engagée.asserte();
    const auto génération = c.génération;
    for (const std::string& ligne : lignes) {
        const EntitéRef e = traite_proposition(c, ligne);
        // A line may lead to another base being current; `e` belongs to the former one, so nothing
        // more is recorded or chained.
        if (!même_base(c, génération))
            return true;
        mc.code_avant_retardé.append({e});
    }
    mc.redirection_engagée.retire();
    // Chaining waits until every line is recorded, so the rules see the file as a whole. Reserved
    // insertions are applied after it.
    chainage_avant_pur_redirection(c);
    if (!c.mémoire.réserve.insertion_réserve.empty())
        déclenche_modifications(c);
    return true;
}

} // namespace kavel::engine
