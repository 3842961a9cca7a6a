// The board view's geometry: layout in a frame, orientation, pixels and points.
#include <algorithm>
#include <memory>

#include "core/board/point_text.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/view/board_orientation.h"
#include "core/view/go_board_view.h"
#include "core/view/star_points.h"

namespace {

// Holds both tall letters and letters with tails, so the measured height doesn't depend on which
// letters the actual caption contains.
constexpr const char* kCaptionSample = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";

}  // namespace

// Compares the live options with the values the last Layout stored, so an option that affects the
// layout has to be both recorded there and tested here.
bool GoBoardView::OptionsChanged() const {
    if (m_firstLayout) return true;
    // Without a content there is no size or view rectangle to compare, so the last geometry stays
    // and option changes are not reported either.
    if (m_content == nullptr) return false;
    if (m_content->BoardSize() != m_boardSize || !(m_content->ViewRect() == m_viewRect)) return true;
    return (GetIntOption(kOptShowCaption) != 0) != m_showCaption ||
           (GetIntOption(kOptShowCoordSystem) != 0) != m_showCoordinates ||
           GetIntOption(kOptBoardCoordType) != m_coordType ||
           (GetIntOption(kOptShowColorblind) != 0) != m_oneColour ||
           GetIntOption(kOptBoardFontSize) != m_fontSize || GetIntOption(kOptHoshiOn9x9) != m_hoshi9 ||
           GetIntOption(kOptHoshiOn13x13) != m_hoshi13;
}

// The old frame is invalidated first, even when no new layout follows. The draw lock is recursive,
// which lets Layout take it again inside this call. The cache is refilled after Layout because the
// board size and shown lines may have changed.
void GoBoardView::RelayoutIfNeeded() {
    Invalidate(m_frame.x, m_frame.y, m_frame.Right(), m_frame.Bottom(), true);
    std::lock_guard lock(m_drawLock);
    if (!m_needsLayout && !OptionsChanged()) return;
    std::unique_ptr<Drawer> drawer(CreateDrawer(0));
    Layout(m_frame, drawer.get());
    RefreshCache();
    MarkAllDirty();
}

PointRect GoBoardView::DisplayedLines() const {
    PointRect lines = m_viewRect;
    const int size = m_boardSize;
    // A view rectangle that is empty, reversed or reaches off the board, for instance one left
    // from a larger board, falls back to the full board.
    if (lines.IsEmpty() || lines.m_top > lines.m_bottom || lines.m_left < 1 || lines.m_top < 1 ||
        lines.m_right > size || lines.m_bottom > size) {
        lines.InitFullBoard(size);
    }
    const Point topLeft = kBoardGridWidth * (lines.m_top - 1) + lines.m_left;
    const Point bottomRight = kBoardGridWidth * (lines.m_bottom - 1) + lines.m_right;
    PointRect shown;
    // Turning the board maps opposite corners to opposite corners, but the top-left one may end up
    // elsewhere, so the rectangle is built from both turned points.
    shown.InitFromPoints(OrientPoint(m_orientation, size, topLeft), OrientPoint(m_orientation, size, bottomRight));
    return shown;
}

