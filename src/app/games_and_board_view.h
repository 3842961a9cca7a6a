#pragma once
// GamesAndBoardView: the content of a document window. It owns the panes (games list,
// players list, player names, to-play indicator, board, tree, comment, replay bar, search
// bar) and the five dividers, lays them out in the regular or the problem layout, keeps
// the four resizable sizes, writes them to options at the end of a divider drag, and
// forwards the document's refresh calls to the panes.

#include <QPointer>
#include <memory>

#include "core/base/string8.h"
#include "app/cg_divider_view.h"
#include "app/main_view_layout.h"
#include "kit/nsui_view.h"

class BoardViewData;
class CgPlayerView;
class CgTreeView;
class DocumentViewGameTreeObserver;
class DocumentViewOptionsObserver;
class GamesSearchBar;
class MgComment;
class QVariantAnimation;
class ReplayBar;
class ZIvProblemStatus;
class KovaldiDocument;
class MgBoardView;
class MgGamesList;
class MgPlayersList;
class Node;

// The name offered for saving games: the root's GN made safe as a file name (without
// leading dots), else "game" in the library tab and "problem" elsewhere, with the
// extension sgf.
String8 SuggestedFileNameForGame(const Node* root, int tabType);

class GamesAndBoardView : public NSUIView, public CgDividerViewProtocol {
public:
    GamesAndBoardView(const QRect& frame, KovaldiDocument* document);
    ~GamesAndBoardView() override;

    void setDocument(KovaldiDocument* document);
    // Before the document's tab goes: the observers leave its lists and the board lets go
    // of its view data; the view stays inert until it is destroyed.
    void detachFromTab();
    KovaldiDocument* document() const;

    bool isProblems() const;
    void updateSizeConstraints();
    void layoutPanes(long flag);
    void updateCustomConstraintsAnimated();
    // Whether a re-layout is still moving the panes to their new sizes.
    bool isAnimating() const;

    // Divider delegate.
    double minWidthOfDivider(CgDividerView* divider) override;
    double valueOfDivider(CgDividerView* divider) override;
    void setValueOfDivider(CgDividerView* divider, double value) override;
    void startDraggingDivider(CgDividerView* divider) override;
    void endDraggingDivider(CgDividerView* divider) override;
    void saveCurrentDraggingValues();
    void saveCurrentValuesToOptions();

    QWidget* viewOfPane(int pane) const;
    bool isPaneVisible(int pane) const;

    void setNode(Node* node);
    void refreshState();
    void refreshBoard();
    void refreshAfterFocusChange();
    void refreshAfterWindowGetsFocus();
    void windowWillClose();
    void beforeFileSave();
    void startActivityIndicatorFor(int color);
    void stopActivityIndicators();
    void showScoreStatusFor(int color, const QString& text);
    void onIdle();
    void updateViewAfterOptionChange(int option);
    // A change of the search field's text, handed to the search bar, which filters the
    // tab's games with it.
    void controlTextDidChange(const QString& text);
    // The field handles every editing command itself.
    bool controlTextViewDoCommandBySelector() const { return false; }

    // Window-level commands: game and player information, the hint, saving the selected
    // games and copying as SVG.
    void executeUICmd(int commandId);
    // SuggestedFileNameForGame for the shown game and the tab.
    String8 suggestedFileNameForSelectedGames() const;
    // Asks for a path and writes the selected games there; a cancelled panel writes nothing.
    void saveSelectedGamesAs();
    // The board as the tab's record shows it, for the diagram.
    std::unique_ptr<BoardViewData> getCopyOfBoard() const;
    // Puts the shown part of the board on the clipboard as an SVG diagram.
    void copyAsSVG();
    // The id executeUICmd was last given (0 before any).
    int lastUICommandId() const { return m_lastUICommandId; }
    // Opens the game-information popover for the game shown, or closes it when it is open.
    void showGameInfo(QWidget* anchor, bool animated);
    // Opens the dictionary entry of the player of the colour (1 Black, 2 White) of the
    // game shown, or closes it when a player popover is open.
    void showPlayerInfo(QWidget* anchor, bool animated, int color);
    // Another game is shown: an open game-information popover is rebuilt for it.
    void onChangeToOtherGame();
    // The tab's record moved to the node, by a command or not.
    void nodeShown(Node* node);
    // The information of a game changed (its result, say).
    void gameInfoChanged();
    // A game is about to go (null: every game): the panes let go of its nodes.
    void gameRemoving(Node* root);

    MgBoardView* boardView() const { return m_board; }
    MgGamesList* gamesList() const { return m_gamesList; }
    MgPlayersList* playersList() const { return m_playersList; }
    ReplayBar* replayBar() const { return m_replayBar; }
    CgDividerView* divider(int slot) const;
    CgPlayerView* playerView() const { return m_playerView; }
    CgTreeView* treeView() const { return m_tree; }
    ZIvProblemStatus* toPlayView() const { return m_toPlayView; }
    const MainViewSizes& sizes() const { return m_sizes; }
    const MainViewConstants& constants() const { return m_constants; }
    MgComment* commentView() const { return m_comment; }
    GamesSearchBar* searchBar() const { return m_searchBar; }
    QWidget* slotView(int slot) const { return m_views[slot]; }

protected:
    void layoutSubviews() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    MainLayoutKind kind() const;
    unsigned long long paneMask() const;
    double* constantOf(CgDividerView* divider);
    void stopAnimation();

    QPointer<KovaldiDocument> m_document;
    MainLayoutKind m_kind = MainLayoutKind::Regular;
    MainViewSizes m_sizes;
    MainViewConstants m_constants;
    bool m_constantsNeedUpdate = true;
    QVariantAnimation* m_animation = nullptr;
    MainViewConstants m_animationFrom, m_animationTo;
    QWidget* m_views[kMainViewSlotCount] = {};
    MgBoardView* m_board = nullptr;
    CgPlayerView* m_playerView = nullptr;
    CgTreeView* m_tree = nullptr;
    QMetaObject::Connection m_focusConnection;
    ZIvProblemStatus* m_toPlayView = nullptr;
    int m_lastUICommandId = 0;
    MgGamesList* m_gamesList = nullptr;
    MgPlayersList* m_playersList = nullptr;
    std::unique_ptr<DocumentViewOptionsObserver> m_optionsObserver;
    std::unique_ptr<DocumentViewGameTreeObserver> m_gameTreeObserver;
    MgComment* m_comment = nullptr;
    GamesSearchBar* m_searchBar = nullptr;
    ReplayBar* m_replayBar = nullptr;
};
