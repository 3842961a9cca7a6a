/*
 * Checks how a rank text becomes a class number, where a flag settles unmarked dan ranks: "3d"
 * gives 3 without it and 7 with it, while "ama" or "pro" in the text overrides the flag.
 */
#include "core/tree/player_rank_class.h"

#include <gtest/gtest.h>

namespace {

TEST(PlayerRankClass, Classes) {
    const struct {
        const char* rank;
        int clear;   // amateur unless marked professional
        int marked;  // professional unless marked amateur
    } cases[] = {
        {"3d", 3, 7},   {"3d ama", 3, 3}, {"3d pro", 7, 7}, {"6d pro", 8, 8}, {"9p", 9, 9}, {"1p", 7, 7},
        {"5p", 8, 8},   {"8p", 9, 9},     {"15k", -15, -15}, {"2 k", -2, -2}, {"", 0, 7},  {"pro", 0, 7},
        {"4x", 0, 7},   {"7 dan", 7, 8},  {"3 d (Ama)", 3, 3},
    };
    // Kyu ranks come out negative and ignore the flag: "15k" gives -15 both times.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rank);
        EXPECT_EQ(RankClassOfText(String8(c.rank), false), c.clear);
        EXPECT_EQ(RankClassOfText(String8(c.rank), true), c.marked);
    }
}

}  // namespace
