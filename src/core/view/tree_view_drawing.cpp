// What the game-tree pane draws: the current node's frame, each cell's connectors, number
// label, capsule, icons or thin slab, and the marker of a current node inside a run.

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/board/point.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/tree/property.h"
#include "core/tree/property_display.h"
#include "core/tree/property_ids.h"
#include "core/view/drawer.h"
#include "core/view/tree_view.h"

namespace {

// Drawing roles.
constexpr int kRoleBlack = 0;
constexpr int kRoleWhite = 1;
constexpr int kRoleFrameUnfocused = 19;
constexpr int kRoleConnector = 22;
constexpr int kRoleBlackCapsule = 23;
constexpr int kRoleEmptyCapsule = 46;
constexpr int kRoleFrameFocused = 51;

// Icon kinds.
constexpr int kIconBlackStone = 22;
constexpr int kIconWhiteStone = 23;
constexpr int kIconSquare = 24;
constexpr int kIconSetupMixed = 29;
constexpr int kIconSetupBlack = 30;
constexpr int kIconSetupWhite = 31;
// Kinds named after a property use its id, so DrawCell can pass an annotation's id straight to
// DrawIcon. The kinds with plain numbers must differ from those ids, or the switch there would
// have duplicate cases.
constexpr int kIconComment = kIdC;
constexpr int kIconNodeName = kIdN;
constexpr int kIconCheck = kIdCH;
constexpr int kIconHotspot = kIdHO;
constexpr int kIconDiagram = kIdFG;
constexpr int kIconCircle = 160;

// A node without a move counts as not black, so callers that only ask this treat it like a white
// one.
bool IsBlackMove(const Node* node) { return node->HasMove() && node->Move().GetPlayer() == kBlack; }

}  // namespace

// With the line at y 40, padding 2 and a band of 14, the icons start at 56; without the band at
// 42. DrawCell works out the same value step by step, so a change here has to be made there too,
// or connectors and icons drift apart.
int TreeView::IconTop(const TreeLine& line) const {
    return line.y + m_grid->padTop + (m_grid->ShowsBand(line) ? m_grid->bandHeight : 0);
}

// Cuts down to half points on such displays and to whole ones elsewhere: 7.7 becomes 7.5 or 7.
double TreeView::Align(double v) const { return m_halfPointAlign ? int(2 * v) / 2.0 : int(v); }

KvRect TreeView::CellBounds(const TreeCell& cell) const {
    const TreeGrid& g = *m_grid;
    const TreeLine& line = *cell.line;
    // The extra 16 pixels lie on the left only: a cell at x 100 with width 22 covers 84 up to, not
    // including, 122.
    int left = line.x + cell.x - 16, top = line.y;
    int right = left + cell.width + 16, bottom = top + line.rowHeight;  // exclusive
    const TreeCell* son = cell.next;
    // Sons are chained across lines: the first is the next cell of this line, and each further one
    // is the first cell of its brother's sibling line. Every connector ends in the middle of a
    // son's icon, so the box grows to hold that point; the 1 added keeps right and bottom
    // exclusive.
    while (son != nullptr) {
        const int ex = son->line->x + son->x + g.lead + g.iconSize / 2;
        const int ey = IconTop(*son->line) + g.iconSize / 2;
        left = std::min(left, ex);
        top = std::min(top, ey);
        right = std::max(right, ex + 1);
        bottom = std::max(bottom, ey + 1);
        son = son->sibling != nullptr ? son->sibling->first : nullptr;
    }
    return KvRect{left, top, right - left, bottom - top};
}

