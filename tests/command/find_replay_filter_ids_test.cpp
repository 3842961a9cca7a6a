// Every id of the find, analysis, replay and filter commands builds its class with the
// flags and values of its row, so that none of them posts "unknown command" (607).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "command/command_fixture.h"
#include "core/command/analysis_commands.h"
#include "core/command/filter_commands.h"
#include "core/command/find_commands.h"
#include "core/command/replay_commands.h"
#include "core/command/status_text_commands.h"
#include "core/settings/option_ids.h"

namespace {

// Lies outside the values the rows expect, of which the lowest is -1, so a command without a value
// cannot be taken for one with 0.
constexpr int kNoValue = -99;

// The constructor value a row gives its command, where the class has one.
int BuiltValue(Command* command) {
    // Each class tells its value through its own getter, so the cast finds the class first. A
    // class not listed here yields kNoValue, and its row has to say so.
    if (auto* c = dynamic_cast<FindAgainCmd*>(command)) return c->Backward() ? 1 : 0;
    if (auto* c = dynamic_cast<ShowNextMoveCmd*>(command)) return c->Mode();
    if (auto* c = dynamic_cast<PlayOneMoveCmd*>(command)) return c->Hint() ? 1 : 0;
    if (auto* c = dynamic_cast<ShowHintCmd*>(command)) return c->HintPoint();
    if (auto* c = dynamic_cast<GameModeCmd*>(command)) return c->Mode();
    if (auto* c = dynamic_cast<AutoSpeedCmd*>(command)) return c->Speed();
    // Two values are packed into one number: the id doubled, plus 1 for the flag. 4395 gives 8790
    // without it and 8791 with it, so one comparison checks both.
    if (auto* c = dynamic_cast<GuessStatCmd*>(command)) return c->CommandId() * 2 + (c->WithSoon() ? 1 : 0);
    if (auto* c = dynamic_cast<EngineSpeedCmd*>(command)) return c->MilliSeconds();
    // Packed the same way: index 3 gives 6, or 7 with force.
    if (auto* c = dynamic_cast<NamedGameFilterCmd*>(command)) return c->Index() * 2 + (c->Force() ? 1 : 0);
    if (auto* c = dynamic_cast<UseFilteredGamesCmd*>(command)) return c->On() ? 1 : 0;
    return kNoValue;
}

// One expected command: the class name it reports, its flags, and its value as BuiltValue encodes
// it, packing included.
struct IdRow {
    int id;
    const char* name;
    uint32_t flags;
    int value;
};

// Different ids may build the same command, as 3464 and 4431 both give mode 1. Not every value
// belongs to the id alone: the 2750 for 375 and 434 is the option the test sets, and the 0 for
// 4509 depends on the state of the tab.
const IdRow kFindReplayFilterRows[] = {
    {4096, "FindAgainCmd", 0x28, 1},
    {4097, "FindAgainCmd", 0x28, 0},
    {4195, "FindAllCmd", 0x08, kNoValue},
    {4273, "FindOnMainLineCmd", 0x48, kNoValue},
    {4274, "FindInVariationsCmd", 0x48, kNoValue},
    {4277, "FindInWholeTreeCmd", 0x48, kNoValue},
    {4323, "FindWhereCmd", 0x48, kNoValue},
    {4168, "ShowNextMoveCmd", 0x68, 0},
    {4310, "ShowNextMoveCmd", 0x68, 1},
    {4309, "ShowNextMoveCmd", 0x68, 2},
    {4311, "ShowNextMoveCmd", 0x68, 3},
    {4153, "AnalyzePositionCmd", 0x60, kNoValue},
    {4241, "AnalyzePositionCmd", 0x60, kNoValue},
    {4339, "AnalyzePositionCmd", 0x60, kNoValue},
    {4154, "PlayOneMoveCmd", 0x20, 0},
    {4930, "ShowHintCmd", 0x20, 381},
    {4428, "ToggleReplayCmd", 0x00, kNoValue},
    {4430, "GameModeCmd", 0x40, 0},
    {3464, "GameModeCmd", 0x40, 1},
    {4431, "GameModeCmd", 0x40, 1},
    {3465, "GameModeCmd", 0x40, 2},
    {4432, "GameModeCmd", 0x40, 2},
    {4307, "GameModeCmd", 0x40, 4},
    {4312, "GameModeCmd", 0x40, 4},
    {4433, "GameModeCmd", 0x40, 4},
    {4047, "GameModeCmd", 0x40, 5},
    {4427, "GameModeCmd", 0x40, 5},
    {3210, "GameModeCmd", 0x40, 6},
    {4425, "GameModeCmd", 0x40, 6},
    {4162, "AutoReplayCmd", 0x60, kNoValue},
    {4163, "AutoSpeedCmd", 0x60, 0},
    {4164, "AutoSpeedCmd", 0x60, 1},
    {4165, "AutoSpeedCmd", 0x60, 2},
    {4166, "AutoSpeedCmd", 0x60, 3},
    {4167, "AutoSpeedCmd", 0x60, -1},
    {4395, "GuessStatCmd", 0x00, 4395 * 2},
    {4396, "GuessStatCmd", 0x00, 4396 * 2},
    {4397, "GuessStatCmd", 0x00, 4397 * 2},
    {4398, "GuessStatCmd", 0x00, 4398 * 2},
    {4936, "GuessStatCmd", 0x00, 4936 * 2},
    {4937, "GuessStatCmd", 0x00, 4937 * 2},
    {4938, "GuessStatCmd", 0x00, 4938 * 2},
    {4939, "GuessStatCmd", 0x00, 4939 * 2},
    {4209, "SearchStatCmd", 0x00, kNoValue},
    {4210, "SearchTimeCmd", 0x00, kNoValue},
    {375, "EngineSpeedCmd", 0x08, 2750},
    {434, "EngineSpeedCmd", 0x08, 2750},
    {4509, "UseFilteredGamesCmd", 0x4c, 0},
    {4510, "FilterAvailCmd", 0x48, kNoValue},
    {4511, "FilterStrengthCmd", 0x48, kNoValue},
    {4513, "FilterFriendsCmd", 0x48, kNoValue},
};

class FindReplayFilterIdsTest : public CommandTest {};

}  // namespace

