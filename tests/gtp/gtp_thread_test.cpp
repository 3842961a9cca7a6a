// The threads around one engine: the connection's reader, senders on several threads, the
// controller's worker and the main thread that cancels and closes. Built and run under
// ThreadSanitizer as well.
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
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

// KV_TEST_DATA must be set: a std::string cannot be built from the null pointer getenv returns
// otherwise.
std::string FakeEngine() { return std::string(std::getenv("KV_TEST_DATA")) + "/gtp_engines/fake_engine.sh"; }

// Once the engines let go have ended, which they do off the caller's thread.
void ExpectNoChildLeft() {
    WaitForClosedGtpConnections();
    // waitpid leaves errno alone when it succeeds, so an ECHILD from an earlier call could pass
    // for this one's.
    errno = 0;
    // With WNOHANG a child still running gives 0 and one ended but not yet reaped gives its
    // process id. Only a process with no children at all gets -1 with ECHILD.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

// Stands in for the game's window: colour 1 is to move on an empty board of nine lines, and every
// result is kept in order. The tests read the results without a lock, so they must be appended on
// the thread that pumps the main queue.
class MoveDocument : public CgComputerPlayDelegate {
public:
    long BoardSize() override { return 9; }
    int CurrentPlayer() override { return 1; }
    bool ShouldGenerateComputerMove(const char*, int&) override { return false; }
    bool ShouldGenerateGTPMove(int&, int&) override { return false; }
    bool ShouldScoreGTP(int&, int&) override { return false; }
    std::unique_ptr<GoBoardParamAndMoves> GetCurrentParamAndMoves() override {
        // Built anew for each request, so a move already answered does not change the position the
        // next one is asked for.
        GoBoard board(ParamOfSize(9));
        board.SetToPlay(1);
        return std::make_unique<GoBoardParamAndMoves>(board);
    }
    void AfterComputingMove(const CgMoveForPosition* result, bool) override { results.push_back(*result); }
    void StartActivityIndicatorFor(int) override {}
    void StopActivityIndicators() override {}
    const KvTimeRecord* TimeRecord() override { return nullptr; }
    void SetFinalScore(const EngineScore&) override {}
    std::vector<CgMoveForPosition> results;
};

class GtpThreadTest : public ContestTest {
protected:
    void SetUp() override {
        ContestTest::SetUp();
        setDefaultGtpLauncher(launchGtpChildProcess);
        // The tests pick an engine by its slot: 0 answers, 1 hangs and 2 crashes. The last
        // argument tells the script which of these to do.
        SetGTPEngine(0, String8("Answers"), String8(FakeEngine().c_str()), String8("ok"));
        SetGTPEngine(1, String8("Hanging"), String8(FakeEngine().c_str()), String8("hang"));
        SetGTPEngine(2, String8("Crashing"), String8(FakeEngine().c_str()), String8("crash"));
    }
    void TearDown() override {
        setDefaultGtpLauncher({});
        ContestTest::TearDown();
    }
    // The controller holds plain pointers to the document and the queue, so a test has to let it
    // go before the fixture ends.
    std::unique_ptr<GtpComputerPlay> Make() {
        return std::make_unique<GtpComputerPlay>(&document, 1, &mainQueue, OperationQueue::Make);
    }
    MoveDocument document;
    PumpedMainQueue mainQueue;
};

TEST_F(GtpThreadTest, SendersOnManyThreadsEachGetTheirOwnReply) {
    {
        // The inner block ends the connection before the check for children, which would otherwise
        // find its engine still running.
        GTPConnection connection(FakeEngine(), {"ok"});
        ASSERT_TRUE(connection.connect());
        std::vector<std::thread> senders;
        // One counter for each thread: separate elements of a vector of int may be written at once
        // without a lock.
        std::vector<int> wrong(4, 0);
        for (int t = 0; t < 4; ++t) {
            senders.emplace_back([&connection, &wrong, t] {
                for (int i = 0; i < 25; ++i) {
                    // Neighbouring threads start on different questions: at i = 0, threads 0 and 2
                    // ask for the name, 1 and 3 for the version. A reply handed to the wrong
                    // sender therefore tends to show as a wrong text.
                    const bool name = (i + t) % 2 == 0;
                    const GtpReply reply = connection.exchange(name ? "name" : "version", 5000);
                    if (!reply.ok() || reply.text != (name ? "Fake ok" : "0.1")) ++wrong[size_t(t)];
                }
            });
        }
        for (std::thread& sender : senders) sender.join();
        EXPECT_EQ(wrong, (std::vector<int>{0, 0, 0, 0}));
    }
    ExpectNoChildLeft();
}

TEST_F(GtpThreadTest, CancelFromAnotherThreadReleasesAWaitingSender) {
    {
        GTPConnection connection(FakeEngine(), {"hang"});
        ASSERT_TRUE(connection.connect());
        GtpReply reply;
        // Set to ok beforehand, so that the check below holds only if exchange came back with a
        // failure.
        reply.status = GtpReplyStatus::ok;
        // A bound of -1 sets no time limit, and this engine hangs, so the join below depends on
        // the cancel.
        std::thread sender([&] { reply = connection.exchange("genmove b", -1); });
        // Nothing waits for the sender to get going, so the cancel may come before or after its
        // command is sent. Both orders must end in a failed reply.
        connection.cancel();
        sender.join();
        EXPECT_FALSE(reply.ok());
        // A cancel lasts: later exchanges on this connection fail as well.
        EXPECT_FALSE(connection.exchange("name", 5000).ok());
    }
    ExpectNoChildLeft();
}

// What the window's thread does to an engine it lets go: a stop, which waits for nothing.
// A sender waiting for a reply returns at once; nothing but "quit" is sent from then on,
// and the engine runs until it is closed elsewhere.
TEST_F(GtpThreadTest, AStopReleasesAWaitingSenderAndLetsOnlyQuitThrough) {
    {
        GTPConnection connection(FakeEngine(), {"hang"});
        ASSERT_TRUE(connection.connect());
        GtpReply reply;
        reply.status = GtpReplyStatus::ok;
        std::thread sender([&] { reply = connection.exchange("genmove b", -1); });
        // Looks for the genmove in the trace, so that the stop comes after the command has gone
        // out and not before it.
        auto sent = [&] {
            for (const std::string& line : connection.traceLines()) {
                if (line.find("--> ") != std::string::npos && line.find("genmove") != std::string::npos) return true;
            }
            return false;
        };
        while (!sent()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        connection.stop();
        sender.join();
        EXPECT_EQ(reply.status, GtpReplyStatus::fault);
        EXPECT_EQ(connection.fault(), GtpFault::cancelled);
        connection.close();
    }
    {
        // Here no reply is outstanding when the stop comes. The later command is refused with a
        // fault status, while the connection's own fault stays none, unlike the cancelled one
        // above.
        GTPConnection connection(FakeEngine(), {"ok"});
        ASSERT_TRUE(connection.connect());
        connection.stop();
        EXPECT_EQ(connection.exchange("version", 5000).status, GtpReplyStatus::fault);
        EXPECT_EQ(connection.fault(), GtpFault::none) << "a command not sent broke the stream";
        connection.close();
        // Read after close, since the "quit" expected as the last line sent goes out by then.
        std::vector<std::string> sent;
        for (const std::string& line : connection.traceLines()) {
            if (line.find("--> ") != std::string::npos) sent.push_back(line.substr(line.find("--> ")));
        }
        ASSERT_FALSE(sent.empty());
        EXPECT_NE(sent.back().find(" quit"), std::string::npos) << sent.back();
        EXPECT_EQ(sent.back().find("version"), std::string::npos);
    }
    ExpectNoChildLeft();
}

TEST_F(GtpThreadTest, MovesThenClosingWhileAnOperationRuns) {
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        document.results.clear();
        auto controller = Make();
        ASSERT_TRUE(controller->CreateGTPConnectionForEngine(0));
        for (int move = 0; move < 3; ++move) {
            controller->StartComputingGTPMoveInTime(nullptr);
            // The results were cleared at the start of the round, so the count is the number of
            // moves delivered so far. Waiting for each keeps one request from overtaking another.
            ASSERT_TRUE(mainQueue.PumpUntil([&] { return document.results.size() == size_t(move + 1); }, 20000));
        }
        // A move in flight while the controller goes: cancelled, never delivered.
        controller->StartComputingGTPMoveInTime(nullptr);
        controller->CancelAllAndWait();
        controller.reset();
        // Runs whatever the worker had still queued. A cancelled move delivered late would make a
        // fourth result, and the controller it came from is already gone.
        mainQueue.Pump();
        EXPECT_EQ(document.results.size(), 3u);
    }
    {
        // No cancel is called here: destroying the controller has to end an operation stuck on a
        // hanging engine by itself.
        auto controller = Make();
        ASSERT_TRUE(controller->CreateGTPConnectionForEngine(1));
        controller->StartComputingGTPMoveInTime(nullptr);
        // The condition is never true, so this pumps for the full 50 ms and gives the worker time
        // to get under way.
        mainQueue.PumpUntil([] { return false; }, 50);
    }
    ExpectNoChildLeft();
}

// An engine that fails is ended on the main thread as soon as its failure arrives, while
// the worker that met the failure may still be finishing; the next request starts a new
// engine on the same controller.
TEST_F(GtpThreadTest, AFailedEngineIsEndedWhileItsOperationFinishes) {
    // Several rounds, because how far the worker has got when the failure arrives differs from run
    // to run.
    for (int round = 0; round < 5; ++round) {
        SCOPED_TRACE(round);
        document.results.clear();
        auto controller = Make();
        ASSERT_TRUE(controller->CreateGTPConnectionForEngine(2));
        controller->StartComputingGTPMoveInTime(nullptr);
        ASSERT_TRUE(mainQueue.PumpUntil([&] { return !document.results.empty(); }, 20000));
        EXPECT_FALSE(document.results[0].engineFault.IsEmpty());
        // The connection is gone by the time the failure can be seen in the results, so a new
        // engine can be set up straight away.
        EXPECT_EQ(controller->Connection(), nullptr);
        ASSERT_TRUE(controller->CreateGTPConnectionForEngine(0));
        controller->StartComputingGTPMoveInTime(nullptr);
        ASSERT_TRUE(mainQueue.PumpUntil([&] { return document.results.size() == 2; }, 20000));
        EXPECT_TRUE(document.results[1].engineFault.IsEmpty());
        // A real move from the new engine, so nothing of the crashed one's failure has carried
        // over.
        EXPECT_EQ(document.results[1].move.GetPoint(), MakePoint(6, 2));
    }
    ExpectNoChildLeft();
}

}  // namespace
