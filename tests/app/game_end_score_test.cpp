// The end of a game against a GTP engine: the count on the screen is the result Done
// writes, whatever the engine answers and whenever. A record whose walls leave nothing to
// play, given to the engine through Play ▸ Computer Plays; the engine passes, the player
// passes from the Play menu, the count opens while the engine is asked for the score, and
// the player counts with clicks on the board and Play ▸ Done, on the document's own timers.
// Black has walled off the left two columns, White the right five; a white stone lies at
// A9 in Black's corner, which the count proposes dead. Under Japanese rules with komi 6.5:
// W+32.5 with A9 dead (Black has its point and the prisoner), W+51.5 with it alive.
#include <gtest/gtest.h>

#include <string>

#include "app/cg_player_label.h"
#include "app/cg_player_view.h"
#include "app/cg_time_left.h"
#include "app/document_engines.h"
#include "app/games_and_board_view.h"
#include "core/command/games_tab.h"
#include "core/engine/game_contest.h"
#include "core/gtp/gtp_computer_play.h"
#include "core/gtp/gtp_connection.h"
#include "core/tree/property_ids.h"
#include "fake_engine_game_fixture.h"

namespace {

using namespace fake_engine_game;

constexpr int kPassCommand = 4080;
constexpr int kScoringDone = 4627;
constexpr int kTextAskedForTheScore = 6770;
constexpr int kTextNoScoreCame = 6772;
constexpr int kTextMarkingChangedFirst = 6773;
constexpr int kTextEngineDeadStonesMarked = 6774;
constexpr int kTextEngineDeadStonesMarkedItsScore = 6775;
constexpr int kTextComputersColorPaused = 6776;
constexpr int kTextEngineScoreWithoutDeadStones = 6777;
constexpr Point kA9 = MakePoint(0, 0);
// Only a test that hangs waits this long.
constexpr int kHungMs = 60000;

// A GTP engine that answers final_score after $1 seconds with $2 ("fail": an error at once)
// and lists $3 as its dead stones ("-": none), final_status_list as $4 says: "list", or
// "unknown" (it says it does not know the command), "error" (an error reply) or "silent" (no
// answer). It answers the n-th genmove of its runs with the n-th of its further arguments,
// and passes when there is none. Every command it reads goes to a log beside it.
const char* const kCounterScript = R"sh(#!/bin/sh
delay=$1; score=$2; dead=$3; status=$4; shift 4
[ "$dead" = - ] && dead=""
while read -r id cmd rest; do
  echo "$cmd $rest" >> "$0.log"
  case "$cmd" in
    name) printf '=%s Counter\n\n' "$id" ;;
    version) printf '=%s 1\n\n' "$id" ;;
    known_command)
      if [ "$rest" = final_status_list ] && [ "$status" = unknown ]; then printf '=%s false\n\n' "$id"
      else printf '=%s true\n\n' "$id"; fi ;;
    quit) printf '=%s\n\n' "$id"; exit 0 ;;
    genmove)
      n=$(grep -c '^genmove' "$0.log"); i=0; answer=pass
      for a in "$@"; do i=$((i + 1)); [ $i -eq $n ] && answer=$a; done
      printf '=%s %s\n\n' "$id" "$answer" ;;
    final_score)
      if [ "$score" = fail ]; then printf '?%s cannot score\n\n' "$id"; continue; fi
      sleep "$delay"; printf '=%s %s\n\n' "$id" "$score" ;;
    final_status_list)
      case "$status" in
        error) printf '?%s cannot list\n\n' "$id" ;;
        silent) ;;
        *) if [ "$rest" = dead ]; then printf '=%s %s\n\n' "$id" "$dead"; else printf '=%s\n\n' "$id"; fi ;;
      esac ;;
    *) printf '=%s\n\n' "$id" ;;
  esac
done
)sh";

// What the player does while the engine counts.
enum class Meanwhile {
    kNothing,
    kClickA9,  // turns the stone the count proposed dead alive
    kDone,
};

