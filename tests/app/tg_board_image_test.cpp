// The board image alone: its layout and hit tests from tables of cases, the grid lines,
// labels and point layers it draws (recorded strokes and texts, pixels of an offscreen
// image), the preview and its crosshairs, a partial repaint against a full one, and the
// stone pulse.

#include <gtest/gtest.h>

#include <QEvent>
#include <QLabel>
#include <QPainter>
#include <QTest>
#include <cmath>
#include <string>
#include <vector>

#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/tg_board_image.h"
#include "app_test_fixture.h"
#include "core/base/string8.h"
#include "core/command/games_tab.h"
#include "core/command/tree_editing_commands.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/tree/node.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/view/colors.h"
#include "core/view/view_data.h"
#include "kit/named_images.h"

namespace {

using namespace PointFlag;

// Rows are 20 apart: (1, 1) is 1, (19, 1) is 19, (1, 2) is 21 and (19, 19) is 379. A column of 20
// falls in the gap between rows: (20, 3) is 60, between (19, 3) at 59 and (1, 4) at 61.
constexpr Point TgPt(int col, int row) { return col + 20 * row - 20; }

// Every point of the board empty and visible, as a position shows it.
ViewData TgEmptyBoard(int size) {
    // Only points inside the given size get flags here; the rest keep what the constructor gave
    // them.
    ViewData content(size);
    for (int row = 1; row <= size; ++row) {
        for (int col = 1; col <= size; ++col) content.m_flags[TgPt(col, row)] = Empty | Visible;
    }
    return content;
}

// The arguments of one strokeLine call, in view coordinates and as asked for, before antialiasing.
struct TgStroke {
    QPointF from, to;
    double width;
    QColor color;
};
struct TgText {
    QString text;
    QRectF rect;
    bool vertical;
};

// Writes down the grid-line strokes, the texts and the symbol images of a pass.
class RecordingBoardImage : public TgBoardImage {
public:
    using TgBoardImage::TgBoardImage;
    // The three lists grow in drawing order and are not cleared between passes. A test that draws
    // the same image twice must read them after the first pass.
    std::vector<TgStroke> strokes;
    std::vector<TgText> texts;
    std::vector<QString> images;

