/*
 * Lays a game tree out as rows of cells. A line follows first sons from its starting node to the
 * end, and each further brother starts a line hung from the cell of the brother before it. Build
 * runs the steps in order: BuildLines makes the cells, Compress marks runs of plain moves,
 * LayoutWidths sets x and width, AssignRows needs both to pack lines into rows, and ComputeExtents
 * comes last. Cells and lines point at one another, so m_cells and m_lines must not move their
 * elements as they grow.
 */
#include "core/view/tree_grid.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <utility>

#include "core/board/point.h"
#include "core/record/diagram_nodes.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/view/drawer.h"

namespace {

constexpr int kLeftMargin = 5;
constexpr int kRightMargin = 5;
constexpr int kTopMargin = 2;
constexpr int kWidthLimit = 1000000;
constexpr int kDeepInRun = 10;

}  // namespace

// A branching cell breaks the run here, although Compress may mark it and the cells on both sides
// as compressed: neither it nor the cell after it is inside.
bool TreeCell::IsInsideRun() const {
    return compressed && prev != nullptr && prev->compressed && !prev->branches && next != nullptr &&
           next->compressed && !branches;
}

int TreeCell::RunLength() const {
    if (!compressed) return 0;
    int length = 1;
    for (const TreeCell* c = prev; c != nullptr && c->compressed; c = c->prev) ++length;
    for (const TreeCell* c = next; c != nullptr && c->compressed; c = c->next) ++length;
    return length;
}

bool TreeCell::IsDeepInRun(int n) const {
    if (keep) return false;
    const TreeCell* before = prev;
    const TreeCell* after = next;
    for (int i = 0; i < n; ++i) {
        if (before == nullptr || before->keep || after == nullptr || after->keep) return false;
        before = before->prev;
        after = after->next;
    }
    return true;
}

TreeGrid::TreeGrid(GamesTab* tab, ViewData* viewData) : tab(tab), viewData(viewData) {}

void TreeGrid::Clear() {
    rowCount = 0;
    root = nullptr;
    m_lines.clear();
    m_cells.clear();
}

// Takes any node of the tree and lays out from its root; a null node leaves the grid empty.
// Without a drawer no text is measured, so labels add no width.
void TreeGrid::Build(Node* node, Drawer* drawer) {
    Clear();
    current = node;
    Node* rootNode = node != nullptr ? node->Root() : nullptr;
    if (rootNode == nullptr) return;
    root = BuildLines(rootNode);
    if (flags & kTreeCompress) {
        for (TreeLine& line : m_lines) Compress(&line);
    }
    LayoutWidths(root, kLeftMargin, kWidthLimit, drawer);
    AssignRows();
    ComputeExtents();
}

// IsPlain, Compress and CellWidth all go by this count. With comments switched on, a commented
// pass gives 2 and so is no longer plain.
int TreeGrid::MarkCount(const Node* node) const {
    int count = 0;
    if (node->HasMove()) {
        const Point p = node->MovePoint();
        if (p == kPass) ++count;
        if (p == kResign) ++count;
        if (node->HasProperty(kIdMoveAnnotationGroup)) ++count;
    }
    if ((flags & kTreeComments) && node->HasProperty(kIdC)) ++count;
    if ((flags & kTreeHotspots) && node->HasProperty(kIdHO)) ++count;
    if ((flags & kTreeHotspots) && node->HasProperty(kIdCH)) ++count;
    if ((flags & kTreeNodeNames) && node->HasProperty(kIdN)) ++count;
    return count;
}

int TreeGrid::LeadingIcons(const Node* node) const {
    int count = node->HasProperty(kIdSetupGroup) ? 1 : 0;
    if ((flags & kTreeDiagrams) && node->HasProperty(kIdFG)) ++count;
    return count;
}

// One mark still leaves a move plain, because CellWidth gives a move the same single slot with no
// mark or one. Compress then sets keep, so such a cell stays at icon width within the run.
bool TreeGrid::IsPlain(const Node* node) const {
    return node->HasMove() && !node->IsRoot() && !node->HasProperty(kIdSetupGroup) &&
           !((flags & kTreeDiagrams) && node->HasProperty(kIdFG)) && MarkCount(node) < 2;
}