// Works in two passes: a rough cell size gives the print font and the margin, then the measured
// labels give the side margins and the final cell. Example on screen: frame 1000 x 1000 at (0, 0),
// 19 lines, coordinates on, labels at most 20 x 15. The rough cell is 1000 / 20 = 50 and the
// margin 1; the side margins become 22 and 17, leaving 956 x 966. The cell is 50 and the origin
// (22 + 3, 17 + 8) = (25, 25).
void GoBoardView::Layout(const KvRect& frame, Drawer* drawer) {
    std::lock_guard lock(m_drawLock);
    // Stored before the early return, so a change of this option alone takes effect while geometry
    // and bitmaps are kept; the OptionsChanged call below no longer sees it as a difference.
    m_oneColour = GetIntOption(kOptShowColorblind) != 0;
    if (frame.IsEmpty() || (frame == m_frame && !m_needsLayout && !OptionsChanged())) return;

    // Read before m_cellSize and m_displayRect are replaced; both decide below whether the bitmaps
    // are remade.
    const int oldCell = m_cellSize;
    const int oldColumns = Columns();
    if (m_content != nullptr) {
        m_boardSize = m_content->BoardSize();
        m_viewRect = m_content->ViewRect();
    }
    m_frame = frame;
    m_coordType = GetIntOption(kOptBoardCoordType);
    m_showCoordinates = GetIntOption(kOptShowCoordSystem) != 0;
    m_showCaption = GetIntOption(kOptShowCaption) != 0;
    m_fontSize = GetIntOption(kOptBoardFontSize);
    m_displayRect = DisplayedLines();
    RebuildPointTables();
    const int columns = Columns();
    const int rows = Rows();
    const bool printing = drawer != nullptr && drawer->IsPrinting();
    // Room for the caption is reserved in print only; on screen it lies over the bottom of the
    // grid.
    const int captionLine = printing && m_showCaption ? 1 : 0;
    const int coordLines = m_showCoordinates ? 1 : 0;

    const int cell0 = std::min(frame.width / (columns + coordLines), frame.height / (rows + coordLines + captionLine));
    // Without a drawer nothing can be measured, and the sizes from an earlier layout stay in use.
    if (drawer != nullptr && (m_showCoordinates || m_showCaption)) {
        if (printing) drawer->SetFont(1, (cell0 != 0 ? cell0 : m_cellSize) / 2, true);
        if (m_showCoordinates) {
            m_coordWidth = 0;
            m_coordHeight = 0;
            String8 text;
            for (int line = 1; line <= m_boardSize; ++line) {
                for (int which = 0; which < 2; ++which) {
                    if (which == 0) RowLabel(line, m_boardSize, m_coordType, text);
                    else ColumnLabel(line, m_boardSize, m_coordType, text);
                    int width = 0, height = 0;
                    drawer->MeasureText(text, width, height);
                    m_coordWidth = std::max(m_coordWidth, width);
                    m_coordHeight = std::max(m_coordHeight, height);
                }
            }
        }
        if (m_showCaption) m_captionHeight = MeasureCaptionHeight(drawer);
    }

    m_margin = std::max(1, cell0 / 50);
    int sideMargin = m_margin, verticalMargin = m_margin;
    if (m_showCoordinates) {
        sideMargin = m_coordWidth + 2 * m_margin;
        verticalMargin = m_coordHeight + 2 * m_margin;
    }
    const int captionSpace = printing && m_showCaption ? m_margin + m_captionHeight : 0;
    const int freeWidth = std::max(0, frame.width - 2 * sideMargin);
    const int freeHeight = std::max(0, frame.height - 2 * verticalMargin - captionSpace);
    // With the minimum of 4 the grid can be larger than a tiny frame. The centring terms below
    // then stop at 0, so the grid starts at its margin and runs over the right or bottom side.
    int cell = std::max(4, std::min(freeWidth / columns, freeHeight / rows));
    if (printing) {
        if (GetIntOption(kOptPrintFixedSize)) cell = std::min(cell, drawer->PrintCellSize(GetIntOption(kOptPrintSize)));
        cell = std::max(4, cell);  // a tiny print size must not leave cells of no size
        m_unit = std::max(1, cell / 50);
    } else {
        m_unit = 1;
    }
    m_cellSize = cell;
    m_origin.x = frame.x + sideMargin + std::max(0, (freeWidth - columns * cell) / 2);
    m_origin.y = frame.y + verticalMargin + std::max(0, (freeHeight - rows * cell) / 2);
    m_starRadius = (cell + 8) / 12;
    m_starLines = StarPointLines(m_boardSize);
    m_hoshi9 = GetIntOption(kOptHoshiOn9x9);
    m_hoshi13 = GetIntOption(kOptHoshiOn13x13);

    // Bitmaps are made at m_cellSize, so this has to follow its assignment. m_needsLayout is
    // cleared only afterwards because it is tested here.
    if (cell != oldCell || columns != oldColumns || m_needsLayout) {
        std::lock_guard bitmapLock(m_bitmapLock);
        FreeBitmaps();
        if (drawer != nullptr) {
            for (int kind : {0, 2, 3, 1}) UseBitmap(kind, drawer, m_bitmaps[kind]);
            if (GetIntOption(kOptStoneQuality)) UseBitmap(16, drawer, m_bitmaps[16]);
        }
    }
    m_needsLayout = false;
    m_firstLayout = false;
}

