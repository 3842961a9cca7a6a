// The window never waits on an engine. Against scripted GTP engines that leave a request
// unanswered (for good, or for longer than the test looks), played as a user plays: the
// New Game sheet or a record given to the computer through the Play menu, clicks on the
// board, the menus, the document's own timers. While the engine is asked, and when the
// user resigns, closes the window or quits, a timer of 50 ms on the window's thread is
// never late by more than half a second; the game's result is right; the engine is ended,
// also when it ignores "quit".
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>
#include <string>
#include <vector>

#include "app/cg_player_view.h"
#include "app/cg_time_left.h"
#include "app/games_and_board_view.h"
#include "app/mac_menu.h"
#include "core/command/games_tab.h"
#include "core/engine/game_contest.h"
#include "core/gtp/gtp_client_commands.h"
#include "core/record/kv_time_record.h"
#include "core/settings/text_lookup.h"
#include "core/tree/property_ids.h"
#include "fake_engine_game_fixture.h"
#include "window_latency_probe.h"

namespace {

using namespace fake_engine_game;

constexpr int kPassCommand = 4080;
constexpr int kResignQuestion = 4083;
constexpr int kStopThinking = 4084;
constexpr int kScoringDone = 4627;
constexpr int kTextResignQuestion = 545;
constexpr int kTextAskedForTheScore = 6770;
constexpr int kTextWhiteEngineStopped = 6769;
// The longest the window's thread may be held.
constexpr qint64 kWindowBoundMs = 500;
// Only a test that hangs waits this long.
constexpr int kHungMs = 60000;

constexpr Point kC5 = MakePoint(4, 2);
constexpr Point kE5 = MakePoint(4, 4);
constexpr Point kG5 = MakePoint(4, 6);

// A GTP engine that never answers the command $1 ("none": it answers every one) and reads
// on; it answers final_score after $2 seconds (W+3.5; "fail": a failure at once), lists
// $3 as its dead stones ("-": none), and answers the n-th genmove of its run with the n-th
// of its further arguments (pass when there is none). It does not end when its input
// closes. Every command it reads goes to a log beside it.
const char* const kMuteScript = R"sh(#!/bin/sh
silent=$1; scoreDelay=$2; dead=$3; shift 3
[ "$dead" = - ] && dead=""
while read -r id cmd rest; do
  echo "$cmd $rest" >> "$0.log"
  [ "$cmd" = "$silent" ] && continue
  case "$cmd" in
    name) printf '=%s Mute\n\n' "$id" ;;
    version) printf '=%s 1\n\n' "$id" ;;
    known_command) printf '=%s true\n\n' "$id" ;;
    quit) printf '=%s\n\n' "$id"; exit 0 ;;
    fixed_handicap) printf '=%s C3 G7\n\n' "$id" ;;
    genmove)
      n=$(grep -c '^genmove' "$0.log")
      i=0; answer=pass
      for a in "$@"; do i=$((i + 1)); answer=$a; [ $i -ge $n ] && break; done
      [ $i -lt $n ] && answer=pass
      printf '=%s %s\n\n' "$id" "$answer" ;;
    final_score)
      if [ "$scoreDelay" = fail ]; then printf '?%s cannot score\n\n' "$id"; continue; fi
      sleep "$scoreDelay"; printf '=%s W+3.5\n\n' "$id" ;;
    final_status_list)
      if [ "$rest" = dead ]; then printf '=%s %s\n\n' "$id" "$dead"; else printf '=%s\n\n' "$id"; fi ;;
    *) printf '=%s\n\n' "$id" ;;
  esac
done
exec sleep 600
)sh";

