// How the board view draws: the whole board, one cell layer by layer, and each layer.
#include <algorithm>
#include <bit>

#include "core/board/point_text.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/view/board_orientation.h"
#include "core/view/go_board_view.h"
#include "core/view/star_points.h"
#include "core/view/view_data.h"

using namespace PointFlag;

namespace {

constexpr int kRoleBlack = 0;
constexpr int kRoleWhite = 1;
constexpr int kRoleRed = 24;

// Flags that make a cell worth passing to SwapFlagColours in DrawPoint. A cell that carries none
// of them skips the swap, so a new flag with a black and a white form has to be listed here too.
constexpr PointFlags kColourPairBits = Black | White | BlackDot | WhiteDot | TerritoryWhite | TerritoryBlack |
                                       GhostBlack | GhostWhite | Background18 | Background17 | SmallBlack | SmallWhite;
// Has to name the same flags as kSmallMarks: DrawSmallMarks counts the marks with this mask but
// draws them from the table, so a flag found only here would be counted and never drawn.
constexpr PointFlags kSmallMarkBits = RedDot | BlueDot | GreenDot | YellowDot | BlackDot | WhiteDot | OrangeDot | Circle;

// The small marks in drawing order, with their colour roles and, when several share a
// cell, their corner: 0 upper left, 1 upper right, 2 lower left, 3 lower right.
struct SmallMark {
    PointFlags bit;
    int role;
    int corner;
};
// Marks that share a corner are drawn over each other, the later entry on top: in corner 0 a
// Circle covers a BlackDot, which covers a BlueDot.
constexpr SmallMark kSmallMarks[] = {
    {BlueDot, 28, 0}, {BlackDot, 0, 0}, {Circle, 20, 0},   {GreenDot, 34, 1},
    {WhiteDot, 1, 1}, {OrangeDot, 42, 2}, {RedDot, 24, 2}, {YellowDot, 38, 3},
};

// Line width of the drawn marks.
int MarkLineWidth(int cell) { return std::max(1, (cell + 12) / 28); }

// Takes the colour of the mark, not of the stone below it: 1 gives black, anything else white.
int MarkRole(int colour) { return colour == 1 ? kRoleBlack : kRoleWhite; }

}  // namespace

// The first matching flag wins, so a small stone outranks MarkTZ and MarkTX. The result colours
// the grid lines and the ellipse that stands in for a stone bitmap; without such a flag it is 0,
// the black role.
int GoBoardView::MarkColorRoleOfFlags(PointFlags flags) {
    if (flags & SmallBlack) return 32;
    if (flags & SmallWhite) return 33;
    if (flags & MarkTZ) return 24;
    if (flags & MarkTX) return 22;
    return 0;
}

// --- The whole board ---

void GoBoardView::DrawAll(Drawer* drawer, const KvRect& dirty) {
    if (drawer == nullptr) return;
    if (drawer->IsPrinting()) drawer->SetFont(1, m_cellSize / 2, true);
    // Held for the whole paint. DrawPoint takes m_bitmapLock inside it for each cell, so code that
    // needs both locks must take this one first.
    std::lock_guard lock(m_drawLock);
    MarkCaptionCells();
    // An empty rectangle means the whole board: no clip is set and every line counts as touched.
    const bool partial = !dirty.IsEmpty();
    if (partial) drawer->PushClip(dirty.x, dirty.y, dirty.Right(), dirty.Bottom());
    // Cells stay inside their squares, so they may be drawn in the order they are shown;
    // a repaint of a few cells looks only at the lines that meet its rectangle.
    bool columns[kBoardGridWidth + 1], rows[kBoardGridWidth + 1];
    if (partial) {
        LinesMeeting(dirty, columns, rows);
    } else {
        std::fill(columns, columns + kBoardGridWidth + 1, true);
        std::fill(rows, rows + kBoardGridWidth + 1, true);
    }
    String8 label;
    for (int row = m_displayRect.m_top; row <= m_displayRect.m_bottom; ++row) {
        if (!rows[row]) continue;
        for (int column = m_displayRect.m_left; column <= m_displayRect.m_right; ++column) {
            if (!columns[column]) continue;
            // Rows and columns count from 1, and a cell's number is the grid width times (row - 1)
            // plus the column. The drawing methods undo this with % and /: row 2, column 3 gives
            // width + 3, whose remainder is 3 and whose quotient plus 1 is 2.
            const Point p = ContentPointOf(kBoardGridWidth * (row - 1) + column);
            const KvPoint at = PixelOfPoint(p);
            LabelDisplayText(m_cachedLabels[p], label, false);
            // An attached content object supplies the number directly; the cached one serves only
            // when there is none.
            const int number = m_content != nullptr ? m_content->Number(p) : m_cachedNumbers[p];
            DrawPoint(drawer, at.x, at.y, p, m_cachedFlags[p], number, label);
            // Cleared only for cells that were drawn; cells on skipped lines keep the flag for a
            // later paint.
            m_cachedFlags[p] &= ~Dirty;
        }
    }
    if (m_showCoordinates) DrawCoordinates(drawer, dirty);
    if (partial) drawer->PopClip();
}

