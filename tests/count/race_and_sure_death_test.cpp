#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "board/board_test_support.h"
#include "core/count/scoring.h"
#include "core/tree/int_property.h"
#include "tree/game_tree_fixture.h"

namespace {

class RaceAndSureDeathTest : public GameTreeTest {
protected:
    void SetUp() override {
        GameTreeTest::SetUp();
        StartBoardModules();
    }
    // The stones the count marks dead once both sides have passed.
    std::string DeadAtTheEnd(const char* diagram) {
        auto board = BoardFromDiagram(diagram);
        EXPECT_TRUE(board->Play(kPass, 1));
        EXPECT_TRUE(board->Play(kPass, 2));
        Node* node = NewRoot()->NewFirstSon(false);
        UpdateScoringOn(*board, node, true, false);
        PointSet dead;
        node->GetPointSet(kIdDS, dead);
        return VerticesText(dead, board->boardSize);
    }
    // Vertices such as "A1 B2" on 9x9, in the order VerticesText gives them.
    static std::string Vertices(const char* vertices) {
        PointSet set;
        std::istringstream split(vertices);
        for (std::string vertex; split >> vertex;) set.Add(At(vertex.c_str(), 9));
        return VerticesText(set, 9);
    }
};

// Each row is a finished game on 9x9 whose count hangs on a race or on whether a group
// can still make two eyes; the dead stones are those GNU Go 3.8 gives.
TEST_F(RaceAndSureDeathTest, RacesAndEyelessGroupsAtTheEnd) {
    struct Case {
        const char* name;
        const char* board;
        const char* dead;
    };
    const Case cases[] = {
        // Black's two blocks in White's corner have no eye: whatever White throws in, what
        // Black takes back leaves too little room for two eyes. White's stones live.
        {"corner without room for two eyes",
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         "O O O O O O . . .\n"
         "X X X X . O . . .\n"
         ". O . O X O . . .\n"
         ". . O . X O . . .\n"
         "O O . X X O . . .\n"
         ". . . . X O . . .\n",
         "A5 B5 C5 D5 E4 E3 E2 D2 E1"},
        // White's wall, shut in by Black's, has no eye of its own; Black's stones inside
        // have room enough that White cannot take them by throwing in, so the wall and its
        // two stones inside die.
        {"shut-in wall against a wide inside",
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         "X X X X X X X . .\n"
         "O O O O O O X . .\n"
         ". . X O X O X . .\n"
         "X . X . X O X . .\n"
         ". X X O . O X . .\n"
         "X X X O . O X . .\n"
         "X . . X X O X . .\n",
         "A6 B6 C6 D6 E6 F6 D5 F5 F4 F3 F2 F1 D3 D2"},
        {"shut-in wall against an open inside",
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         "X X X X X X X . .\n"
         "O O O O O O X . .\n"
         ". O X . . O X . .\n"
         ". X X . . O X . .\n"
         "X . . X . O X . .\n"
         ". . X O . O X . .\n"
         ". . . . . O X . .\n",
         "A6 B6 C6 D6 E6 F6 B5 F5 F4 F3 F2 F1 D2"},
        // White's shut-in wall races Black's inside stones; Black, filling its liberties,
        // takes White's stones inside on the way and wins.
        {"shut-in wall takes stones and still loses",
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         "X X X X X X X . .\n"
         "O O O O O O X . .\n"
         ". . X O X O X . .\n"
         "X O . X . O X . .\n"
         ". X . X X O X . .\n"
         "X X . O X O X . .\n"
         "O . X X X O X . .\n",
         "A6 B6 C6 D6 E6 F6 D5 F5 F4 F3 F2 F1 B4 D2 A1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DeadAtTheEnd(c.board), Vertices(c.dead));
    }
}

}  // namespace
