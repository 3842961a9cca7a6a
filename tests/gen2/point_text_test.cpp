// Points as texts: engine answers read by the GTP client, vertices it writes, SGF letters.

#include <gtest/gtest.h>

#include <optional>

#include "gen2/point_text.h"

namespace {

using namespace Gen2;

// Checks the conversion between points and texts in both directions. parseMoveText tries whole
// words first, then reads a letter and digits as a vertex or two lower-case letters as SGF;
// gtpVertexText and pointLetters write these forms, and the round trip ties them together. Vertex
// rows count from the bottom and point rows from the top, so D4 on 19 is row 16, column 4: 15 * 20
// + 4 = 304.
struct ParseCase {
    const char* name;
    const char* text;
    int boardSize;
    // Empty when the text must be refused, which differs from a pass, whose point is 382.
    std::optional<int64_t> point;
};

// Words must be tried before letters, or pass would be read as pa, point 16. At most two digits
// count: A123 is A12, row 8, hence 7 * 20 + 1 = 141. A vertex is checked against the grid and not
// the board, so T1 on 9 gives 179 and callers need their own board test.
const ParseCase kParse[] = {
    {"pass word", "pass", 19, 382},
    {"tt is a pass", "tt", 19, 382},
    {"words are case-sensitive", "PASS", 19, std::nullopt},
    {"tenuki", "tenuki", 19, 383},
    {"resign", "resign", 19, 385},
    {"empty text", "", 19, std::nullopt},
    {"a single letter", "a", 19, std::nullopt},
    {"vertex D4 on 19", "D4", 19, 304},
    {"lower-case vertex", "d4", 19, 304},
    {"top-right corner", "T19", 19, 19},
    {"column U is off the grid", "U5", 19, std::nullopt},
    {"row 20 is off the board", "A20", 19, std::nullopt},
    {"a third digit is ignored", "A123", 19, 141},
    {"the letter I reads as H", "I5", 19, 288},
    {"H5 for comparison", "H5", 19, 288},
    {"J is column 9", "J5", 19, 289},
    {"T1 on 9 lies in the grid, not on the board", "T1", 9, 179},
    {"A0 on 9 is row 10", "A0", 9, 181},
    {"SGF corner aa", "aa", 19, 1},
    {"SGF sa", "sa", 19, 19},
    {"SGF as", "as", 19, 361},
    {"SGF ta is column 20", "ta", 19, std::nullopt},
    {"SGF letters are lower case only", "Aa", 19, std::nullopt},
    {"passx is no word but the letters pa", "passx", 19, 16},
    {"text after the vertex is ignored", "D4 extra", 19, 304},
    {"a non-ASCII first scalar", "\xC3\xA4" "1", 19, std::nullopt},
    {"malformed bytes are no letters", "\xFF\xFE", 19, std::nullopt},
    {"a multi-byte second scalar is no digit", "a\xE2\x80\x8B", 19, std::nullopt},
};

TEST(Gen2PointText, ParseMoveText) {
    for (const ParseCase& c : kParse) {
        SCOPED_TRACE(c.name);
        const std::optional<GoPoint> got = parseMoveText(c.text, c.boardSize);
        // Stops the test on a mismatch, so that both values exist when they are read below.
        ASSERT_EQ(got.has_value(), c.point.has_value());
        if (got) {
            EXPECT_EQ(got->pt, *c.point);
        }
    }
}

struct VertexCase {
    const char* name;
    int64_t point;
    int boardSize;
    bool upperCase;
    const char* text;
};

// Column letters leave out I, so column 9 is J and column 19 is T. On a 9 board 81 is row 5 from
// the top, which is also 5 from the bottom.
const VertexCase kVertices[] = {
    {"pass in lower case", 382, 19, false, "pass"},
    {"pass in upper case", 382, 19, true, "PASS"},
    {"top-left corner", 1, 19, true, "A19"},
    {"column 9 skips I", 9, 19, true, "J19"},
    {"bottom-left corner", 361, 19, true, "A1"},
    {"lower-case letters", 304, 19, false, "d4"},
    {"on a 9 board", 81, 9, true, "A5"},
    {"last column of 19", 379, 19, true, "T1"},
};

TEST(Gen2PointText, GtpVertexText) {
    for (const VertexCase& c : kVertices) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gtpVertexText(GoPoint(c.point), c.boardSize, c.upperCase), c.text);
    }
}

TEST(Gen2PointText, EveryBoardPointSurvivesTheVertexRoundTrip) {
    for (int size = 2; size <= 19; ++size) {
        for (int row = 1; row <= size; ++row) {
            for (int column = 1; column <= size; ++column) {
                // Row and column start at 1, with row 1 at the top.
                const GoPoint p = pointAt(row, column);
                for (bool upper : {false, true}) {
                    const std::optional<GoPoint> back = parseMoveText(gtpVertexText(p, size, upper), size);
                    ASSERT_TRUE(back.has_value()) << p.pt << " on " << size;
                    EXPECT_EQ(*back, p) << gtpVertexText(p, size, upper);
                }
                // SGF letters count from the top-left corner, so writing them needs no board size.
                // Columns and rows end at 19, the letter s, so no board point is written as tt,
                // which means a pass.
                const std::optional<GoPoint> fromLetters = parseMoveText(pointLetters(p), size);
                ASSERT_TRUE(fromLetters.has_value());
                EXPECT_EQ(*fromLetters, p);
            }
        }
    }
}

TEST(Gen2PointText, LettersAndMoveDescriptions) {
    EXPECT_EQ(pointLetters(GoPoint(64)), "dd");
    EXPECT_EQ(pointLetters(passPoint), "");
    EXPECT_EQ((GoMove{GoPoint(64), BlackWhite::black}).description(), "B dd");
    // A pass has no letters, so the space after the colour stays at the end of the text.
    EXPECT_EQ((GoMove{passPoint, BlackWhite::black}).description(), "B ");
    EXPECT_EQ((GoMove{GoPoint(1), BlackWhite::white}).description(), "W aa");
    EXPECT_EQ(columnLetter(8, true), 'H');
    EXPECT_EQ(columnLetter(9, false), 'j');
}

}  // namespace
