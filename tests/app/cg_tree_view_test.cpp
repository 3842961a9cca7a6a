// The game-tree pane in real document windows (offscreen): clicks and drags in the tree,
// the frame following the current node, scrolling, the content's size after a wide game,
// and games or windows that go while the tree shows them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPaintEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

#include <filesystem>

#include "app/cg_tree_view.h"
#include "app/games_and_board_view.h"
#include "app/kovaldi_app_commands.h"
#include "app/kovaldi_document.h"
#include "app/kovaldi_document_controller.h"
#include "app/mg_board_view.h"
#include "app/mg_comment.h"
#include "app/main_view_layout.h"
#include "app/window_placement.h"
#include "app_test_fixture.h"
#include "core/command/game_list_commands.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/node.h"
#include "core/view/colors.h"
#include "kit/color_bridge.h"
#include "support/temp_folder.h"

namespace {

constexpr int kTreePaneNextMove = 4090;

// The region of every paint the widget gets while it is watched.
class TreePanePaints : public QObject {
public:
    explicit TreePanePaints(QWidget* widget) : m_widget(widget) { widget->installEventFilter(this); }
    ~TreePanePaints() override {
        if (m_widget) m_widget->removeEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) region += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion region;

private:
    QPointer<QWidget> m_widget;
};

class TreePaneTest : public AppTest {
protected:
    // Opens the text with the tree pane shown, in a window of the given size.
    KovaldiDocument* OpenShown(const char* name, const std::string& sgf, int treeHeight = 120) {
        SetIntOption(kOptShowTreeInLandscape, 1);
        SetIntOption(kOptMacTreeHeight, treeHeight);
        KovaldiDocument* document = Open(m_files.Write(name, sgf));
        if (document == nullptr) return nullptr;
        QWidget* window = document->documentWindow();
        window->resize(900, 700);
        QApplication::setActiveWindow(window);
        document->gamesWithBoard()->layoutIfNeeded();
        window->grab();
        Settle();
        return document;
    }
    static CgTreeView* Tree(KovaldiDocument* document) { return document->gamesWithBoard()->treeView(); }
    static const TreeGrid& Grid(KovaldiDocument* document) { return Tree(document)->content()->treeView()->Grid(); }
    static Node* Current(KovaldiDocument* document) { return document->tab()->Record().CurrentNode(); }
    // The centre of the node's cell, in the content's coordinates.
    static QPoint CentreOf(KovaldiDocument* document, const Node* node) {
        const TreeCell* cell = Grid(document).CellOf(node);
        EXPECT_NE(cell, nullptr);
        if (cell == nullptr) return {};
        return QPoint(cell->line->x + cell->x + cell->width / 2, cell->line->y + cell->line->rowHeight / 2);
    }
    // Pixels of the frame's colour along the top edge of the node's rectangle (its
    // ends left out, where a neighbour's frame may reach), on the pane as it shows now.
    static int FramePixels(KovaldiDocument* document, const Node* node, int role) {
        CgTreeView* tree = Tree(document);
        const TreeCell* cell = Grid(document).CellOf(node);
        if (cell == nullptr) return 0;
        const KvRect r = Grid(document).NodeRectOf(*cell);
        const QImage image = tree->content()->grab(QRect(r.x + 5, r.y - 1, r.width - 10, 2)).toImage();
        const QColor frame = QColorFromRGBA(ColorForRole(role, false, false));
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - frame.red()) < 24 && std::abs(c.green() - frame.green()) < 24 &&
                    std::abs(c.blue() - frame.blue()) < 24) {
                    ++count;
                }
            }
        }
        return count;
    }
    // The pixels a frame of width 2 around the node covers.
    static QRect FrameArea(KovaldiDocument* document, const Node* node) {
        const TreeCell* cell = Grid(document).CellOf(node);
        if (cell == nullptr) return {};
        const KvRect r = Grid(document).NodeRectOf(*cell);
        return QRect(r.x - 1, r.y - 1, r.width + 2, r.height + 2);
    }
    static void Drag(QWidget* widget, const QPoint& to) {
        QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(widget->mapToGlobal(to)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &move);
    }
    static void IdleTicks(KovaldiDocument* document) {
        for (int i = 0; i < 4; ++i) {
            document->onIdle();
            Settle();
        }
    }
    TempFolder m_files;
};

const char* const kTreePaneVariations =
    "(;GM[1]FF[4]SZ[9];B[ee];W[cc](;B[gg];W[gc];B[cg])(;B[dg];W[gg]C[here])(;B[ff]))";

