/*
 * Adds the frame to the content size, cuts the result to the area and shifts it diagonally by the
 * wrapped index.
 */
#include "app/window_placement.h"

#include <QMargins>
#include <algorithm>

QRect PlaceNewWindow(const QRect& area, const QSize& content, const QMargins& frame, int index) {
    const int frameWidth = frame.left() + frame.right();
    const int frameHeight = frame.top() + frame.bottom();
    const QSize size(std::min(content.width() + frameWidth, area.width()),
                     std::min(content.height() + frameHeight, area.height()));
    // Steps that fit before the window would run past the area's right or bottom edge.
    const int roomX = (area.width() - size.width()) / kWindowCascadeStep;
    const int roomY = (area.height() - size.height()) / kWindowCascadeStep;
    // The extra one counts the corner itself: room for 6 steps across and 2 down gives 3 places,
    // so index 3 is back at the corner.
    const int steps = std::min(roomX, roomY) + 1;
    const int step = std::max(0, index) % std::max(1, steps);
    return QRect(area.topLeft() + QPoint(step, step) * kWindowCascadeStep, size);
}
