/*
 * Keeps the stack of open scopes and tells the listener when an edit begins and ends. The
 * constructor compares its node with the top before pushing and the destructor after popping, so a
 * scope nested directly in one on the same node stays silent. Scopes must close in reverse order.
 */
#include "core/record/game_info_change_scope.h"

namespace {

GameInfoChangeScope::Listener* gListener = nullptr;
Node* gStack[GameInfoChangeScope::kMaxDepth];
int gDepth = 0;
uint64_t gClosed = 0;

Node* Top() { return gDepth > 0 ? gStack[gDepth - 1] : nullptr; }

}  // namespace

GameInfoChangeScope::GameInfoChangeScope(Node* node) : m_node(node) {
    if (node == nullptr) return;
    if (Top() != node && gListener != nullptr) gListener->GameInfoWillChange(node);
    // A stack that is full still notifies; the node is only not remembered.
    if (gDepth < kMaxDepth) {
        gStack[gDepth++] = node;
        m_pushed = true;
    }
}

GameInfoChangeScope::~GameInfoChangeScope() {
    if (m_node == nullptr) return;
    // Nested scopes count too, and the count moves before the listener is called.
    ++gClosed;
    if (m_pushed) --gDepth;
    if (Top() != m_node && gListener != nullptr) gListener->GameInfoChanged(m_node);
}

void GameInfoChangeScope::SetListener(Listener* listener) { gListener = listener; }

int GameInfoChangeScope::Depth() { return gDepth; }

uint64_t GameInfoChangeScope::ChangeCount() { return gClosed; }
