// A small board drawn through the drawer the way the board view draws it: cell by cell,
// each cell clipping a fill of the whole grid, then grid lines, stones, marks and labels.

#include <gtest/gtest.h>

#include <QPainter>
#include <memory>

#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "golden_image.h"
#include "kit/cg_drawer.h"
#include "kit/painter_scope.h"
#include "kit_test_app.h"

namespace {

// With five cells of 24 and a margin of 12 on both sides the image is 144 pixels square, and the
// cells cover pixels 12 to 131.
constexpr int kCell = 24;
constexpr int kOrigin = 12;
constexpr int kSize = 5;

// Gives the left edge of a column's cell, not its line: column 3 starts at 12 + 3 * 24 = 84 and
// its line runs through 84 + 12 = 96.
int CellX(int column) { return kOrigin + column * kCell; }
int CellY(int row) { return kOrigin + row * kCell; }

// Sets the colours and the font size before each test, because both the pixel thresholds and the
// stored images depend on them.
class BoardDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        TestApp();
        SetIntOption(kOptBoardColorHue, 35);
        SetIntOption(kOptBoardColorSat, 147);
        SetIntOption(kOptBoardColorVal, 3);
        SetIntOption(kOptBlackStoneColor, 12);
        SetIntOption(kOptWhiteStoneColor, 246);
        SetIntOption(kOptBoardFontSize, 16);
    }
};

QImage DrawSmallBoard() {
    const int side = 2 * kOrigin + kSize * kCell;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The drawer below is handed no painter, so the scope has to be in place before the first
    // drawing call.
    PainterScope scope(&painter);
    CgDrawer d;
    d.FillArea(0, 0, side, side, 1, 0);

    std::unique_ptr<Bitmap> black(d.CreateBitmap(2, 0, kCell, kCell));
    std::unique_ptr<Bitmap> white(d.CreateBitmap(3, 0, kCell, kCell));
    std::unique_ptr<Bitmap> shadow(d.CreateBitmap(16, 5, kCell, kCell));
    std::unique_ptr<Bitmap> whiteTriangle(d.CreateBitmap(7, 1, kCell, kCell));
    const int grid = kSize * kCell - 1;
    for (int row = 0; row < kSize; ++row) {
        for (int col = 0; col < kSize; ++col) {
            const int x = CellX(col), y = CellY(row), mid = kCell / 2;
            d.PushClip(x, y, x + kCell, y + kCell);
            // The fill spans 11 to 132 in both directions, the same for all cells. The clip cuts
            // it to the current cell, so the extra pixel at the left and top stays out of the
            // picture.
            d.FillArea(kOrigin - 1, kOrigin - 1, kOrigin + grid + 1, kOrigin + grid + 1, 7, 0);
            d.PopClip();
            const bool stone = (row == 1 && (col == 1 || col == 2));
            // A cell with a stone gets no lines, as in the two middle cells of row 1.
            if (!stone) {
                // Lines stop at the centre of the border cells. In column 0 the bar is 12 pixels
                // long, from the centre to the cell's right edge; in column 4 it is 13 long, so
                // that it still covers the centre pixel where it meets the vertical line.
                const int hx = col == 0 ? x + mid : x;
                const int hEnd = col == kSize - 1 ? x + mid + 1 : x + kCell;
                d.HorizontalBar(hx, y + mid, hEnd - hx, 0, row == 0 || row == kSize - 1 ? 2 : 1);
                const int vy = row == 0 ? y + mid : y;
                const int vEnd = row == kSize - 1 ? y + mid + 1 : y + kCell;
                d.VerticalBar(x + mid, vy, vEnd - vy, 0, col == 0 || col == kSize - 1 ? 2 : 1);
            }
            if (row == 2 && col == 2) {
                // For a cell of 24 this gives (24 + 8) / 12 = 2, a star point 5 pixels across with
                // the crossing in its middle.
                const int r = (kCell + 8) / 12;
                d.DrawEllipse(x + mid - r, y + mid - r, 2 * r + 1, 0, 0, 0);
            }
        }
    }
    // The order matters: the shadow, one pixel lower and to the right, goes under the black stone,
    // and the triangle goes on top of it.
    d.DrawBitmapOnBoard(CellX(1) + 1, CellY(1) + 1, shadow.get());
    d.DrawBitmapOnBoard(CellX(1), CellY(1), black.get());
    d.DrawBitmapOnBoard(CellX(1), CellY(1), whiteTriangle.get());
    d.DrawBitmapOnBoard(CellX(2), CellY(1), white.get());
    d.SetFont(1, 16, true);
    d.DrawText(CellX(3), CellY(3), CellX(3) + kCell, CellY(3) + kCell, String8("A"), 1, 0, 0, 0, nullptr, nullptr);
    d.FrameRect(CellX(0), CellY(4), CellX(0) + kCell, CellY(4) + kCell, 28, 1);
    return image;
}

