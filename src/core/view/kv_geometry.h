#pragma once
// Pixel geometry of the portable views: a point and a rectangle in integer pixels, y
// downward.

struct KvPoint {
    int x = 0;
    int y = 0;
    bool operator==(const KvPoint& other) const = default;
};

struct KvRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool IsEmpty() const { return width < 1 || height < 1; }
    int Right() const { return x + width; }    // first pixel column after the rectangle
    int Bottom() const { return y + height; }  // first pixel row below it
    // Whether the two share at least one pixel.
    bool Intersects(const KvRect& other) const {
        return !IsEmpty() && !other.IsEmpty() && x < other.Right() && other.x < Right() && y < other.Bottom() &&
               other.y < Bottom();
    }
    bool operator==(const KvRect& other) const = default;
};
