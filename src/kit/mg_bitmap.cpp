/*
 * Makes a bitmap's image once, in the constructor, from its kind and size. Kinds 2 and 3 scale a
 * stone image and return early; the rest start transparent and go through DrawShape, which picks a
 * marker by kind. Most measures there use integer division, so they move in whole pixels as the
 * cell grows.
 */
#include "kit/mg_bitmap.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

#include "kit/color_bridge.h"
#include "kit/named_images.h"

namespace {

constexpr int kRoleBlack = 0;
constexpr int kRoleWhite = 1;

QColor RoleColor(int role) { return QColorFromRGBA(ColorForRole(role, false, false)); }

}  // namespace

MgBitmap::MgBitmap(int kind, int width, int height) : m_kind(kind), m_width(width), m_height(height) {
    if (kind == 2 || kind == 3) {
        const QImage& stone =
            NamedImage(kind == 2 ? QStringLiteral("black_stone_shaded.png") : QStringLiteral("white_stone_shaded.png"));
        m_respectFlipped = true;
        if (!stone.isNull()) {
            // Stretched to the exact size, even if that changes the proportions. A missing stone
            // leaves the image null.
            m_image = stone.scaled(width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        }
        return;
    }
    m_image = QImage(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before drawing.
    m_image.fill(Qt::transparent);
    DrawShape();
}

// Shapes in the image's own coordinates, y downward, so that the triangle's apex is at the
// top of the cell.
void MgBitmap::DrawShape() {
    // The triangle, diamond, cross and dot are laid out from the width alone, so they suit square
    // cells.
    const int d = m_width;
    const int w = m_width;
    const int h = m_height;
    const int mid = d / 2;
    const int e = d - 1;
    // The division is whole: a width of 20 gives 32 / 28 = 1, 44 gives 2, and 10 gives 0, which is
    // raised to 0.5.
    const double lw = std::max(double((d + 12) / 28), 0.5);
    QPainter painter(&m_image);
    painter.setRenderHint(QPainter::Antialiasing);
    auto fillCircle = [&](double x, double y, double cw, double ch, int role) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(RoleColor(role));
        painter.drawEllipse(QRectF(x, y, cw, ch));
    };
    auto lines = [&](std::initializer_list<QPointF> points, bool closed, int role) {
        QPen pen(RoleColor(role));
        pen.setWidthF(lw);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        std::vector<QPointF> p(points);
        // Draws each pair of neighbouring points; a closed shape also gets the line from last to
        // first.
        for (size_t i = 0; i + 1 < p.size(); ++i) painter.drawLine(p[i], p[i + 1]);
        if (closed) painter.drawLine(p.back(), p.front());
    };
    switch (m_kind) {
        case 1: {
            // A dot of odd width around the middle: for d = 20, r is 2 and the circle is 5 wide,
            // starting at 8.
            int r = (d + 8) / 14;
            fillCircle(mid - r, mid - r, 2 * r + 1, 2 * r + 1, kRoleBlack);
            break;
        }
        case 4:
        case 5: {
            // Leaves a sixth free on each side: for 20 x 20, k is 3 and the circle is 14 wide.
            int k = d / 6;
            fillCircle(k, k, w - 2 * k, h - 2 * k, m_kind == 4 ? 2 : 3);
            break;
        }
        case 6:
        case 7: {
            // For d = 20, t is 1 and m is 14, which gives the corners (10, 1), (1, 14) and (19,
            // 14).
            int t = int(e * 0.067 + 0.5);
            int m = int(d * 0.75 - 1);
            lines({QPointF(mid, 1), QPointF(t, m), QPointF(d - t, m)}, true, m_kind == 6 ? kRoleBlack : kRoleWhite);
            break;
        }
        case 8:
        case 9:
            lines({QPointF(mid, 1), QPointF(1, mid), QPointF(mid, e), QPointF(e, mid)}, true,
                  m_kind == 8 ? kRoleBlack : kRoleWhite);
            break;
        case 10:
        case 11: {
            // For d = 20, k is 4, so the diagonals run between 4 and 16.
            int k = int(d * 0.15 + 1);
            int role = m_kind == 10 ? kRoleBlack : kRoleWhite;
            lines({QPointF(k, k), QPointF(d - k, d - k)}, false, role);
            lines({QPointF(d - k, k), QPointF(k, d - k)}, false, role);
            break;
        }
        case 16:
            fillCircle(0, 0, w, h, 5);
            break;
        // An unknown kind stays fully transparent.
        default:
            break;
    }
}
