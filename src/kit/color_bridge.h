#pragma once
// Packed colours (see core/view/colors.h) and colour components as kit colours.

#include <QColor>

#include "core/view/colors.h"

// Each channel of the packed colour over 255, alpha included.
QColor QColorFromRGBA(PackedColor color);
// Components 0..1.
QColor QColorFromComponents(double red, double green, double blue, double alpha);
QColor QColorFromRGB(double red, double green, double blue);
// The orange of the tool buttons.
QColor ToolsTintColor();
