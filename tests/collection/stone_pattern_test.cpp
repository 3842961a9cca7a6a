// Patterns as three point sets, their placements on the board and the signature tests.

#include <gtest/gtest.h>

#include <set>

#include "../board/board_test_support.h"
#include "core/board/playout_board.h"
#include "core/collection/game_signature.h"
#include "core/collection/placement_table.h"
#include "core/collection/stone_pattern.h"

namespace {

PointSet Rect(int top, int left, int bottom, int right) {  // rows and columns from 0, inclusive
    PointSet set;
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) set.Add(MakePoint(r, c));
    return set;
}

// The board modules are started before the board is constructed. The caller owns the board; stones
// are placed directly, not played as moves.
std::unique_ptr<GoBoard> Board19WithStones(std::initializer_list<std::pair<Point, int>> stones) {
    StartBoardModules();
    auto board = std::make_unique<GoBoard>(ParamFor(19, Rules::japanese));
    for (auto [p, c] : stones) board->AddStone(p, c);
    return board;
}

TEST(StonePattern, FromBoardRequiresExactContents) {
    auto board = BoardFromDiagram(
        "X . .\n"
        ". O .\n"
        ". . .");
    const StonePattern pattern = StonePattern::FromBoard(*board);
    EXPECT_EQ(pattern.PointContentsAt(MakePoint(0, 0)), kContentsBlack);
    EXPECT_EQ(pattern.PointContentsAt(MakePoint(1, 1)), kContentsWhite);
    EXPECT_EQ(pattern.PointContentsAt(MakePoint(0, 1)), kContentsEmpty);  // not merely "not black"
    EXPECT_EQ(pattern.PointContentsAt(MakePoint(5, 5)), kContentsAny);    // off this board
    // The region counts the empty points as well as the stones, so it is all nine points of the 3
    // x 3 board.
    EXPECT_EQ(pattern.Region(), PointSet::BoardMask(3));
    EXPECT_TRUE(pattern.MatchesStones(board->stones[0], board->stones[1]));
    EXPECT_TRUE(pattern.MatchesBoard(*board));

    PointSet black = board->stones[0], white = board->stones[1];
    // One stone too many: the pattern demands an empty point at row 2, column 2, so matching both
    // required stones is not enough.
    white.Add(MakePoint(2, 2));
    EXPECT_FALSE(pattern.MatchesStones(black, white));
    black.Remove(MakePoint(0, 0));
    // The board's own white set is used again, so the missing black stone is the only difference
    // here.
    EXPECT_FALSE(pattern.MatchesStones(black, board->stones[1]));
}

TEST(StonePattern, RegionRestrictsAndUnconstrainedMatchesAll) {
    auto board = BoardFromDiagram(
        "X . .\n"
        ". O .\n"
        ". . X");
    const StonePattern corner = StonePattern::FromBoardInRegion(*board, Rect(0, 0, 1, 1));
    EXPECT_EQ(corner.Region(), Rect(0, 0, 1, 1));
    // Two of the four region points hold stones; the other two are required to be empty and belong
    // to the region only.
    EXPECT_EQ(corner.StonePoints().Count(), 2);
    PointSet black, white;
    black.Add(MakePoint(0, 0));
    white.Add(MakePoint(1, 1));
    EXPECT_TRUE(corner.MatchesStones(black, white));  // the stone outside the region is free

    // A pattern without constraints has no region, matches even an empty position and keeps the
    // zero hash. The hash of a pattern with constraints is expected to differ from that.
    const StonePattern none;
    EXPECT_TRUE(none.MatchesStones(board->stones[0], board->stones[1]));
    EXPECT_TRUE(none.MatchesStones(PointSet(), PointSet()));
    EXPECT_EQ(none.Hash(), HashCode(0, 0));
    EXPECT_NE(corner.Hash(), HashCode(0, 0));
    EXPECT_FALSE(corner.IsContradictory());
}

