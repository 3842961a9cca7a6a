// An engine that is gone owns no turn: one that ends in the middle of a game, answers with
// text that is no GTP reply or with an error, refuses a move of the game, or does not
// answer before its time is up hands its colour to the user at once, with the clock
// stopped and one message that says so, names Play ▸ Computer Plays and tells what
// happened. The engine is reaped; a click then plays its
// colour, and Computer Plays starts a new engine that plays on. The time the failed engine
// spent stays charged: on the clock, in the record, and in what the new engine is told; a
// colour out of time stays out of time. Played as a user plays:
// the New Game sheet with its default (timed) settings, or a record with a short clock
// opened and given to the computer through the Play menu; clicks on the board, the
// document's own timer and the answers coming back through the event loop.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/cg_player_view.h"
#include "app/cg_time_left.h"
#include "app/document_engines.h"
#include "app/games_and_board_view.h"
#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/command/games_tab.h"
#include "core/engine/game_contest.h"
#include "core/record/kv_time_record.h"
#include "core/tree/property_ids.h"
#include "fake_engine_game_fixture.h"

namespace {

using namespace fake_engine_game;

constexpr int kTextWhiteEngineFailed = 6769;
constexpr int kTextWhiteOutOfTime = 6791;

// A GTP engine that fails once, after a second's thought, at the genmove counted by $2
// over all its runs, as $1 says: "exit" ends with a message on its error output, "babble"
// answers with text that is no GTP reply, "sleep" never answers, "error" answers with an
// error; "refuseplay" refuses instead the moves it is told in its first run once it has
// answered the genmove before. The genmove counted n is otherwise answered with the n-th
// of its further arguments. Every command it reads goes to a log beside it.
const char* const kFailerScript = R"sh(#!/bin/sh
mode=$1; at=$2; shift 2
while read -r id cmd rest; do
  echo "$cmd $rest" >> "$0.log"
  case "$cmd" in
    name) printf '=%s Failer\n\n' "$id" ;;
    version) printf '=%s 1\n\n' "$id" ;;
    known_command) printf '=%s true\n\n' "$id" ;;
    quit) printf '=%s\n\n' "$id"; exit 0 ;;
    genmove)
      n=$(grep -c '^genmove' "$0.log")
      if [ "$n" -eq "$at" ] && [ "$mode" != refuseplay ]; then
        sleep 1
        case "$mode" in
          exit) echo "failer: out of memory" >&2; exit 3 ;;
          babble) printf 'thinking about %s\n\n' "$rest" ;;
          sleep) sleep 600 ;;
          error) printf '?%s cannot\n\n' "$id" ;;
        esac
      else
        i=0; answer=pass
        for a in "$@"; do i=$((i + 1)); answer=$a; [ $i -ge $n ] && break; done
        printf '=%s %s\n\n' "$id" "$answer"
      fi ;;
    play)
      if [ "$mode" = refuseplay ] && [ "$(grep -c '^name' "$0.log")" -eq 1 ] &&
         [ "$(grep -c '^genmove' "$0.log")" -eq $((at - 1)) ]; then
        sleep 1; printf '?%s illegal move\n\n' "$id"
      else
        printf '=%s\n\n' "$id"
      fi ;;
    *) printf '=%s\n\n' "$id" ;;
  esac
done
)sh";

