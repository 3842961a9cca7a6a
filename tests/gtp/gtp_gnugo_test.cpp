// The client against GNU Go 3.8 (Debian's gnugo).
#include <algorithm>
#include <cerrno>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "core/gtp/gtp_connection.h"
#include "gen2/point_text.h"
#include "platform/gtp_child_process.h"

namespace {

std::unique_ptr<GTPConnection> gnugo() {
    auto c = std::make_unique<GTPConnection>();
    c->setApplicationArgument("/usr/games/gnugo", "--mode gtp --level 1");
    c->launcher = launchGtpChildProcess;
    return c;
}

TEST(GtpGnuGo, StartUp) {
    auto c = gnugo();
    ASSERT_TRUE(c->connect());
    EXPECT_EQ(c->gtpName(), "GNU Go");
    EXPECT_EQ(c->version(), "3.8");
    EXPECT_TRUE(c->supportsUndo());
    EXPECT_TRUE(c->supportsFinalScore());
    EXPECT_TRUE(c->supportsFinalStatus());
}

TEST(GtpGnuGo, GameWithTimeAndUndoThenScore) {
    {
        // The inner scope destroys the connection before the check for leftover child processes
        // below.
        auto c = gnugo();
        ASSERT_TRUE(c->connect());
        Gen2::GoParamAndMoves game;
        game.startWithBoardSizeHandicapKomi(9, 0, 6.5);
        c->replayGTPToPosition(game);
        c->setTimeLimitsWithMainTimeByoTimeByoStonesTimeLeftStonesLeft(600, 30, 5, 600, 0);
        for (int i = 0; i < 6; ++i) {
            const int64_t color = i % 2 == 0 ? 1 : 2;
            const int64_t point = c->generateGTPMoveForPlayerAndReturnPoint(color);
            ASSERT_NE(point, Gen2::noPoint.pt) << c->lastFailure();
            // The generated move joins the local record first, so the replay asks for a position
            // that already includes it; colours alternate 1, 2, 1 and so on, for six moves.
            game.addMoveWithPoint(point, color);
            c->replayGTPToPosition(game);
        }
        EXPECT_EQ(c->fault(), GtpFault::none);
        // Take one move back: undo, and the engine's board follows.
        Gen2::GoParamAndMoves shorter = game;
        // Six moves become five, so the target is now one move behind the position last replayed.
        shorter.moves.pop_back();
        c->replayGTPToPosition(shorter);
        EXPECT_EQ(c->currentPosition().moves.size(), shorter.moves.size());
        EXPECT_EQ(c->exchange("showboard", 5000).status, GtpReplyStatus::ok);
        EXPECT_FALSE(c->finalScore().empty());
        EXPECT_EQ(c->exchange("final_status_list dead", 60000).status, GtpReplyStatus::ok);
        c->disconnect();
    }
    // Cleared first so that an ECHILD left from an earlier call cannot pass the check: waitpid
    // gives -1 with ECHILD only when this process has no children, running or unreaped.
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

TEST(GtpGnuGo, FixedHandicapFive) {
    auto c = gnugo();
    ASSERT_TRUE(c->connect());
    EXPECT_EQ(c->exchange("boardsize 19", 5000).status, GtpReplyStatus::ok);
    const GtpReply r = c->exchange("fixed_handicap 5", 5000);
    EXPECT_TRUE(r.ok());
    std::vector<std::string> points;
    // The last word has no blank after it, so find gives npos and min cuts that to the text's
    // size. For "D4 Q16" (size 6) end is 2, then 6; start becomes 7 and the loop stops.
    for (size_t start = 0, end; start <= r.text.size(); start = end + 1) {
        end = std::min(r.text.find(' ', start), r.text.size());
        points.push_back(r.text.substr(start, end - start));
    }
    // Sorting makes the check independent of the engine's order; it compares text, so D16 comes
    // before D4.
    std::sort(points.begin(), points.end());
    EXPECT_EQ(points, (std::vector<std::string>{"D16", "D4", "K10", "Q16", "Q4"}));
    // A command the engine refuses is a failed reply, not a fault of the connection.
    const GtpReply bad = c->exchange("fixed_handicap 15", 5000);
    EXPECT_EQ(bad.status, GtpReplyStatus::failed);
}

}  // namespace
