#include "core/command/games_tab_observer.h"

#include "core/collection/game_group.h"
#include "core/command/games_tab.h"
#include "core/command/user_interface.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/tree/node.h"

GamesTabObserver::GamesTabObserver(GamesTab* tab)
    : GamesArrayObserver(&tab->Games()), m_tab(tab), m_interface(tab->Interface()) {}

void GamesTabObserver::GameChanged(int) { m_tab->ForgetProblemCounts(); }

void GamesTabObserver::RangeChanged(int, int) {
    m_tab->ForgetProblemCounts();
    m_tab->Group().players.Sort();
}

void GamesTabObserver::CountChanged(int) {
    m_tab->ForgetProblemCounts();
    GameGroup& group = m_tab->Group();
    group.RebuildPlayers(group.playersFromVisible, true);
}

void GamesTabObserver::CurrentGameChanged(int) {
    if (m_interface != nullptr) m_interface->ShowNode(m_tab, false);
}

void GamesTabObserver::GameAdded(bool, Node*) { m_tab->ForgetProblemCounts(); }

void GamesTabObserver::GameRemoving(Node* node, int index) {
    m_tab->ForgetProblemCounts();
    m_tab->GameRemoving();
    // A game leaving the list may be freed next: going back must not lead into it.
    if (node == nullptr) return;
    GameRecord& record = m_tab->Record();
    record.ForgetNodesIn(node);
    // Without an index the tree below the node is going (another tab may have freed a
    // variation this tab shows): the current node steps out of it.
    Node* current = record.CurrentNode();
    if (index < 0 && current != nullptr && current->IsInSubtreeOf(node)) {
        record.SelectNode(node->IsRoot() ? node : node->Father(), true, -1);
    }
}

void GamesTabObserver::GamesRemoved() { m_tab->ForgetProblemCounts(); }

void GamesTabObserver::GameInfoChanged(Node*) {
    m_tab->ForgetProblemCounts();
    if (m_interface != nullptr) m_interface->ShowNode(m_tab, false);
}

LibraryObserver::LibraryObserver(GamesTab* tab, GamesArray* libraryGames)
    : GamesArrayObserver(libraryGames), m_tab(tab), m_interface(tab->Interface()), m_games(libraryGames) {}

void LibraryObserver::ClearGames() {
    if (m_games != nullptr) m_games->Clear();
}
