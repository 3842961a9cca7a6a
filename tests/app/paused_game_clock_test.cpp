// A game against the computer that is paused and resumed keeps what each side spent: on
// the clock shown, in the record and in the file. The side to move's clock never rises
// when the user steps back and forth, goes to the start and the end, back and forward
// through the visited moves, to another game of the list and back, stops the thinking or
// replays, and then resumes play; a player whose time has run out stays out of time; an
// engine paused while it thinks is charged what it thought. Played as a user plays: a
// record with a short clock opened, Play ▸ Resume Play, the keys, the menus, clicks on the
// board and the games list, on the document's own timer.
#include <gtest/gtest.h>

#include <QTableView>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "app/cg_player_view.h"
#include "app/cg_time_left.h"
#include "app/games_and_board_view.h"
#include "app/mg_list_view.h"
#include "core/command/games_tab.h"
#include "core/engine/game_contest.h"
#include "core/record/kv_time_record.h"
#include "core/tree/property_ids.h"
#include "fake_engine_game_fixture.h"
#include "record/record_test_support.h"

namespace {

using namespace fake_engine_game;

constexpr int kStopThinking = 4084;
constexpr int kReplayMode = 3465;
constexpr int kVisitedBack = 4331;
constexpr int kVisitedForward = 4332;
constexpr int kSave = 4911;
constexpr int kTextBlackOutOfTime = 6790;

// A GTP engine that answers the genmove counted n over all its runs with the n-th of its
// further arguments, after thinking $1 seconds over the first one. Every command it reads
// goes to a log beside it.
const char* const kAnswererScript = R"sh(#!/bin/sh
slow=$1; shift
while read -r id cmd rest; do
  echo "$cmd $rest" >> "$0.log"
  case "$cmd" in
    name) printf '=%s Answerer\n\n' "$id" ;;
    version) printf '=%s 1\n\n' "$id" ;;
    known_command) printf '=%s true\n\n' "$id" ;;
    quit) printf '=%s\n\n' "$id"; exit 0 ;;
    genmove)
      n=$(grep -c '^genmove' "$0.log")
      [ "$n" -eq 1 ] && sleep "$slow"
      i=0; answer=pass
      for a in "$@"; do i=$((i + 1)); answer=$a; [ $i -ge $n ] && break; done
      printf '=%s %s\n\n' "$id" "$answer" ;;
    *) printf '=%s\n\n' "$id" ;;
  esac
done
)sh";

// Black (C7) and White (G3) have moved; Black is to move with blackSeconds left, White has
// 600 s. A second game follows in the file.
std::string Record(int blackSeconds) {
    return "(;GM[1]FF[4]SZ[9]KM[6.5]PB[Human]PW[Answerer]TM[600]BL[600]WL[600];B[cc]BL[" +
           std::to_string(blackSeconds) + "];W[gg]WL[599])(;GM[1]FF[4]SZ[9]KM[6.5]PB[Ann]PW[Bob];B[ee])";
}

class PausedGameClockTest : public FakeEngineGameTest {
protected:
    static QString ClockShown(KovaldiDocument* document, int color) {
        CgPlayerView* view = document->gamesWithBoard()->playerView();
        return (color == 1 ? view->blackTimeLeft() : view->whiteTimeLeft())->text();
    }
    static GameContest& Contest(KovaldiDocument* document) { return document->tab()->Record(); }
    // The record opened at the end of its first game, the engine listed; the game is not
    // played yet.
    KovaldiDocument* OpenGame(const TempFolder& folder, int blackSeconds, const char* engineOptions) {
        ListEngine(folder, "Answerer", kAnswererScript, engineOptions);
        KovaldiDocument* document = Open(folder.Write("paused.sgf", Record(blackSeconds)));
        if (document == nullptr) return nullptr;
        GameContest& record = Contest(document);
        if (record.CurrentNode() != nullptr && record.CurrentNode()->FirstSon() != nullptr) Key(document, Qt::Key_End);
        EXPECT_EQ(record.CurrentNode()->MovePoint(), kG3);
        return document;
    }
    void Resume(KovaldiDocument* document) {
        ASSERT_TRUE(ChooseMenuItemIn(document, kResumePlay));
        ASSERT_EQ(Contest(document).clock.GetClockState(), 1) << "the game does not run";
    }
    void CloseDocument(KovaldiDocument* document) {
        Contest(document).StopClock();
        Settle();
        TakeExpectedAlerts({});
        document->setDirty(false);
        document->documentWindow()->close();
        Settle();
    }
};

