/*
 * Checks colour lookup and shading down to exact channel values, so a change of rounding fails as
 * surely as a wrong hue. The role tests write five board-colour options and then ask ColorForRole,
 * which has to follow the options as they stand at the call. Those options are shared by the whole
 * process, so the fixture sets them before and after each of its tests. The index table and the
 * two shading functions depend on their arguments alone and are tested without the fixture.
 */
#include "core/view/colors.h"

#include <gtest/gtest.h>

#include "core/settings/options.h"

namespace {

struct RGB {
    int r, g, b;
};

::testing::AssertionResult IsOpaque(PackedColor c, RGB want) {
    // Alpha is checked with the channels, since a colour with the right hue but alpha 0 would pass
    // a comparison of red, green and blue.
    if (RedOf(c) == want.r && GreenOf(c) == want.g && BlueOf(c) == want.b && AlphaOf(c) == 255)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << RedOf(c) << ", " << GreenOf(c) << ", " << BlueOf(c)
                                         << ", alpha " << AlphaOf(c) << ")";
}

// Sets the board-colour options for one test and puts the defaults back afterwards.
class BoardColours : public ::testing::Test {
protected:
    void SetUp() override { Set(35, 147, 3, 12, 246); }
    void TearDown() override { Set(35, 147, 3, 12, 246); }
    static void Set(int hue, int sat, int dark, int black, int white) {
        SetIntOption(kOptBoardColorHue, hue);
        SetIntOption(kOptBoardColorSat, sat);
        SetIntOption(kOptBoardColorVal, dark);
        SetIntOption(kOptBlackStoneColor, black);
        SetIntOption(kOptWhiteStoneColor, white);
    }
};

// Role 7 can be traced: the value is 255 - 3 = 252, and blue is 252 x (1 - 147 / 255) = 106.7, cut
// to 106. Role 14 is role 7 at four fifths, cut again: 201, 152, 84.
TEST_F(BoardColours, DefaultRolesFollowTheBoardOptions) {
    struct Case {
        int role;
        RGB rgb;
    };
    const Case cases[] = {
        {5, {174, 101, 0}},   {6, {251, 182, 85}},  {7, {252, 191, 106}}, {8, {252, 200, 127}},
        {9, {254, 236, 212}}, {14, {201, 152, 84}}, {10, {251, 182, 85}}, {17, {252, 191, 106}},
        {16, {252, 200, 127}}, {2, {12, 12, 12}},   {3, {246, 246, 246}}, {1, {255, 255, 255}},
        {24, {255, 0, 0}},    {49, {64, 156, 249}}, {50, {64, 156, 249}}, {53, {184, 204, 236}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.role);
        EXPECT_TRUE(IsOpaque(ColorForRole(c.role, false, false), c.rgb));
    }
}

// 53 is the highest role in the table above, so 54 tests the first number past it.
TEST_F(BoardColours, UnknownRolesAreOpaqueBlack) {
    for (int role : {0, 54, -1, 1000}) {
        SCOPED_TRACE(role);
        EXPECT_EQ(ColorForRole(role, false, false), 0xff000000u);
    }
}

// Without saturation the three channels are equal, and they keep the red of the default table for
// these roles: 252, 174 and 254. Saturation therefore does not touch the brightness.
TEST_F(BoardColours, GreyBoardWhenSaturationIsZero) {
    Set(35, 0, 3, 12, 246);
    EXPECT_TRUE(IsOpaque(ColorForRole(7, false, false), {252, 252, 252}));
    EXPECT_TRUE(IsOpaque(ColorForRole(5, false, false), {174, 174, 174}));
    EXPECT_TRUE(IsOpaque(ColorForRole(9, false, false), {254, 254, 254}));
}

TEST_F(BoardColours, SaturationAndDarknessAreCapped) {
    Set(0, 255, 255, 12, 246);
    EXPECT_TRUE(IsOpaque(ColorForRole(7, false, false), {0, 0, 0}));
    Set(0, 255, 0, 12, 246);
    // deep board: 8 x 255 / 7 caps at 255, so the red hue is fully saturated
    EXPECT_TRUE(IsOpaque(ColorForRole(6, false, false), {255, 0, 0}));
}

// 360 comes round to red, but -60 is also red and not the magenta of 300, so negative hues do not
// wrap. Hue 90 lies halfway from yellow to green: 255 / 2 is cut to 127.
TEST_F(BoardColours, HueSectors) {
    struct Case {
        int hue;
        RGB rgb;
    };
    // S = 255, D = 0: the board family is the pure hue at full value
    const Case cases[] = {
        {0, {255, 0, 0}},     {60, {255, 255, 0}}, {120, {0, 255, 0}}, {180, {0, 255, 255}},
        {240, {0, 0, 255}},   {300, {255, 0, 255}}, {360, {255, 0, 0}}, {-60, {255, 0, 0}},
        {90, {127, 255, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hue);
        Set(c.hue, 255, 0, 12, 246);
        EXPECT_TRUE(IsOpaque(ColorForRole(7, false, false), c.rgb));
    }
}

// 296 and 712 leave 40 and 200 after the multiples of 256 are taken off; they are not capped at
// 255.
TEST_F(BoardColours, StoneGreysTakeTheLowByte) {
    Set(35, 147, 3, 256 + 40, 512 + 200);
    EXPECT_TRUE(IsOpaque(ColorForRole(2, false, false), {40, 40, 40}));
    EXPECT_TRUE(IsOpaque(ColorForRole(3, false, false), {200, 200, 200}));
}

// Lightening moves a channel a third of the way to 255 (0 becomes 85), darkening keeps four fifths
// (255 becomes 204). With both set, lightening comes first: white stays 255 and ends at 204, where
// the other order would give 221.
TEST_F(BoardColours, LightenAndDarken) {
    EXPECT_TRUE(IsOpaque(ColorForRole(1, true, true), {204, 204, 204}));
    EXPECT_TRUE(IsOpaque(ColorForRole(24, true, false), {255, 85, 85}));
    EXPECT_TRUE(IsOpaque(ColorForRole(24, false, true), {204, 0, 0}));
    // role 14 is always darkened, but only once
    EXPECT_EQ(ColorForRole(14, false, true), ColorForRole(14, false, false));
    EXPECT_TRUE(IsOpaque(ColorForRole(0, true, false), {85, 85, 85}));
}

// 8 and 9 lie between valid indices and still get the default colour, the same as numbers outside
// the table.
TEST(ColorForIndex, FixedTableAndDefault) {
    EXPECT_TRUE(IsOpaque(ColorForIndex(1), {195, 217, 250}));
    EXPECT_TRUE(IsOpaque(ColorForIndex(13), {63, 50, 41}));
    EXPECT_TRUE(IsOpaque(ColorForIndex(23), {103, 200, 239}));
    for (int index : {0, 24, -3, 8, 9}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(ColorForIndex(index), 0xffecccb8u);
    }
}

// The factor is the share taken away or added: 0.0 changes nothing. Darkening is more than scaling
// the channels: 252 is halved to 126, but 191 and 106 end at 87 and 37, below their halves,
// because the colour grows more saturated.
TEST(ShiftedColours, DarkenAndLighten) {
    struct Case {
        const char* name;
        PackedColor in;
        bool darken;
        double factor;
        RGB out;
    };
    const Case cases[] = {
        {"grey darkened to half", PackRGBA(200, 200, 200), true, 0.5, {100, 100, 100}},
        {"black lightened by half", PackRGBA(0, 0, 0), false, 0.5, {127, 127, 127}},
        {"white darkened not at all", PackRGBA(255, 255, 255), true, 0.0, {255, 255, 255}},
        {"red darkened", PackRGBA(255, 0, 0), true, 0.5, {127, 0, 0}},
        {"red lightened", PackRGBA(255, 0, 0), false, 0.5, {255, 127, 127}},
        {"board darkened by shade 10", PackRGBA(252, 191, 106), true, 0.5, {126, 87, 37}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PackedColor got = c.darken ? DarkenColor(c.in, c.factor) : LightenColor(c.in, c.factor);
        EXPECT_TRUE(IsOpaque(got, c.out));
    }
}

TEST(ShiftedColours, ResultIsOpaqueWhateverTheInputAlpha) {
    EXPECT_EQ(AlphaOf(DarkenColor(PackRGBA(10, 20, 30, 0), 0.2)), 255);
    EXPECT_EQ(AlphaOf(LightenColor(PackRGBA(10, 20, 30, 7), 0.2)), 255);
}

}  // namespace
