// The count of whole positions built around the fights it has been seen to get wrong:
// races between groups that each stand inside the other side's living wall, eye against
// no eye, side groups over the open first line inside the opponent's large area, a group
// whose blocks join only through its own eye spaces, a string that a ko cuts from its
// friends, a corner space in a busy position, and stones that the opponent takes only
// with stones that fall in turn. Each row is a whole board with the side to move after the
// two passes that ended the game, and the stones Go theory gives as dead by the count's
// rules: a group's life is judged with its opponent moving first, a capture counts only
// for good, a ko goes to whoever takes it first, a race that either side wins by moving
// first goes to the side to move, and a seki lives. Every row is counted as drawn and turned over its diagonal
// (the fight in another corner or on another side).
//
// Where a board is bounded (every stone outside the fight lives unconditionally), the row
// also names the reading behind it, and the exhaustive solver of tests/count checks that
// reading on the board; the other rows say where their answer comes from. GNU Go 3.8
// (level 10) was asked about every row by hand: its final status gives an even race to the
// same racer whoever is to move, and leaves alive a group that lives by moving first; a
// row says where GNU Go differs otherwise.

#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "board/board_test_support.h"
#include "core/count/scoring.h"
#include "core/tree/int_property.h"
#include "count/exhaustive_solver.h"
#include "tree/game_tree_fixture.h"

