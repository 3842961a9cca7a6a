// Every game of the real corpus (scripts/fetch-sgf-corpus) laid out in the tree pane, with
// runs compressed and not: each node has one cell whose centre finds it, the cells of a
// row do not overlap, each variation lies below its father's row, and the move numbers
// carried along the lines are the node's own.

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "command/command_fixture.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/view/tree_view.h"
#include "recording_drawer.h"

namespace {

// A view with no platform behind it: repaint requests are dropped, so a check can look at the grid
// and at what is drawn, not at invalidation.
class CorpusTreeView : public TreeView {
public:
    using TreeView::TreeView;
    void Invalidate(int, int, int, int, bool) override {}
    Drawer* CreateDrawer() override { return new RecordingDrawer(); }
};

class TreeViewCorpus : public CommandTest {
protected:
    // A failed ASSERT returns from this helper alone, so the caller has to look at HasFailure to
    // stop after a broken game.
    void CheckGame(GamesTab* tab, Node* root, const std::string& path) {
        CorpusTreeView view(tab);
        view.ShowNode(root);
        const TreeGrid& g = view.Grid();
        ASSERT_TRUE(g.HasLayout()) << path;
        int nodes = 0;
        for (Node* node = root; node != nullptr; node = node->NextInSubtree(root)) {
            ++nodes;
            const TreeCell* cell = g.CellOf(node);
            ASSERT_NE(cell, nullptr) << path;
            const TreeLine& line = *cell->line;
            const int cx = line.x + cell->x + cell->width / 2, cy = line.y + line.rowHeight / 2;
            EXPECT_EQ(g.NodeAt(cx, cy), node) << path;
            EXPECT_EQ(cell->moveNumber, node->MoveNumber(true, true)) << path;
            // Only the first cell of a variation has its father on another line; later cells
            // follow their father on the same one.
            if (!line.isMain && line.first == cell) {
                const TreeCell* father = g.CellOf(node->Father());
                ASSERT_NE(father, nullptr) << path;
                EXPECT_GT(line.row, father->line->row) << path;
            }
        }
        // Lines that share a row are gathered here, so an overlap between two variations shows as
        // well as one within a line.
        std::map<int, std::vector<std::pair<int, int>>> rows;
        int cells = 0;
        for (const TreeLine& line : g.Lines()) {
            for (const TreeCell* cell = line.first; cell != nullptr; cell = cell->next, ++cells) {
                rows[line.row].push_back({line.x + cell->x, line.x + cell->x + cell->width});
            }
        }
        // Equal counts rule out surplus cells, which the walk over the nodes cannot notice.
        EXPECT_EQ(cells, nodes) << path;
        for (auto& [row, spans] : rows) {
            std::sort(spans.begin(), spans.end());
            for (size_t i = 1; i < spans.size(); ++i) {
                // Ends are exclusive: spans 5 to 27 and 27 to 49 touch and pass, but a second
                // start of 26 fails.
                EXPECT_LE(spans[i - 1].second, spans[i].first) << path << " row " << row;
            }
        }
        RecordingDrawer drawer;
        view.Draw(&drawer, 0, 0, g.ContentWidth(), g.TotalHeight());
        EXPECT_FALSE(drawer.Calls("ellipse").empty()) << path;
    }
};

TEST_F(TreeViewCorpus, EveryGameLaysOutWithOneCellPerNode) {
    std::vector<std::string> files = record_test::CorpusFiles();
    if (files.empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
    SetIntOption(kOptTreeNumberVariations, 1);
    int games = 0;
    for (int compress : {1, 0}) {
        SetIntOption(kOptTreeCompress, compress);
        ProbeTab* tab = NewTab(kTabGames, false, compress ? "compressed" : "plain");
        for (const std::string& path : files) {
            std::vector<Node*> read = record_test::ReadFile(path);
            if (read.empty()) continue;
            ListOf<Node> roots;
            for (Node* root : read) roots.Append(root);
            tab->Record().LoadGames(roots, false, false);
            for (Node* root : read) {
                ++games;
                CheckGame(tab, root, path);
            }
            // The empty list takes the games out of the record before their nodes are freed.
            tab->Record().LoadGames(ListOf<Node>(), false, false);
            record_test::FreeGames(read);
            // This leaves the file loop alone. The failure stays set, so a following mode stops
            // after its first readable file.
            if (HasFailure()) break;
        }
    }
    SetIntOption(kOptTreeCompress, 1);
    SetIntOption(kOptTreeNumberVariations, 0);
    // A game counts once per mode, so 150 games give 300.
    EXPECT_GE(games, 2 * 150);
}

}  // namespace
