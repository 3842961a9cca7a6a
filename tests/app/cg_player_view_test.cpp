// The player bar and the dividers in a real document window: clocks, rings and their
// pulse, clicks on names, stones and elsewhere, and drags that lose their pane or owner.

#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPointer>
#include <QTest>
#include <QVariantAnimation>

#include "app/cg_divider_view.h"
#include "app/cg_player_label.h"
#include "app/cg_player_view.h"
#include "app/cg_time_left.h"
#include "app/cg_to_play.h"
#include "app/games_and_board_view.h"
#include "app/kovaldi_app_commands.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/to_play_indicator.h"
#include "app_test_fixture.h"
#include "core/command/game_list_commands.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/record/games_array.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/step_direction.h"
#include "record/record_test_support.h"
#include "support/temp_folder.h"
#include "core/record/kv_time_record.h"
#include "core/record/game_record.h"
#include "core/settings/options.h"

namespace {

// Tests get their bar from NewView, which opens an untitled document and lays out the view and
// then the bar, so geometry can be read without waiting for the event loop. Null means that the
// document could not be opened.
class PlayerBarTest : public AppTest {
protected:
    GamesAndBoardView* NewView() {
        UntimedNewGames();
        QString error;
        KovaldiDocument* document = controller().openUntitledDocumentAndDisplay(true, &error);
        if (document == nullptr) return nullptr;
        GamesAndBoardView* view = document->gamesWithBoard();
        view->resize(1200, 800);
        view->layoutIfNeeded();
        // The bar places its own labels, stones and clocks, so it is laid out after the view has
        // given it its size.
        view->playerView()->layoutIfNeeded();
        return view;
    }
    // How many pixels of the image are near the ring's orange.
    static int OrangePixels(const QImage& image, const QRect& area) {
        int count = 0;
        // Clipping is needed because the stones' rectangles begin one point above the bar, at y
        // -1, where the image has no pixels.
        for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y) {
            for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x) {
                const QRgb p = image.pixel(x, y);
                if (qRed(p) > 200 && qGreen(p) > 90 && qGreen(p) < 150 && qBlue(p) < 60) ++count;
            }
        }
        return count;
    }
};

TEST_F(PlayerBarTest, ClockReadouts) {
    GamesAndBoardView* view = NewView();
    ASSERT_NE(view, nullptr);
    GamesTab* tab = view->document()->tab();
    KvTimeRecord& clock = tab->Record().clock;
    // The table writes the remaining time by hand, so the test insists on the clock's initial
    // state first.
    ASSERT_EQ(clock.GetClockState(), 0);
    struct Case {
        const char* name;
        int milliseconds, overtimeMoves;
        const char* expected;
    };
    // Times are in milliseconds. -1 stands for no clock, any other negative time shows as run out.
    // 3907000 is 3907 seconds, or 1 hour, 5 minutes and 7 seconds; 10999 is cut to 10 seconds,
    // which 2 moves share at 5 each.
    const Case cases[] = {
        {"no clock", -1, 0, ""},
        {"time ran out", -5, 0, " (0:00)"},
        {"exactly nothing left", 0, 0, " 0:00"},
        {"hours", 3907000, 0, " 1:05:07"},
        {"overtime per move truncated", 10999, 2, " 0:10 / 2 = 5s"},
    };
    CgTimeLeft* white = view->playerView()->whiteTimeLeft();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The arrays are indexed by colour less one: White is colour 2 and has index 1.
        clock.timeLeft[1] = c.milliseconds;
        clock.overtimeMovesLeft[1] = c.overtimeMoves;
        white->setTimeLeftForTab(tab, 2);
        EXPECT_EQ(white->text(), QString::fromUtf8(c.expected));
    }
    // The last row left a readout in the label, so an empty text here shows that a null tab clears
    // it.
    white->setTimeLeftForTab(nullptr, 2);
    EXPECT_EQ(white->text(), "");
    // The clock is drawn regular and not underlined; the names bold.
    EXPECT_FALSE(white->bold());
    EXPECT_FALSE(white->underline());
    EXPECT_TRUE(view->playerView()->whitePlayerLabel()->bold());
}

