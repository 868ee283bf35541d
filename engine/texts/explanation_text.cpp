/*
 * Appends explanations to `texte_expl`, wrapping joined words at 80 characters and ending each
 * line with CR LF. `ligne_explic` does the wrapping with `trouve_frontstr_max` and passes each
 * line to `ajoute_ligne`, which fails while the text does not exist. `comment` chains these calls
 * and stops a chain at the first failure; lines already appended stay.
 */
#include "engine/texts/explanation_text.h"

#include "engine/consultation.h"
#include "engine/memory/lookups.h"
#include "engine/texts/messages.h"
#include "engine/texts/naming.h"
#include "engine/texts/value_texts.h"
#include "engine/values/equivalence.h"

namespace kavel::engine {

namespace {

// The CR LF that ends a line is not counted.
constexpr std::size_t largeur_explication = 80;

bool ajoute_ligne(Consultation& c, const std::string& ligne)
{
    auto& texte = c.mémoire.assistant.texte_expl;
    if (!texte)
        return false;
    *texte += ligne + "\r\n";
    return true;
}

/// The symbols that rules have excluded for the entity, each once, the latest first.
std::vector<SymboleRef> symboles_exclus(const Consultation& c, EntitéRef e)
{
    std::vector<SymboleRef> exclus;
    const auto& ds = c.mémoire.consultation.ds;
    for (const auto id : ds.ids_with(e))
        if (const Valeur& v = ds.find(id)->valeur; v.is(Forme::sy))
            exclus.push_back(v.symbole());
    return une_seule_fois_présents(exclus);
}

// An empty list of symbols succeeds and appends nothing.
bool comment_diff(Consultation& c, EntitéRef e, const std::vector<SymboleRef>& symboles)
{
    for (const SymboleRef s : symboles) {
        const auto ligne = ligne_explic_diff_symb(c, e, s);
        if (!ligne || !ligne_explic(c, {"   ", *ligne}))
            return false;
    }
    return true;
}

} // namespace

// Both parts together give back the whole text; the blank at the cut stays at the end of `ligne`
// and counts towards `max`. With 8 and "un deux trois", "un " and "deux " fill exactly 8 and
// "trois" is the rest. The last word has no blank after it, so it goes to `reste` even when it
// would fit: callers cut only texts that are too long.
Coupure trouve_frontstr_max(std::size_t max, std::string_view texte)
{
    std::string début;
    for (;;) {
        const std::size_t blanc = texte.find(' ');
        if (blanc == std::string_view::npos || début.size() + blanc + 1 > max)
            break;
        début.append(texte.substr(0, blanc + 1));
        texte.remove_prefix(blanc + 1);
    }
    if (début.empty() && texte.size() >= max)
        return {std::string(texte.substr(0, max)), std::string(texte.substr(max))};
    return {std::move(début), std::string(texte)};
}

bool ligne_explic(Consultation& c, const std::vector<std::string>& mots)
{
    // A copy, because a word that does not fit is replaced by what remains of it and tried again
    // on the next line. Each cut takes at least one character away, so the loop ends. No words
    // append nothing; one empty word appends an empty line.
    std::vector<std::string> reste = mots;
    std::size_t suivant = 0;
    while (suivant < reste.size()) {
        std::string ligne;
        while (suivant < reste.size()) {
            const std::string& mot = reste[suivant];
            if (ligne.size() + mot.size() <= largeur_explication) {
                ligne += mot;
                ++suivant;
                continue;
            }
            Coupure coupure = trouve_frontstr_max(largeur_explication, ligne + mot);
            ligne = std::move(coupure.ligne);
            reste[suivant] = std::move(coupure.reste);
            break;
        }
        if (!ajoute_ligne(c, ligne))
            return false;
    }
    return true;
}

bool ligne_explic_wxy(Consultation& c, int numéro)
{
    const auto texte = le_wxy(c, numéro);
    return texte && ligne_explic(c, {*texte});
}

// Goes past the wrapping, so a long name stays on one line.
bool ligne_explic_règle(Consultation& c, const std::string& nom)
{
    return ajoute_ligne(c, std::string(16, ' ') + "(" + nom + ")");
}

std::optional<std::string> ligne_explic_diff_symb(Consultation& c, EntitéRef e, SymboleRef s)
{
    const auto nom = trouve_e(c, e);
    const auto différent = nom ? le_wxy(c, 1003) : std::nullopt;
    if (!différent || !base(c).holds(s))
        return std::nullopt;
    return *nom + *différent + base(c).texte(s);
}

// The sign is fixed, not a message, so only a missing name or symbol makes this fail.
std::optional<std::string> ligne_explic_égal_symb(const Consultation& c, EntitéRef e, SymboleRef s)
{
    const auto nom = trouve_e(c, e);
    if (!nom || !base(c).holds(s))
        return std::nullopt;
    return *nom + "=" + base(c).texte(s);
}

bool comment(Consultation& c, EntitéRef e)
{
    if (const Connue* déduite = première_valeur(c, e, Origine::d)) {
        const Valeur valeur = déduite->valeur;
        if (ligne_explic_wxy(c, 112) && ligne_explic(c, {"   ", texte_liste(c, e, valeur)}) &&
            ligne_explic_wxy(c, 113) && comment_diff(c, e, symboles_exclus(c, e)) && ligne_explic_wxy(c, 114))
            return true;
    }
    const Connue* externe = première_valeur(c, e, Origine::c);
    // A value of origin `c` is explained here only when its source is `ref_externe`; one set by a
    // rule of the base fails.
    if (externe == nullptr || externe->source != ref_externe)
        return false;
    const Valeur valeur = externe->valeur;
    return ligne_explic_wxy(c, 112) && ligne_explic(c, {"   ", texte_liste(c, e, valeur)}) &&
           ligne_explic_wxy(c, 171);
}

} // namespace kavel::engine
