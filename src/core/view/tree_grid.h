#pragma once
// The layout of the game-tree pane: one TreeLine per line of the tree (a node and its
// chain of first sons) and one TreeCell per node. The main line sits alone in row 0;
// every other line is placed in the first row below whose taken part it clears, and is
// joined to its father by a connector. Runs of plain moves can be squeezed into thin
// slabs. All coordinates are pixels of the laid-out tree, y downward.
//
// Trees from files may be as wide (100,000 sons of one node) or as deep as the reader
// takes, so every walk here goes through an explicit stack, never through recursion.

#include <deque>
#include <map>
#include <vector>

#include "core/base/string8.h"
#include "core/board/go_move.h"
#include "core/view/kv_geometry.h"

class Drawer;
class GamesTab;
class Node;
class ViewData;
struct TreeLine;

// Option bits of the grid.
constexpr int kTreeCompress = 0x001;
constexpr int kTreeComments = 0x002;
constexpr int kTreeHotspots = 0x004;
constexpr int kTreeLabels = 0x008;
constexpr int kTreeCoords = 0x010;
constexpr int kTreeDiagrams = 0x020;
constexpr int kTreeFind = 0x040;
constexpr int kTreeNumberMain = 0x080;
constexpr int kTreeNumberVariations = 0x100;
constexpr int kTreeNodeNames = 0x200;

struct TreeCell {
    TreeLine* line = nullptr;
    Node* node = nullptr;
    bool compressed = false;
    bool keep = true;
    bool branches = false;  // the node has two or more sons
    TreeCell* next = nullptr;
    TreeCell* prev = nullptr;
    TreeLine* sibling = nullptr;  // the line of the node's next brother
    int width = 0;
    int x = 0;  // relative to the line's x
    int iconsWidth = 0;
    int moveNumber = 0;  // Node::MoveNumber(true, true), worked out along the lines
    int chainCount = 0;  // the same count for a walk that has already counted a move
    bool numberCrowded = false;  // a run's number left out: it would touch another label

    // Compressed, between compressed neighbours, the one before without branches and
    // none itself: a cell in the middle of a run.
    bool IsInsideRun() const;
    // Inside a run without a full icon: drawn as a thin slab.
    bool IsSlab() const { return IsInsideRun() && !keep; }
    bool IsFirstOfRun() const { return compressed && (prev == nullptr || !prev->compressed || prev->branches); }
    // The cell and its compressed neighbours on both sides; 0 for a cell not compressed.
    int RunLength() const;
    // A cell without a full icon with n cells on each side none of which keeps one.
    bool IsDeepInRun(int n) const;
};

struct TreeLine {
    TreeCell* first = nullptr;
    bool isMain = false;
    int width = -1;
    int rowHeight = 0;
    int x = -1;
    int y = -1;
    int row = -1;
    int extent = 0;  // the line and the lines below it, from its x

    int RightEdge(int margin) const { return margin + x + width; }
};

class TreeGrid {
public:
    TreeGrid(GamesTab* tab, ViewData* viewData);
    TreeGrid(const TreeGrid&) = delete;
    TreeGrid& operator=(const TreeGrid&) = delete;

    // Forgets the lines and cells, keeps the settings.
    void Clear();
    // Builds the lines for the game of the node and lays them out: cells, widths, rows.
    // The drawer measures the labels in its current font.
    void Build(Node* node, Drawer* drawer);

    // --- Queries of the layout ---
    bool HasLayout() const { return root != nullptr && root->first != nullptr; }
    // The cell of the node; null when the node has none in this layout.
    TreeCell* CellOf(const Node* node) const;
    // The node whose cell holds the point; null for empty space.
    Node* NodeAt(int x, int y) const;
    KvRect NodeRectOf(const TreeCell& cell) const;
    // The node rectangle moved 2 left and 3 up, 4 wider and 5 higher: what a change of
    // the current node draws again.
    KvRect InvalidationRectOf(const TreeCell& cell) const;
    int RowTop(int row) const;
    int RowHeight(int row) const;
    int TotalHeight() const;
    // The root line's extent plus the right margin; 0 without a root line.
    int ContentWidth() const;
    bool ShowsBand(const TreeLine& line) const;
    // The label over a cell: the FG text with its move range, or the move number.
    void LabelText(const TreeCell& cell, String8& text) const;
    bool ShowsMoveNumber(const TreeCell& cell) const;
    int MarkCount(const Node* node) const;
    int LeadingIcons(const Node* node) const;
    bool IsPlain(const Node* node) const;
    // Every line in the order of building (a line before the lines of its cells' brothers).
    const std::deque<TreeLine>& Lines() const { return m_lines; }

    // --- Texts that serve no drawing of the view ---
    void MoveText(Node* node, String8& text, bool flag) const;
    void MoveLabelText(CodedMove move, String8& text, int mode, int number, Node* node) const;
    void PointLabelText(int point, String8& text, int mode, int number, int boardSize) const;

    GamesTab* tab;
    ViewData* viewData;
    Node* current = nullptr;
    TreeLine* root = nullptr;
    int flags = 0;
    int iconSize = 14;
    int iconGap = 0;
    int padTop = 2;
    int lead = 4;
    int trail = 4;
    int padBottom = 2;
    int bandHeight = 14;
    int rowCount = 0;

private:
    TreeLine* BuildLines(Node* rootNode);
    void Compress(TreeLine* line);
    void LayoutWidths(TreeLine* line, int x, int limit, Drawer* drawer);
    int CellWidth(TreeCell& cell, int thinWidth, Drawer* drawer) const;
    void AssignRows();
    void ComputeExtents();
    int LabelWidth(const TreeCell& cell, Drawer* drawer) const;
    // Leaves out the numbers inside runs that would be drawn over another label of the
    // line (a run of commented moves keeps a full icon, narrower than its number).
    void LeaveOutCrowdedNumbers(TreeLine& line, Drawer* drawer) const;

    std::deque<TreeLine> m_lines;
    std::deque<TreeCell> m_cells;
};
