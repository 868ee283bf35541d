#pragma once

#include "platform/database/reference.h"
#include "platform/database/tree.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace kavel::database {

/// Named chains of stored terms and named trees.
///
/// A stored term is a byte string of a kind: the caller encodes its records (with TermWriter, say) and
/// names their kind, and reading a term back checks that kind. Each term belongs to one chain and is
/// addressed by its reference, which no change of other terms or of the chain's order affects.
/// Chains keep their terms in insertion order; a missing chain reads as empty.
class Database {
public:
    /// Appends the term at the end of the chain, creating the chain when missing.
    Ref chain_insertz(std::string_view chain, std::string_view kind, std::string term);
    /// The references of the chain's terms, in chain order: a copy, so a walk survives any change.
    std::vector<Ref> chain_terms(std::string_view chain) const;
    bool has_chain(std::string_view chain) const { return chain_ids_.contains(chain); }
    /// The names of the chains, in the order of their creation.
    std::vector<std::string> chain_names() const;
    /// Deletes the chain with all its terms; throws RuntimeError (`no_chain`) when there is none.
    void chain_delete(std::string_view chain);
    /// Deletes one term of the chain; throws RuntimeError (`bad_reference`) unless the term is in it.
    void term_delete(std::string_view chain, Ref ref);

    /// Throws RuntimeError (`bad_reference`) unless `ref` designates a term of this kind. The bytes stay
    /// valid until the term is replaced or deleted.
    const std::string& ref_term(std::string_view kind, Ref ref) const;
    bool holds(std::string_view kind, Ref ref) const { return find(kind, ref) != nullptr; }
    /// Replaces the term under the same reference, in the same place of its chain; throws as `ref_term`.
    void ref_replace(std::string_view kind, Ref ref, std::string term);

    /// Throws RuntimeError (`tree_exists`) if a tree has this name.
    Tree& create_tree(std::string_view name, std::size_t key_length = Tree::default_key_length);
    /// Throws RuntimeError (`no_tree`) when there is none of that name.
    Tree& tree(std::string_view name);
    const Tree& tree(std::string_view name) const;
    bool has_tree(std::string_view name) const { return trees_.contains(name); }
    /// In the order of their names.
    std::vector<std::string> tree_names() const;
    /// Throws RuntimeError (`no_tree`) when there is none of that name.
    void delete_tree(std::string_view name);

private:
    friend std::string encode(const Database& database);
    friend Database decode(std::string_view bytes, std::string_view file_name);
    /// The CRC-32 that ends a database file, of every byte before it.
    std::uint32_t checksum(std::string_view bytes);

    using KindId = std::uint32_t;
    using ChainId = std::uint32_t;

    struct StoredTerm {
        KindId kind = 0;
        ChainId chain = 0;
        std::string bytes;
    };

    struct Chain {
        std::string name;
        /// In chain order; deleted terms stay until they outnumber the living.
        std::vector<Ref> refs;
        std::size_t deleted = 0;
        bool alive = true;
    };

    const StoredTerm* find(std::string_view kind, Ref ref) const;
    const StoredTerm& checked(std::string_view kind, Ref ref) const;
    template<typename Self>
    static auto& tree_in(Self& self, std::string_view name);
    KindId kind_id(std::string_view kind);
    ChainId chain_id(std::string_view chain);
    Ref new_ref();
    void compact(Chain& chain);

    std::vector<std::string> kinds_;
    std::map<std::string, KindId, std::less<>> kind_ids_;
    std::vector<Chain> chains_;
    std::map<std::string, ChainId, std::less<>> chain_ids_;
    std::unordered_map<Ref, StoredTerm> terms_;
    std::map<std::string, Tree, std::less<>> trees_;
    std::uint64_t next_ref_ = Ref::first_term;
};

/// The bytes of a database file: versioned and checksummed; each term's bytes, each reference and each
/// tree entry in its order come back as they were.
std::string encode(const Database& database);
/// Throws RuntimeError (`damaged`), naming `file_name`, for anything but a sound database file. Costs
/// time in proportion to the size.
Database decode(std::string_view bytes, std::string_view file_name);
/// The CRC-32 that ends a database file, of every byte before it.
std::uint32_t checksum(std::string_view bytes);

} // namespace kavel::database
