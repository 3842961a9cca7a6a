#pragma once
// The stone images of diagrams and small stone icons: shaded when the stone quality option
// asks for it and diagrams are not black and white, flat otherwise.

#include <QImage>

// Colour 1 is the black stone, any other value the white one.
const QImage& stoneImageOfColor(int color);
// As above; below 5 points a shaded stone would show only its shading, so the flat one.
const QImage& stoneImageOfColor(int color, double size);
