#pragma once
// MgComment: the comment pane of a document window. It holds the comment editor three
// points inside its edges, where the focus ring is drawn while the editor has the focus,
// and passes the main view's node changes and save notices on to it.

#include <QPointer>

#include "kit/nsui_view.h"

class KovaldiDocument;
class MgCommentTextView;
class Node;

class MgComment : public NSUIView {
public:
    MgComment(const QRect& frame, KovaldiDocument* document, QWidget* parent = nullptr);

    KovaldiDocument* document() const;
    void setDocument(KovaldiDocument* document);
    MgCommentTextView* textView() const { return m_textView; }

    void setNode(Node* node);
    void beforeFileSave();
    // The editor for the comment pane, null for any other.
    QWidget* viewOfPane(int pane) const;
    // Teardown has begun: the editor no longer reaches the document.
    void detachFromDocument();

    // The area the focus ring goes around.
    QRect focusRingMaskBounds() const;

protected:
    void layoutSubviews() override;
    void drawRect(QPainter& painter, const QRect& dirty) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<KovaldiDocument> m_document;
    MgCommentTextView* m_textView;  // a child
};
