/*
 * Lets the board view be laid out, invalidated and painted without a window, with the result
 * readable as pixels.
 */
#include "offscreen_board_view.h"

#include <QPainter>

#include "kit/cg_drawer.h"
#include "kit/painter_scope.h"

OffscreenBoardView::OffscreenBoardView(ViewContent& content, int width, int height)
    : GoBoardView(content), image(width, height, QImage::Format_ARGB32_Premultiplied) {
    image.fill(Qt::white);
    CgDrawer drawer;
    Layout(KvRect{0, 0, width, height}, &drawer);
}

void OffscreenBoardView::Invalidate(int x1, int y1, int x2, int y2, bool whole) {
    // Corners become origin and size: (10, 20) to (30, 50) is stored as 20 by 30 at (10, 20).
    invalidated.push_back(KvRect{x1, y1, x2 - x1, y2 - y1});
    if (whole) wholeInvalidated = true;
}

// Made outside a paint pass, the drawer measures texts and makes bitmaps but draws nothing.
Drawer* OffscreenBoardView::CreateDrawer(int) { return new CgDrawer(); }

void OffscreenBoardView::Paint(const KvRect& dirty) {
    QPainter painter(&image);
    // Must be in place before drawing, since a drawer outside a paint pass draws nothing.
    PainterScope scope(&painter);
    CgDrawer drawer;
    DrawAll(&drawer, dirty);
}

void OffscreenBoardView::PaintInvalidated() {
    QPainter painter(&image);
    PainterScope scope(&painter);
    CgDrawer drawer;
    for (const KvRect& rect : invalidated) DrawAll(&drawer, rect);
    invalidated.clear();
    wholeInvalidated = false;
}
