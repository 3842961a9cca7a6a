// A document's engine controllers: three of them (Black, White, hints) with GTP
// connections, told of every node with the tab's mode in that order, cancelled and gone
// at close; activity requests wait for the main view; the players at start-up.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

#include <sys/wait.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QThread>

#include "app/document_engines.h"
#include "app/kovaldi_document.h"
#include "app_test_fixture.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/gtp/gtp_computer_play.h"
#include "core/gtp/gtp_connection.h"
#include "core/board/go_board.h"
#include "core/engine/game_contest.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/settings/option_entries.h"
#include "core/tree/node.h"
#include "record/record_test_support.h"
#include "support/temp_folder.h"

namespace {

using DocumentEnginesTest = AppTest;

TEST_F(DocumentEnginesTest, ThreeControllersFollowTheNodeAndGoAtClose) {
    KovaldiDocument* document = Open(TestDataPath("app/two_games.sgf"));
    ASSERT_NE(document, nullptr);
    struct Row {
        const char* name;
        CgComputerPlay* controller;
        int player;
    };
    const Row rows[] = {
        {"Black", document->computerPlayBlack(), 1},
        {"White", document->computerPlayWhite(), 2},
        {"hints", document->computerPlayHint(), 0},
    };
    GamesTab* tab = document->tab();
    tab->SetContestMode(kModeEditing, true);
    Node* node = tab->Record().CurrentNode();
    ASSERT_NE(node, nullptr);
    document->setNode(node);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_NE(row.controller, nullptr);
        EXPECT_NE(dynamic_cast<GtpComputerPlay*>(row.controller), nullptr);
        EXPECT_EQ(row.controller->ThisPlayer(), row.player);
        EXPECT_EQ(row.controller->Delegate(), &document->engines()->Play());
        EXPECT_EQ(row.controller->CurrentNode(), node);
        EXPECT_EQ(row.controller->CurrentMode(), kModeEditing);
        EXPECT_FALSE(row.controller->IsComputing());
    }
    document->close();
    EXPECT_EQ(document->computerPlayBlack(), nullptr);
    EXPECT_EQ(document->computerPlayHint(), nullptr);
}

TEST_F(DocumentEnginesTest, AnActivityRequestWaitsForTheMainView) {
    KovaldiDocument document;
    ASSERT_TRUE(document.init());
    document.engines()->StartActivityIndicatorFor(2);
    EXPECT_EQ(document.pendingActivityIndicator(), 2);
    document.engines()->StopActivityIndicators();
    EXPECT_EQ(document.pendingActivityIndicator(), 0);
    document.cleanup();
}

