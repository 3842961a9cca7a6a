#include <gtest/gtest.h>

#include <vector>

#include "core/base/list.h"
#include "core/base/string8.h"

TEST(String8Coordinates, FindCoordinates) {
    struct Row { const char* text; int size; std::vector<int64_t> points; };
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
