// The board view's content, cache and updates.
#include "core/view/go_board_view.h"

#include <algorithm>
#include <memory>

#include "core/settings/alert_queue.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/view/board_orientation.h"

using namespace PointFlag;

namespace {

// Bits a content never sets and the view computes itself.
constexpr PointFlags kDerivedBits = ViewCacheOnly | PatternPoint;
// Bits no layer of a cell reads: a change of them alone is kept without drawing the cell
// again (a move flips where the side to move may not play all over the board).
constexpr PointFlags kUndrawnBits = MoveNumberLabel | Unused41 | SmallCross | Illegal | MarksAsDiamond | Unused57 |
                                    Unused58 | Unused59 | UnderCaption | LabelShortened | Dirty;

// Both ends of the rectangle are included and lines count from 1: row 2, column 3 gives point 23.
// A rectangle whose bottom is less than its top visits nothing.
template <class Visit>
void ForEachCellOf(const PointRect& rect, Visit visit) {
    for (int row = rect.m_top; row <= rect.m_bottom; ++row) {
        for (int column = rect.m_left; column <= rect.m_right; ++column) visit(Point(kBoardGridWidth * (row - 1) + column));
    }
}

}  // namespace

// The view keeps pointers to the content and does not own it, so a content that goes away first
// has to be withdrawn through ForgetContent.
GoBoardView::GoBoardView(ViewContent& content) : m_content(&content), m_initialContent(&content) {
    m_boardSize = content.BoardSize();
    m_viewRect = content.ViewRect();
    m_hoshi9 = GetIntOption(kOptHoshiOn9x9);
    m_hoshi13 = GetIntOption(kOptHoshiOn13x13);
    m_fontSize = GetIntOption(kOptBoardFontSize);
    m_coordType = GetIntOption(kOptBoardCoordType);
    m_showCoordinates = GetIntOption(kOptShowCoordSystem) != 0;
    m_showCaption = GetIntOption(kOptShowCaption) != 0;
    m_oneColour = GetIntOption(kOptShowColorblind) != 0;
    m_patternCoord.SetIdentity();
    m_matchCoord.SetIdentity();
    m_displayRect = DisplayedLines();
    RebuildPointTables();
    content.SetBoardView(this);
    RefreshCache();
}

GoBoardView::~GoBoardView() {
    {
        std::lock_guard lock(m_bitmapLock);
        FreeBitmaps();
    }
    // The content would otherwise call Update on freed memory at its next refresh.
    if (m_content != nullptr && m_content->BoardView() == this) m_content->SetBoardView(nullptr);
}

// Takes no lock itself; the destructor holds m_bitmapLock around the call. The slots must go back
// to null because UseBitmap takes a non-null slot as a finished bitmap.
void GoBoardView::FreeBitmaps() {
    for (Bitmap*& bitmap : m_bitmaps) {
        delete bitmap;
        bitmap = nullptr;
    }
}

// This only sets the bit. The next Update with a frame invalidates the marked cells of the view
// rectangle and clears it again.
void GoBoardView::MarkAllDirty() {
    for (PointFlags& flags : m_cachedFlags) flags |= Dirty;
}

// --- Content ---

ViewContent* GoBoardView::SetContent(ViewContent& content) {
    std::lock_guard lock(m_drawLock);
    ViewContent* previous = m_content;
    m_content = &content;
    // Detaching comes before attaching, so passing the content already in use still leaves it
    // attached. The previous content is handed back, not deleted, and may be null.
    if (previous != nullptr) previous->SetBoardView(nullptr);
    content.SetBoardView(this);
    content.CopyFromBoardView(*this);
    return previous;
}

void GoBoardView::CopyContentFrom(const ViewContent& other) {
    // Update takes m_drawLock again while it is held here, so the mutex has to be a recursive one.
    std::lock_guard lock(m_drawLock);
    if (m_content == nullptr) return;
    m_content->CopyFrom(other);
    Update();
}

// Only addresses are compared. Once m_content is null, Update, RefreshCache and CopyContentFrom
// return without doing anything.
void GoBoardView::ForgetContent(const ViewContent& content) {
    std::lock_guard lock(m_drawLock);
    if (m_content == &content) m_content = nullptr;
    if (m_initialContent == &content) m_initialContent = nullptr;
}