TEST(StonePattern, ContentsCodesRoundTrip) {
    StonePattern pattern;
    // Each code gets a point of its own: codes 0 to 7 land on points 1 to 8, so none overwrites
    // another before they are read back.
    for (int contents = 0; contents <= 7; ++contents) pattern.SetPointContents(Point(contents + 1), contents);
    for (int contents = 0; contents <= 7; ++contents) EXPECT_EQ(pattern.PointContentsAt(Point(contents + 1)), contents);
    EXPECT_TRUE(pattern.IsContradictory());  // code 0 allows nothing
}

TEST(StonePattern, SignatureTests) {
    auto board = Board19WithStones({{MakePoint(3, 3), kBlack}, {MakePoint(3, 15), kWhite}});
    const StonePattern pattern = StonePattern::FromBoard(*board);
    GameSignature signature;
    // Start from a game in which no point ever holds a stone of either colour, then open single
    // points. The pattern can occur once black has been at its black point and white at its white
    // point.
    signature.neverBlack = PointSet::BoardMask(19);
    signature.neverWhite = PointSet::BoardMask(19);
    signature.neverCaptured = PointSet::BoardMask(19);
    EXPECT_FALSE(pattern.CanOccurInGame(signature));
    signature.neverBlack.Remove(MakePoint(3, 3));
    EXPECT_FALSE(pattern.CanOccurInGame(signature));
    // Both stones are in row 3, which belongs to the lower half. The white one is still ruled out,
    // so the lower test fails, while the upper half requires no stone and passes.
    EXPECT_FALSE(pattern.CanOccurInGameLowerHalf(signature));
    EXPECT_TRUE(pattern.CanOccurInGameUpperHalf(signature));
    signature.neverWhite.Remove(MakePoint(3, 15));
    EXPECT_TRUE(pattern.CanOccurInGame(signature));

    // A forbidden stone where nothing is ever captured rules the pattern out for good.
    PointSet black, white;
    black.Add(MakePoint(10, 10));
    EXPECT_FALSE(pattern.StillPossible(signature.neverCaptured, black, white));
    signature.neverCaptured.Remove(MakePoint(10, 10));
    // Once the stone may still be captured the pattern is possible again. The two required stones
    // are absent from both sets too, but that rules nothing out, as they can still be played.
    EXPECT_TRUE(pattern.StillPossible(signature.neverCaptured, black, white));
}

// One row of the classification table: a region on a board of the given size, with the kind and
// the table size expected from it. The two sizes can differ: a corner of a 13 x 13 board is
// searched at 19, whereas the whole 9 x 9 board stays at 9.
struct KindCase {
    const char* name;
    int size;
    PointSet region;
    PatternKind kind;
    int searchSize;
};

