// The game-tree pane without a platform: the layout of real trees read from SGF texts,
// compression, the reactions to options and to a change of node, hit testing and the
// mouse, the drawing of each kind of cell through the recording drawer, and trees far
// too wide or deep for recursion.

#include "core/view/tree_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../command/command_fixture.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/settings/text_lookup.h"
#include "recording_drawer.h"

namespace {

// Writes down what the view asks of its platform.
class RecordingTreeView : public TreeView {
public:
    using TreeView::TreeView;
    // Kept as text, with " whole" at the end when the flag is set, so a test can compare the
    // requests and their order in one go.
    void Invalidate(int x1, int y1, int x2, int y2, bool whole) override {
        invalidated.push_back(RecordingDrawer::Rect(x1, y1, x2, y2) + (whole ? " whole" : ""));
    }
    Drawer* CreateDrawer() override {
        // The tests use this count as the sign of a new layout: one more drawer means the tree was
        // laid out again, none means it was left as it stood.
        ++drawers;
        return new RecordingDrawer();
    }
    void SetContentSize(int width, int height) override { contentSize = {0, 0, width, height}; }
    void ScrollRectToVisible(const KvRect& rect) override { scrolls.push_back(rect); }
    // Called just before the action under test, so that the lists hold its effects alone. The
    // content size stays, since it is the latest state and not a list of events.
    void Forget() {
        invalidated.clear();
        scrolls.clear();
        drawers = 0;
    }
    // Draws everything into a fresh recording drawer.
    std::unique_ptr<RecordingDrawer> DrawAll() {
        auto drawer = std::make_unique<RecordingDrawer>();
        // A clip of 2^30 covers the trees drawn this way and still leaves room in an int for
        // adding offsets to its edges.
        Draw(drawer.get(), 0, 0, 1 << 30, 1 << 30);
        return drawer;
    }

    std::vector<std::string> invalidated;
    std::vector<KvRect> scrolls;
    KvRect contentSize;
    int drawers = 0;
};

std::string RectText(const KvRect& r) {
    return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

class TreeViewTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        tab = NewTab();
    }
    void TearDown() override {
        // The view was built on the tab, so it has to go before the fixture takes down what it
        // made.
        view.reset();
        CommandTest::TearDown();
    }
    // Loads the game and shows its root (or the node at the path of first-son steps).
    RecordingTreeView& Show(const std::string& sgf) {
        Load(tab, sgf);
        view = std::make_unique<RecordingTreeView>(tab);
        view->ShowNode(tab->Record().CurrentNode());
        // The reference dies with the next Show or view.reset(), because both destroy the view it
        // points into.
        return *view;
    }
    // Climbs from the current node, so it still finds the root after a test has moved through the
    // game.
    Node* Root() const { return tab->Record().CurrentNode()->Root(); }
    // The node must be in the layout of the present view; a cell reference taken earlier does not
    // outlive a new layout or a new view.
    const TreeCell& CellOf(const Node* node) const {
        const TreeCell* cell = view->Grid().CellOf(node);
        EXPECT_NE(cell, nullptr);
        return *cell;
    }
    // An empty string means that the cell shows no label, which several tests rely on to collect
    // just the visible ones.
    std::string Label(const Node* node) const {
        String8 text;
        view->Grid().LabelText(CellOf(node), text);
        return text.Text();
    }
    // Zero steps give the node itself, and a line that ends too early gives null.
    static Node* Down(Node* node, int steps) {
        for (int i = 0; i < steps && node != nullptr; ++i) node = node->FirstSon();
        return node;
    }
    // Makes a line of moves, six characters each, going along the rows; even indexes are Black's.
    // Index 40 gives column 40 % 19 = 2 and row 40 / 19 = 2, so ";B[cc]". A different start
    // therefore avoids points used elsewhere in the same game, and an odd start begins with White.
    static std::string Moves(int count, int start = 0) {
        std::string text;
        for (int i = start; i < start + count; ++i) {
            const char col = char('a' + i % 19), row = char('a' + (i / 19) % 19);
            text += std::string(";") + (i % 2 ? "W[" : "B[") + col + row + "]";
        }
        return text;
    }

    GamesTab* tab = nullptr;
    std::unique_ptr<RecordingTreeView> view;
};

TEST_F(TreeViewTest, RootAloneIsOneCellLabelledZero) {
    RecordingTreeView& v = Show("(;SZ[19])");
    const TreeGrid& g = v.Grid();
    ASSERT_TRUE(g.HasLayout());
    EXPECT_EQ(g.rowCount, 1);
    EXPECT_EQ(g.root->first->next, nullptr);
    EXPECT_EQ(g.root->row, 0);
    EXPECT_EQ(g.root->rowHeight, 32);  // icon 14, 2 above, 2 below, band 14
    // The first row starts at y 2, so one row of 32 ends at 34.
    EXPECT_EQ(g.TotalHeight(), 34);
    EXPECT_EQ(Label(Root()), "0");
    // The root's cell starts at x 5 and is 22 wide, which gives 27.
    EXPECT_EQ(v.contentSize, (KvRect{0, 0, 27, 34}));
}

