// The players' names in the toolbar and the default player names of new games.

#include <string>

#include "command/command_fixture.h"
#include "core/command/player_name_commands.h"
#include "core/settings/option_ids.h"

namespace {

using PlayerNameCommandsTest = CommandTest;

// The text starts as "stale", so a GetText that leaves its argument untouched fails the comparison
// instead of passing for a missing name.
std::string PlayerNameText(const Command& cmd) {
    String8 text("stale");
    cmd.GetText(false, text);
    return text.Text();
}

// The SGF gives Black the first move, so the side to move is Black after 0 moves, White after
// B[pd] and Black again after W[dp]. Command 4940 stands for Black and 4941 for White, and exactly
// one of them is checked at each step.
TEST_F(PlayerNameCommandsTest, TheToolbarShowsThePlayersAndChecksTheSideToMove) {
    ProbeTab* tab = NewTab();
    Load(tab, "(;PB[Cho Chikun]PW[Kobayashi Koichi];B[pd];W[dp])");
    std::unique_ptr<Command> black = CreateCommand(4940, tab, false);
    std::unique_ptr<Command> white = CreateCommand(4941, tab, false);
    ASSERT_NE(black, nullptr);
    ASSERT_NE(white, nullptr);
    EXPECT_EQ(black->Flags(), kAsksChecked);
    EXPECT_EQ(PlayerNameText(*black), "Cho Chikun");
    EXPECT_EQ(PlayerNameText(*white), "Kobayashi Koichi");
    struct Step {
        int moves;
        int checkedColor;
    };
    for (const Step& s : {Step{0, 1}, Step{1, 2}, Step{2, 1}}) {
        SCOPED_TRACE(s.moves);
        tab->GoToMoveNumber(s.moves);
        // Both queries share this variable and it is reset only here. At step 0 the first query
        // leaves it true, so the second one has to write false itself for White's button to come
        // out unchecked.
        bool checked = false;
        EXPECT_TRUE(ui->IsCommandIdEnabled(4940, tab, false, &checked));
        EXPECT_EQ(checked, s.checkedColor == 1);
        EXPECT_TRUE(ui->IsCommandIdEnabled(4941, tab, false, &checked));
        EXPECT_EQ(checked, s.checkedColor == 2);
    }
    // Performing is no action.
    EXPECT_FALSE(black->Perform());
    // A tab that does not show player names shows none.
    tab->SetShowPlayers(false);
    EXPECT_EQ(PlayerNameText(*black), "");
    String8 title;
    EXPECT_TRUE(ui->CommandTextForId(4941, tab, title));
    EXPECT_STREQ(title.Text(), "");
}

TEST_F(PlayerNameCommandsTest, DefaultPlayerNames) {
    struct Case {
        const char* name;
        int color;
        const char* stored;
        int engineMSec;
        const char* text;
        int option;
    };
    // 3500 ms is shown as 3½ seconds, the half being the two UTF-8 bytes C2 BD, and 1000 ms as 1s.
    // The thinking time appears only in the rows with the program's name; "Jane" and "Me" go
    // without it.
    const Case cases[] = {
        {"the program's rank goes, its thinking time shows", 2, "Kovaldi/3d", 3500, "Kovaldi (3\xC2\xBDs)",
         kOptWhitePlayer},
        {"any case of the program's name", 1, "kovaldi", 1000, "kovaldi (1s)", kOptBlackPlayer},
        {"a player's rank and alias go", 1, "Jane/5k|jd", 1000, "Jane", kOptBlackPlayer},
        {"the user's own name", 0, "Me|alias", 1000, "Me", kOptPlayer},
    };
    ProbeTab* tab = NewTab();
    Load(tab, "(;GN[new])");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetIntOption(kOptEngineMSec, c.engineMSec);
        SetPlayerNameCmd cmd(tab, 0, c.color, String8(c.stored));
        EXPECT_EQ(SetPlayerNameCmd::OptionOfColor(c.color), c.option);
        ASSERT_TRUE(ui->Perform(&cmd));
        // The option keeps the full text with rank and alias, such as "Jane/5k|jd". The shortening
        // to "Jane" happens only when the command is asked for its text.
        EXPECT_STREQ(GetStringOption(c.option).Text(), c.stored);
        EXPECT_EQ(PlayerNameText(cmd), c.text);
    }
    SetIntOption(kOptEngineMSec, GetIntOptionDefault(kOptEngineMSec));
}

}  // namespace