TEST_F(PlayerBarTest, TheRingFollowsTheSideToMove) {
    GamesAndBoardView* view = NewView();
    ASSERT_NE(view, nullptr);
    CgPlayerView* bar = view->playerView();
    const QRect whiteStone = bar->whiteToPlay()->geometry();
    const QRect blackStone = bar->blackToPlay()->geometry();
    EXPECT_EQ(whiteStone, QRect(0, -1, 42, 42));
    EXPECT_EQ(bar->whiteToPlayIndicator()->geometry(), whiteStone);
    struct Case {
        int color;
        bool white, black;
    };
    // Colour 0 means that neither side is to move, and both rings are off.
    for (const Case& c : {Case{0, false, false}, Case{1, false, true}, Case{2, true, false}}) {
        SCOPED_TRACE(c.color);
        bar->setToPlay(c.color);
        EXPECT_EQ(bar->whiteToPlayIndicator()->isToPlay(), c.white);
        EXPECT_EQ(bar->blackToPlayIndicator()->isToPlay(), c.black);
        const QImage drawn = bar->grab().toImage();
        // More than 20 orange pixels count as a ring. Comparing the result with the flag checks a
        // ring that must be missing as well as one that must be there.
        EXPECT_EQ(OrangePixels(drawn, whiteStone) > 20, c.white);
        EXPECT_EQ(OrangePixels(drawn, blackStone) > 20, c.black);
        // The strip runs from just after White's stone to just before Black's. White's right is
        // 41, so it starts at 42 and its width is Black's left less 42.
        EXPECT_EQ(OrangePixels(drawn, QRect(whiteStone.right() + 1, 0, blackStone.left() - whiteStone.right() - 1,
                                            bar->height())),
                  0);
    }
    EXPECT_EQ(bar->blackToPlay()->stone(), 1);
    EXPECT_EQ(bar->whiteToPlay()->stone(), 2);
    // The ring sits 2 points inside its indicator.
    bar->grab();
    // The indicator is 42 wide; 2 off each side leaves 38.
    EXPECT_EQ(bar->whiteToPlayIndicator()->circleView()->frame(), QRectF(2, 2, 38, 38));
}

TEST_F(PlayerBarTest, ThePulse) {
    GamesAndBoardView* view = NewView();
    ASSERT_NE(view, nullptr);
    CgPlayerView* bar = view->playerView();
    ToPlayIndicator* white = bar->whiteToPlayIndicator();
    ToPlayIndicator* black = bar->blackToPlayIndicator();
    bar->setToPlay(2);
    // Nothing pulses: no animation exists for either ring.
    auto animations = [white, black] {
        // Animations are counted as children of the rings, so the number shows both that one was
        // started and that a stopped one was let go.
        return white->circleView()->findChildren<QVariantAnimation*>().size() +
               black->circleView()->findChildren<QVariantAnimation*>().size();
    };
    EXPECT_EQ(animations(), 0);
    // There is no ring for colour 0, so the call must start nothing.
    bar->startActivityIndicatorFor(0);
    EXPECT_EQ(animations(), 0);
    // The view passes the request on to its bar, which makes the direct call after it a second
    // start of the same ring.
    view->startActivityIndicatorFor(2);
    bar->startActivityIndicatorFor(2);
    EXPECT_TRUE(white->isAnimating());
    EXPECT_FALSE(black->isAnimating());
    EXPECT_EQ(animations(), 1) << "started twice, pulsing once";
    // It breathes between 0.86 and 1.02 about the centre, never leaving the indicator.
    double smallest = 2, largest = 0;
    QPointF centre;
    // Sixty waits of 20 ms sample the pulse for at least 1.2 seconds, and each wait runs the event
    // loop that moves the animation on.
    for (int i = 0; i < 60; ++i) {
        QTest::qWait(20);
        const double scale = white->circleView()->scale();
        smallest = std::min(smallest, scale);
        largest = std::max(largest, scale);
        centre = white->circleView()->drawnRect().center();
        // Half of the 42 point indicator is 21, so the ring grows and shrinks about its middle
        // without drifting.
        EXPECT_EQ(centre, QPointF(21, 21));
    }
    EXPECT_GE(smallest, 0.86 - 1e-6);
    EXPECT_LE(largest, 1.02 + 1e-6);
    // Without this a ring that stood still at 1.0 would pass both limits above.
    EXPECT_LT(smallest, largest);
    // The widget clips what it draws, so even the widest stroke has to fit inside it.
    EXPECT_TRUE(QRectF(white->rect()).contains(white->circleView()->extentRect()));
    // A minimised window keeps pulsing; stopping brings the ring back to its size.
    view->window()->showMinimized();
    QTest::qWait(10);
    EXPECT_TRUE(white->isAnimating());
    view->window()->showNormal();
    view->stopActivityIndicators();
    EXPECT_FALSE(white->isAnimating());
    // Exactly 1.0, since stopping must not leave the ring at the size of its last frame.
    EXPECT_EQ(white->circleView()->scale(), 1.0);
    black->stopAnimation();  // nothing to stop
    // Hiding the bar stops both.
    bar->startActivityIndicatorFor(1);
    bar->startActivityIndicatorFor(2);
    bar->setHidden(true);
    EXPECT_FALSE(white->isAnimating());
    EXPECT_FALSE(black->isAnimating());
    // No event loop runs between hiding and this count, so the animations must be gone from the
    // rings at once.
    EXPECT_EQ(animations(), 0);
}