TEST_F(TreeViewTest, BrothersTakeRowsBelowEachOthersVariations) {
    // Move 1 has three sons; the second son has a variation of its own.
    RecordingTreeView& v = Show("(;SZ[19];B[aa](;W[ba];B[ca])(;W[bb](;B[cb])(;B[db]))(;W[bc]))");
    Node* first = Down(Root(), 2);
    Node* second = first->NextBrother();
    Node* third = second->NextBrother();
    // This is B[db], a brother inside the second son's own line. It takes row 2 and so pushes the
    // third son, though a son of move 1, down to row 3.
    Node* secondVariation = second->FirstSon()->NextBrother();
    EXPECT_EQ(CellOf(first).line->row, 0);
    EXPECT_EQ(CellOf(second).line->row, 1);
    EXPECT_EQ(CellOf(secondVariation).line->row, 2);
    EXPECT_EQ(CellOf(third).line->row, 3);
    // The first son sits in the middle of the main line, so its x is the line's plus its own. The
    // others begin lines of their own, and those lines start at that same x.
    const int x = CellOf(first).line->x + CellOf(first).x;
    EXPECT_EQ(CellOf(second).line->x, x);
    EXPECT_EQ(CellOf(third).line->x, x);
    EXPECT_EQ(v.Grid().rowCount, 4);

    // Connectors from move 1: 2 pixels to its main-line son, 1 to the others.
    const auto drawn = v.DrawAll();
    const TreeCell& one = CellOf(Down(Root(), 1));
    // The centre of move 1's icon: 4 of lead and half of 14 across, then 2 above, the band of 14
    // and half an icon down.
    const int fromX = one.line->x + one.x + 4 + 7, fromY = one.line->y + 2 + 14 + 7;
    std::vector<std::string> fromMoveOne;
    for (const std::string& line : drawn->Calls("line")) {
        // rfind with position 0 tests for a prefix, so this keeps the connectors that start at the
        // centre of move 1.
        if (line.rfind(RecordingDrawer::Pos(fromX, fromY) + "-", 0) == 0) fromMoveOne.push_back(line);
    }
    ASSERT_EQ(fromMoveOne.size(), 3u);
    EXPECT_NE(fromMoveOne[0].find("r22 w2"), std::string::npos) << fromMoveOne[0];
    EXPECT_NE(fromMoveOne[1].find("r22 w1"), std::string::npos) << fromMoveOne[1];
    EXPECT_NE(fromMoveOne[2].find("r22 w1"), std::string::npos) << fromMoveOne[2];
}

struct RunCase {
    const char* name;
    int iconSize;
    // The width expected of a slab at this icon size.
    int thin;
};

TEST_F(TreeViewTest, RunsOfPlainMovesBecomeSlabs) {
    const RunCase cases[] = {{"icon 14", 14, 4}, {"icon 11", 11, 3}};
    for (const RunCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the view is made, so that its first layout already uses this size.
        SetIntOption(kOptTreeIconSize, c.iconSize);
        SetIntOption(kOptTreeNumberVariations, 1);
        // 30 plain moves after a branch at move 1; the 15th carries a comment.
        std::string line = Moves(30, 40);
        // Six characters a move put offset 90 right behind the 15th move, so the comment belongs
        // to that one and not to the 16th.
        line.insert(15 * 6, "C[note]");
        tab = NewTab(kTabGames, false, c.name);
        Show("(;SZ[19];B[aa](;W[ba])(" + line + "))");
        // Two steps down is W[ba], the main-line son; its brother is the first move of the run.
        Node* start = Down(Root(), 2)->NextBrother();
        const TreeCell& first = CellOf(start);
        // The first move of a variation belongs to the run but keeps its icon, with 4 pixels more
        // than the icon's width.
        EXPECT_TRUE(first.compressed && first.keep);
        EXPECT_EQ(first.width, c.iconSize + 4);
        std::vector<std::string> labels;
        Node* node = start;
        for (int i = 1; i <= 30; ++i, node = node->FirstSon()) {
            SCOPED_TRACE(i);
            const TreeCell& cell = CellOf(node);
            EXPECT_TRUE(cell.compressed);
            const std::string label = Label(node);
            if (!label.empty()) labels.push_back(std::to_string(i) + ":" + label);
            if (i == 15) {
                EXPECT_EQ(cell.width, c.iconSize) << "the commented move keeps its icon";
            } else if (i > 1 && i < 30) {
                EXPECT_TRUE(cell.IsSlab());
                EXPECT_EQ(cell.width, c.thin);
            }
            if (i == 30) {
                // The last cell has to hold its number as well: 4 + 14 = 18 and 4 + 11 = 15 both
                // give way to the minimum of 20.
                EXPECT_EQ(cell.width, std::max(4 + c.iconSize, 20));
            }
        }
        // The run starts at move 2, so its 15th move is number 16 and its 30th is number 31. The
        // first one keeps its icon but shows no number.
        EXPECT_EQ(labels, (std::vector<std::string>{"15:16", "30:31"}));
        view.reset();
    }
    // Options outlive the view and the tab, so the usual values are put back for the tests that
    // follow.
    SetIntOption(kOptTreeIconSize, 14);
    SetIntOption(kOptTreeNumberVariations, 0);
}

