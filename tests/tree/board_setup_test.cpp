// Replaying nodes onto the light playout board, and the coupon stack at a node.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "board/board_test_support.h"
#include "core/board/playout_board.h"
#include "core/board/value.h"
#include "core/tree/node.h"
#include "record/record_test_support.h"

namespace {

class BoardSetupTest : public RecordTest {
protected:
    void SetUp() override {
        RecordTest::SetUp();
        StartBoardModules();
        board.emplace(19);
    }
    Node* At(Node* root, const char* path) { return root->FromPathText(String8(path)); }
    // Rows from the top: 'X' black, 'O' white, '.' empty, then the side to play.
    static std::string Picture(const PlayoutBoard& board) {
        std::string text;
        for (int r = 0; r < board.BoardSize(); ++r) {
            for (int k = 0; k < board.BoardSize(); ++k) text += ".XO"[board.GetColor(MakePoint(r, k))];
            text += '\n';
        }
        return text + (board.toPlay == kBlack ? "B" : "W");
    }
    std::optional<PlayoutBoard> board;  // made once the board tables exist
};

TEST_F(BoardSetupTest, PositionsAtNodes) {
    struct Case {
        const char* name;
        const char* sgf;
        const char* node;
        const char* picture;
    };
    const Case cases[] = {
        {"a move on an occupied point is skipped, not the node's set-up",
         "(;SZ[4]AB[aa][bb];B[cc];W[aa]AW[dd]AE[bb]PL[B])", "0+2",
         "X...\n"
         "....\n"
         "..X.\n"
         "...O\n"
         "B"},
        {"set-up in list order", "(;SZ[3]AW[aa][bb]AB[aa]AE[bb]PL[W])", "0",
         "X..\n"
         "...\n"
         "...\n"
         "W"},
        {"captures and passes", "(;SZ[3];B[ba];W[aa];B[ab];W[];B[cc])", "0+5",
         ".X.\n"
         "X..\n"
         "..X\n"
         "W"},
        {"a variation", "(;SZ[3];B[bb](;W[aa])(;W[cc]))", "0+1#2",
         "...\n"
         ".X.\n"
         "..O\n"
         "B"},
        {"a record that skips a pass fills its own ko",
         "(;SZ[4]AB[ba][ab][bc]AW[ca][bb][db][cc];B[cb];B[bb])", "0+2",
         ".XO.\n"
         "XXXO\n"
         ".XO.\n"
         "....\n"
         "W"},
        {"the size of the game", "(;SZ[2];B[aa])", "0+1",
         "X.\n"
         "..\n"
         "W"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = At(ReadOne(c.sgf), c.node);
        ASSERT_NE(node, nullptr);
        node->SetupBoard(*board);
        EXPECT_EQ(Picture(*board), c.picture);
    }
}

TEST_F(BoardSetupTest, CapturesAreReported) {
    Node* root = ReadOne("(;SZ[5]AW[aa][ba];B[ca];W[];B[ab];W[];B[bb])");
    Node* last = At(root, "0+5");
    last->Father()->SetupBoard(*board);
    int captured[8] = {};
    int count = 0;
    last->ApplyToBoard(*board, captured, &count);
    ASSERT_EQ(count, 2);
    EXPECT_EQ(std::min(captured[0], captured[1]), MakePoint(0, 0));
    EXPECT_EQ(std::max(captured[0], captured[1]), MakePoint(0, 1));

    last->Father()->SetupBoard(*board);
    PointSet taken;
    last->ApplyToFastBoard(*board, taken);
    EXPECT_TRUE(taken.Contains(MakePoint(0, 0)));
    EXPECT_TRUE(taken.Contains(MakePoint(0, 1)));
    EXPECT_EQ(taken.Count(), 2);
}

TEST_F(BoardSetupTest, AReplayForgetsTheKoOfTheBoardsLastUse) {
    // Black takes the white stone at bb: White may not take back at once.
    Node* ko = At(ReadOne("(;SZ[5]AB[ba][ab][bc]AW[ca][bb][db][cc];B[cb])"), "0+1");
    ko->SetupBoard(*board);
    ASSERT_EQ(board->koPoint, MakePoint(1, 1));
    Node* other = At(ReadOne("(;SZ[5];B[aa];W[bb])"), "0+2");
    other->SetupBoard(*board);
    EXPECT_EQ(board->GetColor(MakePoint(1, 1)), kWhite);
}

TEST_F(BoardSetupTest, CouponsTakenByPasses) {
    Node* root = ReadOne("(;EG[3:1:1];B[aa];W[];B[];W[];B[])");
    struct Case {
        const char* node;
        bool ok;
        int current;
        int total;
    } cases[] = {
        {"0", true, 48, 0}, {"0+1", true, 48, 0}, {"0+2", true, 32, -48},
        {"0+3", true, 16, -16}, {"0+4", true, 0, -32}, {"0+5", false, 0, -32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.node);
        Value current;
        Value total;
        EXPECT_EQ(At(root, c.node)->CouponStateAt(current, total), c.ok);
        EXPECT_EQ(int(current), c.current);
        EXPECT_EQ(int(total), c.total);
    }
    Value current;
    Value total;
    EXPECT_FALSE(At(ReadOne("(;B[aa];W[])"), "0+2")->CouponStateAt(current, total)) << "a game without coupons";
}

}  // namespace
