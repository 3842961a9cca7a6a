// Selecting nodes: the one way the current node of a game record changes.

#include "core/board/go_board.h"
#include "core/record/game_record.h"
#include "core/record/games_array.h"
#include "core/record/games_array_observer.h"
#include "core/record/node_execution.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "core/tree/step_direction.h"

namespace {

// Observers may select nodes while they hear of a change; the nested call returns at once.
bool gSyncingGameIndex = false;

bool SameGame(const Node* a, const Node* b) { return a != nullptr && b != nullptr && a->Root() == b->Root(); }

}  // namespace

// The index moves before the board does, so observers told of a new game at that point still find
// the old current node and the old position.
void GameRecord::SelectNode(Node* target, bool refresh, int gameIndex) {
    // Leave a mark in the game being left: its entry remembers the node last visited.
    if (m_current != nullptr && m_gamesArray != nullptr && m_gameIndex >= 0 &&
        m_gameIndex < m_gamesArray->VisibleCount()) {
        Node* entry = m_gamesArray->At(m_gameIndex);
        // A null target, or another index over the same tree, counts as leaving the game too.
        bool sameTargetGame = SameGame(target, m_current) && (gameIndex < 0 || gameIndex == m_gameIndex);
        // The entry has to belong to the current node's game; otherwise an outdated index would
        // put a node into another game's entry.
        if (entry != nullptr && SameGame(entry, m_current) && !sameTargetGame) {
            m_gamesArray->SetAt(m_gameIndex, m_current);
        }
    }
    if (gameIndex >= 0 && gameIndex != m_gameIndex) {
        m_gameIndex = gameIndex;
        if (m_gamesArray != nullptr) m_gamesArray->NotifyCurrentGameChanged(gameIndex);
    }
    // Tested only after the index step, so switching between two entries that share a node still
    // reaches the observers.
    if (target == m_current) return;
    if (m_current != nullptr) m_current->RemovePropertyId(kIdHintMark);

    int undoCount = 0;
    Node::PathBetween(m_current, target, undoCount, m_path);
    bool leftNoNode = false;
    for (int i = 0; i < undoCount && m_current != nullptr; ++i) {
        UndoNode(*this);
        if (m_current == nullptr) leftNoNode = true;
    }
    for (Node* node : m_path) ExecuteNode(*this, node);
    // The scratch list is emptied at once, so it holds no pointers to nodes that may be deleted
    // later.
    m_path.Clear();
    m_toPlay = board->toPlay;
    // With tracking off, AfterNodeChange does not sync; a walk that crosses into another game gets
    // its index corrected here.
    if (leftNoNode && m_indexSync) SyncGameIndex();
    AfterNodeChange(refresh);
}

void GameRecord::AfterNodeChange(bool refresh) {
    if (m_current == nullptr) {
        m_gameIndex = -1;
        if (refresh) Refresh();
        NotifyCurrentNode();
        return;
    }
    // During a walk the clock, the history and m_lastNode stay as they were, so the one tracked
    // call at its end records a single step from the node before the walk.
    if (!m_tracking) {
        NotifyCurrentNode();
        return;
    }
    int before = clock.GetClockState();
    if (before == 1 && m_lastNode != nullptr && !clock.GoesOnAt(m_current)) {
        // Interrupted, the clock later loads the times of the nodes shown: what the side to
        // move spent at the node left stays there.
        clock.UpdateClock();
        // Has to precede SetCurrentNode, which is handed the new side to move; the time belongs to
        // the side at the node left.
        KeepClockTimeOn(m_lastNode);
    }
    clock.SetCurrentNode(m_current, m_toPlay);
    int after = clock.GetClockState();
    if (after == 2 && before != 2 && m_lastNode != nullptr) m_clockInterruptedNode = m_lastNode;

    if (!m_navigating) {
        // Going from A to B puts A at the head of the back list. If B headed the forward list,
        // only B is taken off it; any other node empties that list.
        if (m_lastNode != nullptr && (m_backList.IsEmpty() || m_backList.Head() != m_lastNode)) {
            m_backList.Prepend(m_lastNode);
        }
        if (!m_forwardList.IsEmpty()) {
            if (m_forwardList.Head() == m_current) {
                m_forwardList.PopFront();
            } else {
                m_forwardList.Clear();
            }
        }
    }
    // Replaced only now, because the clock and history steps above need the node that was left.
    m_lastNode = m_current;
    if (m_indexSync) SyncGameIndex();
    if (refresh) Refresh();
    NotifyCurrentNode();
}

bool GameRecord::KeepClockTimeOn(Node* node) {
    if (!clock.KeepTimeOnNode(node, clock.colorToMove)) return false;
    m_clockKeptNode = node;
    return true;
}

Node* GameRecord::TakeClockKeptNode() {
    Node* node = m_clockKeptNode;
    m_clockKeptNode = nullptr;
    return node;
}

void GameRecord::SyncGameIndex() {
    if (gSyncingGameIndex) return;
    if (m_current == nullptr || m_gamesArray == nullptr) return;
    struct Guard {
        Guard() { gSyncingGameIndex = true; }
        ~Guard() { gSyncingGameIndex = false; }
    } guard;
    GamesArray& games = *m_gamesArray;
    Node* root = m_current->Root();
    int visible = games.VisibleCount();
    if (m_gameIndex >= 0 && m_gameIndex < visible && games.At(m_gameIndex) != nullptr &&
        games.At(m_gameIndex)->Root() == root) {
        games.SetAt(m_gameIndex, m_current);
        return;
    }
    int found = -1;
    for (int i = 0; i < visible; ++i) {
        Node* entry = games.At(i);
        if (entry == nullptr) continue;
        if (Node::SameNode(entry, m_current)) {
            found = i;
            break;
        }
        // The first entry of the same game is only a fallback: if entries 2 and 5 share the root
        // and 5 holds the current node, the search ends with 5.
        if (found < 0 && entry->Root() == root) found = i;
    }
    // A game without a visible entry leaves the index unchanged.
    if (found < 0) return;
    games.SetAt(found, m_current);
    m_gameIndex = found;
    games.NotifyCurrentGameChanged(found);
}

void GameRecord::VisitAllNodes() {
    Node* start = m_current;
    if (start == nullptr) return;
    bool notify = board->notifyObservers;
    board->SetNotifyObservers(false);
    {
        NodeWalkScope scope(*this);
        for (Node* node = start->Step(kStepNextInTree); node != nullptr && !Node::SameNode(node, start);
             node = node->Step(kStepNextInTree)) {
            SelectNode(node, false, -1);
        }
        SelectNode(start, false, -1);
    }
    board->SetNotifyObservers(notify);
    // The scope ends on the node it began with and so finishes nothing itself; this call does it,
    // with the board's observers restored.
    AfterNodeChange(false);
}

NodeWalkScope::NodeWalkScope(GameRecord& record)
    : m_record(record),
      m_savedTracking(record.Tracking()),
      m_savedIndexSync(record.IndexSync()),
      m_savedNode(record.CurrentNode()) {
    record.SetTracking(false);
}

void NodeWalkScope::End() {
    if (!m_armed) return;
    // Cleared first, so the destructor does nothing after an early End.
    m_armed = false;
    m_record.SetTracking(m_savedTracking);
    m_record.SetIndexSync(m_savedIndexSync);
    // An inner scope saved tracking as off and skips this, leaving the finishing to the outermost
    // one. The switches are restored beforehand because AfterNodeChange reads them.
    if (m_savedTracking && m_record.CurrentNode() != m_savedNode) m_record.AfterNodeChange(true);
}
