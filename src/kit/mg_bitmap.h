#pragma once
// Bitmaps of the drawer on QPainter: the stone kinds 2 and 3 are the shaded stone images of
// the resources scaled to the bitmap's size; every other kind is drawn into a transparent
// image of its size when it is made.

#include <QImage>

#include "core/view/drawer.h"

class MgBitmap : public Bitmap {
public:
    MgBitmap(int kind, int width, int height);

    int Kind() const { return m_kind; }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // Whether the image stands upright only because it was made from an upright resource.
    bool RespectsFlipped() const { return m_respectFlipped; }
    // Of the bitmap's size; empty when a stone image is missing from the resources.
    const QImage& Image() const { return m_image; }

private:
    void DrawShape();

    int m_kind;
    int m_width;
    int m_height;
    bool m_respectFlipped = false;
    QImage m_image;
};
