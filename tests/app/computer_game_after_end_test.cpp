// A game against a GTP engine that has stopped at the engine's turn, in every way the player
// can stop it there: resigned while the engine thinks, ended by the player's pass and
// counted with Done, paused by Stop Thinking while the engine thinks, or shown at an earlier
// move. No click and no Play ▸ Pass puts a move of the engine's colour into it, and Play ▸
// Resign… there resigns the player's colour. A click at an earlier position on the player's
// turn is one thing whether the game ended or was paused: the player's stone goes in as a
// new line, and the engine is asked only after Play ▸ Resume Play. The game is set up with
// File ▸ New Game and played with clicks, on the document's own timers.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QApplication>
#include <QMouseEvent>
#include <QTest>

#include "app/document_engines.h"
#include "app/games_and_board_view.h"
#include "app/mg_board_view.h"
#include "core/command/games_tab.h"
#include "core/engine/cg_computer_play.h"
#include "core/engine/game_contest.h"
#include "core/tree/property_ids.h"
#include "fake_engine_game_fixture.h"
#include "record/record_test_support.h"

namespace computer_game_after_end {
namespace {

using namespace fake_engine_game;

constexpr int kPlayPass = 4080;
constexpr int kPlayDone = 4627;
constexpr int kPlayResign = 4083;
constexpr int kPlayStopThinking = 4084;
constexpr int kPreviousMove = 4089;
constexpr int kResignQuestion = 545;
constexpr int kComputersColourInThisGame = 6776;
// Only a test that hangs waits this long.
constexpr int kWaitMs = 60000;

// A GTP engine that answers the n-th genmove of its runs with its n-th argument, and passes
// when there is none; "think" thinks until it is stopped. It knows no count. Every command
// it reads goes to a log beside it.
const char* const kStopperScript = R"sh(#!/bin/sh
while read -r id cmd rest; do
  echo "$cmd $rest" >> "$0.log"
  case "$cmd" in
    name) printf '=%s Stopper\n\n' "$id" ;;
    version) printf '=%s 1\n\n' "$id" ;;
    known_command) printf '=%s false\n\n' "$id" ;;
    quit) printf '=%s\n\n' "$id"; exit 0 ;;
    genmove)
      n=$(grep -c '^genmove' "$0.log"); i=0; answer=pass
      for a in "$@"; do i=$((i + 1)); [ $i -eq $n ] && answer=$a; done
      if [ "$answer" = think ]; then while :; do sleep 0.05; done; fi
      printf '=%s %s\n\n' "$id" "$answer" ;;
    *) printf '=%s\n\n' "$id" ;;
  esac
done
)sh";

class ComputerGameAfterEndTest : public FakeEngineGameTest {
protected:
    // A new game against the engine, which answers with the arguments: the player plays C3
    // and, once the engine has answered, E5. The document; null when that did not happen.
    KovaldiDocument* PlayTwoMoves(const TempFolder& folder, const char* answers) {
        engine = ListEngine(folder, "Stopper", kStopperScript, answers);
        KovaldiDocument* document = NewGameAgainst(QStringLiteral("Stopper"));
        if (document == nullptr) return nullptr;
        GameContest& record = document->tab()->Record();
        Click(document, kC3);
        if (!RunUntil([&] { return record.CurrentNode()->MovePoint() == kG7; }, kWaitMs)) return nullptr;
        Click(document, kE5);
        if (record.CurrentNode()->MovePoint() != kE5) return nullptr;
        return document;
    }
    // The engine's pass after E5 and the player's end the game: the count is open.
    bool EndByPasses(KovaldiDocument* document) {
        GameContest& record = document->tab()->Record();
        if (!RunUntil([&] { return record.CurrentNode()->MovePoint() == kPass; }, kWaitMs)) return false;
        return ChooseMenuItemIn(document, kPlayPass) && document->tab()->ContestMode() == kModeAnalysis;
    }
    // The engine thinks over its second move: it has read the request.
    bool EngineThinks() {
        return RunUntil([&] { return CountCommands(engine, "genmove") == 2; }, kWaitMs);
    }
    // Resign… answered with Resign.
    bool Resign(KovaldiDocument* document) {
        ExpectedMessage question(kResignQuestion, QString());
        return ChooseMenuItemIn(document, kPlayResign) && question.Wait();
    }
    bool EngineAsked(KovaldiDocument* document) const {
        CgComputerPlay* white = document->engines()->Controller(2);
        return white != nullptr && white->IsComputing();
    }
    // The moves of White in the game's tree.
    static int WhiteMoves(Node* node) {
        int count = MoveColor(node) == 2 ? 1 : 0;
        for (Node* son = node->FirstSon(); son != nullptr; son = son->NextBrother()) count += WhiteMoves(son);
        return count;
    }