TEST_F(TreeViewTest, LongRunsShowEveryFiftiethMove) {
    Show("(;SZ[19]" + Moves(200) + ")");
    std::vector<std::string> labels;
    for (Node* node = Root(); node != nullptr; node = node->FirstSon()) {
        const std::string label = Label(node);
        if (!label.empty()) labels.push_back(label);
    }
    // Move 200 is both a multiple of fifty and the end of the line, yet it must be listed once.
    // The root's "0" gives way as soon as moves follow it.
    EXPECT_EQ(labels, (std::vector<std::string>{"50", "100", "150", "200"}));
    // Three digits are drawn whole: the box the text is centred in has room to spare.
    const auto drawn = view->DrawAll();
    std::vector<std::string> texts;
    // Cuts off the box in front of the first quote, leaving the text and its colour, so the
    // comparison does not depend on positions.
    for (const std::string& call : drawn->Calls("text")) texts.push_back(call.substr(call.find('\'')));
    EXPECT_EQ(texts, (std::vector<std::string>{"'50' r0", "'100' r0", "'150' r0", "'200' r0"}));
    // Without compression every move has its icon and only the end its number.
    SetIntOption(kOptTreeCompress, 0);
    // The option was changed first, so the new tab and view start with compression off.
    tab = NewTab(kTabGames, false, "plain");
    view.reset();
    Show("(;SZ[19]" + Moves(200) + ")");
    EXPECT_FALSE(CellOf(Down(Root(), 50)).compressed);
    EXPECT_EQ(Label(Down(Root(), 50)), "");
    EXPECT_EQ(Label(Down(Root(), 200)), "200");
    SetIntOption(kOptTreeCompress, 1);
}

// A run of commented moves keeps an icon per move, narrower than two-digit numbers: a
// number that would touch the one before it or a label every line shows is left out; no
// label starts left of the pane.
TEST_F(TreeViewTest, NumbersInARunOfCommentedMovesNeverOverlap) {
    std::string line;
    for (int i = 0; i < 24; ++i) {
        // Rows start at c, which keeps these moves clear of aa and ab played before them.
        const char col = char('a' + i % 19), row = char('c' + i / 19);
        line += std::string(";") + (i % 2 ? "W[" : "B[") + col + row + "]C[note " + std::to_string(i) + "]";
    }
    // The root's figure name is wider than the root's icon.
    Show("(;SZ[19]FG[257:Figure 1];B[aa];W[ab]" + line + ")");
    const auto drawn = view->DrawAll();
    struct Box {
        int left, right;
        std::string text;
    };
    std::vector<Box> boxes;
    for (const std::string& call : drawn->Calls("text")) {
        // "x1,y1-x2,y2 'text' rN"
        int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        // Reads just the four corners in front of the text; fewer than four numbers would mean
        // that the format of the log has changed.
        ASSERT_EQ(std::sscanf(call.c_str(), "%d,%d-%d,%d", &x1, &y1, &x2, &y2), 4) << call;
        boxes.push_back({x1, x2, call.substr(call.find('\''))});
    }
    // The overlap check compares neighbours, so it needs the labels from left to right, whatever
    // order they were drawn in.
    std::sort(boxes.begin(), boxes.end(), [](const Box& a, const Box& b) { return a.left < b.left; });
    // With too few labels the overlap check below would pass without proving much.
    ASSERT_GE(boxes.size(), 5u);
    EXPECT_NE(boxes.front().text.find("Figure 1"), std::string::npos) << boxes.front().text;
    EXPECT_GE(boxes.front().left, 0) << "the figure name starts inside the pane";
    for (size_t i = 1; i < boxes.size(); ++i) {
        EXPECT_LE(boxes[i - 1].right, boxes[i].left) << boxes[i - 1].text << " and " << boxes[i].text;
    }
    // The end of the line keeps its number.
    EXPECT_EQ(boxes.back().text, "'26' r0");
}

TEST_F(TreeViewTest, MoveNumbersFollowMNAndSkipTrailingPasses) {
    // The layout's numbers are held against the node's own count where plain counting goes wrong:
    // MN[10] changes the number in mid-line, one branch ends in two passes, and two variations
    // must go on from their father's number and not from the line above.
    Show("(;SZ[19];B[aa];W[bb]MN[10];B[cc](;W[];B[])(;W[dd])(;W[ee];B[ff]))");
    Node* third = Down(Root(), 3)->LastSon();
    for (Node* node : {Down(Root(), 1), Down(Root(), 2), Down(Root(), 3), Down(Root(), 4), Down(Root(), 5),
                       Down(Root(), 3)->FirstSon()->NextBrother(), third, third->FirstSon()}) {
        EXPECT_EQ(CellOf(node).moveNumber, node->MoveNumber(true, true));
    }
}