class WindowResponsivenessTest : public FakeEngineGameTest {
protected:
    // The engine listed as "Mute" with the options; its path.
    std::string ListMute(const TempFolder& folder, const std::string& options) {
        return ListEngine(folder, "Mute", kMuteScript, options.c_str());
    }
    static bool Asked(const std::string& engine, const char* command) { return CountCommands(engine, command) > 0; }
    // A record of nine lines opened and White given to the engine through Play ▸ Computer
    // Plays; White's clock has the seconds.
    KovaldiDocument* OpenGameAgainstMute(const TempFolder& folder, const char* root) {
        KovaldiDocument* document = Open(folder.Write("game.sgf", std::string("(;GM[1]FF[4]SZ[9]") + root + ")"));
        if (document == nullptr) return nullptr;
        EXPECT_TRUE(ChooseMenuItemIn(document, kComputerPlaysWhite));
        return document;
    }
    // The question answered with Resign, as the user answers it.
    void ResignThroughTheMenu(KovaldiDocument* document) {
        ExpectedMessage question(kTextResignQuestion, QString());
        ASSERT_TRUE(ChooseMenuItemIn(document, kResignQuestion));
        ASSERT_TRUE(question.Wait());
    }
    void CloseWindow(KovaldiDocument* document) {
        document->setDirty(false);
        document->documentWindow()->close();
        Settle();
    }
    static void ExpectEngineGone() {
        EXPECT_TRUE(RunUntil([] { return NoChildLeft(); }, 10000)) << "the engine lives on";
    }
    static void ReportWait(const char* what, qint64 ms) {
        std::printf("longest wait of the window's thread, %s: %lld ms\n", what, static_cast<long long>(ms));
    }
};

// Resign, or Stop Thinking, while White's engine thinks and never answers: the game
// answers at once (resigned with its result, or paused), the engine is asked for no score
// and is ended, and no late move comes.
TEST_F(WindowResponsivenessTest, ResignOrStopThinkingWhileTheEngineThinksAnswersAtOnce) {
    ASSERT_NE(Launch(), nullptr);
    struct Row {
        const char* name;
        bool resign;  // else Stop Thinking
    };
    for (const Row& row : {Row{"resign during a think", true}, Row{"stop thinking during a think", false}}) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const std::string engine = ListMute(folder, "genmove 0 -");
        KovaldiDocument* document = NewGameAgainst(QStringLiteral("Mute"));
        ASSERT_NE(document, nullptr);
        GameContest& record = document->tab()->Record();
        Click(document, kC3);
        Node* asked = record.CurrentNode();
        ASSERT_TRUE(RunUntil([&] { return Asked(engine, "genmove"); }, kHungMs)) << "White was never asked";
        WindowLatencyProbe probe;
        if (row.resign) {
            ResignThroughTheMenu(document);
            ASSERT_EQ(record.CurrentNode()->MovePoint(), kResign);
            String8 result;
            EXPECT_TRUE(asked->Root()->GetText(kIdRE, result));
            EXPECT_STREQ(result.Text(), "W+R");
        } else {
            ASSERT_TRUE(ChooseMenuItemIn(document, kStopThinking));
            EXPECT_EQ(record.clock.GetClockState(), 0) << "the game was not paused";
            EXPECT_EQ(record.CurrentNode(), asked);
        }
        Node* end = record.CurrentNode();
        ExpectEngineGone();
        RunUntil([] { return false; }, 500);
        ReportWait(row.name, probe.LongestLateMs());
        EXPECT_LE(probe.LongestLateMs(), kWindowBoundMs);
        EXPECT_EQ(record.CurrentNode(), end) << "a move came after the engine's turn ended";
        EXPECT_EQ(end->FirstSon(), nullptr) << "a move came after the engine's turn ended";
        EXPECT_FALSE(Asked(engine, "final_score")) << "a score was asked";
        CloseWindow(document);
    }
}

