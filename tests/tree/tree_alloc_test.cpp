// Small nodes cost no heap allocation of their own: once the pools hold blocks, building
// and deleting trees only takes and gives back pool entries.

#include <gtest/gtest.h>

#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/property_registry.h"
#include "support/allocation_count.h"

namespace {

// A line of moves with a variation every tenth move.
void BuildAndDelete(int moves) {
    Node* root = GameInfoNode::New();
    Node* node = root;
    for (int i = 0; i < moves; ++i) {
        node = node->NewFirstSon(true);
        node->StoreMove(GoMove(1 + i % 361, 1 + i % 2));
        if (i % 10 == 9) node->InsertBrotherAfter()->StoreMove(GoMove(1 + i % 300, 2));
    }
    root->DeleteGameTree();
}

TEST(TreeAllocations, BuildingAndDeletingTreesAllocatesNothingOncePoolsHoldBlocks) {
    EnsurePropertiesRegistered();
    BuildAndDelete(20000);  // the pools grow their blocks here
    AllocationCount count;
    for (int round = 0; round < 3; ++round) BuildAndDelete(20000);
    EXPECT_EQ(count.Stop(), 0);
}

}  // namespace
