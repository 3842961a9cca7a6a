// An engine whose answer cannot be played never keeps the turn: asked once more and
// refused again, its colour is the user's with the clock stopped, a message says so, a
// click plays that colour, and Play > Computer Plays gives it back to the engine. Played
// as a user plays: a new game from the New Game sheet with the default (timed) settings,
// clicks on the board, the real menus, and the answers coming back through the event loop.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <string>

#include "app/main_view.h"
#include "app/mg_board_view.h"
#include "fake_engine_game_fixture.h"
#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/command/games_tab.h"
#include "core/engine/cg_computer_play.h"
#include "core/engine/game_contest.h"

namespace {

using namespace fake_engine_game;

constexpr int kTextWhiteHandedBack = 6784;
constexpr int kTextComputersColor = 6780;

// A GTP engine that answers its genmoves with its arguments in turn, the last one from
// then on; "_" in an argument stands for a blank. Every command it reads goes to a log
// beside it.
const char* const kRefuserScript = R"sh(#!/bin/sh
n=0
while read -r id cmd rest; do
  echo "$cmd $rest" >> "$0.log"
  case "$cmd" in
    name) printf '=%s Refuser\n\n' "$id" ;;
    version) printf '=%s 1\n\n' "$id" ;;
    known_command) printf '=%s true\n\n' "$id" ;;
    quit) printf '=%s\n\n' "$id"; exit 0 ;;
    genmove)
      n=$((n + 1)); i=0; answer=
      for a in "$@"; do i=$((i + 1)); answer=$a; [ $i -ge $n ] && break; done
      printf '=%s %s\n\n' "$id" "$(echo "$answer" | tr _ ' ')" ;;
    *) printf '=%s\n\n' "$id" ;;
  esac
done
)sh";

class RefusedEngineAnswerTest : public FakeEngineGameTest {
protected:
    // Black plays C3; White's engine answers twice with what cannot be played and White is
    // handed back: one message says so with the engine's words, the clock stands, and a
    // click plays White. Computer Plays > White gives it back, and after Black's next move
    // the engine's playable answer is on the board.
    void PlayAgainstARefusingWhite(KovaldiDocument* document, const QString& words,
                                   const std::function<int()>& answersAsked) {
        ASSERT_NE(document, nullptr);
        GameContest& record = document->tab()->Record();
        {
            ExpectedMessage handedBack(kTextWhiteHandedBack, words);
            Click(document, kC3);
            ASSERT_EQ(record.CurrentNode()->MovePoint(), kC3) << "the click played nothing";
            ASSERT_TRUE(handedBack.Wait(30000)) << "White's engine kept the turn";
            EXPECT_EQ(handedBack.Answered(), 1);
            EXPECT_EQ(handedBack.Text().toStdString(), Shown(kTextWhiteHandedBack, words).toStdString())
                << "not the engine's own words";
            EXPECT_TRUE(handedBack.Text().contains(QStringLiteral("Computer Plays")));
        }
        Node* black = record.CurrentNode();
        ASSERT_EQ(black->MovePoint(), kC3);
        EXPECT_EQ(answersAsked(), 2) << "asked once more before White was handed back";
        EXPECT_EQ(record.clock.GetClockState(), 0) << "the clock runs for a colour nobody plays";
        EXPECT_FALSE(Checked(document, kComputerPlaysWhite));

        // White is the user's: no engine answers for White.
        ClickPlaysWhite(document, kG7);
        // Given back, White's engine plays again.
        EngineAnswersAgain(document, kE5, kG3);
        EXPECT_EQ(answersAsked(), 3);
        CloseGame(document);
    }
};

