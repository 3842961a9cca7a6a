/*
 * Draws with a CgDrawer into a white offscreen image and then checks chosen pixels, since exact
 * shapes, edges and colours show best there. Most tests run Begin, draw, call End and only then
 * read the image; tests that only ask for sizes, fonts or colours leave the clean-up to TearDown.
 * The drawer gets no painter of its own in Begin, but works through the one the PainterScope
 * holds. Other tests build MgBitmap images directly, use a drawer with no painter at all, or draw
 * from within a view's paint pass.
 */
#include "kit/cg_drawer.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>

#include "core/settings/options.h"
#include "kit/board_texture.h"
#include "kit/mg_bitmap.h"
#include "kit/nsui_view.h"
#include "kit/painter_scope.h"
#include "kit/text_drawing.h"
#include "kit_test_app.h"

namespace {

// Drops the alpha of a packed colour and yields a pixel with alpha 255, which is the form
// QImage::pixel gives for an opaque pixel.
QRgb Opaque(PackedColor c) { return qRgb(RedOf(c), GreenOf(c), BlueOf(c)); }

// An offscreen image and a drawer that draws into it.
class DrawerFixture : public ::testing::Test {
protected:
    void SetUp() override { TestApp(); }

    // Each object depends on the one before: the painter keeps a pointer to the image, the scope
    // holds the painter, and the drawer is made while the scope is in place.
    void Begin(int width, int height) {
        image = WhiteImage(width, height);
        painter = std::make_unique<QPainter>(&image);
        scope = std::make_unique<PainterScope>(painter.get());
        drawer = std::make_unique<CgDrawer>();
    }
    // Undoes Begin in reverse. The drawer has to go first because it restores clips left open on
    // the painter, and the painter has to end before the image is read. Calling it twice, or
    // without Begin, does no harm, since resetting an empty unique_ptr does nothing.
    void End() {
        drawer.reset();
        scope.reset();
        painter.reset();
    }
    // Covers tests that leave early through a failed ASSERT and those that never call End
    // themselves.
    void TearDown() override { End(); }