TEST_F(TreeViewTest, OptionsLayTheTreeOutAgain) {
    RecordingTreeView& v = Show("(;SZ[19];B[aa](;W[ba])(;W[bb]))");
    // Without the number band a row is the icon of 14 with 2 above and 2 below.
    EXPECT_EQ(v.Grid().RowHeight(1), 18);
    v.Forget();
    SetIntOption(kOptTreeNumberVariations, 1);
    EXPECT_EQ(v.drawers, 1);
    EXPECT_TRUE(v.scrolls.empty());
    EXPECT_EQ(v.Grid().RowHeight(0), 32);
    EXPECT_EQ(v.Grid().RowHeight(1), 32);
    // Row 1 starts below the full height of row 0, after the 2 pixels at the top: y 34.
    EXPECT_EQ(CellOf(Down(Root(), 2)->NextBrother()).line->y, 2 + 32);
    // The loop needs the option ids from the first to the last to follow each other without a gap.
    // The notification alone must cause the new layout, since no value is changed here.
    for (int id = kOptTreeNumberMain; id <= kOptTreeIconSize; ++id) {
        SCOPED_TRACE(id);
        v.Forget();
        NotifyOptionChanged(id);
        EXPECT_EQ(v.drawers, 1);
        EXPECT_TRUE(v.scrolls.empty());
        // One request for the whole pane is enough after a new layout; more would repaint it
        // twice.
        ASSERT_EQ(v.invalidated.size(), 1u);
        EXPECT_NE(v.invalidated[0].find("whole"), std::string::npos);
    }
    v.Forget();
    // This option must leave the view alone altogether: no layout and no repaint.
    SetIntOption(kOptTreeFontSize, 20);
    EXPECT_EQ(v.drawers, 0);
    EXPECT_TRUE(v.invalidated.empty());
    SetIntOption(kOptTreeFontSize, 12);
    SetIntOption(kOptTreeNumberVariations, 0);
}

TEST_F(TreeViewTest, ShowNodeDrawsTwoNodesAndScrolls) {
    RecordingTreeView& v = Show("(;SZ[19]" + Moves(5) + ")");
    Node* target = Down(Root(), 3);
    const KvRect oldRect = v.Grid().NodeRectOf(CellOf(Root()));
    const KvRect newRect = v.Grid().NodeRectOf(CellOf(target));
    v.Forget();
    v.ShowNode(target);
    // The area is the node's rectangle grown by 2 to the left, 3 upwards, 4 in total width and 5
    // in total height; the last pixel is included, hence the -1. A rectangle at 10,10 of 22x18
    // gives 8,7 to 33,29.
    auto inval = [](const KvRect& r) {
        return RecordingDrawer::Rect(r.x - 2, r.y - 3, r.x - 2 + r.width + 4 - 1, r.y - 3 + r.height + 5 - 1);
    };
    // The new node comes first and the old one second; the rest of the pane is not repainted.
    EXPECT_EQ(v.invalidated, (std::vector<std::string>{inval(newRect), inval(oldRect)}));
    ASSERT_EQ(v.scrolls.size(), 1u);
    // Scrolling keeps some surroundings in sight: 20 pixels on either side, 9 above and 8 below.
    EXPECT_EQ(RectText(v.scrolls[0]),
              RectText({newRect.x - 20, newRect.y - 9, newRect.width + 40, newRect.height + 17}));
    // The tree has not changed, so moving to another node must not cost a layout.
    EXPECT_EQ(v.drawers, 0);
    EXPECT_EQ(v.Grid().current, target);
    // A node outside the layout scrolls to the corner.
    v.Forget();
    v.ScrollToNode(nullptr);
    EXPECT_EQ(RectText(v.scrolls.at(0)), "0,0 1x1");
}

TEST_F(TreeViewTest, ContentFollowsTheViewAndTheTree) {
    RecordingTreeView& v = Show("(;SZ[19]" + Moves(10) + ")");
    const int width = v.Grid().ContentWidth();
    v.SetViewRect({0, 0, 800, 200});
    // The content is never smaller than the view, so the empty part of a large pane still belongs
    // to it.
    EXPECT_EQ(v.contentSize, (KvRect{0, 0, 800, 200}));
    v.SetViewRect({0, 0, 20, 20});
    // In a view smaller than the tree in both directions the content keeps the tree's full size,
    // which leaves something to scroll.
    EXPECT_EQ(v.contentSize, (KvRect{0, 0, width, v.Grid().TotalHeight()}));
}

TEST_F(TreeViewTest, HitTestsFindEveryNodeAndNothingElse) {
    RecordingTreeView& v = Show("(;SZ[19];B[aa](;W[ba];B[ca]C[x])(;W[bb](;B[cb])(;B[db]AB[ee]AW[ff]))(;W[bc]))");
    const TreeGrid& g = v.Grid();
    int cells = 0;
    for (const TreeLine& line : g.Lines()) {
        for (const TreeCell* cell = line.first; cell != nullptr; cell = cell->next, ++cells) {
            const int cx = line.x + cell->x + cell->width / 2, cy = line.y + line.rowHeight / 2;
            EXPECT_EQ(g.NodeAt(cx, cy), cell->node);
        }
    }
    // The root and its seven descendants; a smaller count would mean that the loop had passed over
    // a line.
    EXPECT_EQ(cells, 8);
    // Misses on four sides: left of the first cell, which starts at x 5, then far to the right,
    // below the last row, and above the first row, which starts at y 2.
    EXPECT_EQ(g.NodeAt(1, 10), nullptr);
    EXPECT_EQ(g.NodeAt(2000, 10), nullptr);
    EXPECT_EQ(g.NodeAt(10, g.TotalHeight() + 5), nullptr);
    EXPECT_EQ(g.NodeAt(10, 0), nullptr);
}