int GoBoardView::MeasureCaptionHeight(Drawer* drawer) {
    if (drawer == nullptr) return m_captionHeight;
    int width = 0, height = 0;
    drawer->MeasureText(String8(kCaptionSample), width, height);
    return height;
}

// --- Orientation ---

void GoBoardView::ComputeOrientation() {
    const int size = m_boardSize;
    int pattern = OrientationWithSteps(m_patternCoord.ColumnStep(), m_patternCoord.RowStep());
    int match = OrientationWithSteps(m_matchCoord.ColumnStep(), m_matchCoord.RowStep());
    if (pattern < 0) pattern = 0;
    if (match < 0) match = 0;
    // The pattern's axes as the match turns them.
    const Point origin = OrientationOrigin(pattern, size);
    const Point image = OrientPoint(match, size, origin);
    // Subtracting the image of the corner removes the shift and leaves the pure step, which
    // identifies the turn.
    const int columnStep = OrientPoint(match, size, origin + OrientationColumnStep(pattern)) - image;
    const int rowStep = OrientPoint(match, size, origin + OrientationRowStep(pattern)) - image;
    int turned = OrientationWithSteps(columnStep, rowStep);
    if (turned < 0) turned = 0;
    m_orientation = InverseOrientation(turned) | (m_matchCoord.ColourSwap() ? 8 : 0);
    RebuildPointTables();
}

namespace {

// Keys stay distinct while the size is below 32: orientation 3 on 19 lines gives 115. No key is
// negative, so -1 matches none.
int TableKey(int orientation, int size) { return orientation * 32 + size; }

}  // namespace

void GoBoardView::RebuildPointTables() {
    const int size = m_boardSize;
    // Points off the board map to themselves; the loops below then overwrite the board's own
    // entries. Filling both tables from one pair makes them inverses of each other.
    for (Point p = 0; p < kPointTableSize; ++p) {
        m_shownPoint[p] = p;
        m_contentPoint[p] = p;
    }
    for (int row = 0; row < size; ++row) {
        for (int column = 0; column < size; ++column) {
            const Point p = MakePoint(row, column);
            const Point q = OrientPoint(m_orientation, size, p);
            m_shownPoint[p] = q;
            m_contentPoint[q] = p;
        }
    }
    m_tablesFor = TableKey(m_orientation, size);
}

// The table is used only while its key fits the current orientation and size; otherwise the point
// is computed, so a change of either before the tables are rebuilt still gives the right answer.
Point GoBoardView::DisplayPointOf(Point p) const {
    if (m_tablesFor == TableKey(m_orientation, m_boardSize) && IsOnBoard(p, m_boardSize)) return m_shownPoint[p];
    return OrientPoint(m_orientation, m_boardSize, p);
}

Point GoBoardView::ContentPointOf(Point q) const {
    if (m_tablesFor == TableKey(m_orientation, m_boardSize) && IsOnBoard(q, m_boardSize)) return m_contentPoint[q];
    return OrientPoint(InverseOrientation(m_orientation), m_boardSize, q);
}

