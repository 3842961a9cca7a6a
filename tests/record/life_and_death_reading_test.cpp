#include "core/record/life_and_death_reading.h"

#include <gtest/gtest.h>

#include <string>

#include "board/board_test_support.h"
#include "core/board/point.h"

namespace {

// A problem from a diagram, rows from the top: 'X' and 'O' stones on the points read, '.'
// an empty point read; 'x' and 'o' stones off them, which live; ',' an empty point off
// them, the owner's ground. The group read is the block of the defender at (row, column).
LifeAndDeathProblem ProblemFrom(const char* diagram, int defender, int row, int column) {
    LifeAndDeathProblem problem;
    problem.defender = defender;
    int r = 0, c = 0, size = 0;
    for (const char* ch = diagram; *ch; ++ch) {
        if (*ch == '\n') {
            size = c;
            ++r;
            c = 0;
            continue;
        }
        if (*ch == ' ') continue;
        const Point p = MakePoint(r, c++);
        const int color = *ch == 'X' || *ch == 'x' ? 0 : *ch == 'O' || *ch == 'o' ? 1 : -1;
        if (color >= 0) problem.stones[color].Add(p);
        if (*ch == 'X' || *ch == 'O' || *ch == '.') problem.area.Add(p);
        if (color == defender && (*ch == 'x' || *ch == 'o')) problem.defenderSafe.Add(p);
    }
    problem.size = size;
    problem.stones[defender].ConnectedPart(MakePoint(row, column), size, problem.target);
    return problem;
}

const char* Name(ReadResult result) {
    return result == ReadResult::lives ? "lives" : result == ReadResult::dies ? "dies" : "unknown";
}

// The side around the group moves first: the group lives only where it does whatever
// that side plays.
TEST(LifeAndDeathReadingTest, TheGroupLivesOnlyWhereItDoesWithTheOpponentMovingFirst) {
    struct Case {
        const char* name;
        const char* diagram;
        int row, column;  // a stone of the group, a black one
        ReadResult expected;
    };
    const Case cases[] = {
        {"a straight three, its middle taken",
         ", , , , ,\n"
         ", , , , ,\n"
         "o o o o o\n"
         "X X X X o\n"
         ". . . X o\n",
         3, 0, ReadResult::dies},
        {"a straight four",
         ", , , , , ,\n"
         ", , , , , ,\n"
         ", , , , , ,\n"
         "o o o o o o\n"
         "X X X X X o\n"
         ". . . . X o\n",
         4, 0, ReadResult::lives},
        // Black's eye at C1 hangs on D1, in atari: White takes D1 there, and Black,
        // without threats at the end of the game, may not take back at once; White
        // connects, and Black's one eye at A1 is no life.
        {"a second eye that is a ko, White taking it first",
         ", , , , ,\n"
         ", , , , ,\n"
         "o o o o o\n"
         "X X X o o\n"
         ". X . X o\n",
         3, 0, ReadResult::dies},
        // Black's A4-A3 and White's six stones around share their two liberties, A5 and
        // B4: whoever fills one is taken.
        {"a seki",
         ". O O x x\n"
         "X . O O x\n"
         "X O O x x\n"
         "o x x x ,\n"
         ", , , , ,\n",
         1, 0, ReadResult::lives},
    };
    StartBoardModules();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_STREQ(Name(ReadLifeAndDeath(ProblemFrom(c.diagram, 0, c.row, c.column), 10000)), Name(c.expected));
    }
}

}  // namespace