TEST_F(TreeViewTest, PressesFocusTheBoardAndDragsFollowThePointer) {
    RecordingTreeView& v = Show("(;SZ[19]" + Moves(6) + ")");
    const TreeGrid& g = v.Grid();
    auto centre = [&](Node* node) {
        const TreeCell& cell = CellOf(node);
        return KvPoint{cell.line->x + cell.x + cell.width / 2, cell.line->y + cell.line->rowHeight / 2};
    };
    // Drops the calls made while loading, because the list is compared as a whole below.
    ui->Clear();
    // Empty space: the board takes focus, nothing else happens.
    v.MouseDown(centre(Down(Root(), 2)).x, g.TotalHeight() + 40);
    EXPECT_EQ(ui->calls, (std::vector<std::string>{"FocusPane(tab,14)"}));
    EXPECT_FALSE(v.IsTracking());
    EXPECT_EQ(tab->Record().CurrentNode(), Root());
    // The pointer is over a node now, but a drag counts only after a press that hit one.
    v.MouseDragged(centre(Down(Root(), 3)).x, centre(Down(Root(), 3)).y);
    EXPECT_EQ(tab->Record().CurrentNode(), Root()) << "a drag from empty space selects nothing";

    // From a node the drag goes from node to node.
    KvPoint at = centre(Down(Root(), 1));
    v.MouseDown(at.x, at.y);
    EXPECT_TRUE(v.IsTracking());
    EXPECT_EQ(tab->Record().CurrentNode(), Down(Root(), 1));
    // Skips a node and then goes back, so the selection must come from the pointer's position and
    // not from stepping along the line.
    for (int i : {2, 4, 3}) {
        at = centre(Down(Root(), i));
        v.MouseDragged(at.x, at.y);
        EXPECT_EQ(tab->Record().CurrentNode(), Down(Root(), i));
    }
    v.MouseUp();
    EXPECT_FALSE(v.IsTracking());
    at = centre(Down(Root(), 5));
    v.MouseDragged(at.x, at.y);
    // The release ended the tracking, so the drag over move 5 leaves move 3 current.
    EXPECT_EQ(tab->Record().CurrentNode(), Down(Root(), 3));
}

// One node drawn alone (compression off, so that it keeps its icon), its calls as the
// recording drawer writes them, without connectors, frame and labels.
struct DrawCase {
    const char* name;
    const char* sgf;  // the second node is the one drawn
    int iconSize;
    // In drawing order: the lists are compared whole, so what lies on top must come later.
    std::vector<std::string> expected;
};

