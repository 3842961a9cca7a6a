/*
 * Checks the functions of a set of 384 bits that holds board points. The point in column x of row
 * y, both counted from 1, has the index 20 * (y - 1) + x, so column 0 of every row is an unused
 * gap and a step over a side edge lands off the board. The tests build sets with Of, change or
 * query them, and read members back in ascending order through Members. Mask supplies all points
 * of a board of one size, the reference for the complement, the ranks and the walk over a full
 * board.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "core/base/bitset.h"

namespace {

Bitset Of(std::initializer_list<int> points) {
    Bitset s;
    for (int p : points) bitset_add(&s, p);
    return s;
}

// Probes each of the 384 indices instead of using bitset_nextBit, so a mistake in that walk cannot
// hide here.
std::vector<int> Members(const Bitset& s) {
    std::vector<int> out;
    for (int p = 0; p < 384; ++p)
        if (bitset_contains(s, p)) out.push_back(p);
    return out;
}

Bitset Mask(int size) {
    Bitset s;
    bitset_initBoardMask(&s, size);
    return s;
}

}  // namespace

TEST(Bitset, PointIndexAndWords) {
    EXPECT_EQ(bitset_pointIndex(1, 1), 1);
    EXPECT_EQ(bitset_pointIndex(19, 19), 379);
    // The second coordinate steps by 20: 15 * 20 + 4 = 304.
    EXPECT_EQ(bitset_pointIndex(4, 16), 304);

    // The members sit at the ends of words: 0, 31, 32 and 63 in 64-bit word 0, 64 as the lowest
    // bit of word 1, and 383 as the top bit of the last word, which is number 5 of 64 bits or
    // number 11 of 32 bits.
    Bitset s = Of({0, 31, 32, 63, 64, 383});
    EXPECT_EQ(bitset_word64(0, s), 0x8000000180000001ull);
    EXPECT_EQ(bitset_word64(1, s), 1ull);
    EXPECT_EQ(bitset_word64(5, s), 0x8000000000000000ull);
    EXPECT_EQ(bitset_word32(0, s), 0x80000001u);
    EXPECT_EQ(bitset_word32(1, s), 0x80000001u);
    EXPECT_EQ(bitset_word32(2, s), 1u);
    EXPECT_EQ(bitset_word32(11, s), 0x80000000u);
}

TEST(Bitset, AddRemoveToggleInsert) {
    Bitset s;
    bitset_add(&s, 100);
    bitset_add(&s, 100);
    EXPECT_EQ(Members(s), std::vector<int>({100}));
    bitset_toggle(&s, 7);
    bitset_toggle(&s, 100);
    EXPECT_EQ(Members(s), std::vector<int>({7}));
    bitset_remove(&s, 7);
    // Point 8 is no member; removing it must leave the set as it is.
    bitset_remove(&s, 8);
    EXPECT_TRUE(bitset_isEmpty(s));

    // Insert reports whether the point was new; the repeat below returns false and changes
    // nothing.
    EXPECT_TRUE(bitset_insert(&s, 383));
    Bitset before = s;
    EXPECT_FALSE(bitset_insert(&s, 383));
    EXPECT_TRUE(bitset_isEqual(s, before));
    EXPECT_TRUE(bitset_contains(&s, 383));
    EXPECT_FALSE(bitset_contains(s, 382));
}

TEST(Bitset, WordHelpers) {
    struct Row { uint64_t word; int count; int lowest; };
    // A zero word gives 63 as its lowest bit, the same answer as a word with only the top bit set,
    // so a caller that must tell them apart has to test for zero. The last row has bits 20 and 40.
    const Row rows[] = {
        {0, 0, 63},
        {8, 1, 3},
        {1, 1, 0},
        {0x8000000000000000ull, 1, 63},
        {~0ull, 64, 0},
        {0xF0F0F0F0F0F0F0F0ull, 32, 4},
        {0x0000010000100000ull, 2, 20},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.word);
        EXPECT_EQ(bitset_popCount64(r.word), r.count);
        EXPECT_EQ(bitset_lowestBit64(r.word), r.lowest);
    }
}

TEST(Bitset, BoardMasks) {
    bitset_initBoardMasks();
    EXPECT_TRUE(bitset_isEmpty(Mask(0)));
    EXPECT_TRUE(bitset_isEmpty(Mask(1)));  // unlike the PointSet mask of size 1
    EXPECT_EQ(Members(Mask(2)), std::vector<int>({1, 2, 21, 22}));
    Bitset m19 = Mask(19);
    EXPECT_EQ(bitset_count(m19), 361);
    for (int p : {1, 19, 21, 361, 379}) EXPECT_TRUE(bitset_contains(m19, p)) << p;
    // 0, 20, 40 and 380 lie in the gap column; 381 and 383 come after the last board point, 379.
    for (int p : {0, 20, 40, 380, 381, 383}) EXPECT_FALSE(bitset_contains(m19, p)) << p;
    for (int size = 2; size <= 19; ++size) {
        SCOPED_TRACE(size);
        EXPECT_EQ(bitset_count(Mask(size)), size * size);
        // The row step is 20 for every size, so an index means the same point on all boards and a
        // smaller board lies inside a larger one.
        EXPECT_TRUE(bitset_isSubsetOf(Mask(size - 1), Mask(size)));
    }
    // A second call changes nothing.
    bitset_initBoardMasks();
    EXPECT_TRUE(bitset_isEqual(Mask(19), m19));
}

TEST(Bitset, Algebra) {
    const Bitset a = Of({1, 64, 200, 383});
    const Bitset b = Of({64, 65, 383});
    EXPECT_EQ(bitset_count(a), 4);
    EXPECT_TRUE(bitset_intersects(a, b));
    EXPECT_FALSE(bitset_intersects(a, Of({2, 66})));
    EXPECT_EQ(bitset_countIntersection(a, b), 2);
    EXPECT_FALSE(bitset_isSubsetOf(a, b));
    EXPECT_TRUE(bitset_isSubsetOf(Of({64, 383}), a));
    EXPECT_TRUE(bitset_isSupersetOf(a, Of({64, 383})));
    EXPECT_TRUE(bitset_isSubsetOf(Bitset{}, a));
    EXPECT_FALSE(bitset_isEqual(a, b));

    // The operations work in place, so s is set back to a before the next one.
    Bitset s = a;
    bitset_intersectWith(&s, b);
    EXPECT_EQ(Members(s), std::vector<int>({64, 383}));
    s = a;
    bitset_unionWith(&s, b);
    EXPECT_EQ(Members(s), std::vector<int>({1, 64, 65, 200, 383}));
    s = a;
    bitset_xorWith(&s, b);
    EXPECT_EQ(Members(s), std::vector<int>({1, 65, 200}));
    s = a;
    bitset_subtract(&s, b);
    EXPECT_EQ(Members(s), std::vector<int>({1, 200}));
    bitset_clear(&s);
    EXPECT_TRUE(bitset_isEmpty(s));
}

TEST(Bitset, ComplementOnBoard) {
    Bitset s;
    bitset_complementOnBoard(&s, 9);
    EXPECT_TRUE(bitset_isEqual(s, Mask(9)));

    // Points off the board are dropped, on-board members leave.
    s = Of({1, 10, 169, 200});
    bitset_complementOnBoard(&s, 9);
    // 81 points less the two members on the board, 1 and 169 (column 9 of row 9). Point 10 is in
    // column 10 and 200 lies past row 9, so neither lowers the count.
    EXPECT_EQ(bitset_count(s), 79);
    EXPECT_FALSE(bitset_contains(s, 1));
    EXPECT_FALSE(bitset_contains(s, 169));
    EXPECT_FALSE(bitset_contains(s, 10));
    EXPECT_TRUE(bitset_contains(s, 2));
}

TEST(Bitset, Shifts) {
    struct Row { const char* name; bool left; int n; int size; std::vector<int> in, out; };
    // A left shift raises each index by n and a right shift lowers it: 1 moves along a row, 20 to
    // the next row, 19 and 21 diagonally. What lands off the board of the given size is dropped:
    // {1, 19} shifted left by 21 gives 22 and 40, and 40 is in the gap column; on size 5, {4, 5}
    // shifted by 1 gives 5 and 6, and 6 is outside.
    const std::vector<Row> rows = {
        {"right edge runs off", true, 1, 19, {19}, {}},
        {"up from row two", false, 20, 19, {21}, {1}},
        {"up from the top row is lost", false, 20, 19, {5}, {}},
        {"left edge runs off", false, 1, 19, {21}, {}},
        {"down past the last row", true, 20, 9, {161}, {}},
        {"down within the board", true, 20, 9, {141}, {161}},
        {"diagonal down-right", true, 21, 19, {1, 19}, {22}},
        {"diagonal down-left", true, 19, 19, {1, 2}, {21}},
        {"across the word border", true, 1, 19, {63}, {64}},
        {"across the word border down", false, 1, 19, {64}, {63}},
        {"by zero keeps on-board points", true, 0, 19, {0, 1, 379, 383}, {1, 379}},
        {"by 63 across words", true, 63, 19, {1}, {64}},
        {"size limits the result", true, 1, 5, {4, 5}, {5}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Bitset in;
        for (int p : r.in) bitset_add(&in, p);
        Bitset out = Of({7, 8});  // replaced, not added to
        if (r.left)
            bitset_shiftLeft(&out, r.n, r.size, in);
        else
            bitset_shiftRight(&out, r.n, r.size, in);
        EXPECT_EQ(Members(out), r.out);
    }
}

TEST(Bitset, NextBitWalksMembersInOrder) {
    const Bitset s = Of({5, 64, 383});
    // The caller holds the state of the walk: wordIndex -1 with remaining 0 means that no word has
    // been read yet.
    int wordIndex = -1;
    uint64_t remaining = 0;
    std::vector<int> got;
    for (int p; (p = bitset_nextBit(&s, &wordIndex, &remaining)) != -1;) got.push_back(p);
    EXPECT_EQ(got, std::vector<int>({5, 64, 383}));
    // At the end wordIndex rests at 6, one past the last 64-bit word, and a further call returns
    // -1 again.
    EXPECT_EQ(wordIndex, 6);
    EXPECT_EQ(bitset_nextBit(&s, &wordIndex, &remaining), -1);

    const Bitset empty;
    // A new walk needs both variables reset, because they still hold the finished state of the one
    // before.
    wordIndex = -1;
    remaining = 0;
    EXPECT_EQ(bitset_nextBit(&empty, &wordIndex, &remaining), -1);
    EXPECT_EQ(wordIndex, 6);

    const Bitset full = Mask(19);
    wordIndex = -1;
    remaining = 0;
    int count = 0, last = 0;
    for (int p; (p = bitset_nextBit(&full, &wordIndex, &remaining)) != -1; ++count) {
        // Strictly rising indices also rule out a point given twice. Starting last at 0 works
        // because index 0 is on no board.
        EXPECT_GT(p, last);
        last = p;
    }
    EXPECT_EQ(count, 361);
}

TEST(Bitset, NthSetBit) {
    const Bitset s = Of({64, 70});
    EXPECT_EQ(bitset_nthSetBit(0, s), 64);
    EXPECT_EQ(bitset_nthSetBit(1, s), 70);

    const Bitset m = Mask(19);
    int rank = 0;
    for (int p = 0; p < 384; ++p) {
        if (!bitset_contains(m, p)) continue;
        // Points are visited in ascending order, so the number of members already passed is the
        // rank: 21, the first point of row 2, has rank 19.
        ASSERT_EQ(bitset_nthSetBit(rank, m), p) << rank;
        ++rank;
    }
    EXPECT_EQ(bitset_nthSetBit(0, Of({383})), 383);
}

TEST(BitsetDeathTest, NthSetBitBeyondTheMembersStops) {
    // The threadsafe style runs the test binary anew for the dying child instead of going on from
    // a bare fork.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Ranks count from 0, so two members have ranks 0 and 1 and rank 2 is the first one out of
    // range.
    EXPECT_DEATH(bitset_nthSetBit(2, Of({64, 70})), "bitset_nthSetBit");
    EXPECT_DEATH(bitset_nthSetBit(0, Bitset{}), "bitset_nthSetBit");
}