TreeLine* TreeGrid::BuildLines(Node* rootNode) {
    // Each entry starts a line at a node; `owner` is the cell of the node's previous
    // brother (null for the root), `father` the cell of their father.
    struct Start {
        Node* node;
        TreeCell* owner;
        TreeCell* father;
    };
    std::vector<Start> stack{{rootNode, nullptr, nullptr}};
    TreeLine* rootLine = nullptr;
    while (!stack.empty()) {
        const Start start = stack.back();
        stack.pop_back();
        TreeLine& line = m_lines.emplace_back();
        line.isMain = start.owner == nullptr;
        if (start.owner != nullptr) {
            // With sons A, B and C, A stays in the father's line, B's line hangs from A's cell and
            // C's from B's first cell, so all three start at the same x in LayoutWidths.
            start.owner->sibling = &line;
        } else {
            rootLine = &line;
        }
        // prev ends at the start of the line, but father leads back into the line above, so
        // numbering carries on into a variation.
        TreeCell* father = start.father;
        TreeCell* previous = nullptr;
        for (Node* node = start.node; node != nullptr; node = node->FirstSon()) {
            TreeCell& cell = m_cells.emplace_back();
            cell.line = &line;
            cell.node = node;
            Node* son = node->FirstSon();
            cell.branches = son != nullptr && son->NextBrother() != nullptr;
            cell.prev = previous;
            if (previous != nullptr) {
                previous->next = &cell;
            } else {
                line.first = &cell;
            }
            // Node::MoveNumber(true, true) from the father's counts: a walk that has
            // counted a move stops at the first MN; the first counted move is the
            // nearest one that is not a pass.
            const int mn = node->GetInt(kIdMN);
            const int counted = node->HasMove() ? 1 : 0;
            // A move with MN 50 gets 1 + 49 = 50 and its son 51. If that son is a pass, its
            // chainCount is 51 while its moveNumber stays 50, and the next move is 52.
            cell.chainCount = counted + (mn != 0 ? mn - 1 : (father != nullptr ? father->chainCount : 0));
            const bool countsFirst = node->HasMove() && node->MovePoint() != kPass;
            cell.moveNumber = countsFirst ? cell.chainCount : (father != nullptr ? father->moveNumber : 0);
            // A root's brothers are other games, not variations.
            Node* brother = node->IsRoot() ? nullptr : node->NextBrother();
            if (brother != nullptr) stack.push_back({brother, &cell, father});
            previous = &cell;
            father = &cell;
        }
    }
    return rootLine;
}

void TreeGrid::Compress(TreeLine* line) {
    int run = 0;
    for (TreeCell* cell = line->first; cell != nullptr; cell = cell->next) {
        const Node* node = cell->node;
        const bool plain = IsPlain(node);
        const bool startsVariation = cell->prev != nullptr ? cell->prev->branches : !line->isMain;
        cell->keep = !node->HasMove() || node->IsRoot() || cell->branches || startsVariation ||
                     node->HasProperty(kIdSetupGroup) || ((flags & kTreeDiagrams) && node->HasProperty(kIdFG)) ||
                     MarkCount(node) > 0;
        run = plain ? run + 1 : 0;
        // A run needs two plain moves: the second marks the first as well. Plain, plain, setup,
        // plain compresses the first two and leaves the last alone.
        if (plain && run >= 2) {
            cell->compressed = true;
            if (run == 2) cell->prev->compressed = true;
        }
    }
}

bool TreeGrid::ShowsBand(const TreeLine& line) const {
    return line.isMain ? (flags & kTreeNumberMain) != 0 : (flags & kTreeNumberVariations) != 0;
}

