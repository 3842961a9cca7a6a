#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "board/board_test_support.h"
#include "core/count/open_ground.h"
#include "core/count/scoring.h"
#include "core/tree/int_property.h"
#include "tree/game_tree_fixture.h"

namespace {

class EnclosureJudgementTest : public GameTreeTest {
protected:
    void SetUp() override {
        GameTreeTest::SetUp();
        StartBoardModules();
    }

    // The dead stones the count marks once both have passed, the stones of `marked`
    // having been marked dead by the players beforehand.
    std::string DeadAtTheEnd(const char* diagram, const char* marked) {
        auto board = BoardFromDiagram(diagram, Rules::chinese);
        EXPECT_TRUE(board->Play(kPass, 1));
        EXPECT_TRUE(board->Play(kPass, 2));
        Node* node = NewRoot()->NewFirstSon(false);
        if (*marked) node->SetPointSet(kIdDS, Vertices(marked, board->boardSize));
        UpdateScoringOn(*board, node, true, false);
        PointSet dead;
        node->GetPointSet(kIdDS, dead);
        return VerticesText(dead, board->boardSize);
    }
    static PointSet Vertices(const char* text, int size) {
        PointSet set;
        std::istringstream split(text);
        for (std::string vertex; split >> vertex;) set.Add(At(vertex.c_str(), size));
        return set;
    }
    static std::string Expected(const char* text, int size) { return VerticesText(Vertices(text, size), size); }
};

struct Case {
    const char* name;
    const char* diagram;
    const char* marked;  // stones the players marked dead, one of each block
    const char* dead;    // GNU Go's dead stones, or the marked ones
};

// Stones inside a wall die only when the wall lives; a wall closed in by living stones
// lives only by eyes, and stones that share its liberties may leave it none.
TEST_F(EnclosureJudgementTest, WallsCloseInOnlyWhenTheyLive) {
    const Case cases[] = {
        {"one-eyed wall beats eyeless stones",
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         "O O O O O O O . .\n"
         "X X X X X X O . .\n"
         ". . . . . X O . .\n"
         "O O O O O X O . .\n"
         ". . . . . X O . .\n"
         "X X X X X X O . .\n"
         ". X O O O O O . .\n",
         "", "A4 B4 C4 D4 E4"},
        // Neither side can fill the shared liberties without atari: seki.
        {"eyeless wall around eyeless stones",
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         "O O O O O O O . .\n"
         "X X X X X X O . .\n"
         ". . . . . X O . .\n"
         "O O O O O X O . .\n"
         ". . . . . X O . .\n"
         "X X X X X X O . .\n"
         "O O O O O O O . .\n",
         "", ""},
        // Black cannot approach the stone inside, and its three-point space is one eye.
        {"wall whose only space holds a stone",
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         "O O O O O . . . .\n"
         "X X X X O . . . .\n"
         ". O . X O . . . .\n"
         "X X X X O . . . .\n"
         "O O O O O . . . .\n",
         "", "A4 B4 C4 D4 D3 A2 B2 C2 D2"},
        {"wall in atari with the stone it would take",
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         "O O O O O . . . .\n"
         "X X X X O . . . .\n"
         "O . X X O . . . .\n"
         "X X X X O . . . .\n"
         "O O O O O . . . .\n",
         "", "A4 B4 C4 D4 C3 D3 A2 B2 C2 D2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DeadAtTheEnd(c.diagram, c.marked), Expected(c.dead, 9));
    }
}

// Stones the players marked dead stay dead: the count does not read them again, even
// where their shape would live.
TEST_F(EnclosureJudgementTest, StonesMarkedDeadStayDead) {
    const Case cases[] = {
        {"two eyes",
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         "X X X X X . . . .\n"
         "O O O O X . . . .\n"
         ". O . O X . . . .\n"
         "O O O O X . . . .\n"
         ". . . O X . . . .\n",
         "A4", "A4 B4 C4 D4 B3 D3 A2 B2 C2 D2 D1"},
        {"seki",
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         "O O O O O O O . .\n"
         "X X X X X X O . .\n"
         ". . . . . X O . .\n"
         "O O O O O X O . .\n"
         ". . . . . X O . .\n"
         "X X X X X X O . .\n"
         "O O O O O O O . .\n",
         "A4", "A4 B4 C4 D4 E4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DeadAtTheEnd(c.diagram, c.marked), Expected(c.dead, 9));
    }
}

// Open ground is a group's only where the group reaches it before the opponent's stones:
// on an empty 5 by 5 board a stone in the corner against one in the middle of the far side
// has seven points of its own (the two points as near to both are neither's), however
// many points lie away from the opponent's stone.
TEST_F(EnclosureJudgementTest, OpenGroundIsThePointsNearerTheGroup) {
    auto board = BoardFromDiagram(
        "O . . . .\n"
        ". . . . .\n"
        ". . . . X\n"
        ". . . . .\n"
        ". . . . .\n");
    const int size = board->boardSize;
    const PointSet empty = PointSet::BoardMask(size) - board->stones[0] - board->stones[1];
    EXPECT_EQ(VerticesText(NearerTo(board->stones[1], board->stones[0], empty, size), size),
              Expected("B5 C5 A4 B4 A3 A2 A1", size));
    EXPECT_EQ(OpenGround(board->stones[1], empty, board->stones[0], size), 7);
}

}  // namespace