void TreeView::Draw(Drawer* drawer, int clipX, int clipY, int clipWidth, int clipHeight) {
    // Labels are measured again while drawing, so the font must be the size that Layout used, or
    // they would no longer fit the widths worked out there.
    drawer->SetFontSize(GetIntOption(kOptTreeFontSize));
    const TreeGrid& g = *m_grid;
    if (g.root == nullptr) return;
    // The frame first, so that the icons lie over it.
    if (const TreeCell* cell = g.CellOf(g.current)) {
        const KvRect r = g.NodeRectOf(*cell);
        drawer->FrameRect(r.x, r.y, r.x + r.width, r.y + r.height,
                          m_focusOnBoard ? kRoleFrameFocused : kRoleFrameUnfocused, 2);
    }
    DrawLineCells(drawer, g.root, KvRect{clipX, clipY, clipWidth, clipHeight});
    // Comes after all cells because the marker covers the slab of the current node.
    DrawRunMarker(drawer);
}

void TreeView::DrawLineCells(Drawer* drawer, const TreeLine* line, const KvRect& clip) {
    // Each cell, then the lines of its brothers, then the next cell: in that order the
    // lines below are drawn over their connectors as the tree's order has it.
    std::vector<const TreeCell*> stack{line->first};
    while (!stack.empty()) {
        const TreeCell* cell = stack.back();
        stack.pop_back();
        if (cell == nullptr) continue;
        // A cell outside the clip is skipped, but its next cell and its brothers are still walked,
        // since they may reach into the clip.
        if (CellBounds(*cell).Intersects(clip)) DrawCell(drawer, *cell, clip);
        // The stack gives back the last entry first, so the next cell is pushed before the
        // brother's line to be drawn after it. Null entries at the end of a line are dropped when
        // popped.
        stack.push_back(cell->next);
        if (cell->sibling != nullptr) stack.push_back(cell->sibling->first);
    }
}

void TreeView::DrawConnectors(Drawer* drawer, const TreeCell& cell, const KvRect& clip) {
    const TreeGrid& g = *m_grid;
    const int half = g.iconSize / 2;
    const int fromX = cell.line->x + cell.x + g.lead + half;
    const int fromY = IconTop(*cell.line) + half;
    for (const TreeCell* son = cell.next; son != nullptr;
         son = son->sibling != nullptr ? son->sibling->first : nullptr) {
        // The span below leaves one pixel around the line for the thicker pen: ends at x 10 and 30
        // give a start of 9 and a width of 23, so 9 to 31. A son on the same line has the same y,
        // and the 3 added keeps the height of its span from being zero.
        const int toX = son->line->x + son->x + g.lead + half, toY = IconTop(*son->line) + half;
        // A node with very many sons has as many connectors; only those near the clip.
        const KvRect span{std::min(fromX, toX) - 1, std::min(fromY, toY) - 1, std::abs(toX - fromX) + 3,
                          std::abs(toY - fromY) + 3};
        if (!span.Intersects(clip)) continue;
        // A son on the main line is on the root's line.
        drawer->DrawLine(fromX, fromY, toX, toY, kRoleConnector, son->line->isMain ? 2 : 1);
    }
}

