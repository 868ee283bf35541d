/*
 * Stores terms in one table keyed by reference, while each chain holds just an ordered list of
 * references. Kind and chain names are turned into numbers that index `kinds_` and `chains_`, and
 * each stored term carries both numbers, so that reads can check the kind and deletions the chain.
 * Deleting a term leaves its reference in the chain's list until enough have gathered to compact
 * it. Trees live apart, by name.
 */
#include "platform/database/database.h"

#include "platform/database/errors.h"

namespace kavel::database {

namespace {

std::string quoted(std::string_view name)
{
    std::string text = "\"";
    text += name;
    text += '"';
    return text;
}

} // namespace

Database::KindId Database::kind_id(std::string_view kind)
{
    if (const auto it = kind_ids_.find(kind); it != kind_ids_.end())
        return it->second;
    // The number is the position that the name is about to take, so it must be read before the
    // append.
    const auto id = static_cast<KindId>(kinds_.size());
    kinds_.emplace_back(kind);
    kind_ids_.emplace(kind, id);
    return id;
}

Database::ChainId Database::chain_id(std::string_view chain)
{
    if (const auto it = chain_ids_.find(chain); it != chain_ids_.end())
        return it->second;
    const auto id = static_cast<ChainId>(chains_.size());
    chains_.push_back({.name = std::string(chain)});
    chain_ids_.emplace(chain, id);
    return id;
}

Ref Database::new_ref()
{
    // The counter has 64 bits, so it can pass the last 32-bit reference without wrapping:
    // 0xFFFFFFFF is still given out, and the next call fails.
    if (next_ref_ > 0xFFFFFFFFu)
        fail(DbError::out_of_references, "every reference of the database has been given out");
    return Ref{static_cast<std::uint32_t>(next_ref_++)};
}

Ref Database::chain_insertz(std::string_view chain, std::string_view kind, std::string term)
{
    // Taken first, so that running out of references throws before a new kind or chain is created.
    const Ref ref = new_ref();
    const KindId kind_number = kind_id(kind);
    const ChainId chain_number = chain_id(chain);
    chains_[chain_number].refs.push_back(ref);
    terms_.emplace(ref, StoredTerm{.kind = kind_number, .chain = chain_number, .bytes = std::move(term)});
    return ref;
}

std::vector<Ref> Database::chain_terms(std::string_view chain) const
{
    const auto it = chain_ids_.find(chain);
    if (it == chain_ids_.end())
        return {};
    const Chain& found = chains_[it->second];
    std::vector<Ref> refs;
    // `deleted` counts the dead references still listed, so the difference is the number of living
    // terms.
    refs.reserve(found.refs.size() - found.deleted);
    for (const Ref ref : found.refs) {
        if (terms_.contains(ref))
            refs.push_back(ref);
    }
    return refs;
}

std::vector<std::string> Database::chain_names() const
{
    std::vector<std::string> names;
    for (const Chain& chain : chains_) {
        if (chain.alive)
            names.push_back(chain.name);
    }
    return names;
}

void Database::chain_delete(std::string_view chain)
{
    const auto it = chain_ids_.find(chain);
    if (it == chain_ids_.end())
        fail(DbError::no_chain, "no chain " + quoted(chain) + " in the database");
    Chain& found = chains_[it->second];
    for (const Ref ref : found.refs)
        terms_.erase(ref);
    // The emptied slot stays in `chains_`, because removing it would shift the numbers that other
    // chains' terms carry. A chain created again under this name gets a new slot, and so comes
    // last in `chain_names`.
    found = Chain{.alive = false};
    chain_ids_.erase(it);
}

void Database::term_delete(std::string_view chain, Ref ref)
{
    const auto chain_it = chain_ids_.find(chain);
    const auto term_it = terms_.find(ref);
    // A living term of another chain is refused too, by comparing chain numbers.
    if (chain_it == chain_ids_.end() || term_it == terms_.end() || term_it->second.chain != chain_it->second)
        fail(DbError::bad_reference, ref_text(ref) + " designates no term of chain " + quoted(chain));
    terms_.erase(term_it);
    Chain& found = chains_[chain_it->second];
    // With four references listed, the third deletion compacts (3 > 2). The term has to leave
    // `terms_` first, since `compact` keeps whatever is still found there.
    if (++found.deleted > found.refs.size() / 2)
        compact(found);
}

void Database::compact(Chain& chain)
{
    std::erase_if(chain.refs, [this](Ref ref) { return !terms_.contains(ref); });
    chain.deleted = 0;
}

const Database::StoredTerm* Database::find(std::string_view kind, Ref ref) const
{
    const auto term = terms_.find(ref);
    if (term == terms_.end() || kinds_[term->second.kind] != kind)
        return nullptr;
    return &term->second;
}

const Database::StoredTerm& Database::checked(std::string_view kind, Ref ref) const
{
    const StoredTerm* term = find(kind, ref);
    if (term == nullptr)
        fail(DbError::bad_reference, ref_text(ref) + " designates no term of kind " + quoted(kind));
    return *term;
}

const std::string& Database::ref_term(std::string_view kind, Ref ref) const
{
    return checked(kind, ref).bytes;
}

void Database::ref_replace(std::string_view kind, Ref ref, std::string term)
{
    // Throws before anything changes. The term keeps its kind and chain, as only the bytes are
    // replaced.
    checked(kind, ref);
    terms_.at(ref).bytes = std::move(term);
}

Tree& Database::create_tree(std::string_view name, std::size_t key_length)
{
    if (has_tree(name))
        fail(DbError::tree_exists, "the database already has a tree " + quoted(name));
    return trees_.emplace(std::string(name), Tree(key_length)).first->second;
}

// One lookup for both `tree` overloads: `Self` is deduced const or not, and the returned reference
// follows it.
template<typename Self>
auto& Database::tree_in(Self& self, std::string_view name)
{
    const auto it = self.trees_.find(name);
    if (it == self.trees_.end())
        fail(DbError::no_tree, "no tree " + quoted(name) + " in the database");
    return it->second;
}

Tree& Database::tree(std::string_view name)
{
    return tree_in(*this, name);
}

const Tree& Database::tree(std::string_view name) const
{
    return tree_in(*this, name);
}

std::vector<std::string> Database::tree_names() const
{
    std::vector<std::string> names;
    names.reserve(trees_.size());
    for (const auto& [name, tree] : trees_)
        names.push_back(name);
    return names;
}

void Database::delete_tree(std::string_view name)
{
    tree(name); // Throws when there is none.
    trees_.erase(trees_.find(name));
}

} // namespace kavel::database
