#pragma once
// The board image's stone pictures. The self-contained board image itself is not made by
// this application; the game-information rows use these to draw their stones.

#include <QImage>

class TgBoardImage {
public:
    // Colour 1 gives the black stone, any other the white one; the shaded picture when
    // option StoneQuality is on and BlackWhiteDiagrams is off, else the flat one.
    static const QImage& stoneImageOfColor(int color);
    // The same, but the shaded picture only for sizes of at least 5.
    static const QImage& stoneImageOfColor(int color, double size);
};