// Coordinates stay where the lines are shown, whatever content point the orientation
// puts there.
void GoBoardView::DrawCoordinates(Drawer* drawer, const KvRect& dirty) {
    const int cell = m_cellSize;
    const int margin = m_margin;
    const KvPoint o = m_origin;
    const PointRect& lines = m_displayRect;
    // The labels lie outside the grid, so a repaint that stays within it has none to draw. An
    // empty rectangle stands for a full paint and must not return here.
    if (!dirty.IsEmpty() && dirty.x >= o.x && dirty.y >= o.y && dirty.Right() <= o.x + Columns() * cell &&
        dirty.Bottom() <= o.y + Rows() * cell) {
        return;  // all inside the grid
    }
    String8 text;
    // Drops each label whose box misses the repainted rectangle, so a partial paint redraws only
    // the labels it touches.
    auto draw = [&](int x1, int y1, int x2, int y2) {
        if (!dirty.IsEmpty() && !KvRect{x1, y1, x2 - x1, y2 - y1}.Intersects(dirty)) return;
        drawer->DrawText(x1, y1, x2, y2, text, 1, 0, 22, 0, nullptr, nullptr);
    };
    for (int row = lines.m_top; row <= lines.m_bottom; ++row) {
        RowLabel(row, m_boardSize, m_coordType, text);
        const int y = o.y + margin / 2 + (row - lines.m_top) * cell;
        draw(o.x - m_coordWidth - margin, y, o.x - margin, y + cell);
        const int right = o.x + Columns() * cell + margin;
        draw(right, y, right + m_coordWidth, y + cell);
    }
    for (int column = lines.m_left; column <= lines.m_right; ++column) {
        ColumnLabel(column, m_boardSize, m_coordType, text);
        const int x = o.x + (column - lines.m_left) * cell;
        draw(x, o.y - m_coordHeight - margin, x + cell, o.y - margin);
        const int below = o.y + Rows() * cell + margin;
        draw(x, below, x + cell, below + m_coordHeight);
    }
}

// --- One cell ---