// Smaller marks are centred in the icon: the pass mark of size 6 has (14 - 6) / 2 = 4 on each
// side, so it starts at 31 + 4 = 35 and 4 + 4 = 8. At icon size 4 the setup stones shrink to size
// 0, and their calls are still expected.
TEST_F(TreeViewTest, CellsDrawTheirIcons) {
    // Without the number band, move 1's icons start at x 5 + 22 (the root's cell) + 4
    // (lead), y 2 + 2; at icon size 4 at x 5 + 12 + 4, y 2 + 1.
    const DrawCase cases[] = {
        {"black move with a comment", "(;SZ[19];B[aa]C[c])", 14,
         {"ellipse 31,4 s14 r0 w0 l0", "hbar 34,7 l8 r1 t1", "hbar 34,9 l8 r1 t1", "hbar 34,11 l8 r1 t1",
          "hbar 34,13 l8 r1 t1"}},
        {"black move with a comment and a hotspot", "(;SZ[19];B[aa]C[c]HO[1])", 14,
         {"ellipse 31,4 s14 r23 w0 l0", "ellipse 45,4 s14 r23 w0 l0", "area 38,4-52,18 r23",
          "ellipse 31,4 s14 r0 w0 l0", "hbar 34,7 l8 r1 t1", "hbar 34,9 l8 r1 t1", "hbar 34,11 l8 r1 t1",
          "hbar 34,13 l8 r1 t1", "line 48,7-56,15 r1 w1", "line 56,7-48,15 r1 w1", "line 52,6-52,16 r1 w1",
          "line 47,11-57,11 r1 w1"}},
        {"empty node", "(;SZ[19];N[name])", 14, {"ellipse 31,4 s14 r46 w0 l0"}},
        {"black and white setup", "(;SZ[19];AB[aa]AW[bb])", 14,
         {"ellipse 31,4 s14 r46 w0 l0", "ellipse 33,6 s5 r0 w0 l0", "ellipse 38,11 s5 r0 w0 l0",
          "ellipse 33,11 s5 r1 w1 l0", "ellipse 38,6 s5 r1 w1 l0"}},
        {"pass", "(;SZ[19];B[])", 14, {"ellipse 31,4 s14 r0 w0 l0", "ellipse 35,8 s6 r1 w1 l0"}},
        {"interesting white move", "(;SZ[19];W[aa]IT[])", 14,
         {"ellipse 31,4 s14 r1 w1 l0", "text 31,4-45,18 '!?' r0"}},
        {"setup at icon size 4", "(;SZ[19];AB[aa]AW[bb])", 4,
         {"ellipse 21,3 s4 r46 w0 l0", "ellipse 23,5 s0 r0 w0 l0", "ellipse 23,5 s0 r0 w0 l0",
          "ellipse 23,5 s0 r1 w1 l0", "ellipse 23,5 s0 r1 w1 l0"}},
        {"comment at icon size 4", "(;SZ[19];B[aa]C[c])", 4,
         {"ellipse 21,3 s4 r0 w0 l0", "hbar 22,3 l2 r1 t1", "hbar 22,4 l2 r1 t1", "hbar 22,5 l2 r1 t1",
          "hbar 22,6 l2 r1 t1"}},
    };
    // A lone move keeps its icon only without compression, and without numbers on the main line
    // there is no band to shift the icon down.
    SetIntOption(kOptTreeCompress, 0);
    SetIntOption(kOptTreeNumberMain, 0);
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        SetIntOption(kOptTreeIconSize, c.iconSize);
        tab = NewTab(kTabGames, false, "draw");
        view.reset();
        Show(c.sgf);
        const TreeCell& cell = CellOf(Down(Root(), 1));
        RecordingDrawer drawer;
        const KvRect b = view->CellBounds(cell);
        // Only this cell meets a clip of its own inner part.
        view->Draw(&drawer, b.x + 16 + 4, cell.line->y + 3, 2, 2);
        std::vector<std::string> drawn;
        for (const std::string& line : drawer.log) {
            // The frame, the connectors and the root's circle are not the cell's icons.
            if (line.rfind("frame", 0) == 0 || line.rfind("ellipse 9,", 0) == 0) continue;
            // Connectors carry r22. The lines of the hotspot's star carry r1 and must stay in the
            // list.
            if (line.rfind("line", 0) == 0 && line.find("r22") != std::string::npos) continue;
            drawn.push_back(line);
        }
        EXPECT_EQ(drawn, c.expected);
    }
    SetIntOption(kOptTreeIconSize, 14);
    SetIntOption(kOptTreeCompress, 1);
    SetIntOption(kOptTreeNumberMain, 1);
}

TEST_F(TreeViewTest, ResignationShowsASquareOnTheStone) {
    SetIntOption(kOptTreeCompress, 0);
    SetIntOption(kOptTreeNumberMain, 0);
    RecordingTreeView& v = Show("(;SZ[19];B[tt])");
    // A resignation is not written in SGF; the move is set as the engine would.
    Node* move = Down(Root(), 1);
    // The move is changed behind the view's back, so TreeRefresh has to follow before the drawing
    // can show it.
    move->StoreMove(GoMove(kResign, kBlack));
    v.TreeRefresh();
    const auto drawn = v.DrawAll();
    // A square of 6 centred in the icon: 31 + 4 = 35 across, and 2 + 2 + 4 = 8 down without the
    // number band.
    EXPECT_TRUE(drawn->Has("area 35,8-41,14 r1")) << "the small square on the stone";
    SetIntOption(kOptTreeCompress, 1);
    SetIntOption(kOptTreeNumberMain, 1);
}

TEST_F(TreeViewTest, TheCurrentNodeInARunIsMarkedAndFramed) {
    RecordingTreeView& v = Show("(;SZ[19]" + Moves(40) + ")");
    Node* inRun = Down(Root(), 20);
    // The record moves there, and tells the view through the games array.
    v.Forget();
    tab->GoToNode(inRun, true, -1);
    ASSERT_EQ(v.Grid().current, inRun);
    EXPECT_EQ(v.drawers, 0) << "moving does not lay the tree out";
    const TreeCell& cell = CellOf(inRun);
    // Being current does not turn a slab back into an icon; otherwise each step through a run
    // would shift the cells after it.
    ASSERT_TRUE(cell.IsSlab());
    const KvRect r = v.Grid().NodeRectOf(cell);
    EXPECT_EQ(r.width, cell.width + 4);
    auto drawn = v.DrawAll();
    const std::string frame = "frame " + RecordingDrawer::Rect(r.x, r.y, r.x + r.width, r.y + r.height);
    // The frame comes first in the log, so the cells are drawn over it.
    EXPECT_EQ(drawn->log.at(0), frame + " r51 w2");
    // Move 20 is White's: a white circle with a black outline, over everything.
    const int X = cell.line->x + cell.x, y = cell.line->y + 2 + 14 + 7 - (cell.width + 2) / 2 - 1;
    EXPECT_EQ(drawn->log.back(), "ellipse " + RecordingDrawer::Pos(X - 2, y) + " s" +
                                     std::to_string(cell.width + 4) + " r1 w1 l0");
    // Losing the focus changes the colour of the frame, from r51 to r19, and leaves its place and
    // width.
    v.SetFocusOnBoard(false);
    drawn = v.DrawAll();
    EXPECT_EQ(drawn->log.at(0), frame + " r19 w2");
}

