// Score bins, win rates under the dynamic komi's shift, and the playout counters.

#include <gtest/gtest.h>

#include "board/board_test_support.h"
#include "core/engine/monte_carlo_counters.h"
#include "core/engine/score_histogram.h"
#include "core/settings/statistics.h"

namespace {

// Each bin covers two scores, and the ends collect everything beyond them. The bin is (score + 1)
// / 2 rounded down, plus 7, held to 0 to 15: score 3 gives 2 + 7 = 9, and -13 gives -6 + 7 = 1.
// The border between bins 7 and 8 lies between scores 0 and 1, which is why the winner can be read
// from the bin.
TEST(ScoreHistogram, Bins) {
    const struct {
        int score;
        int bin;
    } kCases[] = {{-100, 0}, {-16, 0}, {-15, 0}, {-14, 0}, {-13, 1}, {-12, 1}, {-1, 7}, {0, 7},
                  {1, 8},    {2, 8},   {3, 9},   {13, 14}, {14, 14}, {15, 15}, {400, 15}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.score);
        ScoreHistogram h;
        h.AddScore(c.score);
        EXPECT_EQ(h.bins[c.bin], 1);
        EXPECT_EQ(h.Visits(), 1);
        EXPECT_EQ(h.Winner(), c.bin >= 8 ? kBlack : kWhite) << "0 is a win for White";
    }
}

// One playout at each score from -16 to 16; the share each colour wins under a shift.
TEST(ScoreHistogram, WinRateWithShift) {
    ScoreHistogram h;
    // Bin 0 gets three of these playouts (-16, -15, -14), bins 1 to 14 get two each and bin 15
    // gets two (15, 16), 33 in all. The expected counts below are sums of these.
    for (int s = -16; s <= 16; ++s) h.AddScore(s);
    auto winsOf = [&](StoneColor color, int shift) {
        int visits = 0;
        const float rate = h.WinRate(color, shift, &visits);
        EXPECT_EQ(visits, 33);
        // The rate is a float, so adding a half before the cut rounds it back to a whole number of
        // wins.
        return int(rate * 33.0f + 0.5f);
    };
    EXPECT_EQ(winsOf(kBlack, 0), 16) << "s >= 1";
    EXPECT_EQ(winsOf(kWhite, 0), 17) << "s <= 0";
    // Black wins from bin 8 + shift upwards and White up to bin 7 - shift. At +1 the bins 7 and 8
    // count for neither, so 14 + 15 is four short of 33; at -1 they count for both, and 18 + 19 is
    // four over.
    EXPECT_EQ(winsOf(kBlack, 1), 14) << "shift +1 asks s >= 3 of Black";
    EXPECT_EQ(winsOf(kWhite, 1), 15) << "shift +1 asks s <= -2 of White";
    EXPECT_EQ(winsOf(kBlack, -1), 18) << "s >= -1";
    EXPECT_EQ(winsOf(kWhite, -1), 19) << "s <= 2";
    EXPECT_EQ(winsOf(kBlack, -8), 33) << "every bin";
    EXPECT_EQ(winsOf(kWhite, -8), 31) << "bins 0 to 14";
    EXPECT_EQ(winsOf(kBlack, 8), 2) << "bin 15 only";
    EXPECT_EQ(winsOf(kWhite, 8), 3) << "bin 0 only";
    // A shift beyond 8 gives the same answer as 8, because the limiting bin is held inside the
    // table.
    EXPECT_EQ(winsOf(kWhite, 9), 3);
    EXPECT_EQ(winsOf(kBlack, -9), 33);

    // With no visits there is nothing to divide by; the rate and mean must come out as 0 and the
    // winner as neither colour.
    ScoreHistogram empty;
    int visits = -1;
    EXPECT_EQ(empty.WinRate(kBlack, 0, &visits), 0.0f);
    EXPECT_EQ(visits, 0);
    EXPECT_EQ(empty.MeanBin(), 0.0f);
    EXPECT_EQ(empty.Winner(), 0);
}

TEST(ScoreHistogram, WinnerAndMean) {
    ScoreHistogram h;
    h.AddScore(5);   // bin 10
    h.AddScore(-5);  // bin 5
    EXPECT_EQ(h.Winner(), 0) << "equal wins: a loss for both in the all-moves-as-first update";
    EXPECT_FLOAT_EQ(h.MeanBin(), 7.5f);
    ScoreHistogram other;
    other.AddScore(20);
    h.Add(other);
    EXPECT_EQ(h.Winner(), kBlack);
    EXPECT_EQ(h.Visits(), 3);
    h.Clear();
    EXPECT_EQ(h.Visits(), 0);
}

// Set 0 belongs to Black and set 1 to White, and a point is in at most one of them. MarkFirstPlay
// leaves a point alone once either colour has it; MarkPlay moves it to the new colour.
TEST(ScoreHistogram, PlayMarks) {
    BWSet sets;
    MarkFirstPlay(sets, 45, kWhite);
    MarkFirstPlay(sets, 45, kBlack);
    EXPECT_TRUE(sets[1].Contains(45));
    EXPECT_FALSE(sets[0].Contains(45)) << "White played it first";
    MarkPlay(sets, 45, kBlack);
    EXPECT_TRUE(sets[0].Contains(45));
    EXPECT_FALSE(sets[1].Contains(45)) << "a tree move overrides the playout";
}

TEST(MonteCarloCounters, RatesFollowTheTotals) {
    MonteCarloCounters& c = GetMonteCarloCounters();
    // The counters are shared by the whole process, so the test measures growth from the present
    // totals instead of expecting fixed numbers.
    const int64_t games = c.games.load();
    const int64_t moves = c.moves.load();
    const int64_t time = c.time.load();
    AddPlayoutCounts(1, 100, 0);
    AddPlayoutCounts(1, 50, 30);
    EXPECT_EQ(c.games.load(), games + 2);
    EXPECT_EQ(c.moves.load(), moves + 150);
    EXPECT_EQ(c.time.load(), time + 30);
    EXPECT_EQ(c.movesPerGame.load(), (moves + 150) / (games + 2));
    EXPECT_EQ(c.gamesPerSecond.load(), int64_t(int32_t(uint32_t(uint64_t(games + 2) * 1000 / uint64_t(time + 30)))));
}

TEST(MonteCarloCounters, FiledOnceWithTheRegistry) {
    EXPECT_TRUE(RegisterMonteCarloStatistics());
    EXPECT_TRUE(RegisterMonteCarloStatistics()) << "a restarted core files nothing twice";
    const char* names[] = {"Monte Carlo Moves",   "Monte Carlo Games",   "Monte Carlo Time",
                           "Monte Carlo Games/s", "Monte Carlo Moves/s", "Monte Carlo Moves/Game"};
    int found = 0;
    for (int i = 0; i < Statistics::kMaxStatistics; ++i) {
        String8 name;
        int64_t value = 0;
        if (!Statistics::GetStatisticsAt(i, name, value)) break;
        // Each entry adds one per matching name, so a second filing of the same six would push the
        // count above 6.
        for (const char* wanted : names) found += name.EqualsText(wanted);
    }
    EXPECT_EQ(found, 6);
    int64_t games = 0;
    ASSERT_TRUE(Statistics::FindStatistics(String8("Monte Carlo Games"), games));
    EXPECT_EQ(games, GetMonteCarloCounters().games.load());
}

}  // namespace