void GoBoardView::DrawPoint(Drawer* drawer, int x, int y, int point, PointFlags f, int number,
                            const String8& label) {
    // Held for the whole cell, because the layers below share m_bitmaps and m_cellClipped.
    // DrawCaption takes the same lock.
    std::lock_guard lock(m_bitmapLock);
    // The swap changes only the local copy of the flags; the cached ones keep their own colours,
    // so the next paint starts from the same state.
    if ((f & kColourPairBits) && m_matchCoord.ColourSwap() && GetIntOption(kOptLibShowColorSwap)) {
        f = SwapFlagColours(f);
    }
    const int cell = m_cellSize;
    const int u = m_unit;
    const bool printing = drawer->IsPrinting();
    // A hidden cell gets nothing but the off-board fill, and on a printer not even that, so the
    // paper stays blank there.
    if (!(f & Visible)) {
        if (!printing) {
            // Over the board's edge band too where the cell lies at the edge as shown.
            const Point q = DisplayPointOf(point);
            const int column = q % kBoardGridWidth, row = q / kBoardGridWidth + 1;
            drawer->FillArea(x - (column == 1 ? u : 0), y - (row == 1 ? u : 0),
                             x + cell + (column == m_boardSize ? u : 0), y + cell + (row == m_boardSize ? u : 0),
                             m_offBoardRole, 0);
        }
        return;
    }
    // These settings serve the edge and the background. DrawCellContents sets them again with
    // LabelStone added to the dimming, so that flag dims the contents but not the board below.
    // They are reset at the end so that they do not leak into the next cell.
    drawer->SetColorParams((f & Dim) != 0, (f & (Selected | PatternPoint)) != 0);

    // The starting role is a default that later choices replace: 7 on screen, and 1 or 4 in print
    // depending on the grey board option.
    int role = printing ? (GetIntOption(kOptPrintGrayBoard) ? 4 : 1) : 7;
    if (f & Background18) role = 18;
    else if (f & (Background17 | TerritoryY)) role = 17;
    // Territory decides over the other backgrounds. TerritoryBlack alone gives role 6, with
    // TerritoryY 10, and with TerritoryY2 as well 12; TerritoryY2 has no effect without
    // TerritoryY. Both colours together give 54, which makes DrawBackground take its shade from
    // the label.
    const bool black = (f & TerritoryBlack) != 0, white = (f & TerritoryWhite) != 0;
    if (black && white) {
        role = 54;
    } else if (!black && !white) {
        if (f & BackgroundCyan) role = 29;
        else if (f & BackgroundGreen) role = 35;
        else if (f & BackgroundYellow) role = 39;
    } else if (black) {
        role = (f & TerritoryY) ? ((f & TerritoryY2) ? 12 : 10) : 6;
    } else {
        role = (f & TerritoryY) ? ((f & TerritoryY2) ? 13 : 11) : 8;
    }
    drawer->SetCellOffset(-x, -y);
    // The edge band lies outside the cell; everything else stays inside it, so that cells
    // can be drawn in any order. One clip serves the background and the layers above it.
    DrawBoardEdge(drawer, x, y, f, point, 14);
    drawer->PushClip(x, y, x + cell, y + cell);
    // Tells DrawBackground that the cell's clip is already in place, so it does not push a second
    // one. It must be true only between this PushClip and its PopClip.
    m_cellClipped = true;
    DrawBackground(drawer, x, y, f, number, point, label, role);
    DrawCellContents(drawer, x, y, point, f, label);
    m_cellClipped = false;
    drawer->PopClip();
    drawer->SetColorParams(false, false);
}