// The kind follows from the edges a region touches: none is floating, one is an edge, two that
// meet are a corner. The top half touches three edges and still counts as a corner. A region only
// one line thick gets no kind and no placements, even where it touches an edge.
TEST(PlacementTable, Classify) {
    StartBoardModules();
    const KindCase cases[] = {
        {"one line wide", 19, Rect(0, 0, 5, 0), PatternKind::None, 19},
        {"one line high", 19, Rect(7, 3, 7, 9), PatternKind::None, 19},
        {"whole 19", 19, PointSet::BoardMask(19), PatternKind::WholeBoard, 19},
        {"whole 9", 9, PointSet::BoardMask(9), PatternKind::WholeBoard, 9},
        {"corner of 13", 13, Rect(0, 0, 6, 6), PatternKind::Corner, 19},
        {"top-right corner", 19, Rect(0, 12, 6, 18), PatternKind::Corner, 19},
        {"bottom-left corner", 19, Rect(12, 0, 18, 6), PatternKind::Corner, 19},
        {"bottom-right corner", 19, Rect(12, 12, 18, 18), PatternKind::Corner, 19},
        {"left edge", 19, Rect(5, 0, 9, 4), PatternKind::Edge, 19},
        {"top edge", 19, Rect(0, 5, 4, 9), PatternKind::Edge, 19},
        {"right edge", 19, Rect(5, 14, 9, 18), PatternKind::Edge, 19},
        {"bottom edge", 19, Rect(14, 5, 18, 9), PatternKind::Edge, 19},
        {"floating", 19, Rect(5, 5, 8, 7), PatternKind::Floating, 19},
        {"top half", 19, Rect(0, 0, 10, 18), PatternKind::Corner, 19},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartBoardModules();
        GoBoard board(ParamFor(c.size, Rules::japanese));
        auto table = std::make_unique<PlacementTable>();
        table->Init(StonePattern::FromBoardInRegion(board, c.region), c.size, false);
        EXPECT_EQ(table->kind, c.kind);
        EXPECT_EQ(table->size, c.searchSize);
        if (c.kind == PatternKind::None) EXPECT_EQ(table->count, 0);
        // A resume value of kPointTableSize means that no position is left for a further batch.
        // Only floating patterns may need more than the one Init makes.
        if (c.kind != PatternKind::Floating) EXPECT_EQ(table->resume, kPointTableSize) << "one batch";
    }
}

TEST(PlacementTable, CornerImagesAndTwins) {
    auto board = Board19WithStones({{MakePoint(3, 3), kBlack}, {MakePoint(2, 5), kWhite}});
    const StonePattern pattern = StonePattern::FromBoardInRegion(*board, Rect(0, 0, 6, 6));
    auto table = std::make_unique<PlacementTable>();
    table->Init(pattern, 19, false);
    ASSERT_EQ(table->count, 8);
    // Init on a used table starts again from nothing: the count becomes 16, the eight images and
    // their colour-swapped twins, not 8 + 16.
    table->Init(pattern, 19, true);
    ASSERT_EQ(table->count, 16);
    // Every image is some symmetry of the original; each twin swaps the colour sets.
    int twins = 0;
    for (int i = 0; i < table->count; ++i) {
        const PatternPlacement& p = table->placements[i];
        // A symmetry moves the region without changing its area, so each image keeps the 7 x 7 =
        // 49 points and the two stones.
        EXPECT_EQ(p.pattern.Region().Count(), 49);
        EXPECT_EQ(p.pattern.StonePoints().Count(), 2);
        // cornerStones runs parallel to placements, so the same index must give the same image in
        // both.
        EXPECT_EQ(table->cornerStones[i], p.pattern.StonePoints());
        if (p.frame.ColourSwap()) ++twins;
    }
    EXPECT_EQ(twins, 8);
    // The groups: first those within the lower words, then the upper ones.
    EXPECT_EQ(table->lowerCount + table->upperCount, 16);
    // The lower group comes first in the array, so its members are the indexes below lowerCount.
    for (int i = 0; i < table->lowerCount; ++i) EXPECT_TRUE(table->placements[i].pattern.Region().IsUpperHalfEmpty());

    // The original image at the top-left matches the board; its mirror images match mirrored boards.
    PlacementList all;
    GameSignature open;
    // With both sets empty the signature excludes no stone anywhere, so the prefilter has to keep
    // all 16 placements.
    open.neverBlack.Clear();
    open.neverWhite.Clear();
    ASSERT_TRUE(table->Prefilter(open, true, all));
    EXPECT_EQ(all.count, 16);
    PlacementList matched;
    table->FindMatching(all, false, board->stones[0], board->stones[1], matched);
    ASSERT_EQ(matched.count, 1);
    EXPECT_EQ(table->placements[matched.items[0]].frame.Origin(), 1);
    // The columns are mirrored and the colours exchanged: black at column 3 becomes white at 18 -
    // 3 = 15, white at column 5 becomes black at 13. Only a twin can match this board, so the
    // search finds it with the flag set and finds nothing without it.
    auto mirrored = Board19WithStones({{MakePoint(3, 15), kWhite}, {MakePoint(2, 13), kBlack}});
    // The list still holds the previous match. A count of 1 shows that FindMatching replaces the
    // contents instead of adding to them.
    table->FindMatching(all, true, mirrored->stones[0], mirrored->stones[1], matched);
    EXPECT_EQ(matched.count, 1);
    table->FindMatching(all, false, mirrored->stones[0], mirrored->stones[1], matched);
    EXPECT_EQ(matched.count, 0);
}

