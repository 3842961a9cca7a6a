// Rotating, mirroring and colour-swapping whole games, written as SGF before and after.

#include <gtest/gtest.h>

#include <string>

#include "core/tree/board_transform.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "record/record_test_support.h"

namespace {

// Row and column (from 0, rows from the top) of the image of (r, k) under each index.
struct Geometry {
    // The number handed to BoardTransform::Rotation, not the position in the table.
    int index;
    const char* name;
    // Both formulas take the old row, the old column and the board size n, and give one coordinate
    // of the image each. They are written out separately from BoardTransform, so they can serve as
    // the expected result.
    int (*row)(int r, int k, int n);
    int (*column)(int r, int k, int n);
};

// On 9 lines the clockwise entry takes (0, 2) to row 2 and column 9 - 1 - 0 = 8: the top row
// becomes the right column.
const Geometry kGeometries[] = {
    {0, "identity", [](int r, int, int) { return r; }, [](int, int k, int) { return k; }},
    {1, "main diagonal", [](int, int k, int) { return k; }, [](int r, int, int) { return r; }},
    {2, "left-right", [](int r, int, int) { return r; }, [](int, int k, int n) { return n - 1 - k; }},
    {3, "clockwise", [](int, int k, int) { return k; }, [](int r, int, int n) { return n - 1 - r; }},
    {4, "top-bottom", [](int r, int, int n) { return n - 1 - r; }, [](int, int k, int) { return k; }},
    {5, "counter-clockwise", [](int, int k, int n) { return n - 1 - k; }, [](int r, int, int) { return r; }},
    {6, "half turn", [](int r, int, int n) { return n - 1 - r; }, [](int, int k, int n) { return n - 1 - k; }},
    {7, "other diagonal", [](int, int k, int n) { return n - 1 - k; }, [](int r, int, int n) { return n - 1 - r; }},
};

// Only the two quarter turns need each other to be undone; the other six symmetries are their own
// inverse. On 9 lines, 3 takes (0, 2) to (2, 8), and 5 takes that back to row 9 - 1 - 8 = 0 and
// column 2.
int InverseIndex(int index) { return index == 3 ? 5 : index == 5 ? 3 : index; }

TEST(BoardRotation, EveryIndexMovesEveryPointAsItsNameSays) {
    // Size 2 is small, but its four corners are enough to tell the eight symmetries apart.
    for (int n : {2, 9, 13, 19}) {
        for (const Geometry& g : kGeometries) {
            SCOPED_TRACE(std::string(g.name) + " on " + std::to_string(n));
            BoardTransform t = BoardTransform::Rotation(g.index, n);
            BoardTransform back = BoardTransform::Rotation(InverseIndex(g.index), n);
            EXPECT_EQ(t.boardSize, n);
            for (int r = 0; r < n; ++r) {
                for (int k = 0; k < n; ++k) {
                    Point p = MakePoint(r, k);
                    Point q = t.Apply(p);
                    ASSERT_EQ(q, MakePoint(g.row(r, k, n), g.column(r, k, n))) << r << "," << k;
                    ASSERT_EQ(back.Apply(q), p);
                }
            }
            // These codes name no point of the board, so a transform has to hand them back as they
            // are; otherwise a pass would turn into a stone.
            for (Point special : {0, kNullPoint, kPass, kTenuki, kSpecialPass, kResign}) {
                EXPECT_EQ(t.Apply(special), special);
            }
        }
    }
    // Index 3 takes the top-left corner to the top-right one; indices wrap modulo 8.
    EXPECT_EQ(BoardTransform::Rotation(3, 13).Apply(1), 13);
    // 11 leaves 3 modulo 8, hence the same corner as above.
    EXPECT_EQ(BoardTransform::Rotation(11, 13).Apply(1), 13);
    // The C++ remainder of -5 by 8 is -5, so a negative index needs lifting into 0 to 7; -5 + 8 is
    // again 3.
    EXPECT_EQ(BoardTransform::Rotation(-5, 13).Apply(1), 13);
}

TEST(BoardRotation, RangesAreSeenFromTheOrigin) {
    // A point is 20 * row + column + 1, so the bottom-right corner (18, 18) is 379. The ranges
    // count steps away from that origin and thus run from 0 to 18 although both steps are
    // negative.
    BoardTransform t = BoardTransform::Rotation(6, 19);  // origin bottom-right, steps -1 and -20
    EXPECT_EQ(t.origin, 379);
    EXPECT_EQ(t.columnLow, 0);
    EXPECT_EQ(t.columnHigh, 18);
    EXPECT_EQ(t.rowLow, 0);
    EXPECT_EQ(t.rowHigh, 18);
    BoardTransform u = BoardTransform::Rotation(3, 9);  // origin top-right, steps 20 and -1
    EXPECT_EQ(u.origin, 9);
    EXPECT_EQ(u.columnLow, 0);
    EXPECT_EQ(u.columnHigh, 8);
    EXPECT_EQ(u.rowLow, 0);
    EXPECT_EQ(u.rowHigh, 8);
}

class TreeTransformTest : public RecordTest {
protected:
    // The game read from `sgf` changed by `change`, as the writer writes it.
    template <class Change>
    std::string Changed(const std::string& sgf, Change change) {
        Node* root = ReadOne(sgf);
        change(root);
        return record_test::WriteText(root);
    }
    // Expected texts go through the same reader and writer as the changed game, so what the writer
    // adds or rearranges shows on both sides and only the game itself is compared.
    std::string Written(const std::string& sgf) { return record_test::WriteText(ReadOne(sgf)); }
};

TEST_F(TreeTransformTest, MovesAndPointPropertiesFollowTheTransform) {
    struct Case {
        const char* name;
        int index;
        const char* before;
        const char* after;
    };
    // SGF writes the column letter first. Under index 3 on 19 lines, [ab] is column 0, row 1; it
    // goes to row 0, column 18 - 1 = 17, written [ra]. In the second case the comment holds "ca",
    // which looks like a point but is text and has to stay.
    const Case cases[] = {
        {"clockwise: moves, stones, labels, marks, lines, passes",
         3,
         "(;SZ[19]AB[ab][cd];B[aa]LB[ac:x]TR[bb];W[]LN[aa:bc](;B[ss])(;W[ab]MA[sa]))",
         "(;SZ[19]AB[ra][pc];B[sa]LB[qa:x]TR[rb];W[]LN[sa:qb](;B[as])(;W[ra]MA[ss]))"},
        {"left-right on 9 lines", 2, "(;SZ[9]AW[ai];B[ca]C[ca stays])", "(;SZ[9]AW[ii];B[ga]C[ca stays])"},
        {"identity", 0, "(;SZ[13];B[ab];W[mm])", "(;SZ[13];B[ab];W[mm])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string turned = Changed(c.before, [&](Node* root) {
            root->TransformTree(BoardTransform::Rotation(c.index, root->BoardSize()));
        });
        EXPECT_EQ(turned, Written(c.after));
    }
}

