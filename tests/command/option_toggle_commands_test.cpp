// Option toggles built by command id: flipping and fixed values, check marks, the games
// list's toggle and the library's toggles with their enable tests.
#include <memory>

#include "command_fixture.h"
#include "core/command/command_factory.h"
#include "core/command/library_commands.h"
#include "core/command/option_on_off_cmd.h"
#include "core/settings/option_ids.h"

namespace {

// Performs toggles by command id and compares the option's stored value and the menu's check mark
// with what each case expects. Options do not belong to a tab, so each test writes its start
// values first instead of relying on what an earlier one left. SetUp brings up the base fixture
// and then installs the builders that turn an id into a command. The later tests construct the
// games list's and the library's toggles directly and ask their enable tests on tabs prepared to
// differ in what matters.
class OptionToggleTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        InstallCommandBuilders();
    }
    // Runs the enable test for its check mark only and drops the enabled result. Starting from
    // false means a command that reports no mark counts as unchecked.
    bool Checked(int id, GamesTab* tab) {
        bool checked = false;
        ui->IsCommandIdEnabled(id, tab, false, &checked);
        return checked;
    }
};

// Performing twice is what tells the two sorts apart: a flip goes 0, 1, 0, while a fixed toggle
// stays at its value, as 0, 1, 1 shows for 4261.
TEST_F(OptionToggleTest, FlippingAndFixedValues) {
    struct Case {
        const char* name;
        int id;
        int option;
        int before;
        int after;    // once performed
        int again;    // performed a second time
        bool checkedAfter;
    };
    const Case cases[] = {
        {"a flip, off to on", 4810, 65, 0, 1, 0, true},
        {"a flip, on to off", 4810, 65, 1, 0, 1, false},
        {"fixed on from off", 4261, 229, 0, 1, 1, true},
        {"fixed on from on", 4261, 229, 1, 1, 1, true},
        {"fixed off from on", 4238, 229, 1, 0, 0, true},
        {"the other fixed off", 4278, 229, 1, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetIntOption(c.option, c.before);
        EXPECT_TRUE(ui->PerformCommandId(c.id, nullptr, false)) << "toggles need no tab";
        EXPECT_EQ(GetIntOption(c.option), c.after);
        // Has to be read between the two performs, since a flip's mark changes again with the
        // second.
        EXPECT_EQ(Checked(c.id, nullptr), c.checkedAfter);
        EXPECT_TRUE(ui->PerformCommandId(c.id, nullptr, false));
        EXPECT_EQ(GetIntOption(c.option), c.again);
    }
    // A fixed-off item is checked only while the option is off.
    SetIntOption(229, 1);
    EXPECT_FALSE(Checked(4238, nullptr));
    // Both ids work on option 229, so with one value exactly one of them carries the mark.
    EXPECT_TRUE(Checked(4261, nullptr));
}

// The factory returns the template's instance for option 229, whose name carries the option
// number. The second half covers an option that gets a toggle of another type.
TEST_F(OptionToggleTest, NamesAndAutoReplay) {
    std::unique_ptr<Command> toggle = CreateCommand(4238, nullptr, false);
    ASSERT_NE(toggle, nullptr);
    String8 name;
    toggle->GetName(name);
    EXPECT_STREQ(name.Text(), "ToggleOptionCmd_229");
    EXPECT_TRUE(toggle->KeepsAutoReplay());
    EXPECT_NE(dynamic_cast<OptionOnOffCmd<229>*>(toggle.get()), nullptr);
    // An option the menus do not toggle still gets a working toggle.
    std::unique_ptr<Command> other(NewOptionOnOffCmd(nullptr, 0x48, kOptLibShowGoodBad, false, false));
    EXPECT_EQ(dynamic_cast<OptionOnOffCmd<229>*>(other.get()), nullptr);
    // Set to 0 first, so the 1 below can only come from the command.
    SetIntOption(kOptLibShowGoodBad, 0);
    EXPECT_TRUE(ui->Perform(other.get()));
    EXPECT_EQ(GetIntOption(kOptLibShowGoodBad), 1);
}

TEST_F(OptionToggleTest, FindAllGamesNeedsMoreThanOneVisibleGame) {
    // On for both tabs, so the missing check mark on the first is due to its single game and not
    // to the option.
    SetIntOption(259, 1);
    ProbeTab* one = NewTab();
    Load(one, "(;GN[a];B[aa])");
    FindAllGamesCmd single(one, 0x68);
    EXPECT_FALSE(single.IsEnabled());
    EXPECT_FALSE(single.IsChecked()) << "unchecked while disabled, even with the option on";
    ProbeTab* two = NewTab();
    Load(two, "(;GN[a];B[aa])(;GN[b];B[bb])");
    FindAllGamesCmd both(two, 0x68);
    EXPECT_TRUE(both.IsEnabled());
    EXPECT_TRUE(both.IsChecked());
    // Without a tab there is no list to count, and the command has to cope with the null.
    EXPECT_FALSE(FindAllGamesCmd(nullptr, 0x68).IsEnabled());
    String8 name;
    both.GetName(name);
    EXPECT_STREQ(name.Text(), "FindAllGamesCmd");
}

// The enabled tab is a 13 x 13 board with match 4. The others each break one condition: match 0 on
// a board that is large enough, size 9 with the same match, and a matching tab with both size and
// match in order.
TEST_F(OptionToggleTest, LibraryTogglesNeedARegionSearchOnALargeBoard) {
    ProbeTab* corner = NewTab();
    Load(corner, "(;SZ[13];B[dd])");
    corner->SetMatch(4);
    ProbeTab* whole = NewTab();
    Load(whole, "(;SZ[19];B[dd])");
    whole->SetMatch(0);
    ProbeTab* small = NewTab();
    Load(small, "(;SZ[9];B[cc])");
    small->SetMatch(4);
    ProbeTab* matching = NewTab(kTabMatching);
    Load(matching, "(;SZ[19];B[dd])");
    matching->SetMatch(4);
    struct Case {
        // Held as the base type, so that the row without a tab can be null.
        const char* name;
        GamesTab* tab;
        bool enabled;
    };
    const Case cases[] = {
        {"a corner on 13 x 13", corner, true}, {"the whole board", whole, false}, {"9 x 9", small, false},
        {"the matching tab", matching, false}, {"no tab", nullptr, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LibFollowUpMovesCmd(c.tab, 0x68).IsEnabled(), c.enabled);
        EXPECT_EQ(LibShowContextCmd(c.tab, 0x48).IsEnabled(), c.enabled);
        EXPECT_EQ(LibSortByContextCmd(c.tab, 0x48).IsEnabled(), c.enabled);
    }
    // Built by id, they toggle their options.
    struct Toggle {
        int id;
        int option;
    };
    for (const Toggle& t : {Toggle{4508, kOptLibFollowUpMoves}, Toggle{4257, kOptLibShowContext},
                            Toggle{4258, kOptLibSortByContext}}) {
        SCOPED_TRACE(t.id);
        SetIntOption(t.option, 0);
        // Uses the corner tab, the one on which the loop above found these commands enabled.
        EXPECT_TRUE(ui->PerformCommandId(t.id, corner, false));
        EXPECT_EQ(GetIntOption(t.option), 1);
        EXPECT_TRUE(Checked(t.id, corner));
    }
    // The follow-up toggle asks its enable test.
    EXPECT_FALSE(ui->IsCommandIdEnabled(4508, whole, false, nullptr));
}

}  // namespace