// A stone on the centre point matches in all eight images, so the next move B C17 (row 2,
// column 3) has eight images in the pattern's frame, one per zone: the continuation is
// the one in the lowest zone, R16 (row 3, column 16), and its image is the match frame.
TEST(PlacementTable, TheContinuationLiesInTheLowestZone) {
    auto board = Board19WithStones({{MakePoint(9, 9), kBlack}});
    auto table = std::make_unique<PlacementTable>();
    table->Init(StonePattern::FromBoardInRegion(*board, PointSet::BoardMask(19)), 19, false);
    ASSERT_EQ(table->kind, PatternKind::WholeBoard);
    PlacementList all, matched;
    GameSignature open;
    open.neverBlack.Clear();
    open.neverWhite.Clear();
    ASSERT_TRUE(table->Prefilter(open, true, all));
    table->FindMatching(all, false, board->stones[0], board->stones[1], matched);
    ASSERT_EQ(matched.count, 8);
    std::set<int> zones;
    for (int k = 0; k < matched.count; ++k) {
        // A move is one integer, with the point in the low bits and the colour from bit 10 up.
        // MovePoint takes the point out again; shifting right by 10 gives the colour.
        const Point image = MovePoint(table->MapToPatternFrame(MakePoint(2, 3) | (kBlack << 10), matched.items[k]));
        zones.insert(PlacementTable::Zone(image, 19));
    }
    // Row 2, column 3 lies on no symmetry axis of the board, so its eight images are distinct
    // points. The test needs them in eight different zones, otherwise the lowest would not be
    // unique.
    ASSERT_EQ(zones.size(), 8u);
    int continuation = 0;
    LocalCoord frame;
    table->ChooseContinuation(board->stones, board->stones, false, MakePoint(2, 3) | (kBlack << 10), matched,
                              continuation, frame, nullptr);
    // Traced: transposing (2, 3) gives (3, 2), and mirroring the columns gives 18 - 2 = 16, hence
    // (3, 16).
    EXPECT_EQ(MovePoint(continuation), MakePoint(3, 16));
    EXPECT_EQ(continuation >> 10, kBlack);
    int chosen = -1;
    for (int k = 0; k < matched.count; ++k) {
        // Look up the placement that produces this image independently of ChooseContinuation. The
        // frame returned must be that placement's, in its origin and both steps, or the
        // continuation would be shown at the wrong point.
        if (MovePoint(table->MapToPatternFrame(MakePoint(2, 3) | (kBlack << 10), matched.items[k])) == MakePoint(3, 16))
            chosen = matched.items[k];
    }
    ASSERT_GE(chosen, 0);
    EXPECT_EQ(frame.Origin(), table->placements[chosen].frame.Origin());
    EXPECT_EQ(frame.ColumnStep(), table->placements[chosen].frame.ColumnStep());
    EXPECT_EQ(frame.RowStep(), table->placements[chosen].frame.RowStep());
}