// Branching cells and line ends always show theirs. In a run, so do kept cells inside it, and
// other cells only at multiples of 50 with ten cells without keep on each side; a number marked as
// crowded is left out.
bool TreeGrid::ShowsMoveNumber(const TreeCell& cell) const {
    if (cell.branches || cell.next == nullptr) return true;
    if (!cell.compressed || cell.numberCrowded) return false;
    if (cell.keep) return cell.IsInsideRun();
    return cell.IsDeepInRun(kDeepInRun) && cell.moveNumber % 50 == 0;
}

void TreeGrid::LabelText(const TreeCell& cell, String8& text) const {
    text.Clear();
    if (!ShowsBand(*cell.line)) return;
    // A figure label takes the place of the move number. The test does not look at kTreeDiagrams,
    // so the name shows even when that flag is off, unless the cell lies inside a run.
    if (!cell.IsInsideRun() && cell.node->HasProperty(kIdFG)) {
        text = cell.node->FigureName();
        AppendDiagramMoveRange(cell.node, text, true, true);
        return;
    }
    if (ShowsMoveNumber(cell)) text.AppendInt(cell.moveNumber);
}

int TreeGrid::LabelWidth(const TreeCell& cell, Drawer* drawer) const {
    if (drawer == nullptr || !ShowsBand(*cell.line)) return 0;
    String8 text;
    LabelText(cell, text);
    if (text.IsEmpty()) return 0;
    int width = 0, height = 0;
    drawer->MeasureText(text, width, height);
    return width;
}

int TreeGrid::CellWidth(TreeCell& cell, int thinWidth, Drawer* drawer) const {
    if (cell.compressed) {
        cell.iconsWidth = iconSize;
        if (cell.IsFirstOfRun()) return iconSize + lead;
        if (cell.IsInsideRun()) return cell.keep ? iconSize : thinWidth;
        return std::max(trail + iconSize, LabelWidth(cell, drawer));
    }
    const Node* node = cell.node;
    const int leading = LeadingIcons(node);
    const int marks = MarkCount(node);
    // A move takes one slot with no mark or one, and a node with nothing to show also gets one. A
    // move with a setup icon needs 1 + 1 = 2, a setup node without a move just its icon and marks.
    const int slots = node->HasMove() || leading == 0 ? leading + std::max(1, marks) : leading + marks;
    cell.iconsWidth = slots * (iconSize + iconGap);
    int width = lead + cell.iconsWidth + trail;
    if (ShowsBand(*cell.line)) width = std::max(width, LabelWidth(cell, drawer) + iconGap);
    return width;
}

void TreeGrid::LeaveOutCrowdedNumbers(TreeLine& line, Drawer* drawer) const {
    if (drawer == nullptr || !ShowsBand(line)) return;
    constexpr int kLabelGap = 2;
    struct Span {
        int left, right;
        bool optional;
        TreeCell* cell;
    };
    std::vector<Span> spans;
    for (TreeCell* cell = line.first; cell != nullptr; cell = cell->next) {
        // Cleared first, because LabelText gives no number inside a run for a cell still marked as
        // crowded.
        cell->numberCrowded = false;
        String8 text;
        LabelText(*cell, text);
        if (text.IsEmpty()) continue;
        int tw = 0, th = 0;
        drawer->MeasureText(text, tw, th);
        // Where TreeView::DrawCell centres the label, with its pixel to spare each side.
        int x = cell->x;
        if (!cell->compressed || cell->IsFirstOfRun()) x += lead;
        const int slot = cell->IsSlab() ? cell->width : iconSize;
        // Positions count from the line's x. The lower bound keeps the label from starting left of
        // 0 in the whole tree: with line.x 5, left is at least -5.
        const int left = std::max(x + slot / 2 - tw / 2, 1 - line.x) - 1;
        const bool figure = !cell->IsInsideRun() && cell->node->HasProperty(kIdFG);
        const bool optional = cell->compressed && !cell->branches && cell->next != nullptr && !figure;
        spans.push_back({left, left + tw + 2, optional, cell});
    }
    // The labels every line shows (branches, ends, figures) stay; a run's number is left
    // out when it would touch one of them or the number shown before it.
    int lastRight = INT32_MIN / 2;
    size_t nextKept = 0;
    for (const Span& span : spans) {
        if (!span.optional) {
            lastRight = std::max(lastRight, span.right);
            continue;
        }
        while (nextKept < spans.size() &&
               (spans[nextKept].optional || spans[nextKept].right + kLabelGap <= span.left)) {
            ++nextKept;
        }
        // Taken from left to right, so of two numbers that touch the earlier one stays. With the
        // gap of 2, a number at 40 to 60 needs the label before it to end by 38 and the next fixed
        // one to start at 62 or later.
        const bool crowded = span.left < lastRight + kLabelGap ||
                             (nextKept < spans.size() && spans[nextKept].left < span.right + kLabelGap);
        if (crowded) {
            span.cell->numberCrowded = true;
        } else {
            lastRight = span.right;
        }
    }
}