void TreeView::DrawCell(Drawer* drawer, const TreeCell& cell, const KvRect& clip) {
    const TreeGrid& g = *m_grid;
    const TreeLine& line = *cell.line;
    const Node* node = cell.node;
    const int S = g.iconSize;
    // Connectors go first so that this cell's icon lies over their start; the sons are drawn later
    // and go over the ends.
    DrawConnectors(drawer, cell, clip);
    int x = line.x + cell.x;
    // Only a cell outside a run, or the first of one, has the lead before its icon. The rest of a
    // run follows without a gap.
    if (!cell.compressed || cell.IsFirstOfRun()) x += g.lead;
    int iconTop = line.y + g.padTop;
    if (g.ShowsBand(line)) {
        String8 text;
        g.LabelText(cell, text);
        if (!text.IsEmpty()) {
            int tw = 0, th = 0;
            drawer->MeasureText(text, tw, th);
            // A slab's label is centred on the slab's own width. With x 4, a slot of 14 and a text
            // 40 wide, the centred left would be -9 and is held at 1.
            const int slot = cell.IsSlab() ? cell.width : S;
            // Centred over the icon, but never out past the pane's left edge (the root's
            // figure name).
            const int left = std::max(x + slot / 2 - tw / 2, 1);
            const int top = iconTop + (S - th) / 2;
            // A pixel to spare on each side: a box exactly as wide as the text would make
            // the drawer cut a three-digit number ("123" to "23").
            drawer->DrawText(left - 1, top, left + tw + 1, top + th, text, 0, 0, kRoleBlack, 0, nullptr, nullptr);
        }
        // The band is passed even when this cell has no label, so that all icons of the line stay
        // at one height.
        iconTop += g.bandHeight;
    }
    if (cell.IsSlab()) {
        const int w = cell.width;
        // The slab is centred on the middle of the icon row. With width 4, icon size 14 and
        // iconTop 16, top is 20 and bottom 25, and the two bars lie on those rows. Nothing else of
        // the node is drawn on a slab.
        const int top = iconTop + S / 2 - (w + 2) / 2;
        const int bottom = top + w + 1;
        drawer->FillArea(x, top, x + w, bottom, IsBlackMove(node) ? kRoleBlack : kRoleWhite, 0);
        drawer->HorizontalBar(x, top, w, kRoleBlackCapsule, 1);
        drawer->HorizontalBar(x, bottom, w, kRoleBlackCapsule, 1);
        return;
    }
    const bool hasMove = node->HasMove();
    const bool black = IsBlackMove(node);
    const bool setup = node->HasProperty(kIdSetupGroup);
    const bool diagram = (g.flags & kTreeDiagrams) && node->HasProperty(kIdFG);
    const int marks = g.MarkCount(node);
    int contrast = kRoleBlack;
    // A move with at most one mark needs no capsule, because the mark fits on the stone. Anything
    // more, or a node without a move, gets a background for its row of icons.
    if (!hasMove || setup || diagram || marks > 1) {
        const int role = !hasMove ? kRoleEmptyCapsule : black ? kRoleBlackCapsule : kRoleWhite;
        // Marks are black on a white capsule and white on the others.
        contrast = role == kRoleWhite ? kRoleBlack : kRoleWhite;
        drawer->DrawEllipse(x, iconTop, S, role, 0, 0);
        // A capsule of one slot is its circle.
        if (cell.iconsWidth > S) {
            // Two end circles and a filled middle make the capsule. With x 10, icon size 14 and
            // iconsWidth 42, the circles start at 10 and 38, and the fill runs from 17 to 45
            // between their centres.
            drawer->DrawEllipse(x + cell.iconsWidth - S, iconTop, S, role, 0, 0);
            drawer->FillArea(x + S / 2, iconTop, x + cell.iconsWidth - S / 2, iconTop + S, role, 0);
        }
    }
    if (setup) {
        const bool ab = node->HasProperty(kIdAB), aw = node->HasProperty(kIdAW);
        // AW is tested first: without it the black icon is used, with both the mixed one, with AW
        // alone the white one.
        const int kind = !aw ? kIconSetupBlack : ab ? kIconSetupMixed : kIconSetupWhite;
        DrawIcon(drawer, kind, x, iconTop, contrast);
        x += S + g.iconGap;
    }
    if (diagram) {
        DrawIcon(drawer, kIconDiagram, x, iconTop, contrast);
        x += g.iconGap + S;
    }
    if (hasMove) {
        // The first mark goes on the stone.
        DrawIcon(drawer, black ? kIconBlackStone : kIconWhiteStone, x, iconTop, contrast);
        // Later marks may lie on the capsule beside the stone; it has the stone's colour, so the
        // same contrast suits both.
        contrast = black ? kRoleWhite : kRoleBlack;
    }
    // MarkCount has to agree with the marks listed below: a mark it leaves out is not drawn when
    // it is the only one, and the choice of a capsule above would be wrong.
    if (marks == 0) return;
    // x is left on the stone after the stone is drawn, so the first mark lands there and each one
    // moves x on by the width DrawIcon returns.
    auto mark = [&](int kind) { x += DrawIcon(drawer, kind, x, iconTop, contrast); };
    if (hasMove) {
        if (node->MovePoint() == kPass) mark(kIconCircle);
        if (node->MovePoint() == kResign) mark(kIconSquare);
        if (const Property* annotation = node->GetProperty(kIdMoveAnnotationGroup)) mark(annotation->Id());
    }
    if ((g.flags & kTreeComments) && node->HasProperty(kIdC)) mark(kIconComment);
    if ((g.flags & kTreeHotspots) && node->HasProperty(kIdHO)) mark(kIconHotspot);
    // Check marks have no option of their own and follow the hotspot bit.
    if ((g.flags & kTreeHotspots) && node->HasProperty(kIdCH)) mark(kIconCheck);
    if ((g.flags & kTreeNodeNames) && node->HasProperty(kIdN)) mark(kIconNodeName);
}

