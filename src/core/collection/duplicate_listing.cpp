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

}  // namespace

void ListCheckingDuplicates(const ListOf<Node>& roots, DuplicateGameDetector& detector,
                            const std::function<bool(Node* game, Node* earlier)>& onDuplicate,
                            ProgressDialog* progress, ListOf<Node>& listed) {
    bool checking = true;
    for (Node* root : roots) {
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