// A game on the contest's clock with a listed GTP engine as Black: the engine's move
// comes back through the event loop and is played; the clock ticks meanwhile.
TEST_F(DocumentEnginesTest, AnEngineMovesThroughTheEventLoopWhileTheClockTicks) {
    const std::string engine = TestDataPath("gtp_engines/fake_engine.sh");
    SetGTPEngine(0, String8("Answers"), String8(engine.c_str()), String8("ok"));
    UserInterface::Default()->StartUp();
    GoBoard board(GoBoardParam(9, 0, 1, CouponStack(), 6.5));
    GamesArray games{true};
    GameContest contest(&board, &games);
    std::vector<Node*> read = record_test::ReadText("(;GM[1]FF[4]SZ[9]TM[600]PB[Answers]PW[Someone])");
    ASSERT_EQ(read.size(), 1u);
    ListOf<Node> roots;
    roots.Append(read.front());
    contest.LoadGames(roots, false, false);
    contest.SelectNode(read.front(), true, -1);
    contest.SetContestMode(kModePlaying);
    contest.SetClockRunning(true);
    ASSERT_EQ(contest.clock.GetClockState(), 1);

    KovaldiDocument document;
    DocumentEngines engines(document, &contest, kTabGames);
    engines.SetNode(contest.CurrentNode(), kModePlaying);
    EXPECT_TRUE(engines.ClockTicking());
    ASSERT_TRUE(engines.Controller(1)->IsComputing());
    QDeadlineTimer deadline(20000);
    while (contest.CurrentNode() == read.front() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    Node* played = contest.CurrentNode();
    ASSERT_NE(played, read.front());
    EXPECT_EQ(played->MovePoint(), MakePoint(6, 2));  // C3 on nine lines
    engines.CancelAllAndWait();
}

// Ends the test run when the guarded code has not returned after a generous time: a hang
// shows as a failure with its name instead of a run that never ends.
class HangWatchdog {
public:
    explicit HangWatchdog(const char* what) : m_thread([this, what] {
        std::unique_lock lock(m_mutex);
        if (!m_done.wait_for(lock, std::chrono::seconds(60), [this] { return m_finished; })) {
            std::fprintf(stderr, "hung: %s\n", what);
            std::abort();
        }
    }) {}
    ~HangWatchdog() {
        {
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::thread m_thread;
};

bool SentGenmove(CgComputerPlay* controller) {
    auto* gtp = dynamic_cast<GtpComputerPlay*>(controller);
    if (gtp == nullptr || gtp->Connection() == nullptr) return false;
    for (const std::string& line : gtp->Connection()->traceLines()) {
        if (line.find("genmove") != std::string::npos) return true;
    }
    return false;
}

// Closing the window while an engine thinks about its move stops the engine instead of
// waiting for it: a GTP engine without a clock that never answers, and the second engine
// on 19 lines. The window closes and the engine's process is reaped, off the window's
// thread.
TEST_F(DocumentEnginesTest, ClosingTheWindowWhileAnEngineThinksReturnsAtOnce) {
    const std::string engine = TestDataPath("gtp_engines/fake_engine.sh");
    SetGTPEngine(0, String8("Hanging"), String8(engine.c_str()), String8("hang"));
    UserInterface::Default()->StartUp();
    TempFolder folder;
    struct Case {
        const char* name;
        const char* record;
        bool gtp;
    };
    const Case cases[] = {
        {"a GTP engine that never answers genmove", "(;GM[1]FF[4]SZ[9]KM[6.5]PB[Hanging]PW[Me])", true},
        {"the second engine on 19 lines", "(;GM[1]FF[4]SZ[19]KM[6.5]PB[vurevivev]PW[Me])", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KovaldiDocument* document = Open(folder.Write("game.sgf", c.record));
        ASSERT_NE(document, nullptr);
        GamesTab* tab = document->tab();
        tab->SetContestMode(kModePlaying, false);
        tab->Record().SetClockRunning(true);
        ASSERT_EQ(tab->Record().clock.GetClockState(), 1);
        document->refresh();
        CgComputerPlay* black = document->computerPlayBlack();
        ASSERT_NE(black, nullptr);
        ASSERT_TRUE(black->IsComputing());
        // The close comes while the engine is at work on the move.
        QDeadlineTimer deadline(c.gtp ? 20000 : 300);
        while (!deadline.hasExpired() && !(c.gtp && SentGenmove(black))) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(2);
        }
        if (c.gtp) ASSERT_TRUE(SentGenmove(black));
        document->setDirty(false);
        QPointer<KovaldiDocument> watched(document);
        double seconds = 0;
        {
            HangWatchdog watchdog(c.name);
            const auto start = std::chrono::steady_clock::now();
            EXPECT_TRUE(document->documentWindow()->close());
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        std::printf("closing with %s took %.3f s\n", c.name, seconds);
        RecordProperty(c.gtp ? "close_seconds_gtp" : "close_seconds_second_engine", std::to_string(seconds));
        Settle();
        EXPECT_TRUE(watched.isNull());
        EXPECT_TRUE(RunUntil(
            [] {
                errno = 0;
                return waitpid(-1, nullptr, WNOHANG) == -1 && errno == ECHILD;
            },
            10000))
            << "a child was left";
    }
}

TEST_F(DocumentEnginesTest, TheProgramsPlayersAreThereFromTheStart) {
    ASSERT_NE(UserInterface::Default(), nullptr);
    // People first, then the program's own (built-in engines and the listed GTP engines).
    EXPECT_EQ(UserInterface::Default()->PlayerFactories().size(), 2u);
}

}  // namespace
