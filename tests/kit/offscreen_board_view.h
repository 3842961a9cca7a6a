#pragma once
// The portable board view on an offscreen image, as the kit's board view will host it:
// invalidated rectangles are written down instead of being sent to a window, drawers are
// the kit's drawer on QPainter, and painting draws into the image.

#include <QImage>
#include <vector>

#include "core/view/go_board_view.h"

class OffscreenBoardView : public GoBoardView {
public:
    // A view of the size, laid out at once; the image starts white.
    OffscreenBoardView(ViewContent& content, int width, int height);

    void Invalidate(int x1, int y1, int x2, int y2, bool whole) override;
    Drawer* CreateDrawer(int flag) override;

    // Draws the rectangle (an empty one: everything) into the image.
    void Paint(const KvRect& dirty = KvRect{});
    // Draws each rectangle invalidated since the last call, then forgets them.
    void PaintInvalidated();

    QImage image;
    std::vector<KvRect> invalidated;
    bool wholeInvalidated = false;
};
