// Playing in real document windows as a user does: the application launched with its
// default options (new games are timed), clicks on the board, the real menus, and the
// document's own 0.25 s timer driving the engines' answers, a problem's answer and auto
// replay. Nothing here calls a timer by hand.

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

#include "app/kovaldi_app_delegate.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/mac_menu.h"
#include "app/main_view.h"
#include "app/mg_board_view.h"
#include "kit/modal_loop.h"
#include "app_test_fixture.h"
#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/command/games_tab.h"
#include "core/engine/game_contest.h"
#include "core/record/game_record.h"
#include "core/settings/option_entries.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/base/point_set.h"
#include "support/temp_folder.h"

namespace {

constexpr int kNewGameCommand = 4800;
constexpr int kComputerPlaysBlack = 4254;
constexpr int kComputerPlaysWhite = 4255;
constexpr int kResumePlay = 4079;
constexpr int kComputerPlaysNobody = 4253;

// Points a person might choose on nine lines, in order of preference.
const Point kChoices[] = {MakePoint(2, 2), MakePoint(6, 6), MakePoint(2, 6), MakePoint(6, 2),
                          MakePoint(4, 4), MakePoint(4, 2), MakePoint(2, 4), MakePoint(6, 4),
                          MakePoint(4, 6), MakePoint(3, 3), MakePoint(5, 5), MakePoint(3, 5)};

class GamePlayTest : public AppTest {
protected:
    // Opens the menus (which brings their items up to date) and chooses the item; false
    // when the item is not there or not enabled.
    static bool Choose(int id) {
        QAction* item = MacMenu::actionForCommand(id);
        if (item == nullptr) return false;
        emit MacMenu::menus().first()->aboutToShow();
        if (!item->isEnabled()) return false;
        // New Game asks for its settings first; they are accepted as they stand.
        if (id == kNewGameCommand) AnswerNextNewGameSheet(true);
        item->trigger();
        Settle();
        return true;
    }
    static MgBoardView* Board(KovaldiDocument* document) { return document->gamesWithBoard()->boardView(); }
    static QPoint CentreOf(KovaldiDocument* document, Point p) {
        KvRect cell;
        EXPECT_TRUE(Board(document)->getTheBoardView()->CellRectOfPoint(p, cell)) << p;
        return QPoint(cell.x + cell.width / 2, cell.y + cell.height / 2);
    }
    static void Click(KovaldiDocument* document, Point p) {
        QTest::mouseClick(Board(document), Qt::LeftButton, Qt::NoModifier, CentreOf(document, p));
    }
    static int MoveColor(Node* node) { return node != nullptr && node->HasMove() ? int(node->Move().GetPlayer()) : 0; }

    // Black clicks a free point, White's engine answers; as often as asked.
    // The first of the choices that is free and legal for the colour: the engine's
    // answers land anywhere.
    static Point FreePoint(GamesTab* tab, int color) {
        for (Point p : kChoices) {
            if (tab->Board().IsEmpty(p) && tab->Board().IsLegal(p, color)) return p;
        }
        return kNullPoint;
    }
    static void PlayBlackAgainstWhitesEngine(KovaldiDocument* document, int moves) {
        GamesTab* tab = document->tab();
        for (int move = 0; move < moves; ++move) {
            SCOPED_TRACE(move);
            ASSERT_EQ(tab->Record().ToPlay(), 1);
            const Point chosen = FreePoint(tab, 1);
            ASSERT_NE(chosen, kNullPoint) << "no point left for Black";
            Click(document, chosen);
            Node* black = tab->Record().CurrentNode();
            ASSERT_EQ(black->MovePoint(), chosen) << "the click played nothing";
            ASSERT_EQ(MoveColor(black), 1);
            ASSERT_TRUE(RunUntil([&] { return tab->Record().CurrentNode() != black; })) << "White never answered";
            Node* white = tab->Record().CurrentNode();
            EXPECT_EQ(white->Father(), black);
            EXPECT_EQ(MoveColor(white), 2);
            if (white->MovePoint() == kResign) return;
            // The board shows the answer and the engine's turn is over.
            if (!IsSpecialPoint(white->MovePoint())) EXPECT_EQ(tab->Board().GetColor(white->MovePoint()), 2);
        }
    }

