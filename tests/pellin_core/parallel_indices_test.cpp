#include "pellin_core/parallel_indices.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// Each index is taken by exactly one of the threads, whatever their number
// against the items'.
TEST(ParallelIndicesOnThreads, EveryIndexIsWorkedOnceByOneThread)
{
    for (const std::size_t threads : {1U, 2U, 6U, 40U}) {
        constexpr std::size_t Count = 2000;
        std::vector<std::atomic<int>> taken(Count);
        ParallelIndices::forEach(Count, threads, [&](std::size_t i) { ++taken[i]; });
        for (std::size_t i = 0; i < Count; ++i)
            ASSERT_EQ(taken[i].load(), 1) << "index " << i << " on " << threads << " threads";
    }
    bool called = false;
    ParallelIndices::forEach(0, 4, [&](std::size_t) { called = true; });
    EXPECT_FALSE(called);
}

// The first failure ends the work left and reaches the caller after every
// thread has ended: nothing runs on after the call returns.
TEST(ParallelIndicesOnThreads, AFailureStopsTheRestAndReachesTheCaller)
{
    std::atomic<int> running{0};
    std::atomic<std::size_t> done{0};
    const auto work = [&](std::size_t i) {
        ++running;
        if (i == 10)
            throw std::runtime_error("file 10 is unreadable");
        ++done;
        --running;
    };
    try {
        ParallelIndices::forEach(100000, 4, work);
        FAIL() << "the failure did not reach the caller";
    } catch (const std::runtime_error& failure) {
        EXPECT_STREQ(failure.what(), "file 10 is unreadable");
    }
    EXPECT_EQ(running.load(), 1); // only the failed call never came back

    // On one thread the indices after the failed one are never taken.
    running = 0;
    done = 0;
    EXPECT_THROW(ParallelIndices::forEach(100, 1, work), std::runtime_error);
    EXPECT_EQ(done.load(), 10U);
}

TEST(ParallelIndices, OneThreadBelowTheThresholdAndNeverMoreThanAsked)
{
    EXPECT_EQ(ParallelIndices::threadsFor(31, 32, 10), 1U);
    const std::size_t many = ParallelIndices::threadsFor(32, 32, 3);
    EXPECT_GE(many, 1U);
    EXPECT_LE(many, 3U);
    EXPECT_LE(many, std::max(1U, std::thread::hardware_concurrency()));
}

} // namespace
