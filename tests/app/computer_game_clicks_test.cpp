// Clicks of every kind on the board of a game against the computer: the game set up with
// File ▸ New Game and the sheet's pop-ups chosen by keyboard, the default (timed) settings,
// the document's own timer, and real clicks on the new window's board. At each moment (the
// game's first move, the player's turn, the computer's turn while it thinks) each modifier
// (none, Shift, Control, Alt) is tried on an empty point and on a stone. Only a plain click
// on an empty point in the player's turn plays. Every other click leaves the game as it was
// (current node, record, mode, clock) and says why: the computer's turn, or, on the
// player's own turn, that only a plain click plays; a plain click on a stone says nothing.
// The computer answers after each refusal, also after a press held through its move. A
// double click plays once and says nothing, whether the platform delivers its second press
// as a double click or, a little aside, as a press of its own. Once the game is left for
// Replay, Alt goes to the move played at a point again.

#include <gtest/gtest.h>

#include <QAction>
#include <QTest>

#include <string>
#include <vector>

#include "app/document_engines.h"
#include "app/games_and_board_view.h"
#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/mac_menu.h"
#include "app/mg_board_view.h"
#include "app_test_fixture.h"
#include "board_double_clicks.h"
#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/command/games_tab.h"
#include "core/engine/cg_computer_play.h"
#include "core/engine/game_contest.h"
#include "core/settings/option_entries.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "kit/string_bridge.h"
#include "new_game_sheet_keys.h"
#include "record/record_test_support.h"

namespace {

constexpr int kNewGameWindowForClicks = 4800;
constexpr int kReplay = 3465;
constexpr int kTextYourTurn = 6764;
constexpr int kTextComputersTurn = 6780;

struct ClickModifier {
    const char* name;
    Qt::KeyboardModifiers keys;
};

const ClickModifier kModifiers[] = {
    {"plain", Qt::NoModifier},
    {"Shift", Qt::ShiftModifier},
    {"Control", Qt::ControlModifier},
    // Goes to the move played at the point, out of a game in play.
    {"Alt", Qt::AltModifier},
};

// Points a player might choose on nine lines, in order of preference.
const Point kClickPoints[] = {MakePoint(2, 2), MakePoint(6, 6), MakePoint(2, 6), MakePoint(6, 2), MakePoint(4, 4),
                          MakePoint(4, 2), MakePoint(2, 4), MakePoint(6, 4), MakePoint(4, 6)};

// How the player's move is clicked.
enum class Gesture {
    kClick,
    kDoubleClick,
    // A second click as quick as a double click's, a little aside on the same point.
    kQuickSecondClickAside,
};

int ColourOfMove(const Node* node) { return node != nullptr && node->HasMove() ? int(node->Move().GetPlayer()) : 0; }

class ComputerGameClicksTest : public AppTest, public testing::WithParamInterface<ComputerPlayerCase> {
protected:
    void SetUp() override {
        AppTest::SetUp();
        SetGTPEngine(0, String8("GNU Go"), String8("/usr/games/gnugo"), String8("--mode gtp --level 1"));
        // How well the built-in engine plays is not the point here.
        SetIntOption(kOptEngineMSec, 100);
        SetIntOption(kOptComputerMayResign, 0);
    }

    // File ▸ New Game, answered by keyboard. The item is chosen as ChooseMenuItem chooses
    // it, but the event loop is not run afterwards: the computer's first move must still be
    // to come when the test clicks.
    void StartGame() {
        const ComputerPlayerCase& c = GetParam();
        const int before = controller().documents().size();
        AnswerNewGameSheetByKeyboard(c, 0);
        delegate().validateAllMenuItems();
        QAction* item = MacMenu::actionForCommand(kNewGameWindowForClicks);
        ASSERT_TRUE(item != nullptr && item->isEnabled());
        item->trigger();
        ASSERT_EQ(controller().documents().size(), before + 1) << "no new window";
        document = controller().documents().last();
        tab = document->tab();
        record = &tab->Record();
        root = record->CurrentNode()->Root();
        ASSERT_EQ(tab->Board().BoardSize(), 9);
        ASSERT_EQ(tab->ContestMode(), kModePlaying);
        ASSERT_TRUE(record->ComputerGameRunning());
    }

    bool ComputerThinks() const {
        CgComputerPlay* engine = document->engines()->Controller(GetParam().engineColor);
        return engine != nullptr && engine->IsComputing() && record->ToPlay() == GetParam().engineColor;
    }

    Point FreePoint() const {
        for (Point p : kClickPoints) {
            if (tab->Board().IsEmpty(p)) return p;
        }
        return kNullPoint;
    }