    std::string engine;
};

// How the game stops at the engine's turn.
struct Stop {
    const char* name;
    const char* answers;  // the engine's, from its first move on
    std::function<bool(KovaldiDocument*)> stop;
    bool over;  // the result is written
};

TEST_F(ComputerGameAfterEndTest, NeitherAClickNorPassPlaysTheEnginesColourOnceTheGameStops) {
    ASSERT_NE(Launch(), nullptr);
    const Stop stops[] = {
        {"Resign while the engine thinks", "G7 think",
         [this](KovaldiDocument* d) { return EngineThinks() && Resign(d); }, true},
        {"the player's pass ends the game, then Done", "G7 pass",
         [this](KovaldiDocument* d) {
             return EndByPasses(d) && ChooseMenuItemIn(d, kPlayDone);
         },
         true},
        {"Stop Thinking while the engine thinks", "G7 think",
         [this](KovaldiDocument* d) { return EngineThinks() && ChooseMenuItemIn(d, kPlayStopThinking); },
         false},
        {"a step back to the engine's turn", "G7 G3",
         [this](KovaldiDocument* d) {
             GameContest& record = d->tab()->Record();
             if (!RunUntil([&] { return record.CurrentNode()->MovePoint() == kG3; }, kWaitMs)) return false;
             ChooseMenuItemIn(d, kPreviousMove);
             return record.CurrentNode()->MovePoint() == kE5;
         },
         false},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.name);
        TempFolder folder;
        KovaldiDocument* document = PlayTwoMoves(folder, stop.answers);
        ASSERT_NE(document, nullptr) << "the game did not get under way";
        ASSERT_TRUE(stop.stop(document)) << "the game did not stop";
        GamesTab* tab = document->tab();
        GameContest& record = tab->Record();
        Node* root = record.CurrentNode()->Root();
        ASSERT_EQ(record.ToPlay(), 2) << "not the engine's turn";
        ASSERT_FALSE(EngineAsked(document));
        ASSERT_EQ(root->HasProperty(kIdRE), stop.over);
        const std::string game = record_test::WriteText(root);
        const int whiteMoves = WhiteMoves(root);
        Node* shown = record.CurrentNode();
        {
            ExpectedMessage why(kComputersColourInThisGame, QString());
            Click(document, kC7);
            EXPECT_TRUE(why.Wait());
        }
        EXPECT_FALSE(ChooseMenuItemIn(document, kPlayPass)) << "Pass can be chosen for the engine's colour";
        EXPECT_EQ(record.CurrentNode(), shown);
        EXPECT_EQ(tab->Board().GetColor(kC7), 0) << "a stone of the engine's colour";
        EXPECT_EQ(WhiteMoves(root), whiteMoves) << record_test::WriteText(root);
        EXPECT_EQ(record_test::WriteText(root), game);
        EXPECT_FALSE(EngineAsked(document));
        if (!stop.over) {
            // Resigned there, the game is the player's loss.
            ASSERT_TRUE(Resign(document));
            EXPECT_EQ(record.CurrentNode()->Father(), shown);
            EXPECT_EQ(record.CurrentNode()->MovePoint(), kResign);
            EXPECT_EQ(MoveColor(record.CurrentNode()), 1) << "the engine's colour resigned";
            String8 result;
            root->GetText(kIdRE, result);
            EXPECT_STREQ(result.Text(), "W+R");
        }
        CloseGame(document);
    }
    EXPECT_TRUE(RunUntil([] { return NoChildLeft(); }, 10000)) << "an engine lives on";
}

