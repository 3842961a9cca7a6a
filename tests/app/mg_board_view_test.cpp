// The document window's board in a real document, driven by offscreen mouse and key
// events: clicks play moves, presses off the board are ignored, Delete reaches the
// command layer only from the focused board.

#include <algorithm>
#include <vector>

#include "board_double_clicks.h"
#include "board_view_test_fixture.h"
#include "core/base/list.h"
#include "core/board/go_board.h"
#include "core/command/command.h"
#include "core/command/command_factory.h"
#include "core/command/command_id_table.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

// A move needs both ends of the gesture on the board, and it is the release that decides the
// point. The rows press, move and release in turn and then look at the current node.
TEST_F(BoardViewTest, PressesOffTheBoardAndDrags) {
    KovaldiDocument* document = NewDocument();
    ASSERT_NE(document, nullptr);
    MgBoardView* board = Board(document);
    GamesTab* tab = document->tab();
    Node* start = tab->Record().CurrentNode();
    KvRect cell;
    ASSERT_TRUE(board->getTheBoardView()->CellRectOfPoint(MakePoint(0, 0), cell));

    struct Case {
        const char* name;
        QPoint press;
        QPoint release;
        Point played;  // kNullPoint: nothing played
    };
    const QPoint outside(1, 1);
    // In the last row the press is on (3, 3) and the release on (15, 15): the stone belongs on
    // (15, 15) alone.
    const Case cases[] = {
        {"press off the board, release on it", outside, CentreOf(board, MakePoint(3, 3)), kNullPoint},
        {"press on the board, released off it", CentreOf(board, MakePoint(3, 3)), outside, kNullPoint},
        {"dragged to another point", CentreOf(board, MakePoint(3, 3)), CentreOf(board, MakePoint(15, 15)),
         MakePoint(15, 15)},
    };
    for (const Case& c : cases) {
        // Back to the node before any move, so that a stone played by one row is not on the board
        // of the next.
        tab->Record().SelectNode(start, true, -1);
        QTest::mousePress(board, Qt::LeftButton, Qt::NoModifier, c.press);
        QTest::mouseMove(board, c.release);
        QTest::mouseRelease(board, Qt::LeftButton, Qt::NoModifier, c.release);
        Node* now = tab->Record().CurrentNode();
        if (c.played == kNullPoint) {
            EXPECT_EQ(now, start) << c.name;
        } else {
            EXPECT_EQ(now->MovePoint(), c.played) << c.name;
        }
        // Every row presses or releases on (3, 3) and none may leave a stone there, not even the
        // drag that does play a move.
        EXPECT_EQ(tab->Board().GetColor(MakePoint(3, 3)), 0) << c.name << ": no preview left behind";
    }
}

// The counter lives outside the command, because the commands are created by the builder below and
// the test never holds one.
int gDeletesPerformed = 0;

// Stands for the command that deletes the last move: counts what reaches the command layer.
class CountingDelete : public Command {
public:
    explicit CountingDelete(GamesTab* tab) : Command(tab, 0) {}
    bool Perform() override {
        // Nothing is deleted from the record, so the rows all work on the same unchanged document.
        ++gDeletesPerformed;
        return true;
    }
};

TEST_F(BoardViewTest, DeleteKeysFromTheFocusedBoardOnly) {
    // The builder is replaced for the whole command layer and not just for this document. The old
    // one is kept and put back at the end, or later tests in the same process would count
    // deletions instead of making them.
    const CommandBuilder previous = SetCommandBuilder(
        CommandClass::DeleteLastMoveCmd, [](const CommandBuild& build) -> Command* { return new CountingDelete(build.Tab()); });
    KovaldiDocument* document = NewDocument();
    ASSERT_NE(document, nullptr);
    MgBoardView* board = Board(document);
    QWidget* window = document->documentWindow();
    // Qt gives a widget the keyboard focus only while its window is active, so this must come
    // before the calls to setFocus.
    window->activateWindow();
    struct Case {
        const char* name;
        bool boardFocused;
        Qt::Key key;
        int deletes;
    };
    const Case cases[] = {
        {"Backspace on the board", true, Qt::Key_Backspace, 1},
        {"Delete on the board", true, Qt::Key_Delete, 1},
        {"Delete elsewhere", false, Qt::Key_Delete, 0},
        {"another key", true, Qt::Key_X, 0},
    };
    for (const Case& c : cases) {
        gDeletesPerformed = 0;
        if (c.boardFocused) {
            board->setFocus();
        } else {
            board->clearFocus();
        }
        // The key is sent to the board itself in every row, focused or not. The 0 expected for
        // "Delete elsewhere" therefore depends on the board's focus and not on the key reaching
        // some other widget.
        QTest::keyClick(board, c.key);
        EXPECT_EQ(gDeletesPerformed, c.deletes) << c.name;
    }
    SetCommandBuilder(CommandClass::DeleteLastMoveCmd, previous);
}

