#pragma once
// The document window's content until the main document view is built: the board view
// alone, and the few calls the document and the window make on their main view.
// Everything else the main view will do (panes, lists, tree, comment, replay bar, the
// window-level commands) is not here.

#include <QPointer>
#include <memory>

#include "kit/nsui_view.h"

class KovaldiDocument;
class MgBoardView;
class Node;

class StandInMainView : public NSUIView {
public:
    StandInMainView(const QRect& frame, KovaldiDocument* document);
    ~StandInMainView() override;

    void setDocument(KovaldiDocument* document);
    KovaldiDocument* document() const;
    MgBoardView* boardView() const { return m_board; }

    void setNode(Node* node);
    void refreshBoard();
    void layoutPanes(long flags);
    bool isPaneVisible(int pane) const;
    // The board for pane 14; null for every other pane.
    QWidget* viewOfPane(int pane) const;
    void onIdle();
    void beforeFileSave();
    // Game information, saving selected games, copying as SVG and the book view's command
    // arrive with the main view; here they do nothing.
    void executeUICmd(int commandId);
    void windowWillClose();
    void refreshAfterWindowGetsFocus();
    void startActivityIndicatorFor(int player);
    void stopActivityIndicators();

protected:
    void layoutSubviews() override;

private:
    QPointer<KovaldiDocument> m_document;
    MgBoardView* m_board = nullptr;
};
