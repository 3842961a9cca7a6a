// Block and liberty queries, the block iterator and the questions about moves in thought.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "board_test_support.h"
#include "core/board/go_board.h"

namespace {

// Black C5 D5 C4 is one block with the single liberty D4. White B6 C6 D6 B5 B4 is one
// block touching it on three sides; White E5 and White C3 have three liberties each.
constexpr const char* kBlocks =
    ". . . . . . .\n"
    ". O O O . . .\n"
    ". O X X O . .\n"
    ". O X . . . .\n"
    ". . O . . . .\n"
    ". . . . . . .\n"
    ". . . . . . .";

// Narrows the 64-bit list entries to int so that they compare with point numbers in a
// std::vector<int>. The order of the list is kept, so tests that use this without Sorted also pin
// down the order.
std::vector<int> Values(const List& list) {
    std::vector<int> out;
    for (int64_t v : list) out.push_back(int(v));
    return out;
}

// Used on both sides of a comparison when a test is not meant to depend on the order in which the
// board lists its results.
std::vector<int> Sorted(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Valid only for the 7x7 position in kBlocks. The tests on smaller boards call At with their own
// size.
int P(const char* text) { return At(text, 7); }

// One question about kBlocks with its answer. Colours, counts, points and yes/no answers all go
// through int, so a single table and loop can serve them.
struct QueryCase {
    const char* name;
    std::function<int(GoBoard&)> query;
    // Computed while the table is initialised, before SetUp has started the board modules, so At
    // has to work without them.
    int expected;
};

// The expected numbers come from kBlocks. The large white block has eight liberties, so a limit of
// 8 finds three blocks around Black, a limit of 3 finds E5 and C3, and a limit of 2 finds none.
// White at D4 takes Black's last liberty, and the capture frees C4: C3 goes from three liberties
// to four. Black at D4 instead joins the block, giving four stones with liberties E4 and D3.
const QueryCase kQueryCases[] = {
    {"colour of a stone", [](GoBoard& b) { return b.GetColor(P("C5")); }, 1},
    {"liberties of the black block", [](GoBoard& b) { return b.NumLiberties(P("C4")); }, 1},
    {"first liberty", [](GoBoard& b) { return b.GetFirstLiberty(P("C5")); }, P("D4")},
    {"block touching on three sides counts once",
     [](GoBoard& b) { return b.NumAdjacentOpponentBlocksWithMaxLiberties(P("C5"), 8); }, 3},
    {"opponent blocks with at most 3 liberties",
     [](GoBoard& b) { return b.NumAdjacentOpponentBlocksWithMaxLiberties(P("D5"), 3); }, 2},
    {"opponent blocks with at most 2 liberties",
     [](GoBoard& b) { return int(b.HasAdjacentOpponentBlockWithMaxLiberties(P("D5"), 2)); }, 0},
    {"black block in atari next to D4",
     [](GoBoard& b) { return int(b.HasAdjacentBlockWithMaxLiberties(P("D4"), 1, 1)); }, 1},
    {"white blocks next to E4", [](GoBoard& b) { return b.NumAdjacentBlocks(P("E4"), 2); }, 1},
    {"white blocks with exactly 3 liberties next to D6",
     [](GoBoard& b) { return b.NumAdjacentBlocksWithLiberties(P("E6"), 2, 3); }, 1},
    {"white blocks with at least 4 liberties next to E6",
     [](GoBoard& b) { return b.NumAdjacentBlocksWithMinLiberties(P("E6"), 2, 4); }, 1},
    {"first white block with at most 3 liberties next to E6",
     [](GoBoard& b) { return b.FirstAdjacentBlockWithMaxLiberties(P("E6"), 2, 3); }, P("E5")},
    {"no black block next to A1", [](GoBoard& b) { return b.FirstAdjacentBlockWithLiberties(P("A1"), 1, 1); },
     kNullPoint},
    {"anchor is the smallest stone", [](GoBoard& b) { return b.Anchor(P("B4")); }, P("B6")},
    {"stones in block", [](GoBoard& b) { return b.NumStonesInBlock(P("B4")); }, 5},
    {"single stone", [](GoBoard& b) { return int(b.IsSingleStone(P("E5"))); }, 1},
    {"black block is not two stones", [](GoBoard& b) { return int(b.IsTwoStoneBlock(P("C5"))); }, 0},
    {"stone with a liberty", [](GoBoard& b) { return b.FirstStoneWithLiberty(P("C5")) != kNullPoint; }, 1},
    {"block next to block", [](GoBoard& b) { return int(b.IsBlockNextToBlock(P("C3"), P("C5"))); }, 1},
    {"blocks apart", [](GoBoard& b) { return int(b.IsBlockNextToBlock(P("C3"), P("E5"))); }, 0},
    {"point next to block", [](GoBoard& b) { return int(b.IsNextToBlock(P("D4"), P("C5"))); }, 1},
    {"common liberty of black and E5", [](GoBoard& b) { return b.NumCommonLiberties(P("C5"), P("E5")); }, 0},
    {"common liberty of C3 and the black block", [](GoBoard& b) { return b.NumCommonLiberties(P("C3"), P("C4")); },
     0},
    {"common liberties of E5 and C3", [](GoBoard& b) { return int(b.HasCommonLiberty(P("E5"), P("C3"))); }, 0},
    {"other liberty of a single-liberty block", [](GoBoard& b) { return b.GetOtherLiberty(P("C5"), P("D4")); },
     kNullPoint},
    {"neighbours of D4 that are black", [](GoBoard& b) { return b.NumNeighbors(P("D4"), 1); }, 2},
    {"empty neighbours of D4 and itself", [](GoBoard& b) { return b.NumNeighbors(P("D4"), 0); }, 3},
    {"neighbours and diagonals of D4, white", [](GoBoard& b) { return b.NumNeighborsAndDiagonals(P("D4"), 2); },
     2},
    {"white diagonals of D4", [](GoBoard& b) { return b.NumDiagonalsOfColor(P("D4"), 2); }, 2},
    {"first white diagonal of D4", [](GoBoard& b) { return b.FirstDiagonalOfColor(P("D4"), 2); }, P("E5")},
    {"black diagonal of A7", [](GoBoard& b) { return int(b.HasDiagonalOfColor(P("A7"), 1)); }, 0},
    {"block size after playing D4", [](GoBoard& b) { return b.BlockSizeAfterPlay(P("D4"), 1, 10); }, 4},
    {"liberties after playing D4", [](GoBoard& b) { return b.NumLibertiesAfterPlay(P("D4"), 1, 10); }, 2},
    {"liberty after playing D4", [](GoBoard& b) { return b.LibertyAfterPlay(P("D4"), 1); }, P("E4")},
    {"D4 is not self-atari for black", [](GoBoard& b) { return int(b.IsNotSelfAtari(P("D4"), 1)); }, 1},
    {"occupied point is no move", [](GoBoard& b) { return int(b.IsNotSelfAtari(P("C5"), 1)); }, 0},
    {"liberties of the black block after white plays D4 elsewhere",
     [](GoBoard& b) { return b.NumLibertiesAfterPlayFor(P("C3"), P("D4"), 2, 10); }, 4},
    {"liberties of E5 after black plays A1", [](GoBoard& b) { return b.NumLibertiesAfterPlayFor(P("E5"), P("A1"), 1, 9); },
     3},
};

}  // namespace

class GoBoardQueries : public ::testing::Test {
protected:
    // Runs before each test of the fixture, so StartBoardModules is called repeatedly in one
    // process and has to tolerate that.
    void SetUp() override { StartBoardModules(); }
};

TEST_F(GoBoardQueries, AnswersOnOnePosition) {
    for (const QueryCase& c : kQueryCases) {
        SCOPED_TRACE(c.name);
        // Each question gets a fresh board, so one that disturbs the position cannot spoil the
        // cases after it.
        auto board = BoardFromDiagram(kBlocks);
        const BoardSnapshot before(*board);
        EXPECT_EQ(c.query(*board), c.expected);
        // Questions about moves in thought must leave no trace. An empty difference shows that the
        // snapshot taken before the call still matches the board.
        EXPECT_EQ(BoardSnapshot(*board).Difference(before), "");
    }
}

TEST_F(GoBoardQueries, ListsOfBlocksAndStones) {
    auto board = BoardFromDiagram(kBlocks);
    // Reused for call after call: the queries replace the contents of the list instead of
    // appending to it.
    List out;
    board->GetBlockStones(P("C4"), out);
    // The stone asked about comes first, even though the block's anchor is C5.
    EXPECT_EQ(out.GetAt(0), P("C4"));
    EXPECT_EQ(Sorted(Values(out)), Sorted({P("C5"), P("D5"), P("C4")}));
    board->GetBlockStones(P("E5"), out);
    EXPECT_EQ(Values(out), (std::vector<int>{P("E5")}));
    board->GetLiberties(P("E5"), out);
    EXPECT_EQ(Sorted(Values(out)), Sorted({P("E6"), P("F5"), P("E4")}));
    board->GetAdjacentOpponentStones(P("C5"), out);
    // Lists the touching stones one by one, not their blocks. B6 is missing because it only
    // belongs to a touching block and has no black neighbour itself.
    EXPECT_EQ(Sorted(Values(out)), Sorted({P("C6"), P("B5"), P("D6"), P("E5"), P("B4"), P("C3")}));
    board->GetAdjacentOpponentBlocksWithMaxLiberties(P("C5"), 3, out);
    // Here each block appears once, by its anchor. The large white block drops out with its eight
    // liberties.
    EXPECT_EQ(Sorted(Values(out)), Sorted({P("E5"), P("C3")}));
    short anchors[8];
    EXPECT_EQ(board->GetAdjacentOpponentBlocks(P("D5"), anchors), 3);
    // A zero ends the array, so the buffer needs one slot more than the number of blocks found.
    EXPECT_EQ(anchors[3], 0);
    // D4 touches the black block at both D5 and C4, but the block is reported once.
    EXPECT_EQ(board->GetAdjacentBlocksWithMaxLiberties(P("D4"), 1, 1, anchors), 1);
    EXPECT_EQ(anchors[0], P("C5"));
    EXPECT_EQ(anchors[1], 0);
    EXPECT_EQ(board->GetAdjacentBlocks(P("F4"), 2, anchors), 0);
    board->GetAdjacentBlocks(P("D4"), 1, out);
    EXPECT_EQ(Values(out), (std::vector<int>{P("C5")}));
    List points;
    points.Append(P("C4"));
    points.Append(P("B4"));
    points.Append(P("A1"));
    points.Append(P("D5"));
    board->GetAnchorsOfPoints(points, out);
    // C4 and D5 give the same anchor once and the empty A1 gives none. The result follows point
    // order, not the order of the input: B6 comes first although C4 was listed first.
    EXPECT_EQ(Values(out), (std::vector<int>{P("B6"), P("C5")}));
    board->GetStonesOfBlocksAt(points, out);
    // Five white stones and three black ones, each block expanded once although two of the points
    // lie in the black block.
    EXPECT_EQ(out.Count(), 8);
    PointSet set;
    board->GetAnchorSetOfPoints(points, set);
    EXPECT_EQ(set.Count(), 2);
    PointSet stones;
    board->GetStonesOfBlocksInSet(set, stones);
    EXPECT_EQ(stones.Count(), 8);
    board->GetBlocksNextToPoints(points, 2, out);
    // The large white block is reported although its stone B4 is among the points, because its
    // anchor B6 is not.
    EXPECT_EQ(Sorted(Values(out)), Sorted({P("B6"), P("E5"), P("C3")}));
    points.Append(P("B6"));  // a block whose anchor is listed is left out
    board->GetBlocksNextToPoints(points, 2, out);
    EXPECT_EQ(Sorted(Values(out)), Sorted({P("E5"), P("C3")}));
    board->StonesWithEmptyNeighbors(P("C5"), 1, out);
    // D5 and C4 both touch D4, while C5 is closed in on all four sides and is left out.
    EXPECT_EQ(Sorted(Values(out)), Sorted({P("D5"), P("C4")}));
    EXPECT_EQ(board->GetAllBlocks(out), 4);
    // Blocks come in order of their anchors, from the top row down and left to right within a row.
    EXPECT_EQ(Values(out), (std::vector<int>{P("B6"), P("C5"), P("E5"), P("C3")}));
}

TEST_F(GoBoardQueries, BlockIterator) {
    auto empty = BoardFromDiagram(". . .\n. . .\n. . .");
    BlockIterator it(*empty);
    // On a board without stones the iterator is finished from the start, and reading it gives 0
    // rather than a stale anchor.
    EXPECT_EQ(*it, 0);
    EXPECT_FALSE(it);
    auto board = BoardFromDiagram(kBlocks);
    std::vector<int> anchors;
    for (BlockIterator all(*board); all; ++all) anchors.push_back(*all);
    EXPECT_EQ(anchors, (std::vector<int>{P("B6"), P("C5"), P("E5"), P("C3")}));
    BlockIterator few;
    few.StartWithMaxLiberties(*board, 1);
    // Only the black block has a single liberty.
    EXPECT_EQ(*few, P("C5"));
    EXPECT_EQ(few.Count(), 1);
    PointSet lower;
    // Point numbers grow down the board, so this covers row 4 and everything below it.
    for (int p = P("A4"); p < kPointTableSize; ++p) lower.Add(p);
    BlockIterator in;
    in.StartInSet(*board, lower);
    // Membership goes by the anchor alone. The large white block and the black block both have
    // stones in row 4, but their anchors lie above it, which leaves C3.
    EXPECT_EQ(in.Count(), 1);
    in.StartInSetWithMaxLiberties(*board, PointSet::BoardMask(7), 3);
    // The limit of 3 keeps C5, E5 and C3 and drops the large white block.
    EXPECT_EQ(in.Count(), 3);
}

TEST_F(GoBoardQueries, RegionsAndPointStates) {
    auto board = BoardFromDiagram(kBlocks);
    List region;
    // The second argument masks the point state and the third is the value it must then have: 3
    // and 1 select black stones, while 4 and 4 select empty points.
    board->GetRegion(P("C5"), 3, 1, region);
    EXPECT_EQ(region.Count(), 3);
    board->GetRegion(P("A7"), 4, 4, region);  // every empty point is connected to the corner
    EXPECT_EQ(region.Count(), 49 - 10);
    board->GetRegion(P("D4"), 4, 4, region);
    EXPECT_EQ(region.Count(), 39);
    board->GetRegion(P("C5"), 4, 4, region);
    // The start point must itself match. C5 is occupied, so nothing is collected.
    EXPECT_TRUE(region.IsEmpty());
    PointSet states;
    board->GetPointsWithState(2, states);
    EXPECT_EQ(states.Count(), 7);
    List three;
    three.Append(P("C5"));
    three.Append(P("D5"));
    three.Append(P("C4"));
    board->GetNeighborsOfPoints(three, region, 4);
    // The last argument again selects empty points, so the white stones around the block are not
    // listed.
    EXPECT_EQ(Values(region), (std::vector<int>{P("D4")}));
    board->GetInteriorPoints(three, region);
    // No stone of the block has all its neighbours inside the block, so there is no interior.
    EXPECT_TRUE(region.IsEmpty());
    EXPECT_FALSE(board->AllNeighborsInList(three, P("C5")));
    // Hashing the list and hashing the set must agree, whatever order the list is in. Index 0 of
    // stones is Black, the colour number minus one.
    EXPECT_EQ(board->HashOfPoints(three), board->HashOfSet(board->stones[0]));
}

TEST_F(GoBoardQueries, DependencySetFollowsReadBlocks) {
    auto fresh = BoardFromDiagram(kBlocks);
    // Setting up the diagram may already have recorded reads; clearing them leaves just the ones
    // made below.
    std::fill(fresh->readSet.begin(), fresh->readSet.end(), 0);
    // Called for its side effect: reading a point records it in readSet, and the returned colour
    // is not needed.
    fresh->GetColor(P("E5"));
    PointSet deps;
    fresh->DependencySet(deps);
    EXPECT_EQ(deps.Count(), 5);  // E5 and its four neighbours
    fresh->GetColor(P("C4"));
    fresh->DependencySet(deps);
    EXPECT_TRUE(deps.Contains(P("D4")));
    // C6 touches C5 but not C4, so reading one stone makes the result depend on the surroundings
    // of its whole block.
    EXPECT_TRUE(deps.Contains(P("C6")));
}

// One 5x5 position and whether the point is an eye for the colour.
struct EyeCase {
    const char* name;
    const char* diagram;
    const char* point;
    int color;
    bool eye;
};

// The limit on enemy diagonals depends on the place: one is enough to spoil the point on the first
// line, while in the middle it takes two. Each direct neighbour must also be of the eye's own
// colour, so an empty neighbour fails just as a white one does.
const EyeCase kEyeCases[] = {
    {"first line, one white diagonal", ". X . X .\n. O X . .\n. . . . .\n. . . . .\n. . . . .", "C5", 1, false},
    {"third line, one white diagonal", ". . . . .\n. O X . .\n. X . X .\n. . X . .\n. . . . .", "C3", 1, true},
    {"third line, two white diagonals", ". . . . .\n. O X O .\n. X . X .\n. . X . .\n. . . . .", "C3", 1, false},
    {"corner without diagonal stones", ". X . . .\nX . . . .\n. . . . .\n. . . . .\n. . . . .", "A5", 1, true},
    {"an empty neighbour", ". . . . .\n. . X . .\n. X . . .\n. . X . .\n. . . . .", "C3", 1, false},
    {"a white neighbour", ". . . . .\n. . X . .\n. X . O .\n. . X . .\n. . . . .", "C3", 1, false},
};

TEST_F(GoBoardQueries, Eyes) {
    for (const EyeCase& c : kEyeCases) {
        SCOPED_TRACE(c.name);
        auto board = BoardFromDiagram(c.diagram);
        EXPECT_EQ(board->IsEye(At(c.point, 5), c.color), c.eye);
    }
}

TEST_F(GoBoardQueries, SelfAtari) {
    // Filling the last but one liberty of its own block without capturing.
    auto fill = BoardFromDiagram(". . . . .\n. O O . .\n. X . O .\n. O O . .\n. . . . .");
    // Black B3 has the liberties A3 and C3. Playing C3 adds a stone enclosed by C4, D3 and C2, so
    // A3 is the only liberty left.
    EXPECT_FALSE(fill->IsNotSelfAtari(At("C3", 5), 1));
    EXPECT_EQ(fill->LibertyAfterPlay(At("C3", 5), 1), At("A3", 5));
    // Capturing a block in atari whose two stones both touch the new block.
    auto capture = BoardFromDiagram(
        "O X O X .\n"
        "O X O X .\n"
        "O X . O .\n"
        ". O O . .\n"
        ". . . . .");
    bool captures = false;
    // White C5 and C4 have C3 as their last liberty. Black's move there captures both, and the
    // joined block B5, B4, B3 and C3 gets C4 and C5 as its two liberties. C4 touches two stones of
    // the block but must count once.
    EXPECT_EQ(capture->NumLibertiesAfterPlay(At("C3", 5), 1, 5, &captures), 2);
    EXPECT_TRUE(captures);
    EXPECT_TRUE(capture->IsNotSelfAtari(At("C3", 5), 1));
    PointSet known;
    known.Add(At("C4", 5));
    // C4 is already in the known set, so only C5 is new.
    EXPECT_EQ(capture->NumNewLibertiesAfterPlay(At("C3", 5), 1, known), 1);
}

// One 5x5 position and whether the block at the point, when in atari, can answer by capturing.
struct CounterAtariCase {
    const char* name;
    const char* diagram;
    const char* point;
    bool counterAtari;
};

// Black B5 is in atari at A5, but the white block next to A5 is in atari too: Black
// answers by capturing.
const CounterAtariCase kCounterAtariCases[] = {
    {"single stone against a block in atari", ". X O . .\nO O X . .\nX X . . .\n. . . . .\n. . . . .", "B5",
     true},
    {"the white block has two liberties", ". X O . .\nO O X . .\n. X . . .\n. . . . .\n. . . . .", "B5", false},
    {"not in atari", ". X . . .\nO O X . .\nX X . . .\n. . . . .\n. . . . .", "B5", false},
    {"an empty point", ". X O . .\nO O X . .\nX X . . .\n. . . . .\n. . . . .", "A5", false},
    {"two stones against a block in atari", ". X X O .\nO O O X .\nX X X . .\n. . . . .\n. . . . .", "B5",
     true},
    {"three stones", "X X X O .\n. O O X .\nO X X . .\n. . . . .\n. . . . .", "B5", false},
};

TEST_F(GoBoardQueries, CounterAtari) {
    for (const CounterAtariCase& c : kCounterAtariCases) {
        SCOPED_TRACE(c.name);
        auto board = BoardFromDiagram(c.diagram);
        // The rows fix three conditions: the block has one liberty, a neighbouring enemy block is
        // in atari too, and the block has at most two stones. The three-stone row meets the first
        // two, with both sides down to A4, and still gives false.
        EXPECT_EQ(board->IsCounterAtari(At(c.point, 5)), c.counterAtari);
    }
    // The same diagrams seen from White C5, whose neighbours are the black stones at B5 and C4.
    auto board = BoardFromDiagram(kCounterAtariCases[0].diagram);
    // White C5's neighbouring black block in atari (B5) passes; C4 has two liberties.
    EXPECT_TRUE(board->AllAtariNeighborsInCounterAtari(At("C5", 5)));
    auto other = BoardFromDiagram(kCounterAtariCases[1].diagram);
    // B5 is still in atari, but White's block now has a second liberty at A3, so Black cannot
    // answer by capturing.
    EXPECT_FALSE(other->AllAtariNeighborsInCounterAtari(At("C5", 5)));
}

TEST_F(GoBoardQueries, BlockFlags) {
    auto board = BoardFromDiagram(kBlocks);
    board->SetBlockFlags(P("C4"), 0x5);
    // Flags belong to the block, not the stone: they are set through C4 and read back through C5.
    EXPECT_EQ(board->Block(P("C5")).flags, 0x5);
    board->ClearBlockFlags(P("C5"), 0x1);
    EXPECT_EQ(board->Block(P("C5")).flags, 0x4);
    // The block starts without flags, so only bit 0x2 ends up set.
    board->SetBlockFlagsMasked(P("B6"), 0x3, 0x2);
    PointSet flagged;
    board->GetFlaggedStones(0x6, flagged);
    // One shared bit is enough. Black has 0x4 and White 0x2, neither has all of 0x6, and yet all 3
    // + 5 stones are found.
    EXPECT_EQ(flagged.Count(), 8);
    // A captured block hands its flags to the move's outcome.
    board->SetToPlay(2);
    ASSERT_TRUE(board->Play(P("D4"), 2));
    // White at D4 fills Black's last liberty. The flags have to be saved in moveInfo as the block
    // is removed, because the block can no longer be asked afterwards.
    EXPECT_EQ(board->moveInfo.capturedFlags, 0x4);
    board->Undo();
    // Undo brings back the block's flags along with its stones.
    EXPECT_EQ(board->Block(P("C5")).flags, 0x4);
    board->ClearAllBlockFlags();
    board->GetFlaggedStones(~0, flagged);
    EXPECT_TRUE(flagged.IsEmpty());
}

TEST_F(GoBoardQueries, LibertiesAndNeighboursInLists) {
    auto board = BoardFromDiagram(
        ". . . . .\n"
        ". X . O .\n"
        ". X . O .\n"
        ". . . . .\n"
        ". . . . .");
    const Point black = At("B4", 5);
    const Point white = At("D4", 5);
    List out;
    board->GetCommonLiberties(black, white, out);
    EXPECT_EQ(Sorted(Values(out)), Sorted({At("C4", 5), At("C3", 5)}));
    EXPECT_TRUE(board->HasTwoCommonLiberties(black, white));
    // With several liberties to choose from, the answer is the next stored one after the first.
    EXPECT_EQ(board->GetOtherLiberty(black, board->GetFirstLiberty(black)), board->Block(black).liberties[1]);
    PointSet libs;
    board->AddLibertiesToSet(black, libs);
    // Six liberties: B5, A4, A3, C4, C3 and B2. White has six as well by symmetry, and C4 and C3
    // are shared.
    EXPECT_EQ(libs.Count(), 6);
    board->GetLibertiesNoMark(white, out);
    EXPECT_EQ(out.Count(), 6);
    board->GetEmptyNeighbors(At("C4", 5), out);
    EXPECT_EQ(Values(out), (std::vector<int>{At("C5", 5), At("C3", 5)}));
    board->GetNeighborsOfColor(At("C4", 5), 3, out);
    // Colour 3 combines the bits of 1 and 2, so stones of either colour match.
    EXPECT_EQ(Values(out), (std::vector<int>{black, white}));
    board->GetDiagonalsOfColor(At("C4", 5), 3, out);
    EXPECT_EQ(Values(out), (std::vector<int>{At("B3", 5), At("D3", 5)}));
    EXPECT_TRUE(board->HasAtMostTwoStones(black));
    List region;
    board->GetRegionNoMark(At("A1", 5), 4, 4, region);
    // The four stones leave 25 - 4 = 21 empty points, all connected to the corner.
    EXPECT_EQ(region.Count(), 21);
}

TEST_F(GoBoardQueries, LowLevelChanges) {
    auto board = BoardFromDiagram(". O .\nO X .\n. . .");
    // Raw stones change only the point bookkeeping, no blocks.
    board->AddStoneRaw(At("C1", 3), 2);
    EXPECT_EQ(board->GetColor(At("C1", 3)), 2);
    // The diagram holds two white stones and this adds a third. Index 1 is White.
    EXPECT_EQ(board->numStones[1], 3);
    EXPECT_TRUE(board->stones[1].Contains(At("C1", 3)));
    board->RemoveStoneRaw(At("C1", 3));
    EXPECT_EQ(board->numStones[1], 2);
    board->ToggleStone(At("C1", 3), 1);
    EXPECT_EQ(board->pointState[At("C1", 3)] & 3, 1);
    // Toggling the same stone a second time cancels the first, so the consistency check below sees
    // the original position.
    board->ToggleStone(At("C1", 3), 1);
    EXPECT_EQ(CheckBoardConsistency(*board), "");
    const BoardSnapshot before(*board);
    // Undoable words inside a record of the caller's.
    board->BeginMoveRecord(kPass + 1024, false, false, false);
    // This link and the block index below are made-up values that do not fit the position, so they
    // must be undone before the board is used again.
    board->SetNextStone(At("B2", 3), 99);
    board->SetBlockIndex(At("B2", 3), 7);
    board->SetBlockFlags(At("B2", 3), 1);
    board->Undo();
    EXPECT_EQ(BoardSnapshot(*board).Difference(before), "");
    // A dead block is taken off, credited to the other colour.
    board->BeginMoveRecord(kPass + 2048, false, false, false);
    board->RemoveStone(At("C2", 3));
    board->Undo();
    board->AddStone(At("C2", 3), 2);
    board->AddStone(At("B1", 3), 2);
    // White at C2 and B1 fills Black's last two liberties. AddStone does not capture on its own:
    // the dead block stays on the board until CaptureBlockIfDead is called.
    ASSERT_EQ(board->NumLiberties(At("B2", 3)), 0);
    board->CaptureBlockIfDead(At("B2", 3));
    EXPECT_EQ(board->GetColor(At("B2", 3)), 0);
    EXPECT_EQ(board->numCaptured[1], 1);
    EXPECT_EQ(board->capturedStones.Count(), 1);
    board->SetCouponStack(CouponStack(160, 16, 0));
    // Setting the stack also restarts the coupon state at the first coupon, 160, with an empty
    // total, and stores the stack in param so that the two agree.
    EXPECT_EQ(board->couponState, CouponState(160, 0, 0));
    EXPECT_EQ(board->param.coupons, CouponStack(160, 16, 0));
}
