/*
 * Keeps the game-tree pane in step with the shown game by turning notices, option changes and
 * mouse input into layouts, scrolls and marked rectangles. A full pass reads the settings, builds
 * the grid with a fresh drawer, updates the content size, scrolls if wanted and marks the view. A
 * move inside a laid-out game takes the short path through ShowNode, which marks the old and new
 * node rectangles. The paths share the grid with its current node, and m_scrollPending, which
 * holds a wanted scroll until ScrollToNode has run.
 */
#include "core/view/tree_view.h"

#include <algorithm>
#include <memory>

#include "core/base/hooks.h"
#include "core/command/games_tab.h"
#include "core/command/navigation_commands.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/tree/node.h"
#include "core/view/drawer.h"

namespace {

constexpr int kMinIconSize = 2;
constexpr int kMaxIconSize = 48;
constexpr uint32_t kGoToNodeFlags = 8;
// The margins kept around the current node when it is scrolled into view.
constexpr int kScrollMarginX = 20;
constexpr int kScrollMarginTop = 9;
constexpr int kScrollMarginBottom = 8;

struct TreeOptionBit {
    int option;
    int bit;
};
// Compression has no row here because ReadSettings takes it from the tab, not from an option.
constexpr TreeOptionBit kTreeOptionBits[] = {
    {kOptTreeShowComments, kTreeComments},  {kOptTreeShowHotspots, kTreeHotspots},
    {kOptTreeShowLabels, kTreeLabels},      {kOptTreeShowCoords, kTreeCoords},
    {kOptTreeShowDiagrams, kTreeDiagrams},  {kOptTreeShowFind, kTreeFind},
    {kOptTreeNumberMain, kTreeNumberMain},  {kOptTreeNumberVariations, kTreeNumberVariations},
    {kOptTreeShowNodeNames, kTreeNodeNames},
};

}  // namespace

TreeView::TreeView(GamesTab* tab)
    : GameTreeObserver(tab != nullptr ? &tab->Games() : nullptr),
      m_tab(tab),
      m_ui(tab != nullptr ? tab->Interface() : nullptr),
      m_grid(new TreeGrid(tab, tab != nullptr ? &tab->Record().View() : nullptr)),
      m_halfPointAlign(gSystemHooks != nullptr && gSystemHooks->IsRetinaDisplay()) {}

TreeView::~TreeView() { delete m_grid; }

// Must run before the grid is built, since the build works with these sizes and flags. The flags
// start again from 0, so an option switched off loses its bit.
void TreeView::ReadSettings() {
    TreeGrid& g = *m_grid;
    g.flags = 0;
    if (m_tab != nullptr && m_tab->TreeCompress()) g.flags |= kTreeCompress;
    for (const TreeOptionBit& b : kTreeOptionBits) {
        if (GetIntOption(b.option) != 0) g.flags |= b.bit;
    }
    const int size = m_tab != nullptr ? m_tab->TreeIconSize() : GetIntOption(kOptTreeIconSize);
    g.iconSize = std::clamp(size, kMinIconSize, kMaxIconSize);
    g.iconGap = 0;
    // Icon size 7 gives a padding of 1, size 8 gives 2.
    g.padTop = g.iconSize < 8 ? 1 : 2;
    g.lead = 4;
    g.trail = 4;
    g.padBottom = g.padTop;
    g.bandHeight = g.iconSize;
}

void TreeView::Layout(Drawer* drawer) {
    ReadSettings();
    // The font has to be set before Build, which measures the labels in the drawer's current font.
    if (drawer != nullptr) drawer->SetFontSize(GetIntOption(kOptTreeFontSize));
    m_grid->Build(m_grid->current, drawer);
    UpdateContentSize();
}

// The content is never smaller than the visible rectangle, so a small or empty tree still fills
// the pane.
void TreeView::UpdateContentSize() {
    const int width = std::max(m_viewRect.width, m_grid->ContentWidth());
    const int height = std::max(m_viewRect.height, m_grid->TotalHeight());
    SetContentSize(width, height);
}

void TreeView::ForgetLayout() {
    m_grid->Clear();
    m_grid->current = nullptr;
}

void TreeView::InvalidateNode(Node* node) {
    const TreeCell* cell = m_grid->CellOf(node);
    if (cell == nullptr) return;
    const KvRect r = m_grid->InvalidationRectOf(*cell);
    // The corners passed are inclusive: x 10 with width 20 marks 10 to 29.
    Invalidate(r.x, r.y, r.x + r.width - 1, r.y + r.height - 1, false);
}

