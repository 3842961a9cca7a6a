// The count of the textbook fights that are more than one eye shape: false eyes, half
// eyes, eyes beside a block in atari, seki and capturing races. Each fight is drawn as the
// lower-left corner of the board, White the group judged and its friends, Black the
// group's opponent, and counted at the end of the game with Black to move: alone on 13
// lines inside a living Black mass, and embedded in a 19 by 19 position with Black's open
// ground beyond its wall and White's area on the right. Each row gives the stones Go
// theory gives as dead; where GNU Go's owl (3.8, level 10) says otherwise, the row says
// so; the count follows Go theory.

#include <gtest/gtest.h>

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

#include "board/board_test_support.h"
#include "core/count/scoring.h"
#include "core/tree/int_property.h"
#include "tree/game_tree_fixture.h"

namespace {

// A fight: rows from the top, the last one on the lower edge, the first column on the left
// edge. 'O' White, 'X' Black, '.' empty; the stones dead at the end of the game are drawn
// in lowercase ('o', 'x') and stand on the board as any other.
struct FightRow {
    const char* name;
    std::vector<std::string> fight;
    const char* owl;  // where GNU Go's owl differs from Go theory, what it says; else null
};

const FightRow kFights[] = {
    // Two eyes in name only: c1 is surrounded by White, but d2 is Black's, and the blocks
    // on either side of it meet only there. Black fills h1, the right block is in atari,
    // and connecting at c1 leaves the corner eye alone.
    {"false eye beside a real eye",
     {
         "XXXXXXXXX",
         "oooXoooXX",
         "oooXoooXX",
         ".o.oooo.X",
     },
     nullptr},
    // Each two-point space has a lone stone above it with one liberty outside. The
    // throw-in at c3 (or g3), taken, leaves the stone to be put in atari from outside and
    // captured, which opens the space; White first gets one eye of the two, no more. GNU
    // Go's owl finds no defence with White first either.
    {"two spaces each beside a weak stone of the group",
     {
         "XXXXXXXXX",
         "XX.XXX.XX",
         "XXoXXXoXX",
         "oo.ooo.oX",
         "oo.ooo.oX",
         "ooooooooX",
     },
     nullptr},
    // The stones d1 and e1 have c1, their only liberty, for an eye: Black takes them
    // there, and the group keeps the corner eye alone.
    {"eye beside a block of the group in atari",
     {
         "XXXXXX",
         "oooX..",
         "oooX..",
         "oooX..",
         "oooX..",
         "oooXX.",
         ".o.ooX",
     },
     nullptr},
    // In the races and seki below, White's group on the left is closed in by Black's
    // wall, Black's racing stones in the middle by a living White group with eyes at e7
    // and g7. Neither side can fill d3 or d4 without putting its own stones in atari.
    {"seki without eyes, two liberties shared",
     {
         "XXXXXXXXX",
         "XXXOOOOOX",
         "XXXO.O.OX",
         "OXXOOOOOX",
         "OOOXXXOOX",
         "OOO.XXOOX",
         "OOO.XXOOX",
         "OOOXXXOOX",
         "OOOXXXOOX",
     },
     "both groups attacked by a pass (dead as they stand), no defence; final status seki"},
    {"seki with an eye each and one liberty shared",
     {
         "XXXXXXXXX",
         "XXXOOOOOX",
         "XXXO.O.OX",
         "OXXOOOOOX",
         "OOOXXXOOX",
         "OOOXXXOOX",
         "OOO.XXOOX",
         "OOOXXXOOX",
         ".OOX.XOOX",
     },
     "both groups attacked by a pass (dead as they stand), no defence; final status seki"},
    // No eyes, no liberties shared: White has a7 and b6, Black g1, g2 and g3.
    {"race, Black with more liberties",
     {
         "XXXXXXXXX",
         "XXXOOOOOX",
         ".XXO.O.OX",
         "o.XOOOOOX",
         "oooXXXOOX",
         "oooXXXOOX",
         "oooXXX.OX",
         "oooXXX.OX",
         "oooXXX.OX",
     },
     nullptr},
    // White three, Black two: White wins even with Black first.
    {"race, White with more liberties",
     {
         "XXXXXXXXX",
         ".XXOOOOOX",
         "O.XO.O.OX",
         "O.XOOOOOX",
         "OOOxxxOOX",
         "OOOxxxOOX",
         "OOOxxxOOX",
         "OOOxxx.OX",
         "OOOxxx.OX",
     },
     nullptr},
    // Black can play at a1 only after a7, d3 and d4, and d3 and d4 are its own liberties
    // too: it would need four outside liberties to White's one.
    {"eye against no eye, Black three outside liberties to White's one",
     {
         "XXXXXXXXX",
         "XXXOOOOOX",
         ".XXO.O.OX",
         "OXXOOOOOX",
         "OOOxxxOOX",
         "OOO.xxOOX",
         "OOO.xx.OX",
         "OOOxxx.OX",
         ".OOxxx.OX",
     },
     "finds no attack on Black's stones even with White first, nor attack or defence of White's group; its race "
     "reading and final status have Black's stones dead"},
    // Eight stones on the second line over the open first line, Black's stones at both ends:
    // Black's hane at either end is answered, and two eyes remain (six die, eight live).
    {"eight on the second line over the open first line",
     {
         "XXXXXXXXXXXX",
         "XXOOOOOOOOXX",
         "X..........X",
     },
     nullptr},
    {"nine on the second line over the open first line",
     {
         "XXXXXXXXXXXXX",
         "XXOOOOOOOOOXX",
         "X...........X",
     },
     nullptr},
    // Black's cutting stone at c2 is in atari, but Black to move joins it to its wall at c3:
    // d1 is then a false eye, and the right block, left with d1 alone, dies with the rest.
    {"false eye of a cutting stone in atari that joins its wall",
     {
         "XXXXXXX",
         "oo.oooX",
         "ooXoooX",
         ".oo.ooX",
     },
     nullptr},
    // Black's stone already stands on the 2-1 point of a bent four in the corner: Black a1
    // leaves a dead shape without a ko, and b1 lives with the wall around it.
    {"bent four in the corner, the attacker's stone on the 2-1 point",
     {
         "XXXXX",
         "ooXXX",
         ".ooXX",
         ".X.oX",
     },
     nullptr},
    // Seven points in the corner, a 2 by 3 rectangle with a point above it, closed in by two
    // blocks that meet only diagonally at c3 and d2, no liberty outside: Black first at c2
    // kills without a ko.
    {"seven points in the corner between two blocks, no outside liberty",
     {
         "XXXXXX",
         "ooXXXX",
         ".ooXXX",
         "...oXX",
         "...oXX",
     },
     nullptr},
    // The square nine in the corner without a liberty outside: Black's 2-2 point is answered
    // and White is not captured (the exhaustive reading agrees).
    {"square nine in the corner, no outside liberty",
     {
         "XXXXX",
         "OOOOX",
         "...OX",
         "...OX",
         "...OX",
     },
     "attack and defence both at b2 (critical)"},
};

// Races that whoever moves first wins: the side to move after the passes wins them. Drawn
// as the fights above; each row gives the dead stones with Black to move, then with White.
struct RaceRow {
    const char* name;
    std::vector<std::string> fight;  // uppercase
    const char* deadBlackToMove;     // vertices on the alone board of 13 lines
    const char* deadWhiteToMove;
};

const RaceRow kRaces[] = {
    // White's group on the left has a7 and b6, Black's racing stones g2 and g3; they share
    // none, and two moves take either.
    {"two liberties each, none shared",
     {
         "XXXXXXXXX",
         "XXXOOOOOX",
         ".XXO.O.OX",
         "O.XOOOOOX",
         "OOOXXXOOX",
         "OOOXXXOOX",
         "OOOXXX.OX",
         "OOOXXX.OX",
         "OOOXXXOOX",
     },
     "A1 B1 C1 A2 B2 C2 A3 B3 C3 A4 B4 C4 A5 B5 C5 A6",
     "D1 E1 F1 D2 E2 F2 D3 E3 F3 D4 E4 F4 D5 E5 F5"},
};

// The fight in the lower-left corner of a board of `size`: the rest is Black's (alone, all
// stones but two eyes in the far corner) or open ground of Black's with a wall on column
// 13 and White's area behind a wall on column 14 (embedded). Rows from the top, uppercase.
std::vector<std::string> FightBoard(const FightRow& row, bool embedded) {
    const int size = embedded ? 19 : 13;
    std::vector<std::string> board(size, std::string(size, embedded ? '.' : 'X'));
    if (embedded) {
        for (std::string& line : board) {
            line[13] = 'X';
            line[14] = 'O';
        }
    } else {
        board[0][size - 1] = '.';
        board[0][size - 3] = '.';
    }
    const int top = size - int(row.fight.size());
    for (size_t r = 0; r < row.fight.size(); ++r) {
        for (size_t c = 0; c < row.fight[r].size(); ++c) {
            board[top + r][c] = char(std::toupper(static_cast<unsigned char>(row.fight[r][c])));
        }
    }
    return board;
}

// The lowercase stones of the fight, on the board of `size`.
PointSet DeadInTheFight(const FightRow& row, int size) {
    PointSet dead;
    const int top = size - int(row.fight.size());
    for (size_t r = 0; r < row.fight.size(); ++r) {
        for (size_t c = 0; c < row.fight[r].size(); ++c) {
            if (std::islower(static_cast<unsigned char>(row.fight[r][c]))) dead.Add(MakePoint(top + int(r), int(c)));
        }
    }
    return dead;
}

std::string BoardText(const std::vector<std::string>& board) {
    std::string text;
    for (const std::string& line : board) {
        for (char c : line) text += std::string(1, c) + " ";
        text += "\n";
    }
    return text;
}

class EyeFightsTest : public GameTreeTest {
protected:
    void SetUp() override {
        GameTreeTest::SetUp();
        StartBoardModules();
    }