TEST(PlacementTable, EdgeImagesLieAlongAnEdge) {
    auto board = Board19WithStones({{MakePoint(7, 2), kBlack}});
    auto table = std::make_unique<PlacementTable>();
    table->Init(StonePattern::FromBoardInRegion(*board, Rect(5, 0, 9, 3)), 19, false);
    ASSERT_EQ(table->kind, PatternKind::Edge);
    ASSERT_GT(table->count, 0);
    // The first line is the ring of outermost points on all four sides, so one intersection tells
    // how a region touches the edge.
    const PointSet& firstLine = GoBoardConst::TablesOfSize(19).lineSets[0];
    for (int i = 0; i < table->count; ++i) {
        const PointSet region = table->placements[i].pattern.Region();
        EXPECT_EQ(region.Count(), 20);
        // The 5 x 4 region meets the ring in 5 points when its long side lies on an edge. Its
        // short side alone would give 4, a position in a corner 5 + 3 = 8.
        EXPECT_EQ((region & firstLine).Count(), 5) << i;  // the 5-long side on one edge only
    }
    // Four edges; along each, 13 positions that keep a free line beyond the far end, in
    // each of two mirror images.
    EXPECT_EQ(table->count, 4 * 2 * 13);
}

TEST(PlacementTable, FloatingBatchesCoverEveryPosition) {
    auto board = Board19WithStones({{MakePoint(8, 8), kBlack}, {MakePoint(9, 9), kWhite}});
    auto table = std::make_unique<PlacementTable>();
    table->Init(StonePattern::FromBoardInRegion(*board, Rect(8, 8, 9, 10)), 19, true);
    ASSERT_EQ(table->kind, PatternKind::Floating);
    int total = 0, batches = 0;
    // Init has already made the first batch, so each round counts before it asks for more. The
    // last batch is recognised by resume, not by an empty count.
    for (;;) {
        EXPECT_LE(table->count, PlacementTable::kCapacity);
        total += table->count;
        ++batches;
        if (table->resume >= kPointTableSize) break;
        // The flag repeats the one given to Init, so later batches contain the twins too.
        table->NextBatch(true);
    }
    // 3 x 2 rectangles with a free line on every side: 15 x 16 positions each way,
    // four images and their twins per position and orientation.
    EXPECT_EQ(total, 2 * 15 * 16 * 8);
    // More than one batch is required, otherwise NextBatch would never have been tested.
    EXPECT_GT(batches, 1);
}

TEST(PlacementTable, PruneImpossibleDropsThePrefixOnly) {
    auto board = Board19WithStones({{MakePoint(3, 3), kBlack}});
    auto table = std::make_unique<PlacementTable>();
    table->Init(StonePattern::FromBoardInRegion(*board, Rect(0, 0, 5, 5)), 19, false);
    PlacementList list;
    // The list starts as all placement indexes in order, so a list entry can be compared directly
    // with an index into placements.
    for (int i = 0; i < table->count; ++i) list.Append(i);
    // A white stone at the first placement's required black point, never captured: the
    // images that need black there go, up to the first that does not.
    PointSet black, white, neverCaptured = PointSet::BoardMask(19);
    const PointSet firstStones = table->placements[0].pattern.StonePoints();
    white = firstStones;
    // The stone is on the diagonal of its corner, so transposing leaves it in place and several
    // images can share the same stone points. The length of the prefix is therefore counted, not
    // assumed. The loop ends because other images have the stone in another corner.
    int firstPossible = 0;
    while (table->placements[firstPossible].pattern.StonePoints() == firstStones) ++firstPossible;
    ASSERT_GT(firstPossible, 0);
    ASSERT_TRUE(table->PruneImpossible(neverCaptured, black, white, list));
    // The remaining entries keep their order and move to the front, so the first is now the first
    // possible placement.
    EXPECT_EQ(list.items[0], firstPossible);
    EXPECT_EQ(list.count, table->count - firstPossible);
    // Stones everywhere: nothing is possible, the list stays.
    white = PointSet::BoardMask(19);
    const int before = list.count;
    // A false result leaves the list untouched, so a caller must go by the return value: the count
    // does not drop to zero.
    EXPECT_FALSE(table->PruneImpossible(neverCaptured, black, white, list));
    EXPECT_EQ(list.count, before);
}

}  // namespace
