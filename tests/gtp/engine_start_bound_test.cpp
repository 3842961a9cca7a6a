// The start of a new engine is part of its turn: the questions it is asked when it starts
// have what the turn has, the colour's clock and a few seconds more, not a bound of their
// own; an engine started for a hint has the start-up bound alone. A scripted engine that
// loads for 0.3 s before it answers, with a start-up bound of 0.1 s.
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "core/board/go_board.h"
#include "core/gtp/gtp_computer_play.h"
#include "core/gtp/gtp_connection.h"
#include "core/gtp/gtp_connection_closer.h"
#include "core/record/kv_time_record.h"
#include "core/settings/option_entries.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "engine/contest_fixture.h"
#include "platform/gtp_child_process.h"
#include "platform/pumped_main_queue.h"

namespace {

// An empty board of nine lines, Black to play with a minute on its clock.
class EmptyBoardDocument : public CgComputerPlayDelegate {
public:
    void Start() { board = std::make_unique<GoBoard>(ParamOfSize(9)); }
    long BoardSize() override { return 9; }
    int CurrentPlayer() override { return board->toPlay; }
    bool ShouldGenerateComputerMove(const char*, int&) override { return false; }
    bool ShouldGenerateGTPMove(int&, int&) override { return false; }
    bool ShouldScoreGTP(int&, int&) override { return false; }
    std::unique_ptr<GoBoardParamAndMoves> GetCurrentParamAndMoves() override {
        return std::make_unique<GoBoardParamAndMoves>(*board);
    }
    void AfterComputingMove(const CgMoveForPosition* result, bool) override { answers.push_back(*result); }
    void StartActivityIndicatorFor(int) override {}
    void StopActivityIndicators() override {}
    const KvTimeRecord* TimeRecord() override { return &clock; }
    void SetFinalScore(const EngineScore&) override {}

    std::unique_ptr<GoBoard> board;
    KvTimeRecord clock{60000};
    std::vector<CgMoveForPosition> answers;
};

class EngineStartBoundTest : public ContestTest {
protected:
    void SetUp() override {
        ContestTest::SetUp();
        setDefaultGtpLauncher(launchGtpChildProcess);
        const std::string engine = std::string(std::getenv("KV_TEST_DATA")) + "/gtp_engines/fake_engine.sh";
        SetGTPEngine(0, String8("Loader"), String8(engine.c_str()), String8("slowstart"));
        document.Start();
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
    EmptyBoardDocument document;
    PumpedMainQueue mainQueue;
};

TEST_F(EngineStartBoundTest, AMoveStartsItsEngineWithinTheTurnAHintWithinTheStartUpBound) {
    struct Row {
        const char* name;
        bool hint;
        bool failed;
    };
    for (const Row& row : {Row{"a move", false, false}, Row{"a hint", true, true}}) {
        SCOPED_TRACE(row.name);
        document.answers.clear();
        if (row.hint) SetStringOption(kOptGTPEngineForHint, String8("Loader"));
        GtpComputerPlay controller(&document, row.hint ? 0 : 1, &mainQueue, OperationQueue::Make);
        ASSERT_TRUE(controller.CreateGTPConnectionForEngine(0));
        controller.Connection()->firstReplyTimeout = 100;
        controller.Connection()->gtpTimeout = 100;
        if (row.hint) {
            controller.ComputeHintIn(1000);
        } else {
            controller.StartComputingGTPMoveInTime(document.TimeRecord());
        }
        ASSERT_TRUE(mainQueue.PumpUntil([&] { return !document.answers.empty(); }, 20000)) << "no answer";
        EXPECT_EQ(!document.answers[0].engineFault.IsEmpty(), row.failed) << document.answers[0].engineFault.Text();
        if (!row.failed) {
            EXPECT_EQ(document.answers[0].move.GetPoint(), MakePoint(6, 2));
        }
    }
}

}  // namespace