TEST(BoardLabelKeys, OnlyLettersAndDigitsStartLabels) {
    struct Case {
        const char* name;
        QString text;
        int expected;
    };
    // A key that can start labels yields its character code, so "D" gives 68 and "7" gives 55; the
    // rest yield -1. The accented letter is refused although it is a letter, as are control
    // characters, longer texts and an empty one.
    const Case cases[] = {
        {"capital", QStringLiteral("D"), 68},  {"small", QStringLiteral("b"), 98},
        {"digit", QStringLiteral("7"), 55},    {"tab", QStringLiteral("\t"), -1},
        {"delete", QString(QChar(0x7f)), -1},  {"backspace", QString(QChar(8)), -1},
        {"accented", QString(QChar(0xe9)), -1}, {"two characters", QStringLiteral("ab"), -1},
        {"nothing", QString(), -1},
    };
    for (const Case& c : cases) EXPECT_EQ(MgBoardView::labelStartOfKey(c.text), c.expected) << c.name;
}

TEST_F(BoardViewTest, KeysInOtherModesLeaveTheLabelStart) {
    KovaldiDocument* document = NewDocument();
    ASSERT_NE(document, nullptr);
    MgBoardView* board = Board(document);
    // The value must differ from 68, the code of the D pressed below; otherwise a key that was
    // wrongly taken would go unnoticed.
    SetIntOption(248, 65);
    board->setFocus();
    QTest::keyClick(board, Qt::Key_D);
    EXPECT_EQ(GetIntOption(248), 65);
}


// A record in Replay: the second click of a double click lands on the stone its first click
// played and does nothing (no triangle on the stone, no second move, no notice), however
// the platform delivers it. Two clicks apart keep their meaning: the second marks the stone
// with a triangle.
TEST_F(BoardViewTest, ADoubleClickPlaysOnceAndMarksNothing) {
    KovaldiDocument* document = Open(TestDataPath("app/one_game.sgf"));
    ASSERT_NE(document, nullptr);
    MgBoardView* board = Board(document);
    GamesTab* tab = document->tab();
    ASSERT_EQ(tab->ContestMode(), kModeReplaying);
    Node* start = tab->Record().CurrentNode();
    enum Gesture { kDoubleClick, kQuickSecondClickAside, kTwoClicksApart };
    struct Case {
        const char* name;
        Gesture gesture;
        Point point;
        bool marked;
    };
    // Each row has a point of its own, since the moves of earlier rows stay in the record as sons
    // of the start node and every row must add a new one.
    const Case cases[] = {
        {"the platform's double click", kDoubleClick, MakePoint(6, 6), false},
        {"a second click as quick, a little aside", kQuickSecondClickAside, MakePoint(6, 2), false},
        {"two clicks apart", kTwoClicksApart, MakePoint(2, 6), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tab->Record().SelectNode(start, true, -1);
        // Taken anew in each row, because the sons grow by one with every gesture.
        const int sons = start->NumSons();
        const QPoint at = CentreOf(board, c.point);
        // Stays empty for two clicks apart, where no events are recorded, so the count of double
        // clicks below is 0 there.
        std::vector<QEvent::Type> delivered;
        switch (c.gesture) {
            case kDoubleClick: delivered = DoubleClickOn(board, at); break;
            case kQuickSecondClickAside: delivered = QuickSecondClickAside(board, at); break;
            case kTwoClicksApart:
                QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, at);
                QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier, at);
                break;
        }
        // Checks the gesture before its result: the platform's double click must arrive as one
        // such event, the quick click aside as none. Otherwise two rows could run through the same
        // path unnoticed.
        EXPECT_EQ(std::count(delivered.begin(), delivered.end(), QEvent::MouseButtonDblClick),
                  c.gesture == kDoubleClick ? 1 : 0);
        Node* played = tab->Record().CurrentNode();
        // A second move would have become the current node, with the first as its father instead
        // of the start node.
        ASSERT_EQ(played->Father(), start);
        EXPECT_EQ(start->NumSons(), sons + 1);
        EXPECT_EQ(played->MovePoint(), c.point);
        EXPECT_EQ(played->FirstSon(), nullptr);
        List marks;
        played->GetPointList(kIdTR, marks);
        // The list holds the points marked with triangles on the node just played; only the two
        // separate clicks may have put this stone there.
        EXPECT_EQ(marks.Contains(c.point), c.marked);
        EXPECT_EQ(tab->ContestMode(), kModeReplaying);
        // With no alert expected, this covers the notice that a second click on a stone must not
        // raise.
        TakeExpectedAlerts({});
    }
}

}  // namespace