// Black's clock runs out (no loss on time): after a step back and forth it still shows
// it, and resumed, Black's next move is written with a time run out.
TEST_F(PausedGameClockTest, APlayerOutOfTimeStaysOutOfTime) {
    ASSERT_NE(Launch(), nullptr);
    TempFolder folder;
    KovaldiDocument* document = OpenGame(folder, 1, "0 G7 C5");
    ASSERT_NE(document, nullptr);
    GameContest& record = Contest(document);
    Node* end = record.CurrentNode();
    {
        ExpectedMessage outOfTime(kTextBlackOutOfTime, QString());
        Resume(document);
        ASSERT_TRUE(outOfTime.Wait(30000)) << "Black's time never ran out";
    }
    ASSERT_TRUE(RunUntil([&] { return ClockShown(document, 1) == QStringLiteral(" (0:00)"); }, 5000))
        << ClockShown(document, 1).toStdString();

    Key(document, Qt::Key_Left);
    EXPECT_NE(record.clock.GetClockState(), 1) << "stepping back did not pause the game";
    Key(document, Qt::Key_Right);
    ASSERT_EQ(record.CurrentNode(), end);
    Settle();
    EXPECT_EQ(ClockShown(document, 1), QStringLiteral(" (0:00)")) << "Black has time again";
    EXPECT_LT(record.clock.TimeLeftOf(1), 0);
    EXPECT_LT(GetTimeLeftAtNode(end)[0], 0) << "the record gives Black time again";

    Resume(document);
    Click(document, kC3);
    Node* black = record.CurrentNode();
    ASSERT_EQ(black->Father(), end);
    ASSERT_EQ(black->MovePoint(), kC3);
    ASSERT_TRUE(black->HasProperty(kIdBL));
    EXPECT_LT(black->GetInt(kIdBL), 0) << "Black played on a fresh clock";
    ASSERT_TRUE(RunUntil([&] { return record.CurrentNode() != black; }, 30000)) << "White never answered";
    CloseDocument(document);
}