// Paints from the bottom up: shadows, outline edges, the stone or the grid lines, ghost stones,
// small marks, the larger marks, the label and last the dashed frame. Each layer may cover those
// before it, so moving a block changes what stays visible. The caller has to clip to the cell,
// since neighbours' shadows are drawn from outside it.
void GoBoardView::DrawCellContents(Drawer* drawer, int x, int y, int point, PointFlags f, const String8& label) {
    const int cell = m_cellSize;
    const int u = m_unit;
    drawer->SetColorParams((f & (Dim | LabelStone)) != 0, (f & (Selected | PatternPoint)) != 0);

    // Shadows: the part of a neighbour's shadow that falls into this cell, then below.
    const bool stone = !(f & Empty) && (f & Stone);
    // Zero means no shadows at all: none is needed here, the stone quality option is off, or
    // bitmap 16 cannot be used. The draws below test only this value.
    int shadow = 0;
    if ((stone || (f & (ShadowFromLeft | ShadowFromAbove))) && GetIntOption(kOptStoneQuality) &&
        UseBitmap(16, drawer, m_bitmaps[16])) {
        shadow = ShadowOffset();
    }
    if (shadow != 0) {
        // The neighbour's whole shadow is drawn at its own place and the clip leaves the part that
        // reaches in. With a cell of 30 and an offset of 3, the left neighbour's shadow starts at
        // x - 27.
        if (f & ShadowFromLeft) drawer->DrawBitmapOnBoard(x + shadow - cell, y + shadow, m_bitmaps[16]);
        if (f & ShadowFromAbove) drawer->DrawBitmapOnBoard(x + shadow, y + shadow - cell, m_bitmaps[16]);
    }

    // Outline edges, on the side of the cell where the orientation turns each direction.
    if (f & Edges) {
        // Bits 24 to 27 name the content's left, up, right and down edges, and bits 44 to 47
        // choose outer role 28 instead of 9 for the same sides. The steps turn each into a shown
        // direction: with a column step of -1, the left edge becomes +1 and is drawn on the right.
        const int columnStep = OrientationColumnStep(m_orientation);
        const int rowStep = OrientationRowStep(m_orientation);
        const int turned[4] = {-columnStep, -rowStep, columnStep, rowStep};  // left, up, right, down
        for (int side = 0; side < 4; ++side) {
            if (!(f & Bit(24 + side))) continue;
            const int outer = (f & Bit(44 + side)) ? 28 : 9;
            switch (turned[side]) {
                case -1:
                    drawer->VerticalBar(x + 1, y, cell, 6, 1);
                    drawer->VerticalBar(x, y, cell, outer, 1);
                    break;
                case 1:
                    drawer->VerticalBar(x + cell - 2, y, cell, 6, 1);
                    drawer->VerticalBar(x + cell - 1, y, cell, outer, 1);
                    break;
                case -kBoardGridWidth:
                    drawer->HorizontalBar(x, y + 1, cell, 6, 1);
                    drawer->HorizontalBar(x, y, cell, outer, 1);
                    break;
                default:
                    drawer->HorizontalBar(x, y + cell - 2, cell, 6, 1);
                    drawer->HorizontalBar(x, y + cell - 1, cell, outer, 1);
                    break;
            }
        }
    }

    // Empty may stand together with stone bits. Without it the cell holds a whole stone, or two
    // halves when both colour bits are set; with it the grid is drawn first and the stones come as
    // halves over it.
    if (!(f & Empty)) {
        if ((f & Stone) == Stone) {
            drawer->DrawHalfStone(x, y, cell - 1, 2, u, -19, 19);
            drawer->DrawHalfStone(x, y, cell - 1, 3, u, 19, -19);
        } else if (f & Stone) {
            // With m_oneColour set, black stones are shown white, here and in the ghost stones,
            // marks and label colour below.
            const bool shownBlack = (f & Black) && !m_oneColour;
            if (shadow != 0) drawer->DrawBitmapOnBoard(x + shadow, y + shadow, m_bitmaps[16]);
            // The bitmap kind is also its index in m_bitmaps, so the two have to stay equal.
            const int kind = shownBlack ? 2 : 3;
            if (UseBitmap(kind, drawer, m_bitmaps[kind])) {
                drawer->DrawBitmapOnBoard(x, y, m_bitmaps[kind]);
            } else {
                drawer->DrawEllipse(x, y, cell - 1, shownBlack ? 2 : 3, u, MarkColorRoleOfFlags(f));
            }
        }
    } else {
        DrawGridLines(drawer, x, y, f, point, label);
        // A label suppresses the star dot, since both would take the middle of the cell.
        if (!(f & NoStarDot) && m_starRadius > 0 && label.IsEmpty() && IsStarPoint(m_boardSize, m_starLines, point)) {
            if (UseBitmap(1, drawer, m_bitmaps[1])) {
                drawer->DrawBitmapOnBoard(x, y, m_bitmaps[1]);
            } else {
                const int r = m_starRadius;
                drawer->DrawEllipse(x + cell / 2 - r, y + cell / 2 - r, 2 * r + u, 0, 0, 0);
            }
        }
        if ((f & Stone) == Stone) {
            drawer->DrawHalfStone(x, y, cell - 1, 2, u, -19, -1);
            drawer->DrawHalfStone(x, y, cell - 1, 3, u, 20, -19);
        } else if (f & Black) {
            drawer->DrawHalfStone(x, y, cell - 1, 2, u, -19, 19);
        } else if (f & White) {
            drawer->DrawHalfStone(x, y, cell - 1, 3, u, -19, 19);
        }
    }

    // The ghost stone takes two thirds of the cell, centred: a cell of 30 gives an inset of 5 and
    // a size of 20.
    const int inset = cell / 6, ghost = cell - cell / 3;
    // At most one ghost is drawn: grey first, then black, then white. A black ghost under
    // m_oneColour falls through to the white branch.
    if (f & GhostGray) {
        drawer->DrawEllipse(x + inset, y + inset, ghost, 20, u, 0);
    } else if ((f & GhostBlack) && !m_oneColour) {
        if (UseBitmap(4, drawer, m_bitmaps[4])) drawer->DrawBitmapOnBoard(x, y, m_bitmaps[4]);
        else drawer->DrawEllipse(x + inset, y + inset, ghost, kRoleBlack, u, 0);
    } else if (f & (GhostWhite | GhostBlack)) {
        if (UseBitmap(5, drawer, m_bitmaps[5])) drawer->DrawBitmapOnBoard(x, y, m_bitmaps[5]);
        else drawer->DrawEllipse(x + inset, y + inset, ghost, kRoleWhite, u, 0);
    }

    // In cells of 11 pixels or less the small marks are left out.
    if ((f & kSmallMarkBits) && cell > 11) DrawSmallMarks(drawer, x, y, f);

    // These marks need a cell without Empty. Small stones push out MarkTZ, and MarkTZ pushes out
    // MarkTX; if both small stones are set, the white one is drawn second.
    if (!(f & Empty)) {
        if (f & (SmallBlack | SmallWhite)) {
            if (f & SmallBlack) DrawSmallStone(drawer, x, y, 1);
            if (f & SmallWhite) DrawSmallStone(drawer, x, y, 2);
        } else if (f & MarkTZ) {
            DrawMarkBit33(drawer, x, y);
        } else if (f & MarkTX) {
            DrawMarkBit42(drawer, x, y);
        }
    }

    if (f & (Minus | Plus)) DrawDeadStoneMark(drawer, x, y, f);

    // Picks marks that contrast with what lies below: 2 is white, for a stone shown black, and 1
    // is black, for white stones and empty points.
    const int colour = (f & Black) && !(f & Empty) && !m_oneColour ? 2 : 1;
    if (f & Triangle) DrawTriangle(drawer, colour, x, y);
    if (f & RedCross) DrawRedCross(drawer, x, y);
    if (f & Cross) DrawMarkX(drawer, colour, x, y);
    if (f & Diamond) DrawDiamond(drawer, colour, x, y);
    if (f & Square) DrawSquare(drawer, colour, x, y);

    if (!label.IsEmpty()) {
        const int textRole = (f & (Black | GhostBlack)) && !m_oneColour ? kRoleWhite : kRoleBlack;
        bool shortened = false;
        drawer->DrawText(x, y, x + cell, y + cell, label, 1, 0, textRole, 0, &shortened, nullptr);
        // Remembers in the cache whether the text was cut to fit, and clears the flag once it fits
        // again. The range test keeps a point outside the table from indexing the cache.
        if (point >= 0 && point < kPointTableSize) {
            if (shortened) m_cachedFlags[point] |= LabelShortened;
            else m_cachedFlags[point] &= ~LabelShortened;
        }
    }

    if (f & DashedFrame) DrawDashedFrame(drawer, x, y);
}

