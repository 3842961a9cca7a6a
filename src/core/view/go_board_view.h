#pragma once
// GoBoardView: the portable board view. It draws one ViewContent through a Drawer and
// keeps, per cell, the flag word, label and shade number it last showed, so that after a
// change of content only the changed cells are asked to be drawn again. It lays the board
// out in the frame it is given (cell size, margins, coordinates, origin) and shows it in
// one of eight orientations when a pattern match asks for one.
//
// The platform subclass invalidates rectangles of its view and makes a drawer for each
// pass; the view deletes the drawers it asks for. Main thread only; the two locks guard
// the cache and geometry (m_drawLock) and the bitmaps and single cells (m_bitmapLock),
// always taken in that order.
//
// Cells are drawn strictly inside their own square (labels and shadows are clipped to
// it), so a repaint of some cells gives the same pixels as a repaint of all.

#include <mutex>

#include "core/base/local_coord.h"
#include "core/base/point_rect.h"
#include "core/base/point_set.h"
#include "core/base/string8.h"
#include "core/board/point.h"
#include "core/view/drawer.h"
#include "core/view/kv_geometry.h"
#include "core/view/point_flags.h"
#include "core/view/view_content.h"

using CriticalSection = std::recursive_mutex;

class GoBoardView {
public:
    // Attaches itself to the content and fills its cache from it; the geometry waits for
    // the first Layout.
    explicit GoBoardView(ViewContent& content);
    // Detaches itself from a content that still names it.
    virtual ~GoBoardView();

    GoBoardView(const GoBoardView&) = delete;
    GoBoardView& operator=(const GoBoardView&) = delete;

    // Brings the cache up to the content and invalidates exactly the cells whose flag
    // word (in a bit that is drawn), label or shade number changed; the whole frame after
    // a change of layout.
    virtual void Update();
    // Draws the cells and coordinates that meet the dirty rectangle, clipped to it; an
    // empty rectangle stands for the whole view.
    virtual void DrawAll(Drawer* drawer, const KvRect& dirty);
    virtual void Reserved1() {}
    // One cell, layer by layer, with its top-left pixel at (x, y).
    virtual void DrawPoint(Drawer* drawer, int x, int y, int point, PointFlags flags, int number,
                           const String8& label);
    // Computes the geometry for the frame; the drawer (may be null) measures texts and
    // makes the bitmaps. An empty frame keeps the old geometry.
    virtual void Layout(const KvRect& frame, Drawer* drawer);
    // Asks the platform view to draw the rectangle again; whole when it is the frame.
    virtual void Invalidate(int x1, int y1, int x2, int y2, bool whole) = 0;
    // A new drawer owned by the caller; flag is always 0.
    virtual Drawer* CreateDrawer(int flag) = 0;

    // --- The layers of a cell ---
    virtual void DrawBackground(Drawer* drawer, int x, int y, PointFlags flags, int number, int point,
                                const String8& label, int role);
    virtual void DrawBoardEdge(Drawer* drawer, int x, int y, PointFlags flags, int point, int role);
    virtual void DrawGridLines(Drawer* drawer, int x, int y, PointFlags flags, int point, const String8& label);
    virtual void DrawSmallMarks(Drawer* drawer, int x, int y, PointFlags flags);
    virtual void DrawMarkBit33(Drawer* drawer, int x, int y);
    virtual void DrawSmallStone(Drawer* drawer, int x, int y, int colour);
    virtual void DrawMarkBit42(Drawer* drawer, int x, int y);
    virtual void DrawDeadStoneMark(Drawer* drawer, int x, int y, PointFlags flags);
    virtual void DrawTriangle(Drawer* drawer, int colour, int x, int y);
    virtual void DrawMarkX(Drawer* drawer, int colour, int x, int y);
    virtual void DrawDiamond(Drawer* drawer, int colour, int x, int y);
    virtual void DrawSquare(Drawer* drawer, int colour, int x, int y);
    virtual void DrawDashedFrame(Drawer* drawer, int x, int y);
    virtual void DrawRedCross(Drawer* drawer, int x, int y);
    virtual void Reserved2() {}
    // The caption below the board; nothing draws it on screen.
    virtual void DrawCaption(Drawer* drawer);

    // --- Content ---
    // Shows another content; the old one is detached and the new one takes the cache.
    // Answers the previous content.
    ViewContent* SetContent(ViewContent& content);
    // The own content becomes a copy of the other, then Update.
    void CopyContentFrom(const ViewContent& other);
    // The content is being destroyed: the view keeps its cache and stops reading it.
    void ForgetContent(const ViewContent& content);
    void RefreshCache();

    // --- Layout ---
    // The layout is out of date: first layout, another size or shown lines, or a changed
    // option of the board's look.
    bool OptionsChanged() const;
    // Invalidates the frame and lays out again when needed.
    void RelayoutIfNeeded();
    // The orientation from the content's pattern and match frames.
    void ComputeOrientation();