    // Declared in the order of dependence, which makes the implicit destruction run in the same
    // reverse order as End.
    QImage image;
    std::unique_ptr<QPainter> painter;
    std::unique_ptr<PainterScope> scope;
    std::unique_ptr<CgDrawer> drawer;
};

TEST_F(DrawerFixture, FillAreaShowsTheBoardTextureForBoardRoles) {
    Begin(120, 40);
    // Three panels 40 pixels wide: role 7 plain, role 7 darkened, and role 1, which has no texture
    // and comes out white.
    drawer->FillArea(0, 0, 40, 40, 7, 0);
    drawer->SetColorParams(false, true);
    drawer->FillArea(40, 0, 80, 40, 7, 0);
    drawer->SetColorParams(false, false);
    drawer->FillArea(80, 0, 120, 40, 1, 0);
    End();
    // Scaled to the size of one panel, because FillArea fits the texture to the rectangle it is
    // given.
    const QImage& texture = ScaledBoardTexture(40, 40);
    ASSERT_FALSE(texture.isNull());
    for (QPoint p : {QPoint(3, 5), QPoint(20, 20), QPoint(37, 33)}) {
        SCOPED_TRACE(p.x());
        QRgb wood = texture.pixel(p);
        EXPECT_EQ(image.pixel(p), wood);
        // darkened: black at alpha 48 over the wood
        QRgb dark = image.pixel(p + QPoint(40, 0));
        // Black at alpha 48 leaves 207/255 of each channel: a red of 200 becomes about 162.4. The
        // margin of 1.5 takes up the rounding of the blend.
        EXPECT_NEAR(qRed(dark), qRed(wood) * (255 - 48) / 255.0, 1.5);
        EXPECT_NEAR(qBlue(dark), qBlue(wood) * (255 - 48) / 255.0, 1.5);
    }
    EXPECT_EQ(image.pixel(100, 20), qRgb(255, 255, 255));
    // the texture is wood-coloured, not the flat board colour everywhere
    QRgb wood = texture.pixel(20, 20);
    EXPECT_GT(qRed(wood), qGreen(wood));
    EXPECT_GT(qGreen(wood), qBlue(wood));
}

TEST_F(DrawerFixture, ACellShowsItsPartOfTheWholeGridTexture) {
    Begin(100, 100);
    // cell by cell, each filling the whole grid clipped to itself, as the board view does
    for (int y = 0; y < 100; y += 20) {
        for (int x = 0; x < 100; x += 20) {
            drawer->PushClip(x, y, x + 20, y + 20);
            // The rectangle is the same for all 25 cells and only the clip changes. Passing the
            // cell's own rectangle would scale the texture down to 20 pixels and repeat it in each
            // cell.
            drawer->FillArea(0, 0, 100, 100, 7, 0);
            drawer->PopClip();
        }
    }
    End();
    const QImage& texture = ScaledBoardTexture(100, 100);
    // (19, 19) and (20, 20) lie on either side of a cell border, where a shifted or rescaled
    // texture would show.
    for (QPoint p : {QPoint(0, 0), QPoint(19, 19), QPoint(20, 20), QPoint(55, 71), QPoint(99, 99)})
        EXPECT_EQ(image.pixel(p), texture.pixel(p)) << p.x() << "," << p.y();
}

TEST_F(DrawerFixture, Ellipses) {
    Begin(40, 20);
    // A circle of size 4 comes out as a full square: all 16 pixels from (2, 2) to (5, 5) are
    // black, corners included.
    drawer->DrawEllipse(2, 2, 4, 0, 0, 0);
    // Size 15 from (20, 2) covers x 20 to 34 and y 2 to 16, which puts the centre at (27, 9).
    drawer->DrawEllipse(20, 2, 15, 24, 0, 0);
    End();
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) EXPECT_EQ(image.pixel(x, y), qRgb(0, 0, 0)) << x << "," << y;
    EXPECT_EQ(image.pixel(6, 2), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(2, 6), qRgb(255, 255, 255));
    // a circle: red in the middle, the square's corner untouched, no outline
    EXPECT_EQ(image.pixel(27, 9), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(20, 2), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(21, 9), qRgb(255, 0, 0));
}

TEST_F(DrawerFixture, EllipseOutlineLiesInsideTheSquare) {
    Begin(40, 40);
    // The square covers x 5 to 34, so 4 and 35 are the first columns outside it on either side. An
    // outline centred on the circle's edge would spill into them.
    drawer->DrawEllipse(5, 5, 30, 1, 2, 0);
    End();
    // black ring from x 5 to 7 on the middle row, white inside, nothing outside
    EXPECT_LT(qGray(image.pixel(6, 20)), 60);
    EXPECT_EQ(image.pixel(20, 20), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(4, 20), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(35, 20), qRgb(255, 255, 255));
}

TEST_F(DrawerFixture, FillShaded) {
    Begin(30, 10);
    // The last argument shades the board colour: 0 leaves it alone, 10 matches DarkenColor with
    // 0.5, and -20 matches LightenColor with 0.75.
    drawer->FillShaded(0, 0, 10, 10, 0);
    drawer->FillShaded(10, 0, 20, 10, 10);
    drawer->FillShaded(20, 0, 30, 10, -20);
    End();
    // The flat colour of role 7, not the wood texture that FillArea shows for the same role.
    PackedColor board = ColorForRole(7, false, false);
    EXPECT_EQ(image.pixel(5, 5), Opaque(board));
    EXPECT_EQ(image.pixel(15, 5), Opaque(DarkenColor(board, 0.5)));
    EXPECT_EQ(image.pixel(25, 5), Opaque(LightenColor(board, 0.75)));
}

