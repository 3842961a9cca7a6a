/*
 * Checks the tables of 3x3 shapes around an empty point and the functions that fill and query
 * them. A shape is a 16-bit code with own stones in the low byte and opposing stones in the high
 * byte, and there is one bitmap of codes for interior shapes and one for edge shapes. The tests go
 * from the finished tables to the steps that expand a pattern into codes, and then to codes read
 * from real boards. Expected codes are written by hand using the bit order in kBit.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "core/board/playout_patterns.h"
#include "playout_test_support.h"

namespace {

// Cells UL, U, UR, L, R, DL, D, DR as bit positions of the own byte.
constexpr int kBit[8] = {4, 0, 5, 1, 2, 6, 3, 7};

std::unique_ptr<PlayoutPatternTables> BuiltTables() {
    auto tables = std::make_unique<PlayoutPatternTables>();
    BuildPlayoutPatterns(*tables);
    return tables;
}

// Each set bit is one accepted code, so this gives the number of different codes, and a code added
// twice counts once.
int CountBits(const uint64_t* table) {
    int n = 0;
    for (int i = 0; i < PlayoutPatternTables::kWords; ++i) n += std::popcount(table[i]);
    return n;
}

// A code with its cells moved by a symmetry given as the source cell of each position.
unsigned Transformed(unsigned code, const int (&form)[8]) {
    unsigned out = 0;
    // Both colour bytes move by the same rule. With the left-right mirror {2, 1, 0, 4, 3, 7, 6,
    // 5}, code 0x102 (opposing stone above, own stone left) becomes 0x104, since the left cell's
    // bit 1 moves to the right cell's bit 2.
    for (int i = 0; i < 8; ++i) {
        const int from = kBit[form[i]], to = kBit[i];
        out |= ((code >> from) & 1) << to;
        out |= ((code >> (from + 8)) & 1) << (to + 8);
    }
    return out;
}

TEST(PlayoutPatterns, TableSizes) {
    const auto tables = BuiltTables();
    // Two bitmaps of 65536 bits take 8192 bytes each.
    EXPECT_EQ(sizeof(PlayoutPatternTables), 16384u);
    // These totals are exact, so adding, dropping or changing a shape means new numbers here. With
    // 292 codes in both tables, 212 of the 504 edge codes are edge-only.
    EXPECT_EQ(CountBits(tables->interior), 2490);
    EXPECT_EQ(CountBits(tables->edge), 504);
    int both = 0;
    for (int i = 0; i < PlayoutPatternTables::kWords; ++i) both += std::popcount(tables->interior[i] & tables->edge[i]);
    EXPECT_EQ(both, 292);
}

TEST(PlayoutPatterns, KnownCodes) {
    const auto tables = BuiltTables();
    struct Row { const char* name; unsigned code; bool interior; bool edge; };
    // To read a code, split its bytes: 0x130 has own bits 4 and 5 (UL and UR) and opposing bit 0
    // (U), which is X O X.
    const Row rows[] = {
        {"all empty", 0x000, false, false},
        // X O X over an empty row; an edge shape (? O X / ? * x) holds it too.
        {"X O X over an empty row", 0x130, true, true},
        {"the same turned", 0x250, true, true},
        {"O above, X left", 0x102, false, true},
        {"O X O over an empty row", 0x3001, true, true},
        {"X above, O below", 0x801, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(tables->InInterior(r.code), r.interior);
        EXPECT_EQ(tables->InEdge(r.code), r.edge);
    }
}

TEST(PlayoutPatterns, TablesAreClosedUnderTheSymmetries) {
    const auto tables = BuiltTables();
    // The first row holds the four rotations and the second the four reflections. Each entry names
    // the cell that its position takes its stone from.
    const int forms[8][8] = {
        {0, 1, 2, 3, 4, 5, 6, 7}, {5, 3, 0, 6, 1, 7, 4, 2}, {7, 6, 5, 4, 3, 2, 1, 0}, {2, 4, 7, 1, 6, 0, 3, 5},
        {0, 3, 5, 1, 6, 2, 4, 7}, {5, 6, 7, 3, 4, 0, 1, 2}, {7, 4, 2, 6, 1, 5, 3, 0}, {2, 1, 0, 4, 3, 7, 6, 5},
    };
    for (unsigned code = 0; code < 65536; ++code) {
        // This leaves 3^8 = 6561 codes, each tried under all eight forms.
        if ((code & (code >> 8)) != 0) continue;  // a cell cannot hold both colours
        for (const auto& form : forms) {
            const unsigned t = Transformed(code, form);
            ASSERT_EQ(tables->InInterior(code), tables->InInterior(t)) << std::hex << code;
            ASSERT_EQ(tables->InEdge(code), tables->InEdge(t)) << std::hex << code;
        }
    }
}

// A cell is a mask of what it accepts: 1 own, 2 opposing, 4 empty. The number of codes is the
// product of the choices per cell, so a mask of 7 gives three, 6 gives two, and a single 0 makes
// the whole product zero.
TEST(PlayoutPatterns, ExpansionCounts) {
    struct Row { const char* name; PatternCells cells; int codes; };
    const Row rows[] = {
        {"fully given", {1, 2, 1, 4, 4, 4, 4, 4}, 1},
        {"three wildcards", {1, 2, 1, 4, 4, 7, 7, 7}, 27},
        {"two wildcards and two either-ors", {2, 1, 7, 1, 6, 7, 6, 4}, 9 * 4},
        {"a cell that accepts nothing", {0, 1, 1, 1, 1, 1, 1, 1}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto tables = std::make_unique<PlayoutPatternTables>();
        // The last argument picks the table: true for edge, false for interior.
        AddPatternExpanded(*tables, r.cells, true);
        EXPECT_EQ(CountBits(tables->edge), r.codes);
        EXPECT_EQ(CountBits(tables->interior), 0);
    }
    auto tables = std::make_unique<PlayoutPatternTables>();
    AddPatternCode(*tables, {1, 2, 1, 4, 4, 4, 4, 4}, false);
    EXPECT_TRUE(tables->InInterior(0x130));
    // A count of one shows that no turned forms are added at this level; the turned code 0x250
    // would make it two.
    EXPECT_EQ(CountBits(tables->interior), 1);
    EXPECT_EQ(PatternCode({4, 2, 4, 1, 4, 4, 4, 4}), 0x102u);
}

TEST(PlayoutPatterns, InteriorAndEdgeShapesGoToTheirTables) {
    auto interior = std::make_unique<PlayoutPatternTables>();
    AddInteriorPattern(*interior, {1, 2, 1, 4, 4, 7, 7, 7});
    EXPECT_TRUE(interior->InInterior(0x130));
    EXPECT_EQ(CountBits(interior->edge), 0);
    auto edge = std::make_unique<PlayoutPatternTables>();
    // An edge pattern gives five cells, UL, U, UR, L and R, because the lower three lie beyond the
    // edge.
    AddEdgePattern(*edge, {1, 4, 7, 2, 7});  // shape 14: X . ? / O * ? / edge
    EXPECT_EQ(CountBits(edge->interior), 0);
    // X up-left, O left, every other cell empty; and its mirror image.
    EXPECT_TRUE(edge->InEdge(PatternCode({1, 4, 4, 2, 4, 4, 4, 4})));
    EXPECT_TRUE(edge->InEdge(PatternCode({4, 4, 1, 4, 2, 4, 4, 4})));
    // Cells beyond the edge count as empty, so an own stone at down-left rules the shape out.
    EXPECT_FALSE(edge->InEdge(PatternCode({1, 4, 4, 2, 4, 1, 4, 4})));
}

TEST(PlayoutPatterns, MatchOnTheBoard) {
    const auto tables = BuiltTables();
    struct Row { const char* name; const char* diagram; StoneColor color; bool match; unsigned code; };
    const Row rows[] = {
        {"shape 1 for black", ". . . . .\n. X O X .\n. . a . .\n. . . . .\n. . . . .", kBlack, true, 0x130},
        {"the same for white is shape 5", ". . . . .\n. X O X .\n. . a . .\n. . . . .\n. . . . .", kWhite, true, 0x3001},
        {"edge-only shape at an interior point", ". . . . .\n. . O . .\n. X a . .\n. . . . .\n. . . . .", kBlack, true, 0x102},
        {"edge shape on the edge", ". . . . .\n. . . . .\n. . . . .\n. X . . .\nO a . . .", kBlack, true, 0x201},
        {"corner never matches", "a O . . .\nX . . . .\n. . . . .\n. . . . .\n. . . . .", kBlack, false, 0x408},
        {"nothing around", ". . . . .\n. . . . .\n. . a . .\n. . . . .\n. . . . .", kBlack, false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const Diagram d(r.diagram);
        const PlayoutBoard board = BoardFrom(d);
        // The code is seen from the given colour, so asking for white swaps the bytes: 0x130
        // becomes 0x3001. Cells off the board add no bits, as the edge row's 0x201 shows.
        EXPECT_EQ(PlayoutPatternCode(board, d['a'], r.color), r.code);
        // The corner's 0x408 is a reflection of 0x102, which the edge table holds, so it is the
        // corner itself that is refused and not the shape.
        EXPECT_EQ(MatchPlayoutPattern(*tables, board, d['a'], r.color), r.match);
    }
}

TEST(PlayoutPatterns, CornersNeverMatch) {
    const auto tables = BuiltTables();
    std::mt19937 random(3);
    for (int round = 0; round < 300; ++round) {
        PlayoutBoard board(5);
        // Point 1 is the corner, and these are its right, lower and diagonal neighbours. They
        // allow 27 arrangements, drawn at random over 300 rounds.
        for (Point p : {2, 21, 22}) {
            const int c = int(random() % 3);
            if (c != 0) board.PlaceStone(p, c);
        }
        EXPECT_FALSE(MatchPlayoutPattern(*tables, board, 1, kBlack));
        EXPECT_FALSE(MatchPlayoutPattern(*tables, board, 1, kWhite));
    }
}

}  // namespace
