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

// An opponent that sets the game up and then never answers genmove: the game is a
// time-out, which counts neither as our win nor as our loss.
TEST(EngineMatch, AnOpponentThatSaysNothingIsATimeOutNotALoss) {
    StartBoardModules();
    RegisterIntOption(232, "ComputerMayResign", 1);
    const char* script = "while read c; do case $c in genmove*) sleep 2;; *) printf '= \\n\\n';; esac; done";
    GtpProcess silent({"/bin/sh", "-c", script}, 300);
    ASSERT_TRUE(silent.IsRunning());
    auto engine = MakeMonteCarloMatchEngine(50);
    const MatchGameResult r = PlayMatchGame(*engine, silent, 9, 7.5, kBlack, 20);
    EXPECT_TRUE(r.gnuGoTimedOut) << r.fault;
    EXPECT_EQ(OutcomeOf(r, kBlack), MatchOutcome::kTimeOut);

    struct Case {
        const char* fault;
        bool timedOut;
        StoneColor winner;
        MatchOutcome outcome;  // for Black
    };
    const Case cases[] = {
        {"", false, kBlack, MatchOutcome::kWin},
        {"", false, kWhite, MatchOutcome::kLoss},
        {"GNU Go did not answer genmove in time", true, kEmpty, MatchOutcome::kTimeOut},
        {"GNU Go refused our move C3", false, kEmpty, MatchOutcome::kFault},
    };
    for (const Case& c : cases) {
        MatchGameResult game;
        game.fault = c.fault;
        game.gnuGoTimedOut = c.timedOut;
        game.winner = c.winner;
        EXPECT_EQ(OutcomeOf(game, kBlack), c.outcome) << c.fault;
    }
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
