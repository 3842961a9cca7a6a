// The node store of the search: transpositions shared through representatives, passes
// kept out of the table, and growth that keeps every index.

#include <gtest/gtest.h>

#include "board/board_test_support.h"
#include "core/engine/search_node_store.h"

namespace {

// Nodes are named by index, and index 0 means "no node", which is how the child and sibling chains
// end. The root is added first and gets index 1.
class NodeStore : public ::testing::Test {
protected:
    void SetUp() override {
        StartBoardModules();
        store.Init(8, 64);
        int last = 0;
        bool isNew = false;
        root = store.AddNode(0, 1, kNullPoint, HashCode(), last, isNew);
    }
    int Add(int parent, int depth, int move, HashCode key, bool* isNew = nullptr) {
        int last = 0;
        // AddNode wants the parent's last child so that it can link a new node behind it; walking
        // the sibling chain finds it, or leaves 0 for a parent without children.
        for (int c = store.At(parent).firstChild; c != 0; c = store.At(c).nextSibling) last = c;
        bool fresh = false;
        const int i = store.AddNode(parent, depth, move, key, last, fresh);
        if (isNew != nullptr) *isNew = fresh;
        return i;
    }

    DAG<MCData> store;
    int root = 0;
};

TEST_F(NodeStore, OneMoveTwiceUnderOneParentAnswersTheFirstNode) {
    bool isNew = false;
    // A move is packed as the colour shifted left by ten bits, with the point in the low bits.
    const int a = Add(root, 2, kBlack << 10 | 45, HashCode(7, 9), &isNew);
    EXPECT_TRUE(isNew);
    const int b = Add(root, 2, kBlack << 10 | 45, HashCode(7, 9), &isNew);
    EXPECT_EQ(b, a);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(store.At(root).firstChild, a);
    // The repeated add must not link the node behind itself, or walking the children would never
    // end.
    EXPECT_EQ(store.At(a).nextSibling, 0);
}

TEST_F(NodeStore, TwoMoveOrdersToOnePositionShareStatistics) {
    const int a = Add(root, 2, kBlack << 10 | 45, HashCode(1, 1));
    const int b = Add(root, 2, kBlack << 10 | 46, HashCode(2, 2));
    const HashCode same(123456, 654321);
    const int ab = Add(a, 3, kWhite << 10 | 46, same);
    const int ba = Add(b, 3, kWhite << 10 | 45, same);
    EXPECT_NE(ab, ba);
    // The node made first stands for the position, and later ones reach its statistics through it.
    EXPECT_EQ(store.At(ba).representative, ab);
    EXPECT_EQ(store.At(ab).nextEquivalent, ba);
    store.Stats(ba).histogram.AddScore(3);
    EXPECT_EQ(store.Stats(ab).histogram.Visits(), 1) << "visits recorded through either show on both";
    EXPECT_EQ(store.At(ba).parent, b) << "links stay the node's own";

    const int deeper = Add(ab, 4, kBlack << 10 | 47, same);
    EXPECT_EQ(store.At(deeper).representative, deeper) << "the depth is part of the match";
}

TEST_F(NodeStore, PassesAreNeverTabled) {
    const HashCode key(99, 98);
    // Even the same key under the same parent gives a second node, so callers must look for an
    // existing pass child themselves.
    const int pass = Add(root, 2, kBlack << 10 | kPass, key);
    bool isNew = false;
    const int again = Add(root, 2, kBlack << 10 | kPass, key, &isNew);
    EXPECT_NE(again, pass) << "the search itself avoids a second pass child";
    EXPECT_TRUE(isNew);
}

TEST_F(NodeStore, GrowthPastTheStartingCapacityKeepsEveryIndex) {
    int parent = root;
    for (int i = 1; i <= 100010; ++i) {
        // Moves repeat after 300 steps, but each node has its own hash code, so none is merged and
        // the i-th node gets index i + 1.
        const int n = Add(parent, store.At(parent).depth + 1, kBlack << 10 | (i % 300 + 1), HashCode(uint32_t(i), 5));
        ASSERT_EQ(n, i + 1);
        store.Stats(n).histogram.AddScore(i % 31 - 15);
        // Moving to a new parent every 1000 nodes keeps the sibling walk in Add short.
        if (i % 1000 == 0) parent = n;
    }
    EXPECT_GE(store.capacity, 100011);
    // Reading everything back after the last growth shows that links, codes and statistics moved
    // along with their indices.
    for (int i = 1; i <= 100010; ++i) {
        ASSERT_EQ(store.At(i + 1).hashCode.m_code1, uint32_t(i));
        ASSERT_EQ(store.Stats(i + 1).histogram.Visits(), 1);
    }
}

}  // namespace
