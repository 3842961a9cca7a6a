/*
 * Checks how game tree nodes are stored in block-based pools and how a node changes form as it
 * gains and loses sons, brothers and properties. A small cell reaches its neighbours by address,
 * while an indirect one takes a record from the full pool. Roots come from a pool of their own and
 * keep game values in header fields. The pools are reached through static calls and outlive a
 * single test, so tests that depend on block counts or neighbouring addresses start with
 * NodePools::Release, and the others compare counts before and after a step.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <vector>

#include "core/tree/game_info_node.h"
#include "core/tree/node.h"
#include "core/tree/node_pool.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"
#include "core/tree/text_property.h"
#include "tree/tree_test_util.h"

using namespace tree_test;

namespace {

class NodeStoreTest : public testing::Test {
protected:
    // Runs before each test, so the registration is called many times in one process.
    void SetUp() override { EnsurePropertiesRegistered(); }

    // Returns a raw pointer that the caller hands to a node with AddProperty. The 0 keeps the text
    // out of the user layer; UserLayerPropertyMarksTheNode passes 1 to get the opposite.
    static TextProperty* Comment(const char* text) {
        auto* comment = static_cast<TextProperty*>(Property::New(kIdC, 0));
        comment->SetText(String8(text));
        return comment;
    }
};

TEST_F(NodeStoreTest, NewNodesStartWithTheirFlagWords) {
    struct Case {
        const char* name;
        bool small;
        bool root;
        uint32_t flags;
    };
    // The words differ only in their low three bits: 0x17d1 ends in 001, small adds bit 1 (011)
    // and root adds bit 2 (101). When both are asked for, the root bit stays clear.
    const Case cases[] = {
        {"small cell", true, false, 0x17d3},
        {"small wins over root", true, true, 0x17d3},
        {"full node", false, false, 0x17d1},
        {"root", false, true, 0x17d5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = Node::NewOfKind(c.small, c.root);
        EXPECT_EQ(uint32_t(node->m_flags), c.flags);
        EXPECT_EQ(node->MovePoint(), kNullPoint);
        EXPECT_EQ(node->FirstSon(), nullptr);
        EXPECT_FALSE(node->HasProperties());
        if (c.small) {
            // A small cell finds its father by address, so a detached one goes straight
            // back to its pool.
            NodePools::Small().Give(node);
        } else {
            node->Free();
        }
    }
}

TEST_F(NodeStoreTest, LineOfSmallSonsIsARunOfConsecutiveCells) {
    NodePools::Release();  // start from empty pools
    Node* root = GameInfoNode::New();
    Node* first = root->NewFirstSon(true);
    ASSERT_TRUE(first->IsIndirect()) << "the first son of a root needs a record";
    // Read after the first son has taken its record, so the later comparison covers only the
    // thousand cells below it.
    int fullFree = NodePools::Full().FreeCount();
    Node* node = first;
    for (int i = 0; i < 1000; ++i) {
        Node* son = node->NewFirstSon(true);
        // Points run from 1 to 300 and start over at i = 300, while the second value alternates
        // between 1 and 2.
        son->StoreMove(GoMove(1 + i % 300, 1 + i % 2));
        // A small cell has its son in the next cell. The assertion stops the test here because the
        // walk below steps by address and means nothing once the run is broken.
        ASSERT_EQ(son, node + 1) << "cell " << i;
        node = son;
    }
    EXPECT_EQ(NodePools::Full().FreeCount(), fullFree) << "no record was taken for the line";
    // Every cell of the line but the last has bit 3; walking needs no record.
    int walked = 0;
    // Starts one past first, which is indirect and would fail the IsSmall check.
    for (Node* cell = first + 1; cell != nullptr; cell = cell->FirstSon()) {
        ASSERT_TRUE(cell->IsSmall());
        // node still points at the last cell made, the only one without a son.
        EXPECT_EQ((cell->m_flags & Node::kSmallHasSon) != 0, cell != node);
        EXPECT_EQ(cell->Father(), cell - 1);
        ++walked;
    }
    EXPECT_EQ(walked, 1000);
    EXPECT_EQ(node->Root(), root);
    root->DeleteGameTree();
}

TEST_F(NodeStoreTest, CommentMakesASmallCellIndirectAndRemovingItFoldsBack) {
    struct Case {
        const char* name;
        bool withSon;
    };
    const Case cases[] = {{"leaf", false}, {"cell with a small son", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodePools::Release();  // fresh blocks give adjacent cells
        Node* root = GameInfoNode::New();
        Node* top = root->NewFirstSon(true);
        Node* cell = top->NewFirstSon(true);
        // The father is found by address as long as the cell is small, so the test needs this
        // placement before it can compare Father() across the change of form.
        ASSERT_EQ(cell, top + 1);
        cell->StoreMove(GoMove(64, 2));
        // Gives the cell a flag besides its move, so that both changes of form have something to
        // carry over.
        cell->SetFlag(Node::kUserSubtree, true);
        if (c.withSon) {
            ASSERT_EQ(cell->NewFirstSon(true), cell + 1);
        }
        // The whole word is kept, so the comparison after folding back covers the move, the flag
        // and the has-son bit at once.
        uint64_t before = cell->m_flags;

        TextProperty* comment = Comment("a remark");
        ASSERT_TRUE(cell->AddProperty(comment));
        EXPECT_TRUE(cell->IsIndirect());
        EXPECT_EQ(cell->Move().m_packed, GoMove(64, 2).m_packed);
        EXPECT_TRUE(cell->HasFlag(Node::kUserSubtree));
        EXPECT_EQ(cell->Father(), top);
        // The son is still at cell + 1: turning indirect changes what the cell holds, not where it
        // or its son lies.
        EXPECT_EQ(cell->FirstSon(), c.withSon ? cell + 1 : nullptr);
        EXPECT_TRUE(cell->HasProperties());

        EXPECT_TRUE(cell->RemoveProperty(comment));
        EXPECT_TRUE(cell->IsSmall());
        EXPECT_EQ(cell->m_flags, before);
        root->DeleteGameTree();
    }
}

TEST_F(NodeStoreTest, NoFoldBackWhileTheRecordIsNeeded) {
    NodePools::Release();
    Node* root = GameInfoNode::New();
    Node* top = root->NewFirstSon(true);
    Node* cell = top->NewFirstSon(true);
    TextProperty* first = Comment("one");
    cell->AddProperty(first);
    Property* second = Property::New(kIdN, 0);
    cell->AddProperty(second);
    cell->RemoveProperty(first);
    EXPECT_TRUE(cell->IsIndirect()) << "a property is left";
    // The brother has to exist before the last property goes. Without it the cell would have
    // neither a property nor a brother at that moment, and the second check would not isolate the
    // brother link as the reason to keep the record.
    cell->InsertBrotherAfter();
    cell->RemoveProperty(second);
    EXPECT_TRUE(cell->IsIndirect()) << "it links to a brother";
    root->DeleteGameTree();
}

TEST_F(NodeStoreTest, SmallCellStaysSmallWhenItsFatherGetsANewFirstSon) {
    NodePools::Release();
    Node* root = GameInfoNode::New();
    Node* father = root->NewFirstSon(true);
    Node* cell = father->NewFirstSon(true);
    ASSERT_EQ(cell, father + 1);
    // The place at father + 1 is taken by cell, so the new first son lies elsewhere. The older son
    // becomes the last brother and can still find its father by address, which is why it needs no
    // record.
    Node* first = father->NewFirstSon(true);
    EXPECT_TRUE(cell->IsSmall());
    EXPECT_EQ(father->FirstSon(), first);
    EXPECT_EQ(first->NextBrother(), cell);
    EXPECT_EQ(cell->Father(), father);
    EXPECT_EQ(first->Father(), father);
    EXPECT_EQ(father->NumSons(), 2);
    root->DeleteGameTree();
}

TEST_F(NodeStoreTest, FreeingAnIndirectCellGivesBackARecordAndACell) {
    Node* root = GameInfoNode::New();
    Node* cell = root->NewFirstSon(true);
    ASSERT_TRUE(cell->IsIndirect());
    // The record's address and both free counts are taken before Free, since the cell must not be
    // read afterwards.
    Node* record = cell->Header();
    int fullFree = NodePools::Full().FreeCount();
    int smallFree = NodePools::Small().FreeCount();
    cell->Free();
    EXPECT_EQ(NodePools::Full().FreeCount(), fullFree + 1);
    EXPECT_EQ(NodePools::Small().FreeCount(), smallFree + 1);
    EXPECT_EQ(root->FirstSon(), nullptr);
    // Freed entries are taken again first.
    EXPECT_EQ(NodePools::Full().Take(), record);
    EXPECT_EQ(NodePools::Small().Take(), cell);
    NodePools::Full().Give(record);
    NodePools::Small().Give(cell);
    // Free is enough here, because the root's only son is already gone.
    root->Free();
}

TEST_F(NodeStoreTest, AddPropertyRefusesWhatTheNodeKindCannotHold) {
    struct Case {
        const char* name;
        bool onRoot;
        int id;
        bool accepted;
    };
    // The same id can go either way: a game name is refused on a root, whose header holds it, but
    // accepted as an ordinary property elsewhere. ST and FF are refused below the root.
    const Case cases[] = {
        {"game name on a root (kept in the header)", true, kIdGN, false},
        {"board size on a root", true, kIdSZ, false},
        {"komi on a root", true, kIdKM, false},
        {"comment on a root", true, kIdC, true},
        {"game comment on a root", true, kIdGC, true},
        {"root-only ST on another node", false, kIdST, false},
        {"root-only FF on another node", false, kIdFF, false},
        {"game name on another node", false, kIdGN, true},
        {"comment on another node", false, kIdC, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = GameInfoNode::New();
        Node* node = c.onRoot ? root : root->NewFirstSon(false);
        Property* property = Property::New(c.id, 0);
        ASSERT_NE(property, nullptr);
        bool added = node->AddProperty(property);
        EXPECT_EQ(added, c.accepted);
        EXPECT_EQ(node->HasProperties(), c.accepted);
        // A refused property still belongs to the caller and would leak without this; an accepted
        // one now belongs to the node.
        if (!added) delete property;
        root->DeleteGameTree();
    }
}

TEST_F(NodeStoreTest, UserLayerPropertyMarksTheNode) {
    Node* root = GameInfoNode::New();
    Node* node = root->NewFirstSon(true);
    node->AddProperty(Property::New(kIdC, 0));
    EXPECT_FALSE(node->HasFlag(Node::kUserLayer));
    node->AddProperty(Property::New(kIdN, 1));
    EXPECT_TRUE(node->HasFlag(Node::kUserLayer));
    // Nodes made below a user-layer node belong to the user layer too.
    EXPECT_TRUE(node->NewFirstSon(true)->HasFlag(Node::kUserLayer));
    // The new son becomes a brother of the marked node, so this shows that the flag comes from the
    // father and not from a brother.
    EXPECT_FALSE(root->NewFirstSon(true)->HasFlag(Node::kUserLayer));
    root->DeleteGameTree();
}

TEST_F(NodeStoreTest, CompactReleasesOnlyBlocksWithoutLiveEntries) {
    NodePools::Release();
    // With live = 0 the block is emptied and goes; with live = 1 roots[0] holds it, leaving
    // kEntryCount - 1 free entries.
    for (int live : {0, 1}) {
        SCOPED_TRACE(live);
        Node* roots[NodeBlock::kEntryCount];
        for (Node*& root : roots) root = GameInfoNode::New();
        EXPECT_EQ(NodePools::Roots().BlockCount(), 1);
        for (int i = live; i < NodeBlock::kEntryCount; ++i) roots[i]->Free();
        // The result covers more than the root pool, so the other pools must hold no empty blocks;
        // the Release above sees to that.
        EXPECT_EQ(NodePools::Compact(), live ? 0 : NodePools::Roots().BlockBytes()) << "bytes released";
        EXPECT_EQ(NodePools::Roots().BlockCount(), live);
        EXPECT_EQ(NodePools::Roots().FreeCount(), live ? NodeBlock::kEntryCount - 1 : 0);
        if (live) {
            EXPECT_TRUE(NodePools::Contains(roots[0]));
            roots[0]->Free();
            NodePools::Compact();
            EXPECT_EQ(NodePools::Roots().BlockCount(), 0);
        }
    }
}

// A block's entries are linked as they are needed; takes still run through the block in
// address order, past the end of a run, from a cache line on, and a block used only in
// part compacts away.
TEST_F(NodeStoreTest, PartlyUsedBlockHandsOutAdjacentEntriesAndCompacts) {
    NodePools::Release();
    // Distances are measured in bytes, because roots are spaced by their pool's entry size and not
    // by sizeof(Node).
    const ptrdiff_t entrySize = ptrdiff_t(NodePools::Roots().EntrySize());
    std::vector<Node*> roots;
    // Goes 44 entries past one run, so the takes cross from the first linked run into the next.
    for (int i = 0; i < NodePool::kRunLength + 44; ++i) roots.push_back(GameInfoNode::New());
    for (size_t i = 1; i < roots.size(); ++i) {
        EXPECT_EQ(reinterpret_cast<char*>(roots[i]) - reinterpret_cast<char*>(roots[i - 1]), entrySize) << i;
    }
    // Roots start on a cache line: a walk over many reads one line of each.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(roots[0]) % 64, 0u);
    // With the first root on a cache line, a multiple of 64 puts the following ones on a line
    // start too.
    EXPECT_EQ(entrySize % 64, 0);
    EXPECT_EQ(NodePools::Roots().BlockCount(), 1);
    // Entries not linked yet count as free as well.
    EXPECT_EQ(NodePools::Roots().FreeCount(), NodeBlock::kEntryCount - int(roots.size()));
    NodePools::Compact();
    EXPECT_EQ(NodePools::Roots().BlockCount(), 1) << "live entries keep their block";
    for (Node* root : roots) root->Free();
    NodePools::Compact();
    EXPECT_EQ(NodePools::Roots().BlockCount(), 0);
    EXPECT_EQ(NodePools::Roots().FreeCount(), 0);
}

// Entries freed across many blocks in turn (as closing a large file leaves them): each
// free entry finds its block in a few looks, not by walking the chain of blocks, and
// exactly the blocks without a live entry go.
TEST_F(NodeStoreTest, CompactPlacesEntriesOfManyBlocksInFewLooks) {
    NodePools::Release();
    NodePool& pool = NodePools::Small();
    constexpr int kBlocks = 200;
    std::vector<void*> entries;
    // Takes fill one block after another, so entry index of block b is at b * kEntryCount + index
    // in this vector. The frees and checks below rely on that.
    for (int i = 0; i < kBlocks * NodeBlock::kEntryCount; ++i) entries.push_back(pool.Take());
    ASSERT_EQ(pool.BlockCount(), kBlocks);
    // Every seventh block keeps one entry alive.
    auto keeps = [](int block, int index) { return block % 7 == 3 && index == 100; };
    int64_t freed = 0;
    // The block changes in the inner loop, so consecutive frees land in different blocks and the
    // free list jumps between them.
    for (int index = 0; index < NodeBlock::kEntryCount; ++index) {
        for (int block = 0; block < kBlocks; ++block) {
            if (keeps(block, index)) continue;
            pool.Give(entries[size_t(block) * NodeBlock::kEntryCount + size_t(index)]);
            ++freed;
        }
    }
    pool.Compact();
    int kept = 0;
    for (int block = 0; block < kBlocks; ++block) kept += block % 7 == 3;
    EXPECT_EQ(pool.BlockCount(), kept);
    EXPECT_EQ(pool.FreeCount(), kept * (NodeBlock::kEntryCount - 1));
    // Walking a chain of 200 blocks would take around 100 looks per entry, far above the 5
    // allowed.
    EXPECT_LE(pool.CompactLookups(), 5 * freed) << "a free entry's block is found by walking the blocks";
    for (int block = 0; block < kBlocks; ++block) {
        if (block % 7 == 3) EXPECT_TRUE(pool.Contains(entries[size_t(block) * NodeBlock::kEntryCount + 100]));
    }
    // The pool goes on handing out the kept blocks' free entries.
    void* again = pool.Take();
    EXPECT_TRUE(pool.Contains(again));
    // Must go back, or its block would still have a live entry at the last Compact.
    pool.Give(again);
    for (int block = 0; block < kBlocks; ++block) {
        if (block % 7 == 3) pool.Give(entries[size_t(block) * NodeBlock::kEntryCount + 100]);
    }
    pool.Compact();
    EXPECT_EQ(pool.BlockCount(), 0);
    EXPECT_EQ(pool.FreeCount(), 0);
}

TEST_F(NodeStoreTest, ReleaseOnEmptyPoolsDoesNothing) {
    NodePools::Release();
    // The second call meets pools that are already empty.
    NodePools::Release();
    EXPECT_EQ(NodePools::Small().BlockCount(), 0);
    EXPECT_EQ(NodePools::Full().FreeCount(), 0);
    Node* root = GameInfoNode::New();  // the pools work again afterwards
    EXPECT_TRUE(NodePools::Contains(root));
    root->Free();
}

TEST_F(NodeStoreTest, ContainsKnowsTheEntryAreasOfEveryPool) {
    Node* root = GameInfoNode::New();
    // One node of each kind, so that the root, full and small pools each have an entry to
    // recognise.
    Node* full = root->NewFirstSon(false);
    Node* cell = full->NewFirstSon(true);
    int onStack = 0;
    EXPECT_TRUE(NodePools::Contains(root));
    EXPECT_TRUE(NodePools::Contains(full));
    EXPECT_TRUE(NodePools::Contains(cell));
    EXPECT_FALSE(NodePools::Contains(&onStack));
    EXPECT_TRUE(NodePools::Small().Contains(cell));
    // A single pool answers only for its own blocks, while NodePools::Contains asks across the
    // pools.
    EXPECT_FALSE(NodePools::Small().Contains(full));
    root->DeleteGameTree();
}

TEST_F(NodeStoreTest, NewRootHasTheDefaultHeader) {
    GameInfoNode* root = GameInfoNode::New();
    EXPECT_EQ(uint32_t(root->m_flags), 0x17d5u);
    EXPECT_TRUE(root->IsRoot());
    EXPECT_EQ(root->m_link, nullptr);
    EXPECT_EQ(root->GetIntField(kIdSZ), 19);
    EXPECT_EQ(root->GetIntField(kIdHA), 0);
    // Number of moves and FI start at -1 where the other numeric fields start at 0 or a real
    // default, so 0 remains a distinct value for them.
    EXPECT_EQ(root->GetIntField(kIdNM), -1);
    EXPECT_EQ(root->GetIntField(kIdGM), 1);
    EXPECT_EQ(root->GetIntField(kIdFI), -1);
    EXPECT_EQ(root->GetIntField(kIdFF), 0);
    EXPECT_EQ(root->GetIntField(kIdFO), 0);
    EXPECT_EQ(root->GetIntField(kIdKM), 0);
    EXPECT_TRUE(root->GameName().IsEmpty());
    EXPECT_EQ(root->PooledIndex(kIdPB), 0u);
    root->Free();
}

TEST_F(NodeStoreTest, HeaderFieldsKeepTheirWidthAndSign) {
    struct Case {
        int id;
        int value;
        int stored;
    };
    // The values probe width and sign: 200 would come back as -56 from a signed 8-bit field, 1000
    // as 232 from an unsigned one, and 4096 as 0 from a field of 12 bits.
    const Case cases[] = {
        {kIdSZ, 13, 13}, {kIdSZ, 200, 200}, {kIdSZ, 255, 255}, {kIdSZ, 1000, 1000}, {kIdHA, 9, 9},
        {kIdNM, 2047, 2047}, {kIdNM, -1, -1}, {kIdNM, 4096, 4096}, {kIdNM, 3000, 3000},
        {kIdNM, 1 << 20, -1},  // beyond the field: not counted, rather than wrapped
        {kIdGM, 1, 1},      {kIdFI, -1, -1},
        {kIdFI, 123456, 123456},            {kIdFF, 4, 4},      {kIdFO, -120, -120},
        {kIdKM, -104, -104},
    };
    // One root takes all the cases in turn, so each write happens next to fields set earlier. The
    // closing check on GM would show a spill from the later FI, FF, FO or KM writes.
    GameInfoNode* root = GameInfoNode::New();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        root->SetIntField(c.id, c.value);
        EXPECT_EQ(root->GetIntField(c.id), c.stored);
    }
    EXPECT_EQ(root->GetIntField(kIdGM), 1) << "neighbouring fields untouched";
    root->Free();
}

}  // namespace