// The engine passes, the player passes last: the engine is asked for the score while the
// window shows that it is asked and the player counts. Done writes the count shown, whether
// the engine's answer came before it (its dead stones marked), comes after it (dropped,
// the window no longer showing it as asked from the moment of Done), or never comes.
TEST_F(WindowResponsivenessTest, TheEndByPassesAsksTheEngineWhileThePlayerCounts) {
    ASSERT_NE(Launch(), nullptr);
    struct Row {
        const char* name;
        const char* scoreAnswer;  // the engine's way with final_score (kMuteScript's $2)
        bool countFirst;          // the player's Done comes before the engine's answer
    };
    const Row rows[] = {
        {"the score comes while the player counts", "2", false},
        {"the player's count comes first", "4", true},
        {"the engine gives no score", "fail", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const std::string engine = ListMute(folder, std::string("none ") + row.scoreAnswer + " - pass");
        KovaldiDocument* document = NewGameAgainst(QStringLiteral("Mute"));
        ASSERT_NE(document, nullptr);
        GamesTab* tab = document->tab();
        Node* root = tab->Record().CurrentNode()->Root();
        Click(document, kC3);
        ASSERT_TRUE(RunUntil([&] { return tab->Record().CurrentNode()->MovePoint() == kPass; }, kHungMs))
            << "White did not pass";
        WindowLatencyProbe probe;
        ASSERT_TRUE(ChooseMenuItemIn(document, kPassCommand));
        ASSERT_TRUE(RunUntil([&] { return Asked(engine, "final_score"); }, kHungMs)) << "no score was asked";
        EXPECT_EQ(tab->ContestMode(), kModeAnalysis) << "the player cannot count";
        CgTimeLeft* whiteStatus = document->gamesWithBoard()->playerView()->whiteTimeLeft();
        auto shownAsAsked = [&] { return whiteStatus->text().contains(Text(kTextAskedForTheScore)); };
        if (std::string(row.scoreAnswer) != "fail") {
            EXPECT_TRUE(shownAsAsked()) << whiteStatus->text().toStdString();
        }
        // The engine has had its say: its dead stones marked, or no score.
        if (!row.countFirst) RunUntil([&] { return !shownAsAsked(); }, kHungMs);
        String8 result;
        EXPECT_FALSE(root->GetText(kIdRE, result)) << "a result before Done";
        ASSERT_TRUE(ChooseMenuItemIn(document, kScoringDone));
        EXPECT_FALSE(shownAsAsked()) << "the window still says that the engine is asked";
        ASSERT_TRUE(root->GetText(kIdRE, result)) << "Done wrote no result";
        const std::string counted = result.Text();
        // A late score comes within its delay; it must not replace the count.
        RunUntil([] { return false; }, 5000);
        EXPECT_TRUE(root->GetText(kIdRE, result));
        EXPECT_EQ(result.Text(), counted) << "the engine's late score replaced the count";
        EXPECT_FALSE(shownAsAsked());
        ReportWait(row.name, probe.LongestLateMs());
        EXPECT_LE(probe.LongestLateMs(), kWindowBoundMs);
        Settle();
        TakeExpectedAlerts({});
        CloseWindow(document);
        ExpectEngineGone();
    }
}

// An engine that ignores "quit" (and goes on when its input closes) is ended without the
// window waiting for it, when the window closes or the application quits, on the
// player's turn or while the engine thinks (and never answers).
TEST_F(WindowResponsivenessTest, ClosingOrQuittingEndsAnEngineThatIgnoresQuit) {
    ASSERT_NE(Launch(), nullptr);
    struct Row {
        const char* name;
        const char* options;
        bool quit;  // the application quits; else the window closes
    };
    const Row rows[] = {
        {"closing on the player's turn", "quit 0 - E5", false},
        {"closing while the engine thinks", "genmove 0 -", false},
        {"quitting on the player's turn", "quit 0 - E5", true},
        {"quitting while the engine thinks", "genmove 0 -", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const std::string engine = ListMute(folder, row.options);
        KovaldiDocument* document = NewGameAgainst(QStringLiteral("Mute"));
        ASSERT_NE(document, nullptr);
        GameContest& record = document->tab()->Record();
        Click(document, kC3);
        ASSERT_TRUE(RunUntil([&] { return Asked(engine, "genmove"); }, kHungMs)) << "White was never asked";
        // On the player's turn the engine has answered.
        if (std::string(row.options).rfind("quit", 0) == 0) {
            ASSERT_TRUE(RunUntil([&] { return record.CurrentNode()->MovePoint() == kE5; }, kHungMs));
        }
        WindowLatencyProbe probe;
        if (row.quit) {
            for (KovaldiDocument* open : controller().documents()) open->setDirty(false);
            ASSERT_TRUE(ChooseMenuItem(kQuitCommand));
            EXPECT_TRUE(controller().documents().isEmpty()) << "a window stayed";
        } else {
            CloseWindow(document);
        }
        ExpectEngineGone();
        ReportWait(row.name, probe.LongestLateMs());
        EXPECT_LE(probe.LongestLateMs(), kWindowBoundMs);
        if (row.quit) {
            // The test goes on in a new window, as a new start would.
            delegate().applicationDidFinishLaunching();
            Settle();
        }
    }
}

// An engine that closes its input but lives on is told as stopped, its colour given back
// to the player, without the window waiting for its process to end.
TEST_F(WindowResponsivenessTest, AnEngineThatStopsReadingIsToldWithoutHoldingTheWindow) {
    ASSERT_NE(Launch(), nullptr);
    SetGTPEngine(0, String8("Deaf"), String8(TestDataPath("gtp_engines/fake_engine.sh").c_str()), String8("deaf"));
    KovaldiDocument* document = NewGameAgainst(QStringLiteral("Deaf"));
    ASSERT_NE(document, nullptr);
    WindowLatencyProbe probe;
    {
        ExpectedMessage stopped(kTextWhiteEngineStopped, QStringLiteral("the engine no longer reads its commands"));
        Click(document, kC3);
        ASSERT_TRUE(stopped.Wait(30000)) << "White's engine kept the turn";
    }
    ReportWait("an engine that stops reading", probe.LongestLateMs());
    EXPECT_LE(probe.LongestLateMs(), kWindowBoundMs);
    CloseWindow(document);
    ExpectEngineGone();
}

// Every request of the GTP client, left unanswered by the engine: none holds the window.
// The game reaches each request as a user reaches it: a handicap game given to the engine
// through the Play menu, the player's clicks, an answer on an occupied point (the engine
// takes it back and is asked again), the engine's pass and the player's, the count, and
// the window closed.
TEST_F(WindowResponsivenessTest, NoEngineRequestHoldsTheWindow) {
    ASSERT_NE(Launch(), nullptr);
    for (const GtpClientCommand& command : kGtpClientCommands) {
        SCOPED_TRACE(command.name);
        TempFolder folder;
        const std::string engine = ListMute(folder, std::string(command.name) + " 0 - E5 C7 G5 pass");
        auto silent = [&] { return Asked(engine, command.name); };
        // Each step goes on until its answer is there, or the request left unanswered is out.
        auto step = [&](const std::function<bool()>& answered) {
            return RunUntil([&] { return answered() || silent(); }, kHungMs) && !silent();
        };
        WindowLatencyProbe probe;
        KovaldiDocument* document =
            OpenGameAgainstMute(folder, "KM[0.5]RU[Japanese]HA[2]AB[cg][gc]PL[W]PB[Human]PW[Mute]TM[600]");
        ASSERT_NE(document, nullptr);
        GameContest& record = document->tab()->Record();
        auto whiteAnswered = [&](Point p) {
            return step([&] { return record.CurrentNode()->MovePoint() == p && MoveColor(record.CurrentNode()) == 2; });
        };
        if (whiteAnswered(kE5)) {
            Click(document, kC7);
            if (whiteAnswered(kG5)) {
                Click(document, kC5);
                if (whiteAnswered(kPass)) {
                    ASSERT_TRUE(ChooseMenuItemIn(document, kPassCommand));
                    step([&] { return CountCommands(engine, "final_status_list") == 3; });
                }
            }
        }
        // The request left unanswered holds what the engine does; the window goes on.
        RunUntil([] { return false; }, 1000);
        CloseWindow(document);
        ExpectEngineGone();
        EXPECT_TRUE(silent()) << "the request was never made";
        ReportWait(command.name, probe.LongestLateMs());
        EXPECT_LE(probe.LongestLateMs(), kWindowBoundMs);
        TakeExpectedAlerts({});
    }
}

}  // namespace