TEST_F(DrawerFixture, RectanglesLinesAndFrames) {
    Begin(40, 40);
    // The right and bottom edges are exclusive, hence x = 10 stays white below. Blue at alpha 128
    // over white keeps 127 of red and green, while blue stays at 255.
    drawer->FillRect(0, 0, 10, 10, PackRGBA(0, 0, 255, 128), 0);
    drawer->HorizontalBar(0, 20, 40, 0, 1);
    // Two pixels wide from x = 30, covering columns 30 and 31.
    drawer->VerticalBarColour(30, 0, 40, PackRGBA(0, 191, 0), 2);
    // The frame grows inwards from the rectangle: column 12 is red, and the middle is left
    // unfilled.
    drawer->FrameRect(12, 2, 22, 12, 24, 2);
    // The first 28 is the end x, the second the colour role, which is blue. A line of width 2
    // along y = 35 lies on both sides of it, in rows 34 and 35.
    drawer->DrawLine(0, 35, 28, 35, 28, 2);
    End();
    QRgb half = image.pixel(5, 5);
    EXPECT_NEAR(qRed(half), 127, 1);
    EXPECT_EQ(qBlue(half), 255);
    EXPECT_EQ(image.pixel(10, 5), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(5, 20), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(5, 21), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(31, 10), qRgb(0, 191, 0));
    EXPECT_EQ(image.pixel(32, 10), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(12, 7), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(17, 7), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(10, 34), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(10, 35), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(10, 37), qRgb(255, 255, 255));
}

TEST_F(DrawerFixture, ClippingNestsAndBalances) {
    Begin(30, 30);
    drawer->PushClip(0, 0, 20, 20);
    drawer->PushClip(10, 10, 30, 30);
    // Only the overlap of both clips, x and y from 10 to 19, turns black. The red fill after the
    // pop covers it again, which shows that the outer clip is back.
    drawer->FillRect(0, 0, 30, 30, PackRGBA(0, 0, 0), 0);
    drawer->PopClip();
    drawer->FillRect(0, 0, 30, 30, PackRGBA(255, 0, 0), 0);
    drawer->PopClip();
    drawer->PopClip();  // one too many is ignored
    drawer->FillRect(25, 25, 30, 30, PackRGBA(0, 0, 255), 0);
    drawer->PushClip(0, 0, 1, 1);  // left open: the drawer restores it when it goes
    End();
    EXPECT_EQ(image.pixel(5, 5), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(15, 15), qRgb(255, 0, 0));
    // Inside the second clip but outside the first, hence white: a nested clip can only narrow the
    // area.
    EXPECT_EQ(image.pixel(22, 22), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(27, 27), qRgb(0, 0, 255));
}

TEST_F(DrawerFixture, FontsAndSizes) {
    Begin(10, 10);
    EXPECT_EQ(drawer->FontSize(), GetIntOption(kOptBoardFontSize));
    EXPECT_TRUE(drawer->FontIsBold());
    // A negative size sets its absolute value and turns bold off.
    drawer->SetFontSize(-12);
    EXPECT_EQ(drawer->FontSize(), 12);
    EXPECT_FALSE(drawer->FontIsBold());
    drawer->SetFont(1, 20, true);
    EXPECT_EQ(drawer->FontSize(), 20);
    EXPECT_TRUE(drawer->FontIsBold());
    // Both results fit an integer division by 20: 303 / 20 is 15, and 19 / 20 is 0.
    EXPECT_EQ(drawer->PrintCellSize(303), 15);
    EXPECT_EQ(drawer->PrintCellSize(19), 0);
    EXPECT_FALSE(drawer->IsPrinting());
    int w = 0, h = 0;
    drawer->MeasureText(String8("Go"), w, h);
    // Measured with size 20 and bold, the font set last on the drawer.
    QSize expected = SizeWithFontOfSize(QStringLiteral("Go"), 20, true);
    EXPECT_EQ(w, expected.width());
    EXPECT_EQ(h, expected.height());
}

