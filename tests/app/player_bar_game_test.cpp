// A nine-line game against GNU Go in a real document window, on a clock whose time the
// test moves: the ring follows the turn and pulses only while the engine computes; the
// clocks run down into overtime.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <atomic>

#include "app/cg_player_view.h"
#include "app/cg_time_left.h"
#include "app/games_and_board_view.h"
#include "app/kovaldi_document.h"
#include "app/to_play_indicator.h"
#include "app_test_fixture.h"
#include "core/base/hooks.h"
#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/command/games_tab.h"
#include "core/command/move_entry_commands.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/settings/option_entries.h"
#include "core/record/kv_time_record.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "support/temp_folder.h"

namespace {

// The running system hooks with a clock the test sets.
class FakeTimeHooks : public SystemHooks {
public:
    // Borrows the hooks that were active before it. They are not freed here and must outlive this
    // object, because the overrides below pass their calls on to them.
    explicit FakeTimeHooks(SystemHooks* real) : m_real(real) {}
    // Milliseconds, moved only by the test. Atomic, so that a read from another thread while the
    // test adds to it stays well defined.
    std::atomic<uint64_t> now{1000000};

    // The one override that does not forward. Time stands still until the test adds to now, so a
    // wait of any real length costs neither player anything.
    uint64_t GetMilliseconds() override { return now.load(); }
    void GetAppVersion(String8& version, bool& isTest) override { m_real->GetAppVersion(version, isTest); }
    void GetProductName(String8& name) override { m_real->GetProductName(name); }
    void GetOSVersion(String8& text) override { m_real->GetOSVersion(text); }
    // Sleeps for real and leaves now where it is.
    void SleepMilliseconds(int milliseconds) override { m_real->SleepMilliseconds(milliseconds); }
    void SetBusy(bool busy) override { m_real->SetBusy(busy); }
    unsigned GetProcessorCount() override { return m_real->GetProcessorCount(); }
    bool IsMainThread() override { return m_real->IsMainThread(); }
    void PumpEvents() override { m_real->PumpEvents(); }
    int GetIntSetting(const char* key, int value) override { return m_real->GetIntSetting(key, value); }
    void SetIntSetting(const char* key, int value) override { m_real->SetIntSetting(key, value); }
    void GetStringSetting(const char* key, String8& value, const String8& fallback) override {
        m_real->GetStringSetting(key, value, fallback);
    }
    void SetStringSetting(const char* key, const String8& value) override { m_real->SetStringSetting(key, value); }
    void RemoveSetting(const char* key) override { m_real->RemoveSetting(key); }
    void SynchronizeSettings() override { m_real->SynchronizeSettings(); }
    bool GetFullUserName(String8& name) override { return m_real->GetFullUserName(name); }
    bool HasApplicationMenu() override { return m_real->HasApplicationMenu(); }
    bool IsSandboxed() override { return m_real->IsSandboxed(); }
    bool IsRetinaDisplay() override { return m_real->IsRetinaDisplay(); }
    bool IsPortrait() override { return m_real->IsPortrait(); }
    bool HidesTreeInPortrait() override { return m_real->HidesTreeInPortrait(); }

private:
    SystemHooks* m_real;
};

// Swaps the global system hooks for the fake ones during a test and puts the real ones back
// afterwards.
class PlayerBarGameTest : public AppTest {
protected:
    // Runs after a failed ASSERT as well. The real hooks go back first, so that the base class
    // tears down with them and the global does not point at the fake once the fixture is
    // destroyed. m_real is null when the test never called FakeTime.
    void TearDown() override {
        if (m_real != nullptr) gSystemHooks = m_real;
        AppTest::TearDown();
    }
    // To be called once in a test: a second call would record the fake as the real hooks and then
    // destroy it.
    FakeTimeHooks& FakeTime() {
        m_real = gSystemHooks;
        m_fake = std::make_unique<FakeTimeHooks>(m_real);
        gSystemHooks = m_fake.get();
        return *m_fake;
    }
    TempFolder folder;
    SystemHooks* m_real = nullptr;
    // Owned by the fixture, so it lives until after TearDown has taken it out of the global.
    std::unique_ptr<FakeTimeHooks> m_fake;
};

TEST_F(PlayerBarGameTest, AGameAgainstGnuGoOnAClock) {
    // A low level makes GNU Go answer quickly, which keeps the real waiting short.
    SetGTPEngine(0, String8("GNU Go"), String8("/usr/games/gnugo"), String8("--mode gtp --level 1"));
    UserInterface::Default()->StartUp();
    // Swapped in before the document opens, so that the spans its game clock measures lie wholly
    // on the test's time.
    FakeTimeHooks& time = FakeTime();
    const std::string file =
        folder.Write("game.sgf", "(;GM[1]FF[4]SZ[9]KM[6.5]PB[Me]PW[GNU Go]TM[300])");
    KovaldiDocument* document = Open(file);
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    // Five minutes each, then five moves in every 30 seconds.
    Node* root = tab->Record().CurrentNode()->Root();
    root->SetInt(kIdOM, 5);
    root->SetInt(kIdOP, 30000);
    KvTimeRecord& clock = tab->Record().clock;
    // The clock and the OP property count in milliseconds, the file's TM in seconds: TM[300] is
    // 300000 here. The values go into the root first, because LoadFromNode takes the clock's state
    // from there.
    clock.SetTimeLeft(root, 1, 300000);
    clock.SetTimeLeft(root, 2, 300000);
    clock.LoadFromNode(root);
    ASSERT_EQ(clock.overtimePeriod, 30000);
    // GNU Go plays White; the test plays Black.
    const int kind = tab->Interface()->PlayerKindForName(String8("GNU Go"));
    ASSERT_NE(kind, 0);
    tab->SetPlayer(2, kind, String8("GNU Go"));
    tab->SetContestMode(kModePlaying, false);
    tab->Record().SetClockRunning(true);
    ASSERT_EQ(tab->Record().clock.GetClockState(), 1);
    document->refresh();
    CgPlayerView* bar = document->gamesWithBoard()->playerView();
    ToPlayIndicator* black = bar->blackToPlayIndicator();
    ToPlayIndicator* white = bar->whiteToPlayIndicator();

    int blackMoves = 0, overtimeSeen = 0;
    // Kept across turns: each search goes on after the last point tried, so a point once passed
    // over is not tried again, even if a capture empties it.
    Point next = MakePoint(0, 0);
    // Fifteen turns of 20 s use up the 300 s of main time, so 24 turns leave room for several in
    // overtime.
    while (blackMoves < 24) {
        // Black's turn: the ring is Black's and nothing pulses.
        ASSERT_EQ(tab->Record().ToPlay(), 1) << blackMoves;
        EXPECT_TRUE(black->isToPlay());
        EXPECT_FALSE(white->isToPlay());
        EXPECT_FALSE(black->isAnimating());
        EXPECT_FALSE(white->isAnimating());
        // Black thinks 20 s while in main time, 3 s a move in overtime.
        time.now += tab->Record().clock.overtimeMovesLeft[0] > 0 ? 3000 : 20000;
        // Lets the window take up the new time before the clock's text is read. The slash in the
        // text is what the test counts as overtime.
        document->onIdle();
        if (bar->blackTimeLeft()->text().contains(" / ")) ++overtimeSeen;
        bool played = false;
        for (; next < MakePoint(8, 8) + 1 && !played; ++next) {
            // A point the rules refuse is not tried (the window would say so).
            if (next % 20 == 0 || next % 20 > 9 || !tab->Board().IsEmpty(next) || !tab->Board().IsLegal(next, 1))
                continue;
            PlayMoveCmd move(tab, kAsksEnabled, next, 1, false, false, false, true);
            // A move that is not carried out leaves played false, and the search goes on with the
            // next point.
            played = tab->Interface()->Perform(&move);
        }
        ASSERT_TRUE(played) << "no point left for Black";
        ++blackMoves;
        // White's turn: GNU Go computes, White's ring pulses.
        ASSERT_EQ(tab->Record().ToPlay(), 2);
        Node* asked = tab->Record().CurrentNode();
        // Checked before the loop below processes events, while the engine still owes its answer.
        EXPECT_TRUE(white->isToPlay());
        EXPECT_FALSE(black->isToPlay());
        EXPECT_TRUE(white->isAnimating());
        EXPECT_FALSE(black->isAnimating());
        // This deadline runs on Qt's own clock, not on the hooks, so it expires although the
        // test's time stands still.
        QDeadlineTimer deadline(30000);
        while (tab->Record().CurrentNode() == asked && !deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            QThread::msleep(2);
        }
        ASSERT_NE(tab->Record().CurrentNode(), asked) << "GNU Go did not answer";
        // One more round of events lets the bar catch up with the answer before the next turn
        // checks the rings.
        QCoreApplication::processEvents();
        if (tab->Record().CurrentNode()->MovePoint() >= 382) break;  // a pass or resignation ends it
    }
    // With fifteen moves the main time is just spent, so a game must last at least sixteen for the
    // overtime check to mean something.
    EXPECT_GE(blackMoves, 16);
    EXPECT_GT(overtimeSeen, 0) << "Black's clock never reached overtime";
    // White used no time of the test's clock.
    EXPECT_EQ(bar->whiteTimeLeft()->text(), " 5:00");
    EXPECT_FALSE(white->isAnimating());
    // Stopped while the fake time is still in place, so the running clock does not meet the real
    // time that TearDown brings back.
    tab->Record().StopClock();
}

}  // namespace