    // The stone of the latest move still on the board, and of the earliest when that is
    // another (going to its move would step back).
    std::vector<Point> StonesOnBoard() const {
        std::vector<Point> stones;
        for (Node* node = record->CurrentNode(); node != nullptr; node = node->Father()) {
            if (node->HasMove() && tab->Board().GetColor(node->MovePoint()) != 0) {
                if (stones.size() == 2) stones.pop_back();
                stones.push_back(node->MovePoint());
            }
        }
        return stones;
    }

    // A click the game refuses: nothing changes, and the notice (0: none) is all it says.
    void ExpectRefused(Point p, const ClickModifier& modifier, int notice, const std::string& what) {
        SCOPED_TRACE(what + ", " + modifier.name + " click");
        Node* node = record->CurrentNode();
        const std::string game = record_test::WriteText(root);
        const int clock = record->clock.GetClockState();
        const bool awaits = record->ClockAwaitsFirstMove();
        const int color = tab->Board().GetColor(p);
        Click(document, p, modifier.keys);
        EXPECT_EQ(record->CurrentNode(), node) << "the click moved in the game";
        EXPECT_EQ(record_test::WriteText(root), game) << "the click changed the record";
        EXPECT_EQ(tab->ContestMode(), kModePlaying) << "the click paused the game";
        EXPECT_EQ(record->clock.GetClockState(), clock);
        EXPECT_EQ(record->ClockAwaitsFirstMove(), awaits);
        EXPECT_EQ(tab->Board().GetColor(p), color);
        TakeExpectedAlerts(notice != 0 ? std::vector<int>{notice} : std::vector<int>{});
    }

    // Every click of the moment but a plain one on an empty point in the player's turn.
    void TryRefusedClicks(bool playersTurn, const std::string& moment) {
        const Point empty = FreePoint();
        const std::vector<Point> stones = StonesOnBoard();
        ASSERT_NE(empty, kNullPoint);
        for (const ClickModifier& modifier : kModifiers) {
            const bool plain = modifier.keys == Qt::NoModifier;
            if (!playersTurn || !plain) {
                ExpectRefused(empty, modifier, playersTurn ? kTextYourTurn : kTextComputersTurn,
                              moment + ", an empty point");
            }
            for (size_t i = 0; i < stones.size(); ++i) {
                const int notice = !playersTurn ? kTextComputersTurn : plain ? 0 : kTextYourTurn;
                const char* which = i == 0 ? ", the last stone" : ", an earlier stone";
                ExpectRefused(stones[i], modifier, notice, moment + which);
            }
        }
    }

    // The player's move, the one click that plays. A double click plays once: its second
    // press lands on the stone just played, in the computer's turn, and does nothing.
    Node* PlayersMove(Gesture gesture = Gesture::kClick) {
        Node* before = record->CurrentNode();
        const Point p = FreePoint();
        MgBoardView* board = document->gamesWithBoard()->boardView();
        using T = QEvent::Type;
        switch (gesture) {
            case Gesture::kClick: Click(document, p); break;
            case Gesture::kDoubleClick:
                EXPECT_EQ(DoubleClickOn(board, CellCentre(p)),
                          (std::vector<T>{T::MouseButtonPress, T::MouseButtonRelease, T::MouseButtonDblClick,
                                          T::MouseButtonRelease}))
                    << "not delivered as a double click";
                break;
            case Gesture::kQuickSecondClickAside: {
                const QPoint aside = CellCentre(p) + QPoint(QuickSecondClickOffset(), 0);
                int under = kNullPoint;
                EXPECT_TRUE(board->getTheBoardView()->PointAtPixel(aside.x(), aside.y(), &under) && under == p)
                    << "the second click is off the point";
                EXPECT_EQ(QuickSecondClickAside(board, CellCentre(p)),
                          (std::vector<T>{T::MouseButtonPress, T::MouseButtonRelease, T::MouseButtonPress,
                                          T::MouseButtonRelease}))
                    << "delivered as a double click";
                break;
            }
        }
        Node* played = record->CurrentNode();
        EXPECT_NE(played, before) << "the player's click played nothing";
        EXPECT_EQ(played->Father(), before);
        EXPECT_EQ(played->MovePoint(), p);
        EXPECT_EQ(ColourOfMove(played), GetParam().engineColor ^ 3);
        EXPECT_EQ(tab->Board().GetColor(p), GetParam().engineColor ^ 3);
        // The move and nothing else: no mark, no second node.
        const std::string withMove = record_test::WriteText(root);
        EXPECT_EQ(before->NumSons(), 1) << withMove;
        EXPECT_EQ(played->FirstSon(), nullptr) << withMove;
        for (const char* mark : {"TR[", "MA[", "SQ[", "CR[", "LB["}) {
            EXPECT_EQ(withMove.find(mark), std::string::npos) << withMove;
        }
        EXPECT_EQ(record->clock.GetClockState(), 1);
        EXPECT_EQ(tab->ContestMode(), kModePlaying);
        TakeExpectedAlerts({});
        return played;
    }