class GameEndScoreTest : public FakeEngineGameTest {
protected:
    // The record opened, White given to the engine, its pass and the player's: the count is
    // open and the engine asked. The engine's replies to the count are waited for
    // scoringMs. The document; null when that did not happen.
    KovaldiDocument* EndTheGame(const TempFolder& folder, const std::string& engine, int scoringMs = 0) {
        KovaldiDocument* document = Open(folder.Write(
            "walls.sgf", "(;GM[1]FF[4]SZ[9]KM[6.5]RU[Japanese]PL[W]PB[Human]PW[Counter]TM[600]"
                         "AB[ca][cb][cc][cd][ce][cf][cg][ch][ci]AW[aa][da][db][dc][dd][de][df][dg][dh][di])"));
        if (document == nullptr) return nullptr;
        GamesTab* tab = document->tab();
        EXPECT_TRUE(ChooseMenuItemIn(document, kComputerPlaysWhite));
        if (!RunUntil([&] { return tab->Record().CurrentNode()->MovePoint() == kPass; }, kHungMs)) return nullptr;
        if (scoringMs > 0) {
            // Set while the engine waits: the count is asked of it after the player's pass.
            auto* engines = dynamic_cast<GtpComputerPlay*>(document->engines()->Controller(2));
            if (engines == nullptr || engines->Connection() == nullptr) return nullptr;
            engines->Connection()->scoringTimeout = scoringMs;
        }
        EXPECT_TRUE(ChooseMenuItemIn(document, kPassCommand));
        if (tab->ContestMode() != kModeAnalysis) return nullptr;
        if (!RunUntil([&] { return CountCommands(engine, "final_score") > 0; }, kHungMs)) return nullptr;
        return document;
    }
    // What the player bar shows in the place of White's clock.
    static QString WhiteStatus(KovaldiDocument* document) {
        return document->gamesWithBoard()->playerView()->whiteTimeLeft()->text();
    }
    // The count the player bar shows beside the winner's name as a result text ("B+3.5",
    // "W+12"); empty when it shows none.
    static std::string CountShown(KovaldiDocument* document) {
        CgPlayerView* bar = document->gamesWithBoard()->playerView();
        for (int color : {1, 2}) {
            const QString name = (color == 1 ? bar->blackPlayerLabel() : bar->whitePlayerLabel())->text();
            const qsizetype plus = name.lastIndexOf(QStringLiteral(" +"));
            if (plus < 0) continue;
            QString margin = name.mid(plus + 2).trimmed();
            const bool half = margin.endsWith(QChar(0x00BD));
            if (half) margin.chop(1);
            return std::string(color == 1 ? "B+" : "W+") + (margin.isEmpty() ? "0" : margin.toStdString()) +
                   (half ? ".5" : "");
        }
        return {};
    }
    static std::string Result(KovaldiDocument* document) {
        String8 result;
        Node* root = document->tab()->Record().CurrentNode()->Root();
        return root->GetText(kIdRE, result) ? std::string(result.Text()) : std::string();
    }
    static bool MarkedDead(KovaldiDocument* document, Point p) {
        PointSet dead;
        document->tab()->Record().CurrentNode()->GetPointSet(kIdDS, dead);
        return dead.Contains(p);
    }
};

