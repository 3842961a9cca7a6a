// The 3x3 tables of the playouts: every valid colouring is listed in both tables, so the
// matcher lists every empty neighbour of the last move that is not a board corner.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "gen2/gen2_test_support.h"
#include "gen2/pattern_matcher.h"

namespace {

using namespace Gen2;
using gen2_test::BoardFromDiagram;

std::vector<int64_t> Listed(const PatternMatcher& m, const BitBoard& board, int64_t p, BlackWhite color) {
    const SmallFixedArray list = m.matches(board, GoPoint(p), color);
    return std::vector<int64_t>(list.array, list.array + list.count);
}

TEST(Gen2PatternMatcher, TheBuildListsExactlyTheValidCodes) {
    auto matcher = std::make_unique<PatternMatcher>();
    matcher->build();
    int valid = 0;
    for (uint32_t code = 0; code < 65536; ++code) {
        const bool isValid = ((code & 0xFF) & (code >> 8)) == 0;
        valid += isValid;
        ASSERT_EQ(PatternMatcher::isSet(matcher->centerTable, code), isValid) << code;
        ASSERT_EQ(PatternMatcher::isSet(matcher->edgeTable, code), isValid) << code;
    }
    EXPECT_EQ(valid, 6561);
    PatternMatcher onePass;
    onePass.addAllCodes(false);
    onePass.addAllCodes(true);
    EXPECT_EQ(onePass.centerTable, matcher->centerTable);
    EXPECT_EQ(onePass.edgeTable, matcher->edgeTable);
}

TEST(Gen2PatternMatcher, EveryEmptyNeighbourButCornersIsListed) {
    auto matcher = std::make_unique<PatternMatcher>();
    matcher->build();
    // Last move at 22 on a 5 board: neighbours up 2, left 21, right 23, down 42, then 1
    // (a corner: never listed), 3, 41, 43.
    const BitBoard board = BoardFromDiagram(". . . . .\n. X O . .\n. . X . .\n. . . . .\n. . . . .");
    EXPECT_EQ(Listed(*matcher, board, 22, BlackWhite::black), (std::vector<int64_t>{2, 21, 42, 3, 41}));
    EXPECT_EQ(Listed(*matcher, board, 22, BlackWhite::white), (std::vector<int64_t>{2, 21, 42, 3, 41}));
    EXPECT_EQ(Listed(*matcher, board, 63, BlackWhite::white), (std::vector<int64_t>{62, 64, 83, 42, 44, 82, 84}));
    const BitBoard full = BoardFromDiagram("X O X\nO . O\nX O X");
    EXPECT_TRUE(Listed(*matcher, full, 22, BlackWhite::black).size() == 0);
}

}  // namespace
