/*
 * Computes where the parts of a player bar go, White from the left edge inwards and Black from the
 * right, along with the rectangles for stones and rings and the underline of a text. The functions
 * keep no state and draw nothing; the caller measures the texts and passes their sizes in.
 */
#include "app/player_bar_layout.h"

#include <algorithm>

namespace {

// Cuts the two widths down to a total of at most `room`, the longer one first.
void ShareRoom(double room, double& first, double& second) {
    // A negative room counts as none. With room 100, widths 80 and 30 become 70 and 30, while 80
    // and 60 become 50 each.
    room = std::max(0.0, room);
    if (first + second <= room) return;
    const double shorter = std::min(first, second);
    if (2 * shorter <= room) {
        // Only the longer one gives way.
        (first >= second ? first : second) = room - shorter;
        return;
    }
    first = second = room / 2;
}

QRectF CentredOn(double x, double width, double height, double middle) {
    return QRectF(x, middle - height / 2, width, height);
}

}  // namespace

PlayerBarFrames LayOutPlayerBar(double width, double height, const PlayerBarContent& content, double spacing) {
    PlayerBarFrames f;
    // The stone is 2 taller than the bar and starts at -1, so it sticks out by 1 above and below.
    const double stone = height + 2;
    const double middle = height / 2;
    f.whiteStone = QRectF(0, -1, stone, stone);
    f.blackStone = QRectF(width - stone, -1, stone, stone);
    f.whiteIndicator = f.whiteStone;
    f.blackIndicator = f.blackStone;

    double whiteName = content.whiteNameWidth;
    double blackName = content.blackNameWidth;
    // The four gaps lie between stone and name and between name and time on each side. Times keep
    // their full width; only names shrink.
    const double room =
        width - 2 * stone - 4 * spacing - content.whiteTimeWidth - content.blackTimeWidth;
    ShareRoom(room, whiteName, blackName);

    // For QRectF, right() is exactly x plus width, without the off-by-one of QRect.
    const double whiteNameX = f.whiteStone.right() + spacing;
    f.whiteName = CentredOn(whiteNameX, whiteName, content.nameHeight, middle);
    f.whiteTime = CentredOn(whiteNameX + whiteName + spacing, content.whiteTimeWidth, content.timeHeight, middle);
    const double blackNameRight = f.blackStone.left() - spacing;
    f.blackName = CentredOn(blackNameRight - blackName, blackName, content.nameHeight, middle);
    f.blackTime = CentredOn(f.blackName.left() - spacing - content.blackTimeWidth, content.blackTimeWidth,
                            content.timeHeight, middle);
    return f;
}

QRectF StoneImageRect(const QRectF& bounds, double margin, bool halfSize) {
    QRectF r = bounds.adjusted(margin, margin, -margin, -margin);
    if (halfSize) {
        // A sixth off each side leaves two thirds: a width of 60 becomes 40, and 36 after the
        // final inset.
        const double dx = r.width() / 6, dy = r.height() / 6;
        r.adjust(dx, dy, -dx, -dy);
    }
    return r.adjusted(2, 2, -2, -2);
}

QRectF RingRect(const QRectF& bounds) { return bounds.adjusted(2, 2, -2, -2); }

UnderlineSegment UnderlineForText(const QRectF& bounds, double textWidth, double lineHeight,
                                  UnderlineAlignment alignment) {
    const float w = float(textWidth);
    const float h = float(lineHeight);
    const float boundsHeight = float(bounds.height());
    UnderlineSegment line;
    // This is the bottom of a text line centred in the bounds: with top 0, bounds 20 high and a
    // line of 16, y is 18.
    line.y = float(bounds.top()) + (h - boundsHeight) * 0.5f + boundsHeight;
    float x = float(bounds.left());
    if (alignment == UnderlineAlignment::Right) x = float(bounds.left() + bounds.width()) - w;
    // Centred, a text 40 wide in bounds of 100 from 0 runs from 30 to 70.
    if (alignment == UnderlineAlignment::Centre) x = float(bounds.left()) + (float(bounds.width()) - w) * 0.5f;
    line.x1 = x;
    line.x2 = x + w;
    return line;
}
