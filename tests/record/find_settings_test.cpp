/*
 * Checks how the scope and the text of a search travel between their structs and the option table.
 * Each test starts from a newly registered table, changes options or fields, calls Load or Save,
 * and compares the other side. The options are the only link between the two calls, so saving one
 * object and loading another tests the whole round trip. The right and wrong move switches need
 * extra care, because they also show up as markers at the end of the search text.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/record/find_settings.h"
#include "core/settings/options.h"
#include "support/recording_hooks.h"
#include "support/string8_text.h"

namespace {

class FindSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        options = std::make_unique<Options>();
        options->Register();
    }

    // The hooks are declared before the options, so they are built first and destroyed last.
    RecordingSystemHooks system;
    RecordingFileHooks files{"/resources"};
    RecordingUIHooks ui;
    std::unique_ptr<Options> options;
};

TEST_F(FindSettingsTest, ScopeDefaultsComeFromTheOptionTable) {
    FindScope scope;
    scope.Load();
    EXPECT_FALSE(scope.mainLineOnly);
    EXPECT_FALSE(scope.variationsOnly);
    EXPECT_FALSE(scope.branchFirst);
    EXPECT_TRUE(scope.allGames);
    EXPECT_FALSE(scope.inRange);
    EXPECT_EQ(scope.from, 1);
    EXPECT_EQ(scope.to, 100);
}

TEST_F(FindSettingsTest, ScopeSwitchesReadTheirOwnOptions) {
    // Each switch set alone, so that two options swapped between fields show.
    struct Case {
        int option;
        bool FindScope::*field;
    };
    const Case cases[] = {
        {kOptFindOnMainLine, &FindScope::mainLineOnly},   {kOptFindInVariations, &FindScope::variationsOnly},
        {kOptFindBranchFirst, &FindScope::branchFirst},   {kOptFindInRange, &FindScope::inRange},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        // Any non-zero value is on, yet the field has to come out as a plain true for the
        // comparison below.
        SetIntOption(c.option, 7);  // any non-zero value is on
        FindScope scope;
        scope.Load();
        for (const Case& other : cases) EXPECT_EQ(scope.*(other.field), other.option == c.option);
        // Switched off again so that the next case finds the other three off.
        SetIntOption(c.option, 0);
    }
    // This switch is on by default, so it cannot join the loop above and is tested by turning it
    // off.
    SetIntOption(kOptFindAllGames, 0);
    FindScope scope;
    scope.Load();
    EXPECT_FALSE(scope.allGames);
}

TEST_F(FindSettingsTest, ScopeSavesAndLoadsBack) {
    // The switches alternate, so an option stored from a neighbouring field shows. 10 and 20
    // differ from the defaults 1 and 100.
    FindScope scope{true, false, true, false, true, 10, 20};
    scope.Save();
    EXPECT_EQ(GetIntOption(kOptFindOnMainLine), 1);
    EXPECT_EQ(GetIntOption(kOptFindInVariations), 0);
    EXPECT_EQ(GetIntOption(kOptFindBranchFirst), 1);
    EXPECT_EQ(GetIntOption(kOptFindAllGames), 0);
    EXPECT_EQ(GetIntOption(kOptFindInRange), 1);
    EXPECT_EQ(GetIntOption(kOptFindFromNumber), 10);
    EXPECT_EQ(GetIntOption(kOptFindToNumber), 20);
    // A new object, so these values can only have come through the options.
    FindScope back;
    back.Load();
    EXPECT_TRUE(back.mainLineOnly && !back.variationsOnly && back.branchFirst && !back.allGames && back.inRange);
    EXPECT_EQ(back.from, 10);
    EXPECT_EQ(back.to, 20);
}

TEST_F(FindSettingsTest, SpecLoadsEveryOption) {
    SetIntOption(kOptFindPropID, 106);
    SetStringOption(kOptFindString, String8("joseki"));
    const struct {
        int option;
        bool FindSpec::*field;
    } switches[] = {
        {kOptCaseSensitive, &FindSpec::caseSensitive}, {kOptMatchEmphasis, &FindSpec::matchEmphasis},
        {kOptFindDouble, &FindSpec::doubleEmphasis},   {kOptFindMoveAnnoNext, &FindSpec::inNextMoves},
    };
    // Clearing all four first keeps the result independent of their defaults.
    for (const auto& c : switches) SetIntOption(c.option, 0);
    for (const auto& c : switches) {
        SCOPED_TRACE(c.option);
        SetIntOption(c.option, 1);
        FindSpec spec;
        spec.Load();
        EXPECT_EQ(spec.propertyId, 106);
        EXPECT_EQ(Str(spec.text), "joseki");
        for (const auto& other : switches) EXPECT_EQ(spec.*(other.field), other.option == c.option);
        // Both are off by default; switched on, they would also have added markers to the text.
        EXPECT_FALSE(spec.rightMove);
        EXPECT_FALSE(spec.wrongMove);
        SetIntOption(c.option, 0);
    }
}

// The wrong marker ~ goes before the right marker $, and each is added only where the end of the
// text lacks it. With both on, "abc$" becomes "abc$~$", because its $ has no ~ in front, while
// "abc~$" stays as it is.
TEST_F(FindSettingsTest, SpecLoadMarksRightAndWrongMoveOnTheText) {
    struct Case {
        const char* name;
        const char* stored;
        bool right, wrong;
        const char* loaded;
    };
    const Case cases[] = {
        {"neither", "abc", false, false, "abc"},
        {"both on a plain text", "abc", true, true, "abc~$"},
        {"both, wrong marker already there", "abc~", true, true, "abc~$"},
        {"right only, marker already there", "abc$", true, false, "abc$"},
        {"wrong only", "abc", false, true, "abc~"},
        {"right only on an empty text", "", true, false, "$"},
        {"both, text ends with the right marker", "abc$", true, true, "abc$~$"},
        {"both, text saved with both markers", "abc~$", true, true, "abc~$"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetStringOption(kOptFindString, String8(c.stored));
        SetIntOption(kOptFindRightMove, c.right);
        SetIntOption(kOptFindWrongMove, c.wrong);
        FindSpec spec;
        spec.Load();
        EXPECT_EQ(Str(spec.text), c.loaded);
        EXPECT_EQ(spec.rightMove, c.right);
        EXPECT_EQ(spec.wrongMove, c.wrong);
    }
}

TEST_F(FindSettingsTest, SpecSavesTheTextWithItsSuffix) {
    FindSpec spec;
    spec.propertyId = FindSpec::kTextSearchId;
    // The text already ends with the wrong marker, and Save has to store it unchanged.
    spec.text = String8("tesuji~");
    spec.caseSensitive = true;
    spec.doubleEmphasis = false;
    spec.wrongMove = true;
    spec.Save();
    EXPECT_EQ(GetIntOption(kOptFindPropID), 156);
    EXPECT_EQ(Str(GetStringOption(kOptFindString)), "tesuji~");
    EXPECT_EQ(GetIntOption(kOptCaseSensitive), 1);
    EXPECT_EQ(GetIntOption(kOptFindDouble), 0);
    EXPECT_EQ(GetIntOption(kOptFindWrongMove), 1);
    EXPECT_EQ(GetIntOption(kOptFindRightMove), 0);

    // Loading again does not add a second marker.
    FindSpec back;
    back.Load();
    EXPECT_EQ(Str(back.text), "tesuji~");
    EXPECT_TRUE(back.caseSensitive);
    EXPECT_TRUE(back.wrongMove);
}

}  // namespace