TEST_F(ComputerGameAfterEndTest, AClickAtAnEarlierPositionWaitsForResumePlay) {
    ASSERT_NE(Launch(), nullptr);
    // Each stops the game, then shows a position where it is the player's turn.
    const Stop stops[] = {
        {"ended by passes, the count open: two steps back", "G7 pass G3",
         [this](KovaldiDocument* d) {
             if (!EndByPasses(d)) return false;
             ChooseMenuItemIn(d, kPreviousMove);
             ChooseMenuItemIn(d, kPreviousMove);
             return true;
         },
         false},
        {"ended by passes and counted: two steps back", "G7 pass G3",
         [this](KovaldiDocument* d) {
             if (!EndByPasses(d) || !ChooseMenuItemIn(d, kPlayDone)) return false;
             ChooseMenuItemIn(d, kPreviousMove);
             ChooseMenuItemIn(d, kPreviousMove);
             return true;
         },
         true},
        {"paused mid-way: Stop Thinking, a step back", "G7 think G3",
         [this](KovaldiDocument* d) {
             if (!EngineThinks() || !ChooseMenuItemIn(d, kPlayStopThinking)) return false;
             ChooseMenuItemIn(d, kPreviousMove);
             return true;
         },
         false},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.name);
        TempFolder folder;
        KovaldiDocument* document = PlayTwoMoves(folder, stop.answers);
        ASSERT_NE(document, nullptr) << "the game did not get under way";
        ASSERT_TRUE(stop.stop(document)) << "the game did not stop";
        GamesTab* tab = document->tab();
        GameContest& record = tab->Record();
        Node* shown = record.CurrentNode();
        ASSERT_EQ(record.ToPlay(), 1) << "not the player's turn";
        ASSERT_NE(shown->FirstSon(), nullptr) << "not an earlier position";
        const int asked = CountCommands(engine, "genmove");
        Click(document, kC7);
        Node* played = record.CurrentNode();
        ASSERT_EQ(played->Father(), shown) << "the click played nothing";
        EXPECT_NE(shown->FirstSon(), played) << "not a new line";
        EXPECT_EQ(played->MovePoint(), kC7);
        EXPECT_EQ(MoveColor(played), 1);
        EXPECT_EQ(tab->ContestMode(), kModeReplaying) << "the game is no longer paused";
        EXPECT_EQ(record.clock.GetClockState(), 0) << "the clock runs";
        EXPECT_FALSE(EngineAsked(document)) << "the engine was asked before Resume Play";
        Settle();
        EXPECT_EQ(CountCommands(engine, "genmove"), asked);
        // Resume Play goes on from there: the engine answers the player's stone.
        ASSERT_TRUE(ChooseMenuItemIn(document, kResumePlay));
        EXPECT_TRUE(RunUntil([&] { return record.CurrentNode() != played; }, kWaitMs)) << "the engine was not asked";
        EXPECT_EQ(record.CurrentNode()->Father(), played);
        EXPECT_EQ(record.CurrentNode()->MovePoint(), kG3);
        EXPECT_EQ(MoveColor(record.CurrentNode()), 2);
        CloseGame(document);
    }
    EXPECT_TRUE(RunUntil([] { return NoChildLeft(); }, 10000)) << "an engine lives on";
}

// Paused on the player's turn, the engine's last stone dragged to another point stays where
// the engine played it.
TEST_F(ComputerGameAfterEndTest, TheEnginesStoneStaysWhereItWasPlayed) {
    ASSERT_NE(Launch(), nullptr);
    TempFolder folder;
    KovaldiDocument* document = PlayTwoMoves(folder, "G7 G3");
    ASSERT_NE(document, nullptr) << "the game did not get under way";
    GameContest& record = document->tab()->Record();
    ASSERT_TRUE(RunUntil([&] { return record.CurrentNode()->MovePoint() == kG3; }, kWaitMs));
    ASSERT_TRUE(ChooseMenuItemIn(document, kPlayStopThinking));
    Node* engines = record.CurrentNode();
    MgBoardView* board = document->gamesWithBoard()->boardView();
    auto centre = [board](Point p) {
        KvRect cell;
        EXPECT_TRUE(board->getTheBoardView()->CellRectOfPoint(p, cell));
        return QPoint(cell.x + cell.width / 2, cell.y + cell.height / 2);
    };
    QTest::mousePress(board, Qt::LeftButton, Qt::NoModifier, centre(kG3));
    QMouseEvent move(QEvent::MouseMove, QPointF(centre(kC7)), board->mapToGlobal(QPointF(centre(kC7))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(board, &move);
    QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier, centre(kC7));
    Settle();
    TakeExpectedAlerts({});
    // Let go elsewhere, the press is a click there: the player's stone, if any.
    EXPECT_EQ(engines->MovePoint(), kG3) << "the engine's move was dragged";
    EXPECT_EQ(MoveColor(engines), 2);
    EXPECT_NE(document->tab()->Board().GetColor(kC7), 2) << "a stone of the engine's colour";
    EXPECT_EQ(WhiteMoves(engines->Root()), 2);
    CloseGame(document);
}

}  // namespace
}  // namespace computer_game_after_end
