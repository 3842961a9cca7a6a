// Scores, score ranges, valued items and their texts; the names of the rule sets.

#include <gtest/gtest.h>

#include "core/base/string8.h"
#include "core/board/go_board_param.h"
#include "core/board/value.h"
#include "core/settings/language_ids.h"
#include "support/scoped_translator.h"

// A bound of -32001 or 32001 counts as open. With both open the estimate is 0, with one open it is
// the other bound, otherwise the middle. The middle of -7 and 0 is -3.5 and comes out as -3,
// toward zero.
TEST(ValueRange, Estimate) {
    const struct {
        int lower, upper, estimate;
    } cases[] = {
        {-32001, 32001, 0}, {10, 32001, 10}, {-32001, 10, 10}, {10, 20, 15}, {-7, 0, -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lower);
        EXPECT_EQ(ValueRange(c.lower, c.upper).Estimate(), c.estimate);
    }
}

TEST(ValueRange, BoundsAndIntersections) {
    ValueRange r(10, 20);
    r.RaiseTo(15);
    EXPECT_EQ(r.lower, 15);
    EXPECT_EQ(r.upper, 20);
    // Lowering to a value under the lower bound pulls that bound down too, so 15..20 becomes
    // 12..12 and not an inverted range.
    r.LowerTo(12);
    EXPECT_EQ(r.lower, 12);
    EXPECT_EQ(r.upper, 12);
    ValueRange a(0, 100);
    // MaxWith and MinWith treat each bound by itself: max(0, 50) and max(100, 80) give 50..100,
    // then min(50, 60) and min(100, 70) give 50..70.
    a.MaxWith(ValueRange(50, 80));
    EXPECT_EQ(a.lower, 50);
    EXPECT_EQ(a.upper, 100);
    a.MinWith(ValueRange(60, 70));
    EXPECT_EQ(a.lower, 50);
    EXPECT_EQ(a.upper, 70);
    ValueRange out;
    EXPECT_TRUE(ValueRange::Intersect(ValueRange(0, 10), ValueRange(5, 20), out));
    EXPECT_EQ(out.lower, 5);
    EXPECT_EQ(out.upper, 10);
    EXPECT_FALSE(ValueRange::Intersect(ValueRange(0, 4), ValueRange(5, 20), out));
    ValueRange open;
    EXPECT_TRUE(open.IntersectWith(ValueRange(-3, 3)));
    EXPECT_EQ(open.lower, -3);
    EXPECT_EQ(open.upper, 3);
}

TEST(ValuedItem, Comparisons) {
    ValuedItem a{1, 0, 40};
    ValuedItem b{2, 0, -8};
    // Player 1 prefers the higher value and player 2 the lower. SameValue ignores the first two
    // fields, so {7, 7, 40} equals a.
    EXPECT_TRUE(a.IsBetterFor(b, 1));
    EXPECT_FALSE(a.IsBetterFor(b, 2));
    EXPECT_TRUE(b.IsBetterFor(a, 2));
    EXPECT_FALSE(a.SameValue(b));
    EXPECT_TRUE(a.SameValue(ValuedItem{7, 7, 40}));
}

namespace {

// The translated texts of the special results, set in a translator of the test's own.
class ValueTexts : public ::testing::Test {
protected:
    void SetUp() override {
        const struct {
            int id;
            const char* text;
        } texts[] = {{3049, "Win"}, {3050, "Capture"}, {3051, "Life"}, {3052, " in ^ moves"}, {3055, "Draw"},
                     {80, "AGA Area"}, {81, "AGA"}, {82, "Japanese"}};
        // The caret in text 3052 marks the place where the number of moves goes.
        for (const auto& t : texts) m_translator->SetText(t.id, String8(t.text), kLanguageEnglish);
    }

    ScopedTranslator m_translator;
};

}  // namespace

TEST_F(ValueTexts, ScoresAndSpecialResults) {
    const struct {
        int value;
        // Steps per point: 104 at unit 16 is 6.5 points, 7 at unit 1 is 7.
        int unit;
        bool roundToHalf;
        bool noPrefix;
        const char* text;
    } cases[] = {
        {104, 16, false, false, "B+6.5"},
        {-104, 16, false, false, "W+6.5"},
        {104, 16, false, true, "6.5"},
        {100, 16, true, false, "B+6.5"},
        {100, 16, false, false, "B+6.3"},
        {3, 16, true, false, "Draw"},
        {3, 16, false, false, "B+0.2"},
        {0, 16, false, false, "Draw"},
        {7, 1, false, false, "B+7"},
        {-7, 1, true, false, "W+7"},
        {32001, 16, false, false, "+8"},
        {-32001, 16, false, false, "-8"},
        {32000, 16, false, false, "B+"},
        {-31232, 16, false, false, "W+Win"},
        {256 * 119 + 1, 16, false, false, "B+Win in 255 moves"},
        {31300, 16, false, true, "Capture in 188 moves"},
        {-31600, 16, false, false, "W+Life in 144 moves"},
        {31999, 16, false, false, "B+"},
        {31998, 16, false, false, "B+ in 2 moves"},
    };
    // Large values carry a move count, the distance up to the next multiple of 256: 31300 lies 188
    // below 31488, and 256 * 119 + 1 lies 255 below 256 * 120. A distance of 0 or 1 prints no
    // count, as with 31232 and 31999. Among ordinary scores 100 / 16 is 6.25, shown as 6.3 or
    // rounded to 6.5, and 3 / 16 rounds to 0 and becomes a draw.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        // ToText replaces what the string holds, while AppendText below adds to it.
        String8 text("old ");
        Value::ToText(c.value, text, c.unit, c.roundToHalf, c.noPrefix);
        EXPECT_STREQ(text.Text(), c.text);
    }
    String8 appended("Result: ");
    Value::AppendText(-104, appended, 16, false, false, false);
    EXPECT_STREQ(appended.Text(), "Result: W+6.5");
}

TEST_F(ValueTexts, Ranges) {
    const struct {
        int lower, upper;
        const char* text;
    } cases[] = {
        {-32001, 104, "[..B+6.5]"},
        {104, 104, "[B+6.5]"},
        {-104, 104, "[W+6.5..B+6.5]"},
        {104, 32001, "[B+6.5..]"},
    };
    // An open bound leaves its side of the dots empty, and equal bounds print as one score.
    for (const auto& c : cases) {
        String8 text;
        ValueRange(c.lower, c.upper).ToText(text, 16, false);
        EXPECT_STREQ(text.Text(), c.text);
    }
    String8 item;
    ValuedItem{0, 0, -40}.ToText(item, 16);
    EXPECT_STREQ(item.Text(), "W+2.5");
}

TEST_F(ValueTexts, RulesNames) {
    const char* names[] = {"Simple", "Japanese", "Chinese", "AGA", "AGA Area", "GOE", "IGS", "NZ", "Simple"};
    // 8 lies past the last rules type and falls back to the name of type 0, so it can't read back
    // as itself.
    for (int rules = 0; rules <= 8; ++rules) {
        String8 text("x");
        RulesName(rules, text);
        EXPECT_STREQ(text.Text(), names[rules]);
        // Each name reads back as its rules type.
        if (rules <= 7) {
            EXPECT_EQ(RulesFromName(text), rules);
        }
    }
}
