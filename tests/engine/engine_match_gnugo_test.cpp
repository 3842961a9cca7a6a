// One short game of the built-in engine against GNU Go: every move of ours stands on
// the game's board and the game ends.

#include <gtest/gtest.h>

#include "board/board_test_support.h"
#include "core/settings/options.h"
#include "support/engine_match.h"
#include "support/gtp_process.h"

TEST(EngineMatch, OneGameAgainstGnuGo) {
    StartBoardModules();
    RegisterIntOption(232, "ComputerMayResign", 1);
    GtpProcess gnugo(GnuGoArguments(1, 7));
    ASSERT_TRUE(gnugo.IsRunning());
    auto engine = MakeMonteCarloMatchEngine(300);
    const MatchGameResult r = PlayMatchGame(*engine, gnugo, 9, 7.5, kWhite, 300);
    EXPECT_EQ(r.fault, "") << r.record;
    EXPECT_FALSE(r.ourMoveIllegal);
    EXPECT_TRUE(r.finished) << r.record;
    EXPECT_GT(r.ourMoves, 5);
    EXPECT_NE(r.score, "?");
}

TEST(EngineMatch, WilsonInterval) {
    double low = 0, high = 0;
    WilsonInterval(50, 100, low, high);
    EXPECT_NEAR(low, 0.4038, 1e-3);
    EXPECT_NEAR(high, 0.5962, 1e-3);
    WilsonInterval(100, 100, low, high);
    EXPECT_NEAR(low, 0.9630, 1e-3);
    EXPECT_NEAR(high, 1.0, 1e-9);
}
