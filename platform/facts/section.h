#pragma once

#include "platform/facts/table.h"

#include <string_view>
#include <tuple>
#include <type_traits>

namespace kavel::facts {

// A fact kind is a struct declared once:
//
//     struct Exe {
//         std::string catégorie, nom;
//         static constexpr auto functor = "exe";
//         auto fields() { return std::tie(catégorie, nom); }
//     };
//
// A kind without arguments (a flag) has a functor and no `fields()`. A section is a struct of tables
// whose `tables()` returns std::tie of them; that order is the order in which its file is written.
// The same declaration serves a compound argument: a struct like a fact kind, or a std::variant of
// several, one per alternative.

template<typename T>
concept HasFunctor = requires
{
    {std::string_view(T::functor)};
};

template<typename T>
concept HasFields = requires(T& t)
{
    t.fields();
};

/// The fields of a fact as a tuple of references; empty for a flag.
template<typename T>
auto fields_of(T& fact)
{
    if constexpr (HasFields<T>)
        return fact.fields();
    else
        return std::tuple<>();
}
/// Read-only: `fields()` is declared without const so that one declaration serves reading and writing.
template<typename T>
auto fields_of(const T& fact)
{
    return fields_of(const_cast<T&>(fact));
}

template<typename T>
constexpr std::size_t arity = std::tuple_size_v<decltype(fields_of(std::declval<T&>()))>;

template<typename S>
concept Section = requires(S& s)
{
    s.tables();
};

/// Calls `visit(table)` for each table of the section, in declaration order.
template<Section S, typename Visit>
void for_each_table(S& section, Visit&& visit)
{
    std::apply([&](auto&... tables) { (visit(tables), ...); }, section.tables());
}
template<Section S, typename Visit>
void for_each_table(const S& section, Visit&& visit)
{
    std::apply([&](const auto&... tables) { (visit(tables), ...); }, const_cast<S&>(section).tables());
}

/// Calls `visit(fact)` for every fact of the section: kinds in declaration order, each kind's facts in
/// order.
template<Section S, typename Visit>
void for_each_fact(const S& section, Visit&& visit)
{
    for_each_table(section, [&](const auto& table) {
        for (const auto& fact : table)
            visit(fact);
    });
}

/// Retracts every fact of the section.
template<Section S>
void clear(S& section)
{
    for_each_table(section, [](auto& table) { table.clear(); });
}

template<Section S>
std::size_t fact_count(const S& section)
{
    std::size_t count = 0;
    for_each_table(section, [&](const auto& table) { count += table.size(); });
    return count;
}

} // namespace kavel::facts