void GoBoardView::RefreshCache() {
    std::lock_guard lock(m_drawLock);
    if (m_content == nullptr) return;
    const ViewContent& content = *m_content;
    for (int p = 0; p < kPointTableSize; ++p) {
        // Of the old cached word only UnderCaption survives, because MarkCaptionCells looks for
        // that bit when it clears the cells of the previous caption.
        m_cachedFlags[p] = (content.Flags(p) & ~kDerivedBits) | (m_cachedFlags[p] & UnderCaption);
        const String8& label = content.Label(p);
        if (label != m_cachedLabels[p]) {
            m_cachedLabels[p] = label;
            m_cachedFlags[p] |= Dirty;
        }
    }
    if (content.Caption() != m_caption) {
        m_caption = content.Caption();
        m_captionChanged = true;
    }
    // The loop above stripped the shadow and pattern bits, so they have to be worked out again
    // after it.
    RefreshDerivedBits();
}

// --- Bits the view computes ---

PointFlags GoBoardView::ShadowBits(Point p, bool stoneQuality) const {
    if (!stoneQuality || m_content == nullptr) return 0;
    // Only a stone that is shown casts a shadow.
    auto shownStone = [&](Point q) {
        const PointFlags f = m_content->Flags(ContentPointOf(q));
        return (f & Stone) != 0 && (f & Visible) != 0;
    };
    // Neighbours are looked up on the display and mapped back to the content, so shadows fall the
    // same way however the board is turned. The two tests below stop at the first column and row:
    // display point 21 has no left neighbour, as 20 is not a board cell.
    const Point q = DisplayPointOf(p);
    PointFlags bits = 0;
    if (q % kBoardGridWidth != 1 && shownStone(q - 1)) bits |= ShadowFromLeft;
    if (q / kBoardGridWidth != 0 && shownStone(q - kBoardGridWidth)) bits |= ShadowFromAbove;
    return bits;
}

PointFlags GoBoardView::PatternBit(Point p) const {
    if (m_patternPoints.IsEmpty()) return 0;
    // p in the match's frame: offsets along its column and row axes.
    const Point matchOrigin = m_matchCoord.Origin();
    // Solves p = origin + u * column step + v * row step for u and v, which works because the two
    // steps lie on different axes. With match origin 45 and steps 20 and -1, point 64 has a = -1
    // and e = 1, hence u = 1 and v = 1. A pattern with origin 1 and steps 1 and 20 then gives
    // column 1 and row 1, counted from 0.
    const int a = p % kBoardGridWidth - matchOrigin % kBoardGridWidth;
    const int e = p / kBoardGridWidth - matchOrigin / kBoardGridWidth;
    auto along = [&](int step) {
        switch (step) {
            case 1: return a;
            case -1: return -a;
            case kBoardGridWidth: return e;
            case -kBoardGridWidth: return -e;
            default: return 0;
        }
    };
    const int u = along(m_matchCoord.ColumnStep());
    const int v = along(m_matchCoord.RowStep());
    // The same offsets from the pattern's origin along its own axes.
    const Point origin = m_patternCoord.Origin();
    int column = origin % kBoardGridWidth - 1;
    int row = origin / kBoardGridWidth;
    auto advance = [&](int step, int count) {
        switch (step) {
            case 1: column += count; break;
            case -1: column -= count; break;
            case kBoardGridWidth: row += count; break;
            case -kBoardGridWidth: row -= count; break;
            default: break;
        }
    };
    advance(m_patternCoord.ColumnStep(), u);
    advance(m_patternCoord.RowStep(), v);
    // The pattern frame can reach past the board edge, and a column outside the range could
    // otherwise name a cell of a neighbouring row.
    if (column < 0 || column >= m_boardSize || row < 0 || row >= m_boardSize) return 0;
    return m_patternPoints.Contains(MakePoint(row, column)) ? PatternPoint : 0;
}

// Covers the view rectangle only and leaves Dirty alone. The three bits are cleared before they
// are set, so outdated ones disappear.
void GoBoardView::RefreshDerivedBits() {
    const bool stoneQuality = GetIntOption(kOptStoneQuality) != 0;
    ForEachCellOf(m_viewRect, [&](Point p) {
        PointFlags& flags = m_cachedFlags[p];
        flags = (flags & ~(ShadowFromLeft | ShadowFromAbove | PatternPoint)) | ShadowBits(p, stoneQuality) | PatternBit(p);
    });
}