TEST_F(TreeViewTest, TreeRemovingForgetsTheNodes) {
    RecordingTreeView& v = Show("(;SZ[19]" + Moves(3) + ")");
    // Announces the removal without carrying it out. The view must drop the layout and the current
    // node at once, because the cells point to nodes that are about to go.
    v.TreeRemoving(Root(), 0);
    EXPECT_FALSE(v.Grid().HasLayout());
    EXPECT_EQ(v.Grid().current, nullptr);
    EXPECT_EQ(v.DrawAll()->log.size(), 0u);
    // The nodes still exist here, so showing one of them builds the layout anew.
    v.ShowNode(Down(Root(), 2));
    EXPECT_TRUE(v.Grid().HasLayout());
}

TEST_F(TreeViewTest, MoveAndPointTexts) {
    RecordingTreeView& v = Show("(;SZ[19];B[cc]LB[cc:A];W[])");
    // PointLabelText is given no node, so the label A can be found only while the node that
    // carries it is current.
    tab->GoToNode(Down(Root(), 1), true, -1);
    const TreeGrid& g = v.Grid();
    const Point cc = Down(Root(), 1)->MovePoint();
    struct TextCase {
        const char* name;
        std::string text;
        std::string expected;
    };
    auto moveText = [&](Node* node, bool flag) {
        // Starts with old text, so an empty result proves that MoveText clears what it is given.
        String8 text("old");
        g.MoveText(node, text, flag);
        return std::string(text.Text());
    };
    auto pointText = [&](int point, int mode, int number) {
        String8 text;
        g.PointLabelText(point, text, mode, number, 19);
        return std::string(text.Text());
    };
    auto labelText = [&](CodedMove move, Node* node) {
        String8 text;
        g.MoveLabelText(move, text, 0, 0, node);
        return std::string(text.Text());
    };
    // The point cc is the third column and the third row from the top, so it reads C and 19 - 2 =
    // 17. The texts for passing and resigning are looked up by id, which keeps the cases
    // independent of the language.
    const TextCase cases[] = {
        {"a move", moveText(Down(Root(), 1), true), "C17"},
        {"no move asked", moveText(Down(Root(), 1), false), ""},
        {"the root has none", moveText(Root(), true), ""},
        {"a label on the board", pointText(cc, 0, 12), "A"},
        {"labels left out", pointText(cc, 1, 12), "12 (C17)"},
        {"no number", pointText(cc, 1, 0), "C17"},
        {"no point", pointText(kNullPoint, 1, 3), ""},
        {"pass", labelText(CodedMove(kPass, kWhite), Down(Root(), 2)), GetLangText(3064).Text()},
        {"Black resigns", labelText(CodedMove(kResign, kBlack), nullptr), GetLangText(3253).Text()},
        {"White resigns", labelText(CodedMove(kResign, kWhite), nullptr), GetLangText(3254).Text()},
        {"a move's label", labelText(CodedMove(cc, kBlack), Down(Root(), 1)), "A"},
    };
    for (const TextCase& c : cases) EXPECT_EQ(c.text, c.expected) << c.name;
}

TEST_F(TreeViewTest, RunLengthCountsTheCompressedNeighbours) {
    Show("(;SZ[19]" + Moves(12) + "C[x]" + Moves(3, 20) + ")");
    EXPECT_EQ(CellOf(Root()).RunLength(), 0);
    // Counted from the middle in both directions: 12 moves and 3 more make 15. The commented move
    // keeps its icon without ending the run, and the root is not part of it.
    EXPECT_EQ(CellOf(Down(Root(), 5)).RunLength(), 15);
}

// Rows placed the plain way: each line in the first row from the top whose start it
// clears, rows above lowered to its x, lines taken in the order the layout takes them.
std::vector<int> PlainRows(const TreeGrid& g) {
    // starts[r] is the x from which row r is taken; to the left of it the row is still free.
    std::vector<int> starts, rows;
    // The stack is last in, first out, so the variation that leaves a line furthest to the right
    // is placed first. Lines further left then find the room that remains before it.
    std::vector<const TreeLine*> stack{g.root};
    while (!stack.empty()) {
        const TreeLine* line = stack.back();
        stack.pop_back();
        // A line needs half an icon of room after its end. With icon 14, a line at x 27 of width
        // 40 gives 7 + 27 + 40 = 74: a row taken from 74 on is refused, one taken from 75 on will
        // do.
        const int clear = g.iconSize / 2 + line->x + line->width;
        size_t k = 0;
        while (k < starts.size() && starts[k] <= clear) ++k;
        if (k == starts.size()) starts.push_back(line->x);
        starts[k] = line->x;
        // The rows above count as taken from this x too, so a later line that would reach past it
        // has to go further down.
        for (size_t i = 0; i < k; ++i) starts[i] = std::min(starts[i], line->x);
        rows.push_back(int(k));
        for (const TreeCell* cell = line->first; cell != nullptr; cell = cell->next) {
            if (cell->sibling != nullptr) stack.push_back(cell->sibling);
        }
    }
    return rows;
}

