// The game-tree pane in a real untitled document, offscreen: the layout of a record with
// many variations (cgoban's seigen-minoru.sgf from the corpus) and of a seeded tree of
// 50,000 nodes with 5,000 variations; a change of the current node on a laid-out tree;
// the paint of a 1200 by 60 pane; and a click in the tree up to the repainted window.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "app/cg_tree_view.h"
#include "app/kovaldi_document.h"
#include "app/main_view.h"
#include "core/base/record_stream.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/record/record_reader.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "kit/cg_drawer.h"
#include "offscreen_document.h"

namespace {

// A tree view that draws nowhere: only layout and the current node are measured.
class BenchTreeView : public TreeView {
public:
    using TreeView::TreeView;
    void Invalidate(int, int, int, int, bool) override {}
    Drawer* CreateDrawer() override { return new CgDrawer(); }
};

struct Document {
    Document() {
        document = OpenOffscreenDocument("tree_view_bench");
        if (document == nullptr) return;
        const char* env = std::getenv("KV_SGF_CORPUS");
        std::ifstream in(std::string(env ? env : KV_SGF_CORPUS_DEFAULT) + "/cgoban/seigen-minoru.sgf");
        std::ostringstream bytes;
        bytes << in.rdbuf();
        text = bytes.str();
        if (text.empty()) return;
        RecordStream stream(text.c_str());
        ListOf<Node> roots;
        ReadGames(stream, roots, nullptr, false, nullptr);
        if (roots.IsEmpty()) return;
        GamesTab* tab = document->tab();
        tab->Record().LoadGames(roots, false, false);
        seigen = roots.Head();
        tab->GoToNode(seigen, true, -1);
        document->setNode(seigen);
        // The tree pane 1200 wide and 60 high.
        tab->ShowPanes(1ULL << kPaneTree, false);
        QWidget* window = document->documentWindow();
        window->resize(1200, 760);
        MainView* view = document->gamesWithBoard();
        view->layoutIfNeeded();
        view->setValueOfDivider(view->divider(kSlotTreeDivider), 60);
        window->grab();
        QApplication::processEvents();
    }
    KovaldiDocument* document = nullptr;
    std::string text;
    Node* seigen = nullptr;
};

Document& Shared() {
    static Document* document = new Document();
    return *document;
}

// 50,000 nodes: a main line, and 5,000 variations of 9 moves each started at seeded
// nodes of the tree built so far.
Node* SeededTree() {
    static Node* root = [] {
        Node* top = Node::NewOfKind(false, true);
        std::vector<Node*> nodes{top};
        uint32_t state = 52;
        auto next = [&state](uint32_t n) {
            state = state * 1664525u + 1013904223u;
            return (state >> 8) % n;
        };
        auto grow = [&](Node* from, int count) {
            for (int i = 0; i < count; ++i) {
                from = from->AddSon(false);
                from->SetMove(GoMove(Point(21 + next(340)), i % 2 ? kWhite : kBlack), false);
                nodes.push_back(from);
            }
        };
        grow(top, 5000);
        // Each variation starts beside an existing son, so it is a line of its own.
        for (int v = 0; v < 5000; ++v) {
            Node* from = nullptr;
            while (from == nullptr || from->FirstSon() == nullptr) from = nodes[next(uint32_t(nodes.size()))];
            grow(from, 9);
        }
        return top;
    }();
    return root;
}

void BM_LayoutRecordWithVariations(benchmark::State& state) {
    Document& d = Shared();
    if (d.seigen == nullptr) {
        state.SkipWithError("no document or no corpus: run scripts/fetch-sgf-corpus");
        return;
    }
    BenchTreeView view(d.document->tab());
    view.ShowNode(d.seigen);
    CgDrawer drawer;
    for (auto _ : state) view.Layout(&drawer);
    state.counters["rows"] = view.Grid().rowCount;
}
BENCHMARK(BM_LayoutRecordWithVariations)->Unit(benchmark::kMicrosecond);

void BM_LayoutSeededTree(benchmark::State& state) {
    Document& d = Shared();
    if (d.document == nullptr) {
        state.SkipWithError("no document");
        return;
    }
    BenchTreeView view(d.document->tab());
    view.ShowNode(SeededTree());
    CgDrawer drawer;
    for (auto _ : state) view.Layout(&drawer);
    state.counters["rows"] = view.Grid().rowCount;
    state.counters["lines"] = double(view.Grid().Lines().size());
}
BENCHMARK(BM_LayoutSeededTree)->Unit(benchmark::kMillisecond);

// On the laid-out record: two node rectangles and the scroll, nothing laid out.
void BM_ShowNode(benchmark::State& state) {
    Document& d = Shared();
    if (d.seigen == nullptr) {
        state.SkipWithError("no document or no corpus");
        return;
    }
    BenchTreeView view(d.document->tab());
    view.ShowNode(d.seigen);
    // The last node in tree order: its cell is among the last the layout made.
    Node* end = d.seigen;
    for (Node* n = d.seigen; n != nullptr; n = n->NextInSubtree(d.seigen)) end = n;
    bool atEnd = false;
    for (auto _ : state) {
        atEnd = !atEnd;
        view.ShowNode(atEnd ? end : d.seigen);
    }
}
BENCHMARK(BM_ShowNode)->Unit(benchmark::kMicrosecond);

// The visible part of the real pane, 1200 by 60, painted.
void BM_PaintPane(benchmark::State& state) {
    Document& d = Shared();
    if (d.seigen == nullptr) {
        state.SkipWithError("no document or no corpus");
        return;
    }
    CgTreeView* tree = d.document->gamesWithBoard()->treeView();
    const QRect visible = tree->visibleRect();
    QImage canvas(visible.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) tree->content()->render(&canvas, QPoint(), QRegion(visible));
    state.counters["width"] = visible.width();
    state.counters["height"] = visible.height();
}
BENCHMARK(BM_PaintPane)->Unit(benchmark::kMicrosecond);

// A press and release on a cell of the pane, the command, the refresh of the window and
// its repaint, as the event loop runs them.
void BM_ClickInTreeToRepaintedFrame(benchmark::State& state) {
    Document& d = Shared();
    if (d.seigen == nullptr) {
        state.SkipWithError("no document or no corpus");
        return;
    }
    CgTreeView* tree = d.document->gamesWithBoard()->treeView();
    const TreeGrid& grid = tree->content()->treeView()->Grid();
    auto centre = [&](const Node* node) {
        const TreeCell* cell = grid.CellOf(node);
        return QPoint(cell->line->x + cell->x + cell->width / 2, cell->line->y + cell->line->rowHeight / 2);
    };
    Node* second = d.seigen->FirstSon()->FirstSon();
    const QPoint a = centre(d.seigen), b = centre(second);
    bool toSecond = false;
    for (auto _ : state) {
        toSecond = !toSecond;
        QTest::mouseClick(tree->content(), Qt::LeftButton, Qt::NoModifier, toSecond ? b : a);
        QApplication::processEvents();
    }
}
BENCHMARK(BM_ClickInTreeToRepaintedFrame)->Unit(benchmark::kMillisecond);

}  // namespace
