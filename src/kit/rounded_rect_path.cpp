/*
 * Traces the outline down the left side, along the bottom, up the right side and back along the
 * top. Each line must end where the next arc begins, since the arc helper starts from the path's
 * current position.
 */
#include "kit/rounded_rect_path.h"

#include <cmath>
#include <numbers>

namespace {

// A quarter circle of radius r from the path's current point towards `to`, tangent to the
// two sides that meet at `corner`.
void ArcThroughCorner(QPainterPath& path, QPointF corner, QPointF to, float r) {
    QPointF from = path.currentPosition();
    // The centre completes the square: from (0,90) to (10,100) around corner (0,100) gives
    // (10,90).
    QPointF centre = from + to - corner;
    auto angleOf = [&](QPointF p) {
        // Y is negated because arcTo counts angles counter-clockwise while y grows downwards.
        return std::atan2(-(p.y() - centre.y()), p.x() - centre.x()) * 180.0 / std::numbers::pi;
    };
    double start = angleOf(from);
    // At the top-left corner the angles run from 90 to -180; the sweep of -270 wraps to the short
    // way, 90.
    double sweep = angleOf(to) - start;
    while (sweep > 180) sweep -= 360;
    while (sweep < -180) sweep += 360;
    path.arcTo(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r), start, sweep);
}

}  // namespace

// The radius is not clamped: beyond half the shorter side the straight lines would run backwards.
void AddRoundedRectPath(QPainterPath& path, float radius, const QRectF& rect) {
    float minX = float(rect.left()), maxX = float(rect.right());
    float minY = float(rect.top()), maxY = float(rect.bottom());
    float r = radius;
    path.moveTo(minX, minY + r);
    path.lineTo(minX, maxY - r);
    ArcThroughCorner(path, QPointF(minX, maxY), QPointF(minX + r, maxY), r);
    path.lineTo(maxX - r, maxY);
    ArcThroughCorner(path, QPointF(maxX, maxY), QPointF(maxX, maxY - r), r);
    path.lineTo(maxX, minY + r);
    ArcThroughCorner(path, QPointF(maxX, minY), QPointF(maxX - r, minY), r);
    path.lineTo(minX + r, minY);
    ArcThroughCorner(path, QPointF(minX, minY), QPointF(minX, minY + r), r);
}
