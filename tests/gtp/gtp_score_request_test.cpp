// The score of a finished game asked of a GTP engine: the request runs on the controller's
// worker and its answer comes back through the main thread's queue, never waited for
// there. Letting the engine go leaves a score on its way to finish; closing, a request
// for a move or a position left drops it. Built and run under ThreadSanitizer as well.
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "core/board/go_board.h"
#include "core/gtp/gtp_computer_play.h"
#include "core/gtp/gtp_connection.h"
#include "core/gtp/gtp_connection_closer.h"
#include "core/settings/option_entries.h"
#include "engine/contest_fixture.h"
#include "platform/gtp_child_process.h"
#include "platform/pumped_main_queue.h"

namespace {

// A game of nine lines that Black and White ended by passing.
class FinishedGameDocument : public CgComputerPlayDelegate {
public:
    // After the board tables have started.
    void Finish() {
        board = std::make_unique<GoBoard>(ParamOfSize(9));
        board->Play(kPass, 1);
        board->Play(kPass, 2);
    }
    long BoardSize() override { return 9; }
    int CurrentPlayer() override { return board->toPlay; }
    bool ShouldGenerateComputerMove(const char*, int&) override { return false; }
    bool ShouldGenerateGTPMove(int&, int&) override { return false; }
    bool ShouldScoreGTP(int&, int&) override { return false; }
    std::unique_ptr<GoBoardParamAndMoves> GetCurrentParamAndMoves() override {
        return std::make_unique<GoBoardParamAndMoves>(*board);
    }
    void AfterComputingMove(const CgMoveForPosition* result, bool) override { moves.push_back(*result); }
    void StartActivityIndicatorFor(int) override {}
    void StopActivityIndicators() override {}
    const KvTimeRecord* TimeRecord() override { return nullptr; }
    void SetFinalScore(const EngineScore& answer) override {
        scores.push_back(answer.score.Text());
        deadLists.push_back(answer.dead ? std::optional<std::string>(answer.dead->Text()) : std::nullopt);
    }
    void StartScoreRequestIndicatorFor(int color) override { indicator = color; }
    void StopScoreRequestIndicator() override { indicator = 0; }