// Named, so that its names stay apart from those of the other tests built in one unit.
namespace whole_positions {
namespace {

// A whole board, rows from the top: 'X' Black, 'O' White, '.' empty.
using Diagram = std::vector<std::string>;

// Black's C7-C5 inside White's wall on the left, White's D7-D5 inside Black's wall.
const Diagram kRaceAsDrawn = {
    ".OOXX.X.X",
    "OO..XXXXX",
    ".OXOX.X.X",
    "OOXOXXXXX",
    ".OXOX.X.X",
    "OO..XXXXX",
    ".OOXX.X.X",
    "OOOXXXXXX",
    ".OOX.X.X.",
};

// White's E8-H8 inside Black's wall above, Black's E7-H7 inside White's wall below.
const Diagram kRaceInTheMiddle = {
    "XXXXXXXXXXXXX",
    "X.XXX.XXXX.XX",
    "XXXXXXXXXXXXX",
    "XXXXXXXXXXXXX",
    "XXXXXXXXXXXXX",
    "XXX.OOOO.XXXX",
    "OOO.XXXX.OOOO",
    "OOOOOOOOOOOOO",
    "OOOOOOOOOOOOO",
    "OOOOOOOOOOOOO",
    "OOOOOOOOOOOOO",
    "O.OOO.OOOO.OO",
    "OOOOOOOOOOOOO",
};

// Two races along the line where the walls meet: C8 D8 against C7 D7, H8 J8 against H7 J7.
const Diagram kTwoRaces = {
    "XXXXXXXXXXXXX",
    "X.XXX.XXXX.XX",
    "XXXXXXXXXXXXX",
    "XXXXXXXXXXXXX",
    "XX.XXXX.XXXXX",
    "X.OOXXXOO.XXX",
    "O.XXOOOXX.OOO",
    "OO.OOOO.OOOOO",
    "OOOOOOOOOOOOO",
    "OOOOOOOOOOOOO",
    "OOOOOOOOOOOOO",
    "O.OOO.OOOO.OO",
    "OOOOOOOOOOOOO",
};

// Black's racer E7-H7 and its second block E5 F5 below E6 F6; White's racer E8-H8.
const Diagram kBambooRacer = {
    "XXXXXXXXXXXXX",
    "X.XXX.XXXX.XX",
    "XXXXXXXXXXXXX",
    "XXXXXXXXXXXXX",
    "XXXXXXXXXXXXX",
    "XXX.OOOO.XXXX",
    "OOO.XXXX.OOOO",
    "OOOO..OOOOOOO",
    "OOOOXXOOOOOOO",
    "OOOOOOOOOOOOO",
    "OOOOOOOOOOOOO",
    "O.OOO.OOOO.OO",
    "OOOOOOOOOOOOO",
};

// In the lower-left corner, Black's A2 B2 under White's wall and White's A1 B1 under
// them, one liberty each (C2, C1); Black's wall from E1 to the right.
const Diagram kTwoInAtariInTheCorner = {
    "OOOOOOOOO",
    "O.OOOO.OO",
    "OOOOOOOOO",
    "OOOOOOOOO",
    "OOOOOOOOO",
    "OOOOOOOOO",
    "OOOOOOOOO",
    "XX...XXXX",
    "OO..XX.X.",
};

// The same corner in a 13 by 13 game: White's area above, Black's on the right.
const Diagram kTwoInAtariInAGame = {
    "......OX.....",
    "......OX.....",
    "..O...OX...X.",
    "......OX.....",
    "......OX.....",
    "......OX.....",
    "......OX.....",
    "......OX.....",
    "......OX.....",
    "......OX.....",
    "OOOOOOOX.....",
    "XX...XXX.....",
    "OO..XX.......",
};

// In the upper-left corner, Black's A9 in atari under White's B9, which has C9 alone;
// Black's B8 beside them, White's E8 inside Black's wall.
const Diagram kCornerStoneBetweenBlocks = {
    "XO..XX.X.",
    ".X..OXXXX",
    "OOOXXXXXX",
    "OOOXXXXXX",
    "OOOOOOOOO",
    "O.OOOO.OO",
    "OOOOOOOOO",
    "OOOOOOOOO",
    "OOOOOOOOO",
};

// The same corner in a 13 by 13 game: Black's area on the right, White's below.
const Diagram kCornerStoneBetweenBlocksInAGame = {
    "XO..XX.......",
    ".X..OX.......",
    "OOOXXX...X...",
    "..OX.........",
    "..OX.........",
    "..OXXXXXXXXXX",
    "OOOOOOOOOOOOO",
    ".............",
    "...O.....O...",
    ".............",
    ".............",
    ".............",
    ".............",
};

// In the upper-right corner, White's F9 and Black's G9 beside it, White's D9 and Black's
// E9 to their left, White's F8 below; White's J9 in the corner under Black's J8 and H7.
const Diagram kCornerJoinsItsWall = {
    "XXXOXOX.O",
    "XXX..O..X",
    "XXX....X.",
    "XXXXXXOOO",
    "XXXXXXOOO",
    "X.XXXOO.O",
    "XXXXXO.OO",
    "X.X.XOOOO",
    "XXXXXO.O.",
};

// The same corner in a 13 by 13 game: Black's area on the left, White's below.
const Diagram kCornerJoinsItsWallInAGame = {
    ".....XXOXOX.O",
    "..X..XX..O..X",
    ".....XX....X.",
    "XXXXXXXXXXOOO",
    "OOOOOOOOOOOOO",
    ".............",
    "...O.....O...",
    ".............",
    ".............",
    ".............",
    "...O.....O...",
    ".............",
    ".............",
};

// In the upper-left corner, Black's A8-B8 under White's B9, White's C8 beside them and
// Black's D7 below it; Black's A6 and C6 inside White's wall.
const Diagram kCornerTwoRaces = {
    ".O..XX.X.",
    "XXO.XXXXX",
    "...XOOOOO",
    "X.X.OOOOO",
    "OOOOOO.OO",
    "OOOOOOOOO",
    "O.OOO.OOO",
    "OOOOOOOOO",
    "OOOOOOOOO",
};

// The same corner in a 13 by 13 game: Black's area on the right, White's below.
const Diagram kCornerTwoRacesInAGame = {
    ".O..XX.......",
    "XXO.XX...X...",
    "...XOOXXXXXXX",
    "X.X.OOOOOOOOO",
    "OOOOOO.......",
    ".............",
    "...O.....O...",
    ".............",
    ".............",
    ".............",
    "...O.....O...",
    ".............",
    ".............",
};

// White's ring around F9 inside Black's wall, Black's ring around F6 inside White's.
const Diagram kRings = {
    "XXXXXXXXXXXXX",
    "X.XXXXXXXXX.X",
    "XXXXXXXXXXXXX",
    "XXXXOOOXXXXXX",
    "XXXXO.OXXXXXX",
    "XXX.OOO.XXXXX",
    "OOO.XXX.OOOOO",
    "OOOOX.XOOOOOO",
    "OOOOXXXOOOOOO",
    "OOOOOOOOOOOOO",
    "OOOOOOOOOOOOO",
    "O.OOOOOOOOO.O",
    "OOOOOOOOOOOOO",
};

// White's ring around F9 inside Black's wall, Black's ring around F6-F4 inside White's.
const Diagram kBigEyeRing = {
    "XXXXXXXXXXXXX",
    "X.XXXXXXXXX.X",
    "XXXXXXXXXXXXX",
    "XXXXOOOXXXXXX",
    "XXXXO.OXXXXXX",
    "XXX.OOO.XXXXX",
    "OOO.XXX.OOOOO",
    "OOOOX.XOOOOOO",
    "OOOOX.XOOOOOO",
    "OOOOX.XOOOOOO",
    "OOOOXXXOOOOOO",
    "O.OOOOOOOOO.O",
    "OOOOOOOOOOOOO",
};

// On the upper edge: White's D13-G11 around E13 inside Black's wall, Black's H13-K13
// around J13 inside White's; they share G13 and G12, C13 and L13 are their own.
const Diagram kEdgeRaces = {
    "XX.O.O.X.X.OO",
    "XXXOOO.XXXOOO",
    "XXXXXOOXOOOOO",
    "XXXXXXXOOOOOO",
    "X.XXX.XOO.OOO",
    "XXXXXXXOOOOOO",
    "XXXXXXXOOOO.O",
    "XXXXXXXOOOOOO",
    "XXX.XXXOOOOOO",
    "XXXXXXXOO.OOO",
    "XXXXXXXOOOOOO",
    "X.XXXXXOOOO.O",
    "XXXXXXXOOOOOO",
};

// A game: White's area on the left, Black's on the right, racers at J12-J10 and K12-K10.
const Diagram kRaceGame19 = {
    ".......OOXX........",
    ".......OOXX........",
    "...X...OOXX.....O..",
    ".......OOXX........",
    ".......OOXXXXXXXX..",
    "..OOOOOOOXX........",
    ".......O..X........",
    ".......OXOX.X......",
    "..X....OXOX..X.....",
    ".......OXOXXXXXXXXX",
    ".......O..X....O...",
    "...O...OOXX........",
    "....O..OOXX........",
    "OOOOO..OOXX........",
    ".......OOXX...XXXXX",
    ".......OOXX........",
    ".......OOXX........",
    ".......OOXX........",
    ".......OOXX........",
};

// A 9 by 9 game after both passed, White to move.
const Diagram kEyeAgainstNoEyeGame = {
    ".O.......",
    ".OXXXOO.O",
    "OOOOOXOOX",
    "OXXXXXXXX",
    "X.X.XXOOO",
    ".XO.XOOO.",
    ".X..XXO..",
    "..X..XO..",
    "....XOO..",
};

// The upper part of that game, Black's area below filled in.
const Diagram kEyeAgainstNoEyeBounded = {
    ".O.......",
    ".OXXXOO.O",
    "OOOOOXOOX",
    "OXXXXXXXX",
    "XXXXXXXXX",
    "XX.XXXXXX",
    "XXXXXXXXX",
    "XXXXXX.XX",
    "XXXXXXXXX",
};

// White's B9-F7 around A9 A8; Black's C8-F8 under the open D9-F9.
const Diagram kEyeAgainstNoEye = {
    ".O....O.O",
    ".OXXXXOO.",
    "OOOOOOXOO",
    "OXXXXXXXX",
    "XXXXXXXXX",
    "XX.XXXXXX",
    "XXXXXXXXX",
    "XXXXXX.XX",
    "XXXXXXXXX",
};

// Eight Black stones on the second line inside White's area, Black's wall far below.
const Diagram kSecondLineInsideArea = {
    ".............",
    ".OXXXXXXXXO..",
    ".OOOOOOOOOO..",
    ".............",
    ".............",
    ".............",
    "OOOOOOOOOOOOO",
    "O.OOOOOOOO.OO",
    "XXXXXXXXXXXXX",
    "XXXXXXXXXXXXX",
    ".............",
    ".............",
    ".............",
};

// Eight on the second line; White's stones close the first line beyond B13 and L13.
const Diagram kSecondLineTight = {
    "O..........OO",
    "OOXXXXXXXXOOO",
    "OOOOOOOOOOOOO",
    "OOOOOOOOOOOOO",
    "O.OOOOOOOOO.O",
    "OOOOOOOOOOOOO",
    "OOOOOOOOOOOOO",
    "O.OOOOOOOO.OO",
    "XXXXXXXXXXXXX",
    "XXXXXXXXXXXXX",
    "XXX.XXXXX.XXX",
    "XXXXXXXXXXXXX",
    "XXXXXXXXXXXXX",
};

// Seven on the second line; the first line open from edge to edge.
const Diagram kSecondLineWide = {
    ".............",
    ".OXXXXXXXO...",
    "OOOOOOOOOOOOO",
    "OOOOOOOOOOOOO",
    "O.OOOOOOOOO.O",
    "OOOOOOOOOOOOO",
    "OOOOOOOOOOOOO",
    "O.OOOOOOOO.OO",
    "XXXXXXXXXXXXX",
    "XXXXXXXXXXXXX",
    "XXX.XXXXX.XXX",
    "XXXXXXXXXXXXX",
    "XXXXXXXXXXXXX",
};

// Nine Black stones on the second line inside White's area of a 19 by 19 game.
const Diagram kSecondLine19 = {
    "...................",
    "..OXXXXXXXXXO......",
    "..OOOOOOOOOOO......",
    "...................",
    "...................",
    "...................",
    "...................",
    "..O.............O..",
    ".O.O...........O.O.",
    "OOOOOOOOOOOOOOOOOOO",
    "XXXXXXXXXXXXXXXXXXX",
    "..X............X...",
    ".X.X..........X.X..",
    "..X............X...",
    "...................",
    "...................",
    "...................",
    "...................",
    "...................",
};

// Six Black stones on the third line inside White's area of a 19 by 19 game.
const Diagram kThirdLine19 = {
    "...................",
    "...................",
    "..OXXXXXXO.........",
    "..OOOOOOOO.........",
    "...................",
    "...................",
    "...................",
    "..O.............O..",
    ".O.O...........O.O.",
    "OOOOOOOOOOOOOOOOOOO",
    "XXXXXXXXXXXXXXXXXXX",
    "..X............X...",
    ".X.X..........X.X..",
    "..X............X...",
    "...................",
    "...................",
    "...................",
    "...................",
    "...................",
};

// kThirdLine19 on 13 lines.
const Diagram kThirdLine13 = {
    ".............",
    ".............",
    "..OXXXXXXO...",
    "..OOOOOOOO...",
    ".............",
    "..O.......O..",
    ".O.O.....O.O.",
    "OOOOOOOOOOOOO",
    "XXXXXXXXXXXXX",
    "..X.......X..",
    ".X.X.....X.X.",
    "..X.......X..",
    ".............",
};

// Six on the third line; White's stones close the first two lines past B and J.
const Diagram kThirdLineClosed = {
    "O........OOOO",
    "O........OOOO",
    "OOXXXXXXOOOOO",
    "OOOOOOOOOOOOO",
    "O.OOOOOOOOO.O",
    "OOOOOOOOOOOOO",
    "OOOOOOOOOOOOO",
    "O.OOOOOOOO.OO",
    "XXXXXXXXXXXXX",
    "XXXXXXXXXXXXX",
    "XXX.XXXXX.XXX",
    "XXXXXXXXXXXXX",
    "XXXXXXXXXXXXX",
};

// White's group of four blocks joined only through its two spaces, Black's area around.
const Diagram kJoinedThroughSpaces = {
    "..OX.....",
    "..OX.....",
    ".OOX.....",
    "OXXX.....",
    ".OX......",
    "..OX.....",
    "..OX.....",
    ".OOX.....",
    ".OXX.....",
};

// Two blocks joined only through a seven-point corner space, the end of a game of GNU Go
// against itself (9 by 9, level 3, seed 47220). Black's G9 leaves the upper block one
// liberty, and Black moving first takes both blocks (the solver, on the board below where
// Black's stones live on their own); GNU Go's final status keeps them alive.
const Diagram kJoinedThroughCornerSpace = {
    "..XXOO...",
    "X.XOO....",
    "OXXXXOOOO",
    "OOOX.XXOX",
    "..OX...XX",
    "...OX.X..",
    "..OOX....",
    "...OX.X..",
    "...OOX...",
};

// The same blocks, Black's stones around them living on their own.
const Diagram kJoinedThroughCornerSpaceBounded = {
    "XXXXOO...",
    "X.XOO....",
    "XXXXXOOOO",
    "X.XXXXXOX",
    "XXXXXXXXX",
    "XXXXXXXXX",
    "XXXXXXXXX",
    "XXXXXXXXX",
    "XXXXXXXXX",
};

// The same kind of group in a 9 by 9 game.
const Diagram kJoinedThroughSpacesGame = {
    "...OX....",
    "...OX..O.",
    ".OOOX....",
    "OXXXX....",
    ".OX...X..",
    "..OOX....",
    "...OX....",
    ".O.OX....",
    ".O.OX....",
};

// The group of kJoinedThroughSpaces in the corner of a 19 by 19 game.
const Diagram kJoinedThroughSpaces19 = {
    ".....XO.....OX.....",
    "...X.XO...X.OX..O..",
    "..O..XO..O..OX.X...",
    ".....XO.....OX.....",
    "XXXXXXOOOOOOOXXXXXX",
    "XXXXXXXOOOOOOXXXXXX",
    "......XO..O.OX.....",
    "......XO.X..OX..XO.",
    "XXXX..XOOOOOOX.....",
    "OOOX..XXXXXXXXXXXXX",
    "..OX.........XOOOOO",
    "..OX.........XO....",
    ".OOX.......X.XO....",
    "OXXX.........XO....",
    ".OX......X...XO..X.",
    "..OX.........XO....",
    "..OX.........XO.O..",
    ".OOX.........XO....",
    ".OXX.........XO....",
};

// A 19 by 19 game: Black's T10 T9 S9 beside R8-S6 on White's side.
const Diagram kKoCutsTheString = {
    "...........XO......",
    "...........XO......",
    "...........XO......",
    "...........XO......",
    "...........XO......",
    "...........XO......",
    "...........XO......",
    "...........XOOOOOOO",
    "...........XXO....O",
    "...........XOO..OOX",
    "...........XO...OXX",
    "...........XO..OX..",
    "...........XO..OXX.",
    "...........X.O.OOX.",
    "...........XO..OX..",
    "...........XXOOX..O",
    "...........XXXXXX..",
    "...........XX.XXXXX",
    "...........XXXXX.XX",
};

// The same fight, every other group filled in.
const Diagram kKoCutsTheStringBounded = {
    "XX.XXXXXXXXXOOOOOOO",
    "XXXXXXXXXXXXOOOOOOO",
    "XXXXXXXXXXXXOOOOOOO",
    "XXXXXXXXXXXXOO.O.OO",
    "XXXXXXXXXXXXOOOOOOO",
    "XXXXX.XXXXXXOOOOOOO",
    "XXXXXXXXXXXXOOOOOOO",
    "XXXXXXXXXXXXOOOOOOO",
    "XXXXXXXXXXXXXOOOOOO",
    "XXXXXXXXXXXXOOOOOOX",
    "XXXXXXXXXXXXOO.OOXX",
    "XXXXXXXXXXXXOOOOX..",
    "XXXXXXXXXXXXOOOOXX.",
    "XXXXXXXXXXXXOO.OOX.",
    "XXXXXXXXXXXXOOOOX..",
    "XXXXXXXXXXXXXOOX..O",
    "XXXXXXXXXXXXXXXXX..",
    "XXXXXXXXXXXXX.XXXXX",
    "XXXXXXXXXXXXXXXX.XX",
};

// A busy 19 by 19 game: Black's corner group around A1-B3 and B4.
const Diagram kCornerSpaceBusy = {
    ".....XO.....OX.....",
    "...X.XO.X.O.OX..X..",
    ".OX..XO..O..OX.X.O.",
    ".....XO.....OX.....",
    "XXXXXXOOOOOOOXXXXXX",
    "OOOXXXXOOOOOOXXXXXX",
    "..OX..XO....OX.....",
    "..OX.XXO..O.OX.....",
    "OOOXX.XO.O..OX.X.O.",
    "..OXO.XO..X.OX..X..",
    "..OX..XO....OX.....",
    "OOOXXXXOOOOOOXXXXXX",
    "OOOX...OXXXXXOOOOOO",
    "OXO....OX...XO.....",
    "XXO...OOX...XO..X..",
    "X.XO..OOX.X.XO.O...",
    "..XO.O.OXX..XO..O..",
    "..XXO.OOX.O.XO.....",
    "..XOO..OX...XO.....",
};

// The same corner, every other group filled in.
const Diagram kCornerSpaceBounded = {
    "XXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXX",
    "XXXXXXXXX.XXXXXXXXX",
    "XXXXXXXXXXXXXXXXXXX",
    "OOOXXXXXXXXXXXXXXXX",
    ".OOXXXXXXXXXXXXXXXX",
    "OOOXXXXXXXXXXXXXXXX",
    ".OOXXXXXXXXXXXXXXXX",
    "OOOXXXXXXXXXXXXXXXX",
    "OOOXXXXOOXXXXXXXXXX",
    "OOOXOOOOXXXXXXXXXXX",
    "OXOOO.OOXXXXXXXXXXX",
    "XXOOOOOOXXXXXX.XXXX",
    "X.XOOOOOXXXXXXXXXXX",
    "..XOOOOOXXXXXXXXXXX",
    "..XXO.OOXXXXXXXXXXX",
    "..XOOOOOXXXXXXXXXXX",
};

// The lower-left 13 by 13 of kJoinedThroughSpaces19.
const Diagram kJoinedThroughSpaces13 = {
    "......XO..O.O",
    "......XO.X..O",
    "XXXX..XOOOOOO",
    "OOOX..XXXXXXX",
    "..OX.........",
    "..OX.........",
    ".OOX.......X.",
    "OXXX.........",
    ".OX......X...",
    "..OX.........",
    "..OX.........",
    ".OOX.........",
    ".OXX.........",
};

// The lower-right 13 by 13 of kKoCutsTheString: the same fight at N10 N9 M9.
const Diagram kKoCutsTheString13 = {
    ".....XO......",
    ".....XOOOOOOO",
    ".....XXO....O",
    ".....XOO..OOX",
    ".....XO...OXX",
    ".....XO..OX..",
    ".....XO..OXX.",
    ".....X.O.OOX.",
    ".....XO..OX..",
    ".....XXOOX..O",
    ".....XXXXXX..",
    ".....XX.XXXXX",
    ".....XXXXX.XX",
};

// The lower-left 13 by 13 of kCornerSpaceBusy.
const Diagram kCornerSpaceBusy13 = {
    "..OX..XO....O",
    "..OX.XXO..O.O",
    "OOOXX.XO.O..O",
    "..OXO.XO..X.O",
    "..OX..XO....O",
    "OOOXXXXOOOOOO",
    "OOOX...OXXXXX",
    "OXO....OX...X",
    "XXO...OOX...X",
    "X.XO..OOX.X.X",
    "..XO.O.OXX..X",
    "..XXO.OOX.O.X",
    "..XOO..OX...X",
};

// Black's H8 H7 cut between White's J8 and White's wall, joined to Black's wall only
// through G8. Black's J7 is met by White's G8, which leaves H8 H7 J7 the one liberty H9;
// Black's J9 takes J8, White's H9 leaves Black no liberty to join at J8, and White's J8
// takes the four stones back. White moving first cannot take H8 H7 either: neither side
// takes the other for good.
const Diagram kCutInTheCorner = {
    ".X.XXX...",
    "XXXXXX.XO",
    "OOOOOOOX.",
    "OOOOOOOOO",
    "OOOOOOOOO",
    "OOOOOOOOO",
    ".OOOOOOOO",
    "OOOOOOOOO",
    ".OOOOOOOO",
};

// White's A8 and Black's B7 alone in the corner between the walls, White's on the line
// below, Black's at D9-D7.
const Diagram kLoneStonesInTheCorner = {
    "...XXX.X.",
    "O..XXXXXX",
    ".X.XOOOOO",
    "OOOOOOOOO",
    "OOOOOOOOO",
    "OOOOOOOOO",
    "OOOOOOOOO",
    "OOOOOOOOO",
    "OOOOOO.O.",
};

// The two shapes in the corners of 13 by 13 boards.
const Diagram kCutInTheCorner13 = {
    ".X.XXXXXXX...",
    "XXXXXXXXXX.XO",
    "OOOOOOOOOOOX.",
    "OOOOOOOOOOOOO",
    "OOOOOOOOOOOOO",
    "OOOOOOOOOOOOO",
    "OOOOOOOOOOOOO",
    "OOOOOOOOOOOOO",
    "OOOOOOOOOOOOO",
    "OOOOOOOOOOOOO",
    ".OOOOOOOOOOOO",
    "OOOOOOOOOOOOO",
    ".OOOOOOOOOOOO",
};

const Diagram kLoneStonesInTheCorner13 = {
    "...XXXXXXX.X.",
    "O..XXXXXXXXXX",
    ".X.XOOOOOOOOO",
    "OOOOOOOOOOOOO",
    "OOOOOOOOOOOOO",
    "OOOOOOOOOOOOO",
    "OOOOOOOOOOOOO",
    "OOOOOOOOOOOOO",
    "OOOOOOOOOOOOO",
    "OOOOOOOOOOOOO",
    "OOOOOOOOOOOOO",
    "OOOOOOOOOOOOO",
    "OOOOOOOOOO.O.",
};

// Black's E2 F2 F1 G1 on the first two lines against White's wall, Black's C1 beside them,
// White's A1 and E1 among them.
const Diagram kFirstLineCorner13 = {
    ".XXOOOOOOO.O.",
    "XXXOOOOOOOOOO",
    ".XXOOOOOOOOOO",
    "XXXOOOOOOOOOO",
    "XXXOOOOOOOOOO",
    "XXXOOOOOOOOOO",
    "XXXOOOOOOOOOO",
    "XXXOOOOOOOOOO",
    "XXXOOOOOOOOOO",
    "XXXOOOOOOOOOO",
    "XXXOOOOOOOOOO",
    "X...XX.OOOOOO",
    "O.X.OXXOOOOOO",
};

// White's E9 F9 F8 and H9 on the upper edge between the walls, Black's G8 and White's E7
// among them.
const Diagram kUpperEdgeCorner = {
    "XXXXOO.O.",
    "XXXX.OX..",
    "XXXXO..O.",
    "XXXXXXXOO",
    "XXXXXXXOO",
    "XXXXXXXOO",
    ".XXXXXXO.",
    "XXXXXXXOO",
    ".XXXXXXO.",
};

// Black's C12 beside White's wall, its friends A12 and B11, and White's C10 and C8 inside
// Black's wall below.
const Diagram kJoinAcrossAPointOfItsOwn = {
    "..OOOOOOOO.O.",
    "X.XOOOOOOOOOO",
    ".X.OOOOOOOOOO",
    "..OXXXXXXXXXX",
    "...XXXXXXXXXX",
    "X.OXXXXXXXXXX",
    "XXXXXXXXXXXXX",
    "XXXXXXXXXXXXX",
    "XXXXXXXXXXXXX",
    "XXXXXXXXXXXXX",
    "XXXXXXXXXXXX.",
    "XXXXXXXXXXXXX",
    "XXXXXXXXXXXX.",
};

// White's D2 E2 E1, C1 and A1 along the lower edge, Black's A2 and C2 among them.
const Diagram kJoinAlongTheEdge = {
    ".OXXXXXX.",
    "OOXXXXXXX",
    ".OXXXXXX.",
    "OOXXXXXXX",
    "OOXXXXXXX",
    "OOXXXXXXX",
    "O....XXXX",
    "X.XOOXXXX",
    "O.O.OXXXX",
};

// Between Black's wall on the left and White's on the right: White's C11-C9 and E9,
// Black's E10 and G10.
const Diagram kLoneStonesInAnOpenBox = {
    "XXXXXOOOOOOOO",
    "XXXXXOOOOOOOO",
    "XXO.....OOOOO",
    "XXO.X.X.OOOOO",
    "XXO.O...OOOOO",
    "XXXXXOOOOOOOO",
    "XXXXXOOOOOOOO",
    "XXXXXOOOOOOOO",
    "XXXXXOOOOOOOO",
    "XXXXXOOOOOOOO",
    ".XXXXOOOOOOOO",
    "XXXXXOOOOOOOO",
    ".XXXXOOOOO.O.",
};

// The same box on 19 lines.
const Diagram kLoneStonesInAnOpenBox19 = {
    "XXXXXXXXXXXOOOOOOOO",
    "XXXXXXXXXXXOOOOOOOO",
    "XXXXXXXXXXXOOOOOOOO",
    "XXXXXXXXO.....OOOOO",
    "XXXXXXXXO.X.X.OOOOO",
    "XXXXXXXXO.O...OOOOO",
    "XXXXXXXXXXXOOOOOOOO",
    "XXXXXXXXXXXOOOOOOOO",
    "XXXXXXXXXXXOOOOOOOO",
    "XXXXXXXXXXXOOOOOOOO",
    "XXXXXXXXXXXOOOOOOOO",
    "XXXXXXXXXXXOOOOOOOO",
    "XXXXXXXXXXXOOOOOOOO",
    "XXXXXXXXXXXOOOOOOOO",
    "XXXXXXXXXXXOOOOOOOO",
    "XXXXXXXXXXXOOOOOOOO",
    ".XXXXXXXXXXOOOOOOOO",
    "XXXXXXXXXXXOOOOOOOO",
    ".XXXXXXXXXXOOOOO.O.",
};

// In the upper right corner: White's H13, K13 and H11, Black's N13.
const Diagram kLoneStonesInACorner = {
    "XXXXXXXO.O..X",
    "XXXXXXX......",
    "XXXXXXXO..OO.",
    "XXXXXXXXXXOOO",
    "XXXXXXXXXXOOO",
    "XXXXXXXXXXOOO",
    "XXXXXXXXXXOOO",
    "XXXXXXXXXXOOO",
    "XXXXXXXXXXOOO",
    "XXXXXXXXXXOOO",
    "XXXXXXXXXXOO.",
    "XXXXXXXXXXOOO",
    ".X.XXXXXXXOO.",
};

// On the left edge between Black's wall above and White's below: White's A8 and C8,
// Black's B6 C6, A5 and C4; open ground of Black's and White's on the right.
const Diagram kStonesOnAnEdgeBetweenWalls = {
    "XXXXXXXX.X...",
    "XXXXXXXXXX...",
    "XXXXXXXX.X...",
    "XXXXXXXXXX...",
    ".X.XXXXXXXXXX",
    "O.OXXXXXXXXXX",
    "...OOOOOOOOOO",
    ".XXOOOOOOOOO.",
    "X..OOOOOOOOOO",
    "..XOOOOOOO...",
    "OOOOOOOOOO...",
    "OOOOOOOOOO...",
    "OOOOOOOO.O...",
};

// White's J9 in the corner of Black's area, Black's G8 beside White's wall: White joins J8 to
// J9 when Black closes in, and Black's J7 beside J8 alone makes the capture of both last.
const Diagram kJoinedBeforeTaken = {
    "OOOOOO..O",
    "OOOOOOX..",
    "OOOOOOO..",
    "OOOOOOX..",
    "OOOOOOXXX",
    "OOOOOOXXX",
    ".OOOOOX.X",
    "OOOOOOXXX",
    ".OOOOOX.X",
};

// Black's N2 on the first line beside White's wall, White's L3 M3 above Black's L2 L1 and J2,
// on 13 lines: the stones that would take N2 fall in turn, told only by a long reading.
const Diagram kFirstLineBesideTheWall13 = {
    ".O.OOOOOOOXX.",
    "OOOOOOOOOOXXX",
    "OOOOOOOOOOXX.",
    "OOOOOOOOOOXXX",
    "OOOOOOOOOOXXX",
    "OOOOOOOOOOXXX",
    "OOOOOOOOOOXXX",
    "OOOOOOOOOOXXX",
    "OOOOOOOOOOXXX",
    "OOOOOOOOOOXXX",
    "OOOOOOOO..OO.",
    "OOOOOOOOX.XOX",
    "OOOOOOOO..X..",
};

struct Row {
    const char* name;  // names the test
    const Diagram* board;
    const char* edits;  // points changed from the board, "F9=. A5=O"
    int toMove;         // after the two passes: 1 Black, 2 White
    const char* dead;   // the dead stones, as vertices of the board as drawn
    // On a bounded board, the reading behind the row, items separated by ';': "race V W"
    // for the racers at V and W (each taking the other moving first, the side to move
    // wins; one, and the other dies; neither, and both live), "life V" for the block at V
    // (dead when its opponent moving first takes it), "stands V" for the block at V with a
    // capture counting only for good (dead when its opponent moving first takes it, and the
    // stones that take it do not all fall in turn). Null where the board is not bounded.
    const char* reading;
    int rules = Rules::japanese;
};

constexpr int kB = 1;
constexpr int kW = 2;

const Row kRows[] = {
    // Two eyeless strings of three, each inside the other side's living wall, two
    // liberties each and none shared: whoever moves first fills the other's two and takes
    // it, so the side to move wins.
    {"race_inside_walls_as_drawn_black_to_move", &kRaceAsDrawn, "", kB, "D7 D6 D5", "race C7 D7"},
    {"race_inside_walls_as_drawn_white_to_move", &kRaceAsDrawn, "", kW, "C7 C6 C5", "race C7 D7"},
    // The racers lie along the line where the walls meet; two liberties each at their
    // ends. A point of the wall beside a racer left empty gives that racer a third
    // liberty, and it then wins whoever moves first.
    {"race_along_the_walls_black_to_move", &kRaceInTheMiddle, "", kB, "E8 F8 G8 H8", "race E7 E8"},
    {"race_along_the_walls_white_to_move", &kRaceInTheMiddle, "", kW, "E7 F7 G7 H7", "race E7 E8"},
    {"race_along_the_walls_white_liberty_more_black_to_move",
     &kRaceInTheMiddle, "F9=.", kB, "E7 F7 G7 H7", "race E7 E8"},
    {"race_along_the_walls_white_liberty_more_white_to_move",
     &kRaceInTheMiddle, "F9=.", kW, "E7 F7 G7 H7", "race E7 E8"},
    {"race_along_the_walls_black_liberty_more_black_to_move",
     &kRaceInTheMiddle, "F6=.", kB, "E8 F8 G8 H8", "race E7 E8"},
    {"race_along_the_walls_black_liberty_more_white_to_move",
     &kRaceInTheMiddle, "F6=.", kW, "E8 F8 G8 H8", "race E7 E8"},
    {"race_along_the_walls_three_each_black_to_move",
     &kRaceInTheMiddle, "F9=. F6=.", kB, "E8 F8 G8 H8", "race E7 E8"},
    {"race_along_the_walls_three_each_white_to_move",
     &kRaceInTheMiddle, "F9=. F6=.", kW, "E7 F7 G7 H7", "race E7 E8"},
    // Two races side by side, two blocks a side, two liberties each; the side to move wins
    // both. A liberty more for White's right block (J9) wins that race for White whoever
    // moves.
    {"two_races_black_to_move", &kTwoRaces, "", kB, "C8 D8 H8 J8", "race C7 C8; race H7 H8"},
    {"two_races_white_to_move", &kTwoRaces, "", kW, "C7 D7 H7 J7", "race C7 C8; race H7 H8"},
    {"two_races_one_white_liberty_more_black_to_move",
     &kTwoRaces, "J9=.", kB, "C8 D8 H7 J7", "race C7 C8; race H7 H8"},
    {"two_races_one_white_liberty_more_white_to_move",
     &kTwoRaces, "J9=.", kW, "C7 D7 H7 J7", "race C7 C8; race H7 H8"},
    // Two blocks of two in the corner, each in atari: the side to move takes the other's
    // two stones, and its own stand in the room they leave, whatever the other side then
    // plays first there (Black's block standing only by way of that room: read with the
    // captured stones as one point, it has too few liberties). GNU Go was not asked about
    // these rows.
    {"two_in_atari_in_the_corner_black_to_move", &kTwoInAtariInTheCorner, "", kB, "A1 B1", "race A2 A1"},
    {"two_in_atari_in_the_corner_white_to_move", &kTwoInAtariInTheCorner, "", kW, "A2 B2", "race A2 A1"},
    {"two_in_atari_in_a_game_black_to_move", &kTwoInAtariInAGame, "", kB, "A1 B1", nullptr},
    {"two_in_atari_in_a_game_white_to_move", &kTwoInAtariInAGame, "", kW, "A2 B2", nullptr},
    // Black takes B9 at C9 and A9 stands: White's A8 or C8 then leaves Black's blocks
    // around B9 short of liberties, and they join at B9, the point the capture left, which
    // looks like an eye of Black's. White first takes A9 at A8, and B9 stands. Either way
    // B8 dies, as White moving first takes it, and so does E8. GNU Go was not asked about
    // these rows.
    {"stone_between_blocks_in_the_corner_black_to_move",
     &kCornerStoneBetweenBlocks, "", kB, "B9 B8 E8", "race A9 B9; life B8; life E8"},
    {"stone_between_blocks_in_the_corner_white_to_move",
     &kCornerStoneBetweenBlocks, "", kW, "A9 B8 E8", "race A9 B9; life B8; life E8"},
    {"stone_between_blocks_in_a_game_black_to_move", &kCornerStoneBetweenBlocksInAGame, "", kB, "B13 B12 E12", nullptr},
    {"stone_between_blocks_in_a_game_white_to_move", &kCornerStoneBetweenBlocksInAGame, "", kW, "A13 B12 E12", nullptr},
    // White's F9 and Black's G9 race, each taking the other moving first. Where White has
    // taken G9, F9 stands, Black moving first: its reading ran out of positions before, as
    // it played on after White's blocks had two points each beside them and beside White's
    // living stones, one of which they take whatever Black fills. D9 dies to Black moving
    // first, J8 and H7 to White; E9 and J9 live or die with their captors, which the
    // reading's captures do not show. GNU Go was not asked about these rows.
    {"joins_its_wall_in_the_corner_black_to_move", &kCornerJoinsItsWall, "", kB, "D9 F9 J9 F8 J8 H7",
     "race F9 G9; life D9; life J8; life H7"},
    {"joins_its_wall_in_the_corner_white_to_move", &kCornerJoinsItsWall, "", kW, "D9 E9 G9 J8 H7",
     "race F9 G9; life D9; life J8; life H7"},
    {"joins_its_wall_in_a_game_black_to_move", &kCornerJoinsItsWallInAGame, "", kB, "H13 K13 N13 K12 N12 M11", nullptr},
    {"joins_its_wall_in_a_game_white_to_move", &kCornerJoinsItsWallInAGame, "", kW, "H13 J13 L13 N12 M11", nullptr},
    // White's C8 races both Black's A8-B8 and Black's C6, each side taking the other's
    // moving first, and the side to move wins both; White's B9 lives or dies with A8-B8,
    // Black's A6 dies to White moving first, and D7 stands. The readings of these races ran
    // out of positions before: they asked again whether the winner's stones stand after a
    // capture each time the search came back to the position before it. GNU Go was not
    // asked about these rows.
    {"two_races_in_the_corner_black_to_move", &kCornerTwoRaces, "", kB, "B9 C8 A6", "race A8 C8; race C6 C8; life D7"},
    {"two_races_in_the_corner_white_to_move", &kCornerTwoRaces, "", kW, "A8 B8 A6 C6", "race A8 C8; race C6 C8; life D7"},
    {"two_races_in_a_game_black_to_move", &kCornerTwoRacesInAGame, "", kB, "B13 C12 A10", nullptr},
    {"two_races_in_a_game_white_to_move", &kCornerTwoRacesInAGame, "", kW, "A12 B12 A10 C10", nullptr},
    // Black's racer is two blocks, the lower joined to the upper by the two points between
    // them. White first at E6 or F6 makes Black choose: joining fills a liberty of its own
    // and loses the race, so Black fills White's liberties and gives up the lower block.
    // Black wins the race whoever moves, and the lower block dies (GNU Go's owl attacks it
    // at F6; its final status leaves it alive).
    {"racer_of_two_blocks_black_to_move", &kBambooRacer, "", kB, "E8 F8 G8 H8 E5 F5", "race E7 E8; life E5"},
    {"racer_of_two_blocks_white_to_move", &kBambooRacer, "", kW, "E8 F8 G8 H8 E5 F5", "race E7 E8; life E5"},
    // Rings inside each other's walls, each around a one-point eye with two outside
    // liberties, none shared: three each, the side to move wins. With White's eye filled,
    // eye against no eye, three liberties to two: Black wins whoever moves; a liberty more
    // for White (D9) makes it three to three again.
    {"rings_with_an_eye_each_black_to_move", &kRings, "", kB, "E10 F10 G10 E9 G9 E8 F8 G8", "race E7 E10"},
    {"rings_with_an_eye_each_white_to_move", &kRings, "", kW, "E7 F7 G7 E6 G6 E5 F5 G5", "race E7 E10"},
    {"ring_with_an_eye_against_no_eye_black_to_move",
     &kRings, "F9=O", kB, "E10 F10 G10 E9 F9 G9 E8 F8 G8", "race E7 E10"},
    {"ring_with_an_eye_against_no_eye_white_to_move",
     &kRings, "F9=O", kW, "E10 F10 G10 E9 F9 G9 E8 F8 G8", "race E7 E10"},
    {"ring_with_an_eye_against_no_eye_three_each_black_to_move",
     &kRings, "F9=O D9=.", kB, "E10 F10 G10 E9 F9 G9 E8 F8 G8", "race E7 E10"},
    {"ring_with_an_eye_against_no_eye_three_each_white_to_move",
     &kRings, "F9=O D9=.", kW, "E7 F7 G7 E6 G6 E5 F5 G5", "race E7 E10"},
    // Black's ring holds a straight three (three liberties) and two outside, White's a
    // one-point eye and two outside: five to three, Black wins whoever moves. Two more
    // outside liberties for White (D9, H9) make it five to five: the side to move wins.
    {"big_eye_against_small_eye_black_to_move", &kBigEyeRing, "", kB, "E10 F10 G10 E9 G9 E8 F8 G8", "race E7 E10"},
    {"big_eye_against_small_eye_white_to_move", &kBigEyeRing, "", kW, "E10 F10 G10 E9 G9 E8 F8 G8", "race E7 E10"},
    {"big_eye_against_small_eye_five_each_black_to_move",
     &kBigEyeRing, "D9=. H9=.", kB, "E10 F10 G10 E9 G9 E8 F8 G8", "race E7 E10"},
    {"big_eye_against_small_eye_five_each_white_to_move",
     &kBigEyeRing, "D9=. H9=.", kW, "E7 F7 G7 E6 G6 E5 G5 E4 G4 E3 F3 G3", "race E7 E10"},
    // Racers on the upper edge sharing G13 and G12. An eye each and one outside liberty
    // each: whoever fills the other's outside liberty must then fill a shared one and put
    // itself in atari, a seki. Without White's eye it is eye against no eye: the shared
    // liberties count for Black only, and White needs five outside liberties to Black's
    // four (eye, outside, shared) to make it a race the side to move wins.
    {"edge_racers_with_an_eye_each_seki", &kEdgeRaces, "", kB, "", "race H13 D13"},
    {"edge_racer_without_an_eye_black_to_move",
     &kEdgeRaces, "E13=O", kB, "D13 E13 F13 D12 E12 F12 F11 G11", "race H13 D13"},
    {"edge_racer_without_an_eye_white_to_move",
     &kEdgeRaces, "E13=O", kW, "D13 E13 F13 D12 E12 F12 F11 G11", "race H13 D13"},
    {"edge_racer_without_an_eye_five_outside_black_to_move",
     &kEdgeRaces, "E13=O C12=. B13=. D11=. E11=.", kB, "D13 E13 F13 D12 E12 F12 F11 G11", "race H13 D13"},
    {"edge_racer_without_an_eye_five_outside_white_to_move",
     &kEdgeRaces, "E13=O C12=. B13=. D11=. E11=.", kW, "H13 K13 H12 J12 K12 H11", "race H13 D13"},
    // A race in a game: Black's J12-J10 inside White's wall, White's K12-K10 inside
    // Black's, two liberties each (J13 J9, K13 K9); the side to move wins. The lone stones
    // in the territories are dead. GNU Go's owl finds an attack on either racer.
    {"race_in_a_game_black_to_move", &kRaceGame19, "", kB, "D17 R17 C11 K12 K11 K10 Q9", nullptr},
    {"race_in_a_game_white_to_move", &kRaceGame19, "", kW, "D17 R17 C11 J12 J11 J10 Q9", nullptr},
    // Eye against no eye in a game, counted under Chinese rules: White's block has the
    // two-point eye A9 A8 and shares C9 with Black's C8-E8, whose other liberties are D9 and
    // E9. Black cannot play in the eye before C9 is filled, and filling C9 leaves it two
    // liberties against the two of White's eye with White to play: White wins whoever
    // moves (GNU Go's owl cannot save Black even with Black first; its final status
    // agrees). C4 is dead in Black's area. The bounded board is the upper part alone.
    {"eye_against_no_eye_in_a_game_white_to_move",
     &kEyeAgainstNoEyeGame, "", kW, "C8 D8 E8 C4", nullptr, Rules::chinese},
    {"eye_against_no_eye_in_a_game_black_to_move",
     &kEyeAgainstNoEyeGame, "", kB, "C8 D8 E8 C4", nullptr, Rules::chinese},
    {"eye_against_no_eye_bounded_white_to_move",
     &kEyeAgainstNoEyeBounded, "", kW, "C8 D8 E8", "life C8; life B9; life F8"},
    {"eye_against_no_eye_bounded_black_to_move",
     &kEyeAgainstNoEyeBounded, "", kB, "C8 D8 E8", "life C8; life B9; life F8"},
    // The same eye against Black's four stones C8-F8, whose outside liberties D9 E9 F9 end
    // at White's living G9: three outside liberties against White's eye (two) and the
    // shared C9 is a race the side to move wins; with two (F9 White) or one (E9 F9 White)
    // White wins whoever moves.
    {"eye_against_no_eye_three_outside_black_to_move",
     &kEyeAgainstNoEye, "", kB, "B9 B8 A7 B7 C7 D7 E7 F7 A6", "race C8 B9"},
    {"eye_against_no_eye_three_outside_white_to_move", &kEyeAgainstNoEye, "", kW, "C8 D8 E8 F8", "race C8 B9"},
    {"eye_against_no_eye_two_outside_black_to_move", &kEyeAgainstNoEye, "F9=O", kB, "C8 D8 E8 F8", "race C8 B9"},
    {"eye_against_no_eye_two_outside_white_to_move", &kEyeAgainstNoEye, "F9=O", kW, "C8 D8 E8 F8", "race C8 B9"},
    {"eye_against_no_eye_one_outside_black_to_move", &kEyeAgainstNoEye, "E9=O F9=O", kB, "C8 D8 E8 F8", "race C8 B9"},
    // Black's stones on the second line over the open first line, White's stones at both
    // ends on the second line, inside White's large area ("six die, eight live"). White
    // first hanes at each end of the first line under Black's end stones and Black blocks:
    // eight stones keep a straight four and live, seven a straight three that White's
    // placement kills, six two points. The solver agrees on the bounded boards below. GNU
    // Go's owl: no attack on eight or nine, an attack on seven (its final status leaves
    // seven alive, as it leaves any group that lives by moving first).
    {"eight_on_the_second_line_inside_the_area_black_to_move", &kSecondLineInsideArea, "", kB, "", nullptr},
    {"eight_on_the_second_line_inside_the_area_white_to_move", &kSecondLineInsideArea, "", kW, "", nullptr},
    {"nine_on_the_second_line_inside_the_area", &kSecondLineInsideArea, "L12=X M12=O M11=O", kW, "", nullptr},
    {"seven_on_the_second_line_inside_the_area_black_to_move",
     &kSecondLineInsideArea, "K12=O", kB, "C12 D12 E12 F12 G12 H12 J12", nullptr},
    {"seven_on_the_second_line_inside_the_area_white_to_move",
     &kSecondLineInsideArea, "K12=O", kW, "C12 D12 E12 F12 G12 H12 J12", nullptr},
    {"six_on_the_second_line_inside_the_area",
     &kSecondLineInsideArea, "J12=O K12=O", kW, "C12 D12 E12 F12 G12 H12", nullptr},
    // Bounded: White's stones close the first line just past the points under its end
    // stones (more for White than the open line), and eight or nine stones still live.
    {"eight_on_the_second_line_first_line_closed", &kSecondLineTight, "", kW, "", "life C12"},
    {"nine_on_the_second_line_first_line_closed", &kSecondLineTight, "L12=X M13=.", kW, "", "life C12"},
    // Bounded the other way: the first line open to both edges. Seven die (the solver,
    // some ten million positions, by hand), six die (the solver in the test). Eight live
    // here as they do on the closed board above, where White's stones past the ends can
    // only help White (this board is beyond the solver's budget).
    {"seven_on_the_second_line_first_line_open", &kSecondLineWide, "", kB, "C12 D12 E12 F12 G12 H12 J12", nullptr},
    {"six_on_the_second_line_first_line_open", &kSecondLineWide, "J12=O", kB, "C12 D12 E12 F12 G12 H12", "life C12"},
    {"eight_on_the_second_line_first_line_open", &kSecondLineWide, "K12=X L12=O", kW, "", nullptr},
    // Nine stones on the second line in a 19 by 19 game, White's area below, Black's area
    // beyond White's wall; seven (L18 M18 White) die. GNU Go's owl agrees (an attack on
    // seven, none on nine).
    {"nine_on_the_second_line_in_a_game", &kSecondLine19, "", kW, "", nullptr},
    {"seven_on_the_second_line_in_a_game", &kSecondLine19, "L18=O M18=O", kB, "D18 E18 F18 G18 H18 J18 K18", nullptr},
    // Six Black stones on the third line, White's stones at both ends on the third line
    // ("four die, six live"). Six live by the room under and beyond White's end stones:
    // with the first two lines open to the edges of the board inside White's area, GNU
    // Go's owl finds no attack on six and kills four. Closed by White's stones just past
    // its end stones, six die even moving first (GNU Go's owl; the solver, by hand, has
    // White first take them in some sixty million positions); with one point more on each
    // side GNU Go's owl calls them unsettled, and White moving first takes them. Seven live
    // as six do, on 13 lines too.
    {"six_on_the_third_line_in_a_game_white_to_move", &kThirdLine19, "", kW, "", nullptr},
    {"six_on_the_third_line_in_a_game_black_to_move", &kThirdLine19, "", kB, "", nullptr},
    {"four_on_the_third_line_in_a_game", &kThirdLine19, "H17=O J17=O", kB, "D17 E17 F17 G17", nullptr},
    {"seven_on_the_third_line_in_a_game", &kThirdLine19, "K17=X L17=O", kB, "", nullptr},
    {"six_on_the_third_line_on_13_lines", &kThirdLine13, "", kW, "", nullptr},
    {"six_on_the_third_line_one_point_past_the_ends",
     &kThirdLine19, "A19=O A18=O M19=O M18=O", kB, "D17 E17 F17 G17 H17 J17", nullptr},
    {"six_on_the_third_line_closed_beyond_the_ends",
     &kThirdLineClosed, "", kB, "C11 D11 E11 F11 G11 H11", nullptr},
    // A group of four blocks (C9-C7 with B7; A6; B5; C4-C2 with B2 B1) around a five-point
    // and a seven-point space, joined only through them: A6 has a liberty in each space,
    // B5 two in the lower one. Black can part the blocks only by taking A6 or B5, and its
    // stone at A7 or A5 stands in atari inside White's space; each space makes an eye, and
    // the group lives (GNU Go's owl finds no attack on any block; the solver cannot finish
    // this one). One stone more at A5 or A7 changes nothing.
    {"group_joined_through_its_spaces_black_to_move", &kJoinedThroughSpaces, "", kB, "", nullptr},
    {"group_joined_through_its_spaces_white_to_move", &kJoinedThroughSpaces, "", kW, "", nullptr},
    {"group_joined_through_its_spaces_stone_at_a5", &kJoinedThroughSpaces, "A5=O", kB, "", nullptr},
    {"group_joined_through_its_spaces_stone_at_a7", &kJoinedThroughSpaces, "A7=O", kW, "", nullptr},
    // The same kind in a 9 by 9 game: fourteen stones in five blocks around a seven-point
    // and a ten-point space, and a lone White stone dead in Black's area (GNU Go agrees).
    {"group_joined_through_its_spaces_in_a_game_black_to_move", &kJoinedThroughSpacesGame, "", kB, "H8", nullptr},
    {"group_joined_through_its_spaces_in_a_game_white_to_move", &kJoinedThroughSpacesGame, "", kW, "H8", nullptr},
    {"group_joined_through_its_spaces_in_a_game_lone_stone_nearer",
     &kJoinedThroughSpacesGame, "H8=. G7=O", kW, "G7", nullptr},
    // The lone stone beside the gap, or two of them: White's area reaches them only across
    // points nearer Black's stones, and they die; the gap closed, as before.
    {"group_joined_through_its_spaces_in_a_game_lone_stone_at_the_gap",
     &kJoinedThroughSpacesGame, "H8=. F5=O", kB, "F5", nullptr},
    {"group_joined_through_its_spaces_in_a_game_two_lone_stones",
     &kJoinedThroughSpacesGame, "H2=O", kB, "H8 H2", nullptr},
    {"group_joined_through_its_spaces_in_a_game_gap_closed", &kJoinedThroughSpacesGame, "E5=X", kW, "H8", nullptr},
    // Two blocks joined only through a seven-point corner space, which Black moving first
    // takes (kJoinedThroughCornerSpace).
    {"blocks_joined_through_a_corner_space_white_to_move",
     &kJoinedThroughCornerSpace, "", kW, "E9 F9 D8 E8 F7 G7 H7 J7 H6", nullptr},
    {"blocks_joined_through_a_corner_space_black_to_move",
     &kJoinedThroughCornerSpace, "", kB, "E9 F9 D8 E8 F7 G7 H7 J7 H6", nullptr},
    {"blocks_joined_through_a_corner_space_bounded",
     &kJoinedThroughCornerSpaceBounded, "", kW, "E9 F9 D8 E8 F7 G7 H7 J7 H6", "life F9; life F7"},
    // The drawn group in the corner of a 19 by 19 game, closed above by A10-C10.
    {"group_joined_through_its_spaces_in_a_19_game",
     &kJoinedThroughSpaces19, "", kB, "L18 R18 C17 K12 S12 S5", nullptr},
    {"group_joined_through_its_spaces_in_a_13_game", &kJoinedThroughSpaces13, "", kW, "K12", nullptr},
    // Black's T10 T9 S9 has S8 and T8, and joins R8-S6 only through S8. White first at
    // T8 puts it in atari; Black's join at S8 is met by S5, and Black lives only through
    // a ko, which White takes first: the string is dead, its friends live. The White
    // stone at T4 dies whoever moves. GNU Go's tactical reading: T8 takes the string by a
    // ko, S8 then saves it only by a ko; its final status agrees on the 19 by 19 game
    // only. A liberty more (T11 empty) and White cannot take the string.
    {"string_cut_off_by_a_ko_white_to_move", &kKoCutsTheString, "", kW, "T10 T9 S9 T4", nullptr},
    {"string_cut_off_by_a_ko_black_to_move", &kKoCutsTheString, "", kB, "T10 T9 S9 T4", nullptr},
    {"string_cut_off_by_a_ko_liberty_more", &kKoCutsTheString, "T11=.", kW, "T4", nullptr},
    {"string_cut_off_by_a_ko_on_13_lines", &kKoCutsTheString13, "", kW, "N10 N9 M9 N4", nullptr},
    {"string_cut_off_by_a_ko_bounded",
     &kKoCutsTheStringBounded, "", kW, "T10 T9 S9 T4", "life S9; life R8; life R5; life T4"},
    {"string_cut_off_by_a_ko_bounded_liberty_more",
     &kKoCutsTheStringBounded, "T11=.", kW, "T4", "life S9; life R8; life R5; life T4"},
    // Black's corner group (A5 B5 B6 A4 and C4-C1 with D2) around the seven points A1-B3
    // and B4, without a liberty outside: White first kills it (the shape of the seven-point
    // row of eye_fights_test.cpp). With one outside liberty (D1) White still takes it,
    // first at A2 (at worst by a ko White takes first). In a busy game with eight lone
    // dead stones around the board. GNU Go's owl attacks at A3 without the liberty and
    // finds no attack with it; its final status leaves the group alive in both.
    {"corner_space_in_a_busy_game_white_to_move",
     &kCornerSpaceBusy, "", kW, "J18 B17 S17 S11 E10 L10 B6 A5 B5 R5 A4 C4 C3 C2 D2 L2 C1", nullptr},
    {"corner_space_in_a_busy_game_black_to_move",
     &kCornerSpaceBusy, "", kB, "J18 B17 S17 S11 E10 L10 B6 A5 B5 R5 A4 C4 C3 C2 D2 L2 C1", nullptr},
    {"corner_space_in_a_busy_game_outside_liberty",
     &kCornerSpaceBusy, "D1=.", kW, "J18 B17 S17 S11 E10 L10 B6 A5 B5 R5 A4 C4 C3 C2 D2 L2 C1", nullptr},
    {"corner_space_in_a_busy_13_game", &kCornerSpaceBusy13, "", kW, "E10 L10 B6 A5 B5 A4 C4 C3 C2 D2 L2 C1", nullptr},
    {"corner_space_bounded", &kCornerSpaceBounded, "", kW, "B6 A5 B5 A4 C4 C3 C2 D2 C1", "life B5; life C4"},
    {"corner_space_bounded_outside_liberty",
     &kCornerSpaceBounded, "D1=.", kB, "B6 A5 B5 A4 C4 C3 C2 D2 C1", "life B5; life C4"},
    // A block that the opponent takes only with stones that fall in turn stands
    // (kCutInTheCorner, kLoneStonesInTheCorner).
    {"cut_in_the_corner_white_to_move", &kCutInTheCorner, "", kW, "", "stands H8; stands J8"},
    {"cut_in_the_corner_black_to_move", &kCutInTheCorner, "", kB, "", "stands H8; stands J8"},
    {"lone_stones_in_the_corner_white_to_move", &kLoneStonesInTheCorner, "", kW, "", "stands A8; stands B7"},
    {"lone_stones_in_the_corner_black_to_move", &kLoneStonesInTheCorner, "", kB, "", "stands A8; stands B7"},
    // On 13 lines, a lone Black stone dead in White's area besides.
    {"cut_in_the_corner_on_13_lines", &kCutInTheCorner13, "F5=X G5=.", kW, "F5", "stands M12; stands N12; life F5"},
    {"lone_stones_in_the_corner_on_13_lines",
     &kLoneStonesInTheCorner13, "F5=X G5=.", kB, "F5", "stands A12; stands B11; life F5"},
    // Blocks short of liberties that their side joins to its wall when the opponent tries
    // to take them: the opponent's takers fall in turn (the solver, captures counting for
    // good), and the lone stones among them die.
    {"first_line_corner_white_to_move",
     &kFirstLineCorner13, "", kW, "A1 E1", "stands E2; stands C1; stands A1; stands E1"},
    {"first_line_corner_black_to_move",
     &kFirstLineCorner13, "", kB, "A1 E1", "stands E2; stands C1; stands A1; stands E1"},
    {"upper_edge_corner_black_to_move", &kUpperEdgeCorner, "", kB, "G8 E7", "stands E9; stands H9; stands G8; stands E7"},
    {"upper_edge_corner_white_to_move", &kUpperEdgeCorner, "", kW, "G8 E7", "stands E9; stands H9; stands G8; stands E7"},
    // A stone the opponent takes together with the stone its side joined to it: the taker
    // beside the stone joined alone stands, and the capture lasts.
    {"stone_joined_before_taken_black_to_move", &kJoinedBeforeTaken, "", kB, "J9 G8", "stands J9; stands G8"},
    {"stone_joined_before_taken_white_to_move", &kJoinedBeforeTaken, "", kW, "J9 G8", "stands J9; stands G8"},
    {"first_line_beside_the_wall_white_to_move",
     &kFirstLineBesideTheWall13, "", kW, "J2 L2 L1", "stands L3; stands J2; stands L2; stands N2"},
    {"first_line_beside_the_wall_black_to_move",
     &kFirstLineBesideTheWall13, "", kB, "J2 L2 L1", "stands L3; stands J2; stands L2; stands N2"},
    // Joined to its wall, the taker stands, and the block it takes dies.
    {"cut_in_the_corner_white_joined", &kCutInTheCorner, "J7=O", kB, "H8 H7", "stands H8"},
    {"cut_in_the_corner_black_joined", &kCutInTheCorner, "G8=X", kW, "J8", "stands J8"},
    {"lone_stones_in_the_corner_white_joined", &kLoneStonesInTheCorner, "A7=O", kB, "B7", "stands B7"},
    {"lone_stones_in_the_corner_black_joined", &kLoneStonesInTheCorner, "C7=X", kW, "A8", "stands A8"},
    // Black's C12 has two liberties; against White first at C11 Black joins it to A12 and
    // B11 at B12, and the group reaches its wall at A8 down the edge, where it must fill
    // points with no neighbour but Black's stones (A11, A9): no eyes but the joins that save
    // it. White's C10 and C8 die.
    {"join_across_a_point_of_its_own_white_to_move", &kJoinAcrossAPointOfItsOwn, "", kW, "C10 C8",
     "life A12; life C12; life B11; life C10; life C8"},
    {"join_across_a_point_of_its_own_black_to_move", &kJoinAcrossAPointOfItsOwn, "", kB, "C10 C8",
     "life A12; life C12; life B11; life C10; life C8"},
    // White's D2 E2 E1 and C1 touch only across D1, whose every neighbour is White's: the
    // join there keeps them standing against Black first. Black's A2 and C2 die; Black
    // takes A1 or C1 only with stones that fall in turn, and they stand.
    {"join_along_the_edge_white_to_move", &kJoinAlongTheEdge, "", kW, "A2 C2", "life A2; life C2; life D2"},
    {"join_along_the_edge_black_to_move", &kJoinAlongTheEdge, "", kB, "A2 C2", "life A2; life C2; life D2"},
    // Black's G10 in the open middle of the box stands, and its reading is long; White's
    // E9, beside Black's wall and E10, falls to Black first at D9 or F9 however short the
    // fight's reading leaves it. White's C11-C9 dies too.
    {"lone_stones_in_an_open_box_black_to_move", &kLoneStonesInAnOpenBox, "", kB, "C11 C10 C9 E9",
     "life C11; life E10; life G10; life E9"},
    {"lone_stones_in_an_open_box_white_to_move", &kLoneStonesInAnOpenBox, "", kW, "C11 C10 C9 E9",
     "life C11; life E10; life G10; life E9"},
    {"lone_stones_in_an_open_box_19_black_to_move", &kLoneStonesInAnOpenBox19, "", kB, "J16 J15 J14 L14",
     "life J16; life L15; life N15; life L14"},
    {"lone_stones_in_an_open_box_19_white_to_move", &kLoneStonesInAnOpenBox19, "", kW, "J16 J15 J14 L14",
     "life J16; life L15; life N15; life L14"},
    // White's H13 and K13 stand, the first a long reading; White's H11 and Black's N13 fall
    // to their opponents first.
    {"lone_stones_in_a_corner_white_to_move", &kLoneStonesInACorner, "", kW, "N13 H11",
     "life H13; life K13; life N13; life H11"},
    {"lone_stones_in_a_corner_black_to_move", &kLoneStonesInACorner, "", kB, "N13 H11",
     "life H13; life K13; life N13; life H11"},
    // Every block between the walls falls to its opponent first: Black's B6 C6 first, a
    // long reading, then Black's A5, whose reading is long too, and the others.
    {"stones_on_an_edge_between_walls_white_to_move", &kStonesOnAnEdgeBetweenWalls, "", kW, "A8 C8 B6 C6 A5 C4",
     "life A8; life C8; life B6; life A5; life C4"},
    {"stones_on_an_edge_between_walls_black_to_move", &kStonesOnAnEdgeBetweenWalls, "", kB, "A8 C8 B6 C6 A5 C4",
     "life A8; life C8; life B6; life A5; life C4"},
};

// The board of a row, its edits made, as rows from the top.
Diagram EditedBoard(const Row& row) {
    Diagram board = *row.board;
    const int size = int(board.size());
    std::istringstream edits(row.edits);
    for (std::string edit; edits >> edit;) {
        const Point p = At(edit.substr(0, edit.find('=')).c_str(), size);
        board[size_t(PointRow(p))][size_t(PointColumn(p))] = edit.back();
    }
    return board;
}

std::string DiagramText(const Diagram& board) {
    std::string text;
    for (const std::string& line : board) {
        for (char c : line) text += std::string(1, c) + " ";
        text += "\n";
    }
    return text;
}

Diagram Turned(const Diagram& board) {
    Diagram turned = board;
    for (size_t r = 0; r < board.size(); ++r) {
        for (size_t c = 0; c < board.size(); ++c) turned[c][r] = board[r][c];
    }
    return turned;
}

PointSet Vertices(const char* text, int size, bool turned) {
    PointSet set;
    std::istringstream vertices(text);
    for (std::string vertex; vertices >> vertex;) {
        const Point p = At(vertex.c_str(), size);
        set.Add(turned ? MakePoint(PointColumn(p), PointRow(p)) : p);
    }
    return set;
}

struct Case {
    const Row* row;
    bool turned;
};

std::vector<Case> AllCases() {
    std::vector<Case> cases;
    for (const Row& row : kRows) {
        for (bool turned : {false, true}) cases.push_back({&row, turned});
    }
    return cases;
}

void PrintTo(const Case& c, std::ostream* out) { *out << c.row->name << (c.turned ? ", turned" : ""); }

std::string CaseName(const ::testing::TestParamInfo<Case>& info) {
    return std::string(info.param.row->name) + (info.param.turned ? "_turned" : "");
}

class WholePositionRows : public GameTreeTest, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override {
        GameTreeTest::SetUp();
        StartBoardModules();
    }

