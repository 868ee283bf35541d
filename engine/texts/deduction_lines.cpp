/*
 * Turns a value held by the consultation into report lines that fit the width `largeur_ligne`.
 * `écrire` decides whether a value is reported at all; `ligne_de_déduction` then puts the header
 * in place through `déduction` and hands over to `écrire1`, which chooses the wording from the
 * form of the value. `écrire2` tries layouts from the most compact to the most broken up,
 * `écrire3` accepts or refuses a single line, and `ajouter_ligne` sends it to the host. A false
 * result climbs back when the value has no printable form or a message it needs is missing.
 */
#include "engine/texts/deduction_lines.h"

#include "engine/consultation.h"
#include "engine/memory/lookups.h"
#include "engine/texts/messages.h"
#include "engine/texts/naming.h"
#include "engine/values/computation.h"
#include "platform/text/real.h"

#include <algorithm>

namespace kavel::engine {

namespace {

/// How far a value is right-justified.
constexpr std::size_t largeur_justifiée = 100;
constexpr std::string_view retrait = "   ";

bool blanc(unsigned char octet)
{
    return octet == 0x09 || (octet >= 0x0A && octet <= 0x0D) || octet == 0x1A || octet == 0x20;
}

bool chiffre(unsigned char octet)
{
    return octet >= '0' && octet <= '9';
}

/// ASCII letters and the letters of the OEM table.
bool lettre(unsigned char octet)
{
    // Every byte refused here becomes a token of its own in `longueur_jeton`, so a line may be
    // broken on either side of it.
    return (octet >= 'a' && octet <= 'z') || (octet >= 'A' && octet <= 'Z') ||
           (octet >= 0x81 && octet <= 0xAA && octet != 0x9C && octet != 0xA8);
}

/// The length of the token that starts the text, which begins with no blank: a number, a name or one
/// character.
std::size_t longueur_jeton(std::string_view t)
{
    // Reading past the end gives 0, which is neither digit nor letter, so the loops below stop
    // there without a bounds test of their own.
    const auto at = [&](std::size_t k) { return k < t.size() ? static_cast<unsigned char>(t[k]) : 0; };
    std::size_t n = 0;
    if (chiffre(at(0))) {
        while (chiffre(at(n)))
            ++n;
        // A point or an exponent mark belongs to the number only when a digit follows it:
        // "12.5e3)" gives 6, "12." gives 2, and "3e-5" gives 1 because a sign follows the "e".
        if (at(n) == '.' && chiffre(at(n + 1)))
            for (n += 1; chiffre(at(n));)
                ++n;
        if ((at(n) == 'e' || at(n) == 'E') && chiffre(at(n + 1)))
            for (n += 1; chiffre(at(n));)
                ++n;
        return n;
    }
    if (lettre(at(0)) || at(0) == '_') {
        while (lettre(at(n)) || chiffre(at(n)) || at(n) == '_')
            ++n;
        return n;
    }
    return 1;
}

/// Six decimals when the base asks for them, else six significant digits.
std::string texte_réel(const Consultation& c, double x)
{
    return c.mémoire.consultation.numérique_double ? text::real_fixed(x) : text::real_text(x);
}

// The lookup goes straight to the message table; when message 1026 is absent, no entity counts as
// the end code.
bool est_le_code_de_fin(const Consultation& c, const std::string& nom)
{
    const std::string* fin = c.messages.find(1026);
    return fin != nullptr && nom == *fin;
}

/// The line of the value after the header.
bool ligne_de_déduction(Consultation& c, const std::string& nom, const Valeur& valeur, EntitéRef e)
{
    // The header goes first, since `déduction` judges from the last saved line whether one is
    // needed. The value is written even when no header could be.
    déduction(c);
    return écrire1(c, préfixe_déduction, nom, valeur, e);
}

} // namespace

void ajouter_ligne(Consultation& c, std::string_view ligne, EntitéRef référence)
{
    c.hôte.écrire_wnd(ligne, référence);
}

// Pads on the left up to 100 bytes: a text of 4 gets 96 spaces. The `min` keeps the unsigned
// subtraction from wrapping, so a longer text comes back unchanged.
std::string justif(std::string_view texte)
{
    std::string ligne(largeur_justifiée - std::min(texte.size(), largeur_justifiée), ' ');
    return ligne.append(texte);
}

// Writes the line if it fits; false means that nothing was written and the caller must choose
// another layout. A line of three bytes or fewer counts as done without being written, which makes
// a bare indent or a prefix of two blanks disappear.
bool écrire3(Consultation& c, std::string_view ligne, EntitéRef référence)
{
    if (ligne.size() <= 3)
        return true;
    if (ligne.size() <= largeur_ligne) {
        ajouter_ligne(c, ligne, référence);
        return true;
    }
    // Putting " *" in place of " DED" gains two bytes, so a line up to two over the width still
    // goes out whole.
    if (ligne.starts_with(" DED") && 2 + ligne.size() - 4 <= largeur_ligne) {
        ajouter_ligne(c, " *" + std::string(ligne.substr(4)), référence);
        return true;
    }
    return false;
}

// Last resort of `écrire2`: fills lines token by token, so that numbers and names stay whole where
// possible. Lines after the first start with `retrait`; if nothing follows that indent, `écrire3`
// drops it.
void écrire3_fragment(Consultation& c, std::string_view reste, EntitéRef référence)
{
    std::string ligne;
    while (!reste.empty()) {
        if (reste.front() == ' ' && ligne.size() + 1 <= largeur_ligne) {
            ligne += ' ';
            reste.remove_prefix(1);
            continue;
        }
        std::size_t début = 0;
        // Blanks other than a space are stepped over here and never reach the output.
        while (début < reste.size() && blanc(static_cast<unsigned char>(reste[début])))
            ++début;
        if (début == reste.size()) {
            reste = {};
            break;
        }
        const std::size_t longueur = longueur_jeton(reste.substr(début));
        if (ligne.size() + longueur <= largeur_ligne) {
            ligne.append(reste.substr(début, longueur));
            reste.remove_prefix(début + longueur);
            continue;
        }
        if (ligne.find_first_not_of(' ') == std::string::npos) {
            if (ligne.size() > retrait.size()) {
                ligne = retrait; // blanks alone are not worth a line
                continue;
            }
            // The word does not fit even on a line of its own: cut it.
            const std::size_t place = largeur_ligne - ligne.size();
            // `place` is the room left after the indent; the rest of the word stays in `reste` for
            // the next turn, so each cut makes progress.
            ligne.append(reste.substr(début, place));
            reste.remove_prefix(début + place);
        }
        écrire3(c, ligne, référence);
        ligne = retrait;
    }
    écrire3(c, ligne, référence);
}

// The layouts are tried in order: all on one line; prefix alone, then the rest indented; prefix
// and name, then the value; prefix, name and value each apart; and finally free wrapping. Each
// test counts the two blanks of the indent where it is used.
void écrire2(Consultation& c, std::string_view préfixe, std::string_view nom, std::string_view relation,
             std::string_view valeur, EntitéRef référence)
{
    const std::string tête = std::string(nom).append(relation);
    if (écrire3(c, std::string(préfixe).append(tête).append(valeur), référence))
        return;
    if (2 + tête.size() + valeur.size() <= largeur_ligne) {
        écrire3(c, préfixe, référence);
        écrire3(c, "  " + tête + std::string(valeur), référence);
        return;
    }
    const auto valeur_justifiée = [&] {
        if (valeur.size() <= largeur_justifiée) {
            écrire3(c, justif(valeur), référence);
            return;
        }
        // Too long to be justified, the value is cut at fixed widths without regard to words.
        for (std::size_t k = 0; k < valeur.size(); k += largeur_ligne)
            écrire3(c, valeur.substr(k, largeur_ligne), référence);
    };
    if (préfixe.size() + tête.size() <= largeur_ligne) {
        écrire3(c, std::string(préfixe).append(tête), référence);
        valeur_justifiée();
        return;
    }
    if (2 + tête.size() <= largeur_ligne) {
        écrire3(c, préfixe, référence);
        écrire3(c, "  " + tête, référence);
        valeur_justifiée();
        return;
    }
    écrire3_fragment(c, std::string(préfixe).append(tête).append(valeur), référence);
}

// Gives the value its wording by form; a form not listed writes nothing and returns false. True
// means that the value was handed to `écrire2`, whichever layout was used there.
bool écrire1(Consultation& c, std::string_view préfixe, std::string_view nom, const Valeur& valeur,
             EntitéRef e)
{
    switch (valeur.forme()) {
    case Forme::v: écrire2(c, préfixe, nom, "", "", e); return true;
    case Forme::f: {
        const auto négation = forme_négative(c, e);
        if (!négation)
            return false;
        écrire2(c, préfixe, *négation, "", "", e);
        return true;
    }
    case Forme::di: {
        const Valeur& x = valeur.opérande();
        if (!x.is(Forme::sy))
            return false;
        const auto diffère = le_wxy(c, 1003);
        if (!diffère)
            return false;
        const std::string texte = base(c).texte(x.symbole());
        // The line refers to the entity named inside the difference, not to the parameter `e`.
        écrire2(c, préfixe, nom, *diffère, texte, valeur.entité());
        return true;
    }
    case Forme::sy: {
        const std::string texte = base(c).texte(valeur.symbole());
        écrire2(c, préfixe, nom, "=", texte, e);
        return true;
    }
    case Forme::r: écrire2(c, préfixe, nom, "=", texte_réel(c, valeur.réel()), e); return true;
    case Forme::da:
    case Forme::he: écrire2(c, préfixe, nom, "=", valeur.texte(), e); return true;
    case Forme::cl: {
        // A calculation is shown by its result, which goes through this same function under its
        // own form.
        const auto résultat = évalue_calcul(c, valeur.opérande());
        return résultat && écrire1(c, préfixe, nom, *résultat, e);
    }
    case Forme::ind: {
        const auto indéterminé = le_wxy(c, 131);
        if (!indéterminé)
            return false;
        écrire2(c, préfixe, nom, "", " " + *indéterminé, e);
        return true;
    }
    default: return false;
    }
}

// Opens a block of deductions with its header. Nothing is added when the last saved line is
// already a " DED" line or the very same header, so successive deductions share one.
void déduction(Consultation& c)
{
    const auto& mc = c.mémoire.consultation;
    if (!mc.dernière_ligne || !mc.nom_du_se)
        return;
    const LigneSauvée* dernière =
        mc.li.first([&](const LigneSauvée& l) { return l.numéro == *mc.dernière_ligne; });
    if (dernière == nullptr || dernière->texte.starts_with(" DED"))
        return;
    const std::string texte = dernière->texte;
    const std::string début = *mc.nom_du_se;
    const auto titre = le_wxy(c, 184);
    if (!titre)
        return;
    const std::string entête = début + " - (" + *titre + ") :";
    if (texte != entête)
        ajouter_ligne(c, entête, ref_bidon);
}

// Reports a value newly set. True also covers values that are deliberately not shown: the user's
// own answers, entities without the required option, and anything while an automatic restart is
// declared.
bool écrire(Consultation& c, EntitéRef e, const Valeur& valeur, Origine origine)
{
    const Entité& entité = base(c).entité(e);
    auto& mc = c.mémoire.consultation;
    if (origine == Origine::i || !entité.option_parmi("am") || !mc.réinitialisation_auto.empty())
        return true;
    const std::string nom = entité.nom;
    if (origine == Origine::c && est_le_code_de_fin(c, nom)) {
        // Changes of answers still waiting may alter this conclusion, so the end is neither shown
        // nor declared yet.
        if (!c.mémoire.réserve.insertion_réserve.empty())
            return true;
        // The consultation is marked as ended only once the line is out; on failure none of these
        // marks is set.
        if (ligne_de_déduction(c, nom, valeur, e)) {
            mc.code_fin_de_consultation.append({e});
            mc.fin_de_consultation_provoquée_différée.asserte();
            mc.fin_de_consultation.asserte();
            annule_les_roravezues(c);
            return true;
        }
        return false;
    }
    if (origine == Origine::d && valeur.is(Forme::sy)) {
        // A symbol of origin `d` that is among the held differences means "differs from", so it is
        // wrapped as a `di` value before being written.
        const bool différence =
            std::ranges::any_of(mc.ds.ids_with(e), [&](auto id) { return mc.ds.find(id)->valeur == valeur; });
        if (différence && ligne_de_déduction(c, nom, Valeur::di(e, valeur), e))
            return true;
    }
    return ligne_de_déduction(c, nom, valeur, e);
}

void écrire_si_ds(Consultation& c, EntitéRef e, const Valeur& symbole, RègleRef règle)
{
    auto& ds = c.mémoire.consultation.ds;
    // Looked up before the append, which would otherwise always make it true. The append in turn
    // precedes `écrire`, which searches `ds` to word the line as a difference. If a second rule
    // concludes the same difference, its entry is kept too, but no second line appears.
    const bool déjà =
        std::ranges::any_of(ds.ids_with(e), [&](auto id) { return ds.find(id)->valeur == symbole; });
    ds.append({e, symbole, règle});
    if (!déjà)
        écrire(c, e, symbole, Origine::d);
}

} // namespace kavel::engine
