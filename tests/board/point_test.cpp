/*
 * Pins down how points are numbered and how moves are packed into words. The point tests cover the
 * board limits, row and column arithmetic and straight steps; the move tests then check the bit
 * positions of GoMove and CodedMove by comparing whole words, so moving a field breaks them.
 */
#include <gtest/gtest.h>

#include "core/board/go_move.h"
#include "core/board/point.h"

// Point = 20 * row + column + 1, so multiples of 20 lie in a spare column that is off the board at
// every size. At size 18, 358 is row 17, column 17, the last point, and 359 is one column too far.
TEST(Point, IsOnBoard) {
    struct Row { Point p; int size; bool on; };
    const Row rows[] = {
        {0, 19, false},   {20, 19, false},  {40, 19, false},  {380, 19, false},
        {1, 19, true},    {19, 19, true},   {379, 19, true},  {19, 18, false},
        {18, 18, true},   {358, 18, true},  {359, 18, false}, {361, 19, true},
        {22, 2, true},    {23, 2, false},   {41, 2, false},   {-1, 19, false},
        {kNullPoint, 19, false}, {kPass, 19, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.p << " on " << r.size);
        EXPECT_EQ(IsOnBoard(r.p, r.size), r.on);
    }
}

TEST(Point, Layout) {
    EXPECT_EQ(MakePoint(0, 0), 1);
    EXPECT_EQ(MakePoint(0, 18), 19);
    EXPECT_EQ(MakePoint(18, 18), 379);
    EXPECT_EQ(LastPoint(19), 379);
    EXPECT_EQ(LastPoint(9), 169);
    EXPECT_EQ(PointRow(304), 15);
    EXPECT_EQ(PointColumn(304), 3);
    EXPECT_EQ(Opponent(kBlack), kWhite);
    EXPECT_EQ(Opponent(kWhite), kBlack);
    EXPECT_TRUE(IsSpecialPoint(kNullPoint));
    EXPECT_TRUE(IsSpecialPoint(kResign));
    EXPECT_FALSE(IsSpecialPoint(380));
}

// Each direction is tried with the last step that fits and the first that does not: from column
// 15, three steps right reach column 18. The diagonal is refused although its target is on the
// board.
TEST(Point, StepStaysOnBoard) {
    struct Row { const char* name; Point p; int steps; int direction; int size; bool stays; };
    const Row rows[] = {
        {"right to the edge", MakePoint(0, 15), 3, kRight, 19, true},
        {"right past the edge", MakePoint(0, 15), 4, kRight, 19, false},
        {"down to the edge", MakePoint(15, 0), 3, kDown, 19, true},
        {"down past the edge", MakePoint(15, 0), 4, kDown, 19, false},
        {"up to the edge", MakePoint(3, 5), 3, kUp, 19, true},
        {"up past the edge", MakePoint(3, 5), 4, kUp, 19, false},
        {"left to the edge", MakePoint(2, 3), 3, kLeft, 19, true},
        {"left past the edge", MakePoint(2, 3), 4, kLeft, 19, false},
        {"small board", MakePoint(0, 0), 2, kRight, 2, false},
        {"diagonal is not a direction", MakePoint(5, 5), 1, kDownRight, 19, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(StepStaysOnBoard(r.p, r.steps, r.direction, r.size), r.stays);
    }
}

TEST(GoMove, PackedFields) {
    GoMove m(304, kWhite);
    EXPECT_EQ(m.m_packed, 304 | (2 << 10));
    EXPECT_EQ(m.GetPoint(), 304);
    EXPECT_EQ(m.GetPlayer(), kWhite);
    EXPECT_EQ(m.m_filler, 0u);
    // 0x7FF sets the ten point bits and bit 10, the lowest player bit, hence point 0x3FF and
    // player 1.
    GoMove fromWord = GoMove::FromPacked(0x7FF);
    EXPECT_EQ(fromWord.GetPoint(), 0x3FF);
    EXPECT_EQ(fromWord.GetPlayer(), 1);
    EXPECT_EQ(GoMove().m_packed, 0);
}

TEST(CodedMove, EmptyMoveAndFlags) {
    CodedMove empty;
    EXPECT_EQ(empty.GetPoint(), kNullPoint);
    EXPECT_EQ(empty.GetPlayer(), 0);
    EXPECT_EQ(empty.toPlayAfterMove, 4u);
    EXPECT_FALSE(empty.IsSetup());

    CodedMove m(64, kBlack);
    m.isAddStone = 1;
    m.toPlayAfterMove = kWhite;
    // The point starts at bit 0, the player at bit 10 and toPlayAfterMove at bit 15.
    EXPECT_EQ(m.m_packed, 64u | (1u << 10) | CodedMove::kAddStoneBit | (2u << 15));
    EXPECT_TRUE(m.IsSetup());
    m.isAddStone = 0;
    m.isIllegalPoint = 1;
    EXPECT_EQ(m.m_packed & CodedMove::kIllegalPointBit, CodedMove::kIllegalPointBit);
    // The conversion keeps point and player and drops the flags.
    EXPECT_EQ(m.ToGoMove(), GoMove(64, kBlack));
}

TEST(CodedMove, AssignmentCopiesTheLowThreeBytes) {
    CodedMove source(123, kWhite);
    // The top bytes of source and target differ, so a copy of the whole word would show up as
    // 0xAB.
    source.m_packed |= 0xAB000000u;
    CodedMove target;
    target.m_packed = 0x12000000u;
    target = source;
    EXPECT_EQ(target.m_packed, 0x12000000u | (source.m_packed & 0x00FFFFFFu));
}