// Shown for the first time with the settings a new user has, through View > Game Tree,
// the pane opens at the stored height, which holds the main line, two rows of variations
// and the scroll bar (the stored height was once lower than the pane's minimum, and the
// pane opened a row high).
TEST_F(TreePaneTest, TheTreeOpensAtItsStoredHeight) {
    KovaldiDocument* document = Open(m_files.Write("variations.sgf", kTreePaneVariations));
    ASSERT_NE(document, nullptr);
    QWidget* window = document->documentWindow();
    window->resize(kDefaultWindowWidth, kDefaultWindowHeight);
    Settle();
    ASSERT_EQ(Tree(document)->height(), 0);
    ASSERT_TRUE(ChooseMenuItemIn(document, 4555));
    // The pane slides open.
    for (int i = 0; i < 200 && document->gamesWithBoard()->isAnimating(); ++i) QTest::qWait(10);
    Settle();
    document->gamesWithBoard()->layoutIfNeeded();
    CgTreeView* tree = Tree(document);
    EXPECT_EQ(tree->height(), GetIntOption(kOptMacTreeHeight));
    EXPECT_GE(tree->viewport()->height(), Grid(document).RowTop(3)) << "main line and two rows of variations";
    EXPECT_GE(document->gamesWithBoard()->viewOfPane(kPaneBoard)->height(), 300);
}

TEST_F(TreePaneTest, ClicksGoToTheNodeAndTheFrameFollows) {
    KovaldiDocument* document = OpenShown("variations.sgf", kTreePaneVariations);
    ASSERT_NE(document, nullptr);
    CgTreeViewContent* content = Tree(document)->content();
    Node* root = Current(document)->Root();
    ASSERT_TRUE(Grid(document).HasLayout());
    EXPECT_GT(FramePixels(document, root, 51), 6) << "the root is framed";

    // A click on the second variation's last move goes there; the board takes the keys.
    // Both frames are drawn again (the document's refresh draws the whole pane too).
    Node* target = root->FirstSon()->FirstSon()->FirstSon()->NextBrother()->FirstSon();
    TreePanePaints paints(content);
    QTest::mouseClick(content, Qt::LeftButton, Qt::NoModifier, CentreOf(document, target));
    Settle();
    const QRegion painted = paints.region;
    EXPECT_EQ(Current(document), target);
    EXPECT_TRUE(document->gamesWithBoard()->boardView()->hasFocus());
    EXPECT_GT(FramePixels(document, target, 51), 6);
    EXPECT_EQ(FramePixels(document, root, 51), 0) << "the old frame is gone";
    EXPECT_TRUE(painted.contains(FrameArea(document, root))) << "the old frame was drawn over";
    EXPECT_TRUE(painted.contains(FrameArea(document, target)));

    // Empty space below the rows changes nothing but the focus.
    QTest::mouseClick(content, Qt::LeftButton, Qt::NoModifier, QPoint(5, Grid(document).TotalHeight() + 10));
    EXPECT_EQ(Current(document), target);

    // A move on the board and the next-move command: the frame goes along.
    document->tab()->GoToNode(root->FirstSon(), true, -1);
    Settle();
    EXPECT_GT(FramePixels(document, root->FirstSon(), 51), 6);
    ASSERT_TRUE(ChooseMenuItemIn(document, kTreePaneNextMove));
    Settle();
    EXPECT_EQ(Current(document), root->FirstSon()->FirstSon());
    EXPECT_GT(FramePixels(document, Current(document), 51), 6);
    EXPECT_EQ(FramePixels(document, root->FirstSon(), 51), 0);

    // With the focus elsewhere the frame takes the other colour.
    document->gamesWithBoard()->commentView()->setFocus();
    Settle();
    EXPECT_FALSE(Tree(document)->content()->treeView()->FocusOnBoard());
    EXPECT_GT(FramePixels(document, Current(document), 19), 6);
    document->gamesWithBoard()->boardView()->setFocus();
    Settle();
    EXPECT_TRUE(Tree(document)->content()->treeView()->FocusOnBoard());
}

std::string TreePaneLongGame(int moves) {
    std::string text = "(;GM[1]FF[4]SZ[19]";
    for (int i = 0; i < moves; ++i) {
        text += std::string(";") + (i % 2 ? "W[" : "B[") + char('a' + i % 19) + char('a' + (i / 19) % 19) + "]";
    }
    return text + ")";
}