// Each kind of answer a GTP engine can give that is no move here, refused twice; its third
// answer, G3, is played. The message quotes the engine's own words. (An error in answer is
// no move refused but a failed engine: failed_engine_test.cpp.)
TEST_F(RefusedEngineAnswerTest, AGtpEngineThatAnswersNoMoveHereGivesItsColourBack) {
    ASSERT_NE(Launch(), nullptr);
    struct Row {
        const char* name;
        const char* answers;
        const char* words;  // of the engine, in the message
    };
    const Row rows[] = {
        {"the point of a stone", "C3 C3 G3", "C3"},
        {"points off the board", "K5 Z99 G3", "Z99"},
        {"a move of the other colour", "B_C7 B_C7 G3", "B C7"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder folder;
        const std::string engine = ListEngine(folder, "Refuser", kRefuserScript, row.answers);
        PlayAgainstARefusingWhite(NewGameAgainst(QStringLiteral("Refuser")), QString::fromUtf8(row.words),
                                  [&engine] { return CountCommands(engine, "genmove"); });
    }
}

// The built-in engine's answers go the same way, refused by the document's own checks (no
// GTP reader stands between). Its search stands in for one that answers the point of
// Black's stone, a point off the board, or a move of Black, twice and then G3.
std::atomic<int> gSearches{0};

int OnTheStone(GoBoard& board, int, Territory*, AbortController*) {
    return board.toPlay << 10 | (++gSearches <= 2 ? kC3 : kG3);
}

int OffTheBoard(GoBoard& board, int, Territory*, AbortController*) {
    return board.toPlay << 10 | (++gSearches <= 2 ? MakePoint(4, 9) : kG3);
}

int ForTheOtherColour(GoBoard& board, int, Territory*, AbortController*) {
    return ++gSearches <= 2 ? (3 - board.toPlay) << 10 | kC7 : board.toPlay << 10 | kG3;
}

TEST_F(RefusedEngineAnswerTest, TheBuiltInEnginesRefusedAnswersGiveItsColourBack) {
    ASSERT_NE(Launch(), nullptr);
    struct Row {
        const char* name;
        EngineMoveSearch search;
        const char* words;
    };
    const Row rows[] = {
        {"the point of a stone", OnTheStone, "C3"},
        {"a point off the board", OffTheBoard, "K5"},
        {"a move of the other colour", ForTheOtherColour, "B C7"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        gSearches = 0;
        KovaldiDocument* document = NewGameAgainst(QStringLiteral("Kovaldi"));
        ASSERT_NE(document, nullptr);
        document->computerPlayWhite()->SetSearch(row.search);
        PlayAgainstARefusingWhite(document, QString::fromUtf8(row.words), [] { return gSearches.load(); });
    }
}

// Handed back, White stays the user's when play is resumed instead: the engine is not
// asked, and a click still plays White rather than being told to wait.
TEST_F(RefusedEngineAnswerTest, ResumingPlayKeepsTheHandedBackColourTheUsers) {
    ASSERT_NE(Launch(), nullptr);
    gSearches = 0;
    KovaldiDocument* document = NewGameAgainst(QStringLiteral("Kovaldi"));
    ASSERT_NE(document, nullptr);
    document->computerPlayWhite()->SetSearch(OnTheStone);
    GameContest& record = document->tab()->Record();
    {
        ExpectedMessage handedBack(kTextWhiteHandedBack, QStringLiteral("C3"));
        Click(document, kC3);
        ASSERT_TRUE(handedBack.Wait(30000));
    }
    ASSERT_TRUE(ChooseMenuItemIn(document, kResumePlay));
    ASSERT_EQ(record.clock.GetClockState(), 1);
    EXPECT_FALSE(document->computerPlayWhite()->IsComputing()) << "White's engine was asked";
    Node* black = record.CurrentNode();
    Click(document, kG7);
    ASSERT_EQ(record.CurrentNode()->Father(), black);
    EXPECT_EQ(record.CurrentNode()->MovePoint(), kG7);
    EXPECT_EQ(MoveColor(record.CurrentNode()), 2);
    Settle();
    TakeExpectedAlerts({});  // not told to wait for a computer that is not asked
    EXPECT_EQ(gSearches.load(), 2);
    record.StopClock();
}

// The message that White is handed back is a sheet on the game's window; while it waits
// for its answer, the key of New Game still opens the New Game sheet.
TEST_F(RefusedEngineAnswerTest, NewGamesKeyWorksWhileTheMessageWaits) {
    ASSERT_NE(Launch(), nullptr);
    gSearches = 0;
    KovaldiDocument* document = NewGameAgainst(QStringLiteral("Kovaldi"));
    ASSERT_NE(document, nullptr);
    document->computerPlayWhite()->SetSearch(OnTheStone);
    Click(document, kC3);
    QMessageBox* message = nullptr;
    ASSERT_TRUE(RunUntil([&] { return (message = VisibleMessageBox()) != nullptr; }, 30000));
    EXPECT_EQ(message->text().toStdString(), Shown(kTextWhiteHandedBack, QStringLiteral("C3")).toStdString());
    EXPECT_EQ(message->windowModality(), Qt::WindowModal) << "a sheet on the game's window";
    // The sheet has the keys, as it has once the window manager has brought it up.
    QApplication::setActiveWindow(message);
    Settle();
    bool sheetCame = false;
    QTimer cancel;
    QObject::connect(&cancel, &QTimer::timeout, [&sheetCame] {
        if (MgNewGameSheet* sheet = VisibleNewGameSheet()) {
            sheetCame = true;
            QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
        }
    });
    cancel.start(20);
    QAction* newGame = MacMenu::actionForCommand(kNewGameInNewWindow);
    ASSERT_NE(newGame, nullptr);
    ASSERT_FALSE(newGame->shortcut().isEmpty());
    QTest::keySequence(message, newGame->shortcut());
    RunUntil([&sheetCame] { return sheetCame; }, 5000);
    cancel.stop();
    EXPECT_TRUE(sheetCame) << "no New Game sheet while the message waits";
    ASSERT_EQ(VisibleMessageBox(), message) << "the message went without its answer";
    QTest::mouseClick(message->defaultButton(), Qt::LeftButton);
    ASSERT_TRUE(RunUntil([] { return VisibleMessageBox() == nullptr && CountAlerts() == 0; }, 5000))
        << "another message came";
    document->tab()->Record().StopClock();
}

}  // namespace
