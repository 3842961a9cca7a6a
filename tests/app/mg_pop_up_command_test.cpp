// The new-game pop-ups: what each fills in from the options, which item it selects, and
// what choosing an item stores.
#include <gtest/gtest.h>

#include <QStringList>

#include "app/mg_pop_up_command.h"
#include "app_test_fixture.h"
#include "core/base/hooks.h"
#include "core/base/string8.h"
#include "core/board/go_board_param.h"
#include "core/command/set_option_command.h"
#include "core/command/user_interface.h"
#include "core/settings/option_entries.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/settings/text_lookup.h"
#include "kit/string_bridge.h"

namespace {

// Titles are gathered in index order, so one comparison checks both the entries and their order.
QStringList PopUpItems(const MgPopUpCommand& popUp) {
    QStringList items;
    for (int i = 0; i < popUp.count(); ++i) items.append(popUp.itemText(i));
    return items;
}

// Takes the title from the same lookup by rules number, so the rules test checks which types are
// listed and not their wording.
QString RulesTitleOf(int rules) {
    String8 name;
    RulesName(rules, name);
    return QStringFromString8(name);
}

using PopUpCommandTest = AppTest;

// Each row sets up the engine slots and a stored name, then fills both player pop-ups from them.
// "Human" and "Kovaldi" hold indexes 0 and 1, and named engines follow from 2 in slot order, not
// by alphabet.
TEST_F(PopUpCommandTest, ThePlayersAreHumanTheProgramAndTheNamedEngines) {
    struct Row {
        const char* name;
        std::vector<std::pair<int, const char*>> engines;  // slot, name
        const char* stored;
        QStringList items;
        int selected;
    };
    // The stored name is matched against the titles, and one that matches none falls back to index
    // 0. With "GNU Go" stored, a list holding only Zeta selects 0; with slot 3 unnamed and slot 4
    // named GNU Go, the engine lands at index 2 and is selected.
    const Row rows[] = {
        // Nothing stored, as on fresh settings: a human player, as the game would start.
        {"no engine, no name stored", {}, "", {"Human", "Kovaldi"}, 0},
        {"the name of an engine no longer set up", {{1, "Zeta"}}, "GNU Go", {"Human", "Kovaldi", "Zeta"}, 0},
        {"the stored name selected", {}, "Kovaldi", {"Human", "Kovaldi"}, 1},
        {"an empty name skipped, the next slot listed", {{3, ""}, {4, "GNU Go"}}, "GNU Go",
         {"Human", "Kovaldi", "GNU Go"}, 2},
        {"slots in order", {{0, "Zeta"}, {9, "Alpha"}}, "Human", {"Human", "Kovaldi", "Zeta", "Alpha"}, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // All ten slots are emptied first, because a row names only the slots it uses. Without
        // this, GNU Go from slot 4 would still be listed in the last row.
        for (int slot = 0; slot < 10; ++slot) SetGTPEngine(slot, String8(), String8(), String8());
        for (const auto& [slot, name] : row.engines) {
            SetGTPEngine(slot, String8(name), String8("/usr/games/gnugo"), String8("--mode gtp"));
        }
        for (int id : {MgPopUpCommand::kBlackPlayer, MgPopUpCommand::kWhitePlayer}) {
            SetStringOption(id == MgPopUpCommand::kBlackPlayer ? kOptBlackPlayer : kOptWhitePlayer, String8(row.stored));
            MgPopUpCommand popUp;
            popUp.addItemsForCmd(id);
            EXPECT_EQ(PopUpItems(popUp), row.items);
            EXPECT_EQ(popUp.currentIndex(), row.selected);
        }
    }
    // Storing writes the title and nothing else.
    MgPopUpCommand white;
    // The last row left both stored names at "Human", so index 1 must change White's to "Kovaldi"
    // while Black's stays as the loop left it.
    white.addItemsForCmd(MgPopUpCommand::kWhitePlayer);
    white.setCurrentIndex(1);
    white.saveOptionsForCmd(MgPopUpCommand::kWhitePlayer);
    EXPECT_STREQ(GetStringOption(kOptWhitePlayer).Text(), "Kovaldi");
    EXPECT_STREQ(GetStringOption(kOptBlackPlayer).Text(), "Human");
}

TEST_F(PopUpCommandTest, BoardSizesAndTheStoredSize) {
    MgPopUpCommand popUp;
    popUp.addItemsForCmd(MgPopUpCommand::kBoardSize);
    // One-digit sizes carry two leading blanks, which makes every title seven characters long.
    EXPECT_EQ(PopUpItems(popUp), QStringList({"  6 x 6", "  7 x 7", "  9 x 9", "11 x 11", "13 x 13", "15 x 15",
                                              "17 x 17", "19 x 19"}));
    EXPECT_EQ(popUp.currentText(), "19 x 19") << "the default size";
    struct Row {
        int stored;
        int selected;
    };
    // A size must match an entry exactly: 9 is the third entry, index 2, while 8 and 20 are not
    // offered and give -1 instead of the nearest size.
    for (const Row& row : {Row{9, 2}, Row{6, 0}, Row{8, -1}, Row{20, -1}}) {
        SCOPED_TRACE(row.stored);
        SetIntOption(kOptBoardSize, row.stored);
        MgPopUpCommand sizes;
        sizes.addItemsForCmd(MgPopUpCommand::kBoardSize);
        EXPECT_EQ(sizes.currentIndex(), row.selected);
    }
    // The number is read past the leading blanks; nothing selected stores nothing.
    MgPopUpCommand sizes;
    // The loop ended with 20 stored, so this pop-up starts with nothing selected and the first
    // save has to leave 20 in place.
    sizes.addItemsForCmd(MgPopUpCommand::kBoardSize);
    sizes.saveOptionsForCmd(MgPopUpCommand::kBoardSize);
    EXPECT_EQ(GetIntOption(kOptBoardSize), 20);
    sizes.setCurrentIndex(1);
    sizes.saveOptionsForCmd(MgPopUpCommand::kBoardSize);
    EXPECT_EQ(GetIntOption(kOptBoardSize), 7);
}

TEST_F(PopUpCommandTest, HandicapStoresItsKomi) {
    // 7.5 differs from both the 0.5 of handicap games and the 3.25 set below, so the komi read
    // back shows where it came from.
    SetStringOption(kOptEvenGameKomi, String8("7.5"));
    MgPopUpCommand popUp;
    popUp.addItemsForCmd(MgPopUpCommand::kHandicap);
    // The ten entries stand for handicaps 0 to 9, so here the index is itself the handicap that
    // gets stored.
    ASSERT_EQ(popUp.count(), 10);
    EXPECT_EQ(popUp.currentIndex(), 0) << "the default handicap";
    for (int i = 0; i < popUp.count(); ++i) EXPECT_FALSE(popUp.itemText(i).startsWith("TODO")) << i;
    for (int handicap : {0, 1, 3, 9}) {
        SCOPED_TRACE(handicap);
        // The komi is reset on every pass because handicaps 1, 3 and 9 all give 0.5. Without the
        // reset, a save that forgot the komi would still pass for 3 and 9.
        SetStringOption(kOptKomi, String8("3.25"));
        popUp.setCurrentIndex(handicap);
        popUp.saveOptionsForCmd(MgPopUpCommand::kHandicap);
        EXPECT_EQ(GetIntOption(kOptHandicap), handicap);
        EXPECT_DOUBLE_EQ(GetRealOption(kOptKomi), handicap == 0 ? 7.5 : 0.5);
        MgPopUpCommand again;
        again.addItemsForCmd(MgPopUpCommand::kHandicap);
        EXPECT_EQ(again.currentIndex(), handicap) << "the stored handicap selected";
    }
}

TEST_F(PopUpCommandTest, RulesShowThreeTypesAndStoreTheType) {
    MgPopUpCommand popUp;
    popUp.addItemsForCmd(MgPopUpCommand::kRules);
    // The list order is not the numeric order of the rules: indexes 0, 1 and 2 stand for types 0,
    // 4 and 3.
    EXPECT_EQ(PopUpItems(popUp), QStringList({RulesTitleOf(0), RulesTitleOf(4), RulesTitleOf(3)}));
    EXPECT_EQ(popUp.currentText(), "Simple") << "-1 reads as the first rules";
    // Index 2 must be stored as type 3, and a newly filled pop-up must turn 3 back into index 2.
    // Storing the bare index would fail the first check.
    popUp.setCurrentIndex(2);
    popUp.saveOptionsForCmd(MgPopUpCommand::kRules);
    EXPECT_EQ(GetIntOption(kOptRulesIndex), 3);
    MgPopUpCommand again;
    again.addItemsForCmd(MgPopUpCommand::kRules);
    EXPECT_EQ(again.currentIndex(), 2);
    // Pairs of index and expected rules. The mapping also answers past the three listed entries: 3
    // gives type 1, while 4 and 17 both give 3.
    const int kIndexToRules[][2] = {{0, 0}, {1, 4}, {2, 3}, {3, 1}, {4, 3}, {17, 3}};
    for (const auto& pair : kIndexToRules) EXPECT_EQ(MgPopUpCommand::rulesAtIndex(pair[0]), pair[1]) << pair[0];
}

// A preset's title joins a language text with times that depend on the stored board size. The
// first pop-up is filled at the default size of 19.
TEST_F(PopUpCommandTest, TimePresetsAreTitledForTheStoredSize) {
    MgPopUpCommand popUp;
    popUp.addItemsForCmd(MgPopUpCommand::kTimeSetting);
    ASSERT_EQ(popUp.count(), 5);
    EXPECT_EQ(popUp.currentIndex(), 2) << "the default time setting";
    EXPECT_EQ(popUp.itemText(2), QStringFromString8(GetLangText(1703)) + " (20 min + 20 / 3 min)");
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(popUp.itemText(i).startsWith("TODO")) << i;
    struct Row {
        int size;
        const char* second;
    };
    // Only the main time of the second preset grows with the board, from 3 to 5 to 10 minutes; its
    // "20 / 2 min" part stays the same.
    for (const Row& row : {Row{9, " (3 min + 20 / 2 min)"}, Row{13, " (5 min + 20 / 2 min)"},
                           Row{19, " (10 min + 20 / 2 min)"}}) {
        SCOPED_TRACE(row.size);
        // The size has to be stored before the pop-up is filled, since the titles are made at that
        // moment.
        SetIntOption(kOptBoardSize, row.size);
        MgPopUpCommand time;
        time.addItemsForCmd(MgPopUpCommand::kTimeSetting);
        EXPECT_EQ(time.itemText(1), QStringFromString8(GetLangText(1702)) + row.second);
    }
    // Unlike the rules, the time setting is stored as the plain index.
    popUp.setCurrentIndex(4);
    popUp.saveOptionsForCmd(MgPopUpCommand::kTimeSetting);
    EXPECT_EQ(GetIntOption(kOptTimeSpeed), 4);
}

TEST_F(PopUpCommandTest, SetOptionCommandSetsAndSaves) {
    SetOptionCmd command(nullptr, kWorksWithoutGame, kOptTimeSpeed, 3);
    String8 name;
    UserInterface::Default()->CommandName(&command, name);
    EXPECT_STREQ(name.Text(), "SetOptionCmd_190");
    EXPECT_TRUE(command.KeepsAutoReplay());
    // Performing the command is what sets the option, so the test stops here if that fails.
    ASSERT_TRUE(UserInterface::Default()->Perform(&command));
    EXPECT_EQ(GetIntOption(kOptTimeSpeed), 3);
    // Saved: the settings store holds the value a fresh read gives back.
    EXPECT_EQ(gSystemHooks->GetIntSetting("TimeSpeed", -7), 3);
}

TEST_F(PopUpCommandTest, TitlesAndKomiOfTheHelpers) {
    EXPECT_EQ(MgPopUpCommand::stringForBoardSize(9), "  9 x 9");
    EXPECT_EQ(MgPopUpCommand::stringForBoardSize(10), "10 x 10");
    SetStringOption(kOptEvenGameKomi, String8("6.5"));
    EXPECT_DOUBLE_EQ(MgPopUpCommand::komiForHandicap(0), 6.5);
    EXPECT_DOUBLE_EQ(MgPopUpCommand::komiForHandicap(2), 0.5);
    SetStringOption(kOptEvenGameKomi, String8("none"));
    // "none" is not a number, so the test fixes no value for it and only asks that the helper
    // agree with the option's own reading as a real.
    EXPECT_DOUBLE_EQ(MgPopUpCommand::komiForHandicap(0), GetRealOption(kOptEvenGameKomi));
    // Other ids add and store nothing.
    MgPopUpCommand other;
    other.addItemsForCmd(4800);
    EXPECT_EQ(other.count(), 0);
}

}  // namespace
