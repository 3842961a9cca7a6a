/*
 * Builds kit colours by two routes: packed colours pass on their integer channels, while
 * fractional components are narrowed to float, with alpha fixed at 1 in the form without it.
 */
#include "kit/color_bridge.h"

QColor QColorFromRGBA(PackedColor color) {
    return QColor(RedOf(color), GreenOf(color), BlueOf(color), AlphaOf(color));
}

QColor QColorFromComponents(double red, double green, double blue, double alpha) {
    return QColor::fromRgbF(float(red), float(green), float(blue), float(alpha));
}

QColor QColorFromRGB(double red, double green, double blue) { return QColorFromComponents(red, green, blue, 1.0); }

QColor ToolsTintColor() { return QColorFromComponents(0.92, 0.47, 0.07, 1.0); }
