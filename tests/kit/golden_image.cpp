/*
 * Compares a drawn image pixel by pixel with a PNG from the test data, or writes that PNG when
 * asked to. Both images are brought to ARGB32 first, which keeps the storage format out of the
 * result. A missing file, another size, too many differing pixels or a single one far off each
 * give a failure with its own message.
 */
#include "golden_image.h"

#include <QDir>
#include <cstdlib>

#include "support/test_folders.h"

::testing::AssertionResult MatchesGolden(const QImage& drawn, const char* name) {
    const QString folder = QString::fromUtf8(TestDataFolder()) + QStringLiteral("/kit");
    const QString path = folder + QStringLiteral("/%1.png").arg(QLatin1String(name));
    QImage image = drawn.convertToFormat(QImage::Format_ARGB32);
    // Any value counts, even an empty one. Nothing is compared in this mode.
    if (std::getenv("KV_UPDATE_GOLDEN")) {
        QDir().mkpath(folder);
        // Opaque images are stored without alpha, and compressed as far as the format goes.
        bool opaque = true;
        for (int y = 0; y < image.height() && opaque; ++y) {
            for (int x = 0; x < image.width() && opaque; ++x) opaque = qAlpha(image.pixel(x, y)) == 255;
        }
        const QImage stored = opaque ? image.convertToFormat(QImage::Format_RGB888) : image;
        if (!stored.save(path, "PNG", 0)) return ::testing::AssertionFailure() << "cannot write " << path.toStdString();
        return ::testing::AssertionSuccess();
    }
    QImage golden(path);
    if (golden.isNull()) return ::testing::AssertionFailure() << "no golden image " << path.toStdString();
    golden = golden.convertToFormat(QImage::Format_ARGB32);
    // Has to come before the loops, which read both images at the same coordinates.
    if (golden.size() != image.size()) return ::testing::AssertionFailure() << "size differs from " << name;
    int differing = 0, worst = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QRgb a = image.pixel(x, y), b = golden.pixel(x, y);
            // The largest difference of the four channels, not their sum.
            int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                              std::abs(qBlue(a) - qBlue(b)), std::abs(qAlpha(a) - qAlpha(b))});
            worst = std::max(worst, d);
            if (d > 6) ++differing;
        }
    }
    // One pixel in 500, rounded down: 3 for a 40 by 40 image, and none below 500 pixels.
    int allowed = image.width() * image.height() / 500;
    // A difference of 6 is ignored and 7 is counted, while one pixel off by 97 fails on its own.
    if (differing > allowed || worst > 96) {
        image.save(QDir::temp().filePath(QStringLiteral("%1-drawn.png").arg(QLatin1String(name))));
        return ::testing::AssertionFailure() << name << ": " << differing << " pixels differ, the worst by " << worst
                                             << " (drawn image saved in the temporary folder)";
    }
    return ::testing::AssertionSuccess();
}