class FailedEngineTest : public FakeEngineGameTest {
protected:
    // White's clock as the player bar shows it.
    static QString WhiteClock(KovaldiDocument* document) {
        return document->gamesWithBoard()->playerView()->whiteTimeLeft()->text();
    }
    // The seconds of time left the engine's latest run was last told for White; -1 when
    // it was told none.
    static int LastWhiteTimeLeft(const std::string& engine) {
        const std::string log = TempFolder::Read(engine + ".log");
        const size_t run = log.rfind("name \n");
        const size_t at = log.rfind("time_left W ");
        if (at == std::string::npos || (run != std::string::npos && at < run)) return -1;
        return std::atoi(log.c_str() + at + std::strlen("time_left W "));
    }
    // White's engine has just been asked for a move it will not give. One message hands
    // White back, naming the engine and what happened; the engine is gone and the clock
    // stands, with the second it thought charged to White. A click plays White at G3;
    // Computer Plays > White starts a new engine, told the time White has left, which
    // answers Black's next move, C7, with C5.
    void HandedBackAndStartedAgain(KovaldiDocument* document, const std::string& engine, const QString& fault) {
        GameContest& record = document->tab()->Record();
        Node* asked = record.CurrentNode();
        const int whiteLeftWhenAsked = GetTimeLeftAtNode(asked)[1];
        ASSERT_NE(whiteLeftWhenAsked, -1) << "a game without White's clock";
        {
            ExpectedMessage handedBack(kTextWhiteEngineFailed, QStringLiteral("Failer: ") + fault);
            ASSERT_TRUE(handedBack.Wait(30000)) << "White's engine kept the turn";
            EXPECT_EQ(handedBack.Answered(), 1);
            EXPECT_TRUE(handedBack.Text().startsWith(Shown(kTextWhiteEngineFailed, QStringLiteral("Failer: ") + fault)))
                << handedBack.Text().toStdString();
            EXPECT_TRUE(handedBack.Text().contains(QStringLiteral("Computer Plays")));
        }
        EXPECT_EQ(record.CurrentNode(), asked);
        EXPECT_EQ(record.clock.GetClockState(), 0) << "the clock runs for a colour nobody plays";
        EXPECT_TRUE(RunUntil([&] { return !document->engines()->ClockTicking(); }, 5000)) << "the clock still ticks";
        EXPECT_FALSE(Checked(document, kComputerPlaysWhite));
        EXPECT_TRUE(NoChildLeft()) << "the engine was left behind";
        EXPECT_EQ(CountCommands(engine, "name"), 1);
        const int whiteLeft = record.clock.TimeLeftOf(2);
        EXPECT_LE(whiteLeft, whiteLeftWhenAsked - 1000) << "the second White's engine thought was given back";
        EXPECT_EQ(GetTimeLeftAtNode(asked)[1], whiteLeft) << "the record gives White's time back";
        const bool outOfTime = whiteLeft < 0;
        if (outOfTime) {
            EXPECT_TRUE(RunUntil([&] { return WhiteClock(document) == QStringLiteral(" (0:00)"); }, 5000))
                << WhiteClock(document).toStdString();
        }

        ClickPlaysWhite(document, kG3);
        if (outOfTime) {
            Settle();
            EXPECT_TRUE(RunUntil([&] { return WhiteClock(document) == QStringLiteral(" (0:00)"); }, 5000))
                << "White has time again: " << WhiteClock(document).toStdString();
        }
        // Given back, a new engine plays White.
        EngineAnswersAgain(document, kC7, kC5);
        EXPECT_EQ(CountCommands(engine, "name"), 2) << "the engine was not started again";
        // Told what White's clock held when the new engine was asked, which ran on while it
        // started: no more than White had when handed back, no less than after the answer.
        const int told = LastWhiteTimeLeft(engine);
        EXPECT_LE(told, std::max(0, whiteLeft / 1000)) << "more than White has left";
        EXPECT_GE(told, std::max(0, record.CurrentNode()->GetInt(kIdWL) / 1000)) << "not what White has left";
        if (outOfTime) {
            EXPECT_LT(record.CurrentNode()->GetInt(kIdWL), 0) << "White played on a fresh clock";
        }
        CloseGame(document);
        // The new engine ends off the window's thread, once told to quit.
        EXPECT_TRUE(RunUntil([] { return NoChildLeft(); }, 10000)) << "the engine was left behind";
    }
};

// A game from the New Game sheet: White's engine answers Black's first move, then fails
// at its second, or refuses Black's second move: an error is told with the engine's words.
TEST_F(FailedEngineTest, AnEngineThatFailsMidGameGivesItsColourBack) {
    ASSERT_NE(Launch(), nullptr);
    struct Row {
        const char* name;
        const char* options;
        const char* fault;  // in the message, after the engine's name
    };
    const Row rows[] = {
        {"ends", "exit 2 G7 - C5", "the engine ended unexpectedly"},
        {"answers with text that is no GTP reply", "babble 2 G7 - C5", "the engine's output is not a GTP reply"},
        {"answers its move with an error", "error 2 G7 - C5",
         "the engine answered with an error to \"genmove W\": cannot"},
        {"refuses the player's move", "refuseplay 2 G7 C5",
         "the engine answered with an error to \"play B E5\": illegal move"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const std::string engine = ListEngine(folder, "Failer", kFailerScript, row.options);
        KovaldiDocument* document = NewGameAgainst(QStringLiteral("Failer"));
        ASSERT_NE(document, nullptr);
        GameContest& record = document->tab()->Record();
        Click(document, kC3);
        ASSERT_EQ(record.CurrentNode()->MovePoint(), kC3);
        ASSERT_TRUE(RunUntil([&] { return record.CurrentNode()->MovePoint() == kG7; }, 30000))
            << "White never answered";
        Click(document, kE5);
        ASSERT_EQ(record.CurrentNode()->MovePoint(), kE5);
        HandedBackAndStartedAgain(document, engine, QString::fromUtf8(row.fault));
    }
}

// A record whose White has a second left, given to the engine through Play > Computer
// Plays: the engine thinks on after White's time has run out until it is stopped.
TEST_F(FailedEngineTest, AnEngineStoppedAfterItsTimeRanOutGivesItsColourBack) {
    ASSERT_NE(Launch(), nullptr);
    TempFolder folder;
    const std::string engine = ListEngine(folder, "Failer", kFailerScript, "sleep 1 - C5");
    KovaldiDocument* document =
        Open(folder.Write("short.sgf", "(;GM[1]FF[4]SZ[9]KM[6.5]PB[Human]PW[Failer]TM[600]BL[600]WL[1])"));
    ASSERT_NE(document, nullptr);
    GameContest& record = document->tab()->Record();
    ASSERT_TRUE(ChooseMenuItemIn(document, kComputerPlaysWhite));
    ASSERT_EQ(record.clock.GetClockState(), 1);
    {
        ExpectedMessage outOfTime(kTextWhiteOutOfTime, QString());
        Click(document, kC3);
        ASSERT_EQ(record.CurrentNode()->MovePoint(), kC3);
        ASSERT_TRUE(outOfTime.Wait(30000));
    }
    HandedBackAndStartedAgain(document, engine, QStringLiteral("the engine did not answer in time and was stopped"));
}

}  // namespace
