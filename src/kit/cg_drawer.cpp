/*
 * Carries out drawing calls on the painter that was current at construction, turning corner pairs
 * into rectangles and roles into colours. Roles on the texture list are filled from the scaled
 * board image instead, cut to the clip in force. Font settings are shared state that both DrawText
 * and MeasureText read, and the lighten and darken flags affect every later colour lookup.
 * PushClip and PopClip nest through the painter's saved states, and the destructor closes those
 * left open, so the painter must outlive the drawer.
 */
#include "kit/cg_drawer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cassert>
#include <cstdlib>

#include "core/settings/options.h"
#include "kit/board_texture.h"
#include "kit/color_bridge.h"
#include "kit/kit_fonts.h"
#include "kit/mg_bitmap.h"
#include "kit/painter_scope.h"
#include "kit/string_bridge.h"
#include "kit/text_drawing.h"

namespace {

constexpr int kBoardRole = 7;
constexpr int kLargestBitmapSide = 200;
constexpr PackedColor kDarkenLayer = 0x30000000;

// Roles whose fill shows the board texture.
bool IsTextureRole(int role) {
    switch (role) {
        case 6: case 7: case 8: case 10: case 11: case 12: case 13: case 17: case 18: return true;
        default: return false;
    }
}

QRectF RectOf(int x1, int y1, int x2, int y2) { return QRectF(x1, y1, x2 - x1, y2 - y1); }

}  // namespace

// The painter is looked up once, here; a painter made current later is not picked up. The bold
// board font is the starting font until a caller sets another.
CgDrawer::CgDrawer(QWidget* view) : m_view(view), m_painter(CurrentPainter()) {
    SetFont(1, GetIntOption(kOptBoardFontSize), true);
}

CgDrawer::CgDrawer() : CgDrawer(nullptr) {}

CgDrawer::~CgDrawer() {
    // A pass that forgot a PopClip must not leave the painter's saved states behind.
    while (m_clipDepth > 0) PopClip();
}

void CgDrawer::InvalidateRect(int x1, int y1, int x2, int y2) {
    if (m_view) m_view->update(QRect(x1, y1, x2 - x1, y2 - y1));
}

void CgDrawer::FillArea(int x1, int y1, int x2, int y2, int role, int lineWidth) {
    if (!IsTextureRole(role)) {
        FillRect(x1, y1, x2, y2, GetColor(role), lineWidth);
        return;
    }
    DrawBoardTexture(x1, y1, x2, y2);
    // The texture bypasses GetColor, so darkening is laid over it as a second fill; the lighten
    // flag leaves it unchanged.
    if (m_darken) FillRect(x1, y1, x2, y2, kDarkenLayer, lineWidth);
}

// Only the part of the texture inside the clip is copied: a cell clips a fill of the whole
// grid down to itself.
void CgDrawer::DrawBoardTexture(int x1, int y1, int x2, int y2) {
    if (!m_painter) return;
    const QImage& texture = ScaledBoardTexture(x2 - x1, y2 - y1);
    if (texture.isNull()) return;
    QRectF target = RectOf(x1, y1, x2, y2);
    // Without a clip the whole target is drawn. Moving the target by the area's origin gives the
    // matching part of the texture: for an area starting at 10, a cell clipped to 50..70 copies
    // texture pixels 40..60.
    if (m_painter->hasClipping()) target = target.intersected(m_painter->clipBoundingRect());
    if (target.isEmpty()) return;
    m_painter->drawImage(target, texture, target.translated(-x1, -y1));
}

void CgDrawer::FillRect(int x1, int y1, int x2, int y2, PackedColor color, int) {
    if (!m_painter) return;
    m_painter->fillRect(RectOf(x1, y1, x2, y2), QColorFromRGBA(color));
}

void CgDrawer::DrawEllipse(int x, int y, int size, int fillRole, int lineWidth, int lineRole) {
    // At 4 pixels or less the shape becomes a filled square without an outline. It goes through
    // FillArea, so a texture role shows the texture here but its plain colour in the larger
    // ellipse below.
    if (size <= 4) {
        FillArea(x, y, x + size, y + size, fillRole, lineWidth);
        return;
    }
    if (!m_painter) return;
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing);
    m_painter->setPen(Qt::NoPen);
    m_painter->setBrush(QColorFromRGBA(GetColor(fillRole)));
    m_painter->drawEllipse(QRectF(x, y, size, size));
    if (lineWidth >= 1) {
        QPen pen(QColorFromRGBA(GetColor(lineRole)));
        pen.setWidthF(lineWidth);
        m_painter->setPen(pen);
        m_painter->setBrush(Qt::NoBrush);
        // A pen is centred on its path, so the path moves in by half the line width to keep the
        // outline inside the square. With size 20 and width 2 the path is 18 across, starting 1
        // pixel in, and its outer edge spans the full 20.
        double inset = lineWidth / 2.0;
        m_painter->drawEllipse(QRectF(x + inset, y + inset, size - lineWidth, size - lineWidth));
    }
    m_painter->restore();
}

