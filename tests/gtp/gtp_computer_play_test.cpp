// The controller with a real engine process: GNU Go plays and scores, a hanging engine is
// stopped on close, a crashing one is reported.
#include <cerrno>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "core/board/go_board.h"
#include "core/gtp/gtp_computer_play.h"
#include "core/gtp/gtp_connection.h"
#include "core/settings/alert_queue.h"
#include "core/settings/option_entries.h"
#include "engine/contest_fixture.h"
#include "platform/gtp_child_process.h"
#include "platform/pumped_main_queue.h"

namespace {

class ScoringDocument : public CgComputerPlayDelegate {
public:
    long BoardSize() override { return 9; }
    int CurrentPlayer() override { return 1; }
    bool ShouldGenerateComputerMove(const char*, int&) override { return false; }
    bool ShouldGenerateGTPMove(int&, int&) override { return false; }
    bool ShouldScoreGTP(int&, int&) override { return false; }
    std::unique_ptr<GoBoardParamAndMoves> GetCurrentParamAndMoves() override {
        GoBoard board(ParamOfSize(9));
        board.SetToPlay(1);
        return std::make_unique<GoBoardParamAndMoves>(board);
    }
    void AfterComputingMove(const CgMoveForPosition* result, bool) override { results.push_back(*result); }
    void StartActivityIndicatorFor(int) override {}
    void StopActivityIndicators() override {}
    const KvTimeRecord* TimeRecord() override { return nullptr; }
    void SetFinalScore(const String8& s, const String8&, const String8&, const String8&) override {
        score = s.Text();
    }
    std::vector<CgMoveForPosition> results;
    std::string score = "none";
};

class GtpComputerPlayTest : public ContestTest {
protected:
    void SetUp() override {
        ContestTest::SetUp();
        setDefaultGtpLauncher(launchGtpChildProcess);
        const std::string fake = std::string(std::getenv("KV_TEST_DATA")) + "/gtp_engines/fake_engine.sh";
        SetGTPEngine(0, String8("GNU Go"), String8("/usr/games/gnugo"), String8("--mode gtp --level 1"));
        SetGTPEngine(1, String8("Hanging"), String8(fake.c_str()), String8("hang"));
        SetGTPEngine(2, String8("Crashing"), String8(fake.c_str()), String8("crash"));
    }
    void TearDown() override {
        setDefaultGtpLauncher({});
        ContestTest::TearDown();
    }
    std::unique_ptr<GtpComputerPlay> Make() {
        return std::make_unique<GtpComputerPlay>(&document, 1, &mainQueue, OperationQueue::Make);
    }
    static void ExpectNoChildLeft() {
        errno = 0;
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
    }
    ScoringDocument document;
    PumpedMainQueue mainQueue;
};

TEST_F(GtpComputerPlayTest, GnuGoMovesAndScores) {
    {
        auto controller = Make();
        ASSERT_TRUE(controller->CreateGTPConnectionForEngine(0));
        EXPECT_EQ(controller->CurrentEngine(), 0);
        controller->StartComputingGTPMoveInTime(nullptr);
        ASSERT_TRUE(mainQueue.PumpUntil([&] { return !document.results.empty(); }, 60000));
        const GoMove move = document.results[0].move;
        EXPECT_EQ(int(move.GetPlayer()), 1);
        EXPECT_TRUE(controller->CanGetScore());
        EXPECT_NE(document.score, "none");
        controller->Disconnect();
        EXPECT_EQ(controller->Connection(), nullptr);
    }
    ExpectNoChildLeft();
}

TEST_F(GtpComputerPlayTest, ClosingWhileTheEngineThinks) {
    {
        auto controller = Make();
        ASSERT_TRUE(controller->CreateGTPConnectionForEngine(1));
        controller->StartComputingGTPMoveInTime(nullptr);
        mainQueue.PumpUntil([] { return false; }, 100);
    }
    EXPECT_TRUE(document.results.empty());
    ExpectNoChildLeft();
}

TEST_F(GtpComputerPlayTest, CrashIsReportedAndTheGameWaits) {
    {
        auto controller = Make();
        ASSERT_TRUE(controller->CreateGTPConnectionForEngine(2));
        controller->StartComputingGTPMoveInTime(nullptr);
        PendingAlert alert;
        ASSERT_TRUE(mainQueue.PumpUntil([&] { return TakeNextAlert(alert); }, 10000));
        EXPECT_NE(std::string(alert.text.Text()).find("Fake crash: the engine ended"), std::string::npos)
            << alert.text.Text();
        EXPECT_NE(std::string(alert.text.Text()).find("segmentation fault"), std::string::npos);
        mainQueue.Pump();
        EXPECT_TRUE(document.results.empty());
    }
    ExpectNoChildLeft();
}

TEST_F(GtpComputerPlayTest, EngineThatCannotStart) {
    SetGTPEngine(3, String8("Missing"), String8("/nonexistent/engine"), String8(""));
    auto controller = Make();
    EXPECT_FALSE(controller->CreateGTPConnectionForEngine(3));
    EXPECT_EQ(controller->CurrentEngine(), -1);
    EXPECT_FALSE(controller->CreateGTPConnectionForEngine(5));
}

}  // namespace