// One rule: an answer that comes before the player changed the marking marks exactly the
// engine's dead stones (A9, which the count proposed dead, is alive when the engine lists
// none), and the count over them is shown and written; the engine's own score is told when
// it differs, and what is told of the engine's marking goes once the player changes it. A
// score without the engine's list (it does not know the command, answers it with an error
// or not at all) leaves the count as marked, with the engine's figure told beside it, even
// when that names the other winner. An answer after a change of the marking, after Done or
// after a step back is not used, and the bar no longer says that the engine is asked, at
// once; an engine that gives no score is told in the bar. Done writes the count the bar
// shows.
TEST_F(GameEndScoreTest, TheCountShownIsTheResultWritten) {
    ASSERT_NE(Launch(), nullptr);
    struct Row {
        const char* name;
        const char* engine;     // kCounterScript's options
        Meanwhile meanwhile;
        int told;               // the text in White's clock place once the engine is done; 0: none
        const char* toldScore;  // after that text
        bool clickA9After;      // the player turns A9 over once that is told
        bool a9Dead;            // the marking Done writes
        const char* result;
    };
    const Row rows[] = {
        {"its dead stones, its own score the same", "1 W+51.5 - list", Meanwhile::kNothing,
         kTextEngineDeadStonesMarked, "", false, false, "W+51.5"},
        {"its own score otherwise", "1 W+12.5 - list", Meanwhile::kNothing, kTextEngineDeadStonesMarkedItsScore,
         " W+12.5", false, false, "W+51.5"},
        {"its dead stones as proposed", "1 W+32.5 A9 list", Meanwhile::kNothing, kTextEngineDeadStonesMarked, "",
         false, true, "W+32.5"},
        {"the marking changed after its answer", "1 W+32.5 A9 list", Meanwhile::kNothing,
         kTextEngineDeadStonesMarked, "", true, false, "W+51.5"},
        {"the marking changed before its answer", "3 W+32.5 A9 list", Meanwhile::kClickA9, kTextMarkingChangedFirst,
         "", false, false, "W+51.5"},
        {"its answer after the player's Done", "3 W+51.5 - list", Meanwhile::kDone, 0, "", false, true, "W+32.5"},
        {"no score", "0 fail - list", Meanwhile::kNothing, kTextNoScoreCame, "", false, true, "W+32.5"},
        {"a score, and it does not know the list", "1 B+20.5 - unknown", Meanwhile::kNothing,
         kTextEngineScoreWithoutDeadStones, " B+20.5", false, true, "W+32.5"},
        {"a score, and an error for the list", "1 B+20.5 - error", Meanwhile::kNothing,
         kTextEngineScoreWithoutDeadStones, " B+20.5", false, true, "W+32.5"},
        {"a score, and no answer for the list", "0 B+20.5 - silent", Meanwhile::kNothing,
         kTextEngineScoreWithoutDeadStones, " B+20.5", false, true, "W+32.5"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const std::string engine = ListEngine(folder, "Counter", kCounterScript, row.engine);
        // An engine that never answers is waited for a moment only.
        const bool silent = std::string(row.engine).find("silent") != std::string::npos;
        KovaldiDocument* document = EndTheGame(folder, engine, silent ? 1500 : 0);
        ASSERT_NE(document, nullptr) << "the game did not end with the engine asked";
        GamesTab* tab = document->tab();
        Node* counted = tab->Record().CurrentNode();
        ASSERT_TRUE(MarkedDead(document, kA9)) << "the count does not propose A9 dead";
        const bool noScore = std::string(row.engine).find("fail") != std::string::npos;
        if (!noScore) {
            EXPECT_EQ(WhiteStatus(document), Text(kTextAskedForTheScore));
        }
        switch (row.meanwhile) {
            case Meanwhile::kNothing: break;
            case Meanwhile::kClickA9:
                Click(document, kA9);
                ASSERT_FALSE(MarkedDead(document, kA9)) << "the click did not turn A9 alive";
                EXPECT_EQ(WhiteStatus(document).toStdString(), Text(kTextMarkingChangedFirst).toStdString())
                    << "not told at once";
                break;
            case Meanwhile::kDone:
                ASSERT_TRUE(ChooseMenuItemIn(document, kScoringDone));
                EXPECT_NE(WhiteStatus(document), Text(kTextAskedForTheScore)) << "still asked after Done";
                break;
        }
        if (row.told != 0) {
            const QString told = Text(row.told) + QString::fromUtf8(row.toldScore);
            EXPECT_TRUE(RunUntil([&] { return WhiteStatus(document) == told; }, kHungMs))
                << WhiteStatus(document).toStdString();
            if (row.clickA9After) {
                Click(document, kA9);
                EXPECT_NE(WhiteStatus(document), told) << "still told after the player turned A9 over";
            }
        }
        // An answer still to come comes within the engine's delay.
        if (row.meanwhile != Meanwhile::kNothing) RunUntil([] { return false; }, 3500);
        EXPECT_NE(WhiteStatus(document), Text(kTextAskedForTheScore));
        EXPECT_EQ(tab->Record().CurrentNode(), counted);
        EXPECT_EQ(MarkedDead(document, kA9), row.a9Dead);
        const std::string shown = CountShown(document);
        EXPECT_EQ(shown, row.result) << "the count shown";
        if (row.meanwhile != Meanwhile::kDone) {
            EXPECT_EQ(Result(document), "") << "a result before Done";
            ASSERT_TRUE(ChooseMenuItemIn(document, kScoringDone));
        }
        EXPECT_EQ(Result(document), shown) << "Done wrote another result than the count shown";
        CloseGame(document);
        EXPECT_TRUE(RunUntil([] { return NoChildLeft(); }, 10000)) << "the engine lives on";
    }
}

// A step back while the engine counts leaves the count: the bar no longer says that the
// engine is asked, nor that the player changed the marking, and the engine's answer, when it
// comes, changes nothing. Back at the end, Done writes the count shown, the one proposed.
TEST_F(GameEndScoreTest, AStepBackWhileTheEngineCountsDropsItsAnswer) {
    ASSERT_NE(Launch(), nullptr);
    TempFolder folder;
    const std::string engine = ListEngine(folder, "Counter", kCounterScript, "2 W+51.5 - list");
    KovaldiDocument* document = EndTheGame(folder, engine);
    ASSERT_NE(document, nullptr) << "the game did not end with the engine asked";
    GamesTab* tab = document->tab();
    Node* counted = tab->Record().CurrentNode();
    EXPECT_EQ(WhiteStatus(document), Text(kTextAskedForTheScore));
    Key(document, Qt::Key_Left);
    ASSERT_NE(tab->Record().CurrentNode(), counted) << "Left did not step back";
    EXPECT_NE(WhiteStatus(document), Text(kTextAskedForTheScore)) << "still asked after a step back";
    EXPECT_NE(WhiteStatus(document).toStdString(), Text(kTextMarkingChangedFirst).toStdString())
        << "the step back told as a change of the marking";
    RunUntil([] { return false; }, 3000);
    EXPECT_NE(WhiteStatus(document), Text(kTextAskedForTheScore));
    EXPECT_EQ(Result(document), "");
    Key(document, Qt::Key_Right);
    ASSERT_EQ(tab->Record().CurrentNode(), counted);
    EXPECT_TRUE(MarkedDead(document, kA9)) << "the engine's late answer changed the marking";
    const std::string shown = CountShown(document);
    EXPECT_EQ(shown, "W+32.5");
    ASSERT_TRUE(ChooseMenuItemIn(document, kScoringDone));
    EXPECT_EQ(Result(document), shown);
    CloseGame(document);
    EXPECT_TRUE(RunUntil([] { return NoChildLeft(); }, 10000)) << "the engine lives on";
}

// After the end by passes (the engine's pass, then the player's) a step back shows the
// engine's turn: a click there plays nothing and says why, at the position after both
// passes and after the player's last move alike. Resume Play from the engine's turn asks
// the engine, whose answer is played.
TEST_F(GameEndScoreTest, AfterTheEndAClickNeverPlaysTheEnginesColour) {
    ASSERT_NE(Launch(), nullptr);
    TempFolder folder;
    const std::string engine = ListEngine(folder, "Counter", kCounterScript, "0 W+3.5 - list G7");
    KovaldiDocument* document = NewGameAgainst(QStringLiteral("Counter"));
    ASSERT_NE(document, nullptr);
    GameContest& record = document->tab()->Record();
    Click(document, kC3);
    ASSERT_TRUE(RunUntil([&] { return record.CurrentNode()->MovePoint() == kG7; }, kHungMs)) << "White never answered";
    Click(document, kE5);
    ASSERT_TRUE(RunUntil([&] { return record.CurrentNode()->MovePoint() == kPass; }, kHungMs)) << "White did not pass";
    ASSERT_TRUE(ChooseMenuItemIn(document, kPassCommand));
    ASSERT_EQ(document->tab()->ContestMode(), kModeAnalysis) << "the count did not open";
    Node* blackMove = record.CurrentNode()->Father()->Father()->Father();
    ASSERT_EQ(blackMove->MovePoint(), kE5);
    // Steps back from the count: to the position after both passes, then two more to the
    // one after the player's last move.
    for (int steps : {1, 2}) {
        SCOPED_TRACE(steps == 1 ? "after both passes" : "after the player's last move");
        for (int i = 0; i < steps; ++i) Key(document, Qt::Key_Left);
        Node* shown = record.CurrentNode();
        ASSERT_EQ(record.ToPlay(), 2) << "not the engine's turn";
        const int sons = shown->NumSons();
        {
            ExpectedMessage why(kTextComputersColorPaused, QString());
            Click(document, kC7);
            EXPECT_TRUE(why.Wait());
        }
        EXPECT_EQ(record.CurrentNode(), shown);
        EXPECT_EQ(shown->NumSons(), sons) << "the click added a move";
        EXPECT_EQ(document->tab()->Board().GetColor(kC7), 0) << "a stone of the engine's colour";
        EXPECT_NE(record.clock.GetClockState(), 1) << "the click started the clock";
    }
    ASSERT_EQ(record.CurrentNode(), blackMove);
    const int asked = CountCommands(engine, "genmove");
    ASSERT_TRUE(ChooseMenuItemIn(document, kResumePlay));
    EXPECT_TRUE(RunUntil([&] { return record.CurrentNode()->Father() == blackMove; }, kHungMs))
        << "the engine was not asked";
    EXPECT_EQ(CountCommands(engine, "genmove"), asked + 1);
    EXPECT_EQ(MoveColor(record.CurrentNode()), 2);
    CloseGame(document);
}

// Play ▸ Resume Play while the engine counts goes on from the end shown: the count and the
// request end at once (the bar no longer says that the engine is asked, and the count's
// marks go), and the engine, whose turn it is after the player's pass, is asked for its
// move, which is played; the player's click then plays on.
TEST_F(GameEndScoreTest, ResumePlayWhileTheEngineCountsAsksTheEngineToMove) {
    constexpr Point kEnginesG5 = MakePoint(4, 6);
    constexpr Point kPlayersA5 = MakePoint(4, 0);
    ASSERT_NE(Launch(), nullptr);
    TempFolder folder;
    const std::string engine = ListEngine(folder, "Counter", kCounterScript, "3 W+51.5 - list pass G5");
    KovaldiDocument* document = EndTheGame(folder, engine);
    ASSERT_NE(document, nullptr) << "the game did not end with the engine asked";
    GamesTab* tab = document->tab();
    GameContest& record = tab->Record();
    Node* counted = record.CurrentNode();
    EXPECT_EQ(WhiteStatus(document), Text(kTextAskedForTheScore));
    ASSERT_EQ(record.ToPlay(), 2);
    ASSERT_TRUE(ChooseMenuItemIn(document, kResumePlay));
    EXPECT_NE(WhiteStatus(document).toStdString(), Text(kTextAskedForTheScore).toStdString())
        << "still asked after Resume Play";
    EXPECT_EQ(tab->ContestMode(), kModePlaying);
    EXPECT_EQ(record.clock.GetClockState(), 1);
    EXPECT_FALSE(counted->HasProperty(kIdDS)) << "the count's marks stay in the game";
    ASSERT_TRUE(RunUntil([&] { return record.CurrentNode() != counted; }, kHungMs)) << "the engine was not asked";
    EXPECT_EQ(record.CurrentNode()->Father(), counted);
    EXPECT_EQ(record.CurrentNode()->MovePoint(), kEnginesG5);
    EXPECT_EQ(MoveColor(record.CurrentNode()), 2);
    EXPECT_EQ(CountCommands(engine, "genmove"), 2);
    EXPECT_EQ(record.clock.GetClockState(), 1) << "the game does not go on";
    Node* answered = record.CurrentNode();
    Click(document, kPlayersA5);
    EXPECT_EQ(record.CurrentNode()->Father(), answered) << "the player's click played nothing";
    EXPECT_EQ(MoveColor(record.CurrentNode()), 1);
    EXPECT_EQ(Result(document), "");
    CloseGame(document);
    EXPECT_TRUE(RunUntil([] { return NoChildLeft(); }, 10000)) << "an engine lives on";
}

}  // namespace
