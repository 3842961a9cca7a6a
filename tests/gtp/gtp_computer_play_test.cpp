// The controller with a real engine process: GNU Go plays and scores, a hanging engine is
// stopped on close, a failing one comes back as a failed answer; the clock the engine is
// told of, for moves and for hints.
#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include "core/board/go_board.h"
#include "core/gtp/gtp_computer_play.h"
#include "core/gtp/gtp_connection.h"
#include "core/gtp/gtp_connection_closer.h"
#include "core/settings/alert_queue.h"
#include "core/record/kv_time_record.h"
#include "core/settings/option_entries.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "engine/contest_fixture.h"
#include "platform/gtp_child_process.h"
#include "platform/pumped_main_queue.h"
#include "support/gtp_stones.h"

namespace {

class ScoringDocument : public CgComputerPlayDelegate {
public:
    long BoardSize() override { return 9; }
    int CurrentPlayer() override { return 1; }
    bool ShouldGenerateComputerMove(const char*, int&) override { return false; }
    bool ShouldGenerateGTPMove(int&, int&) override { return false; }
    bool ShouldScoreGTP(int&, int&) override { return false; }
    std::unique_ptr<GoBoardParamAndMoves> GetCurrentParamAndMoves() override {
        if (position != nullptr) return std::make_unique<GoBoardParamAndMoves>(*position);
        GoBoard board(ParamOfSize(9));
        board.SetToPlay(1);
        return std::make_unique<GoBoardParamAndMoves>(board);
    }
    void AfterComputingMove(const CgMoveForPosition* result, bool isHint) override {
        if (onResult) onResult();
        results.push_back(*result);
        hints.push_back(isHint);
    }
    void StartActivityIndicatorFor(int) override {}
    void StopActivityIndicators() override {}
    const KvTimeRecord* TimeRecord() override { return clock; }
    void SetFinalScore(const EngineScore& answer) override { score = answer.score.Text(); }
    std::vector<CgMoveForPosition> results;
    std::vector<bool> hints;
    std::string score = "none";
    const GoBoard* position = nullptr;      // the game's board; an empty 9-line board when null
    const KvTimeRecord* clock = nullptr;    // the game's clock; none when null
    std::function<void()> onResult;         // before the result is stored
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
        SetGTPEngine(4, String8("Answers"), String8(fake.c_str()), String8("ok"));
        hostile = std::string(std::getenv("KV_TEST_DATA")) + "/gtp_engines/hostile_gnugo.sh";
    }
    void TearDown() override {
        setDefaultGtpLauncher({});
        ContestTest::TearDown();
    }
    std::unique_ptr<GtpComputerPlay> Make(int player = 1) {
        return std::make_unique<GtpComputerPlay>(&document, player, &mainQueue, OperationQueue::Make);
    }
    // The commands the controller's engine was sent, taken when the result comes back
    // (a hint disconnects right after).
    std::vector<std::string> CommandsUntilTheResult(GtpComputerPlay& controller) {
        std::vector<std::string> commands;
        document.onResult = [&] {
            if (controller.Connection() == nullptr) return;
            for (const std::string& line : controller.Connection()->traceLines()) {
                const size_t arrow = line.find("--> ");
                if (arrow == std::string::npos) continue;
                // Past the arrow and the command's id.
                const size_t blank = line.find(' ', arrow + 4);
                commands.push_back(blank == std::string::npos ? std::string() : line.substr(blank + 1));
            }
        };
        EXPECT_TRUE(mainQueue.PumpUntil([&] { return !document.results.empty(); }, 20000));
        document.onResult = nullptr;
        return commands;
    }
    static bool Contains(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Once the engines let go have ended, which they do off the caller's thread.
    static void ExpectNoChildLeft() {
        WaitForClosedGtpConnections();
        errno = 0;
        EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
        EXPECT_EQ(errno, ECHILD);
    }
    ScoringDocument document;
    PumpedMainQueue mainQueue;
    std::string hostile;  // GNU Go behind a proxy that goes wrong on cue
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
        // The game ends by passes; the score comes back through the main thread's queue.
        GoBoard finished(ParamOfSize(9));
        ASSERT_TRUE(finished.Play(move.GetPoint(), 1));
        ASSERT_TRUE(finished.Play(kPass, 2));
        ASSERT_TRUE(finished.Play(kPass, 1));
        document.position = &finished;
        EXPECT_TRUE(controller->CanGetScore());
        EXPECT_EQ(document.score, "none") << "the score was waited for";
        ASSERT_TRUE(mainQueue.PumpUntil([&] { return document.score != "none"; }, 60000));
        EXPECT_EQ(document.score.rfind("B+", 0), 0u) << document.score;
        document.position = nullptr;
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

// A crashed engine comes back as a failed answer that names it and what it last wrote;
// the controller has ended it, so that the next request starts a new one.
TEST_F(GtpComputerPlayTest, ACrashComesBackAsAFailedAnswer) {
    {
        auto controller = Make();
        ASSERT_TRUE(controller->CreateGTPConnectionForEngine(2));
        controller->StartComputingGTPMoveInTime(nullptr);
        ASSERT_TRUE(mainQueue.PumpUntil([&] { return !document.results.empty(); }, 10000));
        const std::string fault = document.results[0].engineFault.Text();
        EXPECT_NE(fault.find("Fake crash: the engine ended"), std::string::npos) << fault;
        EXPECT_NE(fault.find("segmentation fault"), std::string::npos) << fault;
        EXPECT_EQ(document.results[0].move.GetPoint(), kNullPoint);
        EXPECT_EQ(controller->Connection(), nullptr) << "the failed engine is kept";
        mainQueue.Pump();
        EXPECT_EQ(document.results.size(), 1u);
        EXPECT_EQ(CountAlerts(), 0) << "the document reports, not the controller";
    }
    ExpectNoChildLeft();
}

// In a game without a clock the move request waits as long as the engine thinks; an
// engine that goes wrong without ending still ends the wait with a failed answer that
// names it, and no move. The engine is reaped, not left behind.
TEST_F(GtpComputerPlayTest, AnEngineThatGoesWrongWithoutEndingIsReported) {
    struct Case {
        const char* mode;
        const char* fault;
    };
    const Case cases[] = {
        {"malformed", "is not a GTP reply"},
        {"unfinished", "left its reply unfinished"},
        {"eof", "the engine ended"},
        {"crash", "the engine ended"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        SetGTPEngine(5, String8("Hostile"), String8(hostile.c_str()), String8(c.mode));
        document.results.clear();
        {
            auto controller = Make();
            ASSERT_TRUE(controller->CreateGTPConnectionForEngine(5));
            controller->StartComputingGTPMoveInTime(nullptr);
            ASSERT_TRUE(mainQueue.PumpUntil([&] { return !document.results.empty(); }, 30000)) << "no answer";
            const std::string text = document.results[0].engineFault.Text();
            EXPECT_EQ(text.rfind("GNU Go: ", 0), 0u) << text;
            EXPECT_NE(text.find(c.fault), std::string::npos) << text;
            EXPECT_EQ(document.results[0].move.GetPoint(), kNullPoint);
            EXPECT_EQ(controller->Connection(), nullptr);
            mainQueue.Pump();
            EXPECT_EQ(document.results.size(), 1u);
        }
        ExpectNoChildLeft();
    }
    EXPECT_EQ(CountAlerts(), 0);
}

// GNU Go in a game without a clock hears that there is no time limit, once, and accepts
// it; it never hears a time left of 0.
TEST_F(GtpComputerPlayTest, GnuGoWithoutAClockHearsNoTimeLimit) {
    SetGTPEngine(5, String8("Relayed"), String8(hostile.c_str()), String8("relay"));
    {
        auto controller = Make();
        ASSERT_TRUE(controller->CreateGTPConnectionForEngine(5));
        controller->StartComputingGTPMoveInTime(nullptr);
        const std::vector<std::string> commands = CommandsUntilTheResult(*controller);
        EXPECT_EQ(std::count(commands.begin(), commands.end(), "time_settings 0 1 0"), 1)
            << testing::PrintToString(commands);
        for (const std::string& command : commands) EXPECT_EQ(command.rfind("time_left", 0), std::string::npos);
        ASSERT_NE(controller->Connection(), nullptr);
        for (const std::string& line : controller->Connection()->traceLines())
            EXPECT_EQ(line.find("time_settings response"), std::string::npos) << line;
        ASSERT_EQ(document.results.size(), 1u);
        EXPECT_EQ(int(document.results[0].move.GetPlayer()), 1);
        EXPECT_TRUE(std::find(commands.begin(), commands.end(), "genmove B") != commands.end());
    }
    ExpectNoChildLeft();
}

// The engine is told the game's clock in whole seconds; a main time overdrawn (the clock
// below zero) is told as 0, never as a negative time.
TEST_F(GtpComputerPlayTest, TheEngineIsToldTheTimeLeftNeverBelowZero) {
    struct Case {
        const char* name;
        int timeLeftMs;
        int overtimeMovesLeft;
        const char* timeLeft;
    };
    const Case cases[] = {
        {"main time left", 300000, 0, "time_left B 300 0"},
        {"main time overdrawn, overtime begun", -1500, 4, "time_left B 0 4"},
        {"overdrawn by less than a second", -400, 5, "time_left B 0 5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KvTimeRecord clock(5, 30000, BWArray<int>(), false);
        clock.mainTime = 600;
        clock.timeLeft[0] = c.timeLeftMs;
        clock.overtimeMovesLeft[0] = c.overtimeMovesLeft;
        document.clock = &clock;
        document.results.clear();
        {
            auto controller = Make();
            ASSERT_TRUE(controller->CreateGTPConnectionForEngine(4));
            controller->StartComputingGTPMoveInTime(document.TimeRecord());
            const std::vector<std::string> commands = CommandsUntilTheResult(*controller);
            EXPECT_TRUE(Contains(commands, "time_settings 600 30 5"));
            EXPECT_TRUE(Contains(commands, c.timeLeft)) << testing::PrintToString(commands);
        }
        document.clock = nullptr;
    }
    ExpectNoChildLeft();
}

// A hint from a GTP engine gets a clock of one move in the hint time ("MSecHint", 2000 ms
// by default, doubled on 19 lines), not the game's clock.
TEST_F(GtpComputerPlayTest, AGtpHintThinksForTheHintTimeOnly) {
    KvTimeRecord game(5, 30000, BWArray<int>(), false);
    game.mainTime = 600;
    game.timeLeft[0] = game.timeLeft[1] = 300000;
    document.clock = &game;
    SetStringOption(kOptGTPEngineForHint, String8("Answers"));
    {
        auto hint = Make(0);
        hint->ComputeHint();
        const std::vector<std::string> commands = CommandsUntilTheResult(*hint);
        EXPECT_TRUE(Contains(commands, "time_settings 0 2 1")) << testing::PrintToString(commands);
        EXPECT_TRUE(Contains(commands, "time_left B 2 1")) << testing::PrintToString(commands);
        ASSERT_EQ(document.hints.size(), 1u);
        EXPECT_TRUE(document.hints[0]);
        EXPECT_EQ(hint->Connection(), nullptr) << "disconnected after the hint";
    }
    SetStringOption(kOptGTPEngineForHint, String8(""));
    document.clock = nullptr;
    ExpectNoChildLeft();
}

// A hint engine that cannot start says so in an alert, and that is all: no other engine
// answers in its place.
TEST_F(GtpComputerPlayTest, AHintEngineThatCannotStartOnlyAlerts) {
    const std::string notExecutable = std::string(std::getenv("KV_TEST_DATA")) + "/gtp_engines/not_executable.txt";
    struct Case {
        const char* name;
        std::string program;
    };
    const Case cases[] = {{"missing program", "/nonexistent/engine"}, {"not executable", notExecutable}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetGTPEngine(3, String8("Missing"), String8(c.program.c_str()), String8(""));
        SetStringOption(kOptGTPEngineForHint, String8("Missing"));
        ClearAlerts();
        document.results.clear();
        auto hint = Make(0);
        hint->ComputeHint();
        EXPECT_FALSE(hint->IsComputing());
        PendingAlert alert;
        ASSERT_TRUE(TakeNextAlert(alert));
        EXPECT_NE(std::string(alert.text.Text()).find("Missing"), std::string::npos) << alert.text.Text();
        mainQueue.PumpUntil([] { return false; }, 300);
        EXPECT_TRUE(document.results.empty()) << "another engine answered";
    }
    SetStringOption(kOptGTPEngineForHint, String8(""));
}

// A colour's engine that cannot start (no such program, or one that ends before it has
// answered) comes back as a failed answer naming it, as an engine that fails later does,
// so that the document can give the colour to the user; nothing else is said.
TEST_F(GtpComputerPlayTest, AColoursEngineThatCannotStartComesBackAsAFailedAnswer) {
    struct Case {
        const char* name;
        const char* program;
        const char* fault;
    };
    const Case cases[] = {
        {"missing program", "/nonexistent/engine", "Missing: the engine could not be started"},
        {"ends at once", "/bin/true", "true: the engine ended unexpectedly"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetGTPEngine(3, String8("Missing"), String8(c.program), String8(""));
        document.results.clear();
        {
            auto controller = Make(2);
            if (controller->CreateGTPConnectionForEngine(3)) controller->StartComputingGTPMoveInTime(nullptr);
            ASSERT_TRUE(mainQueue.PumpUntil([&] { return !document.results.empty(); }, 30000)) << "no answer";
            const std::string text = document.results[0].engineFault.Text();
            EXPECT_EQ(text.rfind(c.fault, 0), 0u) << text;
            EXPECT_FALSE(document.hints[0]);
            EXPECT_EQ(controller->Connection(), nullptr);
            mainQueue.PumpUntil([] { return false; }, 100);
            EXPECT_EQ(document.results.size(), 1u);
        }
        EXPECT_EQ(CountAlerts(), 0);
        ExpectNoChildLeft();
    }
}

// A loaded handicap game reaches GNU Go with exactly the record's stones: handicap stones
// off the engine's own points replace the engine's (a clear board, then the record's
// stones), stones on its points are placed once.
TEST_F(GtpComputerPlayTest, GnuGoHoldsTheRecordsHandicapStones) {
    const char* records[] = {
        "(;GM[1]FF[4]SZ[19]HA[2]RU[Chinese]AB[dd][pp])",
        "(;GM[1]FF[4]SZ[19]HA[2]RU[Chinese]AB[dd][pp];W[dp];B[pd])",
        "(;GM[1]FF[4]SZ[19]HA[4]RU[Chinese]AB[dd][dp][pd][jj])",
        "(;GM[1]FF[4]SZ[9]HA[3]RU[Chinese]AB[cc][ee][gc])",
        "(;GM[1]FF[4]SZ[19]HA[2]RU[Chinese]AB[dp][pd])",
        "(;GM[1]FF[4]SZ[19]HA[5]RU[Chinese]AB[dd][dp][jj][pd][pp];W[qf])",
        "(;GM[1]FF[4]SZ[9]HA[2]RU[Chinese]AB[cg][gc])",
        "(;GM[1]FF[4]SZ[19]HA[2]RU[Japanese]AB[dd][pp])",
    };
    for (const char* record : records) {
        SCOPED_TRACE(record);
        Load(record);
        const int size = board->boardSize;
        std::set<std::string> expected[3] = {{}, BoardStones(*board, 1), BoardStones(*board, 2)};
        // As the document's snapshot: the board with the game's colour to play.
        board->SetToPlay(contest->ToPlay());
        document.position = board.get();
        document.results.clear();
        {
            auto controller = Make(contest->ToPlay());
            ASSERT_TRUE(controller->CreateGTPConnectionForEngine(0));
            controller->StartComputingGTPMoveInTime(nullptr);
            ASSERT_TRUE(mainQueue.PumpUntil([&] { return !document.results.empty(); }, 60000));
            // The engine's own move joins its board.
            const GoMove move = document.results[0].move;
            if (IsOnBoard(move.GetPoint(), size)) expected[move.GetPlayer()].insert(GtpVertex(move.GetPoint(), size));
            GTPConnection* gnugo = controller->Connection();
            ASSERT_NE(gnugo, nullptr);
            for (int color : {1, 2}) {
                const GtpReply stones = gnugo->exchange(color == 1 ? "list_stones black" : "list_stones white", 5000);
                ASSERT_TRUE(stones.ok()) << stones.text;
                EXPECT_EQ(AnswerVertices(stones.text), expected[color]) << (color == 1 ? "black" : "white");
            }
        }
        document.position = nullptr;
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
