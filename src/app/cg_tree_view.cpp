/*
 * Joins a portable tree view to a scrolling widget. Requests from the tree view pass through
 * TreeViewGlue, which resizes, repaints or scrolls the content; painting and left-button mouse
 * events go the other way, from the content into the tree view. CgTreeView reports the visible
 * rectangle to the tree view when the viewport scrolls or resizes. The content owns the glue, and
 * once detachFromTab has cleared the pointer, painting, mouse and selection calls do nothing.
 */
#include "app/cg_tree_view.h"

#include <QMouseEvent>
#include <QScrollBar>
#include <memory>

#include "core/command/games_tab.h"
#include "core/record/game_record.h"
#include "kit/cg_drawer.h"

namespace {

// A scroll area parents its widget to its viewport, so the area is two steps up; null when the
// content is not inside one.
QScrollArea* ScrollAreaOf(QWidget* content) {
    QWidget* viewport = content != nullptr ? content->parentWidget() : nullptr;
    return viewport != nullptr ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
}

}  // namespace

TreeViewGlue::TreeViewGlue(CgTreeViewContent* content, GamesTab* tab) : TreeView(tab), m_content(content) {}

TreeViewGlue::~TreeViewGlue() { m_content = nullptr; }

void TreeViewGlue::Redraw(bool scroll) {
    TreeView::Redraw(scroll);
    if (m_content) m_content->setNeedsDisplay();
}

void TreeViewGlue::SetContentSize(int width, int height) {
    if (m_content) m_content->resize(width, height);
}

void TreeViewGlue::ScrollRectToVisible(const KvRect& rect) {
    QScrollArea* area = ScrollAreaOf(m_content.data());
    if (area == nullptr) return;
    // The centre with half the size as margins: the whole rectangle, as far as it fits.
    area->ensureVisible(rect.x + rect.width / 2, rect.y + rect.height / 2, rect.width / 2, rect.height / 2);
}

void TreeViewGlue::Invalidate(int x1, int y1, int x2, int y2, bool whole) {
    if (!m_content) return;
    if (whole) {
        m_content->update();
    } else {
        // The corners become a size, so x2 and y2 lie just outside: 10 to 30 gives width 20,
        // pixels 10 to 29.
        m_content->update(QRect(x1, y1, x2 - x1, y2 - y1));
    }
}

Drawer* TreeViewGlue::CreateDrawer() { return new CgDrawer(m_content.data()); }

CgTreeViewContent::CgTreeViewContent(const QRect& frame, GamesTab* tab, QWidget* parent)
    : NSUIView(frame, parent), m_tab(tab) {
    setFocusPolicy(Qt::NoFocus);
    if (tab != nullptr) {
        m_treeView = new TreeViewGlue(this, tab);
        // CgTreeView makes the content without a parent, so a scroll request during this first
        // call finds no area and is dropped.
        m_treeView->ShowNode(tab->Record().CurrentNode());
    }
}

// After an earlier detachFromTab the pointer is null and deleting it again does nothing.
CgTreeViewContent::~CgTreeViewContent() { detachFromTab(); }

void CgTreeViewContent::detachFromTab() {
    delete m_treeView;
    m_treeView = nullptr;
    m_tab = nullptr;
}

void CgTreeViewContent::refreshTree() { setNeedsDisplay(); }

void CgTreeViewContent::refreshSelection() {
    if (m_tab != nullptr && m_treeView != nullptr) m_treeView->ShowNode(m_tab->Record().CurrentNode());
}

void CgTreeViewContent::refreshForFocusOnBoard(bool onBoard) {
    if (m_tab != nullptr && m_treeView != nullptr) m_treeView->SetFocusOnBoard(onBoard);
}

bool CgTreeViewContent::isCurrentlyTracking() const { return m_treeView != nullptr && m_treeView->IsTracking(); }

void CgTreeViewContent::drawRect(QPainter&, const QRect& dirty) {
    if (m_treeView == nullptr) return;
    CgDrawer drawer(this);
    m_treeView->Draw(&drawer, dirty.x(), dirty.y(), dirty.width(), dirty.height());
}

QPoint CgTreeViewContent::pointOfEvent(const QMouseEvent* event) const { return event->position().toPoint(); }

void CgTreeViewContent::autoscroll(const QPoint& at) {
    QScrollArea* area = ScrollAreaOf(this);
    if (area == nullptr) return;
    if (area->viewport()->rect().contains(mapTo(area->viewport(), at))) return;
    area->ensureVisible(at.x(), at.y(), 0, 0);
}

void CgTreeViewContent::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || m_treeView == nullptr) return;
    const QPoint at = pointOfEvent(event);
    m_treeView->MouseDown(at.x(), at.y());
}

void CgTreeViewContent::mouseMoveEvent(QMouseEvent* event) {
    // A move event names no single button, so the held buttons are tested instead.
    if (!(event->buttons() & Qt::LeftButton) || m_treeView == nullptr) return;
    const QPoint at = pointOfEvent(event);
    // The point was taken in content coordinates before scrolling, so it still names the same spot
    // of the tree afterwards.
    autoscroll(at);
    m_treeView->MouseDragged(at.x(), at.y());
}

void CgTreeViewContent::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || m_treeView == nullptr) return;
    m_treeView->MouseUp();
}

CgTreeView::CgTreeView(const QRect& frame, GamesTab* tab, QWidget* parent) : QScrollArea(parent), m_tab(tab) {
    setGeometry(frame);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The content takes its size from SetContentSize; a resizable widget would be resized by the
    // scroll area as well.
    setWidgetResizable(false);
    setFocusPolicy(Qt::NoFocus);
    // No background of its own: the window's shows through.
    viewport()->setAutoFillBackground(false);
    m_content = new CgTreeViewContent(QRect(QPoint(0, 0), viewport()->size()), tab);
    setWidget(m_content);
    reportViewRect();
}

void CgTreeView::refreshTree() { m_content->refreshTree(); }

void CgTreeView::refreshSelection() { m_content->refreshSelection(); }

void CgTreeView::refreshForFocusOnBoard(bool onBoard) { m_content->refreshForFocusOnBoard(onBoard); }

void CgTreeView::detachFromTab() {
    m_content->detachFromTab();
    m_tab = nullptr;
}

// The scroll bar values are the content's offset: scrolled 120 across and 40 down in a 300 by 200
// viewport, this gives 120, 40, 300, 200.
QRect CgTreeView::visibleRect() const {
    return QRect(horizontalScrollBar()->value(), verticalScrollBar()->value(), viewport()->width(),
                 viewport()->height());
}

void CgTreeView::reportViewRect() {
    // The visible part, not the content's own bounds: a content that reported itself
    // could never become smaller than the widest game shown before.
    TreeView* tree = m_content != nullptr ? m_content->treeView() : nullptr;
    // There is no tree when the pane was made without a tab or has been detached.
    if (tree == nullptr) return;
    const QRect r = visibleRect();
    tree->SetViewRect(KvRect{r.x(), r.y(), r.width(), r.height()});
}

bool CgTreeView::viewportEvent(QEvent* event) {
    // The base class adjusts the scroll bars to the new size first, so the report below reads
    // settled values.
    const bool handled = QScrollArea::viewportEvent(event);
    // Scroll bars that come or go resize the viewport too.
    if (event->type() == QEvent::Resize) reportViewRect();
    return handled;
}

void CgTreeView::scrollContentsBy(int dx, int dy) {
    QScrollArea::scrollContentsBy(dx, dy);
    reportViewRect();
}