    // The computer's answer to the current node.
    void ComputerAnswers() {
        Node* asked = record->CurrentNode();
        ASSERT_TRUE(RunUntil([&] { return record->CurrentNode() != asked; }, 30000)) << "the computer never answered";
        EXPECT_EQ(record->CurrentNode()->Father(), asked);
        EXPECT_EQ(ColourOfMove(record->CurrentNode()), GetParam().engineColor);
    }

    QPoint CellCentre(Point p) const {
        KvRect cell;
        EXPECT_TRUE(document->gamesWithBoard()->boardView()->getTheBoardView()->CellRectOfPoint(p, cell));
        return QPoint(cell.x + cell.width / 2, cell.y + cell.height / 2);
    }

    KovaldiDocument* document = nullptr;
    GamesTab* tab = nullptr;
    GameContest* record = nullptr;
    Node* root = nullptr;
};

TEST_P(ComputerGameClicksTest, OnlyAPlainClickInThePlayersTurnPlays) {
    const ComputerPlayerCase& c = GetParam();
    ASSERT_NE(Launch(), nullptr);
    StartGame();
    if (HasFatalFailure()) return;

    // The first move: the player's, with the clock waiting for it, or the computer's while
    // it thinks over it.
    if (c.engineColor == 2) {
        ASSERT_TRUE(record->ClockAwaitsFirstMove());
        TryRefusedClicks(true, "the first move, the player's");
        PlayersMove();
    } else {
        ASSERT_TRUE(ComputerThinks()) << "the computer does not think over its first move";
        TryRefusedClicks(false, "the first move, the computer's");
        ComputerAnswers();
        TryRefusedClicks(true, "the player's first move");
        PlayersMove();
    }
    // The computer's turn, while it thinks: nothing of the event loop has run since the move.
    ASSERT_TRUE(ComputerThinks());
    TryRefusedClicks(false, "the computer's turn");
    ComputerAnswers();

    // Mid-game.
    TryRefusedClicks(true, "the player's turn");
    PlayersMove(Gesture::kQuickSecondClickAside);
    ASSERT_TRUE(ComputerThinks());
    TryRefusedClicks(false, "the computer's turn");
    // A press held while the computer moves shows no stone that would make its move stale;
    // let go on the player's turn with Shift, it is refused as such.
    Node* asked = record->CurrentNode();
    const Point pressed = FreePoint();
    MgBoardView* board = document->gamesWithBoard()->boardView();
    QTest::mousePress(board, Qt::LeftButton, Qt::ShiftModifier, CellCentre(pressed));
    EXPECT_TRUE(RunUntil([&] { return record->CurrentNode() != asked; }, 30000))
        << "the computer's move was dropped while the button was held";
    Node* answer = record->CurrentNode();
    QTest::mouseRelease(board, Qt::LeftButton, Qt::ShiftModifier, CellCentre(pressed));
    EXPECT_EQ(record->CurrentNode(), answer);
    TakeExpectedAlerts({kTextYourTurn});
    PlayersMove(Gesture::kDoubleClick);
    ComputerAnswers();

    // The record as saved: one line of moves in turn, Black first, without marks.
    const std::string game = record_test::WriteText(root);
    for (const char* mark : {"TR[", "MA[", "SQ[", "CR[", "LB["}) EXPECT_EQ(game.find(mark), std::string::npos) << game;
    int expected = 1;
    int moves = 0;
    for (Node* node = root->FirstSon(); node != nullptr; node = node->FirstSon()) {
        EXPECT_EQ(node->NextBrother(), nullptr) << "a variation: " << game;
        EXPECT_EQ(ColourOfMove(node), expected) << "a move out of turn: " << game;
        expected ^= 3;
        ++moves;
    }
    // Three moves of the player's, each answered; as Black the computer also opened.
    EXPECT_EQ(moves, c.engineColor == 1 ? 7 : 6) << game;
    EXPECT_EQ(tab->ContestMode(), kModePlaying);
    EXPECT_EQ(record->clock.GetClockState(), 1);

    // Left for Replay, the game is no longer played (the time the player spent on the turn
    // is kept in it): Alt goes to the game's first move and changes nothing.
    ASSERT_TRUE(ChooseMenuItemIn(document, kReplay));
    ASSERT_FALSE(record->ComputerGameRunning());
    const std::string paused = record_test::WriteText(root);
    Node* first = root->FirstSon();
    Click(document, first->MovePoint(), Qt::AltModifier);
    EXPECT_EQ(record->CurrentNode(), first);
    EXPECT_EQ(tab->ContestMode(), kModeReplaying);
    EXPECT_EQ(record_test::WriteText(root), paused);
    TakeExpectedAlerts({});
    record->StopClock();
}

INSTANTIATE_TEST_SUITE_P(Engines, ComputerGameClicksTest, testing::ValuesIn(kComputerPlayerCases),
                         [](const testing::TestParamInfo<ComputerPlayerCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