// --- The layers ---

void GoBoardView::DrawBackground(Drawer* drawer, int x, int y, PointFlags, int number, int, const String8& label,
                                 int role) {
    const int cell = m_cellSize;
    // Role 54 reads the shade as a number from the start of the label's text, and it is tested
    // before the cell's own number.
    if (role == 54) {
        int pos = 0;
        drawer->FillShaded(x, y, x + cell, y + cell, label.ToInt(pos));
        return;
    }
    // Zero means no shade of its own; any other number replaces the plain background, whatever
    // role was chosen.
    if (number != 0) {
        drawer->FillShaded(x, y, x + cell, y + cell, number);
        return;
    }
    // One texture over the whole grid, of which the cell shows its own part.
    const int u = m_unit;
    const int x1 = m_origin.x - u, y1 = m_origin.y - u;
    // Without a clip the texture would run over the whole board, so one is pushed here unless the
    // caller has done it.
    if (!m_cellClipped) drawer->PushClip(x, y, x + cell, y + cell);
    drawer->FillArea(x1, y1, x1 + Columns() * cell - 1 + 2 * u, y1 + Rows() * cell - 1 + 2 * u, role, 0);
    if (!m_cellClipped) drawer->PopClip();
}

// Draws strips of width u outside the cell, and only for cells on an outer line as shown. Strips
// are lengthened at a corner so that it is filled: for the upper left cell at 100, 100 with u 2
// and a cell of 30, the left strip covers x 98 to 100 and y 98 to 130.
void GoBoardView::DrawBoardEdge(Drawer* drawer, int x, int y, PointFlags, int point, int role) {
    if (role == 54) role = 15;
    const int cell = m_cellSize, u = m_unit, size = m_boardSize;
    const Point q = DisplayPointOf(point);
    const int column = q % kBoardGridWidth, row = q / kBoardGridWidth + 1;
    const int top = y - (row == 1 ? u : 0), bottom = y + cell + (row == size ? u : 0);
    const int left = x - (column == 1 ? u : 0), right = x + cell + (column == size ? u : 0);
    if (column == 1) drawer->FillArea(x - u, top, x, bottom, role, 0);
    if (column == size) drawer->FillArea(x + cell, top, x + cell + u, bottom, role, 0);
    if (row == 1) drawer->FillArea(left, y - u, right, y, role, 0);
    if (row == size) drawer->FillArea(left, y + cell, right, y + cell + u, role, 0);
}