TEST_F(TreeTransformTest, ASubtreeTurnsAlone) {
    std::string turned = Changed("(;SZ[9];B[aa];W[ab];B[ac])", [](Node* root) {
        // The call starts at W[ab], two levels below the root. B[aa] above it keeps its point,
        // while column a becomes i from there on down.
        root->FirstSon()->FirstSon()->TransformTree(BoardTransform::Rotation(2, 9));
    });
    EXPECT_EQ(turned, Written("(;SZ[9];B[aa];W[ib];B[ic])"));
}

TEST_F(TreeTransformTest, ColourSwapExchangesEverythingButThePlayers) {
    struct Case {
        const char* name;
        const char* before;
        const char* after;
    };
    // The sign of KM and V turns along with the colours, since both are counted from one side. PL
    // is added where the root has no PL and no first son with a move that would show who plays
    // first; in the first case B[cc] shows it and no PL appears.
    const Case cases[] = {
        {"moves, stones, komi, names kept", "(;PB[Kuro]PW[Shiro]KM[6.5]AB[aa]AW[bb];B[cc];W[];B[dd]C[B wins])",
         "(;PB[Kuro]PW[Shiro]KM[-6.5]AW[aa]AB[bb];W[cc];B[];W[dd]C[B wins])"},
        {"first son without a move: White is to play", "(;AB[aa][bb];C[set-up];B[cc])",
         "(;AW[aa][bb]PL[W];C[set-up];W[cc])"},
        {"a game without sons", "(;AB[aa])", "(;AW[aa]PL[W])"},
        {"an explicit PL turns", "(;PL[B]AB[aa];C[x])", "(;PL[W]AW[aa];C[x])"},
        {"times and values", "(;KM[0.5];B[aa]BL[30]V[2.5])", "(;KM[-0.5];W[aa]WL[30]V[-2.5])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Changed(c.before, [](Node* root) { root->SwapColorsInTree(); }), Written(c.after));
    }
}

TEST_F(TreeTransformTest, NodeCountsLeaveTheWholeSubtree) {
    std::string cleared = Changed("(;NN[5];B[aa]NN[4](;W[bb]NN[1])(;W[cc]NN[2];B[dd]))", [](Node* root) {
        // Called on the first son, this clears that node and both variations below it; the root's
        // NN[5] lies outside the subtree and stays.
        root->FirstSon()->RemoveNNInTree();
    });
    EXPECT_EQ(cleared, Written("(;NN[5];B[aa](;W[bb])(;W[cc];B[dd]))"));
}

}  // namespace
