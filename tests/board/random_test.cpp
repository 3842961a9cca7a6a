/*
 * Checks the two random generators against fixed sequences. The linear one feeds RandomInt,
 * RandomFloat and Random32, the Park-Miller one its own draws, and each keeps a global state that
 * the tests set first and the fixture puts back. Expected values follow from the state, so an
 * extra or missing step shifts all later draws.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/board/random.h"

namespace {

// Restores both generator states after each test, so tests do not depend on order.
class RandomTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_linear = GetLinearRandomState();
        m_parkMiller = GetParkMillerState();
    }
    void TearDown() override {
        SetLinearRandomState(m_linear);
        SetParkMillerState(m_parkMiller);
    }
    uint64_t m_linear = 0;
    uint64_t m_parkMiller = 0;
};

}  // namespace

TEST_F(RandomTest, ReproducibleSeedGivesTheClassicSequence) {
    SeedRandom(true);
    std::vector<int> drawn;
    for (int i = 0; i < 8; ++i) drawn.push_back(RandomInt(32768));
    // With a range of 32768 the 15-bit outputs come through unscaled.
    EXPECT_EQ(drawn, (std::vector<int>{41, 18467, 6334, 26500, 19169, 15724, 11478, 29358}));
}

TEST_F(RandomTest, ReproducibleSeedResetsOnlyTheLinearState) {
    SetParkMillerState(777);
    SetLinearRandomState(99);
    SeedRandom(true);
    EXPECT_EQ(GetParkMillerState(), 777u);
    EXPECT_EQ(GetLinearRandomState(), 1u);
}

TEST_F(RandomTest, Random32CombinesThreeConsecutiveOutputs) {
    SeedRandom(true);
    // 15 + 15 + 2 bits fill the word: the third output gives only its low two bits (6334 & 3 = 2)
    // but is still used up, so the next call starts at 26500.
    EXPECT_EQ(Random32(), 41u | (18467u << 15) | ((6334u & 3) << 30));
    EXPECT_EQ(Random32(), 26500u | (19169u << 15) | ((15724u & 3) << 30));
}

TEST_F(RandomTest, RandomIntScalesTheOutput) {
    SeedRandom(true);
    std::vector<int> drawn;
    for (int i = 0; i < 6; ++i) drawn.push_back(RandomInt(7));
    // The output is scaled by n / 32768: 18467 * 7 / 32768 is 3.9, which gives 3.
    EXPECT_EQ(drawn, (std::vector<int>{0, 3, 1, 5, 4, 3}));
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(RandomInt(1), 0);
        EXPECT_EQ(RandomInt(0), 0);
    }
}

TEST_F(RandomTest, RandomFloatIsTheOutputOver32767) {
    SeedRandom(true);
    EXPECT_FLOAT_EQ(RandomFloat(), 41.0f / 32767.0f);
    EXPECT_FLOAT_EQ(RandomFloat(), 18467.0f / 32767.0f);
}

TEST_F(RandomTest, ParkMillerMinimalStandardCheck) {
    SetParkMillerState(1);
    for (int i = 0; i < 10000; ++i) ParkMillerNext();
    // The known check value for multiplier 16807 and modulus 2^31 - 1.
    EXPECT_EQ(GetParkMillerState(), 1043618065u);
}

TEST_F(RandomTest, ParkMillerDrawsFromTheDefaultState) {
    SetParkMillerState(12345);
    struct Row { uint64_t state; int intOf10; };
    // The state after each step and the draw in [0, 10) it gives.
    const Row rows[] = {{207482415, 8}, {1790989824, 6}, {2035175616, 6}};
    for (const Row& r : rows) {
        EXPECT_EQ(ParkMillerRandomInt(10), r.intOf10);
        EXPECT_EQ(GetParkMillerState(), r.state);
    }
    SetParkMillerState(12345);
    // This draw scales the state: 207482415 / 2147483647 * 1000 is 96.6, cut to 96.
    // ParkMillerRandomInt works differently, as scaling that state to 10 would give 0, not 8.
    EXPECT_EQ(ParkMillerRandomUnsigned(1000), 96u);
    EXPECT_EQ(ParkMillerRandomUnsigned(1000), 833u);
}

TEST_F(RandomTest, ParkMillerOfOneIsAlwaysZero) {
    SetParkMillerState(12345);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(ParkMillerRandomInt(1), 0);
}

// The step is a multiplication, so a zero state can never leave zero.
TEST_F(RandomTest, ParkMillerStuckAtZeroStaysZero) {
    SetParkMillerState(0);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ParkMillerRandomInt(1000), 0);
    EXPECT_EQ(GetParkMillerState(), 0u);
}

TEST_F(RandomTest, ClockSeedingNeverLeavesParkMillerAtZero) {
    for (int i = 0; i < 50; ++i) {
        SeedRandom(false);
        ASSERT_NE(GetParkMillerState(), 0u);
        ASSERT_LT(GetParkMillerState(), 32767u);
    }
}
