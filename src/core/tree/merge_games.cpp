#include "core/tree/merge_games.h"

#include <array>
#include <memory>

#include "core/tree/game_info_node.h"
#include "core/tree/node.h"

namespace {

constexpr int kBucketCount = 2048;

// The game name of a root; null when it has none.
const String8* GameNameOf(Node* node) {
    if (node == nullptr || !node->IsRoot()) return nullptr;
    const String8& name = node->AsRoot()->GameName();
    return name.IsEmpty() ? nullptr : &name;
}

}  // namespace

void MergeGamesByName(const ListOf<Node>& first, const ListOf<Node>& second, int userMark, bool rootOnly) {
    if (first.IsEmpty() || second.IsEmpty()) return;
    // The lists give their nodes back when they go, also when a graft throws.
    auto buckets = std::make_unique<std::array<ListOf<Node>, kBucketCount>>();
    for (Node* root : first) {
        if (const String8* name = GameNameOf(root)) (*buckets)[name->Hash() & (kBucketCount - 1)].Append(root);
    }
    for (Node* target : second) {
        const String8* name = GameNameOf(target);
        if (name == nullptr) continue;
        for (Node* candidate : (*buckets)[name->Hash() & (kBucketCount - 1)]) {
            if (*GameNameOf(candidate) == *name) {
                Node::GraftSons(candidate, target, userMark, rootOnly);
                break;
            }
        }
    }
}
