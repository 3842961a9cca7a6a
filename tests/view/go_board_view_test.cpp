// The portable board view through a drawer that writes its calls down: geometry,
// orientations, what Update invalidates, the layers of a cell, locks, bitmaps and the
// life of a view next to its content.

#include "core/view/go_board_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/settings/alert_queue.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/view/board_orientation.h"
#include "recording_drawer.h"
#include "view_test_points.h"

namespace {

using namespace PointFlag;

// Stands in for a platform's view: requests to repaint are only written down, never carried out,
// so a test sees exactly what Update asked for. Drawing itself still runs in the base class.
class TestBoardView : public GoBoardView {
public:
    using GoBoardView::GoBoardView;
    void Invalidate(int x1, int y1, int x2, int y2, bool whole) override {
        invalidated.push_back(RecordingDrawer::Rect(x1, y1, x2, y2) + (whole ? " whole" : ""));
    }
    Drawer* CreateDrawer(int) override {
        auto* drawer = new RecordingDrawer();
        // The switch is copied when the drawer is made, so a test has to set makeBitmaps before
        // the call that makes the view ask for a drawer. Changing it later does not reach drawers
        // that exist.
        drawer->makeBitmaps = makeBitmaps;
        return drawer;
    }
    void DrawPoint(Drawer* drawer, int x, int y, int point, PointFlags flags, int number,
                   const String8& label) override {
        // The point is noted before the base class draws it, so the list holds cells in the order
        // of the calls, whether DrawAll or a test made them.
        drawn.push_back(point);
        GoBoardView::DrawPoint(drawer, x, y, point, flags, number, label);
    }
    // Lays the board out in a frame at the origin and forgets what the first update asked.
    void Show(int width, int height) {
        // Layout comes before Update because a view with an empty frame refreshes its cache but
        // asks for no repainting. The list is cleared last; otherwise the requests of the first
        // Update would mix with those a test wants to count.
        RecordingDrawer drawer;
        drawer.makeBitmaps = makeBitmaps;
        Layout({0, 0, width, height}, &drawer);
        Update();
        invalidated.clear();
    }
    // A 19-line board of cells of this size, origin (1, 1).
    void ShowCells(int cell) { Show(19 * cell + 2, 19 * cell + 2); }
    // Uses the present layout and orientation, so call it after Show. The text has the form of the
    // entries in invalidated and can be compared with them directly.
    std::string CellOf(const char* coordinate) {
        const KvPoint at = PixelOfPoint(Pt(coordinate, m_boardSize));
        return RecordingDrawer::Rect(at.x, at.y, at.x + m_cellSize, at.y + m_cellSize);
    }

    std::vector<std::string> invalidated;
    std::vector<int> drawn;
    bool makeBitmaps = true;  // false: the drawers it makes make none
};

// Every point of the board empty and visible.
ViewData EmptyBoard(int size = 19) {
    ViewData data(size);
    for (int row = 0; row < size; ++row) {
        // Visible has to be set on each point: a cell without it counts as off the board and gets
        // only the off-board fill, whatever stone or label it has.
        for (int column = 0; column < size; ++column) data.m_flags[MakePoint(row, column)] = Empty | Visible;
    }
    return data;
}

class BoardViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Options outlive a test and TearDown does not put them back, so the expected pixels below
        // rest on these values being written again before each test. An option that a new test
        // changes, and others depend on, belongs in this list.
        const std::pair<int, int> options[] = {
            {kOptShowCoordSystem, 0}, {kOptShowCaption, 1},    {kOptStoneQuality, 2},     {kOptStoneShadow, 3},
            {kOptBoardFontSize, 16},  {kOptShowColorblind, 0}, {kOptHoshiOn9x9, 5},       {kOptHoshiOn13x13, 4},
            {kOptBoardCoordType, 1},  {kOptLibShowColorSwap, 0}, {kOptPrintGrayBoard, 0}, {kOptPrintFixedSize, 0},
        };
        for (auto [id, value] : options) SetIntOption(id, value);
        // Alerts are queued for the whole process. One left over from elsewhere would be the first
        // that TakeNextAlert returns.
        ClearAlerts();
    }
    void TearDown() override { ClearAlerts(); }
};

// --- Geometry ---

