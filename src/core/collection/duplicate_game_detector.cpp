#include "core/collection/duplicate_game_detector.h"

#include "core/collection/game_signature.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

int BucketOf(const GameSignature& signature) {
    return int(uint32_t(signature.hash) % DuplicateGameDetector::kBucketCount);
}

}  // namespace

DuplicateGameDetector::DuplicateGameDetector() : m_buckets(new ListOf<Node>[kBucketCount]) {}

DuplicateGameDetector::~DuplicateGameDetector() = default;

void DuplicateGameDetector::Add(Node* root) {
    if (root == nullptr || !root->IsRoot()) return;
    const GameSignature& signature = root->AsRoot()->Signature();
    // A game without a hash is never found, so it need not wait in a bucket.
    if (signature.hash == 0) return;
    m_buckets[BucketOf(signature)].Append(root);
}

bool DuplicateGameDetector::FindDuplicate(const Node* root, Node*& duplicate) const {
    duplicate = nullptr;
    if (root == nullptr || !root->IsRoot()) return false;
    const GameSignature& signature = root->AsRoot()->Signature();
    if (signature.hash == 0) return false;
    int size = root->GetInt(kIdSZ);
    for (Node* other : m_buckets[BucketOf(signature)]) {
        if (SignaturesEqual(signature, other->AsRoot()->Signature(), true, size)) {
            duplicate = other;
            return true;
        }
    }
    return false;
}