    void drawStringAtPoint(QPainter& painter, Point point, const QString& text, PointFlags flags, const QRectF& rect,
                           int role, bool vertical) override {
        // Noted first, then passed to the base class, so the pixels are those of an image that
        // records nothing.
        texts.push_back({text, rect, vertical});
        TgBoardImage::drawStringAtPoint(painter, point, text, flags, rect, role, vertical);
    }
    void drawImageNamed(QPainter& painter, const QString& name, QPointF at, double fraction) override {
        images.push_back(name);
        TgBoardImage::drawImageNamed(painter, name, at, fraction);
    }
    // Strokes of the vertical line at x.
    std::vector<TgStroke> AtX(double x) const {
        // Both ends must lie at x, which leaves out horizontal and slanted strokes. A grid line
        // interrupted by a label comes back as several strokes, in drawing order.
        std::vector<TgStroke> out;
        for (const TgStroke& s : strokes) {
            if (std::abs(s.from.x() - x) < 0.01 && std::abs(s.to.x() - x) < 0.01) out.push_back(s);
        }
        return out;
    }

protected:
    void strokeLine(QPainter& painter, QPointF from, QPointF to, double width, const QColor& color) override {
        strokes.push_back({from, to, width, color});
        TgBoardImage::strokeLine(painter, from, to, width, color);
    }
};

class BoardImageTest : public AppTest {
protected:
    // One full pass into a white image of the view's size.
    static QImage Draw(TgBoardImage& image) {
        // The pass also lays the image out: tests read grid(), offset() and getRectOfPoint() after
        // it without a call of Layout.
        QImage out(image.width(), image.height(), QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::white);
        QPainter painter(&out);
        image.drawRect(painter, image.rect());
        return out;
    }
    // Layout alone, for tests that need the geometry but no pixels. The content is handed in
    // directly, so the image need not be bound to it.
    static void Layout(TgBoardImage& image, const ViewContent& content) {
        image.computeLayoutBeforeDrawingUsingViewContent(&content);
    }
    static QColor Role(int role) {
        const PackedColor c = ColorForRole(role, false, false);
        return QColor(RedOf(c), GreenOf(c), BlueOf(c));
    }
    // Each channel may differ by the tolerance on its own. The wide default allows for
    // antialiasing and shading.
    static bool Near(QRgb pixel, const QColor& c, int tolerance = 40) {
        return std::abs(qRed(pixel) - c.red()) <= tolerance && std::abs(qGreen(pixel) - c.green()) <= tolerance &&
               std::abs(qBlue(pixel) - c.blue()) <= tolerance;
    }
};

// --- Stone images ---

TEST_F(BoardImageTest, StoneImagesShadedOnlyWhenTheOptionsAndSizeAllow) {
    struct Case {
        int quality, blackWhite, color;
        double size;
        const char* name;
    };
    // Shading takes quality 2, no black and white diagrams and a size of at least 5: 4.9 gives the
    // plain stone, 5 the shaded one. Colour 7 gets the white stone, as 2 does.
    const Case cases[] = {
        {2, 0, 1, 20, "black_stone_shaded.png"}, {2, 0, 2, 20, "white_stone_shaded.png"},
        {2, 0, 7, 20, "white_stone_shaded.png"}, {0, 0, 1, 20, "black_stone.png"},
        {2, 1, 2, 20, "white_stone.png"},        {2, 0, 1, 4.9, "black_stone.png"},
        {2, 0, 2, 5, "white_stone_shaded.png"},
    };
    for (const Case& c : cases) {
        SetIntOption(kOptStoneQuality, c.quality);
        SetIntOption(kOptBlackWhiteDiagrams, c.blackWhite);
        const QImage& expected = NamedImage(QString::fromLatin1(c.name));
        ASSERT_FALSE(expected.isNull()) << c.name;
        // Compares addresses, not pixels: the very image NamedImage hands out must come back, not
        // a copy of it.
        EXPECT_EQ(&TgBoardImage::stoneImageOfColor(c.color, c.size), &expected) << c.name << " " << c.size;
        // The call without a size must act like a large stone, so the 4.9 case is left out.
        if (c.size >= 5) EXPECT_EQ(&TgBoardImage::stoneImageOfColor(c.color), &expected) << c.name;
    }
}

// --- Layout ---

TEST_F(BoardImageTest, GridScaleAndOffsetFollowTheViewSize) {
    struct Case {
        const char* name;
        int width, height;
        float scale;
        QPointF offset;
        int magnifier;
        float grid, storedScale;
        QPointF laidOffset;
    };
    // 400 / 19 is 21.05, cut to a step of 21. At scale 2 the step is 42 and the board 798, so x is
    // held at 400 - 798 = -398 and y at 0. Scale 5 is cut to 3: step 63, board 1197, lower limit
    // -797. A width of 30 would give a step of 1, raised to 3; the board is then 57 high and sits
    // (400 - 57) / 2 = 171 down.
    const Case cases[] = {
        {"whole board", 400, 400, 1, {0, 0}, 0, 21, 1, {0, 0}},
        {"zoomed twice, panned too far", 400, 400, 2, {-500, 10}, 0, 42, 2, {-398, 0}},
        {"scale above 3", 400, 400, 5, {-900, -30}, 0, 63, 3, {-797, -30}},
        {"scale below 1", 400, 400, 0.5f, {0, 0}, 0, 21, 1, {0, 0}},
        {"narrow view: the minimum step", 30, 400, 1, {0, 0}, 0, 3, 1, {0, 171}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ViewData content = TgEmptyBoard(19);
        TgBoardImage image(QRect(0, 0, c.width, c.height));
        // Scale and offset are only requests until the layout runs, which brings both into range;
        // the getters are read after it.
        image.setScale(c.scale);
        image.setOffset(c.offset);
        Layout(image, content);
        EXPECT_EQ(image.grid(), c.grid);
        EXPECT_EQ(image.scale(), c.storedScale);
        EXPECT_EQ(image.extent(), QSizeF(19 * c.grid, 19 * c.grid));
        EXPECT_EQ(image.offset(), c.laidOffset);
    }
}

TEST_F(BoardImageTest, ZoomingAndCentringMoveTheBoardWithinTheView) {
    ViewData content = TgEmptyBoard(19);
    TgBoardImage image(QRect(0, 0, 400, 400));
    image.setViewContent(&content);
    Layout(image, content);
    // The scale is measured against the uncut step of 400 / 19 = 21.05, not against 21, so a step
    // of 42 needs about 1.995 and not 2.
    EXPECT_NEAR(image.getScaleForGridSize(42), 42 / (400.0 / 19), 1e-4);
    // The new offset is the centre of the view less the point: 200 - 300 = -100 across and 200 -
    // 200 = 0 down. Both lie within -398 to 0, so the layout keeps them.
    image.zoomInAt(QPointF(300, 200), 2);
    EXPECT_TRUE(image.isZoomed());
    Layout(image, content);
    EXPECT_EQ(image.offset(), QPointF(-100, 0));
    image.centerBoardAt(QPointF(100, 100));
    Layout(image, content);
    EXPECT_EQ(image.offset(), QPointF(0, 0));  // held so that the board covers the view

    // The height a view of this width needs for the rows shown.
    ViewData half = TgEmptyBoard(19);
    // All 19 columns but only rows 1 to 10: the step stays 400 / 19 = 21 and ten rows of it need a
    // height of 210.
    half.m_fullRect.InitFromSides(1, 19, 1, 10);
    TgBoardImage strip(QRect(0, 0, 400, 400));
    strip.setViewContent(&half);
    EXPECT_EQ(strip.getHeightToMatchWidth(), 210);
    EXPECT_EQ(strip.computeGridW(), 21);
}

TEST_F(BoardImageTest, MagnifierUsesItsOwnStepAndCentresThePreview) {
    ViewData content = TgEmptyBoard(19);
    TgBoardImage glass(QRect(0, 0, 100, 100));
    glass.initMagnifyingGlass(40);
    // The preview has to be set before the layout, which places its point in the middle of the
    // glass. A step of 40 makes the board 760 wide in a view of 100, so only a few cells around
    // the point are seen.
    glass.showMoveFeedbackAtGridPoint(QPointF(10, 10), 0, false, false);
    Layout(glass, content);
    EXPECT_EQ(glass.grid(), 40);
    const QRectF cell = glass.getRectOfPoint(TgPt(10, 10));
    EXPECT_EQ(cell.center(), QPointF(50, 50));
}

TEST_F(BoardImageTest, RelevantRectangleHoldsTheMarkedPart) {
    struct Case {
        const char* name;
        std::vector<Point> stones;
        PointRect full;  // empty: the whole board
        int left, right, top, bottom;
    };
    PointRect corner;
    corner.InitFromSides(1, 10, 1, 10);
    // A stone gets one line of margin: (10, 10) gives 9 to 11. At (3, 17) the margins are 2 to 4
    // and 16 to 18, and the near sides go out to 1 and 19. At (5, 15) the left side stays at 4,
    // while the bottom goes from 16 to 19.
    const Case cases[] = {
        {"VW rectangle kept as it is", {}, corner, 1, 10, 1, 10},
        {"one stone in the middle", {TgPt(10, 10)}, {}, 9, 11, 9, 11},
        {"near a corner: pulled to both edges", {TgPt(3, 17)}, {}, 1, 4, 16, 19},
        {"left side stays, bottom pulled", {TgPt(5, 15)}, {}, 4, 6, 14, 19},
        {"nothing marked: the whole board", {}, {}, 1, 19, 1, 19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewData content = TgEmptyBoard(19);
        // An empty rectangle in the table leaves the one TgEmptyBoard made, the whole board.
        if (!c.full.IsEmpty()) content.m_fullRect = c.full;
        for (Point p : c.stones) content.m_flags[p] = Black | Visible;
        TgBoardImage image(QRect(0, 0, 400, 400));
        Layout(image, content);
        EXPECT_EQ(image.relevant().m_left, c.left);
        EXPECT_EQ(image.relevant().m_right, c.right);
        EXPECT_EQ(image.relevant().m_top, c.top);
        EXPECT_EQ(image.relevant().m_bottom, c.bottom);
    }
    // A document's board shows everything.
    ViewData one = TgEmptyBoard(19);
    one.m_flags[TgPt(10, 10)] = Black | Visible;
    TgBoardImage whole(QRect(0, 0, 400, 400));
    whole.setAllPointsAreRelevant(true);
    Layout(whole, one);
    EXPECT_EQ(whole.relevant().Width(), 19);
}

// --- Hit tests ---

TEST_F(BoardImageTest, PointsAndPositionsUnderLocations) {
    const ViewData content = TgEmptyBoard(19);
    // 420 wide: the board of 399 sits 10 points in.
    TgBoardImage image(QRect(0, 0, 420, 400));
    // The smaller side decides the step: 400 / 19 gives 21. Across, 420 - 399 = 21 is left over,
    // and half of it, cut to whole points, is the offset of 10.
    Layout(image, content);
    ASSERT_EQ(image.offset(), QPointF(10, 0));
    struct Case {
        QPointF at;
        Point point;
    };
    // A cell owns its left and top borders but not the right and bottom ones. The board covers x
    // from 10 up to but not including 409, so 408 is still column 19 and 409 is outside.
    const Case points[] = {
        {{10, 0}, TgPt(1, 1)},          // left border of the first cell
        {{10 + 21 * 4, 21 * 2}, TgPt(5, 3)},  // left and top borders of a cell
        {{9, 5}, kNullPoint},           // one point left of the first column
        {{409, 5}, kNullPoint},         // right of the last column
        {{-1, 5}, kNullPoint},          // outside the view
        {{10 + 21 * 18 + 20, 398}, TgPt(19, 19)},
    };
    for (const Case& c : points) {
        SCOPED_TRACE(std::to_string(c.at.x()) + "," + std::to_string(c.at.y()));
        EXPECT_EQ(image.getPointAt(c.at), c.point);
    }
    struct GridCase {
        QPointF at;
        QPointF position;
    };
    // A position is (x - offset - half a cell) / 21 + 1. For x = 10 + 63 that is (63 - 10.5) / 21
    // + 1 = 3.5. Off the board the answer is 0, 0, which is no valid line.
    const GridCase positions[] = {
        {{10 + 10.5, 10.5}, {1, 1}},              // centre of a cell: whole numbers
        {{10 + 21 * 6 + 10.5, 21 * 2 + 10.5}, {7, 3}},
        {{10 + 21 * 3, 21 * 3}, {3.5, 3.5}},      // corner: half-way values
        {{5, 5}, {0, 0}},                         // off the lines
    };
    for (const GridCase& c : positions) {
        const QPointF got = image.gridAtLocation(c.at);
        EXPECT_NEAR(got.x(), c.position.x(), 1e-4);
        EXPECT_NEAR(got.y(), c.position.y(), 1e-4);
    }
}

TEST_F(BoardImageTest, PreviewOnlyOnLinesOfTheBoardShown) {
    struct Case {
        int size;
        QPointF at;
        Point feedback;
    };
    const Case cases[] = {
        {19, {3.49, 3.5}, TgPt(3, 4)},
        {19, {19.4, 1}, TgPt(19, 1)},
        {19, {19.5, 1}, kNullPoint},
        {19, {0.4, 5}, kNullPoint},
        {9, {9, 9}, TgPt(9, 9)},
        {9, {14, 3}, kNullPoint},  // no column 14 on a 9x9 board
        {9, {3, 10}, kNullPoint},
    };
    for (const Case& c : cases) {
        ViewData content = TgEmptyBoard(c.size);
        TgBoardImage image(QRect(0, 0, 400, 400));
        // Bound before the preview is set, because the size of the board shown decides which lines
        // exist.
        image.setViewContent(&content);
        image.showMoveFeedbackAtGridPoint(c.at, 0, false, false);
        EXPECT_EQ(image.moveFeedback(), c.feedback) << c.size << " " << c.at.x() << "," << c.at.y();
    }
}

// --- Grid lines ---

TEST_F(BoardImageTest, EdgeLinesAreWiderOnWholeBoardsThanOnZoomedOrPartOnes) {
    SetIntOption(kOptShowCoordSystem, 1);
    struct Case {
        const char* name;
        float scale;
        bool partial;
        double edgeFactor;
    };
    // The edge line is twice the normal width on a whole board at scale 1, and three times on a
    // zoomed or partial one.
    const Case cases[] = {{"whole, unzoomed", 1, false, 2}, {"zoomed", 2, false, 3}, {"partial", 1, true, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewData content = TgEmptyBoard(19);
        if (c.partial) content.m_fullRect.InitFromSides(1, 10, 1, 10);
        RecordingBoardImage image(QRect(0, 0, 400, 400));
        image.setViewContent(&content);
        image.setScale(c.scale);
        Draw(image);
        const double g = image.grid();
        // The width grows with the step but has a floor that follows the scale. At a step of 21 it
        // is 3 * 21 / 170 = 0.37, above the floor of 0.2; zoomed twice, 0.74 stands against 0.4.
        const double lw = std::max(0.2 * image.scale(), 3 * g / 170);
        EXPECT_NEAR(image.lineWidth(), lw, 1e-5);
        // The first line runs through the middle of the first cell, half a step in from the
        // offset. The next one, a full step on, is an inner line and serves as the comparison.
        const double x1 = image.offset().x() + g / 2;
        ASSERT_EQ(image.AtX(x1).size(), 1u);
        EXPECT_NEAR(image.AtX(x1)[0].width, c.edgeFactor * lw, 1e-5);
        ASSERT_EQ(image.AtX(x1 + g).size(), 1u);
        EXPECT_NEAR(image.AtX(x1 + g)[0].width, lw, 1e-5);
        // Coordinates along the edges in view.
        EXPECT_FALSE(image.texts.empty());
    }
}

// Coordinates on all four sides of a whole board; row texts stand upright for the Asian
// coordinate types.
TEST_F(BoardImageTest, CoordinatesAlongTheEdgesInView) {
    struct Case {
        int type;
        bool verticalRows;
    };
    for (const Case& c : {Case{1, false}, Case{2, true}}) {
        ViewData content = TgEmptyBoard(9);
        RecordingBoardImage image(QRect(0, 0, 400, 400));
        image.setViewContent(&content);
        image.setCoordType(c.type);
        Draw(image);
        // Nine texts on each of four sides. The first 18 are those of the columns and the last 18
        // those of the rows, an order the two loops below depend on.
        ASSERT_EQ(image.texts.size(), 36u) << c.type;
        for (size_t i = 0; i < 18; ++i) EXPECT_FALSE(image.texts[i].vertical);
        for (size_t i = 18; i < 36; ++i) EXPECT_EQ(image.texts[i].vertical, c.verticalRows) << c.type;
    }
}

TEST_F(BoardImageTest, PartOffTheEdgesHasThinLinesAndNoCoordinates) {
    SetIntOption(kOptShowCoordSystem, 1);
    ViewData content = TgEmptyBoard(19);
    // Columns 5 to 12 and rows 6 to 13 touch no edge of the board. That makes 8 lines each way, 16
    // strokes, at a step of 400 / 8 = 50.
    content.m_fullRect.InitFromSides(5, 12, 6, 13);
    RecordingBoardImage image(QRect(0, 0, 400, 400));
    image.setViewContent(&content);
    Draw(image);
    const double lw = image.lineWidth();
    ASSERT_EQ(image.strokes.size(), 16u);
    for (const TgStroke& s : image.strokes) {
        EXPECT_NEAR(s.width, lw, 1e-5);
        // Across the whole drawn area.
        const double length = std::hypot(s.to.x() - s.from.x(), s.to.y() - s.from.y());
        // The lines run the full 8 cells, 400 points, and do not stop at the outermost crossings,
        // which would give only 7 steps.
        EXPECT_NEAR(length, 8 * image.grid(), 1e-3);
    }
    EXPECT_TRUE(image.texts.empty());
}

TEST_F(BoardImageTest, LabelsOnEmptyPointsGapTheLinesThroughThem) {
    struct Case {
        const char* label;
        size_t segments;
        bool text;
    };
    // A plain label and one starting with a star are drawn and cut the line in two. One starting
    // with a colon gives neither text nor gap, so the line stays whole.
    const Case cases[] = {{"A", 2, true}, {":x", 1, false}, {"*12", 2, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        ViewData content = TgEmptyBoard(19);
        content.SetLabelAt(TgPt(7, 5), String8(c.label));
        RecordingBoardImage image(QRect(0, 0, 400, 400));
        image.setViewContent(&content);
        image.setAllPointsAreRelevant(true);
        // Coordinate type 0 draws no coordinates, so the recorded texts are those of labels alone.
        image.setCoordType(0);
        Draw(image);
        const double g = image.grid();
        // Column 7 has six cells before it. The label is in row 5, whose cell starts at 4 steps:
        // with a step of 21 the line stops at 84 + 3.15 = 87.15 and goes on at 84 + 17.85 =
        // 101.85.
        const std::vector<TgStroke> line = image.AtX(image.offset().x() + 6 * g + g / 2);
        ASSERT_EQ(line.size(), c.segments);
        if (c.segments == 2) {
            EXPECT_NEAR(line[0].to.y(), 4 * g + 0.15 * g, 1e-3);
            EXPECT_NEAR(line[1].from.y(), 4 * g + 0.85 * g, 1e-3);
        }
        EXPECT_EQ(!image.texts.empty(), c.text);
    }
}

// --- Labels ---

TEST_F(BoardImageTest, MoveNumbersDropTheirCommonHundred) {
    struct Case {
        std::vector<const char*> labels;
        std::vector<const char*> shown;
    };
    // 101 to 199 share a hundred, so it is left out: 105 becomes 5. With 95 beside 105 there is no
    // common hundred and both stay whole. A minus sign is ignored in the comparison and not shown:
    // -210 becomes 10.
    const Case cases[] = {
        {{"105", "110", "101", "199"}, {"5", "10", "1", "99"}},
        {{"95", "105"}, {"95", "105"}},
        {{"205", "-210"}, {"5", "10"}},
    };
    for (const Case& c : cases) {
        ViewData content = TgEmptyBoard(19);
        for (size_t i = 0; i < c.labels.size(); ++i) {
            // The stones stand side by side in one row from column 2, so the texts are recorded in
            // the order of the labels and can be compared by index.
            content.m_flags[TgPt(int(i) + 2, 3)] = Black | Visible;
            content.SetLabelAt(TgPt(int(i) + 2, 3), String8(c.labels[i]));
        }
        RecordingBoardImage image(QRect(0, 0, 400, 400));
        image.setViewContent(&content);
        image.setCoordType(0);
        Draw(image);
        ASSERT_EQ(image.texts.size(), c.shown.size());
        for (size_t i = 0; i < c.shown.size(); ++i) EXPECT_EQ(image.texts[i].text, QString(c.shown[i]));
    }
}

TEST_F(BoardImageTest, LabelsOnlyFromAGridOfEight) {
    for (int grid : {7, 8}) {
        ViewData content = TgEmptyBoard(19);
        content.SetLabelAt(TgPt(4, 4), String8("A"));
        // The view is made exactly 19 steps wide and high, 133 or 152, so the step comes out as
        // the grid under test with nothing left over.
        RecordingBoardImage image(QRect(0, 0, 19 * grid, 19 * grid));
        image.setViewContent(&content);
        image.setAllPointsAreRelevant(true);
        image.setCoordType(0);
        Draw(image);
        EXPECT_EQ(image.grid(), grid);
        EXPECT_EQ(image.texts.size(), grid >= 8 ? 1u : 0u) << grid;
    }
}

TEST_F(BoardImageTest, LabelFontSizeFollowsTheCell) {
    struct Case {
        float m;
        bool bold;
        int characters;
        float size;
    };
    // The size starts as 0.78 of the cell, or all of it when bold: 10 gives 7.8 or 10. Larger
    // cells are drawn toward 16: at 20, 15.6 moves by 12.4 % of the gap, and at 40, 31.2 moves by
    // the full 42 % to about 24.8. Three characters take 0.7 of the size, so 7.8 becomes 5.46.
    const Case cases[] = {
        {10, false, 1, 7.8f},
        {10, true, 1, 10},
        {16, false, 2, 12.48f},
        {20, false, 1, 15.6f + (16 - 15.6f) * 12.4f / 100},
        {40, false, 1, 31.2f + (16 - 31.2f) * 0.42f},  // pulled by at most 42 %
        {10, false, 3, 7.8f * 0.7f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(TgBoardImage::labelFontSize(c.m, c.bold, c.characters), c.size, 1e-4) << c.m;
    }
}

// --- Point layers ---

class BoardImageLayers : public BoardImageTest {
protected:
    void SetUp() override {
        BoardImageTest::SetUp();
        // The plain board colour, so that marks stand out from it.
        SetIntOption(kOptBoardQuality, 0);
        // Off, since the tests of this group tell marks from the board by their colour.
        SetIntOption(kOptBlackWhiteDiagrams, 0);
    }
    // A 5x5 board at a grid of 40 with one point's flags.
    QImage DrawPoint(PointFlags flags) {
        // Starts from a fresh board each time, so no flag of an earlier case stays. The given
        // flags replace those of the point, which is why callers add Empty themselves; only
        // Visible is supplied here.
        content = TgEmptyBoard(5);
        content.m_flags[kPoint] = flags | Visible;
        TgBoardImage image(QRect(0, 0, 200, 200));
        image.setViewContent(&content);
        image.setCoordType(0);
        QImage out = Draw(image);
        EXPECT_EQ(image.grid(), 40);
        // Kept for the caller, whose pixel offsets count from here; it has no meaning before the
        // first DrawPoint.
        centre = image.getRectOfPoint(kPoint).center().toPoint();
        return out;
    }
    static constexpr Point kPoint = TgPt(2, 2);
    ViewData content{5};
    QPoint centre;
};

TEST_F(BoardImageLayers, CrossesAndDotsTakeTheDotColour) {
    const QColor blue = Role(28);
    const QColor board(234, 199, 145);
    struct Case {
        const char* name;
        PointFlags flags;
        bool crossInBlue, dotRing, smallDotOnly;
    };
    // Each row says what the flags must give: a blue cross, a blue dot of the large size, or only
    // the small one. SmallCross next to BlueDot is what makes the dot small.
    const Case cases[] = {
        {"cross in place of a dot", MarksAsCross | BlueDot | Empty, true, false, false},
        {"cross and dot", Cross | BlueDot | Empty, true, true, false},
        {"dot", BlueDot | Empty, false, true, false},
        {"small dot", BlueDot | SmallCross | Empty, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage out = DrawPoint(c.flags);
        // On a diagonal of the cross, outside any dot.
        const QRgb onCross = out.pixel(centre + QPoint(-10, -10));
        // The pixel is about 14 from the centre, farther out than either dot, so only a cross can
        // colour it.
        EXPECT_EQ(Near(onCross, blue), c.crossInBlue);
        // Off the cross, inside a dot of grid / 4 + 1 but outside one of grid / 7 + 1.
        const QRgb ring = out.pixel(centre + QPoint(1, 4));
        // With a grid of 40 the dots are 11 and about 6.7 across. The pixel is about 4.1 from the
        // centre, between their radii of 5.5 and 3.4, and beside both grid lines and the cross.
        EXPECT_EQ(Near(ring, blue), c.dotRing);
        if (!c.dotRing) EXPECT_TRUE(Near(ring, board, 12));
        if (c.smallDotOnly) EXPECT_TRUE(Near(out.pixel(centre + QPoint(1, 0)), blue));
    }
}

TEST_F(BoardImageLayers, PreviewShowsTheStoneOfTheModeAndItsMark) {
    content = TgEmptyBoard(5);
    TgBoardImage image(QRect(0, 0, 200, 200));
    image.setViewContent(&content);
    image.setCoordType(0);
    // Mode 1 puts a white stone under the pointer, and the last argument asks for the mark on it.
    image.showMoveFeedbackAtGridPoint(QPointF(2, 2), 1, false, true);
    const QImage out = Draw(image);
    const QPointF c = image.getRectOfPoint(TgPt(2, 2)).center();
    // A white stone, a black diamond on it (corner 5 points in from the cell's top).
    EXPECT_GT(qGray(out.pixel(c.toPoint() + QPoint(4, 4))), 180);
    // The cell reaches 20 up from its centre; 5 down from its top is the corner and one more pixel
    // is on the line. The pixel tested before lies inside the diamond and is still light, so only
    // the outline is drawn.
    EXPECT_LT(qGray(out.pixel(QPoint(int(c.x()), int(c.y() - 20 + 5 + 1)))), 100);
}

TEST_F(BoardImageTest, CrosshairsOverAnIllegalPointAreRed) {
    SetIntOption(kOptShowCrosshairs, 1);
    struct Case {
        PointFlags flags;
        int mode;
        bool drag, goTo;
        QColor color;
    };
    // An illegal point turns the lines red in the same mode that is blue on a legal one. Dragging
    // gives yellow, going to a move gives green even in mode 1, and mode 5 gives black.
    const Case cases[] = {
        {Empty | Illegal, 0, false, false, Qt::red},
        {Empty, 0, false, false, Qt::blue},
        {Empty, 0, true, false, Qt::yellow},
        {Empty, 1, false, true, Qt::green},
        {Empty, 5, false, false, Qt::black},
    };
    for (const Case& c : cases) {
        ViewData content = TgEmptyBoard(19);
        content.m_flags[TgPt(4, 6)] = c.flags | Visible;
        RecordingBoardImage image(QRect(0, 0, 400, 400));
        image.setViewContent(&content);
        image.setCoordType(0);
        image.showMoveFeedbackAtGridPoint(QPointF(4, 6), c.mode, c.drag, c.goTo);
        Draw(image);
        const double g = image.grid();
        const std::vector<TgStroke> line = image.AtX(3 * g + g / 2);
        // A single stroke at this x means that the crosshair takes the place of the grid line and
        // is not drawn over it.
        ASSERT_EQ(line.size(), 1u);
        EXPECT_EQ(line[0].color, c.color) << c.mode;
        EXPECT_NEAR(line[0].width, 3 * image.lineWidth(), 1e-5);
    }
    // Without the option the line stays a plain one.
    SetIntOption(kOptShowCrosshairs, 0);
    ViewData content = TgEmptyBoard(19);
    RecordingBoardImage plain(QRect(0, 0, 400, 400));
    plain.setViewContent(&content);
    plain.showMoveFeedbackAtGridPoint(QPointF(4, 6), 0, false, false);
    Draw(plain);
    EXPECT_NEAR(plain.AtX(3 * plain.grid() + plain.grid() / 2)[0].width, plain.lineWidth(), 1e-5);
}

TEST_F(BoardImageTest, WatermarkShowsSymbolsOrTheText) {
    SetIntOption(kOptBoardQuality, 0);
    struct Case {
        const char* text;
        std::vector<QString> images;
        bool changesPixels;
    };
    // Each symbol of the text adds an image, in the order of the text. A text without symbols is
    // drawn as words, so no image is recorded but the pixels change all the same.
    const Case cases[] = {
        {"!?", {"good_move_mask.png", "bad_move_mask.png"}, true},
        {"*", {"hotspot_mask.png"}, true},
        {"Black wins", {}, true},  // no symbol: the text itself
        {"", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ViewData content = TgEmptyBoard(19);
        content.m_moveText = String8(c.text);
        RecordingBoardImage image(QRect(0, 0, 400, 400));
        image.setViewContent(&content);
        image.setCoordType(0);
        const QImage out = Draw(image);
        // Checked before the second pass, which would add to the same list.
        EXPECT_EQ(image.images, c.images);
        // Symbols and the text at size 160 grey much of the board.
        content.m_moveText = String8();
        // The image is bound to content by address, so emptying the text there is enough for the
        // next pass to draw without it.
        const QImage bare = Draw(image);
        int changed = 0;
        for (int y = 0; y < 400; ++y) {
            for (int x = 0; x < 400; ++x) changed += out.pixel(x, y) != bare.pixel(x, y);
        }
        // The view has 160000 pixels; more than 500 changed ones count as a watermark.
        EXPECT_EQ(changed > 500, c.changesPixels) << changed;
    }
}

// The texture spans the board whatever the redraw rectangle: a repaint of a part of the
// view gives the pixels a full pass gives there.
TEST_F(BoardImageTest, PartialRepaintEqualsFullPass) {
    SetIntOption(kOptBoardQuality, 2);
    SetIntOption(kOptBlackWhiteDiagrams, 0);
    ViewData content = TgEmptyBoard(19);
    content.m_flags[TgPt(4, 4)] = Black | Visible;
    content.m_flags[TgPt(16, 16)] = White | Visible;
    for (float scale : {1.0f, 2.0f}) {
        TgBoardImage image(QRect(0, 0, 400, 400));
        image.setViewContent(&content);
        image.setScale(scale);
        // At scale 1 the board fits the view and the layout takes the offset back to 0, 0. At
        // scale 2 both values lie within -398 to 0 and stay, so the second round covers a panned
        // board.
        image.setOffset(QPointF(-100, -60));
        const QImage full = Draw(image);
        const QRect part(250, 180, 60, 60);
        QImage partial(400, 400, QImage::Format_ARGB32_Premultiplied);
        partial.fill(Qt::white);
        {
            QPainter painter(&partial);
            // The clip equals the rectangle handed to drawRect, as it does in a widget's own paint
            // event.
            painter.setClipRect(part);
            image.drawRect(painter, part);
        }
        // Thin antialiased lines cut at the clip may differ by a shade.
        int differing = 0;
        for (int y = part.top(); y <= part.bottom(); ++y) {
            for (int x = part.left(); x <= part.right(); ++x) {
                const QRgb a = partial.pixel(x, y), b = full.pixel(x, y);
                // The largest difference of the three channels decides, so a shift in one colour
                // is not averaged away by the others.
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b))});
                differing += d > 12;
            }
        }
        EXPECT_EQ(differing, 0) << scale;
    }
}

// Line markup joins cell centres in pairs; -1 turns the following lines purple, other
// negative values are skipped and a last value without a partner is dropped.
TEST_F(BoardImageTest, LinesAndArrowsJoinCellCentres) {
    const QColor grey = QColor::fromRgbF(1 / 3.0, 1 / 3.0, 1 / 3.0);
    const QColor purple = QColor::fromRgbF(0.5, 0, 0.5);
    ViewData content = TgEmptyBoard(19);
    // Read in order: (3, 3) to (5, 3) is a grey line, -2 is passed over, -1 switches to purple,
    // (4, 4) to (4, 9) is a purple line, and (7, 7) is left without a partner. Two lines result.
    for (int64_t v : {int64_t(TgPt(3, 3)), int64_t(TgPt(5, 3)), int64_t(-2), int64_t(-1), int64_t(TgPt(4, 4)),
                      int64_t(TgPt(4, 9)), int64_t(TgPt(7, 7))}) {
        content.m_lines.Append(v);
    }
    // Arrows have a list of their own, and the purple set among the lines does not carry over: the
    // shaft below is expected in grey.
    content.m_arrows.Append(TgPt(10, 10));
    content.m_arrows.Append(TgPt(12, 10));
    RecordingBoardImage image(QRect(0, 0, 400, 400));
    image.setViewContent(&content);
    image.setAllPointsAreRelevant(true);
    image.setCoordType(0);
    Draw(image);
    std::vector<TgStroke> markup;
    for (const TgStroke& s : image.strokes) {
        // Markup is told from the grid by its width of exactly 3. At this step of 21 the grid
        // lines are about 0.37 wide and those at the edge 0.74.
        if (s.width == 3) markup.push_back(s);
    }
    auto centre = [&](Point p) { return image.getRectOfPoint(p).center(); };
    ASSERT_EQ(markup.size(), 3u);
    EXPECT_EQ(markup[0].from, centre(TgPt(3, 3)));
    EXPECT_EQ(markup[0].to, centre(TgPt(5, 3)));
    EXPECT_EQ(markup[0].color, grey);
    EXPECT_EQ(markup[1].from, centre(TgPt(4, 4)));
    EXPECT_EQ(markup[1].to, centre(TgPt(4, 9)));
    EXPECT_EQ(markup[1].color, purple);
    // The arrow's shaft; its head is filled at the far end.
    EXPECT_EQ(markup[2].from, centre(TgPt(10, 10)));
    EXPECT_EQ(markup[2].to, centre(TgPt(12, 10)));
    EXPECT_EQ(markup[2].color, grey);
}

// --- Binding ---

TEST_F(BoardImageTest, NothingBoundDrawsNothing) {
    TgBoardImage image(QRect(0, 0, 100, 100));
    const QImage out = Draw(image);
    QImage white(100, 100, QImage::Format_ARGB32_Premultiplied);
    white.fill(Qt::white);
    EXPECT_EQ(out, white);
    // With no content there is no board to hit, even in the middle of the view.
    EXPECT_EQ(image.getPointAt(QPointF(50, 50)), kNullPoint);
}

// A board image bound to a document plays clicks through the tab's mouse tracker; bound to
// a node as well, a click goes to that node first.
TEST_F(BoardImageTest, DocumentBoardPlaysClicksThroughItsTracker) {
    UntimedNewGames();
    QString error;
    KovaldiDocument* document = controller().openUntitledDocumentAndDisplay(true, &error);
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    TgBoardImage image(QRect(0, 0, 400, 400));
    image.setDocument(document);
    // The clicks come before any drawing, so the layout that turns points into view coordinates
    // has to be made by hand.
    image.computeLayoutBeforeDrawing();
    ASSERT_EQ(image.grid(), 21);
    auto click = [&](Point p) {
        // Sends press and release straight to the widget at the centre of the cell, so the image
        // need not be shown on a screen.
        QTest::mouseClick(&image, Qt::LeftButton, Qt::NoModifier, image.getRectOfPoint(p).center().toPoint());
    };
    Node* root = tab->Record().CurrentNode();
    click(TgPt(4, 4));
    Node* first = tab->Record().CurrentNode();
    EXPECT_EQ(first->MovePoint(), TgPt(4, 4));
    click(TgPt(16, 4));
    // With only the document bound, a click plays on from the current node, so the second move is
    // a son of the first.
    EXPECT_EQ(tab->Record().CurrentNode()->Father(), first);

    image.setNode(root);
    EXPECT_EQ(image.getNode(), root);
    // The current node is two moves on by now. The click returns to the root first, so the move
    // becomes another son of the root and not a son of the last move.
    click(TgPt(16, 16));
    Node* variation = tab->Record().CurrentNode();
    EXPECT_EQ(variation->MovePoint(), TgPt(16, 16));
    EXPECT_EQ(variation->Father(), root);

    // Off the lines nothing happens.
    QTest::mouseClick(&image, Qt::LeftButton, Qt::NoModifier, QPoint(399, 399));
    EXPECT_EQ(tab->Record().CurrentNode(), variation);

    // An image bound to the node alone draws its position; once the node is deleted its
    // path resolves only as far as the root, whose position is drawn.
    TgBoardImage diagram(QRect(0, 0, 400, 400));
    diagram.setNode(variation);
    // The layout must come before the rectangle is asked for. The spot lies 5 points off the
    // centre both ways: within the stone, but clear of the grid lines once the stone is gone.
    const QPointF spot = [&] {
        diagram.computeLayoutBeforeDrawing();
        return diagram.getRectOfPoint(TgPt(16, 16)).center() + QPointF(5, 5);
    }();
    EXPECT_LT(qGray(Draw(diagram).pixel(spot.toPoint())), 80);
    // Deletes the current node, which is the variation the diagram is bound to. The pointer is not
    // used again after this.
    DeleteLastMoveCmd deleteMove(tab, kAsksEnabled);
    ASSERT_TRUE(PerformThrough(tab->Interface(), deleteMove));
    EXPECT_EQ(diagram.getNode(), root);
    // Drawn without binding the diagram again: the same spot that was darker than 80 with the
    // stone now shows the lighter board.
    EXPECT_GT(qGray(Draw(diagram).pixel(spot.toPoint())), 100);
}

// --- Stone pulse ---

class TgGeometryLog : public QObject {
public:
    std::vector<QRect> frames;
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
            // The cast relies on the filter being installed on widgets only, here the label of the
            // pulse. A step that both moves and resizes it may leave two entries.
            frames.push_back(static_cast<QWidget*>(watched)->geometry());
        }
        // False lets the event go on to the label, so watching does not disturb the animation.
        return false;
    }
};

TEST_F(BoardImageTest, StonePulseGrowsShrinksAndHides) {
    ViewData content = TgEmptyBoard(19);
    TgBoardImage image(QRect(0, 0, 400, 400));
    image.setViewContent(&content);
    Layout(image, content);
    image.animateStoneOfColor(1, kNullPoint);
    // Column 20 gives point 60, which lies between two rows and on no board. Like the null point
    // it must start nothing, not even create the label.
    image.animateStoneOfColor(1, TgPt(20, 3));
    EXPECT_EQ(image.animationView(), nullptr);

    // A hidden widget gets its move and resize events only when it is shown, so without this the
    // log could miss the steps.
    image.show();
    image.animateStoneOfColor(1, TgPt(10, 10));
    QLabel* view = image.animationView();
    ASSERT_NE(view, nullptr);
    const QRect cell = image.getRectOfPoint(TgPt(10, 10)).toRect();
    EXPECT_EQ(view->geometry(), cell);
    EXPECT_FALSE(view->isHidden());
    TgGeometryLog log;
    // Installed after the start but before the event loop turns again, so the timed steps that
    // follow are seen.
    view->installEventFilter(&log);
    // Turns the event loop until the label hides itself at the end of the pulse, for five seconds
    // at most.
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->isHidden(); }, 5000));
    ASSERT_FALSE(log.frames.empty());
    int widest = 0;
    for (const QRect& r : log.frames) widest = std::max(widest, r.width());
    // The cell is 21 wide, so the pulse must reach about 25.2 and end near 12.6. The tolerance
    // allows for whole pixels and for steps that do not fall exactly on the peak.
    EXPECT_NEAR(widest, 1.2 * cell.width(), 1.5);
    EXPECT_NEAR(log.frames.back().width(), 0.6 * cell.width(), 1.5);
    view->removeEventFilter(&log);
}

}  // namespace
