/*
 * Checks the per-thread pool from which List takes its nodes: when blocks are added, in which
 * order nodes are reused and when blocks are freed. The helpers walk the free list and the block
 * chain, so a test can compare both with the nodes its lists hold. Lists local to a test are
 * destroyed before TearDown releases the blocks, so no list outlives its nodes.
 */
#include <gtest/gtest.h>

#include "core/base/list.h"
#include "core/base/list_node_pool.h"

namespace {

int FreeListLength() {
    int n = 0;
    for (ListRec* node = ListNodePool::FreeListHead(); node != nullptr; node = node->next) ++n;
    return n;
}

int BlockCount() {
    int n = 0;
    for (ListNodeBlock* b = ListNodePool::FirstBlock(); b != nullptr; b = b->next) ++n;
    return n;
}

// Each test starts from an empty pool on this thread and leaves one behind.
class ListNodePoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The keys have to exist before the pool is used on this thread.
        ASSERT_TRUE(ListNodePool::CreateKeys());
        ListNodePool::ReleaseThreadBlocks();
    }
    void TearDown() override { ListNodePool::ReleaseThreadBlocks(); }
};

}  // namespace

TEST_F(ListNodePoolTest, BlocksOf2048Nodes) {
    List list;
    for (int i = 0; i < 2048; ++i) list.Append(i);
    EXPECT_EQ(BlockCount(), 1);
    EXPECT_EQ(FreeListLength(), 0);
    list.Append(2048);  // the 2049th node opens a second block
    EXPECT_EQ(BlockCount(), 2);
    // Two blocks hold 4096 nodes, less the 2049 in the list.
    EXPECT_EQ(FreeListLength(), 2047);
    int inBlocks = 0, inUse = 0;
    ListNodePool::GetStatistics(inBlocks, inUse);
    EXPECT_EQ(inBlocks, 4096);
    EXPECT_EQ(inUse, 2049);
    list.Clear();
    ListNodePool::GetStatistics(inBlocks, inUse);
    EXPECT_EQ(inUse, 0);
}

TEST_F(ListNodePoolTest, NodesGivenBackLastAreTakenFirst) {
    ListRec* a = ListNodePool::TakeNode();
    ListRec* b = ListNodePool::TakeNode();
    ListNodePool::GiveBack(a);
    ListNodePool::GiveBack(b);
    EXPECT_EQ(ListNodePool::TakeNode(), b);
    EXPECT_EQ(ListNodePool::TakeNode(), a);
    // Nodes taken directly belong to no List, so the test has to return them itself.
    ListNodePool::GiveBack(a);
    ListNodePool::GiveBack(b);
}

TEST_F(ListNodePoolTest, TakeNodesAcrossABlockBoundary) {
    List filler;
    // Leaves 8 of the 2048 nodes free, fewer than the 20 taken in one go below.
    for (int i = 0; i < 2040; ++i) filler.Append(i);
    int values[20];
    for (int i = 0; i < 20; ++i) values[i] = i * 3;
    List list;
    list.SetFromIntArray(values, 20);  // 8 from the first block, 12 from a new one
    EXPECT_EQ(BlockCount(), 2);
    EXPECT_EQ(list.Count(), 20);
    int i = 0;
    for (int64_t v : list) EXPECT_EQ(v, values[i++]);
    EXPECT_EQ(FreeListLength(), 2048 - 12);
}

TEST_F(ListNodePoolTest, BlockOfNodeAndOwnership) {
    List list;
    list.Append(1);
    ListNodeBlock* block = ListNodePool::BlockOfNode(list.TailNode());
    ASSERT_NE(block, nullptr);
    EXPECT_TRUE(block->Holds(list.TailNode()));
    EXPECT_TRUE(ListNodePool::IsOwnNode(list.TailNode()));
    // A null node passes as own, so the end of a chain needs no separate check.
    EXPECT_TRUE(ListNodePool::IsOwnNode(nullptr));
    ListRec stranger{nullptr, 0};
    EXPECT_FALSE(ListNodePool::IsOwnNode(&stranger));
}

TEST_F(ListNodePoolTest, ReleaseFreeBlocksKeepsBlocksInUse) {
    List first;
    for (int i = 0; i < 2048; ++i) first.Append(i);
    List second;
    for (int i = 0; i < 2048; ++i) second.Append(i);
    List third;
    third.Append(1);
    EXPECT_EQ(BlockCount(), 3);
    second.Clear();  // the middle block is now wholly free
    ListNodePool::ReleaseFreeBlocks();
    EXPECT_EQ(BlockCount(), 2);
    // The remaining free nodes are those beside the single node of third; the 2048 of the released
    // block must have left the free list.
    EXPECT_EQ(FreeListLength(), 2047);
    EXPECT_EQ(first.Count(), 2048);
    first.Clear();
    third.Clear();
    ListNodePool::ReleaseFreeBlocks();
    EXPECT_EQ(BlockCount(), 0);
    EXPECT_EQ(FreeListLength(), 0);
    third.Append(5);  // the pool starts again
    EXPECT_EQ(BlockCount(), 1);
}

TEST_F(ListNodePoolTest, UnlinkingABlock) {
    ListNodePool::AddBlock();
    ListNodeBlock* older = ListNodePool::FirstBlock();
    ListNodeBlock* newer = new ListNodeBlock;
    ListNodePool::InitBlock(newer);  // chained, but its nodes are not on the free list
    EXPECT_EQ(ListNodePool::FirstBlock(), newer);
    EXPECT_EQ(FreeListLength(), 2048);
    // Must come before the block is deleted, or the free list would lead into freed memory.
    ListNodePool::UnlinkFreeNodesOfBlock(older);
    EXPECT_EQ(FreeListLength(), 0);
    ListNodePool::UnlinkBlock(older);
    EXPECT_EQ(BlockCount(), 1);
    // UnlinkBlock only takes the block out of the chain, so deleting it falls to the caller. The
    // newer block is still chained and goes in TearDown.
    delete older;
}
