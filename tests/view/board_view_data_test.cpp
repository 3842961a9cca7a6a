// The board snapshot of the diagram export: the visible area's flags, the hundreds
// dropped from move numbers, the bounded number read, and the fixed star-point rule.

#include <gtest/gtest.h>

#include <initializer_list>

#include "core/view/board_view_data.h"
#include "core/view/diagram_star_points.h"
#include "view/diagram_test_points.h"

namespace {

using namespace PointFlag;


// Columns and rows count from 1 and both ends of the area belong to it, so a full board is 1 to
// 19.
TEST(BoardViewData, NewObjectShowsTheWholeEmptyBoard) {
    BoardViewData data;
    EXPECT_EQ(data.boardSize(), 19);
    const DiagramArea a = data.Area();
    EXPECT_EQ(a.left, 1);
    EXPECT_EQ(a.right, 19);
    EXPECT_EQ(a.top, 1);
    EXPECT_EQ(a.bottom, 19);
    EXPECT_EQ(data.flagsInView(), 0u);
    EXPECT_EQ(data.hundredsInView(), 0);
}

// The rectangle is given as left, right, top, bottom. Columns 1 to 10 and rows 10 to 19 take in
// (10, 10) and (1, 19), while (11, 10) and (10, 9) miss by one line, so an off-by-one at either
// side adds Square or Cross to the combined flags.
TEST(BoardViewData, FlagsInViewReadsOnlyTheVisibleRectangle) {
    BoardViewData data;
    data.setFlagsAt(DiagramAt(10, 10), Triangle);  // corner of the lower left quarter
    data.setFlagsAt(DiagramAt(11, 10), Square);    // right of it
    data.setFlagsAt(DiagramAt(10, 9), Cross);      // above it
    data.setFlagsAt(DiagramAt(1, 19), Black);
    data.setVisibleViewWithLeft(1, 10, 10, 19);
    EXPECT_EQ(data.flagsInView(), Triangle | Black);
    data.setVisibleViewWithLeft(1, 10, 10, 9);  // bottom above top: nothing
    EXPECT_EQ(data.flagsInView(), 0u);
}

struct HundredsCase {
    const char* name;
    std::initializer_list<const char*> labels;
    int hundreds;
};

// The lowest number sets the result: 250 / 100 = 2 beside 399. 150 and 230 still give 1 although
// they touch two hundreds, but 250 and 450, which lie 200 apart, drop nothing.
const HundredsCase kHundreds[] = {
    {"no numbers", {"A", "B"}, 0},
    {"101, A and 120", {"101", "A", "120"}, 1},
    {"99 and 150", {"99", "150"}, 0},
    {"250 and 399", {"250", "399"}, 2},
    {"250 and 450", {"250", "450"}, 0},
    {"150 to 230", {"150", "230"}, 1},
    {"zero is skipped", {"0", "150"}, 1},
    {"100 keeps all", {"100", "150"}, 0},
    {"a negative number keeps all", {"-5", "150"}, 0},
    // Past int: not a number rather than an overflow.
    {"eleven digits are not a number", {"99999999999", "150"}, 1},
    {"largest int is still a number", {"2147483647"}, 21474836},
};

TEST(BoardViewData, HundredsInView) {
    for (const auto& c : kHundreds) {
        SCOPED_TRACE(c.name);
        BoardViewData data;
        int column = 1;
        for (const char* label : c.labels) data.setStringAt(DiagramAt(column++, 3), String8(label));
        EXPECT_EQ(data.hundredsInView(), c.hundreds);
    }
}

// Counting the 50 at (5, 5) would give 0, as 99 and 150 do above; only the 150 inside columns and
// rows 1 to 4 may decide.
TEST(BoardViewData, HundredsInViewIgnoresNumbersOutsideTheRectangle) {
    BoardViewData data;
    data.setStringAt(DiagramAt(1, 1), String8("150"));
    data.setStringAt(DiagramAt(5, 5), String8("50"));
    data.setVisibleViewWithLeft(1, 4, 1, 4);
    EXPECT_EQ(data.hundredsInView(), 1);
}

struct NumberCase {
    const char* text;
    bool number;
    int value;
};

// The text must be a number from end to end, so a leading space or a trailing letter refuses it.
// The lowest int, -2147483648, is refused although it would fit.
const NumberCase kNumbers[] = {
    {"123", true, 123},  {"0", true, 0},         {"-7", true, -7},          {"", false, 0},
    {"-", false, 0},     {"12a", false, 0},      {" 12", false, 0},         {"2147483647", true, 2147483647},
    {"2147483648", false, 0}, {"99999999999", false, 0}, {"-2147483648", false, 0},
};

TEST(BoardViewData, ReadDiagramNumberIsBounded) {
    for (const auto& c : kNumbers) {
        SCOPED_TRACE(c.text);
        // No row expects -1, so a success that leaves n unwritten fails below. After a refusal n
        // is not checked, and nothing is promised about it.
        int n = -1;
        EXPECT_EQ(ReadDiagramNumber(String8(c.text), n), c.number);
        if (c.number) {
            EXPECT_EQ(n, c.value);
        }
    }
}

TEST(DiagramStarPoints, LinesBySize) {
    const auto lines = [](std::initializer_list<int> ls) {
        unsigned mask = 0;
        for (int l : ls) mask |= 1u << l;
        return mask;
    };
    EXPECT_EQ(DiagramStarPointLines(7), 0u);
    EXPECT_EQ(DiagramStarPointLines(8), lines({3, 6}));
    EXPECT_EQ(DiagramStarPointLines(9), lines({3, 5, 7}));
    EXPECT_EQ(DiagramStarPointLines(11), lines({4, 8}));
    EXPECT_EQ(DiagramStarPointLines(13), lines({4, 7, 10}));
    EXPECT_EQ(DiagramStarPointLines(14), lines({4, 11}));
    EXPECT_EQ(DiagramStarPointLines(15), lines({4, 8, 12}));
    EXPECT_EQ(DiagramStarPointLines(19), lines({4, 10, 16}));
}

// Both coordinates must lie on a mask line: on 19 lines column 4 does and row 5 does not. Size 3
// gets no centre dot, and size 10 is even and has no middle line.
TEST(DiagramStarPoints, StarPointsAndCentres) {
    EXPECT_TRUE(DiagramIsStarPoint(9, DiagramStarPointLines(9), DiagramAt(5, 5)));
    EXPECT_TRUE(DiagramIsStarPoint(19, DiagramStarPointLines(19), DiagramAt(10, 10)));
    EXPECT_FALSE(DiagramIsStarPoint(19, DiagramStarPointLines(19), DiagramAt(4, 5)));
    // Centres that the mask does not hold.
    EXPECT_TRUE(DiagramIsStarPoint(5, DiagramStarPointLines(5), DiagramAt(3, 3)));
    EXPECT_TRUE(DiagramIsStarPoint(11, DiagramStarPointLines(11), DiagramAt(6, 6)));
    EXPECT_FALSE(DiagramIsStarPoint(3, DiagramStarPointLines(3), DiagramAt(2, 2)));
    EXPECT_FALSE(DiagramIsStarPoint(10, DiagramStarPointLines(10), DiagramAt(5, 5)));
}

}  // namespace
