#pragma once

#include "engine/base/records.h"

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kavel::engine {

/// All that a knowledge-base file holds, each chain in its order. A record's reference is given by its rank.
struct BaseContents {
    std::vector<Entité> entités;
    std::vector<Règle> règles;
    std::deque<std::string> symboles;
    std::vector<std::string> propositions;
    /// Facts of the working memory, each one line of a fact file without its line end.
    std::vector<std::string> faits;

    bool operator==(const BaseContents&) const = default;
};

/// The working copy of an expert application's knowledge.
///
/// Reading a record by a reference that designates none throws RuntimeError. What is returned by C++
/// reference stays valid as long as this object does, which a conclusion or a note box can end.
class KnowledgeBase {
public:
    KnowledgeBase() = default;
    /// Throws RuntimeError unless every reference inside the entities and rules designates a record.
    /// Those inside `faits` are not looked at.
    explicit KnowledgeBase(BaseContents contents);

    /// For saving: includes the rewritten counts and the symbols added.
    const BaseContents& contents() const { return contents_; }

    const Entité& entité(EntitéRef e) const { return contents_.entités[checked_rank(e)]; }
    const Règle& règle(RègleRef r) const { return contents_.règles[checked_rank(r)]; }
    Compteurs& compteurs(RègleRef r) { return contents_.règles[checked_rank(r)].compteurs; }
    const Compteurs& compteurs(RègleRef r) const { return règle(r).compteurs; }
    /// The counts of every rule, in chain order: the only part of the records that a consultation changes
    /// besides the symbols it adds.
    std::vector<Compteurs> tous_les_compteurs() const;
    /// Puts back counts taken by `tous_les_compteurs` from this very base.
    void rétablit_compteurs(const std::vector<Compteurs>& compteurs);
    /// The text of a symbolic value (`ref_term_s`, `ref_term_symb`).
    const std::string& texte(SymboleRef s) const { return contents_.symboles[checked_rank(s)]; }

    bool holds(EntitéRef e) const { return e.rank() < contents_.entités.size(); }
    bool holds(RègleRef r) const { return r.rank() < contents_.règles.size(); }
    bool holds(SymboleRef s) const { return s.rank() < contents_.symboles.size(); }

    /// The references of all records of a kind, in chain order.
    std::vector<EntitéRef> entités() const;
    std::vector<RègleRef> règles() const;

    /// The first symbol with exactly this text, appended if there is none.
    SymboleRef symbole(std::string_view texte);
    /// The first entity of this name, whatever its case and accents. The empty name finds none.
    std::optional<EntitéRef> entité_nommée(std::string_view nom) const;
    /// The first entity with exactly this negative wording. The empty wording finds none.
    std::optional<EntitéRef> entité_niée_par(std::string_view négation) const;

private:
    template<typename Ref>
    std::size_t checked_rank(Ref reference) const
    {
        check_reference(reference);
        return reference.rank();
    }
    /// Throws unless the reference designates a record.
    template<typename Ref>
    void check_reference(Ref reference) const
    {
        if (!holds(reference))
            throw_bad_reference(reference.number());
    }

    [[noreturn]] static void throw_bad_reference(std::uint32_t number);
    void check(const Valeur& valeur) const;
    void check(const Entité& entité) const;

    BaseContents contents_;
    std::unordered_map<std::string, EntitéRef> par_nom_;
    std::unordered_map<std::string, EntitéRef> par_négation_;
    std::unordered_map<std::string, SymboleRef> par_texte_;
};

} // namespace kavel::engine
