#pragma once
// Fonts of the kit. Sizes are in pixels of the view (one size unit is one pixel on a
// screen of ordinary density), so the arithmetic of the views stays in whole pixels.

#include <QFont>

// Size of the small text under controls and of ordinary control text.
constexpr double kLabelFontSize = 10;
constexpr double kSystemFontSize = 13;

// The face of the system font: the pinned sans-serif face, so that text measures the same
// on every machine; faces for Chinese, Japanese and Korean come in by font fallback.
QString SystemFontFamily();
// The regular or bold system font of the size.
QFont SystemFontOfSize(double size, bool bold);
// One fixed face at the size; asked twice for the same size it answers the same object.
const QFont& CachedFontOfSize(float size);
