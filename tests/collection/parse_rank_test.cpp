/*
 * Checks the codes ParseRank gives to rank texts, and that kyu sort below dan below professional.
 */
#include "core/collection/parse_rank.h"

#include <gtest/gtest.h>

namespace {

struct RankCase {
    const char* text;
    int code;
};

// Kyu counts as -2n, dan as 2n, professional as 20 + 2n, and a plus adds 1: 9p+ is 20 + 18 + 1 =
// 39.
const RankCase kRanks[] = {
    {"", -60},    {"5k", -10}, {"5k+", -9}, {"1d", 2},     {"9d", 18},    {"3p", 26},
    {"30k", -60}, {"10k", -20}, {"5K", 10}, {"0", -60},   {"+", -59},    {"12345k", 2468},
    {"9p+", 39},  {"1 d", 2},
};

TEST(ParseRank, Codes) {
    for (const auto& c : kRanks) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseRank(String8(c.text)), c.code);
    }
}

TEST(ParseRank, OrdersKyuBelowDanBelowProfessional) {
    EXPECT_LT(ParseRank(String8("2k")), ParseRank(String8("1k")));
    EXPECT_LT(ParseRank(String8("1k")), ParseRank(String8("1d")));
    EXPECT_LT(ParseRank(String8("5d")), ParseRank(String8("5d+")));
    EXPECT_LT(ParseRank(String8("9d")), ParseRank(String8("1p")));
}

}  // namespace
