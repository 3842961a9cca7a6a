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
// A long list's roots are spread over memory, and waiting for each in turn cost most of
// the walk. So the walk starts loading a root kRootsAhead games before its turn, and the
// detector's first slot for its hash kSlotsAhead games before (the root has come by then).
constexpr int kRootsAhead = 16;
constexpr int kSlotsAhead = 8;

// The root's first line: the node's flags, the board size and the signature's hash (the
// second line as well, for a root that does not start on a line).
void PrefetchRoot(const Node* root) {
    if (root == nullptr) return;
    __builtin_prefetch(root);
    __builtin_prefetch(reinterpret_cast<const char*>(root) + 63);
}

// The hash of a root whose signature is published, else 0: a worker may be computing the
// others.
int PublishedHash(const Node* root) {
    if (root == nullptr || !root->IsRoot() || !root->AsRoot()->HasPublishedSignature()) return 0;
    return root->AsRoot()->Signature().hash;
}

}  // namespace

void ListCheckingDuplicates(const ListOf<Node>& roots, DuplicateGameDetector& detector,
                            const std::function<bool(Node* game, Node* earlier)>& onDuplicate,
                            ProgressDialog* progress, ListOf<Node>& listed) {
    bool checking = true;
    detector.Reserve(size_t(roots.Count()));
    // Two walks ahead of the listing one, kRootsAhead and kSlotsAhead games on.
    auto rootsAhead = roots.begin();
    auto slotsAhead = roots.begin();
    const auto end = roots.end();
    for (int g = 0; g < kRootsAhead && rootsAhead != end; ++g) ++rootsAhead;
    for (int g = 0; g < kSlotsAhead && slotsAhead != end; ++g) ++slotsAhead;
    for (Node* root : roots) {
        if (checking) {
            if (rootsAhead != end) PrefetchRoot(*rootsAhead);
            if (slotsAhead != end) detector.PrefetchSlot(PublishedHash(*slotsAhead));
        }
        if (rootsAhead != end) ++rootsAhead;
        if (slotsAhead != end) ++slotsAhead;
        if (root == nullptr || !root->IsRoot()) continue;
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
