// Loading the moves of an indexed game from its moves file, through a loader that reads
// the game from an SGF text.

#include <gtest/gtest.h>

#include <string>

#include "core/tree/game_info_node.h"
#include "core/tree/node_walker.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "record/record_test_support.h"
#include "tree/stored_game_loader_double.h"

namespace {

// The second game is the one the tests load. It does not start the text, so its offset is above
// zero and can be negated to mark it loaded, and its fork after dd gives the graft a branch to get
// right.
const char kMovesFile[] =
    "(;GN[first];B[aa];W[bb])\n"
    "(;GN[second]C[from the file];B[cc];W[dd](;B[ee])(;B[ff]))\n";

class StoredMovesTest : public RecordTest {
protected:
    // The trees are deleted before the base class cleans up. The loader is a member, so it is
    // destroyed after this and only then uninstalls itself.
    void TearDown() override {
        for (Node* root : m_roots) root->DeleteGameTree();
        RecordTest::TearDown();
    }
    // A root as a game index makes it: header only, FO the game's offset, FI its file.
    GameInfoNode* IndexedRoot(int offset) {
        GameInfoNode* root = GameInfoNode::New();
        m_roots.push_back(root);
        root->SetText(kIdGN, String8("second"));
        root->SetIntField(kIdFO, offset);
        root->SetIntField(kIdFI, 3);
        return root;
    }
    // Lists the points in walk order, each followed by a space. Nodes without a move, such as the
    // root, add nothing, so a game grafted twice would show up as extra numbers.
    static std::string Moves(Node* root) {
        std::string text;
        NodeWalker walker;
        walker.Start(root, false);
        for (Node* node; walker.Next(node);) {
            if (node->HasMove()) text += std::to_string(node->MovePoint()) + " ";
        }
        return text;
    }
    SgfTextGameLoader loader{kMovesFile};
    int offset = loader.OffsetOf("(;GN[second]");
    // These points lie on the diagonal, where a letter counted from zero as n gives 21 * n + 1: c
    // is 2 and gives 43, f is 5 and gives 106.
    std::string secondMoves = "43 64 85 106 ";  // cc dd ee ff

private:
    std::vector<Node*> m_roots;
};

TEST_F(StoredMovesTest, TheGameIsGraftedOnceAndMarkedLoaded) {
    GameInfoNode* root = IndexedRoot(offset);
    EXPECT_TRUE(root->HasStoredMoveCount());
    EXPECT_TRUE(root->LoadStoredMoves(false));
    EXPECT_EQ(Moves(root), secondMoves);
    EXPECT_EQ(root->FirstSon()->FirstSon()->NumSons(), 2);
    // The sign of FO is the loaded mark: the offset survives as a negative number, and
    // HasStoredMoveCount turns false with it.
    EXPECT_EQ(root->GetIntField(kIdFO), -offset);
    EXPECT_FALSE(root->HasStoredMoveCount());
    EXPECT_EQ(loader.lastFileIndex, 3);
    EXPECT_FALSE(loader.lastFirstMovesOnly);
    // The index gave the root no comment, so this text can only have come from the root of the
    // game that was read.
    String8 comment;
    EXPECT_TRUE(root->GetText(kIdC, comment) && comment == String8("from the file"));

    EXPECT_FALSE(root->LoadStoredMoves(false));
    EXPECT_FALSE(root->FirstSon()->FirstSon()->FirstSon()->LoadStoredMoves(true)) << "from any node of the game";
    EXPECT_EQ(loader.calls, 1);
    EXPECT_EQ(Moves(root), secondMoves);
}

TEST_F(StoredMovesTest, NothingIsReadWhenThereIsNothingToLoad) {
    struct Case {
        const char* name;
        // A selector, not an offset: 1 picks the real offset, -1 the negated one of a loaded game,
        // and 0 stays 0.
        int fo;
        bool installed;
        bool libraryOpen;
        bool firstMoves;
        bool temporary;
    };
    const Case cases[] = {
        {"moves already loaded", -1, true, true, false, false},
        {"no stored moves", 0, true, true, false, false},
        {"no loader", 1, false, true, false, false},
        {"no library open", 1, true, false, false, false},
        {"first moves there for a temporary load", 1, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameInfoNode* root = IndexedRoot(c.fo == 1 ? offset : c.fo == -1 ? -offset : 0);
        if (c.firstMoves) root->FirstMoves()[0] = 1;
        loader.libraryOpen = c.libraryOpen;
        if (!c.installed) SetStoredGameLoader(nullptr);
        int calls = loader.calls;
        EXPECT_FALSE(root->LoadStoredMoves(c.temporary));
        EXPECT_EQ(loader.calls, calls);
        EXPECT_EQ(root->FirstSon(), nullptr);
        // The "no loader" case uninstalled the loader, so it is put back for the cases that
        // follow.
        SetStoredGameLoader(&loader);
    }
}

TEST_F(StoredMovesTest, AGameNotFoundStaysStored) {
    // The offset lies past the end of the text, so the loader is called but finds no game. FO must
    // keep its sign then, or the moves could not be asked for again.
    GameInfoNode* root = IndexedRoot(int(sizeof kMovesFile) + 10);
    EXPECT_FALSE(root->LoadStoredMoves(false));
    EXPECT_EQ(loader.calls, 1);
    EXPECT_TRUE(root->HasStoredMoveCount());
}

// The request for first moves only is passed on, yet this loader answers with a separate, complete
// tree. That is grafted whole, so later calls of either kind have nothing left to do.
TEST_F(StoredMovesTest, ATemporaryLoadOfAWholeGameCountsAsLoaded) {
    GameInfoNode* root = IndexedRoot(offset);
    EXPECT_TRUE(root->LoadStoredMoves(true));
    EXPECT_TRUE(loader.lastFirstMovesOnly);
    EXPECT_EQ(Moves(root), secondMoves);
    EXPECT_FALSE(root->HasStoredMoveCount());
    EXPECT_FALSE(root->LoadStoredMoves(true));
    EXPECT_FALSE(root->LoadStoredMoves(false));
    EXPECT_EQ(Moves(root), secondMoves) << "grafted once";
}

// Here the loader answers the root it was given, so there is no other tree to graft and FO must
// not be negated.
TEST_F(StoredMovesTest, FirstMovesFilledInKeepTheGameStored) {
    loader.answerRoot = true;
    GameInfoNode* root = IndexedRoot(offset);
    EXPECT_TRUE(root->LoadStoredMoves(true));
    EXPECT_EQ(root->FirstSon(), nullptr);
    EXPECT_TRUE(root->HasStoredMoveCount()) << "the whole game is still to be loaded";
}

}  // namespace
