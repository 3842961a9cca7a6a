/*
 * Finds the tappable run of a text frame under a point by scanning its rectangles in stored order.
 */
#include "core/book/book_frame.h"

#include <algorithm>

namespace Book {

TextRun* BookFrameText::HitTest(int x, int y, KvRect* bounds) const {
    x -= rect.x;
    y -= rect.y;
    for (const TappableRunRect& tappable : tappableRects) {
        const KvRect& r = tappable.rect;
        if (x < r.x || x > r.x + r.width || y < r.y || y > r.y + r.height) continue;
        if (bounds) {
            int left = r.x, top = r.y, right = r.Right(), bottom = r.Bottom();
            // Several rectangles may share one run pointer: two spanning x 0 to 10 and 30 to 50
            // give bounds from 0 to 50, gap included.
            for (const TappableRunRect& other : tappableRects) {
                if (other.run != tappable.run) continue;
                left = std::min(left, other.rect.x);
                top = std::min(top, other.rect.y);
                right = std::max(right, other.rect.Right());
                bottom = std::max(bottom, other.rect.Bottom());
            }
            *bounds = KvRect{left, top, right - left, bottom - top};
        }
        return tappable.run;
    }
    // bounds stays unwritten on a miss.
    return nullptr;
}

}  // namespace Book
