/*
 * Checks that ComparePropertyTexts orders two value texts by the rule belonging to their property
 * id: numbers, ignored case, rank strength or plain bytes. One table feeds one test, which runs
 * each row in both directions and both argument orders.
 */
#include "core/tree/property_text_compare.h"

#include <gtest/gtest.h>

namespace {

constexpr int kGN = 116, kDT = 120, kPB = 122, kPW = 123, kBR = 131, kDI = 150, kEV = 118, kHA = 137;

struct CompareCase {
    const char* name;
    int id;
    const char* a;
    const char* b;
    int order;
};

// "Round 2 game 10" sorts before "Round 2 game 9" because both first numbers are 2 and then byte
// '1' is below '9'. For kHA, "3" follows "a", although bytes alone would give the reverse.
const CompareCase kCases[] = {
    {"game numbers", kGN, "Game 9", "Game 10", -1},
    {"game numbers later in the name", kGN, "Game 1-10", "Game 2-9", -1},
    {"only the first number of a name counts", kGN, "Round 2 game 10", "Round 2 game 9", -1},
    {"equal game numbers fall back to bytes", kGN, "Game 10 a", "Game 10 b", -1},
    {"game names differing before a number", kGN, "Alpha 10", "Beta 9", -1},
    {"name starting with a digit", kGN, "10th game", "9th game", 1},
    {"other texts compare as bytes after the digits", kEV, "Event 9", "Event 10", 1},
    {"numbers at the start of any text", kEV, "2", "10", -1},
    {"zero numbers fall back to bytes", kEV, "0b", "0a", 1},
    {"digit text against letters", kHA, "3", "a", 1},
    {"player names ignore case", kPB, "alpha", "Alpha", 0},
    {"white player names ignore case", kPW, "beta", "ALPHA", 1},
    {"ranks by strength", kBR, "1d", "2k", 1},
    {"professional above amateur", kBR, "1p", "9d", 1},
    {"rank of a player dictionary entry", kDI, "5k", "5k+", -1},
    {"dates by bytes", kDT, "1987-05-03", "1987-5-3", -1},
    {"dates: no number comparison", kDT, "2", "10", 1},
    {"empty text first", kEV, "", "a", -1},
    {"equal texts", kEV, "x", "x", 0},
};

TEST(ComparePropertyTexts, Ascending) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        String8 a(c.a), b(c.b);
        EXPECT_EQ(ComparePropertyTexts(c.id, a, b, true), c.order);
        // Swapping the texts or the direction must flip the sign exactly, so the result has to be
        // -1, 0 or 1 and not just some negative or positive number.
        EXPECT_EQ(ComparePropertyTexts(c.id, b, a, true), -c.order);
        EXPECT_EQ(ComparePropertyTexts(c.id, a, b, false), -c.order);
    }
}

}  // namespace