// On Black's turn the clock runs; the game is left and resumed in each way a user leaves
// it. The time Black has left never rises: not on the clock, not in the record, not in
// Black's next move; and the file has changed.
TEST_F(PausedGameClockTest, TheClockOfTheSideToMoveDoesNotRiseAcrossAPause) {
    ASSERT_NE(Launch(), nullptr);
    struct Way {
        const char* name;
        std::function<void(KovaldiDocument*)> leaveAndComeBack;
    };
    const Way ways[] = {
        {"Left and Right",
         [](KovaldiDocument* d) {
             Key(d, Qt::Key_Left);
             Key(d, Qt::Key_Right);
         }},
        {"Home and End",
         [](KovaldiDocument* d) {
             Key(d, Qt::Key_Home);
             Key(d, Qt::Key_End);
         }},
        {"back and forward through the visited moves",
         [this](KovaldiDocument* d) {
             ASSERT_TRUE(ChooseMenuItemIn(d, kVisitedBack));
             ASSERT_TRUE(ChooseMenuItemIn(d, kVisitedForward));
         }},
        {"the other game in the list, and back",
         [](KovaldiDocument* d) {
             ClickGameRow(d, 1);
             ClickGameRow(d, 0);
         }},
        {"Stop Thinking",
         [this](KovaldiDocument* d) { ASSERT_TRUE(ChooseMenuItemIn(d, kStopThinking)); }},
        {"Replay mode, Left and Right",
         [this](KovaldiDocument* d) {
             ASSERT_TRUE(ChooseMenuItemIn(d, kReplayMode));
             Key(d, Qt::Key_Left);
             Key(d, Qt::Key_Right);
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        TempFolder folder;
        KovaldiDocument* document = OpenGame(folder, 600, "0 G7 C5");
        ASSERT_NE(document, nullptr);
        GameContest& record = Contest(document);
        Node* end = record.CurrentNode();
        // Back and forward needs a visited move behind the end.
        Key(document, Qt::Key_Left);
        Key(document, Qt::Key_Right);
        ASSERT_FALSE(document->tab()->IsDirty());
        Resume(document);
        ASSERT_TRUE(RunUntil([&] { return record.clock.TimeLeftOf(1) <= 600000 - 300; }, 10000))
            << "Black's clock does not run";
        const int left = record.clock.TimeLeftOf(1);

        way.leaveAndComeBack(document);
        ASSERT_EQ(record.CurrentNode(), end);
        EXPECT_NE(record.clock.GetClockState(), 1) << "the game was not paused";
        EXPECT_LE(record.clock.TimeLeftOf(1), left) << "Black's time rose on the clock";
        EXPECT_LE(GetTimeLeftAtNode(end)[0], left) << "Black's time rose in the record";
        EXPECT_EQ(record.clock.TimeLeftOf(2), 599000) << "White was charged for Black";
        EXPECT_TRUE(document->tab()->IsDirty()) << "the time kept is no change of the file";

        Resume(document);
        Click(document, kC3);
        Node* black = record.CurrentNode();
        ASSERT_EQ(black->Father(), end);
        ASSERT_TRUE(black->HasProperty(kIdBL));
        EXPECT_LE(black->GetInt(kIdBL), left) << "Black's move was written with time given back";
        ASSERT_TRUE(RunUntil([&] { return record.CurrentNode() != black; }, 30000)) << "White never answered";
        CloseDocument(document);
    }
}

// White's engine thinks; the game is paused with a step back, shown again and resumed:
// the engine's answer is written with no more time than White had at the pause.
TEST_F(PausedGameClockTest, AnEnginePausedWhileItThinksIsChargedWhatItThought) {
    ASSERT_NE(Launch(), nullptr);
    TempFolder folder;
    KovaldiDocument* document = OpenGame(folder, 600, "3 G7 C5");
    ASSERT_NE(document, nullptr);
    GameContest& record = Contest(document);
    Resume(document);
    Click(document, kC3);
    Node* black = record.CurrentNode();
    ASSERT_EQ(black->MovePoint(), kC3);
    ASSERT_TRUE(RunUntil([&] { return record.clock.TimeLeftOf(2) <= 599000 - 500; }, 10000))
        << "White's clock does not run";
    ASSERT_EQ(record.CurrentNode(), black) << "the engine answered before the pause";
    const int left = record.clock.TimeLeftOf(2);

    Key(document, Qt::Key_Left);
    EXPECT_NE(record.clock.GetClockState(), 1) << "stepping back did not pause the game";
    Key(document, Qt::Key_Right);
    ASSERT_EQ(record.CurrentNode(), black);
    EXPECT_LE(record.clock.TimeLeftOf(2), left) << "White's time rose on the clock";
    EXPECT_LE(GetTimeLeftAtNode(black)[1], left) << "White's time rose in the record";

    Resume(document);
    ASSERT_TRUE(RunUntil([&] { return record.CurrentNode() != black; }, 30000)) << "White never answered";
    Node* white = record.CurrentNode();
    ASSERT_EQ(white->Father(), black);
    ASSERT_EQ(white->MovePoint(), kC5) << "not the engine's answer after the pause";
    ASSERT_TRUE(white->HasProperty(kIdWL));
    EXPECT_LE(white->GetInt(kIdWL), left) << "the engine's thinking before the pause was given back";
    CloseDocument(document);
}

// Saved while Black thinks, the file holds the time Black has spent so far.
TEST_F(PausedGameClockTest, ASaveWhileTheClockRunsHoldsWhatWasSpent) {
    ASSERT_NE(Launch(), nullptr);
    TempFolder folder;
    KovaldiDocument* document = OpenGame(folder, 600, "0 G7 C5");
    ASSERT_NE(document, nullptr);
    GameContest& record = Contest(document);
    Resume(document);
    ASSERT_TRUE(RunUntil([&] { return record.clock.TimeLeftOf(1) <= 600000 - 300; }, 10000))
        << "Black's clock does not run";
    const int left = record.clock.TimeLeftOf(1);
    ASSERT_TRUE(ChooseMenuItemIn(document, kSave));
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_EQ(record.clock.GetClockState(), 1) << "saving stopped the game";

    std::vector<Node*> saved = record_test::ReadText(TempFolder::Read(folder.File("paused.sgf")));
    ASSERT_EQ(saved.size(), 2u);
    Node* end = saved.front();
    while (end->FirstSon() != nullptr) end = end->FirstSon();
    ASSERT_EQ(end->MovePoint(), kG3);
    // The file keeps tenths of a second.
    EXPECT_LE(GetTimeLeftAtNode(end)[0], left + 50) << "the file gives Black back the time spent";
    EXPECT_EQ(GetTimeLeftAtNode(end)[1], 599000);
    record_test::FreeGames(saved);
    CloseDocument(document);
}

}  // namespace