void CgDrawer::FrameRect(int x1, int y1, int x2, int y2, int role, int lineWidth) {
    if (!m_painter) return;
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(QColorFromRGBA(GetColor(role)));
    pen.setWidthF(lineWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    m_painter->setPen(pen);
    m_painter->setBrush(Qt::NoBrush);
    m_painter->drawRect(RectOf(x1, y1, x2, y2));
    m_painter->restore();
}

void CgDrawer::FillShaded(int x1, int y1, int x2, int y2, int shade) {
    PackedColor color = GetColor(kBoardRole);
    // Shade 0 leaves the board colour as it is, and both directions start with a visible step: -1
    // lightens by 0.30 and 1 darkens by 0.20. The amount stops at 0.75, reached at -10 on the
    // light side and at 18 on the dark side.
    if (shade < 0) color = LightenColor(color, std::min((5 - shade) * 0.05, 0.75));
    else if (shade > 0) color = DarkenColor(color, std::min((shade + 5) / 30.0, 0.75));
    FillRect(x1, y1, x2, y2, color, 0);
}

void CgDrawer::DrawHalfStone(int, int, int, int, int, int, int) {}

void CgDrawer::DrawLine(int x1, int y1, int x2, int y2, int role, int lineWidth) {
    if (!m_painter) return;
    m_painter->save();
    m_painter->setRenderHint(QPainter::Antialiasing);
    QPen pen(QColorFromRGBA(GetColor(role)));
    pen.setWidthF(lineWidth);
    pen.setCapStyle(Qt::FlatCap);
    m_painter->setPen(pen);
    m_painter->drawLine(QPointF(x1, y1), QPointF(x2, y2));
    m_painter->restore();
}

void CgDrawer::DrawText(int x1, int y1, int x2, int y2, const String8& text, int mode, int, int colourRole, int,
                        bool* shortened, int* width) {
    bool isShortened = false;
    int measured = 0;
    String8 visible;
    int role = colourRole;
    // PrepareLabel may change the visible text and the role, so the drawing below uses its results
    // rather than the arguments. The shortened flag and width are reported before the painter is
    // checked, so a drawer without a painter still answers them.
    bool draws = PrepareLabel(text, x2 - x1, mode, visible, role, isShortened, measured);
    if (shortened) *shortened = isShortened;
    if (width) *width = measured;
    if (!draws || !m_painter) return;
    // This choice must match the one in MeasureText, or labels would be drawn in another font than
    // they were measured in.
    if (m_fontAsGiven)
        DrawWithFontCenteredInRect(*m_painter, QStringFromString8(visible), RectOf(x1, y1, x2, y2), m_font,
                                   QColorFromRGBA(GetColor(role)));
    else
        DrawWithFontOfSizeCenteredInRect(*m_painter, QStringFromString8(visible), RectOf(x1, y1, x2, y2),
                                         m_fontSize, QColorFromRGBA(GetColor(role)), m_bold);
}

void CgDrawer::MeasureText(const String8& text, int& width, int& height) {
    QSize size = m_fontAsGiven ? SizeWithFont(QStringFromString8(text), m_font)
                               : SizeWithFontOfSize(QStringFromString8(text), m_fontSize, m_bold);
    width = size.width();
    height = size.height();
}

void CgDrawer::SetFont(int, int size, bool bold) {
    m_font = SystemFontOfSize(size, bold);
    m_fontSize = size;
    m_bold = bold;
    m_fontAsGiven = false;
}

void CgDrawer::SetFont(const QFont& font) {
    m_font = font;
    // For a font sized in points pixelSize() is -1; texts still come out right because
    // m_fontAsGiven makes them use m_font itself.
    m_fontSize = font.pixelSize();
    m_bold = font.bold();
    m_fontAsGiven = true;
}

void CgDrawer::SetFontSize(int size) {
    // A negative size counts by its magnitude, so -12 gives 12 pixels. Unlike SetFont, this also
    // turns bold off.
    size = std::abs(size);
    m_font = SystemFontOfSize(size, false);
    m_fontSize = size;
    m_bold = false;
    m_fontAsGiven = false;
}

void CgDrawer::SetColorParams(bool lighten, bool darken) {
    m_lighten = lighten;
    m_darken = darken;
}

Bitmap* CgDrawer::CreateBitmap(int kind, int, int width, int height) {
    // One long side is allowed: 300 by 100 is made, 201 by 201 is refused. The new bitmap is
    // handed out without the drawer keeping a pointer to it.
    if (width > kLargestBitmapSide && height > kLargestBitmapSide) return nullptr;
    if (width <= 0 || height <= 0) return nullptr;
    return new MgBitmap(kind, width, height);
}

void CgDrawer::DrawBitmap(int x, int y, Bitmap* bitmap) {
    auto* image = dynamic_cast<MgBitmap*>(bitmap);
    assert(image && "a bitmap of another drawer");
    if (!image || !m_painter || image->Image().isNull()) return;
    m_painter->drawImage(QRect(x, y, image->Width(), image->Height()), image->Image());
}

void CgDrawer::DrawBitmapOnBoard(int x, int y, Bitmap* bitmap) { DrawBitmap(x, y, bitmap); }

void CgDrawer::PushClip(int x1, int y1, int x2, int y2) {
    if (!m_painter) return;
    // The state is saved before the clip changes, so that PopClip brings back the previous clip;
    // other painter settings changed in between are undone with it.
    m_painter->save();
    // Intersecting keeps a nested clip from reaching outside the one around it.
    m_painter->setClipRect(QRect(x1, y1, x2 - x1, y2 - y1),
                           m_painter->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
    ++m_clipDepth;
}

void CgDrawer::PopClip() {
    // An unmatched PopClip is ignored, since restoring here would undo a state saved by the
    // painter's owner.
    if (!m_painter || m_clipDepth == 0) return;
    m_painter->restore();
    --m_clipDepth;
}

PackedColor CgDrawer::GetColor(int role) { return ColorForRole(role, m_lighten, m_darken); }
