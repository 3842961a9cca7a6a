// The box of a boxed book paragraph: a translucent band between the insets, darker
// strips along its edges, and only the band for a border width of 0.
#include <gtest/gtest.h>

#include <QImage>

#include "core/book/book_frame.h"
#include "golden_image.h"
#include "kit/tg_box_view.h"
#include "kit_test_app.h"

namespace {

TEST(TgBoxViewTest, BandAndBorders) {
    TestApp();
    struct Case {
        double t;
        const char* golden;
    };
    for (const Case& c : {Case{0, "book-box-band"}, Case{2, "book-box-border"}}) {
        QImage image = WhiteImage(120, 60);
        Book::BookFrameBox frame(nullptr, String8(), false, KvRect{0, 0, 120, 60}, 12);
        frame.lineWidth = float(c.t);
        frame.inset = 5;
        TgBoxView view(QRect(0, 0, 120, 60), &frame);
        view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const QRgb band = image.pixel(60, 30), edge = image.pixel(60, 0), outside = image.pixel(2, 30);
        EXPECT_EQ(outside, qRgb(255, 255, 255));
        EXPECT_LT(qRed(band), 255);
        if (c.t == 0) EXPECT_EQ(edge, band);
        else EXPECT_LT(qRed(edge), qRed(band));
        EXPECT_TRUE(MatchesGolden(image, c.golden));
    }
}

}  // namespace