// --- Caption ---

bool GoBoardView::IsUnderCaption(int x, int y) const {
    if (m_caption.IsEmpty()) return false;
    // Tests whether the cell with its corner at (x, y) shares a pixel with the caption band, which
    // is centred across the columns. With origin 0, 19 columns of 30 pixels and a caption 200
    // wide, left is 185: a cell at x 150 ends at 179 and misses it, one at 180 ends at 209 and
    // meets it.
    const int left = m_origin.x + (Columns() * m_cellSize - m_captionWidth) / 2;
    const int top = CaptionTop();
    const int cell = m_cellSize;
    return x + cell - 1 >= left && x <= left + m_captionWidth - 1 && y + cell - 1 >= top &&
           y <= m_origin.y + Rows() * cell - 1;
}

void GoBoardView::MarkCaptionCells() {
    // A missing caption bitmap also forces the cells to be collected again, even when the text is
    // the same.
    if (m_captionChanged || (!m_caption.IsEmpty() && m_bitmaps[17] == nullptr)) {
        while (!m_captionCells.IsEmpty()) {
            const Point p = m_captionCells.FirstPoint();
            // Removing the point is what lets the loop end.
            m_captionCells.Remove(p);
            PointFlags& flags = m_cachedFlags[p];
            if (flags & UnderCaption) flags = (flags & ~UnderCaption) | Dirty;
        }
        if (!m_caption.IsEmpty()) {
            // Only the cells near the caption box can lie under it.
            const KvRect box = CaptionRect();
            bool columns[kBoardGridWidth + 1], rows[kBoardGridWidth + 1];
            // The box is a coarse filter, widened by a pixel on each side; IsUnderCaption makes
            // the final decision for each cell. The arrays have one entry more than the grid width
            // because they are indexed by lines counted from 1.
            LinesMeeting(KvRect{box.x - 1, box.y, std::max(box.width, 0) + 2, std::max(box.height, 1)}, columns, rows);
            for (int row = m_displayRect.m_top; row <= m_displayRect.m_bottom; ++row) {
                for (int column = m_displayRect.m_left; column <= m_displayRect.m_right; ++column) {
                    if (!rows[row] || !columns[column]) continue;
                    // The loops run over display lines, while the cached flags and m_captionCells
                    // are indexed by content point.
                    const Point p = ContentPointOf(kBoardGridWidth * (row - 1) + column);
                    const KvPoint at = PixelOfPoint(p);
                    if (!IsUnderCaption(at.x, at.y)) continue;
                    m_cachedFlags[p] |= UnderCaption | Dirty;
                    m_captionCells.Add(p);
                }
            }
        }
    }
    m_captionChanged = false;
}

// --- Update ---

