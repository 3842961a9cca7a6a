#pragma once
// TreeView: the game-tree pane of a games tab, without a platform. It shows the tab's
// current game as rows of node icons (tree_grid.h), frames the current node, keeps it in
// view and goes to a node pressed or dragged over. It hears the shown game through the
// tab's games array and the tree options through the option observers.
//
// The platform subclass marks rectangles for drawing, makes a drawer for each pass, takes
// the content size and scrolls; it reports the visible rectangle through SetViewRect.
// Moving through the tree does not lay it out again: ShowNode draws two node rectangles.

#include "core/record/game_tree_observer.h"
#include "core/settings/options.h"
#include "core/view/kv_geometry.h"
#include "core/view/tree_grid.h"

class Drawer;
class GamesTab;
class UserInterface;

class TreeView : public GameTreeObserver, public OptionsObserver {
public:
    explicit TreeView(GamesTab* tab);
    ~TreeView() override;

    // --- Notices of the shown game ---
    void ShowNode(Node* node) override;
    void TreeChanged(Node* node, bool flag) override;
    // Forgets the layout (the nodes are going) and draws the empty tree.
    void TreeRemoving(Node* node, int index) override;
    void TreeInfoChanged(Node* root) override;
    void RedrawTree() override { TreeRefresh(); }
    void TreeRefresh();
    // Forgets the layout; the ShowNode that follows lays the new game out.
    void ShowGame(Node* root) override;
    // An emptied array frees its games without naming them.
    void CountChanged(int visibleCount) override;

    // --- Platform operations ---
    // Lays the tree out, scrolls to the current node when asked or pending, and marks
    // the whole view rectangle for drawing.
    virtual void Redraw(bool scroll);
    virtual void SetContentSize(int width, int height);
    virtual void ScrollRectToVisible(const KvRect& rect);
    virtual void SetViewRect(const KvRect& rect);
    virtual void Invalidate(int x1, int y1, int x2, int y2, bool whole) = 0;
    // A new drawer for one pass; the caller deletes it.
    virtual Drawer* CreateDrawer() = 0;
    // Options 384 to 394 lay the tree out again (no scrolling); others change nothing.
    void OptionChanged(int id) override;

    // --- Drawing (tree_view_drawing.cpp) ---
    // Draws what meets the clip rectangle, in the layout's pixels.
    void Draw(Drawer* drawer, int clipX, int clipY, int clipWidth, int clipHeight);
    // One icon of the kind at (x, y) with marks in the contrast role; answers its width.
    int DrawIcon(Drawer* drawer, int kind, int x, int y, int contrast);
    // The pixels a cell draws on, its connectors to its sons included.
    KvRect CellBounds(const TreeCell& cell) const;

    // --- Mouse ---
    // Gives the board keyboard focus, then goes to the node under the point, if any, and
    // follows drags from there.
    void MouseDown(int x, int y);
    void MouseDragged(int x, int y);
    void MouseUp();
    bool IsTracking() const { return m_tracking; }
    // Whether the board holds keyboard focus: the colour of the current node's frame.
    void SetFocusOnBoard(bool onBoard);
    bool FocusOnBoard() const { return m_focusOnBoard; }

    // Lays the tree out for the grid's current node; the drawer measures the labels.
    void Layout(Drawer* drawer);
    void UpdateContentSize();
    void ScrollToNode(Node* node);
    const TreeGrid& Grid() const { return *m_grid; }
    const KvRect& ViewRect() const { return m_viewRect; }
    GamesTab* Tab() const { return m_tab; }

private:
    void ForgetLayout();
    void InvalidateNode(Node* node);
    void ReadSettings();
    void GoToNodeAt(int x, int y);
    void DrawLineCells(Drawer* drawer, const TreeLine* line, const KvRect& clip);
    void DrawCell(Drawer* drawer, const TreeCell& cell, const KvRect& clip);
    void DrawConnectors(Drawer* drawer, const TreeCell& cell, const KvRect& clip);
    void DrawRunMarker(Drawer* drawer);
    // The top of the icons of the cell's line: below the number band when it shows one.
    int IconTop(const TreeLine& line) const;
    double Align(double v) const;

    GamesTab* m_tab;
    UserInterface* m_ui;
    TreeGrid* m_grid;
    KvRect m_viewRect;
    bool m_tracking = false;
    bool m_halfPointAlign;
    bool m_scrollPending = true;
    bool m_focusOnBoard = true;
};