void TreeGrid::LayoutWidths(TreeLine* first, int x, int limit, Drawer* drawer) {
    std::vector<std::pair<TreeLine*, int>> work{{first, x}};
    while (!work.empty()) {
        auto [line, lineX] = work.back();
        work.pop_back();
        int thin = iconSize <= 11 ? 3 : 4;
        for (;;) {
            line->x = lineX;
            line->width = 0;
            for (TreeCell* cell = line->first; cell != nullptr; cell = cell->next) {
                cell->width = CellWidth(*cell, thin, drawer);
                cell->x = cell->prev != nullptr ? cell->prev->x + cell->prev->width : 0;
                line->width += cell->width;
            }
            // Only compressed lines have thin cells to shrink, so without kTreeCompress another
            // round would change nothing. Each line starts again at 3 or 4 and stops at 1 even
            // when it is still too wide.
            if (!(flags & kTreeCompress) || line->x + line->width <= limit || thin <= 1) break;
            --thin;
        }
        LeaveOutCrowdedNumbers(*line, drawer);
        // The lines below start at the x of their first brother's cell.
        for (TreeCell* cell = line->first; cell != nullptr; cell = cell->next) {
            if (cell->sibling != nullptr) work.emplace_back(cell->sibling, line->x + cell->x);
        }
    }
}

int TreeGrid::RowHeight(int row) const {
    // Row 0 holds the main line alone: other lines start no further left, so AssignRows never
    // finds room before it.
    const bool band = row == 0 ? (flags & kTreeNumberMain) != 0 : (flags & kTreeNumberVariations) != 0;
    return iconSize + padTop + padBottom + (band ? bandHeight : 0);
}

int TreeGrid::RowTop(int row) const {
    if (row <= 0) return kTopMargin;
    return kTopMargin + RowHeight(0) + (row - 1) * RowHeight(1);
}

int TreeGrid::TotalHeight() const { return rowCount == 0 ? kTopMargin : RowTop(rowCount); }

void TreeGrid::AssignRows() {
    // The starts of the rows (the leftmost x taken in each) never fall from one row to
    // the next, so they are kept as runs of equal starts, keyed by the start, each with
    // its first row: finding the first row that a line clears is one search, and a
    // placement merges the runs it lowers.
    std::map<int, int> runs;
    rowCount = 0;
    // With iconSize 20 and the main line from 5 to 205, a variation at 150 with width 60 opens row
    // 1 (runs 5:0, 150:1). One at 50 with width 60 clears 10 + 110 = 120, which is below 150, so
    // it joins row 1 and the runs become 5:0, 50:1.
    std::vector<TreeLine*> stack{root};
    while (!stack.empty()) {
        TreeLine* line = stack.back();
        stack.pop_back();
        const int x = line->x;
        const int clear = iconSize / 2 + line->x + line->width;
        auto found = runs.upper_bound(clear);
        int row;
        if (found != runs.end()) {
            row = found->second;
            const int start = found->first;
            auto after = std::next(found);
            const int runEnd = after == runs.end() ? rowCount : after->second;
            auto lowered = runs.upper_bound(x);
            const int from = lowered->second;
            runs.erase(lowered, after);
            // The rows below in the same run keep their start, so that run now begins one row
            // further down.
            if (runEnd - row > 1) runs.emplace(start, row + 1);
            runs.emplace(x, from);  // kept when a run of start x ends just above
        } else {
            row = rowCount++;
            auto lowered = runs.upper_bound(x);
            const int from = lowered == runs.end() ? row : lowered->second;
            runs.erase(lowered, runs.end());
            runs.emplace(x, from);
        }
        line->row = row;
        line->y = RowTop(row);
        line->rowHeight = RowHeight(row);
        for (TreeCell* cell = line->first; cell != nullptr; cell = cell->next) {
            // The rightmost variation is popped first, so those further left can still fit before
            // it in its row.
            if (cell->sibling != nullptr) stack.push_back(cell->sibling);
        }
    }
}

