#include <gtest/gtest.h>

#include <vector>

#include "core/base/list.h"
#include "core/base/string8.h"

TEST(String8Coordinates, FindCoordinates) {
    struct Row { const char* text; int size; std::vector<int64_t> points; };
    // D4 on 19 lines is (19 - 4) * 20 + 4 = 304. J is column 9, so j10 gives 9 * 20 + 9 = 189. A
    // repeated point is listed once.
    const Row rows[] = {
        {"D4 and q16", 19, {304, 76}},
        {"xD4 is no coordinate", 19, {}},
        {"D4x neither", 19, {}},
        {"row D20 is off the board", 19, {}},
        {"T19 on a small board", 13, {}},
        {"T19 on a full board", 19, {19}},
        {"ends at C3", 19, {323}},
        {"D4, then D4 again", 19, {304}},
        {"I5 has no column", 19, {}},
        {"j10 after I", 19, {189}},
        {"(A1)", 9, {161}},
        {"D45", 19, {}},
        {"", 19, {}},
        {"A", 19, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        List list;
        list.Append(999);  // the list is cleared first
        EXPECT_EQ(String8(r.text).FindCoordinates(r.size, list), !r.points.empty());
        std::vector<int64_t> got;
        for (int64_t v : list) got.push_back(v);
        EXPECT_EQ(got, r.points);
    }
}

TEST(String8Coordinates, WriteAndReadPoints) {
    String8 s("at ");
    s.AppendPoint(304, 19);
    s.AppendChar(' ');
    s.AppendPoint(382, 19);
    EXPECT_STREQ(s.Text(), "at D4 Pass");

    String8 text(" \n\tD4 q16 !");
    int pos = 0;
    EXPECT_EQ(text.ParsePoint(pos, 19, true, false), 304);
    // Three whitespace characters and two for D4 were consumed.
    EXPECT_EQ(pos, 5);
    int point = 0;
    // A failed read stores 381 but must not step over "q16", which the next call reads.
    EXPECT_FALSE(text.ReadPoint(pos, 19, point, true, false));  // lower case not allowed
    EXPECT_EQ(point, 381);
    EXPECT_TRUE(text.ReadPoint(pos, 19, point, true, true));
    EXPECT_EQ(point, 76);
    EXPECT_EQ(text.ParsePoint(pos, 19, true, true), 381);
}