// Draws the cell's share of one horizontal and one vertical line through its middle. A label
// limits them to short ends: with a cell of 30 the gap is the smaller of 6 and 18, so 6 pixels
// remain at each side; at 12 pixels or less it is 0 and no line is drawn.
void GoBoardView::DrawGridLines(Drawer* drawer, int x, int y, PointFlags flags, int point, const String8& label) {
    const int role = MarkColorRoleOfFlags(flags);
    const int cell = m_cellSize, u = m_unit, size = m_boardSize;
    const bool printing = drawer->IsPrinting();
    const Point q = DisplayPointOf(point);
    const int column = q % kBoardGridWidth, row = q / kBoardGridWidth + 1;
    const int cx = x + cell / 2, cy = y + cell / 2;
    // A label keeps the middle of the cell free: lines reach in only g pixels from the sides.
    const int gap = label.IsEmpty() ? -1 : std::min(cell / 6 + 1, std::max(cell - 12, 0));

    // On the first column the line starts at the middle, since the board ends there. On the last
    // it runs 2 * u past the middle, through the full thickness of the vertical border line, so
    // that the corner closes.
    int from = column == 1 ? cx : x;
    int to = column == size ? cx + 2 * u : x + cell;
    if (printing && column != 1) --from;
    // The outermost lines of the board are twice as thick as the inner ones.
    int thickness = row == 1 || row == size ? 2 * u : u;
    if (gap < 0) {
        drawer->HorizontalBar(from, cy, to - from, role, thickness);
    } else {
        // On the first column the line begins beyond the gap, so this piece drops out. With x 0, a
        // cell of 30 and a gap of 6, it would start at 15, and only the piece from 24 to 30 is
        // drawn.
        if (from < x + gap) drawer->HorizontalBar(from, cy, std::min(to, x + gap) - from, role, thickness);
        const int start = std::max(from, x + cell - gap);
        if (start < to) drawer->HorizontalBar(start, cy, to - start, role, thickness);
    }

    // The same for the vertical line, with row and column exchanged.
    from = row == 1 ? cy : y;
    to = row == size ? cy + 2 * u : y + cell;
    if (printing && row != 1) --from;
    thickness = column == 1 || column == size ? 2 * u : u;
    if (gap < 0) {
        drawer->VerticalBar(cx, from, to - from, role, thickness);
    } else {
        if (from < y + gap) drawer->VerticalBar(cx, from, std::min(to, y + gap) - from, role, thickness);
        const int start = std::max(from, y + cell - gap);
        if (start < to) drawer->VerticalBar(cx, start, to - start, role, thickness);
    }
}

void GoBoardView::DrawSmallMarks(Drawer* drawer, int x, int y, PointFlags flags) {
    PointFlags present = flags & kSmallMarkBits;
    // Red and orange share the lower left corner, so red replaces orange. This has to come before
    // the count, or the pair would be drawn as two marks instead of one centred mark.
    if (present & RedDot) present &= ~OrangeDot;
    if (present == 0) return;
    const int cell = m_cellSize, u = m_unit;
    const int s = cell / 4 + 1;
    const int cx = x + cell / 2, cy = y + cell / 2;
    const bool squares = (flags & SquareDots) != 0;
    auto mark = [&](int mx, int my, int role) {
        if (squares) drawer->FillSquare(mx, my, s, role, 1);
        else drawer->DrawEllipse(mx, my, s, role, u, 0);
    };
    // A single mark sits in the middle of the cell. MarksAsCross turns it into a big cross, but
    // only here and only without SquareDots; several marks keep their usual shape.
    if (std::popcount(present) == 1) {
        for (const SmallMark& m : kSmallMarks) {
            if (!(present & m.bit)) continue;
            if (!squares && (flags & MarksAsCross)) DrawBigCross(drawer, x, y, m.role);
            else mark(cx - s / 2, cy - s / 2, m.role);
        }
        return;
    }
    for (const SmallMark& m : kSmallMarks) {
        if (!(present & m.bit)) continue;
        // Each mark keeps clear of the middle lines. With x 0, a cell of 30 and u 1, the size is 8
        // and the middle 15, so left marks run from 6 to 14 and right marks start at 17.
        const int mx = m.corner == 0 || m.corner == 2 ? cx - u - s : cx + 2 * u;
        const int my = m.corner < 2 ? cy - u - s : cy + 2 * u;
        mark(mx, my, m.role);
    }
}

