#include "platform/facts/table.h"

#include <gtest/gtest.h>

#include <string>

namespace kavel::facts {
namespace {

struct Job {
    std::string queue;
    int n = 0;
    const std::string& key() const { return queue; }
    bool operator==(const Job&) const = default;
};

std::vector<int> numbers(const Table<Job>& table)
{
    std::vector<int> out;
    for (const Job& job : table)
        out.push_back(job.n);
    return out;
}

TEST(Table, KeepsInsertionOrderWithPrependAndDuplicates)
{
    Table<Job> t;
    t.append({"a", 1});
    t.append({"a", 1});
    t.prepend({"b", 0});
    t.append({"b", 2});
    EXPECT_EQ(numbers(t), (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(t.count([](const Job& j) { return j.n == 1; }), 2u);
    ASSERT_EQ(t.ids_with(std::string("b")).size(), 2u);
    EXPECT_EQ(t.find(t.ids_with(std::string("b")).front())->n, 0);
    EXPECT_EQ(t.retract_first([](const Job& j) { return j.n == 1; })->n, 1);
    EXPECT_EQ(numbers(t), (std::vector<int>{0, 1, 2}));
}

TEST(Table, AWalkSurvivesRetractionAndReachesAppendedFacts)
{
    // A queue: each job taken out may add further jobs at the end, even when it was the last one.
    Table<Job> t;
    t.append({"q", 3});
    std::vector<int> seen;
    for (auto walk = t.begin(); walk != t.end(); ++walk) {
        const Job& job = *walk;
        t.retract(walk.id());
        seen.push_back(job.n); // still readable after its retraction
        if (job.n > 0) {
            t.append({"q", job.n - 1});
            t.prepend({"q", 100}); // not reached
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0}));
    EXPECT_EQ(t.size(), 3u);
}

TEST(Table, RetractingTheNextFactDuringAWalkSkipsIt)
{
    Table<Job> t;
    std::vector<Table<Job>::Id> ids;
    for (int n = 0; n < 5; ++n)
        ids.push_back(t.append({"q", n}));
    std::vector<int> seen;
    for (const Job& job : t) {
        seen.push_back(job.n);
        if (job.n == 1) {
            t.retract(ids[2]);
            t.retract(ids[3]);
        }
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 4}));
    t.clear();
    EXPECT_TRUE(t.empty());
    t.append({"r", 9});
    EXPECT_EQ(numbers(t), std::vector<int>{9});
    EXPECT_EQ(t.first_with(std::string("r"))->n, 9);
    EXPECT_EQ(t.first_with(std::string("q")), nullptr);
}

TEST(Table, AFinishedWalkHoldsNothingBack)
{
    // Retracted facts wait for the walks under way; once a walk has run to its end their places are free.
    Table<Job> t;
    for (int round = 0; round < 3; ++round) {
        auto id = t.append({"q", round});
        EXPECT_EQ(numbers(t), std::vector<int>{round});
        t.retract(id);
        EXPECT_EQ(t.append({"q", 9}), id);
        t.clear();
    }
}

} // namespace
} // namespace kavel::facts
