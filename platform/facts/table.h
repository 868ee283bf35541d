#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kavel::facts {

/// A fact kind that can be looked up by a key: `key()` gives something hashable.
template<typename Fact>
concept Keyed = requires(const Fact& fact)
{
    {
        std::hash<std::remove_cvref_t<decltype(fact.key())>>{}(fact.key())
        } -> std::convertible_to<std::size_t>;
};

/// The facts of one kind, in order: an ordered multiset.
///
/// Each fact has an `Id` that stays valid until the fact is retracted; ids of retracted facts are not
/// reused while a walk is under way. A walk (`for (const Fact& f : table)`) survives the retraction of any
/// fact, the current one included (its reference stays valid until the walk moves on), and reaches the
/// facts appended while it runs; facts prepended during a walk are not reached. A kind with `key()` is
/// also indexed by it, each key's facts kept in table order.
template<typename Fact>
class Table {
public:
    using Id = std::uint32_t;
    static constexpr Id none = std::numeric_limits<Id>::max();

    Table() = default;
    Table(const Table& other) { copy_from(other); }
    Table& operator=(const Table& other)
    {
        if (this != &other) {
            clear();
            copy_from(other);
        }
        return *this;
    }
    Table(Table&&) noexcept = default;
    Table& operator=(Table&&) noexcept = default;

    Id append(Fact fact) { return insert(std::move(fact), ++m_last_rank, true); }
    Id prepend(Fact fact) { return insert(std::move(fact), --m_first_rank, false); }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    /// The fact, or nothing once it is retracted.
    const Fact* find(Id id) const { return alive(id) ? &*(*m_nodes)[id].fact : nullptr; }
    /// Replaces a fact where it stands.
    void replace(Id id, Fact fact)
    {
        if (!alive(id))
            return;
        unindex(id);
        (*m_nodes)[id].fact = std::move(fact);
        index(id, false);
    }
    /// Changes a fact where it stands. The change may not alter its key.
    template<typename Change>
    void modify(Id id, Change&& change)
    {
        if (alive(id))
            std::forward<Change>(change)(*(*m_nodes)[id].fact);
    }

    void retract(Id id)
    {
        if (!alive(id))
            return;
        unindex(id);
        Node& node = (*m_nodes)[id];
        if (node.prev != none)
            (*m_nodes)[node.prev].next = node.next;
        else
            m_head = node.next;
        if (node.next != none)
            (*m_nodes)[node.next].prev = node.prev;
        else
            m_tail = node.prev;
        node.alive = false;
        --m_size;
        release(id);
    }

    /// The first fact, or the first one that satisfies `wanted`.
    const Fact* first() const { return m_head == none ? nullptr : &*(*m_nodes)[m_head].fact; }
    template<typename Pred>
    const Fact* first(Pred&& wanted) const
    {
        Id id = first_id(std::forward<Pred>(wanted));
        return id == none ? nullptr : &*(*m_nodes)[id].fact;
    }
    template<typename Pred>
    Id first_id(Pred&& wanted) const
    {
        for (Id id = m_head; id != none; id = (*m_nodes)[id].next)
            if (wanted(*(*m_nodes)[id].fact))
                return id;
        return none;
    }
    Id first_id() const { return m_head; }
    Id last_id() const { return m_tail; }

    /// Takes out the first fact (that satisfies `wanted`) and hands it back.
    std::optional<Fact> retract_first()
    {
        return retract_first([](const Fact&) { return true; });
    }
    template<typename Pred>
    std::optional<Fact> retract_first(Pred&& wanted)
    {
        Id id = first_id(std::forward<Pred>(wanted));
        if (id == none)
            return std::nullopt;
        std::optional<Fact> taken = *(*m_nodes)[id].fact;
        retract(id);
        return taken;
    }
    /// How many were taken out.
    template<typename Pred>
    std::size_t retract_all(Pred&& wanted)
    {
        std::size_t count = 0;
        for (Id id = m_head; id != none;) {
            Id next = (*m_nodes)[id].next;
            if (wanted(*(*m_nodes)[id].fact)) {
                retract(id);
                ++count;
            }
            id = next;
        }
        return count;
    }
    void clear()
    {
        for (Id id = m_head; id != none;) {
            Id next = (*m_nodes)[id].next;
            retract(id);
            id = next;
        }
    }

    template<typename Pred>
    std::vector<Fact> find_all(Pred&& wanted) const
    {
        std::vector<Fact> found;
        for (Id id = m_head; id != none; id = (*m_nodes)[id].next)
            if (wanted(*(*m_nodes)[id].fact))
                found.push_back(*(*m_nodes)[id].fact);
        return found;
    }
    std::vector<Fact> all() const
    {
        return find_all([](const Fact&) { return true; });
    }
    bool contains(const Fact& fact) const
    {
        return first([&](const Fact& other) { return other == fact; }) != nullptr;
    }
    template<typename Pred>
    std::size_t count(Pred&& wanted) const
    {
        std::size_t n = 0;
        for (Id id = m_head; id != none; id = (*m_nodes)[id].next)
            n += wanted(*(*m_nodes)[id].fact) ? 1 : 0;
        return n;
    }

    /// The ids of the facts with this key, in table order (keyed kinds only).
    const std::vector<Id>& ids_with(const auto& key) const requires Keyed<Fact>
    {
        static const std::vector<Id> no_ids;
        auto found = m_index.find(Key(key));
        return found == m_index.end() ? no_ids : found->second;
    }
    const Fact* first_with(const auto& key) const requires Keyed<Fact>
    {
        const auto& ids = ids_with(key);
        return ids.empty() ? nullptr : &*(*m_nodes)[ids.front()].fact;
    }