TEST_F(FindReplayFilterIdsTest, EachIdBuildsItsClassWithItsRow) {
    GamesTab* tab = NewTab();
    Load(tab, "(;GN[g];B[aa];W[bb])");
    // Set before the commands are created, since EngineSpeedCmd already holds these milliseconds
    // when it has been built.
    SetIntOption(kOptEngineMSec, 2750);
    std::vector<IdRow> rows(std::begin(kFindReplayFilterRows), std::end(kFindReplayFilterRows));
    // The twenty ids 4680 to 4699 are regular enough to compute. An even value, index * 2, means
    // that force is off: 4683 has index 3 and expects 6.
    for (int index = 0; index < 20; ++index) rows.push_back({4680 + index, "NamedGameFilterCmd", 0x4c, index * 2});
    // The table has 51 rows and 20 are made here, so adding or dropping a row means changing this
    // number too.
    ASSERT_EQ(rows.size(), 71u);
    for (const IdRow& row : rows) {
        SCOPED_TRACE(row.id);
        std::unique_ptr<Command> command = CreateCommand(row.id, tab, false);
        // ASSERT ends the test on null, as the lines below use the command.
        ASSERT_NE(command, nullptr);
        String8 name;
        command->GetName(name);
        EXPECT_STREQ(name.Text(), row.name);
        EXPECT_EQ(command->Flags(), row.flags);
        EXPECT_EQ(BuiltValue(command.get()), row.value);
    }
}

TEST_F(FindReplayFilterIdsTest, NoneOfTheIdsPostsUnknownCommand) {
    GamesTab* tab = NewTab();
    Load(tab, "(;GN[g];B[aa];W[bb])");
    std::vector<int> ids;
    for (const IdRow& row : kFindReplayFilterRows) ids.push_back(row.id);
    for (int id = 4680; id <= 4699; ++id) ids.push_back(id);
    for (int id : ids) {
        SCOPED_TRACE(id);
        // Analysis searches for a second and a half; the enable test is what menus ask.
        if (id != 4153 && id != 4241 && id != 4339) ui->PerformCommandId(id, tab, false);
        bool checked = false;
        ui->IsCommandIdEnabled(id, tab, false, &checked);
        std::vector<int> alerts;
        TakeAlerts(&alerts);
        // Refusals and other messages do not matter here, and the results of the calls are not
        // looked at; only 607 fails the test.
        EXPECT_EQ(std::count(alerts.begin(), alerts.end(), 607), 0);
    }
}

TEST_F(FindReplayFilterIdsTest, UseFilteredGamesTakesTheOppositeOfItsCheck) {
    GamesTab* tab = NewTab();
    tab->Group().playersFromVisible = false;
    std::unique_ptr<Command> command = CreateCommand(4509, tab, false);
    // The command is built with the state it will switch to: the flag is off, so On() is true,
    // which BuiltValue gives as 1.
    EXPECT_EQ(BuiltValue(command.get()), 1);
}
