#pragma once
// TgBoxView: the box of a boxed book paragraph, drawn from its box frame: a translucent
// band between the horizontal insets and darker strips along its four edges. DrawBox
// draws the same on any painter (book pages drawn into images).

#include "kit/nsui_view.h"

namespace Book {
class BookFrameBox;
}

class TgBoxView : public NSUIView {
public:
    // The frame is not owned and must outlive the view.
    TgBoxView(const QRect& frame, const Book::BookFrameBox* boxFrame, QWidget* parent = nullptr);

    const Book::BookFrameBox* boxFrame() const { return m_boxFrame; }
    // The box of width × height with border width t and horizontal inset s, at the
    // painter's origin; t = 0 draws only the band.
    static void DrawBox(QPainter& painter, int width, int height, double t, double s);

protected:
    void drawRect(QPainter& painter, const QRect& dirty) override;

private:
    const Book::BookFrameBox* m_boxFrame;
};