    /// A walk in table order; see the class comment.
    class Walk {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Fact;
        using difference_type = std::ptrdiff_t;
        using pointer = const Fact*;
        using reference = const Fact&;

        Walk() = default;
        Walk(const Table* table, Id id) : m_table(table), m_id(id) { hold(); }
        Walk(const Walk& other) : m_table(other.m_table), m_id(other.m_id) { hold(); }
        Walk& operator=(const Walk& other)
        {
            if (this != &other) {
                let_go();
                m_table = other.m_table;
                m_id = other.m_id;
                hold();
            }
            return *this;
        }
        ~Walk() { let_go(); }

        /// Of the fact under the walk, valid until it moves on even if the fact is retracted.
        Id id() const { return m_id; }
        const Fact& operator*() const { return *(*m_table->m_nodes)[m_id].fact; }
        const Fact* operator->() const { return &**this; }
        Walk& operator++()
        {
            Id next = m_table->successor(m_id);
            if (next == none)
                let_go(); // a finished walk no longer holds retracted facts back
            else
                m_id = next;
            return *this;
        }
        bool operator==(const Walk& other) const { return m_id == other.m_id; }

    private:
        void hold()
        {
            if (m_table && m_id != none)
                ++m_table->m_walkers;
        }
        void let_go()
        {
            if (m_table && m_id != none) {
                m_id = none;
                m_table->walk_ended();
            }
        }

        const Table* m_table = nullptr;
        Id m_id = none;
    };

    Walk begin() const { return Walk(this, m_head); }
    Walk end() const { return Walk(this, none); }

private:
    struct Node {
        std::optional<Fact> fact;
        std::int64_t rank = 0;
        Id prev = none, next = none;
        bool alive = false;
    };

    bool alive(Id id) const { return m_nodes && id < m_nodes->size() && (*m_nodes)[id].alive; }

    Id insert(Fact fact, std::int64_t rank, bool at_end)
    {
        Id id;
        if (!m_free.empty()) {
            id = m_free.back();
            m_free.pop_back();
        } else {
            if (!m_nodes)
                m_nodes = std::make_unique<std::deque<Node>>();
            id = static_cast<Id>(m_nodes->size());
            m_nodes->emplace_back();
        }
        Node& node = (*m_nodes)[id];
        node.fact = std::move(fact);
        node.rank = rank;
        node.alive = true;
        if (at_end) {
            node.prev = m_tail;
            node.next = none;
            if (m_tail != none)
                (*m_nodes)[m_tail].next = id;
            else
                m_head = id;
            m_tail = id;
        } else {
            node.prev = none;
            node.next = m_head;
            if (m_head != none)
                (*m_nodes)[m_head].prev = id;
            else
                m_tail = id;
            m_head = id;
        }
        ++m_size;
        index(id, !at_end);
        return id;
    }

    /// The first live fact after `id` in rank order, whether `id` is still live or not.
    Id successor(Id id) const
    {
        const std::int64_t rank = (*m_nodes)[id].rank;
        Id next = (*m_nodes)[id].next;
        while (next != none && !(*m_nodes)[next].alive)
            next = (*m_nodes)[next].next;
        if (next != none)
            return next;
        // The chain of retracted facts ended: facts may have been appended since.
        Id candidate = none;
        for (Id back = m_tail; back != none && (*m_nodes)[back].rank > rank; back = (*m_nodes)[back].prev)
            candidate = back;
        return candidate;
    }

    void release(Id id)
    {
        if (m_walkers == 0) {
            (*m_nodes)[id].fact.reset();
            m_free.push_back(id);
        } else {
            m_pending.push_back(id);
        }
    }
    void walk_ended() const
    {
        if (--m_walkers > 0)
            return;
        auto* self = const_cast<Table*>(this);
        for (Id id : m_pending) {
            (*self->m_nodes)[id].fact.reset();
            self->m_free.push_back(id);
        }
        self->m_pending.clear();
    }

    void index(Id id, bool at_front)
    {
        if constexpr (Keyed<Fact>) {
            auto& ids = m_index[(*m_nodes)[id].fact->key()];
            if (at_front) {
                ids.insert(ids.begin(), id);
                return;
            }
            // Keep table order: a replaced fact goes back to its rank's place.
            auto place = ids.end();
            while (place != ids.begin() && (*m_nodes)[*(place - 1)].rank > (*m_nodes)[id].rank)
                --place;
            ids.insert(place, id);
        }
    }
    void unindex(Id id)
    {
        if constexpr (Keyed<Fact>) {
            auto found = m_index.find((*m_nodes)[id].fact->key());
            if (found == m_index.end())
                return;
            std::erase(found->second, id);
            if (found->second.empty())
                m_index.erase(found);
        }
    }

    void copy_from(const Table& other)
    {
        for (const Fact& fact : other)
            append(fact);
    }

    using Key = decltype([] {
        if constexpr (Keyed<Fact>)
            return std::remove_cvref_t<decltype(std::declval<const Fact&>().key())>{};
        else
            return 0;
    }());

    /// Made with the first fact: most tables of a working memory stay empty, and a deque allocates as soon as
    /// it is made. The deque keeps each fact where it is while others are added.
    std::unique_ptr<std::deque<Node>> m_nodes;
    std::vector<Id> m_free;
    mutable std::vector<Id> m_pending;
    mutable int m_walkers = 0;
    Id m_head = none, m_tail = none;
    std::size_t m_size = 0;
    std::int64_t m_first_rank = 0, m_last_rank = 0;
    std::unordered_map<Key, std::vector<Id>> m_index;
};

} // namespace kavel::facts