    // --- Geometry ---
    // Whether the pixel lies on the grid. The point (when asked) is the content point
    // of the cell, the pixel first clamped into the grid.
    bool PointAtPixel(int x, int y, int* point) const;
    Point DisplayPointOf(Point p) const;
    Point ContentPointOf(Point q) const;
    // The top-left pixel of the cell where the content point is drawn.
    KvPoint PixelOfPoint(Point p) const;
    // (x, y, cell - 1, cell - 1) of the point's cell; false for the null point.
    bool CellRectOfPoint(Point p, KvRect& rect) const;
    // The grid with a band of the line unit on every side.
    KvRect GridFrame() const;
    KvRect CaptionRect() const;
    int CaptionTop() const;
    // Shown columns and rows: the view rectangle as the orientation turns it.
    int Columns() const { return m_displayRect.Width(); }
    int Rows() const { return m_displayRect.Height(); }
    // Cell size plus the line unit in the first and last displayed column (row).
    int EdgeCellWidth(int column) const;
    int EdgeCellHeight(int row) const;

    // --- Drawing helpers ---
    // True when the slot holds a bitmap of the kind at the cell size, made now when
    // needed. False while another call is running, when printing and when the drawer
    // cannot make it.
    bool UseBitmap(int kind, Drawer* drawer, Bitmap*& slot);
    void SetPrintFont(Drawer* drawer, int size);
    int ShadowOffset() const;
    static int MarkColorRoleOfFlags(PointFlags flags);
    void SetCachedLabel(int point, const String8& label);
    void SetCachedNumber(int point, int number);
    bool CellHasHiddenLabelText(int point) const;
    int MeasureCaptionHeight(Drawer* drawer);
    void DrawBigCross(Drawer* drawer, int x, int y, int role);

    // --- Data ---
    ViewContent* m_content;         // not owned; null once the content is gone
    ViewContent* m_initialContent;  // the content given at construction
    mutable CriticalSection m_drawLock;
    mutable CriticalSection m_bitmapLock;
    // Last shown state per cell, with the cache-only bits of the flag words.
    PointFlags m_cachedFlags[kPointTableSize] = {};
    String8 m_cachedLabels[kPointTableSize];
    int m_cachedNumbers[kPointTableSize] = {};
    int m_boardSize = 19;
    int m_orientation = 0;  // 0..7, plus 8 with colours swapped
    unsigned m_starLines = 0;
    int m_hoshi9 = 0;
    int m_hoshi13 = 0;
    int m_starRadius = 0;
    int m_fontSize = 0;
    int m_coordType = 0;
    bool m_showCoordinates = false;
    bool m_showCaption = false;
    bool m_oneColour = false;  // every stone white
    bool m_needsLayout = true;
    bool m_firstLayout = true;
    PointRect m_viewRect;     // content lines shown
    PointRect m_displayRect;  // the same lines as the orientation shows them
    String8 m_caption;
    String8 m_text2;
    int m_captionWidth = 0;
    bool m_captionChanged = false;
    int m_cellSize = 1;
    int m_unit = 1;
    int m_margin = 1;
    int m_coordWidth = 0;
    int m_coordHeight = 0;
    int m_captionHeight = 0;
    KvPoint m_origin;
    KvRect m_frame;
    LocalCoord m_patternCoord;
    LocalCoord m_matchCoord;
    PointSet m_patternPoints;
    static constexpr int kBitmapKinds = 18;
    Bitmap* m_bitmaps[kBitmapKinds] = {};  // owned, by kind
    int m_offBoardRole = 1;

protected:
    void FreeBitmaps();
    void MarkAllDirty();
    // The displayed lines for the current view rectangle and orientation.
    PointRect DisplayedLines() const;
    // The cache-only shadow bits and the pattern bit of a content point.
    PointFlags ShadowBits(Point p, bool stoneQuality) const;
    PointFlags PatternBit(Point p) const;
    // Recomputes the derived bits of every shown cell's cached word.
    void RefreshDerivedBits();
    // Caption cells: marks the cells under the caption box.
    void MarkCaptionCells();
    bool IsUnderCaption(int x, int y) const;
    // The displayed lines of the grid (1..size) whose cells, with the edge band where
    // they have one, meet the rectangle.
    void LinesMeeting(const KvRect& rect, bool columns[kBoardGridWidth + 1], bool rows[kBoardGridWidth + 1]) const;
    // Content and displayed points of the current orientation and size, looked up.
    void RebuildPointTables();
    void DrawCoordinates(Drawer* drawer, const KvRect& dirty);
    void DrawCellContents(Drawer* drawer, int x, int y, int point, PointFlags flags, const String8& label);

    bool m_cellClipped = false;  // DrawPoint has clipped to the cell being drawn
    PointSet m_captionCells;     // the cells that hold UnderCaption
    Point m_shownPoint[kPointTableSize] = {};
    Point m_contentPoint[kPointTableSize] = {};
    int m_tablesFor = -1;  // orientation and size the tables hold, -1 when none
};
