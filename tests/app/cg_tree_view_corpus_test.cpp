// The tree pane over real records in a document window (offscreen): stored images of a
// game with many variations and comments at its root and deep in a variation, compressed
// and not, of a game with diagrams, node names and numbers on every row, and of a complex
// test record; and the frame following the current node through seeded clicks in the
// tree, moves on the board and arrow keys.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include <random>

#include "../kit/golden_image.h"
#include "app/cg_tree_view.h"
#include "app/games_and_board_view.h"
#include "app/kovaldi_document.h"
#include "app/mg_board_view.h"
#include "app_test_fixture.h"
#include "core/board/go_board.h"
#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/view/colors.h"
#include "kit/color_bridge.h"

namespace {

// Opens stored game records in an offscreen document window and checks the tree pane in two ways:
// by comparing a grab of the whole pane with a stored image, and by sampling pixels along the
// frame of the current node. The helpers go from the document to its tree view, its grid of lines
// and cells, and the record's current node, so the tests can compare what is drawn with what the
// record holds. Options have to be set before a record is opened, and the tests that change
// display options put them back at their end. Without a corpus path the tests skip.
class TreePaneCorpusTest : public AppTest {
protected:
    // The record open with the tree pane shown, 900 by 700, the tree 160 high.
    KovaldiDocument* OpenRecord(const char* relative) {
        SetIntOption(kOptShowTreeInLandscape, 1);
        SetIntOption(kOptMacTreeHeight, 160);
        KovaldiDocument* document = Open(CorpusPath(relative));
        // A record that fails to open comes back as null, because gtest's ASSERT macros work only
        // in functions returning void; callers assert on the result.
        if (document == nullptr) return nullptr;
        QWidget* window = document->documentWindow();
        window->resize(900, 700);
        QApplication::setActiveWindow(window);
        document->gamesWithBoard()->layoutIfNeeded();
        // The grabbed picture is thrown away; the call matters because it makes Qt render the
        // resized window once before a test looks at the pane.
        window->grab();
        Settle();
        return document;
    }
    static CgTreeView* Tree(KovaldiDocument* document) { return document->gamesWithBoard()->treeView(); }
    static const TreeGrid& Grid(KovaldiDocument* document) { return Tree(document)->content()->treeView()->Grid(); }
    static Node* Current(KovaldiDocument* document) { return document->tab()->Record().CurrentNode(); }
    static void GoTo(KovaldiDocument* document, Node* node) {
        document->tab()->GoToNode(node, true, -1);
        Settle();
    }
    static QImage Pane(KovaldiDocument* document) { return Tree(document)->grab().toImage(); }
    // The last node of the line of the root's n-th variation point's second son.
    static Node* DeepInVariation(Node* root, int branchPoint) {
        int seen = 0;
        for (Node* node = root; node != nullptr; node = node->NextInSubtree(root)) {
            // The short circuit makes seen count only nodes with two or more sons. With
            // branchPoint 12, the first eleven such nodes raise seen to 1 through 11 and are
            // skipped, and the twelfth falls through to the descent. A tree with fewer variation
            // points gives null.
            if (node->NumSons() < 2 || ++seen < branchPoint) continue;
            Node* end = node->NthSon(2);
            while (end->FirstSon() != nullptr) end = end->FirstSon();
            return end;
        }
        return nullptr;
    }
    // Whether the frame's colour runs along the top edge of the current node's rectangle.
    static bool FramedAtCurrent(KovaldiDocument* document) {
        const TreeCell* cell = Grid(document).CellOf(Current(document));
        if (cell == nullptr) return false;
        const KvRect r = Grid(document).NodeRectOf(*cell);
        // The strip is two pixels high, the row above the rectangle's top and the top row itself,
        // so a frame line on either row is caught.
        const QImage image = Tree(document)->content()->grab(QRect(r.x, r.y - 1, r.width, 2)).toImage();
        const QColor frame = QColorFromRGBA(ColorForRole(51, false, false));
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                // Each channel may differ by up to 23, which lets slightly blended edge pixels
                // still count as the frame's colour.
                count += std::abs(c.red() - frame.red()) < 24 && std::abs(c.green() - frame.green()) < 24 &&
                         std::abs(c.blue() - frame.blue()) < 24;
            }
        }
        // One full row of the two is enough: a strip 30 wide has 60 pixels and needs 30 matches.
        // The first condition rejects an empty image, for which 0 >= 0 would otherwise pass.
        return count > 0 && count * 2 >= image.width() * image.height();
    }
};