    // The dead stones that the count marks once both have passed, `toMove` to move.
    PointSet DeadAtTheEnd(const std::string& diagram, int rules, int toMove) {
        auto board = BoardFromDiagram(diagram.c_str(), rules);
        EXPECT_TRUE(board->Play(kPass, toMove));
        EXPECT_TRUE(board->Play(kPass, 3 - toMove));
        Node* node = NewRoot()->NewFirstSon(false);
        UpdateScoringOn(*board, node, true, false);
        PointSet dead;
        node->GetPointSet(kIdDS, dead);
        return dead;
    }
};

TEST_P(WholePositionRows, CountsTheDeadStonesAsGoTheoryHasThem) {
    const Row& row = *GetParam().row;
    const bool turned = GetParam().turned;
    Diagram board = EditedBoard(row);
    if (turned) board = Turned(board);
    const int size = int(board.size());
    const std::string diagram = DiagramText(board);
    SCOPED_TRACE(std::string(row.toMove == kB ? "Black" : "White") + " to move\n" + diagram);
    const std::string counted = VerticesText(DeadAtTheEnd(diagram, row.rules, row.toMove), size);
    EXPECT_EQ(counted, VerticesText(Vertices(row.dead, size, turned), size));
}

INSTANTIATE_TEST_SUITE_P(Rows, WholePositionRows, ::testing::ValuesIn(AllCases()), CaseName);

// The rows of bounded boards against the exhaustive solver: the reading a row names gives
// its dead stones.
namespace fc = fightcheck;

// The most positions the solver reads for one question of a row; every reading named
// above takes far fewer.
constexpr uint64_t kNodeLimit = 2000000;

fc::SolverOptions LimitedSolver() {
    fc::SolverOptions options;
    options.nodeLimit = kNodeLimit;
    return options;
}

fc::SolverOptions LastingSolver() {
    fc::SolverOptions options = LimitedSolver();
    options.lastingCaptures = true;
    return options;
}

class BoundedBoardReading : public ::testing::TestWithParam<const Row*> {
protected:
    fc::Position position;
    std::vector<bool> region;  // the points not held by a block that lives unconditionally
    int size = 0;