void GoBoardView::Update() {
    std::lock_guard lock(m_drawLock);
    if (m_content == nullptr) return;
    // Without a frame there is nothing to lay out or invalidate, so only the cache follows the
    // content and no drawer is made.
    if (m_frame.IsEmpty()) {
        RefreshCache();
        return;
    }
    if (OptionsChanged()) RelayoutIfNeeded();
    std::unique_ptr<Drawer> drawer(CreateDrawer(0));
    const ViewContent& content = *m_content;
    if (m_needsLayout) {
        Layout(m_frame, drawer.get());
        MarkAllDirty();
        m_needsLayout = false;
    }
    // A changed pattern or match frame can move every cell, so the orientation is recomputed and
    // all cells are marked before the cell loop asks for pixel positions.
    if (!(content.PatternPoints() == m_patternPoints) || !(content.MatchCoord() == m_matchCoord) ||
        !(content.PatternCoord() == m_patternCoord)) {
        m_patternPoints = content.PatternPoints();
        m_matchCoord = content.MatchCoord();
        m_patternCoord = content.PatternCoord();
        ComputeOrientation();
        MarkAllDirty();
        // A part of the board turned into other lines needs another grid.
        if (!(DisplayedLines() == m_displayRect)) {
            m_needsLayout = true;
            Layout(m_frame, drawer.get());
            Invalidate(m_frame.x, m_frame.y, m_frame.Right(), m_frame.Bottom(), true);
        }
    }
    if (content.Caption() != m_caption) {
        m_caption = content.Caption();
        m_captionChanged = true;
    }
    // This has to run before the cell loop. UnderCaption is among the bits whose change alone
    // causes no redraw, so cells that lose or gain the caption are redrawn only through the Dirty
    // bit set here, which the loop preserves.
    MarkCaptionCells();

    const bool stoneQuality = GetIntOption(kOptStoneQuality) != 0;
    const int cell = m_cellSize;
    ForEachCellOf(m_viewRect, [&](Point p) {
        const KvPoint at = PixelOfPoint(p);
        // Shadow bits take part in the comparison below, so with stone quality on, a stone that
        // appears or goes also gets the cells to its right and below drawn again.
        PointFlags f = (content.Flags(p) & ~kDerivedBits) | ShadowBits(p, stoneQuality) | PatternBit(p);
        if (IsUnderCaption(at.x, at.y)) {
            f |= UnderCaption;
            m_captionCells.Add(p);
        }
        PointFlags& cached = m_cachedFlags[p];
        // Whether the label came out shortened stays known until the cell is drawn again.
        if ((cached ^ f) & ~kUndrawnBits) cached = f | Dirty;
        else cached = f | (cached & (LabelShortened | Dirty));
        const String8& label = content.Label(p);
        if (label != m_cachedLabels[p]) {
            m_cachedLabels[p] = label;
            cached |= Dirty;
        }
        // A changed number goes straight on to the invalidation; with the number unchanged, a cell
        // that is not dirty is left alone.
        const int number = content.Number(p);
        if (number != m_cachedNumbers[p]) {
            m_cachedNumbers[p] = number;
            cached |= Dirty;
        } else if (!(cached & Dirty)) {
            return;
        }
        Invalidate(at.x, at.y, at.x + cell, at.y + cell, false);
        // The redraw has been requested by now, so the next Update does not ask for it again
        // unless something changes.
        cached &= ~Dirty;
    });
}

// --- Cache setters ---

void GoBoardView::SetCachedLabel(int point, const String8& label) {
    // An equal value leaves the cell clean, and a point outside the table is ignored. The label
    // set here lasts until Update or RefreshCache finds that the content's label differs and
    // copies it over.
    if (point < 0 || point >= kPointTableSize || m_cachedLabels[point] == label) return;
    m_cachedLabels[point] = label;
    m_cachedFlags[point] |= Dirty;
}

void GoBoardView::SetCachedNumber(int point, int number) {
    if (point < 0 || point >= kPointTableSize || m_cachedNumbers[point] == number) return;
    m_cachedNumbers[point] = number;
    m_cachedFlags[point] |= Dirty;
}

bool GoBoardView::CellHasHiddenLabelText(int point) const {
    if (point < 0 || point >= kPointTableSize) return false;
    // A label with a colon counts as having hidden text even if it was not shortened.
    return (m_cachedFlags[point] & LabelShortened) != 0 || m_cachedLabels[point].FindChar(':') >= 0;
}

// --- Bitmaps ---

bool GoBoardView::UseBitmap(int kind, Drawer* drawer, Bitmap*& slot) {
    // A drawer that draws back into the view while it makes a bitmap gets no bitmap.
    static thread_local bool running = false;
    // The flag is per thread, so only a nested call on the same thread is refused. The scope
    // object clears it on each way out, exceptions included; otherwise this thread would get no
    // more bitmaps.
    if (running || drawer == nullptr) return false;
    struct Running {
        Running() { running = true; }
        ~Running() { running = false; }
    } scope;
    if (drawer->IsPrinting()) return false;
    // A filled slot is reused without a check of its size, so the slots have to be emptied when
    // m_cellSize or m_captionHeight changes.
    if (slot != nullptr) return true;
    try {
        // The caption band spans the full board width at its own height; the other kinds are one
        // cell square.
        slot = kind == 17 ? drawer->CreateBitmap(17, 7, m_cellSize * m_boardSize, m_captionHeight)
                          : drawer->CreateBitmap(kind, 7, m_cellSize, m_cellSize);
    } catch (...) {
        String8 message("GoBoardView::UseBitmap ");
        message.AppendInt(kind);
        ReportError(0, message.Text(), "kvview", 2102);
        // The slot is still null after an exception, as it is when CreateBitmap answers null, so
        // the next call tries again. Until then the caller has to manage without a bitmap.
        return false;
    }
    return slot != nullptr;
}