TEST_F(BoardViewTest, LayoutFitsTheFrame) {
    struct Case {
        const char* name;
        int size;
        KvRect frame;
        bool coordinates;
        int cell, originX, originY, starRadius;
    };
    // Without coordinates the cell is (800 - 2) / 19 = 42. With them the width decides: 800 - 2 -
    // 2 x 22 = 754, and 754 / 19 gives 39; the grid of 741 pixels is then centred at (800 - 741) /
    // 2 = 29. In the tiny frame the grid of 19 x 4 = 76 is larger than the frame, and the origin
    // stays at 1 rather than going negative.
    const Case cases[] = {
        {"a tiny frame keeps the smallest cell", 19, {0, 0, 50, 50}, false, 4, 1, 1, 1},
        {"800 pixels without coordinates", 19, {0, 0, 800, 800}, false, 42, 1, 1, 4},
        // Labels "19" measure 20 x 12: margins 20 + 2 beside and 12 + 2 above and below.
        {"coordinates take their margins", 19, {0, 0, 800, 800}, true, 39, 29, 29, 3},
        {"a wide frame centres the board", 9, {0, 0, 300, 200}, false, 22, 51, 1, 2},
        {"the frame's corner moves the grid", 9, {10, 20, 200, 200}, false, 22, 11, 21, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetIntOption(kOptShowCoordSystem, c.coordinates);
        ViewData content = EmptyBoard(c.size);
        TestBoardView view(content);
        RecordingDrawer drawer;
        view.Layout(c.frame, &drawer);
        EXPECT_EQ(view.m_cellSize, c.cell);
        EXPECT_EQ(view.m_origin, (KvPoint{c.originX, c.originY}));
        EXPECT_EQ(view.m_starRadius, c.starRadius);
        EXPECT_EQ(view.m_unit, 1);
        EXPECT_FALSE(view.m_needsLayout);
        EXPECT_EQ(view.m_margin, 1);
    }
}

// The list of created kinds is not cleared here, so the sizes add up: 5, still 5, 10, then 14. 801
// pixels also give 799 / 19 = 42, so the bitmaps fit and are kept; 400 gives 20 and all five are
// made anew. Kind 16 is the stone shadow, which is left out when the stone quality is 0.
TEST_F(BoardViewTest, LayoutMakesTheBoardBitmapsOncePerCellSize) {
    ViewData content = EmptyBoard();
    TestBoardView view(content);
    RecordingDrawer drawer;
    view.Layout({0, 0, 800, 800}, &drawer);
    EXPECT_EQ(drawer.created, (std::vector<int>{0, 2, 3, 1, 16}));
    view.Layout({0, 0, 801, 801}, &drawer);  // the same cell size
    EXPECT_EQ(drawer.created.size(), 5u);
    view.Layout({0, 0, 400, 400}, &drawer);
    EXPECT_EQ(drawer.created.size(), 10u);
    SetIntOption(kOptStoneQuality, 0);
    view.Layout({0, 0, 600, 600}, &drawer);
    EXPECT_EQ(drawer.created.size(), 14u) << "no shadow without stone quality";
    view.Layout({0, 0, 0, 600}, &drawer);
    EXPECT_EQ(view.m_frame, (KvRect{0, 0, 600, 600})) << "an empty frame keeps the old geometry";
}

TEST_F(BoardViewTest, PrintedLayoutLeavesRoomForTheCaptionAndThickerLines) {
    struct Case {
        const char* name;
        bool fixedSize;
        int printSize;
        int cell, unit, fontSize;
    };
    // In the first case 2100 - 2 x 2 - 14 = 2082 pixels remain for the grid, and 2082 / 19 gives
    // 109. A print size of 1600 caps the cell at 80, and 30 falls below the smallest cell of 4.
    // The font size is 105 / 2 = 52 in all three, so it comes from the first estimate and not from
    // the final cell.
    const Case cases[] = {
        // cell0 = 2100 / 20 = 105: margin 2, a caption line of 12 + 2 below the grid.
        {"as large as the page allows", false, 1600, 109, 2, 52},
        {"the fixed print size caps the cell", true, 1600, 80, 1, 52},
        {"a tiny print size keeps the smallest cell", true, 30, 4, 1, 52},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetIntOption(kOptPrintFixedSize, c.fixedSize);
        SetIntOption(kOptPrintSize, c.printSize);
        ViewData content = EmptyBoard();
        TestBoardView view(content);
        RecordingDrawer drawer;
        drawer.printing = true;
        view.Layout({0, 0, 2100, 2100}, &drawer);
        EXPECT_EQ(view.m_cellSize, c.cell);
        EXPECT_EQ(view.m_unit, c.unit);
        EXPECT_EQ(view.m_captionHeight, 12);
        EXPECT_EQ(drawer.fontSize, c.fontSize);
        EXPECT_TRUE(drawer.created.empty()) << "printed boards are drawn without bitmaps";
    }
}

TEST_F(BoardViewTest, TheCaptionIsDrawnFromItsBandOrAsText) {
    ViewData content = EmptyBoard();
    content.m_caption = String8("Move 3");
    TestBoardView view(content);
    view.ShowCells(20);
    RecordingDrawer drawer;
    view.DrawCaption(&drawer);
    EXPECT_EQ(drawer.created, std::vector<int>{17});
    // The band lies inside the grid: its bottom is at 1 + 19 x 20 = 381 and it is 12 high, so it
    // starts at 369. The text fallback further down is placed below the grid instead.
    EXPECT_TRUE(drawer.Has("bitmap 17 191,369"));
    drawer.log.clear();
    drawer.makeBitmaps = false;
    // The view holds on to the band's bitmap and would use it again without asking the drawer.
    // Freeing it and clearing the slot forces a new request, which this drawer now turns down. A
    // slot left pointing at the freed bitmap would be used by the next DrawCaption.
    delete view.m_bitmaps[17];
    view.m_bitmaps[17] = nullptr;
    view.DrawCaption(&drawer);
    EXPECT_TRUE(drawer.Has("area 0,382-382,382 r1"));
    EXPECT_TRUE(drawer.Has("text 1,382-381,394 'Move 3' r0"));
}

// --- Orientations ---

TEST(BoardOrientation, EveryOrientationIsUndoneByItsInverse) {
    for (int size : {2, 9, 19}) {
        for (int o = 0; o < 16; ++o) {
            // Landing on the board is not enough, as two points could share a target. As many
            // different images as points proves that each orientation is a true rearrangement.
            std::set<Point> images;
            for (int row = 0; row < size; ++row) {
                for (int column = 0; column < size; ++column) {
                    const Point p = MakePoint(row, column);
                    const Point q = OrientPoint(o, size, p);
                    ASSERT_TRUE(IsOnBoard(q, size)) << o << " " << p;
                    images.insert(q);
                    ASSERT_EQ(OrientPoint(InverseOrientation(o), size, q), p) << o << " " << p;
                }
            }
            EXPECT_EQ(int(images.size()), size * size);
        }
    }
    // 3 and 5 are the quarter turns and undo each other. The colour swap is the bit worth 8 and
    // survives inversion: 13 is 5 + 8 and its inverse 11 is 3 + 8. The half turn 6 is its own
    // inverse.
    EXPECT_EQ(InverseOrientation(3), 5);
    EXPECT_EQ(InverseOrientation(5), 3);
    EXPECT_EQ(InverseOrientation(13), 11);
    EXPECT_EQ(InverseOrientation(6), 6);
    // The corner each orientation shows at the top left.
    EXPECT_EQ(OrientPoint(2, 19, 1), 19);
    // Points are numbered 20 to a row, so 18 x 20 + 1 = 361 is the bottom left corner and 18 x 20
    // + 19 = 379 the bottom right.
    EXPECT_EQ(OrientPoint(4, 19, 1), 361);
    EXPECT_EQ(OrientPoint(6, 19, 1), 379);
}

TEST_F(BoardViewTest, EveryCellCentreAnswersItsPointInEveryOrientation) {
    ViewData content = EmptyBoard();
    // The second part is 10 by 5 lines and touches no edge of the board. Mixing up width and
    // height, or forgetting the offset of the shown part, goes unnoticed on a full square board
    // but fails here.
    for (const PointRect shown : {Rect(1, 19, 1, 19), Rect(2, 11, 14, 18)}) {
        content.m_viewRect = shown;
        for (int o = 0; o < kOrientationCount; ++o) {
            SCOPED_TRACE("orientation " + std::to_string(o) + ", " + std::to_string(shown.Width()) + " columns");
            TestBoardView view(content);
            // Set by hand, and it has to survive the Update inside ShowCells: the match
            // coordinates of the content do not change, so there is no reason to work the
            // orientation out again.
            view.m_orientation = o;
            view.ShowCells(20);
            // Read back and not taken as 20: the part with 10 lines on its longer side gets (382 -
            // 2) / 10 = 38 pixels in the same frame.
            const int cell = view.m_cellSize;
            for (int row = shown.m_top; row <= shown.m_bottom; ++row) {
                for (int column = shown.m_left; column <= shown.m_right; ++column) {
                    const Point p = 20 * (row - 1) + column;
                    const KvPoint at = view.PixelOfPoint(p);
                    ASSERT_TRUE(at.x >= view.m_origin.x && at.x + cell <= view.m_origin.x + view.Columns() * cell &&
                                at.y >= view.m_origin.y && at.y + cell <= view.m_origin.y + view.Rows() * cell)
                        << "point " << p << " lies outside the grid";
                    int found = 0;
                    ASSERT_TRUE(view.PointAtPixel(at.x + cell / 2, at.y + cell / 2, &found));
                    ASSERT_EQ(found, p);
                    // The two conversions must undo each other in content numbering, also when
                    // only a part is shown, since drawing uses one direction and the mouse
                    // position the other.
                    ASSERT_EQ(view.ContentPointOf(view.DisplayPointOf(p)), p);
                }
            }
            const KvPoint o0 = view.m_origin;
            int clamped = 0;
            // One pixel left of the grid is a miss, yet the output still gets the nearest point,
            // here the one shown at the top left. The far borders are exclusive: the pixel at
            // origin + columns x cell is already outside. The output may be null.
            EXPECT_FALSE(view.PointAtPixel(o0.x - 1, o0.y, &clamped));
            EXPECT_EQ(clamped, view.ContentPointOf(20 * (view.m_displayRect.m_top - 1) + view.m_displayRect.m_left));
            EXPECT_FALSE(view.PointAtPixel(o0.x, o0.y + view.Rows() * cell, nullptr));
            EXPECT_FALSE(view.PointAtPixel(o0.x + view.Columns() * cell, o0.y, nullptr));
        }
    }
}

TEST_F(BoardViewTest, OrientationFollowsThePatternMatch) {
    ViewData content = EmptyBoard();
    TestBoardView view(content);
    view.ShowCells(20);
    EXPECT_EQ(view.m_orientation, 0);
    for (int o = 0; o < kOrientationCount; ++o) {
        for (bool swap : {false, true}) {
            // The view turns the board back so that the pattern appears as it was given, which is
            // why it takes the inverse of the match's orientation. For the quarter turns 3 and 5
            // the difference shows; a mirror image is its own inverse. A colour swap adds 8.
            content.m_matchCoord = LocalCoord::Make(OrientationOrigin(o, 19), OrientationColumnStep(o),
                                                    OrientationRowStep(o), swap);
            view.Update();
            EXPECT_EQ(view.m_orientation, InverseOrientation(o) + (swap ? 8 : 0)) << o;
        }
    }
    // A pattern given in a turned frame and matched the same way needs no turning.
    content.m_patternCoord = LocalCoord::Make(19, -1, 20, false);
    // What counts is the match relative to the pattern: both are mirrored in the same way, so they
    // cancel out and the board stays as it is.
    content.m_matchCoord = LocalCoord::Make(19, -1, 20, false);
    view.Update();
    EXPECT_EQ(view.m_orientation, 0);
}

TEST_F(BoardViewTest, PatternPointsAreMarkedWhereTheMatchLies) {
    ViewData content = EmptyBoard();
    content.m_patternPoints.Add(1);  // A19 and B19 of the pattern
    content.m_patternPoints.Add(2);
    struct Case {
        const char* name;
        LocalCoord match;
        std::set<Point> marked;
    };
    // A match is an origin with a step per column and a step per row. Pattern point 1 goes to the
    // origin and point 2 one column step further: 41 and 42, 19 and 19 - 1 = 18, or 361 and 361 -
    // 20 = 341.
    const Case cases[] = {
        {"moved two rows down", LocalCoord::Make(41, 1, 20, false), {41, 42}},
        {"mirrored into the other corner", LocalCoord::Make(19, -1, 20, false), {19, 18}},
        {"turned along the column", LocalCoord::Make(361, -20, 1, false), {361, 341}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        content.m_matchCoord = c.match;
        TestBoardView view(content);
        view.ShowCells(20);
        std::set<Point> marked;
        // The whole table is scanned, including entries that are not points of the board, so a
        // mark written past an edge is found too.
        for (Point p = 0; p < kPointTableSize; ++p) {
            if (view.m_cachedFlags[p] & PatternPoint) marked.insert(p);
        }
        EXPECT_EQ(marked, c.marked);
    }
}

// --- Update ---

TEST_F(BoardViewTest, UpdateInvalidatesExactlyTheChangedCells) {
    ViewData content = EmptyBoard();
    TestBoardView view(content);
    view.ShowCells(40);
    // The content passes this on to the Update of its view. Update compares the content with the
    // cache, and that is why the tests may write flags and numbers directly and still get the
    // right cells redrawn.
    content.RefreshBoardView();
    EXPECT_TRUE(view.invalidated.empty()) << "nothing changed";

    content.SetLabelAt(Pt("D4"), String8("A"));
    content.RefreshBoardView();
    EXPECT_EQ(view.invalidated, std::vector<std::string>{view.CellOf("D4")});

    view.invalidated.clear();
    content.m_numbers[Pt("Q16")] = 3;
    content.RefreshBoardView();
    EXPECT_EQ(view.invalidated, std::vector<std::string>{view.CellOf("Q16")});

    // A stone shades the cells right of it and below it.
    view.invalidated.clear();
    content.m_flags[Pt("K10")] = Black | Visible;
    content.RefreshBoardView();
    // The two neighbours hold no new stone; they appear because the shadow bits in their own flags
    // changed. The order is fixed as well: the cells come in board order, row by row.
    EXPECT_EQ(view.invalidated, (std::vector<std::string>{view.CellOf("K10"), view.CellOf("L10"), view.CellOf("K9")}));
    EXPECT_TRUE(view.m_cachedFlags[Pt("L10")] & ShadowFromLeft);
    EXPECT_TRUE(view.m_cachedFlags[Pt("K9")] & ShadowFromAbove);

    // A label drawn shortened is no change of the cell, nor is a bit that no layer draws;
    // the cache keeps the new word all the same.
    view.m_cachedFlags[Pt("D4")] |= LabelShortened;
    content.m_flags[Pt("C3")] |= Illegal;
    view.invalidated.clear();
    content.RefreshBoardView();
    EXPECT_TRUE(view.invalidated.empty());
    EXPECT_TRUE(view.m_cachedFlags[Pt("C3")] & Illegal);
    EXPECT_TRUE(view.m_cachedFlags[Pt("D4")] & LabelShortened);
    // Unlike Illegal, Triangle is drawn. The comparison must mask out just the bits without a
    // layer, or a real mark added to the same cell would stay invisible.
    content.m_flags[Pt("C3")] |= Triangle;
    content.RefreshBoardView();
    EXPECT_EQ(view.invalidated, std::vector<std::string>{view.CellOf("C3")});
}

TEST_F(BoardViewTest, ShadowsFollowTheOrientationAndNeedStoneQuality) {
    ViewData content = EmptyBoard();
    // Shadows fall to the right and down on the screen, while the cached flags are kept by content
    // point. Mirrored, K10 stays in the middle column, but J10 is now on its right and takes the
    // shadow that L10 would get on an unturned board.
    content.m_flags[Pt("K10")] = Black | Visible;
    content.m_flags[Pt("A2")] = White;  // not shown: casts nothing
    content.m_matchCoord = LocalCoord::Make(19, -1, 20, false);  // shown mirrored
    TestBoardView view(content);
    view.ShowCells(20);
    ASSERT_EQ(view.m_orientation, 2);
    EXPECT_TRUE(view.m_cachedFlags[Pt("J10")] & ShadowFromLeft) << "the mirrored board shades the content's left";
    EXPECT_TRUE(view.m_cachedFlags[Pt("K9")] & ShadowFromAbove);
    EXPECT_FALSE(view.m_cachedFlags[Pt("L10")] & ShadowFromLeft);
    EXPECT_FALSE(view.m_cachedFlags[Pt("A1")] & ShadowFromAbove) << "a stone outside the shown part";

    // The cache still holds shadow bits from before. After the refresh and an update with another
    // stone, none may remain anywhere, neither old ones nor new ones.
    SetIntOption(kOptStoneQuality, 0);
    view.RefreshCache();
    content.m_flags[Pt("C3")] = White | Visible;
    view.Update();
    for (PointFlags f : view.m_cachedFlags) ASSERT_EQ(f & (ShadowFromLeft | ShadowFromAbove), 0u);
}

// Stones on the first row and in the first column cast their shadows on the board too;
// a first-row point has nothing above it to shade it.
TEST_F(BoardViewTest, StonesOnTheFirstLinesCastShadows) {
    ViewData content = EmptyBoard();
    // The outermost lines are where a loop that starts one line too far in, to be sure of a
    // neighbour, would lose shadows. Both directions are checked for both stones.
    content.m_flags[Pt("K19")] = Black | Visible;  // the top row
    content.m_flags[Pt("A10")] = White | Visible;  // the left column
    TestBoardView view(content);
    view.ShowCells(20);
    ASSERT_EQ(view.m_orientation, 0);
    EXPECT_TRUE(view.m_cachedFlags[Pt("K18")] & ShadowFromAbove);
    EXPECT_TRUE(view.m_cachedFlags[Pt("L19")] & ShadowFromLeft);
    EXPECT_TRUE(view.m_cachedFlags[Pt("B10")] & ShadowFromLeft);
    EXPECT_TRUE(view.m_cachedFlags[Pt("A9")] & ShadowFromAbove);
    // The index above a top-row point is negative: 1 - 20 = -19 for A19 and 19 - 20 = -1 for T19.
    // The lookup must be skipped there, not just find no stone.
    for (const char* top : {"A19", "K19", "T19"}) EXPECT_FALSE(view.m_cachedFlags[Pt(top)] & ShadowFromAbove) << top;
    // The index left of a first-column point still lies in the table but is no point of the board:
    // A11 is 161, and 160 belongs to the unused column before it.
    for (const char* left : {"A1", "A11", "A19"}) EXPECT_FALSE(view.m_cachedFlags[Pt(left)] & ShadowFromLeft) << left;
}

TEST_F(BoardViewTest, ChangedOptionsInvalidateTheFrameAndLayOutAgain) {
    ViewData content = EmptyBoard();
    TestBoardView view(content);
    view.ShowCells(40);
    ASSERT_EQ(view.m_cellSize, 40);
    SetIntOption(kOptShowCoordSystem, 1);
    view.Update();
    ASSERT_FALSE(view.invalidated.empty());
    // The request for the whole frame comes first, then one for each cell. The new layout follows
    // from the label margins: (762 - 2 - 44) / 19 gives 37, and the 703-pixel grid is centred at
    // (762 - 703) / 2 = 29.
    EXPECT_EQ(view.invalidated.front(), "0,0-762,762 whole");
    EXPECT_EQ(view.m_cellSize, 37);
    EXPECT_EQ(view.m_origin, (KvPoint{29, 29}));
    EXPECT_EQ(view.m_coordWidth, 20);
    EXPECT_EQ(view.invalidated.size(), 1u + 361u) << "and every cell";

    // Another board size, and a part of the board.
    view.invalidated.clear();
    // The view is not told about the new size. Update has to notice that board size and shown part
    // differ from its own and lay out again before it compares cells, or it would look at them
    // with the old 19-line geometry.
    content.Reset(9);
    content.m_viewRect = Rect(1, 5, 1, 5);
    view.Update();
    EXPECT_EQ(view.invalidated.front(), "0,0-762,762 whole");
    EXPECT_EQ(view.m_boardSize, 9);
    EXPECT_EQ(view.Columns(), 5);
}

// Show is not called, so the view has no frame yet. The content's changes still go into the cache,
// so nothing is lost when the view gets its first layout, but no rectangle can be named for them.
TEST_F(BoardViewTest, AnEmptyFrameOnlyRefreshesTheCache) {
    ViewData content = EmptyBoard();
    TestBoardView view(content);
    content.m_flags[Pt("C3")] = Black | Visible;
    content.SetLabelAt(Pt("C3"), String8("1"));
    content.RefreshBoardView();
    EXPECT_TRUE(view.invalidated.empty());
    EXPECT_EQ(view.m_cachedFlags[Pt("C3")] & (Black | Visible), Black | Visible);
    EXPECT_EQ(view.m_cachedLabels[Pt("C3")], String8("1"));
}

TEST_F(BoardViewTest, CellsUnderTheCaptionAreDrawnAgainWhenItChanges) {
    ViewData content = EmptyBoard();
    TestBoardView view(content);
    view.ShowCells(40);
    content.m_caption = String8("Move 12");
    // K1 covers x 361 to 401 and y 721 to 761. The caption box stands at x 381, the middle of the
    // grid, from y 749 to 761, and so falls into that cell alone.
    content.RefreshBoardView();
    // The caption box has no width: only the middle cell of the bottom row touches it.
    EXPECT_EQ(view.invalidated, std::vector<std::string>{view.CellOf("K1")});
    EXPECT_TRUE(view.m_cachedFlags[Pt("K1")] & UnderCaption);
    view.invalidated.clear();
    // Removing the caption asks for the same cell once more, since its old text has to be painted
    // over. After that the UnderCaption bit is gone, and another refresh finds nothing to do.
    content.m_caption.Clear();
    content.RefreshBoardView();
    EXPECT_EQ(view.invalidated, std::vector<std::string>{view.CellOf("K1")});
    EXPECT_FALSE(view.m_cachedFlags[Pt("K1")] & UnderCaption);
    view.invalidated.clear();
    content.RefreshBoardView();
    EXPECT_TRUE(view.invalidated.empty());
}

// --- Drawing one cell ---

struct CellCase {
    const char* name;
    int cell;
    const char* point;
    PointFlags flags;
    const char* label;
    // A negative number asks for a shaded background and is passed on as it is: -3 gives "shaded
    // ... -3". When both territory bits are set, the shade comes from the number in the label
    // instead.
    int number;
    std::vector<std::string> drawn;   // lines the drawer must see
    std::vector<std::string> absent;  // words or lines it must not
};

// Cells drawn at (100, 100) on a 19-line board whose grid starts at (1, 1).
const CellCase kCells[] = {
    {"off the board: only the off-board fill", 24, "K10", Black | Triangle, "7", 0,
     {"area 100,100-124,124 r1"}, {"bitmap", "text", "clip"}},
    {"off the board at the corner: widened over the edge band", 24, "A19", 0, "", 0,
     {"area 99,99-124,124 r1"}, {}},
    {"off the board at the far corner", 24, "T1", 0, "", 0, {"area 100,100-125,125 r1"}, {}},
    {"the board texture over the whole grid, clipped to the cell", 24, "K10", Empty | Visible, "", 0,
     {"clip 100,100-124,124", "area 0,0-457,457 r7", "hbar 100,112 l24 r0 t1", "vbar 112,100 l24 r0 t1"}, {}},
    {"both territory bits: shaded by the label's number", 24, "K10",
     Empty | Visible | TerritoryBlack | TerritoryWhite, "7", 0, {"shaded 100,100-124,124 7"}, {"area 0,0"}},
    {"a shade number", 24, "K10", Empty | Visible, "", -3, {"shaded 100,100-124,124 -3"}, {"area 0,0"}},
    {"black territory background", 24, "K10", Empty | Visible | TerritoryBlack, "", 0, {"area 0,0-457,457 r6"}, {}},
    {"white territory in TY", 24, "K10", Empty | Visible | TerritoryWhite | TerritoryY | TerritoryY2, "", 0,
     {"area 0,0-457,457 r13"}, {}},
    {"a black stone: its shadow, then the stone", 24, "K10", Black | Visible, "", 0,
     {"bitmap 16 101,101", "bitmap 2 100,100"}, {"hbar", "bitmap 3"}},
    {"a white stone", 24, "K10", White | Visible, "", 0, {"bitmap 3 100,100"}, {"bitmap 2"}},
    {"a triangle on black is white", 24, "K10", Black | Visible | Triangle, "", 0, {"bitmap 7 100,100"}, {"bitmap 6"}},
    {"a triangle on white is black", 24, "K10", White | Visible | Triangle, "", 0, {"bitmap 6 100,100"},
     {"bitmap 7"}},
    {"the number on a black stone is white", 40, "K10", Black | Visible, "150", 0,
     {"text 100,100-140,140 '150' r1"}, {}},
    {"the number on a white stone is black", 40, "K10", White | Visible, "151", 0,
     {"text 100,100-140,140 '151' r0"}, {}},
    {"a label's marker picks its colour", 40, "K10", Empty | Visible, "*A", 0, {"text 100,100-140,140 'A' r24"}, {}},
    {"three digits in a narrow cell lose one", 24, "K10", Empty | Visible, "123", 0,
     {"text 100,100-124,124 '23' r0"}, {}},
    {"no small marks at 11 pixels", 11, "K10", Empty | Visible | RedDot, "", 0, {}, {"ellipse"}},
    {"a small mark at 12 pixels", 12, "K10", Empty | Visible | RedDot, "", 0, {"ellipse 104,104 s4 r24 w1 l0"}, {}},
    {"two marks go to their corners", 24, "K10", Empty | Visible | BlueDot | GreenDot, "", 0,
     {"ellipse 104,104 s7 r28 w1 l0", "ellipse 114,104 s7 r34 w1 l0"}, {}},
    {"square marks", 24, "K10", Empty | Visible | BlackDot | SquareDots, "", 0, {"area 109,109-116,116 r0"}, {}},
    {"the orange dot gives way to the red one", 24, "K10", Empty | Visible | RedDot | OrangeDot, "", 0,
     {"ellipse 109,109 s7 r24 w1 l0"}, {"r42"}},
    {"dead-stone bar 3 pixels thick at 24", 24, "K10", Black | Visible | Minus, "", 0, {"hbar 108,111 l8 r1 t3"}, {}},
    {"dead-stone bar 2 pixels thick at 23", 23, "K10", White | Visible | Minus, "", 0, {"hbar 107,110 l9 r0 t2"}, {}},
    {"plus and minus", 24, "K10", White | Visible | Minus | Plus, "", 0,
     {"hbar 108,111 l8 r0 t3", "vbar 111,108 l8 r0 t3", "hbar 108,116 l8 r0 t3"}, {}},
    {"a star point shows its dot", 24, "D4", Empty | Visible, "", 0, {"bitmap 1 100,100"}, {}},
    {"a labelled star point: no dot, lines leave the label free", 24, "D4", Empty | Visible, "A", 0,
     {"hbar 100,112 l5 r0 t1", "hbar 119,112 l5 r0 t1", "vbar 112,100 l5 r0 t1", "vbar 112,119 l5 r0 t1"},
     {"bitmap 1", "hbar 100,112 l24"}},
    {"no star dot where the figure hides them", 24, "D4", Empty | Visible | NoStarDot, "", 0, {}, {"bitmap 1"}},
    {"lines start at the centre on the first line, thick", 24, "A19", Empty | Visible, "", 0,
     {"hbar 112,112 l12 r0 t2", "vbar 112,112 l12 r0 t2"}, {}},
    {"lines end two units past the centre on the last line", 24, "T1", Empty | Visible, "", 0,
     {"hbar 100,112 l14 r0 t2", "vbar 112,100 l14 r0 t2"}, {}},
    {"the board edge band at the corner", 24, "A19", Empty | Visible, "", 0,
     {"area 99,99-100,124 r14", "area 99,99-124,100 r14"}, {}},
    {"a left outline edge", 24, "K10", Empty | Visible | EdgeLeft, "", 0,
     {"vbar 101,100 l24 r6 t1", "vbar 100,100 l24 r9 t1"}, {}},
    {"a second-kind lower edge", 24, "K10", Empty | Visible | EdgeDown | EdgeDown2, "", 0,
     {"hbar 100,122 l24 r6 t1", "hbar 100,123 l24 r28 t1"}, {}},
    {"dim and selected", 24, "K10", Empty | Visible | Dim | Selected, "", 0, {"colours lightendarken"}, {}},
    {"a label stone is lightened from the stones on", 24, "K10", Black | Visible | LabelStone, "5", 0,
     {"colours lighten"}, {}},
    {"grey ghost", 24, "K10", Empty | Visible | GhostGray, "", 0, {"ellipse 104,104 s16 r20 w1 l0"}, {}},
    {"black ghost", 24, "K10", Empty | Visible | GhostBlack, "", 0, {"bitmap 4 100,100"}, {}},
    {"the label on a black ghost is white", 24, "K10", Empty | Visible | GhostBlack, "A", 0,
     {"text 100,100-124,124 'A' r1"}, {"'A' r0"}},
    {"the label on a white ghost is black", 24, "K10", Empty | Visible | GhostWhite, "B", 0,
     {"text 100,100-124,124 'B' r0"}, {"'B' r1"}},
    {"red cross", 24, "K10", Black | Visible | RedCross, "", 0,
     {"line 101,101-123,123 r24 w3", "line 123,101-101,123 r24 w3"}, {}},
    {"square mark", 24, "K10", White | Visible | Square, "", 0, {"frame 104,104-120,120 r0 w1"}, {}},
    {"dashed frame", 24, "K10", Empty | Visible | DashedFrame, "", 0,
     {"hbar 100,100 l23 r1 t2", "hbar 102,100 l2 r0 t2", "vbar 122,118 l2 r0 t2"}, {}},
    {"small stones on a stone", 24, "K10", White | Visible | SmallBlack, "", 0, {"bitmap 13 100,100"}, {}},
};

TEST_F(BoardViewTest, DrawPointDrawsTheLayersOfTheFlags) {
    for (const CellCase& c : kCells) {
        SCOPED_TRACE(c.name);
        // DrawPoint writes to the view's cache, for instance when a label is shortened, so each
        // case starts with a new content and view.
        ViewData content = EmptyBoard();
        TestBoardView view(content);
        view.ShowCells(c.cell);
        // The expected lines are worked out for this size, for example the grid lines at 100 + 24
        // / 2 = 112. A different cell would make all of them fail in a confusing way, so the case
        // stops here.
        ASSERT_EQ(view.m_cellSize, c.cell);
        RecordingDrawer drawer;
        // Flags, number and label are passed in and need not match the content. The pixel position
        // is free too: marks follow (100, 100), while the background fill keeps to the real grid
        // and ends at 1 + 19 x 24 = 457, with a clip holding it to the cell.
        view.DrawPoint(&drawer, 100, 100, Pt(c.point), c.flags, c.number, String8(c.label));
        std::string all;
        for (const std::string& line : drawer.log) all += line + "\n";
        for (const std::string& line : c.drawn) EXPECT_TRUE(drawer.Has(line)) << line << " missing from\n" << all;
        // The absent words are searched anywhere in the log, so they work as prefixes: "bitmap 1"
        // rules out "bitmap 16" as well. Keep this in mind when adding a case that has a stone,
        // whose shadow is kind 16.
        for (const std::string& word : c.absent) EXPECT_EQ(all.find(word), std::string::npos) << word << " in\n" << all;
    }
}

TEST_F(BoardViewTest, OneColourModeShowsBlackStonesWhiteWithBlackMarks) {
    SetIntOption(kOptShowColorblind, 1);
    ViewData content = EmptyBoard();
    TestBoardView view(content);
    view.ShowCells(24);
    RecordingDrawer drawer;
    // The stone is still black in the flags. Marks and label must follow the colour that is shown
    // and not the flags, as the white ones used on black stones could not be seen here.
    view.DrawPoint(&drawer, 100, 100, Pt("K10"), Black | Visible | Triangle, 0, String8("5"));
    EXPECT_TRUE(drawer.Has("bitmap 3 100,100"));
    EXPECT_TRUE(drawer.Has("bitmap 6 100,100"));
    EXPECT_TRUE(drawer.Has("text 100,100-124,124 '5' r0"));
    EXPECT_TRUE(drawer.Calls("bitmap 2").empty());
}

TEST_F(BoardViewTest, SwappedColoursShowTheOtherStone) {
    SetIntOption(kOptLibShowColorSwap, 1);
    ViewData content = EmptyBoard();
    // Origin 1 with steps 1 and 20 leaves each point in place, so only the swap remains and the
    // orientation is 8. The flags passed in stay Black; the colour changes at the moment of
    // drawing, with the option switched on.
    content.m_matchCoord = LocalCoord::Make(1, 1, 20, true);
    TestBoardView view(content);
    view.ShowCells(24);
    EXPECT_EQ(view.m_orientation, 8);
    RecordingDrawer drawer;
    view.DrawPoint(&drawer, 100, 100, Pt("K10"), Black | Visible, 0, String8());
    EXPECT_TRUE(drawer.Has("bitmap 3 100,100"));
}

TEST_F(BoardViewTest, OutlineEdgesTurnWithTheOrientation) {
    struct Case {
        int orientation;
        const char* outer;
    };
    // The edge bit names a side of the content's cell, so it has to be turned before drawing. The
    // right and bottom edges lie on the last pixel of the cell, 100 + 24 - 1 = 123. The outer line
    // alone is compared here.
    const Case cases[] = {
        {0, "vbar 100,100 l24 r9 t1"},  // left stays left
        {2, "vbar 123,100 l24 r9 t1"},  // mirrored: on the right
        {1, "hbar 100,100 l24 r9 t1"},  // transposed: on top
        {7, "hbar 100,123 l24 r9 t1"},  // turned the other way: at the bottom
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        ViewData content = EmptyBoard();
        TestBoardView view(content);
        view.m_orientation = c.orientation;
        view.ShowCells(24);
        RecordingDrawer drawer;
        view.DrawPoint(&drawer, 100, 100, Pt("K10"), Empty | Visible | EdgeLeft, 0, String8());
        EXPECT_TRUE(drawer.Has(c.outer));
        // Counting all bars makes sure the edge appears on one side only. An edge drawn both
        // turned and unturned would still contain the expected line.
        EXPECT_EQ(drawer.Calls("vbar").size() + drawer.Calls("hbar").size(), 4u) << "two grid lines, two edge lines";
    }
}

TEST_F(BoardViewTest, ShortenedLabelsAreRememberedPerCell) {
    ViewData content = EmptyBoard();
    TestBoardView view(content);
    view.ShowCells(24);
    RecordingDrawer drawer;
    const Point p = Pt("K10");
    // Three digits measure 30 pixels and the cell has 24, so one is cut off. DrawPoint records
    // this in the cache, the only place that knows what was really visible, and takes the bit back
    // when "12" fits.
    view.DrawPoint(&drawer, 100, 100, p, Empty | Visible, 0, String8("123"));
    EXPECT_TRUE(view.m_cachedFlags[p] & LabelShortened);
    EXPECT_TRUE(view.CellHasHiddenLabelText(p));
    view.DrawPoint(&drawer, 100, 100, p, Empty | Visible, 0, String8("12"));
    EXPECT_FALSE(view.m_cachedFlags[p] & LabelShortened);
    // A label can also hide text without being shortened: the part after the colon counts as
    // hidden, although the shortened bit was cleared just before.
    view.m_cachedLabels[p] = String8("12:note");
    EXPECT_TRUE(view.CellHasHiddenLabelText(p));
}

TEST_F(BoardViewTest, WithoutBitmapsTheShapesAreDrawnWithPrimitives) {
    struct Case {
        const char* name;
        PointFlags flags;
        std::vector<std::string> drawn;
    };
    // A stone is an ellipse of 24 - 1 = 23 pixels. The star dot has radius 2 around the centre
    // 112, so it starts at 110 and is 5 wide. D4 is used for all cases, so those with a stone also
    // cover a star point that lies under it.
    const Case cases[] = {
        {"black stone", Black | Visible, {"ellipse 100,100 s23 r2 w1 l0"}},
        {"white stone with a TZ mark", White | Visible | MarkTZ, {"ellipse 100,100 s23 r3 w1 l24"}},
        {"star point", Empty | Visible, {"ellipse 110,110 s5 r0 w0 l0"}},
        {"triangle on white", White | Visible | Triangle,
         {"line 112,101-101,117 r0 w1", "line 101,117-123,117 r0 w1", "line 123,117-112,101 r0 w1"}},
        {"cross on black", Black | Visible | Cross, {"line 104,104-120,120 r1 w1", "line 120,104-104,120 r1 w1"}},
        {"diamond", White | Visible | Diamond, {"line 112,101-101,112 r0 w1", "line 123,112-112,101 r0 w1"}},
        {"black ghost", Empty | Visible | GhostBlack, {"ellipse 104,104 s16 r0 w1 l0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewData content = EmptyBoard();
        TestBoardView view(content);
        // Two switches are needed: this one for the drawers the view makes itself, the one below
        // for the drawer of the test. With only one of them, a bitmap could still be made and
        // used.
        view.makeBitmaps = false;
        view.ShowCells(24);
        RecordingDrawer drawer;
        drawer.makeBitmaps = false;
        view.DrawPoint(&drawer, 100, 100, Pt("D4"), c.flags, 0, String8());
        for (const std::string& line : c.drawn) EXPECT_TRUE(drawer.Has(line)) << line;
        EXPECT_TRUE(drawer.Calls("bitmap").empty());
    }
}

TEST_F(BoardViewTest, PrintedCellsUseNoBitmapsAndGrayBoard) {
    SetIntOption(kOptPrintGrayBoard, 1);
    ViewData content = EmptyBoard();
    TestBoardView view(content);
    view.ShowCells(24);
    RecordingDrawer drawer;
    // The layout above was made for the screen, so the view may already hold bitmaps of the right
    // size. They must be passed over all the same once the drawer prints.
    drawer.printing = true;
    view.DrawPoint(&drawer, 100, 100, Pt("K10"), Black | Visible | Triangle, 0, String8());
    EXPECT_TRUE(drawer.Calls("bitmap").empty());
    EXPECT_TRUE(drawer.Has("area 0,0-457,457 r4"));
    EXPECT_TRUE(drawer.Has("ellipse 100,100 s23 r2 w1 l0"));
    // The refusal for a printer comes without making anything. A caller therefore needs the
    // primitive shapes as its second way for each bitmap.
    Bitmap* slot = nullptr;
    EXPECT_FALSE(view.UseBitmap(2, &drawer, slot));
    // A printed cell off the board is left alone.
    drawer.log.clear();
    view.DrawPoint(&drawer, 100, 100, Pt("K10"), Black, 0, String8());
    EXPECT_TRUE(drawer.log.empty());
}

// --- Drawing the board ---

TEST_F(BoardViewTest, DrawAllDrawsOnlyWhatMeetsTheDirtyRectangle) {
    SetIntOption(kOptShowCoordSystem, 1);
    ViewData content = EmptyBoard();
    TestBoardView view(content);
    view.ShowCells(40);
    RecordingDrawer drawer;
    // An empty rectangle stands for the whole board and not for nothing to draw.
    view.DrawAll(&drawer, KvRect{});
    EXPECT_EQ(view.drawn.size(), 361u);
    // Coordinates: row 19 on the left of the top row, column A over the first column.
    const int ox = view.m_origin.x, oy = view.m_origin.y, cell = view.m_cellSize;
    // The box for a row label is 20 wide and that for a column letter 12 high, each ending one
    // pixel before the grid: x from ox - 21 to ox - 1, y from oy - 13 to oy - 1.
    EXPECT_TRUE(drawer.Has("text " + RecordingDrawer::Rect(ox - 21, oy, ox - 1, oy + cell) + " '19' r22"));
    EXPECT_TRUE(drawer.Has("text " + RecordingDrawer::Rect(ox, oy - 13, ox + cell, oy - 1) + " 'A' r22"));

    view.drawn.clear();
    drawer.log.clear();
    const KvPoint d4 = view.PixelOfPoint(Pt("D4"));
    view.DrawAll(&drawer, KvRect{d4.x, d4.y, cell, cell});
    EXPECT_EQ(view.drawn, std::vector<int>{Pt("D4")});
    EXPECT_TRUE(drawer.Calls("text").empty()) << "no coordinate lies there";
    // The clip must be the first call and its release the last. Work done outside the pair could
    // paint over parts that were not to be redrawn, and a clip left on would cut off later
    // drawing.
    EXPECT_EQ(drawer.log.front(), "clip " + RecordingDrawer::Rect(d4.x, d4.y, d4.x + cell, d4.y + cell));
    EXPECT_EQ(drawer.log.back(), "unclip ");

    // The band outside an edge cell belongs to it.
    view.drawn.clear();
    // This single pixel lies left of the first column. An edge cell also paints the strip beside
    // it, so testing the plain cell rectangle would leave the strip unpainted.
    view.DrawAll(&drawer, KvRect{ox - 1, oy + 5, 1, 1});
    EXPECT_EQ(view.drawn, std::vector<int>{Pt("A19")});
}

// --- Locks, bitmaps and the content ---

TEST_F(BoardViewTest, BothLocksAreRecursiveAndTheDrawLockComesFirst) {
    ViewData content = EmptyBoard();
    content.m_flags[Pt("C3")] = Black | Visible;
    TestBoardView view(content);
    view.ShowCells(20);
    RecordingDrawer drawer;
    bool checked = false;
    drawer.onCall = [&](const std::string& line) {
        // Only the first black stone is of interest. The flag is set before the checks, so a call
        // that comes back into this hook returns at once.
        if (checked || line.rfind("bitmap 2", 0) != 0) return;
        checked = true;
        // Inside a cell both locks are held by this thread and can be taken again here...
        EXPECT_TRUE(view.m_drawLock.try_lock());
        // Each successful try_lock adds a level to a recursive lock and needs its own unlock.
        // Without the two below, the locks would still be held after DrawAll has returned.
        EXPECT_TRUE(view.m_bitmapLock.try_lock());
        view.m_bitmapLock.unlock();
        view.m_drawLock.unlock();
        // ...but not by another thread.
        bool drawFree = true, bitmapFree = true;
        // A second thread is needed because the owner of a recursive lock is always let through.
        // It uses try_lock, since waiting would never end: this thread holds the locks and waits
        // in join.
        std::thread other([&] {
            drawFree = view.m_drawLock.try_lock();
            if (drawFree) view.m_drawLock.unlock();
            bitmapFree = view.m_bitmapLock.try_lock();
            if (bitmapFree) view.m_bitmapLock.unlock();
        });
        other.join();
        EXPECT_FALSE(drawFree);
        EXPECT_FALSE(bitmapFree);
        // Drawing calls back into the view without a deadlock.
        view.Update();
    };
    view.DrawAll(&drawer, KvRect{});
    // The checks sit inside a hook. If no stone were drawn, none of them would run and the test
    // would pass without having tested anything.
    EXPECT_TRUE(checked);
}

TEST_F(BoardViewTest, UseBitmapRefusesReentryAndReportsFailures) {
    ViewData content = EmptyBoard();
    TestBoardView view(content);
    view.ShowCells(20);
    RecordingDrawer drawer;
    Bitmap* black = nullptr;
    Bitmap* white = nullptr;
    bool nested = true;
    drawer.onCreateBitmap = [&](int kind) {
        // The hook runs while bitmap 2 is being made. A second request at that moment must be
        // refused without touching its slot. nested starts as true, so the hook has to run for the
        // test to pass.
        if (kind == 2) nested = view.UseBitmap(3, &drawer, white);
    };
    EXPECT_TRUE(view.UseBitmap(2, &drawer, black));
    EXPECT_FALSE(nested);
    EXPECT_EQ(white, nullptr);
    EXPECT_TRUE(view.UseBitmap(2, &drawer, black)) << "a held bitmap is used again";
    // The second request found the slot filled and made nothing. The slot is a local variable and
    // not one of the view's, so the test frees the bitmap itself.
    EXPECT_EQ(drawer.created, std::vector<int>{2});
    delete black;

    // The exception must not leave UseBitmap. It becomes a false result and a queued alert that
    // names the function and the kind, here 6.
    drawer.onCreateBitmap = [](int) { throw std::bad_alloc(); };
    Bitmap* triangle = nullptr;
    EXPECT_FALSE(view.UseBitmap(6, &drawer, triangle));
    PendingAlert alert;
    ASSERT_TRUE(TakeNextAlert(alert));
    EXPECT_NE(std::string(alert.text.Text()).find("GoBoardView::UseBitmap 6"), std::string::npos) << alert.text.Text();
    drawer.onCreateBitmap = nullptr;
    EXPECT_TRUE(view.UseBitmap(6, &drawer, triangle)) << "the guard is released after a failure";
    delete triangle;
}

TEST_F(BoardViewTest, ADestroyedViewLeavesItsContent) {
    ViewData content = EmptyBoard();
    auto view = std::make_unique<TestBoardView>(content);
    view->ShowCells(20);
    // Constructing the view was enough to register it with the content. Its destructor has to undo
    // that, because the content keeps a plain pointer and calls through it on each refresh.
    ASSERT_EQ(content.BoardView(), view.get());
    view.reset();
    EXPECT_EQ(content.BoardView(), nullptr);
    content.m_flags[Pt("D4")] = Black | Visible;
    content.RefreshBoardView();  // would update freed memory

    // A content that another view took over stays with that view.
    TestBoardView keeper(content);
    auto passing = std::make_unique<TestBoardView>(content);
    // Creating the second view made it the content's current one, so the first is put back by
    // hand. The destructor may clear the pointer only if it still points to the view being
    // destroyed; otherwise keeper would get no more updates.
    content.SetBoardView(&keeper);
    passing.reset();
    EXPECT_EQ(content.BoardView(), &keeper);
}

TEST_F(BoardViewTest, AViewOutlivesItsContent) {
    auto content = std::make_unique<ViewData>(EmptyBoard());
    TestBoardView view(*content);
    view.ShowCells(20);
    content->SetLabelAt(Pt("D4"), String8("A"));
    content->RefreshBoardView();
    content.reset();
    // The link is cut from the other side too: a content that goes away clears the pointer in its
    // view. Update and RefreshCache then have nothing to read and must leave the cache as it was,
    // so the last position stays on the screen.
    EXPECT_EQ(view.m_content, nullptr);
    view.Update();
    view.RefreshCache();
    RecordingDrawer drawer;
    view.DrawAll(&drawer, KvRect{});
    EXPECT_EQ(view.drawn.size(), 361u) << "the cache is still drawn";
    EXPECT_EQ(view.m_cachedLabels[Pt("D4")], String8("A"));
}

TEST_F(BoardViewTest, SetContentMovesTheCacheToTheNewContent) {
    ViewData first = EmptyBoard();
    first.SetLabelAt(Pt("C3"), String8("x"));
    ViewData second(19);
    TestBoardView view(first);
    view.ShowCells(20);
    // The old content is returned and let go, and what the view shows is written into the new one.
    // The new content starts without the label, so finding "x" there proves the direction of the
    // copy.
    EXPECT_EQ(view.SetContent(second), &first);
    EXPECT_EQ(first.BoardView(), nullptr);
    EXPECT_EQ(second.BoardView(), &view);
    EXPECT_EQ(second.Label(Pt("C3")), String8("x"));
    EXPECT_EQ(second.Flags(Pt("C3")) & (Empty | Visible), Empty | Visible);
    EXPECT_EQ(view.m_initialContent, &first);

    ViewData other = EmptyBoard();
    other.SetLabelAt(Pt("Q16"), String8("B"));
    view.invalidated.clear();
    // The copy goes into the content the view is attached to, which stays second, and then updates
    // the view. Q16 comes first in the list because the comparison runs through the points from
    // the top row down.
    view.CopyContentFrom(other);
    EXPECT_EQ(second.Label(Pt("Q16")), String8("B"));
    // The label the first content gave to C3 goes.
    EXPECT_EQ(view.invalidated, (std::vector<std::string>{view.CellOf("Q16"), view.CellOf("C3")}));
}

TEST_F(BoardViewTest, SmallGeometryFunctions) {
    ViewData content = EmptyBoard();
    TestBoardView view(content);
    view.ShowCells(40);
    KvRect rect;
    EXPECT_FALSE(view.CellRectOfPoint(kNullPoint, rect));
    EXPECT_TRUE(view.CellRectOfPoint(Pt("A19"), rect));
    // The rectangle holds x, y, width and height, and is one pixel smaller than the cell in both
    // directions: 39 for a cell of 40.
    EXPECT_EQ(rect, (KvRect{1, 1, 39, 39}));
    EXPECT_EQ(view.GridFrame(), (KvRect{0, 0, 762, 762}));
    // Cells on the outer lines are one pixel larger to cover the strip beside the grid, which is
    // how the dirty pixel outside A19 was found above.
    EXPECT_EQ(view.EdgeCellWidth(1), 41);
    EXPECT_EQ(view.EdgeCellWidth(2), 40);
    EXPECT_EQ(view.EdgeCellHeight(19), 41);
    // A positive offset grows with the cell: the option value 3 gives 2 pixels at 40, and 1 pixel
    // at 24 in the table of cells.
    EXPECT_EQ(view.ShadowOffset(), 2);
    SetIntOption(kOptStoneShadow, -2);
    EXPECT_EQ(view.ShadowOffset(), -2) << "a negative offset is not scaled";
    EXPECT_EQ(GoBoardView::MarkColorRoleOfFlags(SmallWhite | MarkTZ), 33);
    EXPECT_EQ(GoBoardView::MarkColorRoleOfFlags(MarkTX), 22);
    EXPECT_EQ(view.CaptionRect(), (KvRect{381, 761 - 12, 0, 12}));
    // Writing a number straight into the cache bypasses the comparison with the content, so the
    // cell is marked Dirty along with it.
    view.SetCachedNumber(Pt("C3"), 5);
    EXPECT_TRUE(view.m_cachedFlags[Pt("C3")] & Dirty);
    RecordingDrawer drawer;
    view.SetPrintFont(&drawer, 30);
    EXPECT_EQ(drawer.fontSize, 0) << "only when printing";
    drawer.printing = true;
    // A size of 0 means half the cell, 40 / 2 = 20, the same share as 105 / 2 = 52 in the printed
    // layout.
    view.SetPrintFont(&drawer, 0);
    EXPECT_EQ(drawer.fontSize, 20);
}

}  // namespace
