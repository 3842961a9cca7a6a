#include <gtest/gtest.h>

#include "board/board_test_support.h"
#include "board/playout_test_support.h"
#include "core/board/go_board.h"
#include "core/board/playout_board.h"
#include "core/view/view_data.h"
#include "view_test_points.h"

namespace {

using namespace PointFlag;

// The flag words of a diagram (see ContentFromDiagram), cell by cell.
void ExpectFlagsOfDiagram(const ViewData& data, const char* diagram) {
    const ViewData want = ContentFromDiagram(diagram);
    ASSERT_EQ(data.BoardSize(), want.BoardSize());
    for (int p = 0; p < kPointTableSize; ++p) EXPECT_EQ(data.Flags(p), want.Flags(p)) << "point " << p;
}

TEST(ViewDataFromBoards, RulesBoardAfterACapture) {
    auto board = BoardFromDiagram(". X O . .\n"
                                  "X . X O .\n"
                                  ". X O . .\n"
                                  ". . . . .\n"
                                  ". . . . .");
    // White takes the black stone in the middle.
    ASSERT_TRUE(board->Play(MakePoint(1, 1), kWhite));
    const ViewData data(*board);
    ExpectFlagsOfDiagram(data, ". X O . .\n"
                               "X O . O .\n"
                               ". X O . .\n"
                               ". . . . .\n"
                               ". . . . .");
    EXPECT_EQ(data.ViewRect(), data.FullRect());
    EXPECT_EQ(data.FullRect().m_right, 5);
}

TEST(ViewDataFromBoards, PlayoutBoardMarksKoAndSuicide) {
    // White takes at a and Black takes back at b: a is the ko point. The corner is
    // Black's eye and c White's; the marks are those of the side to move.
    const Diagram d(". X O . .\n"
                    "X a b O .\n"
                    ". X O . .\n"
                    ". . . O .\n"
                    ". . O c O");
    PlayoutBoard board = BoardFrom(d);
    ASSERT_TRUE(board.Play(PlayoutMove(d['a'], kWhite)));
    ASSERT_TRUE(board.Play(PlayoutMove(d['b'], kBlack)));
    ASSERT_EQ(board.toPlay, kWhite);
    // White to move: the ko point and the corner are barred.
    ExpectFlagsOfDiagram(ViewData(board), "! X O . .\n"
                                          "X ! X O .\n"
                                          ". X O . .\n"
                                          ". . . O .\n"
                                          ". . O . O");
    // Black to move, the ko gone after the pass: only c is barred.
    ASSERT_TRUE(board.Play(PlayoutMove(kPass, kWhite)));
    ASSERT_EQ(board.toPlay, kBlack);
    const int colourBefore = board.pointColor[d['c']];
    ExpectFlagsOfDiagram(ViewData(board), ". X O . .\n"
                                          "X . X O .\n"
                                          ". X O . .\n"
                                          ". . . O .\n"
                                          ". . O ! O");
    EXPECT_EQ(board.pointColor[d['c']], colourBefore);
    EXPECT_EQ(CheckPlayoutBoard(board), "") << "building the view leaves the board as it was";
}

TEST(ViewDataFromBoards, BothBoardsAgreeOnStones) {
    auto rules = BoardFromDiagram("X O . . . . .\n"
                                  ". X O . . . .\n"
                                  ". . . . . . .\n"
                                  ". . . X . . .\n"
                                  ". . . . . . .\n"
                                  ". . . . . O .\n"
                                  ". . . . . . X");
    PlayoutBoard playout(7);
    playout.SetPosition(rules->stones, 0);
    const ViewData a(*rules), b(playout);
    for (int p = 0; p < kPointTableSize; ++p) ASSERT_EQ(a.Flags(p), b.Flags(p) & ~Illegal) << p;
    ViewData copy = b;
    EXPECT_EQ(copy.Flags(MakePoint(0, 0)), Black | Visible);
}

TEST(ViewDataBlocks, MarksAndLabelsOnWholeBlocks) {
    auto board = BoardFromDiagram("X X . O O\n"
                                  ". X . O .\n"
                                  "X . . . .\n"
                                  ". . . . .\n"
                                  ". . . . .");
    struct Case {
        const char* name;
        Point point;
        std::vector<Point> block;
    };
    const Case cases[] = {
        {"three black stones", MakePoint(1, 1), {MakePoint(0, 0), MakePoint(0, 1), MakePoint(1, 1)}},
        {"a single stone", MakePoint(2, 0), {MakePoint(2, 0)}},
        {"white stones", MakePoint(0, 4), {MakePoint(0, 3), MakePoint(0, 4), MakePoint(1, 3)}},
        {"an empty point", MakePoint(2, 2), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ViewData data(*board);
        const ViewData before = data;
        data.OrFlagsOnBlock(*board, c.point, Triangle | Dim);
        data.SetLabelOnBlock(*board, c.point, String8("K"));
        PointSet block;
        for (Point p : c.block) block.Add(p);
        for (int p = 0; p < kPointTableSize; ++p) {
            const bool in = block.Contains(p);
            ASSERT_EQ(data.Flags(p), before.Flags(p) | (in ? Triangle | Dim : 0)) << p;
            ASSERT_EQ(data.Label(p), String8(in ? "K" : "")) << p;
        }
        EXPECT_EQ(data.m_usedLetters, c.block.empty() ? 0u : uint64_t(1) << ('K' - 'A'));
    }
}

}  // namespace
