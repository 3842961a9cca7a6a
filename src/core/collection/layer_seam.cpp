// Narrow stand-ins for the tree operations of the user layer, grafting and stored moves,
// until the game tree provides them.

#include "core/collection/layer_seam.h"

#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/collection/file_info.h"
#include "core/collection/file_store.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

constexpr uint32_t kLayerBits = Node::kUserLayer | Node::kUserSubtree;

std::string NameOf(const Node* root) {
    String8 name;
    root->GetText(kIdGN, name);
    return std::string(name.Text(), size_t(name.Length()));
}

}  // namespace

void MarkBaseLayer(Node* root) {
    for (Node* node = root; node != nullptr; node = node->NextInSubtree(root)) node->SetFlag(Node::kUserSubtree, true);
}

void RefreshUserLayerMark(Node* root) {
    bool user = false;
    for (Node* node = root; node != nullptr && !user; node = node->NextInSubtree(root))
        user = node->HasFlag(Node::kUserLayer);
    root->SetFlag(Node::kUserLayer, user);
}

Node* CopyGameTree(const Node* top) {
    // MergeOverlayGames passes the sons of a root, which are copied as plain nodes; only a root
    // becomes a GameInfoNode.
    Node* copy = top->IsRoot() ? GameInfoNode::New() : Node::NewOfKind(false, false);
    Node::CopyData(copy, top, 0);
    // Clearing both layer flags before setting the source's makes them equal to the source's,
    // whatever CopyData left in them.
    copy->SetFlag(kLayerBits, false);
    copy->SetFlag(top->Flags() & kLayerBits, true);
    // A list of open pairs takes the place of recursion, since a long game is a deep tree and
    // would nest as many calls. Pairs are taken last first, but a node's sons are made together in
    // their own order.
    std::vector<std::pair<const Node*, Node*>> open{{top, copy}};
    while (!open.empty()) {
        auto [from, to] = open.back();
        open.pop_back();
        for (const Node* son = from->FirstSon(); son != nullptr; son = son->NextBrother()) {
            Node* made = to->AddSon(false);
            Node::CopyData(made, son, 0);
            made->SetFlag(kLayerBits, false);
            made->SetFlag(son->Flags() & kLayerBits, true);
            open.emplace_back(son, made);
        }
    }
    return copy;
}

void MergeOverlayGames(ListOf<Node>& overlay, ListOf<Node>& games, bool problems) {
    std::unordered_map<std::string, std::vector<Node*>> byName;
    // Names need not be unique, so an overlay game goes to every game of its name; one whose name
    // is not found is passed over.
    for (Node* root : games) byName[NameOf(root)].push_back(root);
    for (Node* source : overlay) {
        auto found = byName.find(NameOf(source));
        if (found == byName.end()) continue;
        for (Node* target : found->second) {
            if (problems) {
                Node::CopyData(target, source, 1);
                continue;
            }
            // Each target gets copies of its own, as one overlay game may have several targets and
            // keeps its sons.
            for (Node* son = source->FirstSon(); son != nullptr; son = son->NextBrother())
                target->AppendSonChain(CopyGameTree(son));
        }
    }
}

bool LoadGameMoves(Node* root) {
    if (root == nullptr || !root->HasStoredMoveCount()) return false;
    FileStore* store = FileStore::Global();
    FileInfo* file = store != nullptr ? store->At(store->FileIndexOfGame(root)) : nullptr;
    if (file == nullptr) return false;
    int offset = root->GetInt(kIdFO);
    if (file->LoadSingleGame(offset, root, false) == nullptr) return false;
    // The sign changes only after a successful load (4096 becomes -4096), so a failed one leaves
    // the offset as it was.
    root->SetInt(kIdFO, -offset);
    return true;
}
