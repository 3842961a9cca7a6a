/*
 * Checks how a PointSet is split into parts joined along rows and columns, on boards where the
 * next row is 20 indices on. One group of tests fills a part from a start point, collects the
 * parts that hold given seeds, or tests whether a part is enclosed. The other walks all parts with
 * ConnectedPartIterator: Init finds the first part, Advance the next, and WordIndex reaching 12
 * ends the walk. The hand-made sets share three parts, and random sets then check the general
 * rules.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "core/base/connected_part_iterator.h"
#include "core/base/point_set.h"
#include "point_set_test_util.h"

namespace {

using Points = std::vector<int>;

// Board 9: an L of three stones, a separate pair on the right edge, a lone corner stone.
//   row 1: 1 2 . . . . . . .      -> 1, 2
//   row 2: . 22 . . . . . . 29    -> 22, 29
//   row 3: . . . . . . . . 49     -> 49
//   row 9: . . . . . . . . 169    -> 169
const Points kL = {1, 2, 22};
const Points kPair = {29, 49};
const Points kCorner = {169};

Points Join(std::initializer_list<Points> parts) {
    Points all;
    for (const Points& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

}  // namespace

TEST(ConnectedPart, Fills) {
    const PointSet set = SetOf(Join({kL, kPair, kCorner}));
    struct Row { const char* name; int start; Points part; };
    // The start point always belongs to the result, member or not: 42 lies below 22 and so gives
    // the whole L and itself, while 105 has no neighbour in the set and comes back alone.
    const Row rows[] = {
        {"from a member", 2, {1, 2, 22}},
        {"from the lower end of the pair", 49, {29, 49}},
        {"lone stone", 169, {169}},
        {"from a non-member joining two parts", 42, {1, 2, 22, 42}},  // 42 touches 22
        {"from a non-member touching nothing", 105, {105}},
        {"diagonal does not connect", 28, {28, 29, 49}},           // 28 touches 29 only
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The 5 must vanish: the output is replaced, not added to.
        PointSet out = SetOf({5});
        set.ConnectedPart(r.start, 9, out);
        EXPECT_EQ(Members(out), r.part);

        PointSet extracted = set;
        PointSet part;
        extracted.ExtractConnectedPart(r.start, 9, part);
        EXPECT_EQ(Members(part), r.part);
        // Extraction takes the part out of the set it is called on. A start point that was no
        // member appears in the part, but there is nothing to remove for it.
        EXPECT_EQ(Members(extracted), Members(set - SetOf(r.part)));
    }
}

TEST(ConnectedPart, PartsHolding) {
    const PointSet set = SetOf(Join({kL, kPair, kCorner}));
    struct Row { const char* name; Points seeds; Points parts; };
    // Unlike a start point of ConnectedPart, a seed outside the set counts for nothing: 42 touches
    // the L but does not bring it in. Several seeds in one part give that part once.
    const Row rows[] = {
        {"no seeds", {}, {}},
        {"seeds outside the set", {3, 42, 105}, {}},
        {"one seed in the L", {22}, kL},
        {"seeds in two parts, twice in one", {1, 2, 49}, Join({kL, kPair})},
        {"a seed in every part", {2, 29, 169}, Join({kL, kPair, kCorner})},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Members(set.PartsHolding(SetOf(r.seeds), 9)), Members(SetOf(r.parts)));
    }
}

TEST(ConnectedPart, BoundedBy) {
    // Black L at 1, 2, 22; white stones all around it: 3, 21, 23, 42.
    const PointSet black = SetOf(kL);
    // These are all the neighbours of the L on the board: 21 below 1, 3 beside 2, and 21, 23 and
    // 42 around 22. Without any one of them the part would leak.
    const PointSet white = SetOf({3, 21, 23, 42});
    PointSet out;
    EXPECT_TRUE(black.ConnectedPartBoundedBy(1, 9, white, out));
    EXPECT_EQ(Members(out), kL);

    // Opening one side: the part reaches the empty point 42 and fails.
    const PointSet open = SetOf({3, 21, 23});
    EXPECT_FALSE(black.ConnectedPartBoundedBy(1, 9, open, out));
    // After a failure the output holds only what was filled so far, so the test asks no more than
    // that it has the start point and stays within the black stones.
    EXPECT_TRUE(out.IsIncludedIn(black));
    EXPECT_TRUE(out.Contains(1));

    // A start point that is not a member still belongs to the part and is not a leak.
    EXPECT_TRUE(SetOf({2, 22}).ConnectedPartBoundedBy(1, 9, white, out));
    EXPECT_EQ(Members(out), kL);
}

TEST(ConnectedPart, IsConnected) {
    struct Row { const char* name; Points in; bool connected; };
    // The empty set counts as connected. Points 1 and 22 touch only at a corner, which does not
    // join them.
    const Row rows[] = {
        {"empty", {}, true},
        {"one point", {45}, true},
        {"the L", kL, true},
        {"diagonal pair", {1, 22}, false},
        {"two parts", Join({kL, kPair}), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(SetOf(r.in).IsConnected(9), r.connected);
    }
    EXPECT_TRUE(PointSet::BoardMask(19).IsConnected(19));
}

TEST(ConnectedPartIterator, WalksPartsByLowestMember) {
    const PointSet set = SetOf(Join({kCorner, kPair, kL}));
    ConnectedPartIterator it;
    std::vector<Points> parts;
    // Parts come by their lowest members, here 1, 29 and 169. The index counts 32-bit words, and
    // 12 of them cover the 384 bits, so 12 means that no part is left.
    for (it.Init(set, 9); it.WordIndex() < 12; it.Advance()) parts.push_back(Members(it.Current()));
    EXPECT_EQ(parts, std::vector<Points>({kL, kPair, kCorner}));
    EXPECT_EQ(it.WordIndex(), 12);
    // Advancing past the end is allowed and stays at the end.
    it.Advance();
    EXPECT_EQ(it.WordIndex(), 12);

    // Init starts the same iterator afresh; for an empty set it is at the end at once, with an
    // empty current part.
    it.Init(PointSet(), 9);
    EXPECT_EQ(it.WordIndex(), 12);
    EXPECT_TRUE(it.Current().IsEmpty());

    // A part in the last word only.
    it.Init(SetOf({379}), 19);
    ASSERT_LT(it.WordIndex(), 12);
    // 379 is in word 11, which covers 352 to 383, so the walk must not stop before the last word.
    EXPECT_EQ(Members(it.Current()), Points({379}));
    it.Advance();
    EXPECT_EQ(it.WordIndex(), 12);
}

// On random sets: the parts are connected, disjoint, not touching each other, cover the
// set and come in ascending order of their lowest members.
TEST(ConnectedPartIterator, PartsOfRandomSets) {
    // The fixed seed gives the same sets in every run, so a failure can be repeated.
    std::mt19937 rng(11);
    for (int size : {2, 5, 9, 13, 19}) {
        for (int density : {10, 40, 60}) {
            SCOPED_TRACE(::testing::Message() << "size " << size << " density " << density);
            PointSet set;
            // Density is the percentage of board points taken. The last point of the largest board
            // is 379, hence the bound of 380.
            for (int p = 0; p < 380; ++p)
                if (IsOnBoard(p, size) && int(rng() % 100) < density) set.Add(p);
            PointSet covered;
            // Below every point, so that the first part passes the order check whatever its lowest
            // member.
            Point lastFirst = -1;
            std::vector<PointSet> parts;
            ConnectedPartIterator it;
            for (it.Init(set, size); it.WordIndex() < 12; it.Advance()) {
                const PointSet& part = it.Current();
                ASSERT_TRUE(part.IsConnected(size));
                ASSERT_FALSE(part.Overlaps(covered));
                ASSERT_GT(part.FirstPoint(), lastFirst);
                lastFirst = part.FirstPoint();
                covered |= part;
                // Copied, since the border check below needs all parts after the walk has moved
                // on.
                parts.push_back(part);
            }
            EXPECT_EQ(covered, set);
            for (const PointSet& part : parts) {
                // No neighbour of a part may be in the set; otherwise the part was cut short and
                // its rest came as another part, which the checks for connection and overlap would
                // not notice.
                EXPECT_FALSE(PointSet::InitBorder(part, size).Overlaps(set));
            }
        }
    }
}
