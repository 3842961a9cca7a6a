// The ten stone icon pictures of the Markdown export, read by xmllint and drawn by
// QSvgRenderer: the stone's colour at its centre, the mark's colour on the mark.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdlib>
#include <string>

#include "core/book/paragraph.h"
#include "support/temp_folder.h"

namespace {

// Each row of a table names one icon by its code, and the test takes the row through two
// independent readers. The generated SVG goes to a temporary file for xmllint and into a Qt
// renderer, which paints it at ten times its size. Sample points are given in the picture's own 12
// by 12 units and scaled to pixels, where a colour is judged as nearly white or nearly black. The
// fixture creates the Qt application object before the first test if none exists yet.
struct IconPicture {
    uint64_t code;
    bool whiteStone;
    double stoneX, stoneY;  // inside the stone, off the mark
    double markX, markY;    // on the mark; negative for a plain stone
};

const IconPicture kIconPictures[] = {
    {'|', true, 6, 6.5, 6, 9},        {'\\', false, 6, 6.5, 6, 9},     {'?', true, 6, 6.5, 3, 6.5},
    {'/', false, 6, 6.5, 3, 6.5},     {0x105, true, 6, 4, 6, 6.5},     {0x106, false, 6, 4, 6, 6.5},
    {0x107, false, 6, 6.5, 4.5, 5},   {0x108, true, 6, 6.5, 4.5, 5},   {'Z', true, 6, 6.5, -1, -1},
    {'z', false, 6, 6.5, -1, -1},
};

bool IsWhitePixel(QRgb c) { return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200 && qAlpha(c) > 200; }
// The alpha test matters here: a transparent pixel is 0,0,0,0 and would otherwise pass for black.
bool IsBlackPixel(QRgb c) { return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60 && qAlpha(c) > 200; }

class ParagraphIconSvg : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (QGuiApplication::instance() == nullptr) {
            static int argc = 1;
            static char name[] = "paragraph_icon_svg";
            // QGuiApplication keeps referring to argc and argv, so they are static like the
            // application itself.
            static char* argv[] = {name, nullptr};
            static QGuiApplication app(argc, argv);
        }
    }
};

TEST_F(ParagraphIconSvg, IconsReadAndDraw) {
    TempFolder folder;
    constexpr int kScale = 10;
    for (const IconPicture& icon : kIconPictures) {
        SCOPED_TRACE(icon.code);
        String8 out;
        ASSERT_TRUE(Book::AppendIconSvg(icon.code, out));
        const std::string svg = out.Text();
        const std::string path = folder.Write("icon.svg", svg);
        EXPECT_EQ(std::system(("xmllint --noout '" + path + "' 2>&1").c_str()), 0) << svg;

        QSvgRenderer renderer(QByteArray::fromStdString(svg));
        ASSERT_TRUE(renderer.isValid());
        EXPECT_EQ(renderer.defaultSize(), QSize(12, 12));
        QImage image(12 * kScale, 12 * kScale, QImage::Format_ARGB32);
        // A new QImage holds uninitialised pixels; without the fill the corner check below would
        // read garbage.
        image.fill(Qt::transparent);
        {
            // The block ends the painter before pixels are read from the image.
            QPainter painter(&image);
            renderer.render(&painter, QRectF(0, 0, 12 * kScale, 12 * kScale));
        }
        // The mark of the first row at (6, 9) is read from pixel (60, 90).
        auto pixel = [&image](double x, double y) { return image.pixel(int(x * kScale), int(y * kScale)); };
        const QRgb stone = pixel(icon.stoneX, icon.stoneY);
        EXPECT_TRUE(icon.whiteStone ? IsWhitePixel(stone) : IsBlackPixel(stone)) << std::hex << stone;
        if (icon.markX >= 0) {
            const QRgb mark = pixel(icon.markX, icon.markY);
            EXPECT_TRUE(icon.whiteStone ? IsBlackPixel(mark) : IsWhitePixel(mark)) << std::hex << mark;
        }
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);  // outside the stone
    }
}

}  // namespace
