#pragma once
// The document window's content until the main document view is built: the board of the
// tab's current position, drawn by the portable board view through the kit's drawer in a
// plain widget, and the few calls the document and the window make on their main view.
// Everything else the main view will do (panes, lists, tree, comment, replay bar, the
// window-level commands) is not here.

#include <QPointer>
#include <memory>

#include "kit/nsui_view.h"

class GamesTab;
class GoBoardView;
class KovaldiDocument;
class Node;

// The board: a focusable widget that hosts a portable board view on the tab's view data.
class StandInBoardView : public NSUIView {
public:
    StandInBoardView(GamesTab* tab, QWidget* parent);
    ~StandInBoardView() override;

    // Brings the cells up to the tab's view data.
    void refresh();
    GoBoardView* portableView() const;
    // Whether a paint pass has drawn the board.
    bool hasPainted() const { return m_painted; }

protected:
    void layoutSubviews() override;
    void drawRect(QPainter& painter, const QRect& dirty) override;

private:
    class WidgetBoardView;
    std::unique_ptr<WidgetBoardView> m_view;
    GamesTab* m_tab = nullptr;  // the document's
    bool m_painted = false;
};

class StandInMainView : public NSUIView {
public:
    StandInMainView(const QRect& frame, KovaldiDocument* document);
    ~StandInMainView() override;

    void setDocument(KovaldiDocument* document);
    KovaldiDocument* document() const;
    StandInBoardView* boardView() const { return m_board; }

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
    StandInBoardView* m_board = nullptr;
};