    void Load(const Diagram& board) {
        size = int(board.size());
        position = fc::Position(size);
        for (int r = 0; r < size; ++r) {
            for (int c = 0; c < size; ++c) {
                const char ch = board[size_t(r)][size_t(c)];
                position.Set(r, c, ch == 'X' ? fc::kBlack : ch == 'O' ? fc::kWhite : fc::kNone);
            }
        }
        const std::vector<bool> black = fc::UnconditionallyAlive(position, fc::kBlack);
        const std::vector<bool> white = fc::UnconditionallyAlive(position, fc::kWhite);
        // The region: the parts of what is left that hold a stone, so that every point
        // beside it is a stone that lives whatever happens.
        const int points = size * size;
        std::vector<bool> left(size_t(points), false);
        std::vector<bool> seen(size_t(points), false);
        for (int i = 0; i < points; ++i) left[size_t(i)] = !black[size_t(i)] && !white[size_t(i)];
        region.assign(size_t(points), false);
        for (int i = 0; i < points; ++i) {
            if (!left[size_t(i)] || seen[size_t(i)]) continue;
            std::vector<int> part{i}, stack{i};
            seen[size_t(i)] = true;
            bool stone = false;
            while (!stack.empty()) {
                const int p = stack.back();
                stack.pop_back();
                stone = stone || position.stones[size_t(p)] != fc::kNone;
                for (int n : position.Neighbours(p)) {
                    if (left[size_t(n)] && !seen[size_t(n)]) {
                        seen[size_t(n)] = true;
                        part.push_back(n);
                        stack.push_back(n);
                    }
                }
            }
            if (stone) {
                for (int p : part) region[size_t(p)] = true;
            }
        }
    }