// Two pixels wider than the lines of DrawMarkX and set in two pixels further at each end: a cell
// of 30 gives diagonals from 7 to 23 with width 3.
void GoBoardView::DrawBigCross(Drawer* drawer, int x, int y, int role) {
    const int cell = m_cellSize;
    const int k = int(0.15 * cell + 1);
    const int width = MarkLineWidth(cell) + 2;
    drawer->DrawLine(x + k + 2, y + k + 2, x + cell - 2 - k, y + cell - 2 - k, role, width);
    drawer->DrawLine(x + cell - 2 - k, y + k + 2, x + k + 2, y + cell - 2 - k, role, width);
}

// There is no drawn substitute: if bitmap 12 cannot be used, the cell shows no mark.
// DrawSmallStone and DrawMarkBit42 behave alike.
void GoBoardView::DrawMarkBit33(Drawer* drawer, int x, int y) {
    if (UseBitmap(12, drawer, m_bitmaps[12])) drawer->DrawBitmapOnBoard(x, y, m_bitmaps[12]);
}

void GoBoardView::DrawSmallStone(Drawer* drawer, int x, int y, int colour) {
    const int kind = colour == 1 ? 13 : 14;
    if (UseBitmap(kind, drawer, m_bitmaps[kind])) drawer->DrawBitmapOnBoard(x, y, m_bitmaps[kind]);
}

void GoBoardView::DrawMarkBit42(Drawer* drawer, int x, int y) {
    if (UseBitmap(15, drawer, m_bitmaps[15])) drawer->DrawBitmapOnBoard(x, y, m_bitmaps[15]);
}

// The bars take the middle third of the cell: with 30 pixels they start at 10 and are 10 long.
// Plus adds the upright bar, and Plus with Minus adds a second level bar at 20, below the plus
// sign. White is used over a black stone.
void GoBoardView::DrawDeadStoneMark(Drawer* drawer, int x, int y, PointFlags flags) {
    const int cell = m_cellSize;
    const int t = cell / 3;
    const int thickness = cell > 23 ? 3 : 2;
    const int role = (flags & Black) ? kRoleWhite : kRoleBlack;
    drawer->HorizontalBar(x + t, y + cell / 2 - 1, cell - 2 * t, role, thickness);
    if (flags & Plus) {
        drawer->VerticalBar(x + cell / 2 - 1, y + t, cell - 2 * t, role, thickness);
        if (flags & Minus) drawer->HorizontalBar(x + t, y + 2 * t, cell - 2 * t, role, thickness);
    }
}

// The bitmap is preferred and the three lines are the fallback. For a cell of 30 they join a tip
// at y + 1 to a base at y + 21, which runs from x + 1 to x + 29.
void GoBoardView::DrawTriangle(Drawer* drawer, int colour, int x, int y) {
    const int kind = colour == 1 ? 6 : 7;
    if (UseBitmap(kind, drawer, m_bitmaps[kind])) {
        drawer->DrawBitmapOnBoard(x, y, m_bitmaps[kind]);
        return;
    }
    const int cell = m_cellSize;
    const int k = int((cell - 1) * 0.067);
    const int base = y - 1 + 3 * cell / 4;
    const int apexX = x + cell / 2, apexY = y + 1;
    const int role = MarkRole(colour), width = MarkLineWidth(cell);
    drawer->DrawLine(apexX, apexY, x + k, base, role, width);
    drawer->DrawLine(x + k, base, x + cell - k, base, role, width);
    drawer->DrawLine(x + cell - k, base, apexX, apexY, role, width);
}

// Without a bitmap the diagonals keep about 15 percent of the cell free on each side: with 30
// pixels they run from 5 to 25.
void GoBoardView::DrawMarkX(Drawer* drawer, int colour, int x, int y) {
    const int kind = colour == 1 ? 10 : 11;
    if (UseBitmap(kind, drawer, m_bitmaps[kind])) {
        drawer->DrawBitmapOnBoard(x, y, m_bitmaps[kind]);
        return;
    }
    const int cell = m_cellSize;
    const int k = int(0.15 * cell + 1);
    const int role = MarkRole(colour), width = MarkLineWidth(cell);
    drawer->DrawLine(x + k, y + k, x + cell - k, y + cell - k, role, width);
    drawer->DrawLine(x + cell - k, y + k, x + k, y + cell - k, role, width);
}

