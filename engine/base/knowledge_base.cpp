/*
 * Holds the decoded records and finds them by reference, name, negative wording or symbol text.
 * The constructor checks references first and fills the three hash indexes only afterwards. From
 * then on symbole may append symbols and the counters may be saved and put back. The indexes store
 * references, which are ranks in disguise, so removing or reordering records would make them point
 * at the wrong ones.
 */
#include "engine/base/knowledge_base.h"

#include "platform/text/case.h"
#include "platform/text/runtime_error.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <type_traits>

namespace kavel::engine {

namespace {

/// The error code of a reference that designates no record.
constexpr int code_référence_invalide = 6150;

template<typename Ref, typename Records>
std::vector<Ref> références(const Records& records)
{
    std::vector<Ref> refs;
    refs.reserve(records.size());
    for (std::size_t rank = 0; rank < records.size(); ++rank)
        refs.push_back(Ref::at_rank(rank));
    return refs;
}

} // namespace

// A count of -1 is tested first, so that (0, -1) gives 0 and not the 2000 of a rule without
// questions.
std::int32_t catégorie(std::int32_t inconnues_dm, std::int32_t total)
{
    if (total == -1 || inconnues_dm == -1)
        return 0;
    if (inconnues_dm == 0)
        return catégorie_sans_question;
    if (inconnues_dm == total || total == 0)
        return 0; // Nothing to measure against: the rule cannot be offered.
    // Adding 0.49999999 and then 0.5 before floor rounds a fraction up but leaves a whole
    // percentage alone. One of 3 gives 33.33, rounded to 34, hence 35; one of 2 gives exactly 50,
    // hence 51.
    const double part = 100.0 * inconnues_dm / total + 0.49999999;
    return inconnues_dm + static_cast<std::int32_t>(std::floor(part + 0.5));
}

KnowledgeBase::KnowledgeBase(BaseContents contents) : contents_(std::move(contents))
{
    for (const Entité& e : contents_.entités)
        check(e);
    for (const Règle& r : contents_.règles) {
        for (const Valeur& v : r.prémisses)
            check(v);
        for (const Valeur& v : r.conclusions)
            check(v);
    }
    par_nom_.reserve(contents_.entités.size());
    par_texte_.reserve(contents_.symboles.size());
    for (std::size_t rank = 0; rank < contents_.entités.size(); ++rank) {
        const Entité& e = contents_.entités[rank];
        // entité_nommée passes its argument through index_key as well, and the two must stay in
        // step. try_emplace keeps the first entity when several share a key.
        if (!e.nom.empty())
            par_nom_.try_emplace(text::index_key(e.nom), EntitéRef::at_rank(rank));
        if (!e.négation.empty())
            par_négation_.try_emplace(e.négation, EntitéRef::at_rank(rank));
    }
    // Duplicate texts remain separate records, but the index leads to the first.
    for (std::size_t rank = 0; rank < contents_.symboles.size(); ++rank)
        par_texte_.try_emplace(contents_.symboles[rank], SymboleRef::at_rank(rank));
}

std::vector<EntitéRef> KnowledgeBase::entités() const
{
    return références<EntitéRef>(contents_.entités);
}

std::vector<RègleRef> KnowledgeBase::règles() const
{
    return références<RègleRef>(contents_.règles);
}

std::vector<Compteurs> KnowledgeBase::tous_les_compteurs() const
{
    std::vector<Compteurs> compteurs;
    compteurs.reserve(contents_.règles.size());
    for (const Règle& r : contents_.règles)
        compteurs.push_back(r.compteurs);
    return compteurs;
}

// Pairs counts with rules by rank; if the sizes differ, only the common part is restored.
void KnowledgeBase::rétablit_compteurs(const std::vector<Compteurs>& compteurs)
{
    const std::size_t n = std::min(compteurs.size(), contents_.règles.size());
    for (std::size_t k = 0; k < n; ++k)
        contents_.règles[k].compteurs = compteurs[k];
}

SymboleRef KnowledgeBase::symbole(std::string_view texte)
{
    const std::string clé(texte);
    if (auto found = par_texte_.find(clé); found != par_texte_.end())
        return found->second;
    // The size before push_back is the rank of the new symbol: with 5 symbols present, it gets
    // rank 5.
    const SymboleRef s = SymboleRef::at_rank(contents_.symboles.size());
    // symboles is a deque, so appending leaves in place the strings that texte has already handed
    // out by reference; a vector could move them.
    contents_.symboles.push_back(clé);
    par_texte_.emplace(clé, s);
    return s;
}

std::optional<EntitéRef> KnowledgeBase::entité_nommée(std::string_view nom) const
{
    if (nom.empty())
        return std::nullopt;
    auto found = par_nom_.find(text::index_key(nom));
    if (found == par_nom_.end())
        return std::nullopt;
    return found->second;
}

std::optional<EntitéRef> KnowledgeBase::entité_niée_par(std::string_view négation) const
{
    if (négation.empty())
        return std::nullopt;
    auto found = par_négation_.find(std::string(négation));
    if (found == par_négation_.end())
        return std::nullopt;
    return found->second;
}

void KnowledgeBase::throw_bad_reference(std::uint32_t number)
{
    char texte[64];
    std::snprintf(texte, sizeof texte, "référence sans enregistrement: %X", number);
    throw RuntimeError(code_référence_invalide, texte);
}

// Visits the parts of a value and recurses into nested ones. Numbers and texts match no branch,
// since they hold no reference.
void KnowledgeBase::check(const Valeur& valeur) const
{
    parties(valeur, [this](const auto& partie) {
        using Partie = std::decay_t<decltype(partie)>;
        if constexpr (std::is_same_v<Partie, SymboleRef> || std::is_same_v<Partie, EntitéRef>) {
            check_reference(partie);
        } else if constexpr (std::is_same_v<Partie, std::vector<SymboleRef>>) {
            for (const SymboleRef s : partie)
                check_reference(s);
        } else if constexpr (std::is_same_v<Partie, Valeur>) {
            check(partie);
        } else if constexpr (std::is_same_v<Partie, Procédure>) {
            // A dummy parameter is let through: its rank, 0 - 0x10000 modulo 2^32, is 4294901760,
            // which check_reference would refuse. Results get no such exemption.
            for (const RefString& p : partie.paramètres)
                if (const auto* e = std::get_if<EntitéRef>(&p); e != nullptr && !e->bidon())
                    check_reference(*e);
            for (const EntitéRef e : partie.résultats)
                check_reference(e);
        }
    });
}

void KnowledgeBase::check(const Entité& entité) const
{
    for (const SymboleRef s : entité.valeurs)
        check_reference(s);
    for (const Concluante& x : entité.concluantes) {
        check_reference(x.règle);
        check(x.valeur);
    }
    for (const RègleRef r : entité.utilisatrices)
        check_reference(r);
    for (const Groupe& g : entité.candidates) {
        check(g.prémisse);
        for (const RègleRef r : g.règles)
            check_reference(r);
    }
}

} // namespace kavel::engine
