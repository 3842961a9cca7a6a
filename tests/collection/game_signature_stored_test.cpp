// The signature of an indexed library game: its moves come in from the moves file first,
// unless the root holds stored first moves.
#include <gtest/gtest.h>

#include <string>

#include "core/board/hash_code.h"
#include "core/collection/game_signature.h"
#include "core/tree/game_info_node.h"
#include "core/tree/property_ids.h"
#include "record/record_test_support.h"
#include "tree/stored_game_loader_double.h"

namespace {

// The other game stands first so that the indexed one starts at an offset above zero; moves taken
// from the top of the file would give a different signature.
const char kMovesFile[] = "(;GN[other];B[aa];W[bb])\n(;GN[indexed];B[pd];W[dp];B[pp];W[dd];B[qj];W[cn])\n";

class StoredSignatureTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        if (!HashCodeTablesFilled()) InitHashCodeTables();
    }
    // The root has no moves below it, only the place to find them: the offset of the game's text
    // and file index 2, which the loader must be handed.
    Node* IndexedRoot() {
        Node* root = GameInfoNode::New();
        games.push_back(root);
        root->AsRoot()->SetIntField(kIdFO, loader.OffsetOf("(;GN[indexed]"));
        root->AsRoot()->SetIntField(kIdFI, 2);
        return root;
    }
    SgfTextGameLoader loader{kMovesFile};
};

TEST_F(StoredSignatureTest, MovesComeInFromTheMovesFile) {
    Node* indexed = IndexedRoot();
    Node* read = ReadOne("(;B[pd];W[dp];B[pp];W[dd];B[qj];W[cn])");
    ASSERT_TRUE(ComputeGameSignature(indexed));
    ASSERT_TRUE(ComputeGameSignature(read));
    // Two signatures but one call: the game read from text already has its moves in the tree.
    EXPECT_EQ(loader.calls, 1);
    EXPECT_TRUE(loader.lastFirstMovesOnly);
    EXPECT_EQ(loader.lastFileIndex, 2);
    const GameSignature& a = indexed->AsRoot()->Signature();
    const GameSignature& b = read->AsRoot()->Signature();
    // Zero stands for no hash, so two games without one would otherwise pass as equal.
    EXPECT_NE(a.hash, 0);
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_TRUE(a.neverBlack == b.neverBlack && a.neverWhite == b.neverWhite);
    EXPECT_EQ(indexed->AsRoot()->GetIntField(kIdNM), 6);
}

TEST_F(StoredSignatureTest, StoredFirstMovesNeedNoLoading) {
    Node* indexed = IndexedRoot();
    int32_t* first = indexed->AsRoot()->FirstMoves();
    first[0] = 1;
    // Slot 0 holds the number of stored moves; a move is its point with the colour from bit 10 up.
    first[1] = 64 | (kBlack << 10);
    ASSERT_TRUE(ComputeGameSignature(indexed));
    EXPECT_EQ(loader.calls, 0);
    EXPECT_EQ(indexed->AsRoot()->Signature().hash, 0);
    EXPECT_FALSE(indexed->AsRoot()->Signature().neverBlack.Contains(64));
}

}  // namespace