void TreeView::ShowNode(Node* node) {
    if (!m_grid->HasLayout()) {
        m_grid->current = node;
        // The game laid out now is the one shown: the next move inside it must not
        // announce it again (and lay it out a second time).
        m_shownRoot = node != nullptr ? node->Root() : nullptr;
        Redraw(true);
        return;
    }
    // Both rectangles are marked while the grid still holds the old current node; after the
    // assignment its frame could no longer be found and would stay on screen.
    InvalidateNode(node);
    InvalidateNode(m_grid->current);
    m_grid->current = node;
    m_scrollPending = true;
    ScrollToNode(node);
}

void TreeView::ScrollToNode(Node* node) {
    const TreeCell* cell = m_grid->CellOf(node);
    if (cell != nullptr) {
        const KvRect r = m_grid->NodeRectOf(*cell);
        // A node rectangle at x 100, y 50, 22 by 18, asks for x 80, y 41, 62 by 35.
        ScrollRectToVisible(KvRect{r.x - kScrollMarginX, r.y - kScrollMarginTop, r.width + 2 * kScrollMarginX,
                                   r.height + kScrollMarginTop + kScrollMarginBottom});
    } else {
        // A node without a cell scrolls to the top left corner.
        ScrollRectToVisible(KvRect{0, 0, 1, 1});
    }
    m_scrollPending = false;
}

void TreeView::Redraw(bool scroll) {
    std::unique_ptr<Drawer> drawer(CreateDrawer());
    Layout(drawer.get());
    // The drawer is only needed for measuring and is released before the scrolling and marking.
    drawer.reset();
    if (scroll || m_scrollPending) {
        m_scrollPending = true;
        ScrollToNode(m_grid->current);
    }
    Invalidate(m_viewRect.x, m_viewRect.y, m_viewRect.Right(), m_viewRect.Bottom(), true);
}

void TreeView::TreeChanged(Node*, bool) { Redraw(true); }

void TreeView::TreeRemoving(Node*, int) {
    // The cells point at nodes that are about to go, so the layout and the current node are
    // dropped before anything is drawn again.
    ForgetLayout();
    m_scrollPending = true;
    Redraw(true);
}

void TreeView::CountChanged(int visibleCount) {
    GameTreeObserver::CountChanged(visibleCount);
    if (visibleCount == 0) TreeRemoving(nullptr, -1);
}

void TreeView::TreeInfoChanged(Node*) {
    Redraw(true);
    if (m_tab != nullptr) ShowNode(m_tab->Record().CurrentNode());
}

void TreeView::TreeRefresh() { Redraw(true); }

void TreeView::ShowGame(Node*) {
    ForgetLayout();
    m_scrollPending = true;
}

void TreeView::SetContentSize(int, int) {}

void TreeView::ScrollRectToVisible(const KvRect&) {}

void TreeView::SetViewRect(const KvRect& rect) {
    if (rect == m_viewRect) return;
    m_viewRect = rect;
    UpdateContentSize();
}

// Relies on the tree options having consecutive ids. A scroll already pending stays pending, as
// only Layout runs here.
void TreeView::OptionChanged(int id) {
    if (id < kOptTreeNumberMain || id > kOptTreeIconSize) return;
    std::unique_ptr<Drawer> drawer(CreateDrawer());
    Layout(drawer.get());
    drawer.reset();
    Invalidate(m_viewRect.x, m_viewRect.y, m_viewRect.Right(), m_viewRect.Bottom(), true);
}

void TreeView::GoToNodeAt(int x, int y) {
    Node* node = m_grid->NodeAt(x, y);
    if (node == nullptr || m_ui == nullptr) return;
    GoToNodeCmd command(m_tab, kGoToNodeFlags, node);
    m_ui->Perform(&command);
}

void TreeView::MouseDown(int x, int y) {
    if (m_tab == nullptr || m_ui == nullptr) return;
    m_ui->FocusPane(m_tab, kPaneBoard);
    // A press on empty space moves the focus but starts no tracking, so a drag from there goes
    // nowhere.
    if (m_grid->NodeAt(x, y) == nullptr) return;
    GoToNodeAt(x, y);
    m_tracking = true;
}

void TreeView::MouseDragged(int x, int y) {
    if (!m_tracking) return;
    GoToNodeAt(x, y);
}

void TreeView::MouseUp() { m_tracking = false; }

void TreeView::SetFocusOnBoard(bool onBoard) {
    if (onBoard == m_focusOnBoard) return;
    m_focusOnBoard = onBoard;
    // Showing the current node again marks its rectangle, which redraws the frame in the other
    // colour.
    if (m_tab != nullptr) ShowNode(m_tab->Record().CurrentNode());
}
