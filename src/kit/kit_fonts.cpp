/*
 * Makes fonts sized in whole pixels. The system family is looked up once and then kept for the
 * run.
 */
#include "kit/kit_fonts.h"

#include <QFontDatabase>
#include <cmath>
#include <memory>

QString SystemFontFamily() {
    static const QString family = [] {
        const QString pinned = QStringLiteral("DejaVu Sans");
        if (QFontDatabase::hasFamily(pinned)) return pinned;
        return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
    }();
    return family;
}

QFont SystemFontOfSize(double size, bool bold) {
    QFont font(SystemFontFamily());
    // Rounds to the nearest pixel and never below 1, as Qt rejects sizes of 0 or less: 12.5 gives
    // 13, 0.3 gives 1.
    font.setPixelSize(std::max(1, int(std::lround(size))));
    font.setBold(bold);
    font.setKerning(true);
    return font;
}

const QFont& CachedFontOfSize(float size) {
    static std::unique_ptr<QFont> cached;
    static float cachedSize = 0;
    // Another size destroys the previous font, so a reference from an earlier call must not be
    // kept.
    if (!cached || cachedSize != size) {
        cached = std::make_unique<QFont>(QStringLiteral("DejaVu Sans Mono"));
        cached->setPixelSize(std::max(1, int(std::lround(size))));
        cachedSize = size;
    }
    return *cached;
}
