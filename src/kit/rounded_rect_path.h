#pragma once

#include <QPainterPath>
#include <QRectF>

// Adds the outline of the rectangle with rounded corners of that radius, starting on the
// left side below the top-left corner; the path is left open for the caller to fill or
// stroke.
void AddRoundedRectPath(QPainterPath& path, float radius, const QRectF& rect);