    std::unique_ptr<GoBoard> board;
    std::vector<CgMoveForPosition> moves;
    std::vector<std::string> scores;
    std::vector<std::optional<std::string>> deadLists;  // none: the engine gave no list
    int indicator = 0;  // the colour whose engine is shown as asked
};

std::string ScriptedEngine() { return std::string(std::getenv("KV_TEST_DATA")) + "/gtp_engines/fake_engine.sh"; }

class GtpScoreRequestTest : public ContestTest {
protected:
    void SetUp() override {
        ContestTest::SetUp();
        setDefaultGtpLauncher(launchGtpChildProcess);
        SetGTPEngine(0, String8("Answers"), String8(ScriptedEngine().c_str()), String8("ok"));
        SetGTPEngine(1, String8("Slow to score"), String8(ScriptedEngine().c_str()), String8("slowscore"));
        document.Finish();
    }
    void TearDown() override {
        WaitForClosedGtpConnections();
        errno = 0;
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "an engine was left behind";
        EXPECT_EQ(errno, ECHILD);
        setDefaultGtpLauncher({});
        document.board.reset();
        ContestTest::TearDown();
    }
    // White's controller, its engine of the slot connected by a first move it answered.
    std::unique_ptr<GtpComputerPlay> White(int slot) {
        document.moves.clear();
        auto controller = std::make_unique<GtpComputerPlay>(&document, 2, &mainQueue, OperationQueue::Make);
        EXPECT_TRUE(controller->CreateGTPConnectionForEngine(slot));
        controller->StartComputingGTPMoveInTime(nullptr);
        EXPECT_TRUE(mainQueue.PumpUntil([&] { return !document.moves.empty(); }, 20000)) << "no first move";
        document.moves.clear();
        return controller;
    }
    // The commands the engine was sent after the last genmove, without their ids.
    static std::vector<std::string> ScoringCommands(GTPConnection& connection) {
        std::vector<std::string> commands;
        for (const std::string& line : connection.traceLines()) {
            const size_t arrow = line.find("--> ");
            if (arrow == std::string::npos) continue;
            const size_t blank = line.find(' ', arrow + 4);
            const std::string command = blank == std::string::npos ? std::string() : line.substr(blank + 1);
            if (command.rfind("genmove", 0) == 0) commands.clear(); else commands.push_back(command);
        }
        return commands;
    }
    FinishedGameDocument document;
    PumpedMainQueue mainQueue;
};

TEST_F(GtpScoreRequestTest, TheScoreIsAskedOnTheWorkerAndComesBackThroughTheMainThread) {
    auto controller = White(0);
    ASSERT_TRUE(controller->CanGetScore());
    EXPECT_EQ(document.indicator, 2) << "the window is not told that White's engine is asked";
    EXPECT_TRUE(document.scores.empty()) << "the score was waited for";
    ASSERT_TRUE(mainQueue.PumpUntil([&] { return !document.scores.empty(); }, 20000));
    EXPECT_EQ(document.scores, std::vector<std::string>{"B+2.5"});
    EXPECT_EQ(document.deadLists[0], std::optional<std::string>("A1 B2 C3"));
    EXPECT_EQ(document.indicator, 0);
    EXPECT_EQ(ScoringCommands(*controller->Connection()),
              (std::vector<std::string>{"final_score", "final_status_list alive", "final_status_list dead",
                                        "final_status_list seki"}));
}

// The change into the count lets the engine go on the same turn as the score is asked: the
// score still comes, and the engine goes once it has.
TEST_F(GtpScoreRequestTest, LettingTheEngineGoLeavesTheScoreOnItsWayToFinish) {
    auto controller = White(0);
    ASSERT_TRUE(controller->CanGetScore());
    controller->Disconnect();
    EXPECT_NE(controller->Connection(), nullptr) << "the engine went before its score";
    ASSERT_TRUE(mainQueue.PumpUntil([&] { return !document.scores.empty(); }, 20000));
    EXPECT_EQ(document.scores, std::vector<std::string>{"B+2.5"});
    EXPECT_EQ(controller->Connection(), nullptr) << "the engine stays after its score";
    EXPECT_EQ(controller->CurrentEngine(), -1);
}

// Closing, a move asked for and a position left (also for another finished one) each drop
// the score on its way, and the window no longer shows the engine as asked.
TEST_F(GtpScoreRequestTest, AScoreIsDroppedWhenTheGameMovesOnOrTheWindowCloses) {
    struct Row {
        const char* name;
        int slot;
        std::function<void(FinishedGameDocument&, GtpComputerPlay&)> moveOn;
        bool newMove;  // a move from a new engine comes instead
    };
    const Row rows[] = {
        {"the window closes while the engine thinks over the score", 1,
         [](FinishedGameDocument&, GtpComputerPlay& c) { c.CancelAllAndWait(); }, false},
        {"a move is asked while the engine thinks over the score", 1,
         [](FinishedGameDocument&, GtpComputerPlay& c) {
             ASSERT_TRUE(c.CreateGTPConnectionForEngine(1));
             c.StartComputingGTPMoveInTime(nullptr);
         },
         true},
        {"the last pass is taken back before the score comes", 0,
         [](FinishedGameDocument& d, GtpComputerPlay&) { d.board->Undo(); }, false},
        // Over as well, but not the game the engine counts.
        {"another finished game is shown before the score comes", 0,
         [](FinishedGameDocument& d, GtpComputerPlay&) {
             d.board = std::make_unique<GoBoard>(ParamOfSize(9));
             d.board->Play(MakePoint(4, 4), 1);
             d.board->Play(kPass, 2);
             d.board->Play(kPass, 1);
             ASSERT_TRUE(d.board->IsGameOver(false));
         },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        document.scores.clear();
        document.Finish();
        auto controller = White(row.slot);
        ASSERT_TRUE(controller->CanGetScore());
        row.moveOn(document, *controller);
        if (row.newMove) {
            ASSERT_TRUE(mainQueue.PumpUntil([&] { return !document.moves.empty(); }, 20000)) << "no move";
            EXPECT_EQ(document.moves[0].move.GetPoint(), MakePoint(6, 2));
        } else {
            ASSERT_TRUE(mainQueue.PumpUntil([&] { return !controller->ScoreRequested(); }, 20000));
        }
        mainQueue.PumpUntil([] { return false; }, 100);
        EXPECT_TRUE(document.scores.empty()) << "a score for a game that moved on";
        EXPECT_EQ(document.indicator, 0) << "the window still shows the engine as asked";
        controller.reset();
    }
}

}  // namespace
