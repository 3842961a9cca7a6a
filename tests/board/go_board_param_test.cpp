// Game parameters, the rule table, coupons and the position snapshot record.

#include <gtest/gtest.h>

#include "core/base/string8.h"
#include "core/board/go_board_param.h"

namespace {

// Holds the expected effect of one rules number. RuleTable compares each field with the
// GoBoardParam member of the same name, so a rule setting added there needs a field here and a
// check in the test.
struct RuleRowCase {
    int rules;
    bool superKo, situational, selfRemoval, freeHandicap, useAreaCounting, countPassStones;
    // A three-way value rather than a flag: the rows use 0, 1 and -1, so it cannot be folded into
    // the bools above.
    int countHandicap, passesToEndGame;
    bool whitePlaysLastMove;
};

// The expected values are written out by hand, so a deliberate change to a rule set has to be made
// here as well. Rows are positional: inserting a field into RuleRowCase shifts the meaning of the
// values after it.
const RuleRowCase kRuleRows[] = {
    {Rules::simple, true, false, true, true, true, false, 0, 2, false},
    {Rules::japanese, false, false, false, false, false, false, 0, 2, false},
    {Rules::chinese, true, false, false, false, true, false, 1, 2, false},
    {Rules::agaTerr, true, true, false, false, false, true, 0, 2, true},
    {Rules::agaArea, true, true, false, false, true, false, -1, 2, true},
    {Rules::ing, true, true, true, true, true, false, 0, 4, false},
    {Rules::igs, false, false, false, false, false, false, 0, 3, false},
    {Rules::nz, true, true, true, true, true, false, 0, 3, false},
    {9, true, false, true, true, true, false, 0, 2, false},   // out of range: simple's row
    {-1, true, false, true, true, true, false, 0, 2, false},
};

}  // namespace

TEST(GoBoardParam, RuleTable) {
    for (const RuleRowCase& c : kRuleRows) {
        SCOPED_TRACE(c.rules);
        const GoBoardParam p(13, 2, c.rules, CouponStack(), 6.5);
        // An out-of-range number is kept as given: with 9, the flags match simple's row but rules
        // still reads 9.
        EXPECT_EQ(p.rules, c.rules);
        EXPECT_EQ(p.boardSize, 13);
        EXPECT_EQ(p.handicap, 2);
        EXPECT_EQ(p.komi, 6.5);
        EXPECT_EQ(p.superKo, c.superKo);
        EXPECT_EQ(p.situational, c.situational);
        EXPECT_EQ(p.selfRemoval, c.selfRemoval);
        EXPECT_EQ(p.freeHandicap, c.freeHandicap);
        EXPECT_EQ(p.useAreaCounting, c.useAreaCounting);
        EXPECT_EQ(p.countPassStones, c.countPassStones);
        EXPECT_EQ(p.countHandicap, c.countHandicap);
        EXPECT_EQ(p.passesToEndGame, c.passesToEndGame);
        EXPECT_EQ(p.whitePlaysLastMove, c.whitePlaysLastMove);
        // Starts from Japanese rules, whose flags are all false, and switches. SetRules must
        // therefore write each setting that differs from that row, and must leave size, handicap
        // and komi alone, or q would not equal p.
        GoBoardParam q(13, 2, Rules::japanese, CouponStack(), 6.5);
        q.SetRules(c.rules);
        EXPECT_TRUE(q == p);
    }
}

// Changes one value at a time and restores other from base in between, so each failure to match
// has a single cause. The changes cover a plain number, a value nested in coupons and a rule flag.
TEST(GoBoardParam, EqualityComparesEveryField) {
    const GoBoardParam base(19, 0, Rules::chinese, CouponStack(320, 8, 0), 7.5);
    GoBoardParam other = base;
    EXPECT_TRUE(other == base);
    other.komi = 7.0;
    EXPECT_FALSE(other == base);
    other = base;
    other.coupons.step = 16;
    EXPECT_FALSE(other == base);
    other = base;
    // rules still says Chinese here, so equality has to look at the flags themselves and not just
    // at the rules number.
    other.selfRemoval = true;
    EXPECT_FALSE(other == base);
}

// Matching ignores case and accepts a name inside a longer text. Order matters where two names
// fit: "Japanese Ing" gives ing, and "AGA Area" gives agaArea although "aga" alone gives agaTerr.
// Empty and unknown names fall back to simple.
TEST(GoBoardParam, RulesFromName) {
    const struct {
        const char* text;
        int rules;
    } cases[] = {
        {"AGA Area", Rules::agaArea}, {"aga", Rules::agaTerr},     {"New Zealand (nz)", Rules::nz},
        {"IGS", Rules::igs},          {"Japanese Ing", Rules::ing}, {"GOE", Rules::ing},
        {"chinese", Rules::chinese},  {"Japanese", Rules::japanese}, {"", Rules::simple},
        {"Tromp-Taylor", Rules::simple},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RulesFromName(String8(c.text)), c.rules);
    }
}

