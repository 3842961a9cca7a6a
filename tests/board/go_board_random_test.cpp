// Seeded random play, set-up and undo on the full board: after every step the block
// structures must agree with the stones, IsLegal with Play, and every undo must bring
// back exactly the board as it was before the step.

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "board_test_support.h"
#include "core/board/go_board.h"
#include "core/board/random.h"

namespace {

struct Seen {
    int captures = 0;
    int koViolations = 0;
    int suicides = 0;
    int refusedSuicides = 0;
    int passes = 0;
    int undos = 0;
    int setups = 0;
};

struct RandomCase {
    const char* name;
    int size;
    int rules;
    int steps;
    bool expectKo;  // small boards fill up and meet kos soon
};

const RandomCase kRandomCases[] = {
    {"5x5 simple rules", 5, Rules::simple, 3000, true},
    {"7x7 japanese", 7, Rules::japanese, 3000, true},
    {"9x9 chinese", 9, Rules::chinese, 3000, true},
    {"9x9 AGA", 9, Rules::agaTerr, 2000, true},
    {"13x13 NZ", 13, Rules::nz, 800, false},
    {"19x19 Ing", 19, Rules::ing, 600, false},
};

}  // namespace

TEST(GoBoardRandom, PlayAndUndoKeepTheBoardExact) {
    StartBoardModules();
    for (const RandomCase& c : kRandomCases) {
        SCOPED_TRACE(c.name);
        SeedRandom(true);
        GoBoard board(ParamFor(c.size, c.rules));
        std::vector<BoardSnapshot> history;
        // The board as it is now, taken again into one snapshot for every comparison.
        BoardSnapshot now(board);
        auto differenceFrom = [&](const BoardSnapshot& other) {
            now.Take(board);
            return now.Difference(other);
        };
        Seen seen;
        for (int step = 0; step < c.steps; ++step) {
            const int action = RandomInt(100);
            if (action < 12 && !history.empty()) {
                board.Undo();
                ASSERT_EQ(differenceFrom(history.back()), "") << "step " << step;
                history.pop_back();
                ++seen.undos;
            } else if (action < 16) {
                history.emplace_back(board);
                const Point p = PointSet::BoardMask(c.size).RandomPoint();
                const int kind = RandomInt(3);
                if (kind == 0) board.AddStone(p, 1 + RandomInt(2));
                if (kind == 1) board.RemoveStone(p);
                if (kind == 2) board.SetIllegalPoint(p, 1 + RandomInt(2));
                ++seen.setups;
            } else if (action < 19) {
                history.emplace_back(board);
                const Point p = action == 18 ? kSpecialPass : kPass;
                ASSERT_TRUE(board.Play(p, board.toPlay));
                ++seen.passes;
            } else {
                const Point p = board.emptyPoints.RandomPoint();
                if (p == 0) continue;
                const int col = RandomInt(8) == 0 ? (board.toPlay ^ 3) : board.toPlay;
                BoardSnapshot before(board);
                const bool legal = board.IsLegal(p, col);
                ASSERT_EQ(differenceFrom(before), "");
                const bool played = board.Play(p, col);
                ASSERT_EQ(played, legal) << "step " << step << " point " << p;
                if (played) {
                    history.push_back(std::move(before));
                    seen.captures += board.moveInfo.captured;
                    seen.suicides += board.moveInfo.suicide;
                } else {
                    ASSERT_EQ(differenceFrom(before), "") << "step " << step;
                    seen.koViolations += board.moveInfo.koViolation;
                    seen.refusedSuicides += board.moveInfo.illegalSuicide;
                }
            }
            ASSERT_EQ(CheckBoardConsistency(board), "") << "step " << step;
        }
        EXPECT_GT(seen.captures, 0);
        if (c.expectKo) {
            EXPECT_GT(seen.koViolations, 0);
            EXPECT_GT(seen.refusedSuicides, 0);
        }
        EXPECT_GT(seen.passes, 0);
        EXPECT_GT(seen.undos, 0);
        EXPECT_GT(seen.setups, 0);
        if (c.rules == Rules::simple) {
            EXPECT_GT(seen.suicides, 0);
        }
        EXPECT_TRUE(board.LibertyListSelfCheck());
        while (!history.empty()) {
            board.Undo();
            ASSERT_EQ(differenceFrom(history.back()), "");
            history.pop_back();
        }
        EXPECT_EQ(board.moveCount, 0);
    }
}
