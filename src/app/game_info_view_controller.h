#pragma once
// The controller of the game-information popover: the game's root and its tab. Its view,
// made on first use, is a GameInfoView of the root's header.

#include <QSize>

#include "kit/kit_view_controller.h"

class GameInfoView;
class GamesTab;
class Node;

class GameInfoViewController : public KitViewController {
public:
    static constexpr int kContentWidth = 320;
    static constexpr int kInitialHeight = 1000;

    using KitViewController::KitViewController;

    void setRootNode(Node* root, GamesTab* tab);
    void setMoveNumber(int moveNumber) { m_moveNumber = moveNumber; }
    Node* rootNode() const { return m_rootNode; }
    GamesTab* tab() const { return m_gamesTab; }
    int moveNumber() const { return m_moveNumber; }

    // No for the games of a licensed collection and in problem tabs.
    bool canEditGameInfo() const;
    // 320 wide and as high as the view's rows need.
    QSize computeContentSize();
    QSize contentSizeForViewInPopover() { return computeContentSize(); }
    QSize sizeForViewInPopover() { return contentSizeForViewInPopover(); }
    // The view as a GameInfoView (loaded when it is asked for).
    GameInfoView* gameInfoView();

protected:
    void loadView() override;

private:
    Node* m_rootNode = nullptr;
    GamesTab* m_gamesTab = nullptr;
    bool m_gameInfoMayHaveChanged = false;
    int m_moveNumber = 0;
};