TEST(CouponStack, TakeCoupon) {
    // The arguments are the first coupon, the step between coupons and the floor.
    const CouponStack stack(320, 8, 0);
    Value current = 16;
    Value total = 0;
    // Colour 1 adds the coupon to the total and colour 2 subtracts it, then the coupon drops by
    // one step: 0 + 16 = 16 with 8 left, then 16 - 8 = 8 with 0 left.
    EXPECT_TRUE(stack.TakeCoupon(1, current, total));
    EXPECT_EQ(total, 16);
    EXPECT_EQ(current, 8);
    EXPECT_TRUE(stack.TakeCoupon(2, current, total));
    EXPECT_EQ(total, 8);
    EXPECT_EQ(current, 0);
    current = -8;  // below a floor of 0: nothing left
    EXPECT_FALSE(stack.TakeCoupon(1, current, total));
    // A refused coupon must leave the total untouched.
    EXPECT_EQ(total, 8);
    const CouponStack negative(16, 8, -16);
    current = -8;
    EXPECT_TRUE(negative.TakeCoupon(1, current, total));
    EXPECT_EQ(current, -16);  // a negative floor is kept
}

TEST(CouponState, TakeCouponSequence) {
    const CouponStack stack(320, 8, 0);
    // The three values are the current coupon, the running total in colour 1's favour, and a count
    // that goes up only with penalty coupons in this sequence.
    CouponState state(320, 0, 0);
    EXPECT_TRUE(state.TakeCoupon(1, stack));
    EXPECT_EQ(state, CouponState(312, 320, 0));
    state = CouponState(8, 0, 0);
    EXPECT_TRUE(state.TakeCoupon(2, stack));  // worth less than a point: a penalty
    // Colour 2 taking the 8 coupon does not move the total by -8 but by +16, a full point for
    // colour 1.
    EXPECT_EQ(state, CouponState(0, 16, 1));
    EXPECT_TRUE(state.TakeCoupon(2, stack));
    // The coupon is already at the floor of 0, so it stays there while the penalty and the count
    // still go up.
    EXPECT_EQ(state, CouponState(0, 32, 2));
    EXPECT_TRUE(state.TakeCoupon(1, CouponStack(320, 8, -100)));
    // With a floor of -100 the coupon can go below zero, 0 - 8 = -8. Colour 1 now pays the
    // penalty, 32 - 16 = 16.
    EXPECT_EQ(state, CouponState(-8, 16, 3));
    CouponState none(8, 0, 0);
    // The coupon of 8 is already under the floor of 16, so the call fails and changes nothing.
    EXPECT_FALSE(none.TakeCoupon(1, CouponStack(320, 8, 16)));
    EXPECT_EQ(none, CouponState(8, 0, 0));
}

TEST(CouponState, HalfCoupon) {
    const CouponStack stack(320, 8, 0);
    // The formula below would give 8 x ((1 + 1) / 2) = 8, but a coupon under 16 yields 0.
    EXPECT_EQ(CouponState(8, 0, 0).HalfCoupon(stack), 0);
    EXPECT_EQ(CouponState(16, 0, 0).HalfCoupon(stack), 8);    // 8 x ((2 + 1) / 2)
    EXPECT_EQ(CouponState(320, 0, 0).HalfCoupon(stack), 160);  // 8 x ((40 + 1) / 2)
    EXPECT_EQ(CouponState(320, 0, 0).HalfCoupon(CouponStack()), 0);
}

TEST(GoBoardParamAndMoves, DefaultsAndCopies) {
    GoBoardParamAndMoves a;
    EXPECT_EQ(a.param.boardSize, 19);
    EXPECT_EQ(a.param.rules, Rules::simple);
    EXPECT_EQ(a.moveCount, 0);
    // Only the low 24 bits are compared; whatever the packed word holds above them does not matter
    // for being empty.
    for (const CodedMove& m : a.moves) ASSERT_EQ(m.m_packed & 0xFFFFFF, CodedMove::kEmptyPacked);
    a.moves[0] = CodedMove(22, 1);
    // With moveCount at 1 this slot lies beyond the moves in use, which is what separates copying
    // from assignment below.
    a.moves[1] = CodedMove(23, 2);
    a.moveCount = 1;
    // Copying empties the slots beyond the moves in use.
    const GoBoardParamAndMoves copy(a);
    EXPECT_EQ(copy.moves[0].GetPoint(), 22);
    EXPECT_EQ(copy.moves[1].m_packed & 0xFFFFFF, CodedMove::kEmptyPacked);
    // Assignment leaves them as they were.
    GoBoardParamAndMoves b;
    b.moves[1] = CodedMove(40, 1);
    b = a;
    EXPECT_EQ(b.moves[0].GetPoint(), 22);
    EXPECT_EQ(b.moves[1].GetPoint(), 40);
    // A move count out of range copies only the slots there are.
    a.moveCount = 900;
    EXPECT_EQ(a.NumMovesInUse(), GoBoardParamAndMoves::kMaxMoves);
    GoBoardParamAndMoves c;
    c.CopyFrom(a);
    // The count of 900 is cut to kMaxMoves, so slot 1 now counts as in use and its move is copied,
    // unlike in the copy made with a count of 1.
    EXPECT_EQ(c.moves[1].GetPoint(), 23);
    a.moveCount = -3;
    EXPECT_EQ(a.NumMovesInUse(), 0);
}