TEST_F(BoardDrawing, PixelsAtKnownPlaces) {
    QImage board = DrawSmallBoard();
    const int mid = kCell / 2;
    // grid lines: a crisp black line through the cell centres, doubled on the edge
    EXPECT_EQ(board.pixel(CellX(3) + 3, CellY(2) + mid), qRgb(0, 0, 0));
    EXPECT_EQ(board.pixel(CellX(3) + mid, CellY(2) + 3), qRgb(0, 0, 0));
    EXPECT_EQ(board.pixel(CellX(3) + 3, CellY(0) + mid + 1), qRgb(0, 0, 0));
    // the board between the lines is wood
    QRgb wood = board.pixel(CellX(3) + 5, CellY(2) + 5);
    // The wood is checked by the order of its channels and a lower bound on red, not by an exact
    // colour.
    EXPECT_GT(qRed(wood), 180);
    EXPECT_GT(qRed(wood), qGreen(wood));
    EXPECT_GT(qGreen(wood), qBlue(wood));
    // stone centres
    EXPECT_LT(qGray(board.pixel(CellX(1) + mid, CellY(1) + mid)), 80);
    EXPECT_GT(qGray(board.pixel(CellX(2) + mid, CellY(1) + mid)), 190);
    // the white triangle on the black stone: its base three quarters down the cell, a line
    // of one pixel on a pixel boundary, so half-covering two rows
    EXPECT_GT(qGray(board.pixel(CellX(1) + mid, CellY(1) + kCell * 3 / 4 - 1)), 110);
    // star point
    EXPECT_EQ(board.pixel(CellX(2) + mid, CellY(2) + mid), qRgb(0, 0, 0));
    // outside the grid the view's white
    EXPECT_EQ(board.pixel(2, 2), qRgb(255, 255, 255));
    // The image is 144 wide, so this reads x = 141, right of the last cell, which ends before 132.
    EXPECT_EQ(board.pixel(board.width() - 3, 40), qRgb(255, 255, 255));
    // the label is drawn in black
    int darkest = 255;
    for (int y = CellY(3) + 4; y < CellY(3) + kCell - 4; ++y)
        for (int x = CellX(3) + 4; x < CellX(3) + kCell - 4; ++x) darkest = std::min(darkest, qGray(board.pixel(x, y)));
    EXPECT_LT(darkest, 60);
    // blue frame on the corner cell
    QRgb frame = board.pixel(CellX(0) + 5, CellY(4));
    // Wood has more red than blue, as checked above, so a clear surplus of blue can come only from
    // the frame.
    EXPECT_GT(qBlue(frame), qRed(frame) + 40);
}

TEST_F(BoardDrawing, MatchesTheStoredImage) { EXPECT_TRUE(MatchesGolden(DrawSmallBoard(), "small_board")); }

TEST_F(BoardDrawing, BitmapKindsMatchTheStoredImage) {
    // The 18 kinds stand side by side in one strip of 540 by 30 pixels, over a fill in the board's
    // colour role, so one stored image covers them all.
    const int cell = 30;
    QImage image(18 * cell, cell, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    PainterScope scope(&painter);
    CgDrawer d;
    d.FillArea(0, 0, image.width(), cell, 7, 0);
    for (int kind = 0; kind < 18; ++kind) {
        std::unique_ptr<Bitmap> bitmap(d.CreateBitmap(kind, 0, cell, cell));
        d.DrawBitmap(kind * cell, 0, bitmap.get());
    }
    // Painting is ended before the comparison, since the painter would otherwise stay active on
    // the image until the test returns.
    painter.end();
    EXPECT_TRUE(MatchesGolden(image, "bitmap_kinds"));
}

TEST_F(BoardDrawing, LabelsMatchTheStoredImage) {
    QImage image(6 * 40, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    PainterScope scope(&painter);
    CgDrawer d;
    d.SetFont(1, 16, true);
    const char* labels[] = {"A", "123", "*X", "\xE9\xBB\x91", "\xEB\xB0\xB1", "`17"};
    for (int i = 0; i < 6; ++i) {
        int x = i * 40;
        // The second label, three digits long, gets a box half as wide as the others, so the
        // stored image also covers text in a narrow space.
        d.DrawText(x, 0, x + (i == 1 ? 20 : 40), 40, String8(labels[i]), 1, 0, 0, 0, nullptr, nullptr);
    }
    painter.end();
    EXPECT_TRUE(MatchesGolden(image, "labels"));
}

}  // namespace