TEST_F(TreePaneCorpusTest, VariationsAndCommentsMatchTheStoredImages) {
    if (CorpusPath("").empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
    for (int compress : {1, 0}) {
        SCOPED_TRACE(compress);
        // Set before the record is opened, so each pass starts with a fresh document under its own
        // setting.
        SetIntOption(kOptTreeCompress, compress);
        KovaldiDocument* document = OpenRecord("cgoban/seigen-minoru.sgf");
        ASSERT_NE(document, nullptr);
        Node* root = Current(document)->Root();
        // The compressed pass compares with tree_seigen_root and tree_seigen_deep, the other with
        // the same names ending in _plain.
        const std::string suffix = compress ? "" : "_plain";
        GoTo(document, root);
        EXPECT_TRUE(MatchesGolden(Pane(document), ("tree_seigen_root" + suffix).c_str()));
        Node* deep = DeepInVariation(root, 12);
        ASSERT_NE(deep, nullptr);
        GoTo(document, deep);
        EXPECT_TRUE(FramedAtCurrent(document));
        EXPECT_TRUE(MatchesGolden(Pane(document), ("tree_seigen_deep" + suffix).c_str()));
        document->setDirty(false);
        document->close();
        Settle();
    }
    // The loop's last pass leaves compression at 0, so it is switched on again for later tests.
    SetIntOption(kOptTreeCompress, 1);
}

TEST_F(TreePaneCorpusTest, DiagramsNamesAndNumbersOnEveryRow) {
    if (CorpusPath("").empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
    SetIntOption(kOptTreeNumberVariations, 1);
    SetIntOption(kOptTreeShowNodeNames, 1);
    KovaldiDocument* document = OpenRecord("kigo/Honinbo-51-5.sgf");
    ASSERT_NE(document, nullptr);
    GoTo(document, Current(document)->Root());
    EXPECT_TRUE(MatchesGolden(Pane(document), "tree_honinbo_diagrams"));
    // A diagram's label is its FG text with the moves it shows.
    int figures = 0;
    for (const TreeLine& line : Grid(document).Lines()) {
        for (const TreeCell* cell = line.first; cell != nullptr; cell = cell->next) {
            String8 label;
            Grid(document).LabelText(*cell, label);
            // Cells inside a run are left out, so only cells standing on their own must carry a
            // diagram label.
            if (!cell->IsInsideRun() && cell->node->HasProperty(111)) {
                ++figures;
                EXPECT_FALSE(label.IsEmpty());
            }
        }
    }
    // Without this the loop would pass even if no diagram cell were found.
    EXPECT_GT(figures, 0);
    document->setDirty(false);
    SetIntOption(kOptTreeNumberVariations, 0);
    SetIntOption(kOptTreeShowNodeNames, 0);
}

TEST_F(TreePaneCorpusTest, AComplexRecordMatchesTheStoredImage) {
    if (CorpusPath("").empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
    KovaldiDocument* document = OpenRecord("sabaki/complex.sgf");
    ASSERT_NE(document, nullptr);
    GoTo(document, Current(document)->Root());
    EXPECT_TRUE(MatchesGolden(Pane(document), "tree_sabaki_complex"));
    document->setDirty(false);
}

TEST_F(TreePaneCorpusTest, TheFrameFollowsClicksMovesAndKeys) {
    if (CorpusPath("").empty()) GTEST_SKIP() << "KV_SGF_CORPUS is not set";
    KovaldiDocument* document = OpenRecord("cgoban/seigen-minoru.sgf");
    ASSERT_NE(document, nullptr);
    CgTreeView* tree = Tree(document);
    MgBoardView* board = document->gamesWithBoard()->boardView();
    // The fixed seed repeats the same steps on every run. Plain remainders are used on the raw
    // output, which the C++ standard fixes for this generator, whereas the results of its
    // distributions may differ between libraries.
    std::mt19937 random(52);
    int clicks = 0, moves = 0, keys = 0;
    for (int step = 0; step < 60; ++step) {
        SCOPED_TRACE(step);
        const int kind = int(random() % 3);
        if (kind == 0) {
            // A cell in the visible part of the pane.
            const QRect visible = tree->visibleRect();
            std::vector<const TreeCell*> shown;
            for (const TreeLine& line : Grid(document).Lines()) {
                for (const TreeCell* cell = line.first; cell != nullptr; cell = cell->next) {
                    // A cell's x is relative to its line: with line.x 10, cell x 40 and width 20
                    // the centre is at 60. Testing the centre, not the whole cell, guarantees that
                    // the point clicked below is in view.
                    const QPoint centre(line.x + cell->x + cell->width / 2, line.y + line.rowHeight / 2);
                    if (visible.contains(centre)) shown.push_back(cell);
                }
            }
            ASSERT_FALSE(shown.empty());
            const TreeCell* cell = shown[random() % shown.size()];
            QTest::mouseClick(tree->content(), Qt::LeftButton, Qt::NoModifier,
                              QPoint(cell->line->x + cell->x + cell->width / 2,
                                     cell->line->y + cell->line->rowHeight / 2));
            Settle();
            EXPECT_EQ(Current(document), cell->node);
            ++clicks;
        } else if (kind == 1) {
            // A move on an empty point of the board.
            GoBoard& goBoard = document->tab()->Board();
            std::vector<Point> empty;
            // The point table ends with a zero entry, which stops the loop.
            for (const short* p = goBoard.Tables().allPoints; *p; ++p) {
                if (goBoard.GetColor(*p) == 0) empty.push_back(*p);
            }
            ASSERT_FALSE(empty.empty());
            const Point p = empty[random() % empty.size()];
            KvRect rect;
            ASSERT_TRUE(board->getTheBoardView()->CellRectOfPoint(p, rect));
            QTest::mouseClick(board, Qt::LeftButton, Qt::NoModifier,
                              QPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
            // No particular node is expected after a board click; the checks after the branches
            // compare the tree with whatever node is then current.
            Settle();
            ++moves;
        } else {
            board->setFocus();
            // A key that has nowhere to go, such as Left at the root, is harmless here, since the
            // shared checks hold for an unchanged node too.
            QTest::keyClick(document->documentWindow(), random() % 2 ? Qt::Key_Right : Qt::Key_Left);
            Settle();
            ++keys;
        }
        document->onIdle();
        Settle();
        // The grid keeps its own current node, so this catches a tree that lags behind the record,
        // while the next check looks at the pixels drawn.
        EXPECT_EQ(Grid(document).current, Current(document));
        EXPECT_TRUE(FramedAtCurrent(document));
        // Stops at the first failing step, since later steps build on its state and would only
        // repeat the failure.
        if (HasFailure()) break;
    }
    // With three kinds over 60 steps about 20 of each are expected; needing at least six keeps the
    // test from passing with one kind hardly tried.
    EXPECT_GT(clicks, 5);
    EXPECT_GT(moves, 5);
    EXPECT_GT(keys, 5);
    document->setDirty(false);
}

}  // namespace
