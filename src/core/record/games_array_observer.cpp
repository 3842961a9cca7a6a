#include "core/record/games_array_observer.h"

#include "core/record/game_tree_observer.h"
#include "core/record/games_array.h"
#include "core/tree/node.h"

GamesArrayObserver::GamesArrayObserver(GamesArray* array) : m_gamesArray(array) {
    if (array != nullptr) array->AddObserver(this);
}

GamesArrayObserver::~GamesArrayObserver() {
    if (m_gamesArray != nullptr) m_gamesArray->RemoveObserver(this);
}

void GamesArrayObserver::SetGamesArray(GamesArray* array) {
    if (m_gamesArray != nullptr) m_gamesArray->RemoveObserver(this);
    m_gamesArray = array;
    if (array == nullptr) return;
    array->AddObserver(this);
    int visible = array->VisibleCount();
    for (GamesArrayObserver* observer : array->Observers()) {
        observer->CountChanged(visible);
        observer->RangeChanged(0, visible - 1);
        if (visible > 0) observer->CurrentGameChanged(-1);
    }
}

void GamesArrayObserver::Reload(int currentIndex) {
    if (m_gamesArray == nullptr) return;
    int visible = m_gamesArray->VisibleCount();
    CountChanged(visible);
    RangeChanged(0, visible - 1);
    if (visible > 0) CurrentGameChanged(currentIndex);
}

void ForwardCurrentNode(GamesArrayObserver* observer, Node* node) {
    if (observer != nullptr && node != nullptr) observer->CurrentNodeChanged(node);
}

GameTreeObserver::GameTreeObserver(GamesArray* array) : GamesArrayObserver(array) {}

void GameTreeObserver::CurrentNodeChanged(Node* node) {
    if (node == nullptr) return;
    Node* root = node->Root();
    if (root != m_shownRoot) {
        m_shownRoot = root;
        ShowGame(root);
    }
    ShowNode(node);
}

void GameTreeObserver::GameRemoving(Node* node, int index) {
    // A game that goes takes the remembered root with it: a later game whose root the
    // pool places at the same address must still be announced.
    if (node != nullptr && node == m_shownRoot) m_shownRoot = nullptr;
    TreeRemoving(node, index);
}

void GameTreeObserver::CountChanged(int visibleCount) {
    // Emptying the array (which frees owned trees without naming them) also ends the game.
    if (visibleCount == 0) m_shownRoot = nullptr;
}
