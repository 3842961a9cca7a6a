/*
 * Walks game trees node by node in one step direction, and on from game to game when all games are
 * asked for. Begin fixes the start node and its game index; each Next then moves the current node
 * and counts the roots it passes, handing over to NextGame at a game's edge. AtEnd compares the
 * current node and game index with the start, and also gives up once too many roots were passed.
 * Until Begin has run there is no current node and AtEnd answers true.
 */
#include "core/record/games_node_iterator.h"

#include "core/record/games_array.h"
#include "core/settings/alert_queue.h"
#include "core/tree/node.h"
#include "core/tree/step_direction.h"

void GamesNodeIterator::Begin(const GamesArray* array, int gameIndex, Node* start, int direction, bool allGames,
                              bool skipStart) {
    m_array = array;
    m_start = start;
    m_direction = direction;
    m_allGames = allGames;
    m_backward = direction == kStepPreviousInTree || direction == kStepPreviousAlternative;
    m_skipStart = skipStart;
    m_atStart = true;
    m_current = start;
    if (array != nullptr && start != nullptr) {
        if (gameIndex < 0) {
            gameIndex = array->IndexOf(start, false, -1);
        } else if (gameIndex >= array->Count() || array->At(gameIndex) == nullptr ||
                   array->At(gameIndex)->Root() != start->Root()) {
            ReportError(0, "GamesNodeIterator", __FILE__, __LINE__);
            gameIndex = array->IndexOf(start, false, -1);
        }
    }
    m_startIndex = gameIndex;
    m_gameIndex = gameIndex;
    m_wraps = 0;
    // One round through every visible game (one round through the tree without all
    // games) is the most a walk takes: more means the start is not on its way, as when
    // the shown game is hidden by the filter.
    int visible = array != nullptr ? array->VisibleCount() : 0;
    // With three visible games the limit is 3, and AtEnd ends the walk at the fourth root passed.
    m_wrapLimit = allGames && visible > 1 ? visible : 1;
    if (skipStart) Next();
}

Node* GamesNodeIterator::RootOfGame(int index) const {
    if (m_array == nullptr || index < 0 || index >= m_array->Count() || m_array->At(index) == nullptr) return nullptr;
    return m_array->At(index)->Root();
}

void GamesNodeIterator::NextGame() {
    if (!m_allGames || m_array == nullptr) return;
    int visible = m_array->VisibleCount();
    if (visible <= 0) return;
    if (m_backward) {
        m_gameIndex = m_gameIndex <= 0 ? visible - 1 : m_gameIndex - 1;
    } else {
        m_gameIndex = m_gameIndex + 1 >= visible ? 0 : m_gameIndex + 1;
    }
    if (Node* root = RootOfGame(m_gameIndex)) m_current = root;
}

void GamesNodeIterator::Next() {
    if (m_current == nullptr) return;
    if (m_backward) {
        // Backward, the game changes before the step, so that the step leaves from the root of the
        // newly chosen game. Forward, the step comes first, and landing on a root is what tells
        // that a game has ended.
        if (m_current->IsRoot()) {
            ++m_wraps;
            if (m_allGames) NextGame();
        }
        m_current = m_current->Step(m_direction);
    } else {
        m_current = m_current->Step(m_direction);
        if (m_current != nullptr && m_current->IsRoot()) {
            ++m_wraps;
            if (m_allGames) NextGame();
        }
    }
    m_atStart = false;
    // A step that reaches no node ends the walk instead of leaving it nowhere.
    if (m_current == nullptr) {
        m_current = m_start;
        m_gameIndex = m_startIndex;
    }
}

bool GamesNodeIterator::AtEnd() const {
    if (m_current == nullptr || m_wraps > m_wrapLimit) return true;
    // Without skipStart the start node has to be handled once itself, so it counts as the end only
    // after a step was made.
    return Node::SameNode(m_current, m_start) && m_gameIndex == m_startIndex && (m_skipStart || !m_atStart);
}

bool GamesNodeIterator::IsOnMainLine() const { return m_current != nullptr && m_current->IsOnMainLine(); }

int GamesNodeIterator::MoveNumber() const { return m_current != nullptr ? m_current->MoveNumber(false, false) : 0; }
