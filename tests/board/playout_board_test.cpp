/*
 * Tests the playout board on small hand-made positions and in long random runs. Diagrams pin
 * single rules such as ko, suicide, set-up changes and block queries, while the random tests
 * change a board step by step and compare it with a reference board or with a second board that
 * was cleared another way. CheckPlayoutBoard is expected to return an empty string while the
 * board's structures agree with each other. The random tests use fixed seeds so that a failure can
 * be repeated, and several count captures, ko or liberties so that a run without them fails.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "core/board/playout_board.h"
#include "playout_test_support.h"

namespace {

int Black(Point p) { return PlayoutMove(p, kBlack); }
int White(Point p) { return PlayoutMove(p, kWhite); }

std::vector<Point> Sorted(std::vector<Point> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// Reads a list that ends with 0. Zero can serve as the end mark because the lowest point on a
// board is 1.
std::vector<Point> ListOf(const int16_t* list) {
    std::vector<Point> out;
    for (; *list != 0; ++list) out.push_back(*list);
    return out;
}

// Returns the points in ascending order, so the result can be compared directly with a sorted
// list. The highest point of a 19 x 19 board is 20 * 18 + 18 + 1 = 379, below the bound of 384.
std::vector<Point> MembersOf(const PointSet& set) {
    std::vector<Point> out;
    for (Point p = 0; p < 384; ++p)
        if (set.Contains(p)) out.push_back(p);
    return out;
}

TEST(PlayoutBoard, FirstMoveInTheCorner) {
    PlayoutBoard board(9);
    ASSERT_TRUE(board.Play(Black(1)));
    // The corner stone has two empty neighbours, 2 and 21. The count is stored under the block's
    // id and not under the point.
    EXPECT_EQ(board.pseudoLiberties[board.blockId[1]], 2);
    // The stone counts are indexed by colour with Black at 0 and White at 1.
    EXPECT_EQ(board.numStones[0], 1);
    EXPECT_EQ(board.toPlay, kWhite);
    EXPECT_EQ(board.lastMove, Black(1));
    EXPECT_EQ(board.previousMove, kNullPoint);
    EXPECT_EQ(CheckPlayoutBoard(board), "");
}

TEST(PlayoutBoard, CornerCaptureWithoutKo) {
    PlayoutBoard board(9);
    ASSERT_TRUE(board.Play(White(1)));
    ASSERT_TRUE(board.Play(Black(2)));
    int captured[8];
    int count = 0;
    // Black moves twice in a row here: Play takes the colour from the move itself and does not
    // insist on toPlay.
    ASSERT_TRUE(board.Play(Black(21), captured, &count));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(captured[0], 1);
    EXPECT_EQ(board.numStones[1], 0);
    // One stone was taken, but the black stone at 21 also has 22 and 41 as liberties, so White
    // could not take it back and no ko arises.
    EXPECT_EQ(board.koPoint, 0);
    EXPECT_EQ(board.pointColor[1], kEmpty);
    EXPECT_EQ(board.blockId[1], 0);
    EXPECT_EQ(CheckPlayoutBoard(board), "");
}

TEST(PlayoutBoard, KoShape) {
    // Black takes at a; White may not take back at b at once.
    const Diagram d(". X O . .\n"
                    "X a b O .\n"
                    ". X O . .\n"
                    ". . . . .\n"
                    ". . . . .");
    PlayoutBoard board = BoardFrom(d);
    // White's stone at a is surrounded on three sides and lives by its single liberty b, which
    // Black fills next.
    ASSERT_TRUE(board.Play(White(d['a'])));
    int captured[4];
    int count = 0;
    ASSERT_TRUE(board.Play(Black(d['b']), captured, &count));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(captured[0], d['a']);
    // One stone was captured by a lone stone whose single liberty is the captured point. Those are
    // the conditions for a ko, and the point barred is the one just emptied.
    EXPECT_EQ(board.koPoint, d['a']);
    EXPECT_FALSE(board.IsLegal(White(d['a'])));
    EXPECT_FALSE(board.Play(White(d['a'])));
    EXPECT_EQ(CheckPlayoutBoard(board), "");

    struct Row { const char* name; int move; };
    const Row rows[] = {
        {"after a pass", White(kPass)},
        {"after a tenuki", White(kTenuki)},
        {"after another move", White(MakePoint(4, 4))},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PlayoutBoard copy = board;
        ASSERT_TRUE(copy.Play(r.move));
        EXPECT_EQ(copy.koPoint, 0);
        // The moves above were White's own and handed the turn to Black. It is set back so that
        // White's retake is asked about with White to play.
        copy.toPlay = kWhite;
        EXPECT_TRUE(copy.IsLegal(White(d['a'])));
    }
    PlayoutBoard ignoring = board;
    ignoring.PlayIgnoringKo(White(d['a']));
    EXPECT_EQ(ignoring.pointColor[d['a']], kWhite);
    EXPECT_EQ(ignoring.pointColor[d['b']], kEmpty);
    // Retaking is again a capture of one stone by a lone stone, so the ko point moves from a to b.
    EXPECT_EQ(ignoring.koPoint, d['b']);
}

TEST(PlayoutBoard, RefusedMovesChangeNothing) {
    struct Row { const char* name; const char* diagram; int color; };
    // In each row the stone would end without a liberty and take nothing. In the second, White's
    // three stones have a as their last liberty, and filling it would leave four stones with none.
    const Row rows[] = {
        {"suicide of one stone", ". X .\nX a X\n. X .", kWhite},
        {"filling the last liberty of three own stones", "O O O a\nX X X X\n. . . .\n. . . .", kWhite},
        {"corner suicide", "a X .\nX . .\n. . .", kWhite},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Diagram d(r.diagram);
        PlayoutBoard board = BoardFrom(d);
        const PlayoutBoard before = board;
        EXPECT_FALSE(board.IsLegal(PlayoutMove(d['a'], r.color)));
        EXPECT_FALSE(board.Play(PlayoutMove(d['a'], r.color)));
        // Comparing the raw bytes covers the whole object, so a refused move may not leave traces
        // even in fields that no query shows.
        EXPECT_EQ(std::memcmp(&before, &board, sizeof board), 0);
    }
}

TEST(PlayoutBoard, TwoStoneCaptureSetsNoKo) {
    const Diagram d(". X X O .\n"
                    "X O O a .\n"
                    ". X X O .\n"
                    ". . . . .\n"
                    ". . . . .");
    PlayoutBoard board = BoardFrom(d);
    PointSet captured;
    // Both white stones share the single liberty a, so one move takes two. A ko needs exactly one
    // captured stone, and the ko point must stay 0.
    ASSERT_TRUE(board.PlayCollectingCaptures(Black(d['a']), captured));
    EXPECT_EQ(MembersOf(captured), Sorted({MakePoint(1, 1), MakePoint(1, 2)}));
    EXPECT_EQ(board.koPoint, 0);
    EXPECT_EQ(CheckPlayoutBoard(board), "");
}

TEST(PlayoutBoard, SpecialMoves) {
    struct Row { const char* name; Point p; bool viaSet; StoneColor toPlayAfter; };
    // Resigning is the one case where the two ways of playing differ: Play leaves the turn with
    // Black, PlayCollectingCaptures hands it to White.
    const Row rows[] = {
        {"pass", kPass, false, kWhite},
        {"tenuki", kTenuki, false, kWhite},
        {"null move", kNullPoint, false, kWhite},
        {"special pass", kSpecialPass, false, kWhite},
        {"resign keeps the colour", kResign, false, kBlack},
        {"resign collecting captures flips it", kResign, true, kWhite},
        {"pass collecting captures", kPass, true, kWhite},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        PlayoutBoard board(9);
        // A ko point and a last move are set by hand, so the checks below can see that special
        // moves also lift the ko and shift the move history.
        board.koPoint = 33;
        board.lastMove = Black(5);
        PointSet captured;
        EXPECT_TRUE(board.IsLegal(Black(r.p)));
        EXPECT_TRUE(r.viaSet ? board.PlayCollectingCaptures(Black(r.p), captured) : board.Play(Black(r.p)));
        EXPECT_EQ(board.toPlay, r.toPlayAfter);
        EXPECT_EQ(board.koPoint, 0);
        EXPECT_EQ(board.lastMove, Black(r.p));
        EXPECT_EQ(board.previousMove, Black(5));
    }
}

TEST(PlayoutBoard, ClearAndSetPosition) {
    const Diagram d("X O .\n. X .\n. . O");
    PlayoutBoard board = BoardFrom(d);
    // This extra white stone is not in the diagram. SetPosition further down must drop it, which
    // the count of two white stones confirms.
    board.Play(White(MakePoint(2, 1)));
    board.koPoint = 3;
    board.handicap = 2;
    board.komi = 6.5;

    PlayoutBoard cleared = board;
    // The argument is the board size. Clearing empties the stones and the two last moves, but
    // leaves ko point, turn, handicap and komi as they were, so a caller wanting a new game has to
    // set those as well.
    cleared.Clear(3);
    EXPECT_EQ(cleared.koPoint, 3);
    EXPECT_EQ(cleared.toPlay, kBlack);  // the white move flipped it; Clear keeps it
    EXPECT_EQ(cleared.handicap, 2);
    EXPECT_EQ(cleared.komi, 6.5);
    EXPECT_EQ(cleared.lastMove, kNullPoint);
    EXPECT_EQ(cleared.previousMove, kNullPoint);
    EXPECT_TRUE(cleared.stones.IsEmpty());
    EXPECT_EQ(CheckPlayoutBoard(cleared), "");

    cleared.Clear(13);
    EXPECT_EQ(cleared.BoardSize(), 13);
    EXPECT_EQ(cleared.boardConst, &GoBoardConst::TablesOfSize(13));
    // The top-left corner of an empty board has right (0x04), down (0x08) and down-right (0x80) as
    // empty neighbours, together 0x8C.
    EXPECT_EQ(cleared.Word(1), 0x8Cu);
    EXPECT_EQ(CheckPlayoutBoard(cleared), "");

    PlayoutBoard placed = board;
    // The ko point is stored as given: 381 lies beyond the highest point of even the largest board
    // and is still kept.
    placed.SetPosition(d.stones, 381);
    EXPECT_EQ(placed.koPoint, 381);
    EXPECT_TRUE(placed.stones == d.stones);
    EXPECT_EQ(placed.numStones[0], 2);
    EXPECT_EQ(placed.numStones[1], 2);
    EXPECT_EQ(placed.lastMove, kNullPoint);
    EXPECT_EQ(CheckPlayoutBoard(placed), "");
}

TEST(PlayoutBoard, RemoveStonesSplitsBlocks) {
    const Diagram d(". O . . .\n"
                    "X X X . .\n"
                    ". . . . .\n"
                    ". . . . .\n"
                    ". . . . .");
    PlayoutBoard board = BoardFrom(d);
    const int whiteBefore = board.pseudoLiberties[board.blockId[MakePoint(0, 1)]];
    PointSet middle;
    middle.Add(MakePoint(1, 1));
    board.RemoveStones(middle);
    // Taking out the middle of a row of three leaves two blocks that no longer touch. Each is a
    // single stone, so its id is its own point.
    EXPECT_EQ(board.blockId[MakePoint(1, 0)], MakePoint(1, 0));
    EXPECT_EQ(board.blockId[MakePoint(1, 2)], MakePoint(1, 2));
    EXPECT_EQ(board.blockId[MakePoint(1, 1)], 0);
    // White's stone at the top touched the removed stone, so it gains one liberty: two before,
    // three now.
    EXPECT_EQ(board.pseudoLiberties[board.blockId[MakePoint(0, 1)]], whiteBefore + 1);
    EXPECT_EQ(board.numStones[0], 2);
    EXPECT_EQ(CheckPlayoutBoard(board), "");
}

TEST(PlayoutBoard, RemoveStonesRingRunsLowestHighestThenDown) {
    const Diagram d("X X X X\n. . . .\n. . . .\n. . . .");
    PlayoutBoard board = BoardFrom(d);
    PointSet first;
    first.Add(1);
    board.RemoveStones(first);
    // The stones of a block form a ring through nextStone. After the rebuild the block is named
    // after its lowest stone, 2, and the ring runs 2, 4, 3 and back to 2; code that walks it sees
    // the stones in that order.
    EXPECT_EQ(board.blockId[2], 2);
    EXPECT_EQ(board.nextStone[2], 4);
    EXPECT_EQ(board.nextStone[4], 3);
    EXPECT_EQ(board.nextStone[3], 2);
    // Pseudo-liberties are counted per stone: 2 has the emptied point 1 and the point below it, 3
    // and 4 have one below each, which makes 4.
    EXPECT_EQ(board.pseudoLiberties[2], 4);
}

TEST(PlayoutBoard, AddStonesReplacesAndLeavesDeadBlocks) {
    const Diagram d("O . .\n. . .\n. . .");
    PlayoutBoard board = BoardFrom(d);
    // Black on the white stone replaces it; a black ring around a white stone captures nothing.
    PointSet black;
    black.Add(1);
    board.AddStones(black, kBlack);
    EXPECT_EQ(board.pointColor[1], kBlack);
    EXPECT_EQ(board.numStones[1], 0);
    EXPECT_EQ(CheckPlayoutBoard(board), "");

    PlayoutBoard enclosed(3);
    PointSet white, ring;
    white.Add(MakePoint(1, 1));
    for (Point p : {MakePoint(0, 1), MakePoint(1, 0), MakePoint(1, 2), MakePoint(2, 1)}) ring.Add(p);
    enclosed.AddStones(white, kWhite);
    EXPECT_TRUE(enclosed.AllBlocksHaveLiberties());
    // Set-up never captures in this case: the ring takes the last liberty of the white stone,
    // which stays on the board with a count of 0. Positions built this way can therefore hold dead
    // blocks.
    enclosed.AddStones(ring, kBlack);
    EXPECT_EQ(enclosed.pointColor[MakePoint(1, 1)], kWhite);
    EXPECT_EQ(enclosed.pseudoLiberties[enclosed.blockId[MakePoint(1, 1)]], 0);
    EXPECT_FALSE(enclosed.AllBlocksHaveLiberties());
    EXPECT_EQ(CheckPlayoutBoard(enclosed), "");

    // A placement without liberties is skipped: white into the black ring's eye.
    PlayoutBoard eye(3);
    eye.AddStones(ring, kBlack);
    // The order of set-up matters. The same two sets as before, placed the other way round, leave
    // the centre empty, because White would have no liberty there and the corners keep the black
    // stones alive.
    eye.AddStones(white, kWhite);
    EXPECT_EQ(eye.pointColor[MakePoint(1, 1)], kEmpty);
    EXPECT_EQ(CheckPlayoutBoard(eye), "");
}

TEST(PlayoutBoard, PlaceAndRemoveStoneAreExactReverses) {
    const Diagram d("X O . .\n. X . .\n. . O .\n. . . .");
    PlayoutBoard board = BoardFrom(d);
    const PlayoutBoard before = board;
    board.PlaceStone(MakePoint(2, 1), kBlack);
    EXPECT_EQ(board.pointColor[MakePoint(2, 1)], kBlack);
    EXPECT_EQ(board.numStones[0], 3);
    // PlaceStone updates colours and counts but not the stone sets, so stones and pointColor
    // disagree until the stone is removed again.
    EXPECT_FALSE(board.stones[0].Contains(MakePoint(2, 1)));
    board.PlaceStone(MakePoint(3, 3), kWhite);
    // Stones come off in the reverse order of placing, and the byte comparison at the end asks
    // that nothing at all is left changed, not merely that the position looks the same.
    EXPECT_EQ(board.RemoveStone(MakePoint(3, 3), kWhite), kWhite);
    EXPECT_EQ(board.RemoveStone(MakePoint(2, 1), kBlack), kBlack);
    EXPECT_EQ(std::memcmp(&before, &board, sizeof board), 0);
}

TEST(PlayoutBoard, BlockQueriesOnDiagrams) {
    const Diagram d(". X X O .\n"
                    "X O O O a\n"
                    ". X X O .\n"
                    ". . X . .\n"
                    ". . . . .");
    PlayoutBoard board = BoardFrom(d);
    const Point white = MakePoint(1, 1);
    EXPECT_EQ(board.BlockSize(white), 5);
    EXPECT_EQ(board.MergedBlockSize(d['a'], kWhite, 0), 6);
    // The last argument limits the count. The corner touches a block of two on the right and a
    // lone stone below. With 0 the count ends after the first, 1 + 2 = 3; with 3 it goes on to 1 +
    // 2 + 1 = 4.
    EXPECT_EQ(board.MergedBlockSize(MakePoint(0, 0), kBlack, 0), 3);  // 1 + the first block only
    EXPECT_EQ(board.MergedBlockSize(MakePoint(0, 0), kBlack, 3), 4);
    // The point touches the three-stone block from above and from the right, yet the block is
    // added once: 1 + 3 = 4.
    EXPECT_EQ(board.MergedBlockSize(MakePoint(3, 1), kBlack, 100), 4);  // one block next to it twice
    EXPECT_EQ(board.MergedBlockSize(MakePoint(4, 4), kBlack, 100), 1);
    int16_t list[32];
    board.GetAdjacentBlocks(MakePoint(0, 0), kBlack, list);  // right, then down
    EXPECT_EQ(ListOf(list), std::vector<Point>({board.blockId[MakePoint(0, 1)], MakePoint(1, 0)}));
    board.GetAdjacentBlocks(MakePoint(0, 0), kWhite, list);
    EXPECT_TRUE(ListOf(list).empty());
    EXPECT_TRUE(board.IsAdjacentToBlock(d['a'], white));
    EXPECT_FALSE(board.IsAdjacentToBlock(MakePoint(4, 4), white));
    const int16_t whiteAndLone[] = {int16_t(white), int16_t(MakePoint(1, 0)), 0};
    // The white block does not touch this point, so the answer comes from the second entry, the
    // lone stone just above it.
    EXPECT_TRUE(board.IsAdjacentToAnyBlock(MakePoint(2, 0), whiteAndLone));
    EXPECT_FALSE(board.IsAdjacentToAnyBlock(MakePoint(4, 4), whiteAndLone));
    // Starting at the end mark gives an empty list, for which the answer is false.
    EXPECT_FALSE(board.IsAdjacentToAnyBlock(MakePoint(2, 0), whiteAndLone + 2));
    EXPECT_TRUE(board.IsLoneStone(MakePoint(1, 0)));
    EXPECT_FALSE(board.IsLoneStone(MakePoint(0, 1)));
    // The point is empty, and an empty point is not a lone stone.
    EXPECT_FALSE(board.IsLoneStone(d['a']));

    // A block without liberties, left by set-up.
    PlayoutBoard dead(3);
    PointSet centre, ring;
    centre.Add(MakePoint(1, 1));
    for (Point p : {MakePoint(0, 1), MakePoint(1, 0), MakePoint(1, 2), MakePoint(2, 1)}) ring.Add(p);
    dead.AddStones(centre, kWhite);
    dead.AddStones(ring, kBlack);
    EXPECT_EQ(dead.GetLiberty(MakePoint(1, 1)), kNullPoint);
    // A block without liberties counts as being in atari, too. Code that goes on to ask for the
    // liberty must be ready for the null point, as the line above shows.
    EXPECT_TRUE(dead.IsInAtari(MakePoint(1, 1)));
    EXPECT_FALSE(dead.HasTwoLiberties(MakePoint(1, 1)));
    EXPECT_EQ(dead.OtherLiberty(MakePoint(1, 1), 0), 0);
}

// Random games: each move is checked against the reference board, every structure
// after it, and the games must have met captures, ko and refused moves.
struct GameStats {
    // captures counts moves that took something, not stones taken, and kos counts moves that left
    // a ko point behind.
    int moves = 0, captures = 0, kos = 0, refusedKo = 0, refusedSuicide = 0, passes = 0;
};

// Plays one game on the board under test and on the reference side by side. It returns void
// because the ASSERT macros leave the function on failure; the caller has to check for that.
void PlayRandomGame(int size, unsigned seed, GameStats& stats) {
    std::mt19937 random(seed);
    PlayoutBoard board(size);
    ReferenceBoard reference(size);
    StoneColor color = kBlack;
    std::vector<Point> points;
    for (Point p = 0; p < kPointTableSize; ++p)
        if (IsOnBoard(p, size)) points.push_back(p);
    for (int turn = 0; turn < 3 * size * size; ++turn) {
        std::vector<Point> empty;
        for (Point p : points)
            if (reference.Color(p) == kEmpty) empty.push_back(p);
        // A pass comes about once in 50 turns, or when the board is full. The reference is not
        // told of it, so its ko point is cleared by hand.
        if (empty.empty() || random() % 50 == 0) {
            ASSERT_TRUE(board.Play(PlayoutMove(kPass, color)));
            reference.koPoint = 0;
            ++stats.passes;
            color = Opponent(color);
            continue;
        }
        const Point p = empty[random() % empty.size()];
        const int move = PlayoutMove(p, color);
        // The move is tried on a copy. If it is refused, the reference stays as it was and needs
        // no undoing.
        ReferenceBoard expected = reference;
        std::vector<Point> taken;
        const bool legal = expected.Play(p, color, &taken);
        ASSERT_EQ(board.IsLegal(move), legal) << "move " << p << " turn " << turn;
        const int lastBefore = board.lastMove;
        int captured[kPointTableSize];
        int count = 0;
        PointSet capturedSet;
        // Odd turns return captures in an array, even turns in a point set, so both ways are
        // tested within one game.
        const bool played =
            turn % 2 ? board.Play(move, captured, &count) : board.PlayCollectingCaptures(move, capturedSet);
        ASSERT_EQ(played, legal) << "move " << p << " turn " << turn;
        // Only empty points are chosen, so a refused move that is not on the ko point must be
        // suicide. A refusal uses up a turn of the loop, which keeps the game finite.
        if (!legal) {
            (p == reference.koPoint ? stats.refusedKo : stats.refusedSuicide)++;
            continue;  // the same colour tries again
        }
        reference = expected;
        // The array is sorted first, as the order of captures in it is not part of what is tested.
        // The reference list has to be ascending for this comparison.
        const std::vector<Point> got = turn % 2 ? Sorted(std::vector<Point>(captured, captured + count)) : MembersOf(capturedSet);
        ASSERT_EQ(got, taken);
        ASSERT_EQ(board.koPoint, reference.koPoint);
        ASSERT_EQ(board.toPlay, Opponent(color));
        ASSERT_EQ(board.lastMove, move);
        ASSERT_EQ(board.previousMove, lastBefore);
        ASSERT_EQ(CompareStones(board, reference), "");
        ASSERT_EQ(CheckPlayoutBoard(board), "") << "turn " << turn;
        ASSERT_TRUE(board.AllBlocksHaveLiberties());
        stats.moves++;
        stats.captures += !taken.empty();
        stats.kos += reference.koPoint != 0;
        color = Opponent(color);
    }
}

TEST(PlayoutBoard, RandomGamesAgreeWithTheReference) {
    struct Row { int size; int games; };
    const Row rows[] = {{2, 20}, {3, 20}, {5, 20}, {9, 12}, {13, 4}, {19, 2}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "size " << r.size);
        GameStats stats;
        for (int g = 0; g < r.games; ++g) {
            // The seeds differ between sizes as long as a size has fewer than 1000 games: size 9
            // uses 9000 to 9011.
            PlayRandomGame(r.size, 1000u * r.size + g, stats);
            // A failed ASSERT inside PlayRandomGame ends just that call. Without this check the
            // remaining games would still run and bury the first failure.
            if (HasFatalFailure()) return;
        }
        EXPECT_GT(stats.captures, 0);
        EXPECT_GT(stats.passes, 0);
        // Ko and refused moves are not asked for on the 2 x 2 board, where just captures and
        // passes must occur.
        if (r.size >= 3) {
            EXPECT_GT(stats.kos, 0);
            EXPECT_GT(stats.refusedKo + stats.refusedSuicide, 0);
        }
    }
}

// Random set-up changes keep every structure right.
TEST(PlayoutBoard, RandomSetupKeepsTheBlocks) {
    for (int size : {5, 9, 19}) {
        SCOPED_TRACE(testing::Message() << "size " << size);
        std::mt19937 random(size);
        PlayoutBoard board(size);
        ReferenceBoard reference(size);
        for (int step = 0; step < 300; ++step) {
            PointSet set;
            // The bound is drawn again on each pass. The first pass is certain and six is the
            // most, while repeated points fold together in the set.
            for (int i = 0; i < 1 + int(random() % 6); ++i) {
                const Point p = MakePoint(int(random() % size), int(random() % size));
                set.Add(p);
            }
            const int kind = int(random() % 3);
            if (kind == 2) {
                board.RemoveStones(set);
                for (Point p : MembersOf(set)) reference.Set(p, kEmpty);
            } else {
                const StoneColor color = kind == 0 ? kBlack : kWhite;
                board.AddStones(set, color);
                // Expected: opposing stones gone, then each point in ascending order unless
                // it would have no liberty (nothing is captured).
                for (Point p : MembersOf(set))
                    if (reference.Color(p) == Opponent(color)) reference.Set(p, kEmpty);
                for (Point p : MembersOf(set)) {
                    // A stone of the same colour stays as it is, so adding a stone twice changes
                    // nothing.
                    if (reference.Color(p) == color) continue;
                    reference.Set(p, color);
                    // A stone without a liberty of its own still stays if a neighbouring opposing
                    // block has none either, for example when it has just filled that block's last
                    // one. Both blocks then remain, since set-up removes nothing here.
                    bool lives = !reference.Liberties(p).empty();
                    for (Point n : reference.Neighbors(p))
                        lives |= reference.Color(n) == Opponent(color) && reference.Liberties(n).empty();
                    if (!lives) reference.Set(p, kEmpty);
                }
            }
            ASSERT_EQ(CompareStones(board, reference), "") << "step " << step;
            ASSERT_EQ(CheckPlayoutBoard(board), "") << "step " << step;
        }
    }
}

// What tells a board emptied by ClearStones from one emptied by Clear; empty when none.
std::string ClearedBoardDifference(const PlayoutBoard& a, const PlayoutBoard& b) {
    for (Point p = 0; p < kPointTableSize; ++p) {
        if (a.pointColor[p] != b.pointColor[p]) return "colour at " + std::to_string(p);
        if (a.blockId[p] != b.blockId[p]) return "block at " + std::to_string(p);
        if (a.Word(p) != b.Word(p)) return "neighbour word at " + std::to_string(p);
    }
    if (!(a.stones == b.stones)) return "stones";
    if (a.numStones[0] != b.numStones[0] || a.numStones[1] != b.numStones[1]) return "stone counts";
    if (a.lastMove != b.lastMove || a.previousMove != b.previousMove) return "last moves";
    if (a.koPoint != b.koPoint || a.toPlay != b.toPlay) return "ko or colour to play";
    return CheckPlayoutBoard(a);
}

// Taking only the stones off leaves what Clear leaves, after moves with captures and
// set-up changes, and the boards then play on alike.
TEST(PlayoutBoard, ClearStonesEqualsClear) {
    for (int size : {5, 9, 19}) {
        SCOPED_TRACE(testing::Message() << "size " << size);
        std::mt19937 random(77u + unsigned(size));
        PlayoutBoard board(size);
        int captures = 0;
        for (int step = 0; step < 400; ++step) {
            const Point p = MakePoint(int(random() % size), int(random() % size));
            // One step in ten removes a stone, one adds one and one passes. The rest are moves,
            // skipped when the point is taken. The result of Play is ignored because refused moves
            // are expected.
            const int kind = int(random() % 10);
            if (kind == 0) {
                PointSet set;
                set.Add(p);
                board.RemoveStones(set);
            } else if (kind == 1) {
                PointSet set;
                set.Add(p);
                board.AddStones(set, random() % 2 ? kBlack : kWhite);
            } else if (kind == 2 || board.IsEmpty(p)) {
                int count = 0;
                int captured[kPointTableSize];
                board.Play(PlayoutMove(kind == 2 ? kPass : p, board.toPlay), captured, &count);
                captures += count;
            }
            // Compares at every 23rd step and at the last one, 399, which is not a multiple of 23.
            if (step % 23 != 0 && step != 399) continue;
            // Both boards are copies, so the main game goes on from its own position after the
            // comparison.
            PlayoutBoard cleared = board, stonesTaken = board;
            cleared.Clear(size);
            stonesTaken.ClearStones();
            ASSERT_EQ(ClearedBoardDifference(stonesTaken, cleared), "") << "step " << step;
            for (int i = 0; i < 3 * size; ++i) {
                const Point q = MakePoint(int(random() % size), int(random() % size));
                if (!cleared.IsEmpty(q)) continue;
                const int move = PlayoutMove(q, cleared.toPlay);
                // Playing on brings out leftovers that an empty board hides: both must accept or
                // refuse the same moves and end up alike.
                ASSERT_EQ(stonesTaken.Play(move), cleared.Play(move));
            }
            ASSERT_EQ(ClearedBoardDifference(stonesTaken, cleared), "") << "step " << step << ", played on";
        }
        EXPECT_GT(captures, 0);
    }
}

// Liberty queries against the reference on the positions of random games.
TEST(PlayoutBoard, LibertyQueriesAgreeWithTheReference) {
    int inAtari = 0, withTwo = 0, withThree = 0;
    for (int size : {5, 9, 13, 19}) {
        std::mt19937 random(77 + size);
        PlayoutBoard board(size);
        for (int turn = 0; turn < 2 * size * size; ++turn) {
            const Point p = MakePoint(int(random() % size), int(random() % size));
            if (board.pointColor[p] != kEmpty || !board.Play(PlayoutMove(p, board.toPlay))) continue;
            // The reference is rebuilt from the board's own colours after each move. This test is
            // therefore about the queries; whether moves are played rightly is left to the random
            // games.
            ReferenceBoard reference(size);
            for (Point q = 0; q < kPointTableSize; ++q)
                if (IsOnBoard(q, size)) reference.Set(q, board.pointColor[q]);
            for (Point s = 0; s < kPointTableSize; ++s) {
                if (!IsOnBoard(s, size) || board.pointColor[s] == kEmpty) continue;
                SCOPED_TRACE(testing::Message() << "size " << size << " turn " << turn << " stone " << s);
                const std::vector<Point> libs = reference.Liberties(s);
                const int n = int(libs.size());
                ASSERT_EQ(board.BlockSize(s), int(reference.Block(s).size()));
                // The reference counts distinct liberties, and the three queries must match
                // exactly one, two and three. A pseudo-liberty count would be too high where one
                // empty point touches several stones of the block.
                ASSERT_EQ(board.IsInAtari(s), n == 1);
                ASSERT_EQ(board.HasTwoLiberties(s), n == 2);
                ASSERT_EQ(board.HasThreeLiberties(s), n == 3);
                // Large enough for the 361 points of the largest board and the closing 0; the same
                // buffer serves the list queries below.
                int16_t list[400];
                board.GetBlockLiberties(s, list);
                ASSERT_EQ(Sorted(ListOf(list)), libs);
                // If the block had no liberty, this would fail and leave the test before libs[0]
                // is read in the next step.
                ASSERT_TRUE(std::find(libs.begin(), libs.end(), board.GetLiberty(s)) != libs.end());
                const Point other = board.OtherLiberty(s, libs[0]);
                // The answer is 0 when the given liberty is the block's single one; otherwise it
                // may be whichever other liberty the board finds.
                if (n == 1) ASSERT_EQ(other, 0);
                else ASSERT_TRUE(other != libs[0] && std::find(libs.begin(), libs.end(), other) != libs.end());
                PointSet blockSet;
                board.AddBlockToSet(s, blockSet);
                ASSERT_EQ(MembersOf(blockSet), reference.Block(s));

                // Opposing blocks next to the block, and those in atari.
                std::vector<Point> opposing, opposingInAtari;
                for (Point t : reference.Block(s))
                    for (Point x : reference.Neighbors(t)) {
                        if (reference.Color(x) != Opponent(board.pointColor[s])) continue;
                        // Blocks are collected by id, because several stones of one opposing block
                        // can touch this block while the board must list it once.
                        const Point id = board.blockId[x];
                        if (std::find(opposing.begin(), opposing.end(), id) != opposing.end()) continue;
                        opposing.push_back(id);
                        if (reference.Liberties(x).size() == 1) opposingInAtari.push_back(id);
                    }
                // The return value is the number of blocks, and the list holds the same blocks up
                // to its closing 0. Their order is left open, hence the sorting.
                ASSERT_EQ(board.GetAdjacentOpponentBlocks(s, list), int(opposing.size()));
                ASSERT_EQ(Sorted(ListOf(list)), Sorted(opposing));
                board.GetAdjacentBlocksInAtari(s, list);
                ASSERT_EQ(Sorted(ListOf(list)), Sorted(opposingInAtari));
                inAtari += n == 1;
                withTwo += n == 2;
                withThree += n == 3;
            }
        }
    }
    // The checks above would also pass if blocks with few liberties had not come up, so each of
    // the three cases must have been met.
    EXPECT_GT(inAtari, 0);
    EXPECT_GT(withTwo, 0);
    EXPECT_GT(withThree, 0);
}

}  // namespace
