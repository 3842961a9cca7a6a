// The problem window's to-play view and the win pie: what they draw for each state, that
// equal values do not redraw, and the status following right and wrong answers clicked on
// a real problem's board.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>

#include "app/zi_problem_status.h"
#include "app/zi_winning_stats.h"
#include "board_view_test_fixture.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "support/temp_folder.h"

namespace {

// Each view is painted into a transparent image, so a pixel it leaves alone keeps alpha 0, and the
// image is then converted from premultiplied alpha so that the colour tests compare true channel
// values. Those tests sort pixels into red, green, dark and light, and a bounding box or a count
// of the matches tells what was drawn and where. Three tests drive bare views through their
// setters; the last opens a problem document, clicks its board and reads the status back from the
// window.
QImage RenderStatusView(QWidget* view) {
    QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    view->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image.convertToFormat(QImage::Format_ARGB32);
}

// The bounding box of the pixels that pass the test.
template <class Test>
QRect BoxOf(const QImage& image, Test test) {
    // A null rectangle united with a pixel becomes that pixel, so the box grows from nothing and
    // stays empty when no pixel passes.
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (test(image.pixel(x, y))) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The four colour tests exclude one another, and blended or half-transparent edge pixels may pass
// none of them, so measured boxes can come out slightly smaller than the drawn shapes.
bool IsRed(QRgb p) { return qAlpha(p) > 200 && qRed(p) > 150 && qGreen(p) < 90 && qBlue(p) < 90; }
bool IsGreen(QRgb p) { return qAlpha(p) > 200 && qGreen(p) > 120 && qRed(p) < 90 && qBlue(p) < 110; }
bool IsDark(QRgb p) { return qAlpha(p) > 200 && qRed(p) < 70 && qGreen(p) < 70 && qBlue(p) < 70; }
bool IsLight(QRgb p) { return qAlpha(p) > 200 && qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 190; }

class ProblemStatusTest : public BoardViewTest {};

TEST_F(ProblemStatusTest, EachStateDrawsItsImages) {
    SetIntOption(kOptStoneQuality, 0);
    ZIvProblemStatus view(QRect(0, 0, 40, 40));
    // Solved: the right image alone, whatever the side to play.
    view.setToPlay(1, ZIvProblemStatus::kStatusRight, 0);
    QImage solved = RenderStatusView(&view);
    EXPECT_TRUE(BoxOf(solved, IsDark).isEmpty()) << "no stone";
    EXPECT_FALSE(BoxOf(solved, IsGreen).isEmpty());
    EXPECT_TRUE(BoxOf(solved, IsRed).isEmpty());

    // Wrong with nobody to play: the cross at its own size.
    view.setToPlay(0, ZIvProblemStatus::kStatusWrong, 0);
    const QRect fullCross = BoxOf(RenderStatusView(&view), IsRed);
    ASSERT_FALSE(fullCross.isEmpty());
    // QRect::center() rounds down: a centred cross 30 wide covers 5 to 34, and 39 / 2 gives 19,
    // hence one less for an even width.
    EXPECT_EQ(fullCross.center(), QPoint(20, 20) - QPoint(1, 1) * (fullCross.width() % 2 == 0 ? 1 : 0));

    // Wrong with White to play: the white stone inset by 5, the cross at 60 % over it.
    view.setToPlay(2, ZIvProblemStatus::kStatusWrong, 0);
    const QImage wrongWhite = RenderStatusView(&view);
    // Any colour counts here, so the box also proves that the cross stays within the stone: 40
    // less 5 on each side leaves 30.
    const QRect stone = BoxOf(wrongWhite, [](QRgb p) { return qAlpha(p) > 100; });
    EXPECT_EQ(stone, QRect(5, 5, 30, 30));
    EXPECT_TRUE(IsLight(wrongWhite.pixel(8, 20)));
    const QRect smallCross = BoxOf(wrongWhite, IsRed);
    ASSERT_FALSE(smallCross.isEmpty());
    // Measuring against the full cross keeps the check independent of any margin in the image; the
    // tolerance takes up whole-pixel rounding and lost edge pixels.
    EXPECT_NEAR(double(smallCross.width()) / fullCross.width(), 0.6, 0.12);
    EXPECT_TRUE(fullCross.contains(smallCross));

    // Both marks: right at the top left, wrong at the bottom right, each 0.66 of the square.
    view.setToPlay(0, ZIvProblemStatus::kStatusBoth, 0);
    const QImage both = RenderStatusView(&view);
    const QRect green = BoxOf(both, IsGreen), red = BoxOf(both, IsRed);
    ASSERT_FALSE(green.isEmpty());
    ASSERT_FALSE(red.isEmpty());
    // Two squares of 0.66 overlap in the middle (26 of 40 pixels each), so the centres are
    // compared, not the edges.
    EXPECT_LT(green.center().x(), red.center().x());
    EXPECT_LT(green.center().y(), red.center().y());
    EXPECT_NEAR(double(red.width()) / fullCross.width(), 0.66, 0.12);

    // Any other state: the stone only.
    view.setToPlay(1, 1, 0);
    const QImage playing = RenderStatusView(&view);
    EXPECT_FALSE(BoxOf(playing, IsDark).isEmpty());
    EXPECT_TRUE(BoxOf(playing, IsRed).isEmpty());
    EXPECT_TRUE(BoxOf(playing, IsGreen).isEmpty());

    // The thin frame, when asked for, at the edge.
    EXPECT_EQ(qAlpha(playing.pixel(0, 20)), 0);
    view.setThinBox(true);
    EXPECT_GT(qAlpha(RenderStatusView(&view).pixel(0, 20)), 0);
}

TEST_F(ProblemStatusTest, OnlyAChangedValueRedraws) {
    ZIvProblemStatus view(QRect(0, 0, 40, 40));
    view.setToPlay(1, 3, 2);
    // The count is taken after the first call, so whatever that call requested does not matter.
    const int requests = view.displayRequests();
    view.setToPlay(1, 3, 2);
    EXPECT_EQ(view.displayRequests(), requests);
    // The frame flag changes the next painting but does not itself request one.
    view.setThinBox(true);
    EXPECT_EQ(view.displayRequests(), requests);
    view.setToPlay(1, 3, 5);
    EXPECT_EQ(view.displayRequests(), requests + 1) << "the mouse mode alone";
    EXPECT_EQ(view.mouseMode(), 5);
}

TEST_F(ProblemStatusTest, ThePieShowsTheBlackShareFacingRight) {
    struct Case {
        const char* name;
        double black, white;
        double blackShare;  // of the disc's pixels; -1: nothing filled
    };
    // The expected share is black / (black + white), not the raw value: 0.6 against 0 fills the
    // whole disc. With both zero there is no share, hence -1.
    const Case cases[] = {
        {"a quarter black", 0.25, 0.75, 0.25},
        {"no games", 0, 0, -1},
        {"black alone", 0.6, 0, 1},
        {"white alone", 0, 0.4, 0},
        {"three quarters black", 0.75, 0.25, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZIvWinningStats pie(QRect(0, 0, 41, 41));
        pie.setBlackPercent(c.black);
        pie.setWhitePercent(c.white);
        EXPECT_EQ(pie.blackPercent(), c.black);
        const QImage image = RenderStatusView(&pie);
        int dark = 0, light = 0, clear = 0;
        for (int y = 0; y < 41; ++y) {
            for (int x = 0; x < 41; ++x) {
                // Pixel centres are measured from the middle of pixel 20; stopping at 17 of the
                // 20.5 radius keeps the outline out of the counts.
                const double r = std::hypot(x + 0.5 - 20.5, y + 0.5 - 20.5);
                if (r > 17) continue;  // inside the outline
                const QRgb p = image.pixel(x, y);
                // Blended pixels along the border between the colours count nowhere, so the share
                // is taken of dark plus light only.
                if (qAlpha(p) < 20) ++clear;
                else if (IsDark(p)) ++dark;
                else if (IsLight(p)) ++light;
            }
        }
        if (c.blackShare < 0) {
            EXPECT_EQ(dark + light, 0);
            EXPECT_TRUE(IsDark(image.pixel(20, 0)) || qAlpha(image.pixel(20, 0)) > 60) << "the outline";
            continue;
        }
        EXPECT_EQ(clear, 0);
        EXPECT_NEAR(double(dark) / (dark + light), c.blackShare, 0.03);
        if (c.black > 0 && c.white > 0) {
            // Both points lie 13 pixels from the centre. A black sector centred on +x reaches 45
            // degrees either way for a quarter and 135 for three quarters, so each point keeps its
            // colour in both cases.
            EXPECT_TRUE(IsDark(image.pixel(33, 20))) << "black faces +x";
            EXPECT_TRUE(IsLight(image.pixel(7, 20)));
        }
    }
}

// Right and wrong answers clicked on a real problem's board set the window's status.
TEST_F(ProblemStatusTest, ClickedAnswersSetTheStatus) {
    struct Case {
        const char* name;
        Point click;
        int status;
    };
    // Points count from zero: ee in the record is (4, 4) and ff is (5, 5).
    const Case cases[] = {
        {"the right answer solves it", MakePoint(4, 4), ZIvProblemStatus::kStatusRight},
        {"a wrong answer of the tree", MakePoint(5, 5), ZIvProblemStatus::kStatusWrong},
    };
    TempFolder files;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KovaldiDocument* document =
            Open(files.Write("problem.prb", "(;GM[1]FF[4]SZ[9]GN[p]AB[cc]AW[dd]PL[B](;B[ee]C[RIGHT])(;B[ff]C[wrong]))"));
        ASSERT_NE(document, nullptr);
        document->documentWindow()->resize(900, 800);
        // Grabbing the window forces its layout, so the sizes and the click position read below
        // are final.
        document->documentWindow()->grab();
        GamesAndBoardView* view = document->gamesWithBoard();
        ZIvProblemStatus* status = view->toPlayView();
        ASSERT_NE(status, nullptr);
        EXPECT_TRUE(status->isVisibleTo(view));
        EXPECT_EQ(status->geometry().size(), QSize(40, 40));
        GamesTab* tab = document->tab();
        ASSERT_TRUE(tab->IsSolving());
        document->setNode(tab->Record().CurrentNode());
        EXPECT_EQ(status->toPlay(), 1) << "Black to play";
        EXPECT_EQ(status->status(), 1) << "under way: no image";
        QTest::mouseClick(Board(document), Qt::LeftButton, Qt::NoModifier, CentreOf(Board(document), c.click));
        Settle();
        // The checks follow the click from the tree to the tab to the view, so the first failure
        // shows where the status was lost.
        EXPECT_EQ(tab->Record().CurrentNode()->MovePoint(), c.click);
        EXPECT_EQ(tab->CurrentProblemStatus(), c.status);
        EXPECT_EQ(status->status(), c.status);
        EXPECT_EQ(status->toPlay(), 0) << "the answer has no continuation";
        // Clearing the changed mark keeps a question about unsaved changes from holding up the
        // close.
        document->setDirty(false);
        document->documentWindow()->close();
        Settle();
    }
}

}  // namespace