TEST_F(DrawerFixture, ColoursFollowTheModifiers) {
    Begin(10, 10);
    EXPECT_EQ(drawer->GetColor(1), ColorForRole(1, false, false));
    drawer->SetColorParams(true, true);
    // 204 is 255 * 0.8, and the 68 below is 85 * 0.8, which fits a black lifted to 85 first and
    // then darkened by the same factor as white.
    EXPECT_EQ(drawer->GetColor(1), PackRGBA(204, 204, 204));
    EXPECT_EQ(drawer->GetColor(54), PackRGBA(68, 68, 68));  // black is lightened and darkened too
    drawer->SetColorParams(false, false);
    EXPECT_EQ(drawer->GetColor(54), PackRGBA(0, 0, 0));
}

TEST_F(DrawerFixture, LabelsAreShortenedToFit) {
    Begin(100, 30);
    drawer->SetFont(1, 16, true);
    // Digits are dropped from the front, so "123" becomes "23" and then "3". Widths are measured
    // here because they depend on the installed font.
    int wide = SizeWithFontOfSize(QStringLiteral("123"), 16, true).width();
    int two = SizeWithFontOfSize(QStringLiteral("23"), 16, true).width();
    int one = SizeWithFontOfSize(QStringLiteral("3"), 16, true).width();
    struct Case {
        const char* name;
        int rectWidth;
        bool shortened;
        int width;
    };
    // A text must be narrower than its rectangle. If "23" measured 18 pixels, a rectangle of 19
    // would keep it, while one of exactly 18 cuts it to "3".
    const Case cases[] = {
        {"room for three digits", wide + 1, false, wide},
        {"room for two", two + 1, true, two},
        {"room for one", two, true, one},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both results start with wrong values, which makes a call that leaves them unwritten
        // fail.
        bool shortened = !c.shortened;
        int width = -1;
        drawer->DrawText(0, 0, c.rectWidth, 30, String8("123"), 1, 0, 0, 0, &shortened, &width);
        EXPECT_EQ(shortened, c.shortened);
        EXPECT_EQ(width, c.width);
    }
}

TEST_F(DrawerFixture, LabelMarkersPickTheirColour) {
    Begin(90, 30);
    drawer->SetFont(1, 20, true);
    // Role 1 is passed as for plain labels, yet the leading asterisk turns the text red. In the
    // next call the 28 makes it blue.
    drawer->DrawText(0, 0, 30, 30, String8("*A"), 1, 0, 0, 0, nullptr, nullptr);
    drawer->DrawText(30, 0, 60, 30, String8("B"), 1, 0, 28, 0, nullptr, nullptr);
    drawer->DrawText(60, 0, 90, 30, String8(""), 1, 0, 0, 0, nullptr, nullptr);
    End();
    // Takes the best pixel of a strip rather than an average, because antialiased edges mix with
    // the white ground and only the core of a stroke has the full colour.
    auto strongest = [&](int x0, int x1, auto score) {
        int best = 0;
        for (int y = 0; y < 30; ++y)
            for (int x = x0; x < x1; ++x) best = std::max(best, score(image.pixel(x, y)));
        return best;
    };
    // White, grey and black score 0 here and pure red scores 255; blueness works alike.
    auto redness = [](QRgb p) { return qRed(p) - std::max(qGreen(p), qBlue(p)); };
    auto blueness = [](QRgb p) { return qBlue(p) - std::max(qRed(p), qGreen(p)); };
    auto ink = [](QRgb p) { return 255 - qGray(p); };
    EXPECT_GT(strongest(0, 30, redness), 200);
    EXPECT_GT(strongest(30, 60, blueness), 200);
    EXPECT_EQ(strongest(60, 90, ink), 0);
}

