#pragma once
// The game-tree pane of a document window: CgTreeView, a frameless scroll area, holds
// CgTreeViewContent, the widget that owns the portable tree view (TreeViewGlue), draws it
// with the kit's drawer and hands it the mouse. The content is as large as the laid-out
// tree, and at least as large as the visible part of the pane.

#include <QPointer>
#include <QScrollArea>

#include "core/view/tree_view.h"
#include "kit/nsui_view.h"

class CgTreeViewContent;
class GamesTab;

// The portable tree view bound to its widget; every operation does nothing once the
// widget is gone.
class TreeViewGlue : public TreeView {
public:
    TreeViewGlue(CgTreeViewContent* content, GamesTab* tab);
    ~TreeViewGlue() override;

    void Redraw(bool scroll) override;
    void SetContentSize(int width, int height) override;
    void ScrollRectToVisible(const KvRect& rect) override;
    void Invalidate(int x1, int y1, int x2, int y2, bool whole) override;
    Drawer* CreateDrawer() override;

private:
    QPointer<CgTreeViewContent> m_content;
};

class CgTreeViewContent : public NSUIView {
public:
    CgTreeViewContent(const QRect& frame, GamesTab* tab, QWidget* parent = nullptr);
    ~CgTreeViewContent() override;

    // A new drawing of the present layout.
    void refreshTree();
    // Shows the tab's current node.
    void refreshSelection();
    void refreshForFocusOnBoard(bool onBoard);
    bool isCurrentlyTracking() const;
    // Frees the tree view while the tab still exists; the pane stays empty afterwards.
    void detachFromTab();
    TreeViewGlue* treeView() const { return m_treeView; }

protected:
    void drawRect(QPainter& painter, const QRect& dirty) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPoint pointOfEvent(const QMouseEvent* event) const;
    // Scrolls toward a drag that left the visible part.
    void autoscroll(const QPoint& at);

    TreeViewGlue* m_treeView = nullptr;  // owned
    GamesTab* m_tab;
};

class CgTreeView : public QScrollArea {
public:
    CgTreeView(const QRect& frame, GamesTab* tab, QWidget* parent = nullptr);

    void refreshTree();
    void refreshSelection();
    void refreshForFocusOnBoard(bool onBoard);
    void detachFromTab();
    CgTreeViewContent* content() const { return m_content; }
    // The visible part of the content, in its coordinates.
    QRect visibleRect() const;

protected:
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void reportViewRect();

    GamesTab* m_tab;
    CgTreeViewContent* m_content;
};