    int Index(const std::string& vertex) const {
        const Point p = At(vertex.c_str(), size);
        return PointRow(p) * size + PointColumn(p);
    }

    // Whether the side of `attacker`, moving first, takes the block at `vertex`. The rows of
    // a board with either side to move ask the same questions: each is read once, by one
    // solver for the whole run.
    bool Takes(int attacker, const std::string& vertex, bool forGood = false) {
        static fc::ExhaustiveSolver solver{LimitedSolver()};
        static fc::ExhaustiveSolver lastingSolver{LastingSolver()};
        static std::map<std::string, bool> answers;
        std::string key(position.stones.begin(), position.stones.end());
        key += vertex + char('0' + attacker) + (forGood ? "+" : "");
        const auto known = answers.find(key);
        if (known != answers.end()) return known->second;
        fc::FightQuestion question;
        question.position = position;
        question.region = region;
        question.target = position.BlockOf(Index(vertex));
        question.attacker = attacker;
        question.first = attacker;
        const fc::SolveResult result = (forGood ? lastingSolver : solver).Solve(question);
        EXPECT_TRUE(result.complete) << "the solver leaves the block at " << vertex << " undecided";
        if (result.complete) answers[key] = result.captured;
        return result.captured;
    }

    std::string StonesText(const std::vector<int>& stones) const {
        PointSet set;
        for (int i : stones) set.Add(MakePoint(i / size, i % size));
        return VerticesText(set, size);
    }
};

std::vector<const Row*> BoundedRows() {
    std::vector<const Row*> rows;
    for (const Row& row : kRows) {
        if (row.reading != nullptr) rows.push_back(&row);
    }
    return rows;
}

TEST_P(BoundedBoardReading, GivesTheDeadStonesOfTheRow) {
    const Row& row = *GetParam();
    Load(EditedBoard(row));
    int regionPoints = 0;
    for (bool in : region) regionPoints += in ? 1 : 0;
    ASSERT_LE(regionPoints, 64) << "the fight is not bounded";
    const PointSet expected = Vertices(row.dead, size, false);
    std::vector<int> judged, dead;
    auto judge = [&](const std::string& vertex, bool isDead) {
        for (int p : position.BlockOf(Index(vertex))) {
            judged.push_back(p);
            if (isDead) dead.push_back(p);
        }
    };
    std::stringstream items(row.reading);
    for (std::string item; std::getline(items, item, ';');) {
        std::istringstream words(item);
        std::string kind, first, second;
        words >> kind >> first >> second;
        const int colour = position.stones[size_t(Index(first))];
        ASSERT_NE(colour, fc::kNone) << "no stone at " << first;
        if (kind == "life" || kind == "stands") {
            judge(first, Takes(fc::OtherColour(colour), first, kind == "stands"));
            continue;
        }
        ASSERT_EQ(kind, "race");
        const bool firstTakes = Takes(colour, second);
        const bool secondTakes = Takes(fc::OtherColour(colour), first);
        const bool firstDies = secondTakes && (!firstTakes || row.toMove != colour);
        const bool secondDies = firstTakes && (!secondTakes || row.toMove == colour);
        judge(first, firstDies);
        judge(second, secondDies);
    }
    std::vector<int> expectedOfJudged;
    for (int p : judged) {
        if (expected.Contains(MakePoint(p / size, p % size))) expectedOfJudged.push_back(p);
    }
    EXPECT_EQ(StonesText(dead), StonesText(expectedOfJudged)) << DiagramText(EditedBoard(row));
}

void PrintTo(const Row* row, std::ostream* out) { *out << row->name; }

std::string RowName(const ::testing::TestParamInfo<const Row*>& info) { return info.param->name; }

INSTANTIATE_TEST_SUITE_P(Rows, BoundedBoardReading, ::testing::ValuesIn(BoundedRows()), RowName);

}  // namespace
}  // namespace whole_positions