    // Closes the document's window as the user does; true when the question about saving
    // came up (it is answered Don't Save).
    static bool CloseAsks(KovaldiDocument* document) {
        bool asked = false;
        QTimer::singleShot(0, [&asked] {
            if (QMessageBox* box = VisibleMessageBox()) {
                asked = true;
                box->button(QMessageBox::Discard)->click();
            }
        });
        document->documentWindow()->close();
        Settle();
        return asked;
    }
    // The document's own idle timer.
    static QTimer* IdleTimer(KovaldiDocument* document) {
        for (QTimer* timer : document->findChildren<QTimer*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (!timer->isSingleShot() && timer->interval() == 250) return timer;
        }
        return nullptr;
    }

    TempFolder folder;
};

TEST_F(GamePlayTest, TheFirstWindowAndANewGameTakeAClickAtOnce) {
    KovaldiDocument* first = Launch();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(Choose(kNewGameCommand));
    KovaldiDocument* second = controller().documents().last();
    ASSERT_NE(second, first);
    struct Row {
        const char* name;
        KovaldiDocument* document;
    };
    for (const Row& row : {Row{"the untitled window at start", first}, Row{"File > New Game", second}}) {
        SCOPED_TRACE(row.name);
        GamesTab* tab = row.document->tab();
        // The default new game is timed: Black's clock waits for Black's first move.
        EXPECT_EQ(tab->Record().clock.GetClockState(), 0);
        EXPECT_TRUE(tab->Record().ClockAwaitsFirstMove());
        EXPECT_EQ(tab->ContestMode(), kModePlaying);
        Node* start = tab->Record().CurrentNode();
        Click(row.document, MakePoint(3, 3));
        Node* now = tab->Record().CurrentNode();
        ASSERT_NE(now, start) << "the click played nothing";
        EXPECT_EQ(tab->Record().clock.GetClockState(), 1) << "the first move did not start the clock";
        EXPECT_EQ(now->MovePoint(), MakePoint(3, 3));
        EXPECT_EQ(MoveColor(now), 1);
        // White, a person as well, answers with a click too.
        Click(row.document, MakePoint(15, 15));
        EXPECT_EQ(tab->Record().CurrentNode()->MovePoint(), MakePoint(15, 15));
    }
}

// Nobody's time runs while a window waits: the untitled window's clock starts with Black's
// first move, and at once when the computer is to play first.
TEST_F(GamePlayTest, TheClockStartsWithPlay) {
    SetIntOption(kOptBoardSize, 9);
    KovaldiDocument* document = Launch();
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    GameContest& record = tab->Record();
    const int blackTime = record.clock.TimeLeftOf(1);
    ASSERT_GT(blackTime, 0) << "the default game is timed";
    // Two seconds of the window's own ticks.
    int ticks = 0;
    QTimer* timer = IdleTimer(document);
    ASSERT_NE(timer, nullptr);
    QMetaObject::Connection counting = QObject::connect(timer, &QTimer::timeout, [&ticks] { ++ticks; });
    ASSERT_TRUE(RunUntil([&] { return ticks >= 8; }));
    QObject::disconnect(counting);
    EXPECT_EQ(record.clock.GetClockState(), 0) << "the clock runs in an idle window";
    EXPECT_EQ(record.clock.TimeLeftOf(1), blackTime);
    Click(document, MakePoint(2, 2));
    Node* first = record.CurrentNode();
    ASSERT_EQ(first->MovePoint(), MakePoint(2, 2));
    EXPECT_EQ(record.clock.GetClockState(), 1) << "the first move did not start the clock";
    ASSERT_TRUE(first->HasProperty(kIdBL));
    EXPECT_GT(first->GetInt(kIdBL), blackTime - 1000) << "the idle wait was charged to Black";
    record.StopClock();

    // The computer plays Black: its clock runs at once, and it moves.
    SetStringOption(kOptBlackPlayer, String8("Kovaldi"));
    ASSERT_TRUE(Choose(kNewGameCommand));
    KovaldiDocument* engineFirst = controller().documents().last();
    ASSERT_NE(engineFirst, document);
    GamesTab* engineTab = engineFirst->tab();
    EXPECT_EQ(engineTab->Record().clock.GetClockState(), 1) << "the computer waits for a clock that waits for it";
    Node* start = engineTab->Record().CurrentNode();
    EXPECT_TRUE(RunUntil([&] { return engineTab->Record().CurrentNode() != start; })) << "Black never moved";
    engineTab->Record().StopClock();
}

// A clock that runs out says so; with lose-on-time (LT) the game ends, lost on time.
TEST_F(GamePlayTest, AClockThatRunsOutIsShown) {
    ASSERT_NE(Launch(), nullptr);
    struct Row {
        const char* name;
        const char* sgf;
        const char* says;
        const char* result;  // null: none
    };
    const Row rows[] = {
        {"lose on time", "(;GM[1]FF[4]SZ[9]KM[6.5]PB[Alice]PW[Bob]TM[1]BL[1]WL[1]LT[];B[ee])",
         "White's time has run out: Black wins", "B+T"},
        {"played on", "(;GM[1]FF[4]SZ[9]KM[6.5]PB[Alice]PW[Bob]TM[1]BL[1]WL[1];B[ee])",
         "White's time has run out.", nullptr},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string name = "timed" + std::to_string(index++) + ".sgf";
        KovaldiDocument* document = Open(folder.Write(name.c_str(), row.sgf));
        ASSERT_NE(document, nullptr);
        GamesTab* tab = document->tab();
        Node* root = tab->Record().CurrentNode()->Root();
        tab->GoToNode(root->FirstSon(), true, -1);
        document->refresh();
        ASSERT_TRUE(Choose(kResumePlay));
        ASSERT_EQ(tab->Record().clock.GetClockState(), 1);
        EXPECT_TRUE(AnswerNextMessage().contains(QString::fromUtf8(row.says))) << "nobody was told";
        String8 result;
        root->GetText(kIdRE, result);
        if (row.result != nullptr) {
            EXPECT_STREQ(result.Text(), row.result);
            EXPECT_NE(tab->ContestMode(), kModePlaying) << "the lost game goes on";
            EXPECT_EQ(tab->Record().clock.GetClockState(), 0);
            EXPECT_TRUE(document->isDocumentEdited());
        } else {
            EXPECT_TRUE(result.IsEmpty());
            EXPECT_EQ(tab->ContestMode(), kModePlaying);
        }
        tab->Record().StopClock();
        document->setDirty(false);
        document->documentWindow()->close();
        Settle();
    }
}

TEST_F(GamePlayTest, ARefusedClickSaysWhy) {
    KovaldiDocument* launched = Launch();
    ASSERT_NE(launched, nullptr);
    SetIntOption(kOptBoardSize, 9);
    struct Row {
        const char* name;
        std::function<KovaldiDocument*()> setUp;
        Point point;
        const char* says;
    };
    const Row rows[] = {
        {"the computer's colour",
         [&] {
             Choose(kNewGameCommand);
             // The engine thinks for seconds; the click comes at once.
             Choose(kComputerPlaysBlack);
             return controller().documents().last();
         },
         MakePoint(4, 4), "The computer plays this color"},
        {"a stone without liberties",
         [&] { return Open(folder.Write("suicide.sgf", "(;GM[1]FF[4]SZ[9]AW[ba][ab])")); }, MakePoint(0, 0),
         "against the rules"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KovaldiDocument* document = row.setUp();
        ASSERT_NE(document, nullptr);
        Node* before = document->tab()->Record().CurrentNode();
        Click(document, row.point);
        EXPECT_EQ(document->tab()->Record().CurrentNode(), before);
        EXPECT_TRUE(AnswerNextMessage().contains(QString::fromUtf8(row.says))) << "the refusal said nothing";
        document->tab()->Record().StopClock();
    }
}

// The window closes before the message of its refused click comes up: the message goes
// with its window and reaches nothing freed.
TEST_F(GamePlayTest, ARefusalForAClosedWindowIsDropped) {
    ASSERT_NE(Launch(), nullptr);
    KovaldiDocument* document = Open(folder.Write("suicide.sgf", "(;GM[1]FF[4]SZ[9]AW[ba][ab])"));
    ASSERT_NE(document, nullptr);
    Click(document, MakePoint(0, 0));
    document->documentWindow()->close();
    // Three ticks of the message timer, at the least.
    RunUntil([] { return VisibleMessageBox() != nullptr; }, 1000);
    EXPECT_EQ(VisibleMessageBox(), nullptr);
}

TEST_F(GamePlayTest, BlackAgainstTheBuiltInEngineOnNineLines) {
    SetIntOption(kOptBoardSize, 9);
    KovaldiDocument* document = Launch();
    ASSERT_NE(document, nullptr);
    ASSERT_EQ(document->tab()->Board().BoardSize(), 9);
    ASSERT_TRUE(Choose(kComputerPlaysWhite));
    PlayBlackAgainstWhitesEngine(document, 3);
    document->tab()->Record().StopClock();
}

// Chosen while it is White's turn, the engine moves at once.
TEST_F(GamePlayTest, TheComputerTakesWhiteOnWhitesTurn) {
    SetIntOption(kOptBoardSize, 9);
    KovaldiDocument* document = Launch();
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    Click(document, MakePoint(2, 2));
    Node* black = tab->Record().CurrentNode();
    ASSERT_EQ(black->MovePoint(), MakePoint(2, 2));
    ASSERT_TRUE(Choose(kComputerPlaysWhite));
    ASSERT_TRUE(RunUntil([&] { return tab->Record().CurrentNode() != black; })) << "White never moved";
    EXPECT_EQ(MoveColor(tab->Record().CurrentNode()), 2);
    PlayBlackAgainstWhitesEngine(document, 1);
    tab->Record().StopClock();
}

// Computer Plays > Nobody takes the engine off, also while it thinks, and the check marks
// follow: the engine chosen from the menu, and the one a record names.
TEST_F(GamePlayTest, NobodyTakesTheComputerOff) {
    SetIntOption(kOptBoardSize, 9);
    SetIntOption(kOptEngineMSec, 500);
    ASSERT_NE(Launch(), nullptr);
    struct Row {
        const char* name;
        std::function<KovaldiDocument*()> setUp;
    };
    const Row rows[] = {
        {"chosen from the menu",
         [&] {
             Choose(kNewGameCommand);
             Choose(kComputerPlaysWhite);
             return controller().documents().last();
         }},
        {"named by the record",
         [&] { return Open(folder.Write("named.sgf", "(;GM[1]FF[4]SZ[9]KM[6.5]PB[Me]PW[Kovaldi])")); }},
    };
    auto checked = [](int id) {
        emit MacMenu::menus().first()->aboutToShow();
        QAction* item = MacMenu::actionForCommand(id);
        return item != nullptr && item->isChecked();
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KovaldiDocument* document = row.setUp();
        ASSERT_NE(document, nullptr);
        document->documentWindow()->raise();
        document->documentWindow()->activateWindow();
        Settle();
        GamesTab* tab = document->tab();
        EXPECT_TRUE(checked(kComputerPlaysWhite));
        EXPECT_FALSE(checked(kComputerPlaysNobody));
        PlayBlackAgainstWhitesEngine(document, 1);

        // White's engine is at work on its answer when it is taken off.
        const Point blackPoint = FreePoint(tab, 1);
        ASSERT_NE(blackPoint, kNullPoint);
        Click(document, blackPoint);
        Node* black = tab->Record().CurrentNode();
        ASSERT_EQ(black->MovePoint(), blackPoint);
        ASSERT_EQ(MoveColor(black), 1);
        ASSERT_TRUE(Choose(kComputerPlaysNobody));
        EXPECT_TRUE(checked(kComputerPlaysNobody));
        EXPECT_FALSE(checked(kComputerPlaysWhite));
        int ticks = 0;
        QMetaObject::Connection counting =
            QObject::connect(IdleTimer(document), &QTimer::timeout, [&ticks] { ++ticks; });
        RunUntil([&] { return ticks >= 12; });
        QObject::disconnect(counting);
        EXPECT_EQ(tab->Record().CurrentNode(), black) << "the engine answered after it was taken off";
        // White is the user's now: a click plays it.
        const Point whitePoint = FreePoint(tab, 2);
        ASSERT_NE(whitePoint, kNullPoint);
        Click(document, whitePoint);
        EXPECT_EQ(tab->Record().CurrentNode()->Father(), black);
        EXPECT_EQ(tab->Record().CurrentNode()->MovePoint(), whitePoint);
        EXPECT_EQ(MoveColor(tab->Record().CurrentNode()), 2);
        tab->Record().StopClock();
        document->setDirty(false);
        document->documentWindow()->close();
        Settle();
    }
}

TEST_F(GamePlayTest, BlackAgainstGnuGoChosenForWhite) {
    SetGTPEngine(0, String8("GNU Go"), String8("/usr/games/gnugo"), String8("--mode gtp --level 1"));
    SetIntOption(kOptBoardSize, 9);
    SetStringOption(kOptWhitePlayer, String8("GNU Go"));
    KovaldiDocument* document = Launch();
    ASSERT_NE(document, nullptr);
    Node* root = document->tab()->Record().CurrentNode()->Root();
    String8 white;
    root->GetText(kIdPW, white);
    ASSERT_STREQ(white.Text(), "GNU Go");
    PlayBlackAgainstWhitesEngine(document, 4);
    document->tab()->Record().StopClock();
}

TEST_F(GamePlayTest, AProblemAnswersARightMove) {
    ASSERT_NE(Launch(), nullptr);
    // Black's right first move is E5; White's answer in the problem is F4.
    const std::string file = folder.Write(
        "one.prb", "(;GM[1]FF[4]SZ[9]AB[cc][dc]AW[cd][dd]PL[B](;B[ee];W[ff];B[gg]C[RIGHT])(;B[aa];W[bb]))");
    KovaldiDocument* document = Open(file);
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    ASSERT_TRUE(tab->IsSolving());
    ASSERT_TRUE(tab->Record().CurrentNode()->IsRoot());
    Click(document, MakePoint(4, 4));
    Node* right = tab->Record().CurrentNode();
    ASSERT_EQ(right->MovePoint(), MakePoint(4, 4));
    ASSERT_TRUE(RunUntil([&] { return tab->Record().CurrentNode() != right; })) << "the problem never answered";
    EXPECT_EQ(tab->Record().CurrentNode()->MovePoint(), MakePoint(5, 5));
    EXPECT_EQ(MoveColor(tab->Record().CurrentNode()), 2);
}

// Show Hint puts its mark on the board at once, as the window shows it: the engine's hint
// in a game, the problem's own answer in a problem (which then counts as helped).
TEST_F(GamePlayTest, ShowHintShowsOnTheBoard) {
    constexpr int kShowHint = 4930;
    SetIntOption(kOptBoardSize, 9);
    SetIntOption(kOptMSecHint, 300);
    ASSERT_NE(Launch(), nullptr);
    struct Row {
        const char* name;
        const char* file;
        const char* sgf;
        Point answer;  // kNullPoint: the engine's choice
    };
    const Row rows[] = {
        {"a game", "game.sgf", "(;GM[1]FF[4]SZ[9]KM[6.5];B[cc];W[gg])", kNullPoint},
        {"a problem", "one.prb", "(;GM[1]FF[4]SZ[9]AB[cc][dc]AW[cd][dd]PL[B](;B[ee];W[ff];B[gg]C[RIGHT])(;B[aa];W[bb]))",
         MakePoint(4, 4)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        KovaldiDocument* document = Open(folder.Write(row.file, row.sgf));
        ASSERT_NE(document, nullptr);
        document->documentWindow()->raise();
        document->documentWindow()->activateWindow();
        GamesTab* tab = document->tab();
        Node* node = tab->Record().CurrentNode();
        if (row.answer == kNullPoint) {
            while (node->FirstSon() != nullptr) node = node->FirstSon();
            tab->GoToNode(node, true, -1);
            document->refresh();
        }
        Settle();
        const QImage before = Board(document)->grab().toImage();
        ASSERT_TRUE(Choose(kShowHint));
        PointSet marked;
        ASSERT_TRUE(RunUntil([&] { return node->GetPointSet(kIdHintMark, marked) && !marked.IsEmpty(); }, 30000))
            << "no hint came";
        const Point hint = marked.FirstPoint();
        if (row.answer != kNullPoint) {
            EXPECT_EQ(hint, row.answer);
            EXPECT_TRUE(node->Root()->HasProperty(kIdHO)) << "the problem does not count the hint";
        }
        // Nothing else happens: the mark shows on the board as it is drawn now.
        const QImage after = Board(document)->grab().toImage();
        KvRect cell;
        ASSERT_TRUE(Board(document)->getTheBoardView()->CellRectOfPoint(hint, cell));
        const QRect area(int(cell.x), int(cell.y), int(cell.width), int(cell.height));
        EXPECT_NE(before.copy(area), after.copy(area)) << "the hint's point looks as before";
        document->setDirty(false);
        document->documentWindow()->close();
        Settle();
    }
}

TEST_F(GamePlayTest, AutoReplayStepsOnTheDocumentsTimer) {
    ASSERT_NE(Launch(), nullptr);
    KovaldiDocument* document = Open(folder.Write("game.sgf", "(;GM[1]FF[4]SZ[9];B[cc];W[gg];B[cg];W[gc];B[ee])"));
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    Node* root = tab->Record().CurrentNode()->Root();
    tab->GoToNode(root, true, -1);
    // No command builds auto replay yet: its speed command's own step, the fast speed.
    tab->SetAutoReplaySpeed(2);
    {
        // While a modal loop waits for the user, the ticks go on but the replay does not.
        ModalLoopScope modal;
        int ticks = 0;
        QTimer* timer = IdleTimer(document);
        ASSERT_NE(timer, nullptr);
        QMetaObject::Connection counting = QObject::connect(timer, &QTimer::timeout, [&ticks] { ++ticks; });
        ASSERT_TRUE(RunUntil([&] { return ticks >= 12; }));
        QObject::disconnect(counting);
        EXPECT_EQ(tab->Record().CurrentNode(), root) << "a step inside a modal loop";
    }
    std::vector<Node*> seen;
    ASSERT_TRUE(RunUntil([&] {
        Node* now = tab->Record().CurrentNode();
        if (seen.empty() || seen.back() != now) seen.push_back(now);
        return seen.size() >= 3;
    })) << "auto replay never stepped";
    EXPECT_EQ(seen[1], root->FirstSon());
    EXPECT_EQ(seen[2], root->FirstSon()->FirstSon());
    tab->StopAutoReplay();
}

// A record being replayed, its players people: choosing the program for White makes the
// game one being played, with the engine's name for White.
TEST_F(GamePlayTest, TheComputerTakesWhiteInALoadedRecord) {
    ASSERT_NE(Launch(), nullptr);
    KovaldiDocument* document =
        Open(folder.Write("people.sgf", "(;GM[1]FF[4]SZ[9]KM[6.5]PB[Alice]PW[Bob];B[ee];W[gc])"));
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    Node* last = tab->Record().CurrentNode()->Root();
    while (last->FirstSon() != nullptr) last = last->FirstSon();
    tab->GoToNode(last, true, -1);
    document->refresh();
    ASSERT_NE(tab->ContestMode(), kModePlaying);
    ASSERT_TRUE(Choose(kComputerPlaysWhite));
    EXPECT_EQ(tab->ContestMode(), kModePlaying);
    PlayBlackAgainstWhitesEngine(document, 2);
    tab->Record().StopClock();
}

// Every change an engine or a drag makes to a saved record marks its file modified, and
// closing the window asks before the change is lost.
TEST_F(GamePlayTest, EngineMovesAndDraggedMovesMarkTheFileModified) {
    ASSERT_NE(Launch(), nullptr);
    struct Row {
        const char* name;
        const char* sgf;
        std::function<bool(KovaldiDocument*)> change;
    };
    const Row rows[] = {
        {"the engines' moves, both colours", "(;GM[1]FF[4]SZ[9]KM[6.5]PB[Kovaldi Player]PW[Kovaldi Player])",
         [](KovaldiDocument* document) {
             // A game without moves between two engines starts when it is opened; each
             // engine answers the other's move.
             if (document->tab()->Record().clock.GetClockState() != 1) return false;
             Node* root = document->tab()->Record().CurrentNode()->Root();
             const bool played = RunUntil([&] {
                 Node* first = root->FirstSon();
                 return first != nullptr && first->FirstSon() != nullptr;
             });
             document->tab()->Record().StopClock();
             return played;
         }},
        {"the last move dragged elsewhere", "(;GM[1]FF[4]SZ[9];B[cc];W[gg])",
         [](KovaldiDocument* document) {
             GamesTab* tab = document->tab();
             Node* last = tab->Record().CurrentNode()->Root()->FirstSon()->FirstSon();
             tab->GoToNode(last, true, -1);
             document->refresh();
             QTest::mousePress(Board(document), Qt::LeftButton, Qt::NoModifier, CentreOf(document, MakePoint(6, 6)));
             QTest::mouseMove(Board(document), CentreOf(document, MakePoint(6, 4)));
             QTest::mouseRelease(Board(document), Qt::LeftButton, Qt::NoModifier, CentreOf(document, MakePoint(6, 4)));
             return last->MovePoint() == MakePoint(6, 4);
         }},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string name = "saved" + std::to_string(index++) + ".sgf";
        KovaldiDocument* document = Open(folder.Write(name.c_str(), row.sgf));
        ASSERT_NE(document, nullptr);
        ASSERT_FALSE(document->isDocumentEdited());
        ASSERT_FALSE(document->tab()->IsDirty());
        ASSERT_TRUE(row.change(document)) << "the change did not happen";
        EXPECT_TRUE(document->isDocumentEdited());
        EXPECT_TRUE(document->tab()->IsDirty()) << "the file is not marked modified";
        EXPECT_TRUE(CloseAsks(document)) << "closing would lose the change";
    }
}

// Idle work does not grow with the windows: of every window's 0.25 s tick only the front
// window's validates the menus, and the validation still follows the state.
TEST_F(GamePlayTest, TheMenusAreValidatedOncePerTickHoweverManyWindows) {
    ASSERT_NE(Launch(), nullptr);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(Choose(kNewGameCommand));
    const auto documents = controller().documents();
    ASSERT_EQ(documents.size(), 4);
    KovaldiDocument* front = delegate().activeDocument();
    if (front == nullptr) front = documents.first();

    int ticks = 0, frontTicks = 0;
    for (KovaldiDocument* document : documents) {
        QTimer* timer = IdleTimer(document);
        ASSERT_NE(timer, nullptr);
        QObject::connect(timer, &QTimer::timeout, timer, [&, document] {
            ++ticks;
            if (document == front) ++frontTicks;
        });
    }
    const int validationsBefore = delegate().menuValidationCount();
    ASSERT_TRUE(RunUntil([&] { return frontTicks >= 8; }));
    const int validations = delegate().menuValidationCount() - validationsBefore;
    EXPECT_EQ(validations, frontTicks);
    EXPECT_GE(ticks, 3 * frontTicks) << "the other windows did not tick";

    // Without opening a menu, the front window's tick brings the items up to date.
    QAction* resume = MacMenu::actionForCommand(kResumePlay);
    ASSERT_NE(resume, nullptr);
    GameContest& record = front->tab()->Record();
    // The first move starts the new game's clock.
    Click(front, MakePoint(3, 3));
    ASSERT_EQ(record.clock.GetClockState(), 1);
    EXPECT_TRUE(RunUntil([&] { return !resume->isEnabled(); }, 10000)) << "running clock: Resume Play stays enabled";
    record.StopClock();
    EXPECT_TRUE(RunUntil([&] { return resume->isEnabled(); }, 10000)) << "stopped clock: Resume Play stays disabled";
    record.SetClockRunning(true);
    EXPECT_TRUE(RunUntil([&] { return !resume->isEnabled(); }, 10000));
    record.StopClock();
}

}  // namespace