void TreeView::DrawRunMarker(Drawer* drawer) {
    const TreeGrid& g = *m_grid;
    const TreeCell* cell = g.CellOf(g.current);
    if (cell == nullptr || !cell->IsSlab()) return;
    const int w = cell->width;
    const int X = cell->line->x + cell->x;
    // One pixel above the slab's top as DrawCell works it out. A slab 4 wide fills 6 rows, so a
    // marker 8 across leaves one row above and below it and two columns on each side. No lead is
    // added to X, since a slab is never the first of its run.
    const int y = IconTop(*cell->line) + g.iconSize / 2 - (w + 2) / 2 - 1;
    const bool white = cell->node->HasMove() && cell->node->Move().GetPlayer() == kWhite;
    drawer->DrawEllipse(X - 2, y, w + 4, white ? kRoleWhite : kRoleBlack, white ? 1 : 0, kRoleBlack);
}

int TreeView::DrawIcon(Drawer* drawer, int kind, int x, int y, int contrast) {
    const int S = m_grid->iconSize;
    // The line icons are measured at twice the size and halved on half-point displays.
    const bool half = m_halfPointAlign;
    // With icon size 15 on a half-point display, shapes are worked out in 30 units, and at() turns
    // 5 of them into 2.5 pixels. Sizes below that start from M are in these units and must go
    // through at(), px() or thick() before they are drawn.
    const int M = half ? 2 * S : S;
    auto at = [&](int measure) { return half ? measure / 2.0 : double(measure); };
    auto px = [&](double base, int measure) { return int(Align(base + at(measure))); };
    // Thin strokes are kept at one pixel so that they don't vanish at small icon sizes.
    auto thick = [&](int measure) { return std::max(1, int(at(measure))); };
    auto line = [&](double x1, double y1, double x2, double y2, int w) {
        drawer->DrawLine(int(Align(x1)), int(Align(y1)), int(Align(x2)), int(Align(y2)), contrast, w);
    };
    switch (kind) {
        case kIconBlackStone: drawer->DrawEllipse(x, y, S, kRoleBlack, 0, 0); break;
        case kIconWhiteStone: drawer->DrawEllipse(x, y, S, kRoleWhite, 1, kRoleBlack); break;
        case kIconSquare: {
            // The rest of the division goes to the middle, which keeps the square centred: size 14
            // gives q 4 and a side of 6.
            const int q = S / 3, side = S - 2 * q;
            drawer->FillArea(x + q, y + q, x + q + side, y + q + side, contrast, 1);
            break;
        }
        case kIconSetupMixed:
        case kIconSetupBlack:
        case kIconSetupWhite: {
            // At size 14 the four stones are 5 across and start at 2 and 7. Sizes up to 5 would
            // give zero or less, and the result is held at 0.
            const int d = std::max(0, S / 2 - 2);
            const int h = S / 2;
            const bool firstWhite = kind == kIconSetupWhite, lastWhite = kind != kIconSetupBlack;
            // The first two places are the top left and bottom right, the last two the bottom left
            // and top right. The mixed icon therefore has black stones on one diagonal and white
            // ones on the other.
            const int xs[4] = {x + 2, x + h, x + 2, x + h}, ys[4] = {y + 2, y + h, y + h, y + 2};
            for (int i = 0; i < 4; ++i) {
                if (i < 2 ? firstWhite : lastWhite) {
                    drawer->DrawEllipse(xs[i], ys[i], d, kRoleWhite, 1, kRoleBlack);
                } else {
                    drawer->DrawEllipse(xs[i], ys[i], d, kRoleBlack, 0, 0);
                }
            }
            break;
        }
        case kIconComment: {
            // Four bars stand for lines of text. With M 14, T is 9, th and gap are 1, inset and
            // top are 3: bars 8 wide at rows 3, 5, 7 and 9. At M 2 the gap becomes -1, which puts
            // all four on one row.
            const int T = 2 * M / 3;
            const int th = std::max(1, T / 7);
            const int gap = (T - 4 * th) / 3;
            const int inset = (M - 7 * M / 12) / 2;
            const int top = (M - 4 * th - 3 * gap) / 2;
            for (int k = 0; k < 4; ++k) {
                drawer->HorizontalBar(px(x, inset), px(y, top + k * (gap + th)), int(at(M - 2 * inset)), contrast,
                                      thick(th));
            }
            break;
        }
        case kIconNodeName:
        case kIconCheck:
        case kIconHotspot: {
            // Deriving s from the margin keeps the box centred despite rounding: M 14 gives a
            // margin of 2 and a side of 10.
            const int m = (M - 2 * M / 3) / 2;
            const int s = M - 2 * m;
            const double X = x + at(m), Y = y + at(m), B = Y + at(s);
            if (kind == kIconNodeName) {
                const int a = int(0.15 * s);
                const int w = thick(std::max(1, s / 8));
                const double left = X + at(a), right = X + at(s - a);
                line(left, B, left, Y, w);
                line(left, Y, right, B, w);
                line(right, B, right, Y, w);
            } else if (kind == kIconCheck) {
                const int w = thick(std::max(1, s / 6));
                // With a side of 10 the short stroke runs 3 right and 3 down to the bottom edge,
                // and the long one rises from there to the top right corner.
                const double k = at(s / 3);
                line(X, B - k, X + k, B, w);
                line(X + k, B, X + at(s), Y, w);
            } else {
                // Two diagonals, drawn in from the corners by 0.15 of the side, and an upright
                // cross through the middle form a star of eight arms.
                const double h = at(s / 2), a = at(int(0.15 * s)), full = at(s);
                const int w = thick(std::max(1, s / 8));
                line(X + a, Y + a, X + full - a, Y + full - a, w);
                line(X + full - a, Y + a, X + a, Y + full - a, w);
                line(X + h, Y, X + h, Y + full, w);
                line(X, Y + h, X + full, Y + h, w);
            }
            break;
        }
        case kIdTE:
        case kIdBM:
        case kIdIT:
        case kIdDO: {
            String8 text;
            // When there is no text for the annotation nothing is drawn, but its slot is still
            // used up.
            if (MoveAnnotationMark(kind, 1, text)) {
                drawer->DrawText(x, y, x + S, y + S, text, 0, 0, contrast, 0, nullptr, nullptr);
            }
            break;
        }
        case kIconDiagram: {
            const int m = (M - M / 2) / 2;
            const int s = M - 2 * m;
            const double X = x + at(m), Y = y + at(m), h = at(s / 2), full = at(s);
            const int w = thick(std::max(1, s / 6));
            // Three lines each way make a grid of two by two squares: M 14 gives a side of 8 with
            // lines at 0, 4 and 8.
            for (double dx : {0.0, h, full}) line(X + dx, Y, X + dx, Y + full, w);
            for (double dy : {0.0, h, full}) line(X, Y + dy, X + full, Y + dy, w);
            break;
        }
        case kIconCircle: {
            const int q = S / 3;
            drawer->DrawEllipse(x + q, y + q, S - 2 * q, contrast, 1, kRoleBlack);
            break;
        }
        default: break;
    }
    // Every kind takes one full slot, an unknown one too, so the marks after it keep their places.
    return S;
}
