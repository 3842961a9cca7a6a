/*
 * Checks what GameScore keeps of a game's main line: the V value of each move number, the move
 * count and the dirty flags that tell which entries need redrawing. The tests build a tree, call
 * TrackMainLine and read the public fields. Dirty flags pile up until somebody resets them, so
 * ClearDirty goes before a step whose own changes are to be read with Dirty.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/record/game_score.h"
#include "tree/game_tree_fixture.h"

namespace {

class GameScoreTest : public GameTreeTest {
protected:
    // A root and a main line of `moves` moves; answers the nodes, the root first.
    std::vector<Node*> MainLine(int moves) {
        std::vector<Node*> line{NewRoot()};
        for (int i = 0; i < moves; ++i) {
            Node* node = line.back()->NewFirstSon(true);
            // Colours alternate 1, 2 and points run through the 361 board points, then repeat, so
            // long lines work too: i = 20 gives point (1, 1) and colour 1.
            node->StoreMove(GoMove(MakePoint(i % 19, (i / 19) % 19), i % 2 + 1));
            line.push_back(node);
        }
        return line;
    }
    static void ClearDirty(GameScore& score) {
        for (bool& d : score.dirty) d = false;
    }
    static std::vector<int> Dirty(const GameScore& score) {
        std::vector<int> out;
        for (int i = 0; i < GameScore::kTrackedMoves; ++i) {
            if (score.dirty[i]) out.push_back(i);
        }
        return out;
    }
};

TEST_F(GameScoreTest, StartsEmptyAndDirty) {
    GameScore score;
    EXPECT_FALSE(score.HasValues());
    EXPECT_EQ(Dirty(score).size(), size_t(GameScore::kTrackedMoves));
    EXPECT_EQ(score.moveCount, 0);
    EXPECT_EQ(int(score.finalScore), 0);
}

TEST_F(GameScoreTest, ValuesAlongTheMainLine) {
    std::vector<Node*> line = MainLine(10);
    line[3]->SetInt(kIdV, 104);
    line[7]->SetInt(kIdV, -40);
    // The variation is a brother of line[6], so it has move number 6 as well; a walk that strayed
    // into it would store 999 there.
    Node* variation = line[5]->AddSon(false);
    variation->StoreMove(GoMove(MakePoint(18, 18), 2));
    variation->SetInt(kIdV, 999);

    GameScore score;
    ClearDirty(score);
    // Starts at move 2, before both values, so the values found must come from walking on past the
    // given node.
    score.TrackMainLine(line[2]);
    EXPECT_EQ(score.moveCount, 10) << "the whole main line counts, wherever the current node is";
    EXPECT_TRUE(score.hasValue[3]);
    EXPECT_EQ(int(score.values[3]), 104);
    EXPECT_TRUE(score.hasValue[7]);
    EXPECT_EQ(int(score.values[7]), -40);
    EXPECT_FALSE(score.hasValue[6]) << "a variation's V is not on the main line";
    EXPECT_EQ(Dirty(score), (std::vector<int>{2, 3, 6, 7}));

    // An unchanged line redraws nothing; a changed value redraws its entry and the one before.
    ClearDirty(score);
    score.TrackMainLine(line[0]);
    EXPECT_TRUE(Dirty(score).empty());
    line[3]->SetInt(kIdV, 120);
    line[7]->RemovePropertyId(kIdV);
    score.TrackMainLine(line[0]);
    EXPECT_EQ(int(score.values[3]), 120);
    EXPECT_FALSE(score.hasValue[7]);
    EXPECT_EQ(Dirty(score), (std::vector<int>{2, 3, 6, 7}));
    EXPECT_TRUE(score.HasValues());
}

TEST_F(GameScoreTest, RootAndMovelessNodesShareTheirMoveNumber) {
    GameInfoNode* root = NewRoot();
    root->SetInt(kIdV, 16);
    GameScore score;
    score.TrackMainLine(root);
    EXPECT_TRUE(score.hasValue[0]);
    // A setup node after the root has move number 0 too: the last node decides.
    Node* setup = root->NewFirstSon(false);
    // The root still holds 16, yet entry 0 becomes empty: a later node with the same move number
    // overrides even when it has no value.
    score.TrackMainLine(setup);
    EXPECT_FALSE(score.hasValue[0]);
    setup->SetInt(kIdV, 32);
    score.TrackMainLine(setup);
    EXPECT_EQ(int(score.values[0]), 32);
}

TEST_F(GameScoreTest, ShorteningTheLineDropsLaterValues) {
    std::vector<Node*> line = MainLine(120);
    for (int i = 95; i <= 120; ++i) line[size_t(i)]->SetInt(kIdV, i);
    GameScore score;
    score.TrackMainLine(line[0]);
    ASSERT_EQ(score.moveCount, 120);
    ClearDirty(score);

    // Frees the nodes of moves 101 to 120, so only line[0] to line[100] may be used from here on.
    line[100]->DeleteAllSons();
    score.TrackMainLine(line[0]);
    EXPECT_EQ(score.moveCount, 100);
    for (int i = 95; i <= 100; ++i) EXPECT_TRUE(score.hasValue[i]) << i;
    for (int i = 101; i <= 120; ++i) EXPECT_FALSE(score.hasValue[i]) << i;
    std::vector<int> expected;
    // Entries 101 to 120 lost their values; 100 kept its own but is redrawn as the one before 101.
    for (int i = 100; i <= 120; ++i) expected.push_back(i);
    EXPECT_EQ(Dirty(score), expected);
}

TEST_F(GameScoreTest, MovesBeyondTheTrackAreIgnored) {
    std::vector<Node*> line = MainLine(600);
    line[499]->SetInt(kIdV, 7);
    line[600]->SetInt(kIdV, 9);
    GameScore score;
    score.TrackMainLine(line[0]);
    // The count covers all 600 moves, even those too late to have an entry.
    EXPECT_EQ(score.moveCount, 600);
    EXPECT_TRUE(score.hasValue[499]);

    // A null node empties what the call before had stored.
    score.TrackMainLine(nullptr);
    EXPECT_EQ(score.moveCount, 0);
    EXPECT_FALSE(score.HasValues());
}

TEST_F(GameScoreTest, ClearingTheTrack) {
    std::vector<Node*> line = MainLine(5);
    line[4]->SetInt(kIdV, 3);
    GameScore score;
    score.TrackMainLine(line[0]);
    score.finalScore = 48;
    ClearDirty(score);
    score.ClearTrack();
    EXPECT_FALSE(score.HasValues());
    EXPECT_EQ(score.moveCount, 0);
    EXPECT_EQ(int(score.finalScore), 0);
    // Only move 4 had a value, so just its entry and the one before become dirty, not the whole
    // track.
    EXPECT_EQ(Dirty(score), (std::vector<int>{3, 4}));
}

}  // namespace