void TreeGrid::ComputeExtents() {
    // Lines are built after the line of their first brother, so from the back every
    // line's lower lines are done before it.
    for (auto line = m_lines.rbegin(); line != m_lines.rend(); ++line) {
        int extent = line->width;
        int sum = 0;
        for (const TreeCell* cell = line->first; cell != nullptr; cell = cell->next) {
            sum += cell->width;
            if (cell->sibling != nullptr) extent = std::max(extent, sum + cell->sibling->extent);
        }
        line->extent = extent;
    }
}

int TreeGrid::ContentWidth() const { return root != nullptr ? root->extent + kRightMargin : 0; }

// Looks through the cells one by one, so the cost grows with the tree. Null when the node has no
// cell; a cell found lives until the next Clear or Build.
TreeCell* TreeGrid::CellOf(const Node* node) const {
    if (node == nullptr) return nullptr;
    for (const TreeCell& cell : m_cells) {
        if (cell.node == node) return const_cast<TreeCell*>(&cell);
    }
    return nullptr;
}

Node* TreeGrid::NodeAt(int x, int y) const {
    if (root == nullptr || rowCount == 0 || y < kTopMargin) return nullptr;
    int row = 0;
    // The inverse of RowTop: with the first row 40 high and the others 30, y 75 gives 1 + (75 -
    // 42) / 30 = 2, whose top is 72.
    if (y >= kTopMargin + RowHeight(0)) row = 1 + (y - kTopMargin - RowHeight(0)) / RowHeight(1);
    if (row >= rowCount) return nullptr;
    std::vector<const TreeLine*> stack{root};
    while (!stack.empty()) {
        const TreeLine* line = stack.back();
        stack.pop_back();
        // A line lies in a lower row than the one it hangs from, so lines on the wanted row or
        // below it need no further descent.
        if (line->row == row) {
            for (const TreeCell* cell = line->first; cell != nullptr; cell = cell->next) {
                const int left = line->x + cell->x;
                if (x >= left && x < left + cell->width) return cell->node;
            }
        } else if (line->row < row) {
            for (const TreeCell* cell = line->first; cell != nullptr; cell = cell->next) {
                if (cell->sibling != nullptr) stack.push_back(cell->sibling);
            }
        }
    }
    return nullptr;
}

KvRect TreeGrid::NodeRectOf(const TreeCell& cell) const {
    KvRect rect{cell.line->x + cell.x, cell.line->y, cell.width, cell.line->rowHeight};
    if (cell.compressed) {
        // The first cell of a run shifts right by half of lead and the last one left; a cell
        // inside, which can be 1 pixel wide, gets 2 more on each side.
        if (cell.IsFirstOfRun()) {
            rect.x += lead / 2;
        } else if (cell.IsInsideRun()) {
            rect.x -= 2;
            rect.width += 4;
        } else {
            rect.x -= lead / 2;
        }
    }
    return rect;
}

KvRect TreeGrid::InvalidationRectOf(const TreeCell& cell) const {
    const KvRect r = NodeRectOf(cell);
    return KvRect{r.x - 2, r.y - 3, r.width + 4, r.height + 5};
}
