/*
 * Checks that both generators can be drawn from by several threads at once. Each test sets a
 * state, draws concurrently, sets the same state again and repeats the number of steps on one
 * thread; the end states must match, and in the first two tests the sorted draws as well.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "core/board/random.h"

namespace {

constexpr int kThreads = 4;
constexpr int kDrawsPerThread = 5000;

// Draws from several threads at once; answers every value drawn.
template <typename Draw>
std::vector<int64_t> DrawConcurrently(Draw draw) {
    // Sized before the threads start and with one vector per thread, so collecting needs no lock.
    std::vector<std::vector<int64_t>> perThread(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop changes it; the references stay
        // valid until the joins below.
        threads.emplace_back([&, t] {
            for (int i = 0; i < kDrawsPerThread; ++i) perThread[size_t(t)].push_back(draw());
        });
    }
    for (auto& th : threads) th.join();
    std::vector<int64_t> all;
    for (auto& v : perThread) all.insert(all.end(), v.begin(), v.end());
    // Threads interleave in an unknown order, so only the sorted values can be compared.
    std::sort(all.begin(), all.end());
    return all;
}

template <typename Draw>
std::vector<int64_t> DrawSequentially(Draw draw) {
    std::vector<int64_t> all;
    for (int i = 0; i < kThreads * kDrawsPerThread; ++i) all.push_back(draw());
    std::sort(all.begin(), all.end());
    return all;
}

}  // namespace

// Concurrent draws lose no step and repeat none: together they are exactly the draws
// one thread would have made from the same state.
TEST(RandomThreads, ParkMillerDrawsAreOneStream) {
    SetParkMillerState(12345);
    auto concurrent = DrawConcurrently([] { return int64_t(ParkMillerRandomUnsigned(2147483647)); });
    uint64_t endState = GetParkMillerState();
    SetParkMillerState(12345);
    auto sequential = DrawSequentially([] { return int64_t(ParkMillerRandomUnsigned(2147483647)); });
    EXPECT_EQ(GetParkMillerState(), endState);
    EXPECT_EQ(concurrent, sequential);
}

// Each value combines three outputs, so the three steps must not be split by another thread, or
// values would appear that the single stream lacks.
TEST(RandomThreads, Random32DrawsAreOneStream) {
    SeedRandom(true);
    auto concurrent = DrawConcurrently([] { return int64_t(Random32()); });
    uint64_t endState = GetLinearRandomState();
    SeedRandom(true);
    auto sequential = DrawSequentially([] { return int64_t(Random32()); });
    EXPECT_EQ(GetLinearRandomState(), endState);
    EXPECT_EQ(concurrent, sequential);
}

TEST(RandomThreads, MixedDrawsKeepTheLinearState) {
    SeedRandom(true);
    DrawConcurrently([] { return int64_t(RandomInt(100)) + int64_t(RandomFloat()); });
    uint64_t endState = GetLinearRandomState();
    SeedRandom(true);
    // Each draw above takes two steps, one for the int and one for the float. How they pair up
    // depends on timing, so only the end state is compared.
    for (int i = 0; i < 2 * kThreads * kDrawsPerThread; ++i) RandomInt(100);
    EXPECT_EQ(GetLinearRandomState(), endState);
}
