// The tactical reader on small diagrams: capture and ladder reading, the ko rule inside
// a reading, the bounded stack, and the self-atari and nakade shapes.

#include <gtest/gtest.h>

#include "board/board_test_support.h"
#include "board/playout_test_support.h"
#include "core/engine/tactical_reader.h"

namespace {

// Every stone and neighbour word of two boards, for "the reading took its moves back".
bool SamePosition(const PlayoutBoard& a, const PlayoutBoard& b) {
    for (int p = 0; p < kPointTableSize; ++p)
        if (a.pointColor[p] != b.pointColor[p] || a.Word(p) != b.Word(p)) return false;
    // The stone counts are kept apart from the points, so a take-back that forgets them would pass
    // the loop above.
    return a.numStones[0] == b.numStones[0] && a.numStones[1] == b.numStones[1];
}

// Returns the raw score: negative when the block is captured, 1000 when it lives, 0 when there is
// no block. Reset ties the thread's shared context to this board and must come before ReadBlock.
// The reading plays its moves on the board itself, which is why the board is not const.
int Read(PlayoutBoard& board, Point p, StoneColor toMove) {
    ReadingContext& context = ThreadReadingContext();
    context.Reset(board);
    return ReadBlock(context, p, toMove, nullptr);
}

struct ReadCase {
    const char* name;
    const char* diagram;  // 'b' marks a stone of the block read (written as its colour below)
    StoneColor blockColor;
    StoneColor toMove;
    bool captured;
};

// The block sits on the point 'b': the diagram's letter is replaced by a stone.
const ReadCase kReadCases[] = {
    {"three liberties live with the attacker to move",
     ". . . . .\n. . . . .\n. . b . .\n. . . . .\n. . . . .", kBlack, kWhite, false},
    {"a stone in atari with the defender to move escapes into the open",
     ". . . . . .\n. . . . . .\n. . O . . .\n. O b . . .\n. . O . . .\n. . . . . .", kBlack, kBlack, false},
    {"a stone in atari with the attacker to move is taken",
     ". . . . . .\n. . . . . .\n. . O . . .\n. O b . . .\n. . O . . .\n. . . . . .", kBlack, kWhite, true},
    {"a ladder to the edge of an empty board captures",
     ". . . . . . . . .\n. . . . . . . . .\n. . O O . . . . .\n. O b . . . . . .\n. . O . . . . . .\n"
     ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .",
     kBlack, kBlack, true},
    {"a stone of the defender on the ladder's path breaks it",
     ". . . . . . . . .\n. . . . . . . . .\n. . O O . . . . .\n. O b . . . . . .\n. . O . . . . . .\n"
     ". . . . . . . . .\n. . . . . . X . .\n. . . . . . . . .\n. . . . . . . . .",
     kBlack, kBlack, false},
    {"the lone stone whose capture is a snapback lives",
     "O X b . X\n. . X O O\n. . X . .\n. . . . .\n. . . . .", kWhite, kBlack, false},
    {"without the wall behind it the same stone is simply taken",
     "O X b . X\n. . X O .\n. . X . .\n. . . . .\n. . . . .", kWhite, kBlack, true},
    {"the defender captures a three-stone attacker that touches it and lives",
     ". . . . . . .\nO O O O O . .\nb X X X O . .\nO O O X . . .\n. X X O . . .\n. . . . . . .\n"
     ". . . . . . .",
     kBlack, kBlack, false},
};

// The reading plays and takes back on the caller's board, so each case compares it with a copy
// made before. Both outcomes are checked, since a capture found early and an escape may leave the
// reading by different ways.
TEST(TacticalReader, CapturesAndEscapes) {
    StartBoardModules();
    for (const ReadCase& c : kReadCases) {
        SCOPED_TRACE(c.name);
        Diagram d(c.diagram);
        const Point p = d['b'];
        // The letter only names a point; the stone is added here, in the set at colour minus one,
        // before the board is built.
        d.stones[c.blockColor - 1].Add(p);
        PlayoutBoard board = BoardFrom(d);
        const PlayoutBoard before = board;
        EXPECT_EQ(IsCapturedByReading(board, p, c.toMove), c.captured);
        EXPECT_TRUE(SamePosition(board, before)) << "the reading left a move on the board";
    }
}

TEST(TacticalReader, EmptyPointAndScores) {
    StartBoardModules();
    Diagram d(". . . . .\n. . . . .\n. . a . .\n. . . . .\n. . . . .");
    PlayoutBoard board = BoardFrom(d);
    EXPECT_EQ(Read(board, d['a'], kBlack), 0) << "no block";
    EXPECT_FALSE(IsCapturedByReading(board, d['a'], kBlack));
    // One stone in the middle has four liberties and lives whoever moves first, so both calls give
    // the full 1000.
    d.stones[0].Add(d['a']);
    board = BoardFrom(d);
    EXPECT_EQ(Read(board, d['a'], kWhite), 1000);
    EXPECT_EQ(Read(board, d['a'], kBlack), 1000);
}

// A quicker capture scores lower: the ladder that starts near the edge ends sooner.
TEST(TacticalReader, LadderDepthInTheScore) {
    StartBoardModules();
    const char* far =
        ". . . . . . . . .\n. . . . . . . . .\n. . O O . . . . .\n. O b . . . . . .\n. . O . . . . . .\n"
        ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .";
    // This is the same ladder moved three rows down and three columns to the right, so it reaches
    // the edge after fewer moves.
    const char* near =
        ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n"
        ". . . . . O O . .\n. . . . O b . . .\n. . . . . O . . .\n. . . . . . . . .";
    int scores[2];
    const char* diagrams[2] = {far, near};
    for (int i = 0; i < 2; ++i) {
        Diagram d(diagrams[i]);
        d.stones[0].Add(d['b']);
        PlayoutBoard board = BoardFrom(d);
        List line;
        ReadingContext& context = ThreadReadingContext();
        context.Reset(board);
        // The last argument collects the moves of the reading. Passing null, as the other tests
        // do, skips that.
        scores[i] = ReadBlock(context, d['b'], kBlack, &line);
        EXPECT_LT(scores[i], 0);
        EXPECT_GT(scores[i], -1000) << "a ladder dies at some depth";
        EXPECT_GE(line.Count(), 4) << "the line runs the ladder's moves";
    }
    // Both scores lie between -1000 and 0, and the shorter ladder is closer to -1000. The order
    // says which capture is quicker, not merely that both succeed.
    EXPECT_LT(scores[1], scores[0]);
}

TEST(TacticalReader, KoRecaptureIsRefusedInsideAReading) {
    StartBoardModules();
    // White's stone at B4 sits between Black's three; Black takes it at 'b'.
    Diagram ko(". X O . .\nX O b O .\n. X O . .\n. . . . .\n. . . . .");
    PlayoutBoard board = BoardFrom(ko);
    ReadingContext& context = ThreadReadingContext();
    context.Reset(board);
    ASSERT_TRUE(PlayInContext(context, ko['b'], kBlack)) << "Black takes the ko";
    EXPECT_EQ(board.pointColor[MakePoint(1, 1)], kEmpty);
    // Black's capturing stone has its only liberty on the point just emptied, so taking back would
    // repeat the position. The refusal must leave nothing on the stack.
    EXPECT_FALSE(PlayInContext(context, MakePoint(1, 1), kWhite)) << "White may not take back at once";
    // The two moves in the far corner lift the ban, because the ko point holds only for the very
    // next move.
    EXPECT_TRUE(PlayInContext(context, MakePoint(4, 4), kWhite)) << "a threat";
    EXPECT_TRUE(PlayInContext(context, MakePoint(4, 3), kBlack)) << "the answer";
    EXPECT_TRUE(PlayInContext(context, MakePoint(1, 1), kWhite)) << "now White may";
    // Four moves were played: the capture, the threat, the answer and the recapture. The refused
    // one needs no take-back, and one call too many or too few would spoil the comparison below.
    for (int i = 0; i < 4; ++i) TakeBackInContext(context);
    EXPECT_TRUE(SamePosition(board, BoardFrom(ko)));
}

// A ladder across the board that joins the defender's long walls: the reading needs far
// more than a small stack holds. It must take its moves back and answer "not captured",
// never write past the stack.
TEST(TacticalReader, StackOverflowTakesTheMovesBackAndAnswersNotCaptured) {
    StartBoardModules();
    const char* diagram =
        ". . . . . . . . . . . . .\n. . . . . . . . . . . . .\n. . O O . . . . . . . . .\n"
        ". O b . . . . . . . . . .\n. . O . . . . . . . . . .\n. . . . . . . . . . . . .\n"
        ". . . . . . . . . . . . .\n. . . . . . . . . . . . .\n. . . . . . . . . . . . .\n"
        ". . . . . . . . . . . . .\n. . . . . . . . . . . . .\n. . . . . . . . . . . . .\n"
        ". . . . . . . . . . . . .";
    Diagram d(diagram);
    d.stones[0].Add(d['b']);
    PlayoutBoard board = BoardFrom(d);
    const PlayoutBoard before = board;
    // This must hold first: without it, a "not captured" below could come from the ladder itself
    // and not from the small stack.
    ASSERT_TRUE(IsCapturedByReading(board, d['b'], kBlack)) << "with the whole stack the ladder works";
    // Several limits make the stack run out at different depths, so the unwinding is tried from
    // more than one place in the reading.
    for (int limit : {8, 16, 24, 32}) {
        SCOPED_TRACE(limit);
        EXPECT_FALSE(IsCapturedByReadingWithStackLimit(board, d['b'], kBlack, limit));
        // The flag tells a reading that gave up from one that found an escape, as both answer
        // false. It lives in the thread's context and is read before another reading can change
        // it.
        EXPECT_TRUE(ThreadReadingContext().overflow) << "the reading ran out of stack";
        EXPECT_TRUE(SamePosition(board, before));
    }
    // The limit belongs to a single call. If it stayed in the shared context, this reading would
    // fail like those in the loop.
    EXPECT_TRUE(IsCapturedByReading(board, d['b'], kBlack)) << "the next reading has its whole stack again";
}

// Many readings in a row wrap the mark generation from 255 to 1; answers stay the same.
TEST(TacticalReader, GenerationWrapKeepsAnswers) {
    StartBoardModules();
    Diagram d(
        ". . . . . . . . .\n. . . . . . . . .\n. . O O . . . . .\n. O b . . . . . .\n. . O . . . . . .\n"
        ". . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .\n. . . . . . . . .");
    d.stones[0].Add(d['b']);
    PlayoutBoard board = BoardFrom(d);
    ReadingContext& context = ThreadReadingContext();
    // One Reset serves all 40 readings, so the generation keeps climbing from one reading to the
    // next.
    context.Reset(board);
    bool wrapped = false;
    for (int i = 0; i < 40; ++i) {
        // The counter is a single byte. Once it starts again at 1, a mark left from the earlier
        // round could carry the same number as a fresh one, and the reading would take an
        // unvisited point for a visited one.
        const uint8_t before = context.generation;
        EXPECT_LT(ReadBlock(context, d['b'], kBlack, nullptr), 0);
        // A smaller number after the reading than before it means the counter has wrapped; the
        // test would prove nothing if that never happened, so it is checked at the end.
        wrapped |= context.generation < before;
    }
    EXPECT_TRUE(wrapped);
}

// A case for IsNakadeShapeOrSmall. The move is left off the board, and the function must count it
// in: two stones and 'p' make the three-stone case.
struct ShapeCase {
    const char* name;
    const char* diagram;  // Black's stones, 'p' the move
    bool nakadeOrSmall;
};

// With four stones, a square counts and so does a stone with three neighbours, but a line,
// straight or bent, does not. The cross five has no square and is expected false; one more stone
// in a corner completes a square and makes the rabbity six, which is true. The seven case holds a
// square and a stone with four neighbours too, yet is too large.
const ShapeCase kShapes[] = {
    {"three stones", ". . . . .\n. X p X .\n. . . . .\n. . . . .\n. . . . .", true},
    {"pyramid four", ". . . . .\n. X p X .\n. . X . .\n. . . . .\n. . . . .", true},
    {"square four", ". . . . .\n. X p . .\n. X X . .\n. . . . .\n. . . . .", true},
    {"straight four", ". . . . . .\n. X X p X .\n. . . . . .\n. . . . . .\n. . . . . .\n. . . . . .", false},
    {"bent four", ". . . . .\n. X X p .\n. . . X .\n. . . . .\n. . . . .", false},
    {"bulky five", ". . . . .\n. X p . .\n. X X X .\n. . . . .\n. . . . .", true},
    {"cross five", ". . X . .\n. X p X .\n. . X . .\n. . . . .\n. . . . .", false},
    {"rabbity six", ". . X X .\n. X p X .\n. . X . .\n. . . . .\n. . . . .", true},
    {"six in a rectangle", ". . . . .\n. X p X .\n. X X X .\n. . . . .\n. . . . .", false},
    {"seven", ". X X . .\n. X p X .\n. . X X .\n. . . . .\n. . . . .", false},
};

TEST(TacticalReader, NakadeShapes) {
    StartBoardModules();
    for (const ShapeCase& c : kShapes) {
        SCOPED_TRACE(c.name);
        Diagram d(c.diagram);
        const PlayoutBoard board = BoardFrom(d);
        EXPECT_EQ(IsNakadeShapeOrSmall(board, kBlack, d['p']), c.nakadeOrSmall);
    }
}

// A case for IsBadSelfAtari: a move may leave its own stones in atari and still be worth playing,
// so the expected answer depends on the shape and size of the stones that would be lost.
struct SelfAtariCase {
    const char* name;
    const char* diagram;  // Black's move 'p' inside White's wall
    bool bad;
};

// Each move leaves Black's stones one liberty inside White's area.
const SelfAtariCase kSelfAtari[] = {
    {"not a self-atari", ". . . . .\n. . p . .\n. . . . .\n. . . . .\n. . . . .", false},
    {"two stones are never bad", "O O O O .\nX p . O .\nO O O O .\n. . . . .\n. . . . .", false},
    {"three stones away from an eye", "O O O O O .\nX X p . O .\nO O O O O .\n. . . . . .\n. . . . . .\n. . . . . .",
     false},
    {"three stones next to a block with an eye",
     ". O . O O O .\nO O O O O O .\nX X p . O O .\nO O O O O O .\n. . . . . . .\n. . . . . . .\n. . . . . . .",
     true},
    {"straight four", "O O O O O O .\nX X X p . O .\nO O O O O O .\n. . . . . . .\n. . . . . . .\n. . . . . . .\n"
                      ". . . . . . .",
     true},
    {"pyramid four", "O O O O O .\nO X p X O .\nO O X . O .\nO O O O O .\n. . . . . .\n. . . . . .", false},
    {"square four", "O O O O O .\nO X p . O .\nO X X O O .\nO O O O O .\n. . . . . .\n. . . . . .", false},
    {"seven stones", "O O O O O O O O O .\nX X X X X X p . O .\nO O O O O O O O O .\n. . . . . . . . . .\n"
                     ". . . . . . . . . .\n. . . . . . . . . .\n. . . . . . . . . .\n. . . . . . . . . .\n"
                     ". . . . . . . . . .\n. . . . . . . . . .",
     true},
};

// The size and shape decide. One or two stones are never bad, and three are bad only next to a
// block that has an eye. At four the nakade shapes are allowed: the pyramid and the square pass,
// while the straight four is bad. Seven stones are too many for a nakade and bad again. A move
// that keeps more than one liberty is not a self-atari and answers false first of all.
TEST(TacticalReader, BadSelfAtari) {
    StartBoardModules();
    for (const SelfAtariCase& c : kSelfAtari) {
        SCOPED_TRACE(c.name);
        Diagram d(c.diagram);
        const PlayoutBoard board = BoardFrom(d);
        // The board is const and 'p' is still empty on it, so the function judges the move without
        // playing it here.
        EXPECT_EQ(IsBadSelfAtari(board, kBlack, d['p']), c.bad);
    }
}

TEST(TacticalReader, SquaresAndNeighbourCounts) {
    PointSet square;
    for (Point p : {MakePoint(3, 3), MakePoint(3, 4), MakePoint(4, 3), MakePoint(4, 4)}) square.Add(p);
    EXPECT_TRUE(HasSquare(square));
    // A square and a line of four both have at most two neighbours per stone, so this count cannot
    // tell them apart; HasSquare is what separates them.
    EXPECT_EQ(MaxNeighbourCount(square), 2);
    PointSet line;
    for (int c = 0; c < 4; ++c) line.Add(MakePoint(2, c));
    EXPECT_FALSE(HasSquare(line));
    EXPECT_EQ(MaxNeighbourCount(line), 2);
    PointSet cross = line;
    // With these two stones the point in row 2, column 1 has a neighbour on all four sides, which
    // gives the greatest possible count.
    cross.Add(MakePoint(1, 1));
    cross.Add(MakePoint(3, 1));
    EXPECT_EQ(MaxNeighbourCount(cross), 4);
    // Columns 18 and 19 of the grid do not make a square across the board's edge.
    PointSet wrapped;
    // Columns count from zero, so 18 is the last one on a 19-line board and 19 lies past it. The
    // four points form a block by arithmetic alone, and HasSquare must not accept that.
    for (Point p : {MakePoint(0, 18), MakePoint(0, 19), MakePoint(1, 18), MakePoint(1, 19)}) wrapped.Add(p);
    EXPECT_FALSE(HasSquare(wrapped));
}

}  // namespace