TEST_F(PlayerBarTest, ClicksOnTheBar) {
    GamesAndBoardView* view = NewView();
    ASSERT_NE(view, nullptr);
    GamesTab* tab = view->document()->tab();
    // Names from files stay text, markup and all.
    tab->Record().CurrentNode()->Root()->SetText(kIdPW, String8("<b>Shiro</b>"));
    tab->Record().CurrentNode()->Root()->SetText(kIdPB, String8("<img src=\"http://example.org/k.png\">"));
    // The names were changed in the root directly; setting the node again makes the bar read them.
    view->setNode(tab->Record().CurrentNode());
    CgPlayerView* bar = view->playerView();
    bar->layoutIfNeeded();
    // The base class is named to get the string the label itself holds.
    EXPECT_EQ(bar->whitePlayerLabel()->QLabel::text(), "<b>Shiro</b>");
    EXPECT_EQ(bar->whitePlayerLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(bar->blackPlayerLabel()->textFormat(), Qt::PlainText);
    // A label without width would offer nothing to click on in the cases below.
    ASSERT_GT(bar->whitePlayerLabel()->width(), 0);
    struct Case {
        const char* name;
        QWidget* target;
        int expected;
    };
    // Each row gives the command expected from a click. 0 for the clock means that the click
    // starts none.
    const Case cases[] = {
        {"White's name", bar->whitePlayerLabel(), 4297},
        {"Black's name", bar->blackPlayerLabel(), 4296},
        {"the middle of the bar", bar, 4072},
        {"a clock", bar->whiteTimeLeft(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPoint at = c.target->rect().center();
        if (c.target == bar) at = QPoint(bar->width() / 2, 2);
        // An untimed game has an empty clock, so it gets a text and a place by hand to be
        // something that can be clicked.
        bar->whiteTimeLeft()->setText(" 5:00");
        bar->whiteTimeLeft()->setGeometry(QRect(300, 10, 60, 20));
        // Resets the last command to 0. Otherwise the clock's row would still read 4072 from the
        // click on the bar before it.
        view->executeUICmd(0);
        QTest::mouseClick(c.target, Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(view->lastUICommandId(), c.expected);
    }
}

TEST_F(PlayerBarTest, AStoneOrItsRingSetsTheColourToPlay) {
    GamesAndBoardView* view = NewView();
    ASSERT_NE(view, nullptr);
    GamesTab* tab = view->document()->tab();
    view->setNode(tab->Record().CurrentNode());
    CgPlayerView* bar = view->playerView();
    // Black is to play, and the table then asks for 2, 1, 2, 1. Each click therefore has to change
    // the colour and cannot pass by leaving it alone.
    ASSERT_EQ(tab->Record().ToPlay(), 1);
    struct Case {
        const char* name;
        QWidget* target;
        int color;
    };
    // The rings lie over the stones and take their clicks; the stones answer the same.
    const Case cases[] = {
        {"White's ring", bar->whiteToPlayIndicator(), 2},
        {"Black's ring", bar->blackToPlayIndicator(), 1},
        {"White's stone", bar->whiteToPlay(), 2},
        {"Black's stone", bar->blackToPlay(), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // QTest sends the click to the widget it is given, so a stone gets its click although the
        // ring lies over it.
        QTest::mouseClick(c.target, Qt::LeftButton, Qt::NoModifier, c.target->rect().center());
        EXPECT_EQ(tab->Record().ToPlay(), c.color);
        EXPECT_EQ(bar->whiteToPlayIndicator()->isToPlay(), c.color == 2);
        EXPECT_EQ(bar->blackToPlayIndicator()->isToPlay(), c.color == 1);
    }
    // For a real mouse the ring is on top at this spot.
    EXPECT_EQ(bar->childAt(bar->whiteToPlay()->geometry().center()), bar->whiteToPlayIndicator());
}

// Collects the rectangles a widget is asked to paint.
class PaintRecorder : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) rects.append(static_cast<QPaintEvent*>(event)->rect());
        // False lets the event go on to the widget, which still paints itself.
        return false;
    }
    QList<QRect> rects;
};

TEST_F(PlayerBarTest, APulseFrameRepaintsTheRingOnly) {
    GamesAndBoardView* view = NewView();
    ASSERT_NE(view, nullptr);
    view->window()->show();
    CgPlayerView* bar = view->playerView();
    bar->setToPlay(1);
    ToPlayIndicator* black = bar->blackToPlayIndicator();
    // The idle tick repaints the whole bar four times a second; only the pulse is watched.
    view->document()->stopTimer();
    // Paints already pending are finished before the recorders go in, so they are not taken for
    // frames of the pulse.
    QTest::qWait(100);
    PaintRecorder indicator, barPaints;
    black->installEventFilter(&indicator);
    bar->installEventFilter(&barPaints);
    bar->startActivityIndicatorFor(1);
    QTest::qWait(300);
    bar->stopActivityIndicator();
    // The recorders come off before anything is checked, so later repaints do not count.
    black->removeEventFilter(&indicator);
    bar->removeEventFilter(&barPaints);
    // With no rectangles recorded, the loop over them would pass without checking anything.
    ASSERT_FALSE(indicator.rects.isEmpty()) << "the ring was never repainted";
    // The extent has fractions: toAlignedRect rounds it outwards, and one more point on each side
    // allows for smoothed edges.
    const QRect ring = black->circleView()->extentRect().toAlignedRect().adjusted(-1, -1, 1, 1);
    for (const QRect& rect : indicator.rects) EXPECT_TRUE(ring.contains(rect)) << rect.x() << "," << rect.y();
    // Under the ring the bar may repaint its background, nowhere else.
    const QRect under = ring.translated(black->pos());
    for (const QRect& rect : barPaints.rects) EXPECT_TRUE(under.contains(rect)) << rect.x() << "," << rect.y();
}

// A delegate that logs, and can be deleted in the middle of a drag.
class ProbeDelegate : public QObject, public CgDividerViewProtocol {
public:
    void startDraggingDivider(CgDividerView*) override { log.append("start"); }
    double valueOfDivider(CgDividerView*) override { return value; }
    double minWidthOfDivider(CgDividerView*) override { return 120; }
    // The value is logged but not stored, so valueOfDivider goes on answering 200.
    void setValueOfDivider(CgDividerView*, double v) override { log.append(QString::number(v)); }
    void endDraggingDivider(CgDividerView*) override { log.append("end"); }
    QStringList log;
    double value = 200;
};

TEST_F(PlayerBarTest, ADividerWithoutItsPaneOrOwnerDoesNothing) {
    // The window owns the divider and the panes. The delegate has no parent, so the test deletes
    // it itself further down.
    QWidget window;
    window.resize(400, 300);
    auto* pane = new QWidget(&window);
    auto* delegate = new ProbeDelegate;
    auto* divider = new CgDividerView(QRect(200, 0, 3, 300), true, true, pane, delegate, &window);
    window.show();
    const QPoint at(1, 150);
    // A move without a press changes nothing.
    QTest::mouseMove(divider, at + QPoint(-10, 0));
    // The event claims a held left button although no press came, so the divider must go by its
    // own drag state and not by the buttons.
    QMouseEvent stray(QEvent::MouseMove, QPointF(at), divider->mapTo(&window, QPointF(at)),
                      divider->mapToGlobal(QPointF(at)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    // sendEvent delivers before it returns, so the log can be read on the next line.
    QCoreApplication::sendEvent(divider, &stray);
    EXPECT_TRUE(delegate->log.isEmpty());
    // Dragged left by 40 and 110: the pane before it shrinks to 160, then snaps closed.
    QTest::mousePress(divider, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(divider->isDragging());
    // The press was at x 1 and this move is at x -39, 40 to the left: 200 less 40 is the 160
    // expected in the log, above the minimum of 120.
    QMouseEvent move(QEvent::MouseMove, QPointF(at - QPoint(40, 0)), divider->mapTo(&window, QPointF(at - QPoint(40, 0))),
                     divider->mapToGlobal(QPointF(at - QPoint(40, 0))), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(divider, &move);
    EXPECT_EQ(delegate->log, QStringList({"start", "160"}));
    // The pane goes mid-drag: further moves and the release reach nobody.
    delete pane;
    QCoreApplication::sendEvent(divider, &move);
    QTest::mouseRelease(divider, Qt::LeftButton, Qt::NoModifier, at);
    // The log has no "end" either: once the pane is gone the owner is not told of the release,
    // though the divider does leave its dragging state.
    EXPECT_EQ(delegate->log, QStringList({"start", "160"}));
    EXPECT_FALSE(divider->isDragging());
    // Without an owner a press does not start a drag.
    auto* other = new QWidget(&window);
    // A new pane is set first, so that only the missing owner can keep the next press from
    // starting a drag.
    divider->setView(other);
    delete delegate;
    QTest::mousePress(divider, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(divider->isDragging());
    // The divider must notice that its owner was deleted and answer null, not a stale pointer.
    EXPECT_EQ(divider->delegate(), nullptr);
}

TEST_F(PlayerBarTest, ADividerDrawsALineAtRestAndABarWhileDragged) {
    GamesAndBoardView* view = NewView();
    ASSERT_NE(view, nullptr);
    CgDividerView* divider = view->divider(kSlotGamesDivider);
    ASSERT_EQ(divider->width(), 3);
    const QColor colour = CgDividerView::dividerColor();
    EXPECT_EQ(colour, QColor(165, 157, 152));
    // Counts the pixels of the divider's colour in one column; a count equal to the image's height
    // means an unbroken line.
    auto filled = [&colour](const QImage& image, int x) {
        int count = 0;
        for (int y = 0; y < image.height(); ++y) count += image.pixelColor(x, y) == colour;
        return count;
    };
    QImage rest = divider->grab().toImage();
    // At rest only the middle one of the three columns is coloured.
    EXPECT_EQ(filled(rest, 1), rest.height());
    EXPECT_EQ(filled(rest, 0), 0);
    EXPECT_EQ(filled(rest, 2), 0);
    // The state is set directly, so the drawing is tested without a mouse or an owner.
    divider->setDragging(true);
    QImage dragged = divider->grab().toImage();
    for (int x = 0; x < 3; ++x) EXPECT_EQ(filled(dragged, x), dragged.height()) << x;
    divider->setDragging(false);
}

}  // namespace

namespace {

// The bar keeps the shown node between refreshes; idle ticks must not reach a game that
// went behind its back.
class PlayerBarLifeTest : public AppTest {
protected:
    static void IdleTicks(KovaldiDocument* document) {
        // The ticks are called by hand, so the test does not depend on the timer; settling after
        // each lets work it put off run before the next.
        for (int i = 0; i < 4; ++i) {
            document->onIdle();
            Settle();
        }
    }
    TempFolder folder;
};

TEST_F(PlayerBarLifeTest, TheShownGameDeletedThroughAnotherWindow) {
    // Works on a copy, so that deleting games cannot reach the test data.
    const std::string file = folder.Write("two.sgf", record_test::FileBytes(TestDataPath("app/two_games.sgf")));
    KovaldiAppCommands::OpenFolderPanelEnded(QString::fromStdString(folder.Path()));
    ASSERT_FALSE(controller().documents().isEmpty());
    // The folder just opened is taken to be the newest document, so this is read before the file
    // itself is opened.
    KovaldiDocument* collection = controller().documents().last();
    KovaldiDocument* single = Open(file);
    ASSERT_NE(single, nullptr);
    ASSERT_NE(collection, single);
    GamesTab* tab = collection->tab();
    Node* shown = tab->Record().CurrentNode();
    ASSERT_NE(shown, nullptr);
    collection->setNode(shown);
    CgPlayerView* bar = collection->gamesWithBoard()->playerView();
    // If the bar did not hold the node now, the checks after the deletions would show nothing.
    ASSERT_EQ(bar->currentNode(), shown);
    // The other window deletes every game of the file.
    GamesTab* other = single->tab();
    // The first game is deleted until none is left, as the rest move up each time. A refused
    // command ends the loop, which would otherwise never finish.
    while (other->Games().Count() > 0) {
        DeleteOneGameCmd remove(other, 0, 0);
        if (!other->Interface()->Perform(&remove)) break;
    }
    IdleTicks(collection);
    IdleTicks(single);
    // The collection loses the shown game with no refresh of its window between the
    // removal and the next idle tick.
    const int before = tab->Games().Count();
    // Performed directly, not through the tab's interface as in the loop above, so that the bar
    // still has its old node when the idle tick comes.
    DeleteOneGameCmd removeShown(tab, 0, 0);
    ASSERT_TRUE(removeShown.Perform());
    ASSERT_EQ(tab->Games().Count(), before - 1);
    IdleTicks(collection);
    // Pointers are only compared here; the node kept in shown may be gone by now and must not be
    // followed.
    EXPECT_TRUE(bar->currentNode() == nullptr || bar->currentNode() == tab->Record().CurrentNode());
}

TEST_F(PlayerBarLifeTest, TheShownFileRevertedAndTheWindowClosedMidPulse) {
    const std::string file = folder.Write("two.sgf", record_test::FileBytes(TestDataPath("app/two_games.sgf")));
    KovaldiDocument* document = Open(file);
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    // The bar is given the last node of the main line, so the revert takes away a node deep in the
    // tree and not just a root.
    Node* end = tab->Record().CurrentNode()->Step(kStepEndOfMainLine);
    tab->Record().SelectNode(end, true, -1);
    document->setNode(end);
    // Both games change: the revert comes back to the same game of the file.
    folder.Write("two.sgf", "(;GM[1]FF[4]SZ[9]PB[Kuro]PW[Shiro]RE[W+R];B[ee])(;GM[1]FF[4]SZ[9]PB[Kuro]PW[Shiro];B[cc])");
    ASSERT_TRUE(document->revertToContentsOfURL(QString::fromStdString(file), document->fileType()));
    // The ticks run before a new node is set, so the bar meets them with whatever the revert left
    // it.
    IdleTicks(document);
    CgPlayerView* bar = document->gamesWithBoard()->playerView();
    // Now the bar is given a node of the reloaded game, and the name must come from the new text.
    document->setNode(tab->Record().CurrentNode());
    EXPECT_EQ(bar->whitePlayerLabel()->text(), "Shiro");

    // Closed while the ring pulses: the animation goes with the window.
    QPointer<CgPlayerView> watched(bar);
    document->gamesWithBoard()->startActivityIndicatorFor(1);
    // Closing an idle bar would prove nothing about the animation, so the pulse has to be running
    // first.
    ASSERT_TRUE(bar->blackToPlayIndicator()->isAnimating());
    document->close();
    Settle();
    // The wait gives a leftover frame of the pulse time to fire after the window has closed.
    QTest::qWait(50);
    Settle();
    // A QPointer turns null when its object is destroyed, so the bar really went with its
    // document.
    EXPECT_TRUE(watched.isNull());
}

}  // namespace
