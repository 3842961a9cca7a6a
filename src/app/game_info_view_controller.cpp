/*
 * Holds the root and tab of the game whose information is shown, builds the view from them on
 * loading and reports the height that view has fitted to its rows.
 */
#include "app/game_info_view_controller.h"

#include "app/game_info_view.h"
#include "core/command/games_tab.h"
#include "core/tree/node.h"

// Also resets the move number, so setMoveNumber must come after this call and before the view
// loads.
void GameInfoViewController::setRootNode(Node* root, GamesTab* tab) {
    m_rootNode = root;
    m_gamesTab = tab;
    m_gameInfoMayHaveChanged = false;
    m_moveNumber = 0;
}

bool GameInfoViewController::canEditGameInfo() const {
    if (m_rootNode != nullptr && m_rootNode->Root()->HasFlag(Node::kReserved)) return false;
    if (m_gamesTab != nullptr && (m_gamesTab->TabType() == kTabProblems || m_gamesTab->TabType() == kTabTutorial)) {
        return false;
    }
    return true;
}

void GameInfoViewController::loadView() {
    // The initial height is provisional: GameInfoView's constructor replaces it with the fitted
    // one.
    setView(new GameInfoView(QRect(0, 0, kContentWidth, kInitialHeight), m_rootNode, m_moveNumber));
}

GameInfoView* GameInfoViewController::gameInfoView() { return static_cast<GameInfoView*>(view()); }

QSize GameInfoViewController::computeContentSize() {
    if (!isViewLoaded()) return QSize(kContentWidth, 0);
    GameInfoView* shown = gameInfoView();
    shown->layoutIfNeeded();
    return QSize(kContentWidth, shown->height());
}