TEST_F(DrawerFixture, BitmapSizes) {
    Begin(10, 10);
    struct Case {
        int width, height;
        bool made;
    };
    // The cases fit a limit that refuses a bitmap only when both sides exceed 200: 201 by 200 is
    // made although it has more pixels than 200 by 200. An empty side is refused as well.
    const Case cases[] = {{300, 100, true}, {100, 300, true}, {200, 200, true},
                          {201, 201, false}, {201, 200, true}, {0, 10, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width * 1000 + c.height);
        // The caller owns the bitmap, and a refused size gives null.
        std::unique_ptr<Bitmap> bitmap(drawer->CreateBitmap(3, 0, c.width, c.height));
        EXPECT_EQ(bitmap != nullptr, c.made);
    }
    for (int kind = 0; kind <= 17; ++kind) {
        std::unique_ptr<Bitmap> bitmap(drawer->CreateBitmap(kind, 0, 30, 30));
        auto* image = dynamic_cast<MgBitmap*>(bitmap.get());
        // Stops here on a null or foreign bitmap, since the next lines dereference the pointer.
        ASSERT_NE(image, nullptr) << kind;
        EXPECT_EQ(image->Image().size(), QSize(30, 30)) << kind;
        // Kinds 2 and 3 are the black and the white stone.
        EXPECT_EQ(image->RespectsFlipped(), kind == 2 || kind == 3) << kind;
    }
}

// Looks at alpha alone, so colour left under a fully transparent pixel does not count.
bool IsClear(const QImage& image) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0) return false;
    return true;
}

TEST_F(DrawerFixture, BitmapShapes) {
    TestApp();
    for (int kind : {0, 12, 13, 14, 15, 17}) EXPECT_TRUE(IsClear(MgBitmap(kind, 40, 40).Image())) << kind;

    // the triangle's apex is at the top of the cell, its base three quarters down
    QImage triangle = MgBitmap(6, 40, 40).Image();
    EXPECT_GT(qAlpha(triangle.pixel(20, 2)), 0);
    EXPECT_GT(qAlpha(triangle.pixel(20, 29)), 0);
    EXPECT_EQ(qAlpha(triangle.pixel(20, 36)), 0);
    EXPECT_EQ(qAlpha(triangle.pixel(20, 15)), 0);
    // In premultiplied form white has red equal to alpha, such as 128 and 128 at half cover, so
    // the check does not need a fully covered pixel.
    EXPECT_EQ(qRed(MgBitmap(7, 40, 40).Image().pixel(20, 29)), qAlpha(MgBitmap(7, 40, 40).Image().pixel(20, 29)));

    QImage diamond = MgBitmap(8, 40, 40).Image();
    EXPECT_GT(qAlpha(diamond.pixel(20, 1)), 0);
    EXPECT_GT(qAlpha(diamond.pixel(1, 20)), 0);
    EXPECT_EQ(qAlpha(diamond.pixel(20, 20)), 0);

    // The arms are diagonal: they meet in the middle, and the point straight above it is clear.
    QImage cross = MgBitmap(10, 40, 40).Image();
    EXPECT_GT(qAlpha(cross.pixel(20, 20)), 0);
    EXPECT_EQ(qAlpha(cross.pixel(20, 8)), 0);

    QImage dot = MgBitmap(1, 40, 40).Image();  // r = 3: a disc of 7 around the middle
    EXPECT_EQ(dot.pixel(20, 20), qRgb(0, 0, 0));
    EXPECT_EQ(qAlpha(dot.pixel(20, 12)), 0);

    // Smaller than its cell: 13 pixels left of the centre it is already clear.
    QImage ghost = MgBitmap(5, 36, 36).Image();
    EXPECT_EQ(ghost.pixel(18, 18), Opaque(ColorForRole(3, false, false)));
    EXPECT_EQ(qAlpha(ghost.pixel(5, 18)), 0);

    QImage shadow = MgBitmap(16, 30, 30).Image();
    EXPECT_EQ(shadow.pixel(15, 15), Opaque(ColorForRole(5, false, false)));
    EXPECT_EQ(qAlpha(shadow.pixel(0, 0)), 0);
}