    // The dead stones that the count marks once both have passed, `toMove` (1 Black, 2
    // White) to move after them.
    PointSet DeadAtTheEnd(const std::string& diagram, int toMove = 1) {
        auto board = BoardFromDiagram(diagram.c_str(), Rules::japanese);
        EXPECT_TRUE(board->Play(kPass, toMove));
        EXPECT_TRUE(board->Play(kPass, 3 - toMove));
        EXPECT_EQ(board->toPlay, toMove);
        Node* node = NewRoot()->NewFirstSon(false);
        UpdateScoringOn(*board, node, true, false);
        PointSet dead;
        node->GetPointSet(kIdDS, dead);
        return dead;
    }
};

TEST_F(EyeFightsTest, ARaceThatWhoeverMovesFirstWinsGoesToTheSideToMove) {
    for (const RaceRow& row : kRaces) {
        for (bool embedded : {false, true}) {
            const std::vector<std::string> board = FightBoard({row.name, row.fight, nullptr}, embedded);
            const int size = int(board.size());
            const std::string diagram = BoardText(board);
            for (const int toMove : {1, 2}) {
                SCOPED_TRACE(std::string(row.name) + (embedded ? ", embedded" : ", alone") +
                             (toMove == 1 ? ", Black to move\n" : ", White to move\n") + diagram);
                // The vertices are those of the fight on 13 lines: its rows lie the same
                // from the lower edge on either board.
                PointSet expected;
                std::istringstream vertices(toMove == 1 ? row.deadBlackToMove : row.deadWhiteToMove);
                for (std::string vertex; vertices >> vertex;) expected.Add(At(vertex.c_str(), size));
                EXPECT_EQ(VerticesText(DeadAtTheEnd(diagram, toMove), size), VerticesText(expected, size));
            }
        }
    }
}

TEST_F(EyeFightsTest, EveryFightCountsAsGoTheoryHasItWithBlackToMove) {
    for (const FightRow& row : kFights) {
        for (bool embedded : {false, true}) {
            const std::vector<std::string> board = FightBoard(row, embedded);
            const int size = int(board.size());
            const std::string diagram = BoardText(board);
            SCOPED_TRACE(std::string(row.name) + (embedded ? ", embedded" : ", alone") +
                         (row.owl ? std::string("; GNU Go's owl: ") + row.owl : std::string()) + "\n" + diagram);
            EXPECT_EQ(VerticesText(DeadAtTheEnd(diagram), size), VerticesText(DeadInTheFight(row, size), size));
        }
    }
}

}  // namespace
