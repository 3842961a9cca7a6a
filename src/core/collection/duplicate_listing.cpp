#include "core/collection/duplicate_listing.h"

#include "core/base/progress_dialog.h"
#include "core/collection/cg_lib_matcher.h"
#include "core/collection/duplicate_game_detector.h"
#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

// Games on larger boards are never compared, so they are not listed while checking.
constexpr int kLargestCheckedSize = 19;
constexpr int kCancelAskMask = 0xFF;
// Games are checked in batches: the misses of a whole batch are asked for together, in
// steps that each need what the step before brought (its roots' lines, then the slots of
// their hashes, then the signatures of earlier games of those hashes), so that they
// overlap instead of following one another. A batch's lines stay cached until checked.
constexpr int kBatchSize = 32;

// Asks for the lines a root's check reads first; reads nothing itself, so an entry that
// is no root costs a wasted hint at most.
void PrefetchRoot(const Node* root) {
    const char* record = reinterpret_cast<const char*>(root);
    // The flag word, and SZ among the header numbers within the record's first 64 bytes.
    __builtin_prefetch(record);
    __builtin_prefetch(record + 63);
    __builtin_prefetch(&reinterpret_cast<const GameInfoNode*>(root)->Signature().hash);
}

// The root's hash, or 0 when it has none yet. It is read only once published: a library
// worker may be writing a signature not yet computed.
int PublishedHash(const Node* root) {
    if (!root->IsRoot() || !root->AsRoot()->HasPublishedSignature()) return 0;
    return root->AsRoot()->Signature().hash;
}

}  // namespace

void ListCheckingDuplicates(const ListOf<Node>& roots, DuplicateGameDetector& detector,
                            const std::function<bool(Node* game, Node* earlier)>& onDuplicate,
                            ProgressDialog* progress, ListOf<Node>& listed) {
    bool checking = true;
    detector.Reserve(size_t(roots.Count()));
    Node* batch[kBatchSize];
    int hashes[kBatchSize];
    auto next = roots.begin();
    while (next != roots.end()) {
        int count = 0;
        for (; count < kBatchSize && next != roots.end(); ++next) {
            if (*next != nullptr) batch[count++] = *next;
        }
        if (checking) {
            for (int i = 0; i < count; ++i) PrefetchRoot(batch[i]);
            for (int i = 0; i < count; ++i) {
                hashes[i] = PublishedHash(batch[i]);
                if (hashes[i] != 0) detector.PrefetchSlot(hashes[i]);
            }
            for (int i = 0; i < count; ++i) detector.PrefetchMatches(hashes[i]);
        }
        for (int i = 0; i < count; ++i) {
            Node* root = batch[i];
            if (!root->IsRoot()) continue;
            if (root->AsRoot()->GetIntField(kIdSZ) <= kLargestCheckedSize) {
                bool list = true;
                if (checking) {
                    // The library's preparation may be computing the same root on a worker.
                    ComputeGameSignatureOnce(root);
                    Node* earlier = nullptr;
                    if (detector.FindDuplicate(root, earlier)) {
                        if (progress != nullptr) ++progress->duplicates;
                        list = onDuplicate(root, earlier);
                    }
                    if (list) detector.Add(root);
                }
                if (list) listed.Append(root);
            }
            if (progress != nullptr) {
                ++progress->gamesDone;
                progress->StepIfDue();
                // A cancel stops the checking, not the listing.
                if ((progress->gamesDone & kCancelAskMask) == 0 && checking && progress->IsCancelled()) checking = false;
            }
        }
    }
}