void GoBoardView::LinesMeeting(const KvRect& rect, bool columns[kBoardGridWidth + 1],
                               bool rows[kBoardGridWidth + 1]) const {
    const int cell = m_cellSize, u = m_unit, size = m_boardSize;
    for (int line = 0; line <= kBoardGridWidth; ++line) columns[line] = rows[line] = false;
    for (int column = m_displayRect.m_left; column <= m_displayRect.m_right; ++column) {
        const int x = m_origin.x + (column - m_displayRect.m_left) * cell;
        const int x1 = x - (column == 1 ? u : 0), x2 = x + cell + (column == size ? u : 0);
        columns[column] = x1 < rect.Right() && rect.x < x2;
    }
    for (int row = m_displayRect.m_top; row <= m_displayRect.m_bottom; ++row) {
        const int y = m_origin.y + (row - m_displayRect.m_top) * cell;
        const int y1 = y - (row == 1 ? u : 0), y2 = y + cell + (row == size ? u : 0);
        rows[row] = y1 < rect.Bottom() && rect.y < y2;
    }
}

// --- Pixels ---

KvPoint GoBoardView::PixelOfPoint(Point p) const {
    // Columns count from 1 within a point and rows from 0, hence the + 1 for the row only. A point
    // outside the shown lines gives a pixel outside the grid.
    const Point q = DisplayPointOf(p);
    return {m_origin.x + (q % kBoardGridWidth - m_displayRect.m_left) * m_cellSize,
            m_origin.y + (q / kBoardGridWidth + 1 - m_displayRect.m_top) * m_cellSize};
}

bool GoBoardView::CellRectOfPoint(Point p, KvRect& rect) const {
    if (p == kNullPoint) return false;
    const KvPoint at = PixelOfPoint(p);
    rect = {at.x, at.y, m_cellSize - 1, m_cellSize - 1};
    return true;
}

bool GoBoardView::PointAtPixel(int x, int y, int* point) const {
    const int cell = m_cellSize;
    const int right = m_origin.x + Columns() * cell;
    const int bottom = m_origin.y + Rows() * cell;
    const bool inside = x >= m_origin.x && x < right && y >= m_origin.y && y < bottom;
    if (point != nullptr) {
        // Clamping to right - 1 keeps the division inside the last cell: with origin 25, cell 50
        // and 19 columns, x = 2000 becomes 974, and 949 / 50 = 18 steps from the first column. The
        // point is thus written even when the answer is false.
        const int cx = std::clamp(x, m_origin.x, right - 1);
        const int cy = std::clamp(y, m_origin.y, bottom - 1);
        const Point q = m_displayRect.m_left + (cx - m_origin.x) / cell +
                        kBoardGridWidth * (m_displayRect.m_top + (cy - m_origin.y) / cell) - kBoardGridWidth;
        *point = ContentPointOf(q);
    }
    return inside;
}

KvRect GoBoardView::GridFrame() const {
    return {m_origin.x - m_unit, m_origin.y - m_unit, Columns() * m_cellSize + 2 * m_unit,
            Rows() * m_cellSize + 2 * m_unit};
}

// The caption's lower side coincides with the grid's, so the box covers part of the bottom cells.
int GoBoardView::CaptionTop() const { return m_origin.y + Rows() * m_cellSize - m_captionHeight; }

KvRect GoBoardView::CaptionRect() const {
    return {m_origin.x + (Columns() * m_cellSize - m_captionWidth) / 2, CaptionTop(), m_captionWidth, m_captionHeight};
}

int GoBoardView::EdgeCellWidth(int column) const {
    return m_cellSize + (column == 1 || column == m_boardSize ? m_unit : 0);
}

int GoBoardView::EdgeCellHeight(int row) const { return m_cellSize + (row == 1 || row == m_boardSize ? m_unit : 0); }

// Screen drawers keep their font. A size of 0 or less stands for the current cell size.
void GoBoardView::SetPrintFont(Drawer* drawer, int size) {
    if (drawer == nullptr || !drawer->IsPrinting()) return;
    drawer->SetFont(1, (size > 0 ? size : m_cellSize) / 2, true);
}

int GoBoardView::ShadowOffset() const {
    double offset = GetIntOption(kOptStoneShadow);
    // A positive option is meant for a cell of 60 pixels and scales with the cell: 3 at cell 50
    // gives 2.5, cut to 2. Zero and negative values pass through unscaled.
    if (offset > 0) offset *= m_cellSize / 60.0;
    return int(offset);
}
