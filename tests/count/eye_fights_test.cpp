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
    // Left out: a race that whoever fills first wins (two liberties each, or eye against no
    // eye with four outside liberties to one). Each group is read with its own opponent
    // first, so each side's stones are taken for dead in turn, and Go theory gives no end.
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

    // The dead stones that the count marks once both have passed.
    PointSet DeadAtTheEnd(const std::string& diagram) {
        auto board = BoardFromDiagram(diagram.c_str(), Rules::japanese);
        EXPECT_TRUE(board->Play(kPass, 1));
        EXPECT_TRUE(board->Play(kPass, 2));
        Node* node = NewRoot()->NewFirstSon(false);
        UpdateScoringOn(*board, node, true, false);
        PointSet dead;
        node->GetPointSet(kIdDS, dead);
        return dead;
    }
};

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
