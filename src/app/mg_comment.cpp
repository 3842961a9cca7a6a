/*
 * Frames the comment editor inside its pane and paints the focus ring in the margin around it.
 * Node changes, save notices, pane lookups and teardown are forwarded to the editor, which does
 * the exchange of text with the record.
 */
#include "app/mg_comment.h"

#include <QEvent>
#include <QPainter>
#include <algorithm>

#include "app/kovaldi_document.h"
#include "app/mg_comment_text_view.h"

namespace {

constexpr int kEditorInset = 3;

}  // namespace

MgComment::MgComment(const QRect& frame, KovaldiDocument* document, QWidget* parent)
    : NSUIView(frame, parent), m_document(document) {
    const QRect inner = QRect(QPoint(0, 0), frame.size()).adjusted(kEditorInset, kEditorInset, -kEditorInset, -kEditorInset);
    m_textView = new MgCommentTextView(inner, document, this);
    m_textView->setObjectName(QStringLiteral("commentText"));
    // The ring follows the editor's focus.
    m_textView->installEventFilter(this);
}

KovaldiDocument* MgComment::document() const { return m_document; }

void MgComment::setDocument(KovaldiDocument* document) {
    m_document = document;
    m_textView->setDocument(document);
}

void MgComment::setNode(Node* node) { m_textView->setNode(node); }

void MgComment::beforeFileSave() { m_textView->beforeFileSave(); }

QWidget* MgComment::viewOfPane(int pane) const { return m_textView->viewOfPane(pane); }

void MgComment::detachFromDocument() {
    // Later setNode and beforeFileSave calls still reach the editor, whose exchange then returns
    // at once.
    m_document = nullptr;
    m_textView->detachFromDocument();
}

QRect MgComment::focusRingMaskBounds() const {
    return rect().adjusted(kEditorInset, kEditorInset, -kEditorInset, -kEditorInset);
}

void MgComment::layoutSubviews() {
    const QRect inner = focusRingMaskBounds();
    m_textView->setGeometry(inner.x(), inner.y(), std::max(0, inner.width()), std::max(0, inner.height()));
}

void MgComment::drawRect(QPainter& painter, const QRect&) {
    if (!m_textView->hasFocus()) return;
    QPen pen(palette().color(QPalette::Highlight));
    pen.setWidth(2);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The 2-wide pen, moved out by 1, stays clear of the child, which would cover it: with the
    // editor's left edge at 3, the stroke runs from 1 to 3.
    painter.drawRect(QRectF(focusRingMaskBounds()).adjusted(-1, -1, 1, 1));
}

bool MgComment::eventFilter(QObject* watched, QEvent* event) {
    // A focus change in the child does not repaint its parent, so the ring would otherwise linger
    // or fail to appear.
    if (watched == m_textView && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
    return NSUIView::eventFilter(watched, event);
}
