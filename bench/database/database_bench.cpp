// What the lists and the knowledge bases ask of the database layer, at growing sizes: the cost per item
// should stay flat for loading and grow with the logarithm for the tree.
#include "platform/database/database.h"
#include "platform/database/term.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>

namespace kavel::database {
namespace {

std::string name_of(std::uint32_t n)
{
    // Names spread over the alphabet, with a few duplicates.
    std::string name = "ITEM ";
    for (std::uint32_t x = (n * 2654435761u) % 1'000'003u; x != 0; x /= 26)
        name += static_cast<char>('A' + x % 26);
    return name;
}

Database filled(std::size_t items)
{
    Database db;
    Tree& tree = db.create_tree("docu");
    for (std::uint32_t n = 0; n < items; ++n) {
        const std::string name = name_of(n);
        const Ref ref = db.chain_insertz(
            "docu", "cx", TermWriter().text(name).text("C:\\Documents\\" + name).real(n).take());
        tree.insert(name, ref);
    }
    return db;
}

/// A line of the list, taken at random.
Tree::Cursor au_hasard(const Tree& tree, std::mt19937& random)
{
    return tree.nth(random() % std::max<std::size_t>(tree.size(), 1));
}

void LoadFile(benchmark::State& state)
{
    const std::string bytes = encode(filled(static_cast<std::size_t>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(decode(bytes, "bench.kv"));
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(LoadFile)->RangeMultiplier(10)->Range(1'000, 100'000)->Unit(benchmark::kMillisecond);

void SaveFile(benchmark::State& state)
{
    const Database db = filled(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(encode(db));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(SaveFile)->RangeMultiplier(10)->Range(1'000, 100'000)->Unit(benchmark::kMillisecond);

void Fill(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(filled(static_cast<std::size_t>(state.range(0))));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(Fill)->RangeMultiplier(10)->Range(1'000, 100'000)->Unit(benchmark::kMillisecond);

/// A line of a list: the nth entry, its term read back.
void ReadLine(benchmark::State& state)
{
    const Database db = filled(static_cast<std::size_t>(state.range(0)));
    const Tree& tree = db.tree("docu");
    std::mt19937 random(1);
    for (auto _ : state) {
        const auto entry = tree.at(au_hasard(tree, random));
        benchmark::DoNotOptimize(db.ref_term("cx", entry->ref));
    }
}
BENCHMARK(ReadLine)->RangeMultiplier(10)->Range(1'000, 100'000);

/// A rename: the old entry out, the new one in.
void Rename(benchmark::State& state)
{
    Database db = filled(static_cast<std::size_t>(state.range(0)));
    Tree& tree = db.tree("docu");
    std::mt19937 random(1);
    for (auto _ : state) {
        const Entry entry = *tree.at(au_hasard(tree, random));
        tree.erase(entry.key, entry.ref);
        tree.insert(entry.key + "X", entry.ref);
    }
}
BENCHMARK(Rename)->RangeMultiplier(10)->Range(1'000, 100'000);

/// A page of a list: 27 lines from a first visible line on.
void Page(benchmark::State& state)
{
    const Database db = filled(static_cast<std::size_t>(state.range(0)));
    const Tree& tree = db.tree("docu");
    std::mt19937 random(1);
    for (auto _ : state) {
        Tree::Cursor cursor = au_hasard(tree, random);
        for (int line = 0; line < 27 && !cursor.at_end(); ++line, cursor = tree.next(cursor))
            benchmark::DoNotOptimize(tree.at(cursor));
    }
}
BENCHMARK(Page)->RangeMultiplier(10)->Range(1'000, 100'000);

} // namespace
} // namespace kavel::database
