// Loading the moves of an indexed game from its moves file when the game is opened.

#include "core/tree/stored_moves.h"

#include <atomic>

#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

std::atomic<StoredGameLoader*> gLoader{nullptr};

// Holds a root's load claim for one scope.
class StoredMovesClaim {
public:
    explicit StoredMovesClaim(GameInfoNode* root) : m_root(root) { m_root->ClaimStoredMoves(); }
    ~StoredMovesClaim() { m_root->ReleaseStoredMoves(); }
    StoredMovesClaim(const StoredMovesClaim&) = delete;
    StoredMovesClaim& operator=(const StoredMovesClaim&) = delete;

private:
    GameInfoNode* m_root;
};

}  // namespace

void SetStoredGameLoader(StoredGameLoader* loader) { gLoader.store(loader, std::memory_order_release); }

StoredGameLoader* GetStoredGameLoader() { return gLoader.load(std::memory_order_acquire); }

bool Node::LoadStoredMoves(bool temporary) {
    Node* top = Root();
    if (top == nullptr) return false;
    GameInfoNode* root = top->AsRoot();
    // Library preparation loads games on worker threads while the user may open one of
    // them: whoever comes second waits here and then finds the moves loaded.
    StoredMovesClaim claim(root);
    if (temporary && root->HasFirstMoves()) return false;
    int offset = root->GetIntField(kIdFO);
    if (offset <= 0) return false;
    StoredGameLoader* loader = GetStoredGameLoader();
    if (loader == nullptr || !loader->IsLibraryOpen()) return false;
    Node* game = loader->LoadSingleGame(root->GetIntField(kIdFI), offset, top, temporary);
    if (game == nullptr) return false;
    bool separate = !SameNode(game, top);
    if (separate) {
        GraftSons(game, top, 0, false);
        game->DeleteGameTree();
    }
    // A whole game grafted is loaded, whatever was asked: loading it again would graft
    // its moves a second time.
    if (!temporary || separate) root->SetIntField(kIdFO, -offset);
    return true;
}
