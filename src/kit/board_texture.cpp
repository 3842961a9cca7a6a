/*
 * Keeps scaled copies of one image in four slots and reuses them by exact width and height. A
 * counter stamps every lookup, so a miss overwrites the slot used longest ago. The returned
 * reference points into a slot and shows another picture once that slot is refilled or forgotten.
 */
#include "kit/board_texture.h"

#include <array>

#include "kit/named_images.h"

namespace {

// A few sizes at once: the board and the tree may show the texture at different sizes.
struct Entry {
    int width = 0;
    int height = 0;
    unsigned lastUse = 0;
    QImage image;
};
std::array<Entry, 4> gEntries;
unsigned gUseCounter = 0;
const QImage gEmpty;

}  // namespace

const QImage& ScaledBoardTexture(int width, int height) {
    if (width <= 0 || height <= 0) return gEmpty;
    ++gUseCounter;
    Entry* oldest = &gEntries[0];
    for (Entry& e : gEntries) {
        if (e.width == width && e.height == height) {
            e.lastUse = gUseCounter;
            return e.image;
        }
        // Unfilled slots still have stamp 0, so they are taken before any filled one.
        if (e.lastUse < oldest->lastUse) oldest = &e;
    }
    const QImage& texture = NamedImage(QStringLiteral("board-bg"));
    if (texture.isNull()) return gEmpty;
    oldest->width = width;
    oldest->height = height;
    oldest->lastUse = gUseCounter;
    oldest->image = texture.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    return oldest->image;
}

void ForgetScaledBoardTextures() {
    for (Entry& e : gEntries) e = Entry();
}