TEST_F(DrawerFixture, StonesStandUpright) {
    Begin(80, 40);
    std::unique_ptr<Bitmap> black(drawer->CreateBitmap(2, 0, 40, 40));
    std::unique_ptr<Bitmap> white(drawer->CreateBitmap(3, 0, 40, 40));
    drawer->DrawBitmap(0, 0, black.get());
    drawer->DrawBitmapOnBoard(40, 0, white.get());
    End();
    // The two points compared mirror each other through the centre (20, 20), so a stone turned by
    // half a circle would fail.
    for (int x0 : {0, 40}) {
        SCOPED_TRACE(x0);
        // lit from the upper left
        EXPECT_GT(qGray(image.pixel(x0 + 14, 14)), qGray(image.pixel(x0 + 26, 26)));
        EXPECT_EQ(image.pixel(x0, 0), qRgb(255, 255, 255));
    }
    EXPECT_LT(qGray(image.pixel(20, 20)), 90);
    EXPECT_GT(qGray(image.pixel(60, 20)), 180);
}

TEST_F(DrawerFixture, MissingImagesDrawNothing) {
    QTemporaryDir empty;
    // Points the lookup at an empty folder before anything is drawn. Declared after the folder, it
    // is destroyed before the folder is removed.
    ResourceFolderOverride resources(empty.path());
    Begin(40, 20);
    drawer->FillArea(0, 0, 20, 20, 7, 0);
    std::unique_ptr<Bitmap> stone(drawer->CreateBitmap(2, 0, 20, 20));
    // A missing stone image still gives a bitmap object; it just draws nothing.
    ASSERT_NE(stone, nullptr);
    drawer->DrawBitmap(20, 0, stone.get());
    End();
    for (QPoint p : {QPoint(10, 10), QPoint(30, 10)}) EXPECT_EQ(image.pixel(p), qRgb(255, 255, 255));
}

TEST_F(DrawerFixture, WithoutAPainterNothingIsDrawnButTextIsMeasured) {
    TestApp();
    // Hides the fixture's drawer, which stays null because Begin is not called.
    CgDrawer drawer;
    drawer.FillArea(0, 0, 10, 10, 7, 0);
    drawer.DrawEllipse(0, 0, 10, 0, 1, 0);
    drawer.DrawText(0, 0, 5, 10, String8("123"), 1, 0, 0, 0, nullptr, nullptr);
    drawer.PushClip(0, 0, 1, 1);
    drawer.PopClip();
    int w = 0, h = 0;
    drawer.MeasureText(String8("Go"), w, h);
    EXPECT_GT(w, 0);
    EXPECT_GT(h, 0);
}

// A view that draws through a drawer made during its paint pass, and remembers the
// rectangles it was asked to paint.
class DrawingView : public NSUIView {
public:
    using NSUIView::NSUIView;
    // In paint order, the latest last.
    QList<QRect> painted;

protected:
    void drawRect(QPainter&, const QRect& dirty) override {
        painted.append(dirty);
        // Made inside drawRect, because the view can be painted on only during its paint pass.
        CgDrawer drawer(this);
        drawer.FillArea(0, 0, width(), height(), 24, 0);
    }
};

TEST_F(DrawerFixture, DrawsInAViewsPaintPassAndInvalidatesItsRectangles) {
    TestApp();
    DrawingView view(QRect(0, 0, 40, 30));
    EXPECT_EQ(view.grab().toImage().pixel(20, 15), qRgb(255, 0, 0));

    view.show();
    QApplication::processEvents();
    // Forgets the paints caused by grab and show, leaving only those that follow the invalidation.
    view.painted.clear();
    CgDrawer drawer(&view);
    drawer.InvalidateRect(5, 6, 15, 26);
    QApplication::processEvents();
    ASSERT_FALSE(view.painted.isEmpty());
    // InvalidateRect takes edges and QRect takes a size: 5 to 15 and 6 to 26 make 10 by 20.
    // Contains is enough, as Qt may repaint more than was asked.
    EXPECT_TRUE(view.painted.last().contains(QRect(5, 6, 10, 20)));
}

}  // namespace