// Must walk the lines in exactly the order of PlainRows, since the two results are compared index
// by index.
std::vector<int> GridRows(const TreeGrid& g) {
    std::vector<int> rows;
    std::vector<const TreeLine*> stack{g.root};
    while (!stack.empty()) {
        const TreeLine* line = stack.back();
        stack.pop_back();
        rows.push_back(line->row);
        for (const TreeCell* cell = line->first; cell != nullptr; cell = cell->next) {
            if (cell->sibling != nullptr) stack.push_back(cell->sibling);
        }
    }
    return rows;
}

TEST_F(TreeViewTest, RowsMatchThePlainPlacementOnRandomTrees) {
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        uint32_t state = seed * 2654435761u;
        auto next = [&state](uint32_t n) {
            // Unsigned arithmetic wraps by definition, so a seed gives the same tree on each run.
            // The low 8 bits are dropped because they repeat quickly in a generator of this kind.
            state = state * 1664525u + 1013904223u;
            return (state >> 8) % n;
        };
        Node* root = Node::NewOfKind(false, true);
        trees.push_back(root);
        std::vector<Node*> nodes{root};
        for (int i = 0; i < 3000; ++i) {
            // Mostly longer lines, sometimes a new variation anywhere; a few marks.
            Node* father = next(4) != 0 ? nodes.back() : nodes[next(uint32_t(nodes.size()))];
            Node* son = father->AddSon(false);
            // The colour follows the index and not the father, so a variation may well begin with
            // the colour that has just played.
            son->SetMove(GoMove(Point(21 + next(300)), i % 2 ? kWhite : kBlack), false);
            if (next(10) == 0) son->AppendComment(String8("c"));
            nodes.push_back(son);
        }
        view.reset();
        view = std::make_unique<RecordingTreeView>(tab);
        view->ShowNode(nodes.back());
        const std::vector<int> rows = GridRows(view->Grid());
        EXPECT_GT(view->Grid().rowCount, 20);
        // Guards against a comparison that proves little: 400 lines must fit in fewer than 300
        // rows, so many rows have to hold more than one line.
        EXPECT_LT(view->Grid().rowCount, int(view->Grid().Lines().size()) * 3 / 4) << "rows are shared";
        EXPECT_EQ(rows, PlainRows(view->Grid()));
    }
}

// Trees of this size would overflow the stack in any walk that recursed per brother.
TEST_F(TreeViewTest, HundredThousandSonsAndDeepVariations) {
    constexpr int kSons = 100000;
    std::string sgf = "(;SZ[19]";
    // Each son is a variation of the root. Points alternate so that neighbouring brothers differ.
    for (int i = 0; i < kSons; ++i) sgf += i % 2 ? "(;B[aa])" : "(;B[bb])";
    sgf += ")";
    RecordingTreeView& v = Show(sgf);
    const TreeGrid& g = v.Grid();
    // The first son stays in the root's row and the others need one each, because they all start
    // at the same x.
    EXPECT_EQ(g.rowCount, kSons);
    Node* last = Root()->LastSon();
    const TreeCell& cell = CellOf(last);
    EXPECT_EQ(cell.line->row, kSons - 1);
    EXPECT_EQ(g.NodeAt(cell.line->x + cell.x + 5, cell.line->y + 5), last);
    RecordingDrawer drawer;
    v.Draw(&drawer, 0, cell.line->y, 200, 30);
    EXPECT_FALSE(drawer.Calls("ellipse").empty());
    // The root has a connector to each of its sons, so drawing them without regard to the clip
    // would log about 100,000 lines.
    EXPECT_LT(drawer.Calls("line").size(), 10u) << "only the connectors near the clip";
    v.ShowNode(last);
    EXPECT_EQ(v.Grid().current, last);

    // Each variation holds the next one: 100,000 lines nested in each other.
    Node* root = Node::NewOfKind(false, true);
    trees.push_back(root);
    Node* node = root;
    for (int i = 0; i < kSons; ++i) {
        Node* main = node->AddSon(false);
        main->SetMove(GoMove(Point(21 + i % 300), i % 2 ? kWhite : kBlack), false);
        // As the second son it opens a new line, and the next level hangs from it, so the nesting
        // grows by one with each pass.
        Node* variation = node->AddSon(false);
        variation->SetMove(GoMove(Point(22 + i % 300), i % 2 ? kWhite : kBlack), false);
        node = variation;
    }
    view.reset();
    view = std::make_unique<RecordingTreeView>(tab);
    view->ShowNode(node);
    // One row for the root's line and one for each of the nested variations, none of which can
    // share a row.
    EXPECT_EQ(view->Grid().rowCount, kSons + 1);
    const TreeCell& deepest = CellOf(node);
    EXPECT_EQ(view->Grid().NodeAt(deepest.line->x + deepest.x + 5, deepest.line->y + 5), node);
    RecordingDrawer deep;
    // Drawing at the far end must cope with the depth too, not just the layout and the hit test.
    view->Draw(&deep, deepest.line->x, deepest.line->y, 50, 30);
    EXPECT_FALSE(deep.Calls("ellipse").empty());
}

}  // namespace