TEST_F(TreePaneTest, ADragLeavingTheViewportScrolls) {
    SetIntOption(kOptTreeCompress, 0);
    KovaldiDocument* document = OpenShown("long.sgf", TreePaneLongGame(300));
    ASSERT_NE(document, nullptr);
    CgTreeView* tree = Tree(document);
    CgTreeViewContent* content = tree->content();
    ASSERT_GT(content->width(), tree->viewport()->width());
    ASSERT_EQ(tree->horizontalScrollBar()->value(), 0);
    Node* root = Current(document)->Root();
    const QPoint start = CentreOf(document, root->FirstSon());
    QTest::mousePress(content, Qt::LeftButton, Qt::NoModifier, start);
    EXPECT_TRUE(content->isCurrentlyTracking());
    // Past the right edge of the visible part.
    const QPoint outside(tree->viewport()->width() + 40, start.y());
    Drag(content, outside);
    EXPECT_GT(tree->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(Current(document), Grid(document).NodeAt(outside.x(), outside.y()));
    EXPECT_NE(Current(document), root->FirstSon());
    QTest::mouseRelease(content, Qt::LeftButton, Qt::NoModifier, outside);
    EXPECT_FALSE(content->isCurrentlyTracking());
    SetIntOption(kOptTreeCompress, 1);
}

TEST_F(TreePaneTest, TheContentShrinksAfterAWideGame) {
    SetIntOption(kOptTreeCompress, 0);
    KovaldiDocument* document =
        OpenShown("two.sgf", TreePaneLongGame(200) + "(;GM[1]FF[4]SZ[19];B[aa];W[bb])");
    ASSERT_NE(document, nullptr);
    CgTreeView* tree = Tree(document);
    GamesTab* tab = document->tab();
    ASSERT_EQ(tab->Games().Count(), 2);
    Node* wide = tab->Games().At(0)->Root();
    Node* small = tab->Games().At(1)->Root();
    tab->GoToNode(wide->FirstSon()->FirstSon(), true, 0);
    Settle();
    EXPECT_GT(tree->content()->width(), tree->viewport()->width());
    tab->GoToNode(small, true, 1);
    Settle();
    EXPECT_EQ(Current(document), small);
    EXPECT_EQ(tree->content()->size(), tree->viewport()->size());
    EXPECT_FALSE(tree->horizontalScrollBar()->isVisible());
    SetIntOption(kOptTreeCompress, 1);
}

TEST_F(TreePaneTest, TheShownGameDeletedThroughAnotherWindow) {
    std::filesystem::create_directory(m_files.File("games"));
    const std::string file =
        m_files.Write("games/two.sgf", std::string(kTreePaneVariations) + "(;GM[1]FF[4]SZ[9];B[cc])");
    SetIntOption(kOptShowTreeInLandscape, 1);
    KovaldiAppCommands::OpenFolderPanelEnded(QString::fromStdString(m_files.File("games")));
    Settle();
    ASSERT_FALSE(controller().documents().isEmpty());
    KovaldiDocument* collection = controller().documents().last();
    KovaldiDocument* single = Open(file);
    ASSERT_NE(single, nullptr);
    ASSERT_NE(collection, single);
    collection->documentWindow()->grab();
    Node* shown = Current(collection);
    ASSERT_TRUE(Grid(collection).HasLayout());
    ASSERT_EQ(Grid(collection).current, shown);
    GamesTab* other = single->tab();
    while (other->Games().Count() > 0) {
        DeleteOneGameCmd remove(other, 0, 0);
        if (!other->Interface()->Perform(&remove)) break;
    }
    IdleTicks(collection);
    IdleTicks(single);
    // The tree draws what is current now, or nothing; never a freed node.
    collection->documentWindow()->grab();
    const TreeGrid& grid = Grid(collection);
    EXPECT_TRUE(grid.current == nullptr || grid.current == Current(collection));
    single->setDirty(false);
    collection->setDirty(false);
}

TEST_F(TreePaneTest, TheShownFileRevertedAndTheWindowClosedMidDrag) {
    KovaldiDocument* document = OpenShown("revert.sgf", kTreePaneVariations);
    ASSERT_NE(document, nullptr);
    Node* root = Current(document)->Root();
    document->tab()->GoToNode(root->FirstSon()->FirstSon(), true, -1);
    m_files.Write("revert.sgf", "(;GM[1]FF[4]SZ[9];B[cc](;W[dd])(;W[ee]))");
    ASSERT_TRUE(document->revertToContentsOfURL(QString::fromStdString(m_files.File("revert.sgf")),
                                                document->fileType()));
    IdleTicks(document);
    document->documentWindow()->grab();
    EXPECT_EQ(Grid(document).current, Current(document));
    ASSERT_TRUE(Grid(document).HasLayout());
    EXPECT_EQ(Grid(document).rowCount, 2);

    // Pressed on a node and dragging when the window closes.
    QPointer<CgTreeViewContent> content(Tree(document)->content());
    const QPoint start = CentreOf(document, Current(document)->Root());
    QTest::mousePress(content, Qt::LeftButton, Qt::NoModifier, start);
    Drag(content, start + QPoint(30, 0));
    ASSERT_TRUE(content->isCurrentlyTracking());
    document->close();
    Settle();
    EXPECT_TRUE(content.isNull());
}

}  // namespace