// The fallback joins the middles of the four sides, kept one pixel inside the cell.
void GoBoardView::DrawDiamond(Drawer* drawer, int colour, int x, int y) {
    const int kind = colour == 1 ? 8 : 9;
    if (UseBitmap(kind, drawer, m_bitmaps[kind])) {
        drawer->DrawBitmapOnBoard(x, y, m_bitmaps[kind]);
        return;
    }
    const int cell = m_cellSize;
    const int role = MarkRole(colour), width = MarkLineWidth(cell);
    const int top[2] = {x + cell / 2, y + 1}, left[2] = {x + 1, y + cell / 2};
    const int bottom[2] = {x + cell / 2, y + cell - 1}, right[2] = {x + cell - 1, y + cell / 2};
    drawer->DrawLine(top[0], top[1], left[0], left[1], role, width);
    drawer->DrawLine(left[0], left[1], bottom[0], bottom[1], role, width);
    drawer->DrawLine(bottom[0], bottom[1], right[0], right[1], role, width);
    drawer->DrawLine(right[0], right[1], top[0], top[1], role, width);
}

// Has no bitmap form. The width is rounded to the nearest pixel, where MarkLineWidth cuts off: a
// cell of 30 gives 2 here instead of 1, and an inset of 5.
void GoBoardView::DrawSquare(Drawer* drawer, int colour, int x, int y) {
    const int cell = m_cellSize;
    const int width = int(std::max((cell + 12) / 28.0, 1.0) + 0.5);
    const int k = int(width / 2.0 + 0.15 * cell);
    drawer->FrameRect(x + k, y + k, x + cell - k, y + cell - k, MarkRole(colour), width);
}

void GoBoardView::DrawDashedFrame(Drawer* drawer, int x, int y) {
    const int cell = m_cellSize;
    const int t = cell > 11 ? 2 : 1;
    const int far = cell - t;  // where the bottom and right bars start
    drawer->HorizontalBar(x, y, cell - 1, kRoleWhite, t);
    drawer->HorizontalBar(x, y + far, cell - 1, kRoleWhite, t);
    drawer->VerticalBar(x, y, cell - 1, kRoleWhite, t);
    drawer->VerticalBar(x + far, y, cell - 1, kRoleWhite, t);
    // Lays black dashes of 2 pixels, 4 apart, over the solid white frame, so that it shows on
    // light and dark cells. The last dash is cut where the far bars begin: a cell of 13 has them
    // at 11, so the dashes at 2 and 6 are full and the one at 10 is 1 long.
    for (int offset = 2; offset < far; offset += 4) {
        const int length = std::min(2, far - offset);
        drawer->HorizontalBar(x + offset, y, length, kRoleBlack, t);
        drawer->HorizontalBar(x + offset, y + far, length, kRoleBlack, t);
        drawer->VerticalBar(x, y + offset, length, kRoleBlack, t);
        drawer->VerticalBar(x + far, y + offset, length, kRoleBlack, t);
    }
}

// Runs from corner to corner with a fixed width of 3, whatever the cell size.
void GoBoardView::DrawRedCross(Drawer* drawer, int x, int y) {
    const int cell = m_cellSize;
    drawer->DrawLine(x + 1, y + 1, x + cell - 1, y + cell - 1, kRoleRed, 3);
    drawer->DrawLine(x + cell - 1, y + 1, x + 1, y + cell - 1, kRoleRed, 3);
}

// Bitmap 17, when usable, fills the caption box and replaces the drawn text altogether. Otherwise
// the text is drawn across the width of the grid.
void GoBoardView::DrawCaption(Drawer* drawer) {
    std::lock_guard lock(m_bitmapLock);
    const KvRect box = CaptionRect();
    if (UseBitmap(17, drawer, m_bitmaps[17])) {
        drawer->PushClip(box.x, box.y, box.Right(), box.Bottom());
        drawer->DrawBitmapOnBoard(box.x, box.y, m_bitmaps[17]);
        drawer->PopClip();
        return;
    }
    int top = m_frame.Bottom();
    if (m_showCaption && drawer->IsPrinting()) {
        // In print the caption follows the grid, and the lower coordinates if shown. With the
        // origin at 20, 19 rows of 30, a margin of 5 and coordinates 15 high, it starts at 595
        // without them and at 615 with them.
        top = m_origin.y + Rows() * m_cellSize + m_margin;
        if (m_showCoordinates) top += m_margin + m_coordHeight;
    }
    drawer->FillArea(m_frame.x, top, m_frame.Right(), m_frame.Bottom(), m_offBoardRole, 0);
    drawer->DrawText(m_origin.x, top, m_origin.x + Columns() * m_cellSize, top + m_captionHeight, m_caption, 1, 1, 0,
                     1, nullptr, nullptr);
}
