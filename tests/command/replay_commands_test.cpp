// Next-move markers, analysis, hints, game modes, auto replay and its speeds, and the
// texts of the guessing statistics and the engine's time.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "command/command_fixture.h"
#include "core/command/analysis_commands.h"
#include "core/command/replay_commands.h"
#include "core/command/status_text_commands.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"

namespace {

// Performs replay, markup, mode, analysis and hint commands, mostly by number through the
// fixture's ui, and reads the effect back from the tab, the options, the node properties and the
// calls the ui recorded. TextOf and Checked ask the ui for what a menu would show: a command's
// text and its check mark. Options and tab modes carry over from one step to the next within a
// test, so the order of the steps matters and the table rows set their starting values first.
class ReplayCommandsTest : public CommandTest {
protected:
    // Expects the command to have a text; an empty one passes here and is left to the caller to
    // compare.
    std::string TextOf(int id, GamesTab* tab = nullptr) {
        String8 text;
        EXPECT_TRUE(ui->CommandTextForId(id, tab, text));
        return text.Text();
    }
    // Starts from false, so a command that sets no mark counts as unmarked. Whether the command is
    // enabled is ignored.
    bool Checked(int id, GamesTab* tab) {
        bool checked = false;
        ui->IsCommandIdEnabled(id, tab, false, &checked);
        return checked;
    }
};

}  // namespace

TEST_F(ReplayCommandsTest, SpeedStepsKeepTheirBoundsAndRounding) {
    struct Case {
        const char* name;
        int delay;
        int speed;
        int expected;
    };
    // The bounds apply before the step as well as after it: 20 is first raised to 100 and then
    // stepped to 200, and 90000 is lowered to 60000 and then stepped to 58000, while 59000 is cut
    // off after its step.
    const Case cases[] = {
        {"slower at 3000 by a fifth", 3000, kReplaySlower, 3600},
        {"slower at 4500 rounds to the step", 4500, kReplaySlower, 5000},
        {"slower at 59000 stops at 60000", 59000, kReplaySlower, 60000},
        {"faster at 100 stays", 100, kReplayFaster, 100},
        {"faster at 12000 by 2000", 12000, kReplayFaster, 10000},
        {"a stored delay below 100 starts at 100", 20, kReplaySlower, 200},
        {"a stored delay above 60000 starts at 60000", 90000, kReplayFaster, 58000},
    };
    GamesTab* tab = NewTab();
    Load(tab, "(;GN[s];B[aa];W[bb])");
    // The rows read and write the delay of the normal speed, so the tab has to stand at speed 1;
    // at another speed the command would step a different option.
    ASSERT_EQ(tab->ReplaySpeed(), 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SteppedReplayDelay(c.delay, c.speed), c.expected);
        // Stored afresh so that a row does not start from the result before it. The command must
        // then reach the same value as the plain function.
        SetIntOption(kOptAutoReplaySpeedNormal, c.delay);
        EXPECT_TRUE(ui->PerformCommandId(c.speed == kReplaySlower ? 4167 : 4166, tab, false));
        EXPECT_EQ(GetIntOption(kOptAutoReplaySpeedNormal), c.expected);
    }
}

TEST_F(ReplayCommandsTest, AStoredSettingOutOfRangeChangesNoOtherOption) {
    SetIntOption(kOptAutoReplaySetting, 9);
    // The option nine places after the slow delay is the one that would change if the stored 9
    // were used as an index unchecked.
    const int before = GetIntOption(kOptAutoReplaySpeedSlow + 9);
    GamesTab* tab = NewTab();
    Load(tab, "(;GN[s];B[aa];W[bb])");
    EXPECT_EQ(tab->ReplaySpeed(), 2);
    // The step from 1000 to 1200 shows that the limited speed 2, and not the stored 9, chose the
    // option to change.
    SetIntOption(kOptAutoReplaySpeedFast, 1000);
    EXPECT_TRUE(ui->PerformCommandId(4167, tab, false));
    EXPECT_EQ(GetIntOption(kOptAutoReplaySpeedSlow + 9), before);
    EXPECT_EQ(GetIntOption(kOptAutoReplaySpeedFast), 1200);
}

TEST_F(ReplayCommandsTest, ASpeedStartsTheReplayAtThatSetting) {
    GamesTab* tab = NewTab();
    Load(tab, "(;GN[s];B[aa];W[bb])");
    // Choosing a speed turns the replay on, moves the tab to speed 0 and saves that number as the
    // setting. The general command 4162 is then marked along with the speed, and performing it
    // stops the replay.
    EXPECT_TRUE(ui->PerformCommandId(4163, tab, false));
    EXPECT_TRUE(tab->AutoReplayOn());
    EXPECT_EQ(tab->ReplaySpeed(), 0);
    EXPECT_EQ(GetIntOption(kOptAutoReplaySetting), 0);
    EXPECT_TRUE(Checked(4163, tab));
    EXPECT_FALSE(Checked(4164, tab));
    EXPECT_TRUE(Checked(4162, tab));
    EXPECT_TRUE(ui->PerformCommandId(4162, tab, false));
    EXPECT_FALSE(tab->AutoReplayOn());
}

TEST_F(ReplayCommandsTest, AutoReplayIsEnabledWhileThereIsANextStep) {
    GamesTab* tab = NewTab();
    Load(tab, "(;GN[e];B[aa])");
    EXPECT_TRUE(ui->IsCommandIdEnabled(4162, tab, false, nullptr));
    // The game has one move, so this selects its last node and leaves no next step within the
    // game.
    tab->Record().SelectNode(tab->Record().CurrentNode()->FirstSon(), true, -1);
    struct Case {
        const char* name;
        int allGames;
        bool enabled;
    };
    for (const Case& c : {Case{"at the end of the game", 0, false}, Case{"with all games", 1, true}}) {
        SCOPED_TRACE(c.name);
        SetIntOption(kOptFindAllGames, c.allGames);
        EXPECT_EQ(ui->IsCommandIdEnabled(4162, tab, false, nullptr), c.enabled);
        EXPECT_EQ(ui->IsCommandIdEnabled(4164, tab, false, nullptr), c.enabled) << "the speeds follow";
    }
}

TEST_F(ReplayCommandsTest, GameModesAndTheirReturn) {
    GamesTab* tab = NewTab();
    Load(tab, "(;GN[m];B[aa];W[bb])");
    ASSERT_EQ(tab->ContestMode(), kModeReplaying);
    // Each step starts from the mode the one before left. 4433 and 4428 go back to the previous
    // mode when performed a second time, while 4431 sets playing again; the first 4428 therefore
    // leaves playing and the second returns to it.
    EXPECT_TRUE(ui->PerformCommandId(4433, tab, false));
    EXPECT_EQ(tab->ContestMode(), kModeGuessing);
    EXPECT_TRUE(Checked(4433, tab));
    EXPECT_TRUE(ui->PerformCommandId(4433, tab, false));
    EXPECT_EQ(tab->ContestMode(), kModeReplaying) << "the previous mode";
    EXPECT_TRUE(ui->PerformCommandId(4431, tab, false));
    EXPECT_EQ(tab->ContestMode(), kModePlaying);
    EXPECT_TRUE(ui->PerformCommandId(4431, tab, false));
    EXPECT_EQ(tab->ContestMode(), kModePlaying) << "playing is set again";
    EXPECT_TRUE(ui->PerformCommandId(4428, tab, false));
    EXPECT_EQ(tab->ContestMode(), kModeReplaying);
    EXPECT_TRUE(ui->PerformCommandId(4428, tab, false));
    EXPECT_EQ(tab->ContestMode(), kModePlaying);
}

TEST_F(ReplayCommandsTest, GuessStatisticsTexts) {
    // Three right and one wrong make 4 guesses, so the shares are 3/4 = 75% and 1/4 = 25%.
    SetIntOption(kOptGuessRight, 3);
    SetIntOption(kOptGuessWrong, 1);
    SetIntOption(kOptGuessNear, 0);
    SetIntOption(kOptGuessSoon, 0);
    struct Case {
        const char* name;
        int id;
        int count;
        int percent;
        const char* text;
    };
    // The percentage is dropped beside a count of 0, but shown alone it is written even when it is
    // 0%.
    const Case cases[] = {
        {"right, both shown", 4395, 1, 1, "3 (75%)"},
        {"wrong, both shown", 4936 + 1, 1, 1, "1 (25%)"},
        {"near is 0: the count alone", 4397, 1, 1, "0"},
        {"percent alone", 4395, 0, 1, "75%"},
        {"percent alone of 0", 4398, 0, 1, "0%"},
        {"count alone", 4396, 1, 0, "1"},
        {"nothing shown", 4395, 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetIntOption(kOptGuessShowCount, c.count);
        SetIntOption(kOptGuessShowPercent, c.percent);
        EXPECT_EQ(TextOf(c.id), c.text);
    }
    // With all four counts at 0 the total is 0 too, and the text must be 0% without dividing by
    // it.
    SetIntOption(kOptGuessRight, 0);
    SetIntOption(kOptGuessWrong, 0);
    SetIntOption(kOptGuessShowCount, 0);
    SetIntOption(kOptGuessShowPercent, 1);
    EXPECT_EQ(TextOf(4395), "0%") << "no guesses yet";
    // The last argument joins near and soon: 1 + 3 = 4 out of a total of 4, hence 100%. Right and
    // wrong must be 0 by now; with 3 and 1 still stored the share would be 50%. The percentage is
    // still switched on from the check before.
    GuessStatCmd nearAndSoon(nullptr, 0, 4397, true);
    SetIntOption(kOptGuessNear, 1);
    SetIntOption(kOptGuessSoon, 3);
    SetIntOption(kOptGuessShowCount, 1);
    String8 text;
    nearAndSoon.GetText(true, text);
    EXPECT_STREQ(text.Text(), "4 (100%)");
}

TEST_F(ReplayCommandsTest, EngineTimeTextAndSetting) {
    SetIntOption(kOptEngineMSec, 3500);
    // 3500 ms is three and a half seconds, and the two escapes are the UTF-8 bytes of the one-half
    // sign. The s can follow directly because it is not a hexadecimal digit.
    EXPECT_EQ(TextOf(375), "3\xC2\xBDs");
    EngineSpeedCmd five(nullptr, kWorksWithoutGame, 5000);
    EXPECT_TRUE(ui->Perform(&five));
    EXPECT_EQ(GetIntOption(kOptEngineMSec), 5000);
    EXPECT_EQ(TextOf(434), "5s");
    // An empty text differs from having none: without a text, TextOf itself would fail.
    EXPECT_EQ(TextOf(4209), "");
    EXPECT_EQ(TextOf(4210), "");
}

TEST_F(ReplayCommandsTest, NextMoveMarkersSetTheMarkupAndItsOptions) {
    struct Case {
        const char* name;
        int id;
        int before;
        int after;
    };
    // The style is a set of bits: 1 for brothers instead of sons, 2 for hidden markers, 4 for
    // capitals. Brothers turns 0 into 5 (1 + 4), hiding turns 1 into 3 and keeps the 1, and the
    // toggle turns 4 into 6.
    const Case cases[] = {
        {"brothers", 4311, 0, 5},
        {"sons", 4309, 5, 0},
        {"hide", 4310, 1, 3},
        {"toggle shows", 4168, 2, 0},
        {"toggle hides", 4168, 4, 6},
    };
    GamesTab* tab = NewTab();
    Load(tab, "(;GN[n];B[aa];W[bb])");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tab->SetMarkupMode(c.before);
        EXPECT_TRUE(ui->PerformCommandId(c.id, tab, false));
        EXPECT_EQ(tab->Record().markupStyle, c.after);
        // The options mirror the bits, the first one inverted: style 5 gives 1, 1, 1 and style 3
        // gives 0, 1, 0.
        EXPECT_EQ(GetIntOption(kOptAutoMarkup), (c.after & 2) == 0 ? 1 : 0);
        EXPECT_EQ(GetIntOption(kOptMarkupAlternate), c.after & 1);
        EXPECT_EQ(GetIntOption(kOptMarkupUppercase), (c.after >> 2) & 1);
        // Once the toggle has hidden the markers, the mark is looked for on the hide command 4310
        // instead.
        EXPECT_TRUE(Checked(c.id == 4168 ? ((c.after & 2) == 0 ? 4168 : 4310) : c.id, tab));
    }
}

TEST_F(ReplayCommandsTest, HidingHiddenMarkersTouchesNothing) {
    GamesTab* tab = NewTab();
    Load(tab, "(;GN[h];B[aa])");
    tab->SetMarkupMode(2);
    // These values contradict style 2, so rewriting the options from the style would turn both to
    // 0 and be noticed. Saving is on so that a needless write would leave ST in the root.
    SetIntOption(kOptAutoMarkup, 1);
    SetIntOption(kOptMarkupAlternate, 1);
    SetIntOption(kOptSaveMarkup, 1);
    EXPECT_TRUE(ui->PerformCommandId(4310, tab, false));
    EXPECT_EQ(tab->Record().markupStyle, 2);
    EXPECT_EQ(GetIntOption(kOptAutoMarkup), 1);
    EXPECT_EQ(GetIntOption(kOptMarkupAlternate), 1);
    EXPECT_FALSE(tab->Record().CurrentNode()->Root()->HasProperty(kIdST));
}

TEST_F(ReplayCommandsTest, MarkupGoesIntoSTOnlyWithSaveMarkup) {
    GamesTab* tab = NewTab();
    Load(tab, "(;GN[st]ST[2];B[aa])");
    Node* root = tab->Record().CurrentNode()->Root();
    SetIntOption(kOptSaveMarkup, 1);
    tab->SetMarkupMode(0);
    // Clears the calls made while setting up, so the one SetDocumentDirty counted below belongs to
    // the command.
    ui->Clear();
    EXPECT_TRUE(ui->PerformCommandId(4311, tab, false));
    int st = -1;
    EXPECT_TRUE(root->TryGetInt(kIdST, st));
    EXPECT_EQ(st, 5);
    EXPECT_EQ(ui->CountOf("SetDocumentDirty"), 1);
    // With saving off, the ST of 5 written above is taken out of the root, not left standing with
    // an outdated style.
    SetIntOption(kOptSaveMarkup, 0);
    EXPECT_TRUE(ui->PerformCommandId(4309, tab, false));
    EXPECT_FALSE(root->HasProperty(kIdST));
}

TEST_F(ReplayCommandsTest, SolvingAndGuessingGiveTheirMarkupBack) {
    GamesTab* solving = NewTab(kTabGames, true);
    Load(solving, "(;GN[p];B[aa];W[bb])");
    solving->SetMarkupMode(2);
    EXPECT_FALSE(ui->IsCommandIdEnabled(4168, solving, false, nullptr));
    EXPECT_TRUE(ui->IsCommandIdEnabled(4310, solving, false, nullptr));
    EXPECT_TRUE(Checked(4310, solving)) << "solve mode hides the next moves";
    EXPECT_FALSE(Checked(4309, solving));
    // Performed on the command object itself, not by number through the ui, which has just
    // reported 4168 as disabled in solve mode. It ends solving and shows the markers, style 0.
    ShowNextMoveCmd toggle(solving, 0x68, 0);
    EXPECT_TRUE(toggle.Perform());
    EXPECT_FALSE(solving->IsSolving());
    EXPECT_EQ(solving->Record().markupStyle, 0);
    EXPECT_TRUE(ui->PerformCommandId(4168, solving, false));
    EXPECT_EQ(solving->Record().markupStyle, 2) << "out of solve mode the toggle flips bit 1";

    GamesTab* guessing = NewTab();
    Load(guessing, "(;GN[g];B[aa];W[bb])");
    guessing->SetMarkupMode(1);
    ASSERT_TRUE(ui->PerformCommandId(4433, guessing, false));
    // Guessing hides the markers by itself, turning style 1 into 2, yet the hide command stays
    // unmarked. Asking for sons then gives 0 and does not end the guessing.
    ASSERT_EQ(guessing->Record().markupStyle, 2);
    EXPECT_FALSE(Checked(4310, guessing));
    EXPECT_TRUE(ui->PerformCommandId(4309, guessing, false));
    EXPECT_EQ(guessing->ContestMode(), kModeGuessing) << "the mode stays";
    EXPECT_EQ(guessing->Record().markupStyle, 0);
}

TEST_F(ReplayCommandsTest, AnalysisWritesVAndTerritoryAndGivesTheNodeBack) {
    struct Case {
        const char* name;
        const char* sgf;
        bool hadV;
    };
    const Case cases[] = {
        {"a node without V", "(;GN[a]SZ[9]KM[6.5];B[ee];W[ce];B[gd];W[cg])", false},
        {"a node with V", "(;GN[a]SZ[9]KM[6.5];B[ee];W[ce];B[gd];W[cg]V[7])", true},
    };
    // The analysis searches until its deadline, as in the application; the frozen test
    // clock would have it run its whole playout cap.
    system.realClock = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GamesTab* tab = NewTab();
        Load(tab, c.sgf);
        Node* node = tab->Record().CurrentNode();
        while (node->FirstSon() != nullptr) node = node->FirstSon();
        tab->Record().SelectNode(node, true, -1);
        int before = 0;
        // TryGetInt reports whether V is there; without it, before is not compared later.
        EXPECT_EQ(node->TryGetInt(kIdV, before), c.hadV);
        ASSERT_TRUE(ui->IsCommandIdEnabled(4153, tab, false, nullptr));
        EXPECT_TRUE(ui->PerformCommandId(4153, tab, false));
        EXPECT_EQ(tab->ContestMode(), kModeAnalysis);
        EXPECT_TRUE(Checked(4241, tab));
        int v = 0;
        EXPECT_TRUE(node->TryGetInt(kIdV, v));
        // Either colour is enough, since a position may give territory to one side alone. V is
        // likewise checked for presence, not value, because the search ends by the real clock.
        EXPECT_TRUE(node->HasProperty(kIdTB) || node->HasProperty(kIdTW)) << "territory written";
        // The same command leaves the analysis. The territory must go, and V must return to its
        // old value, 7 in the second case, or vanish if the node had none.
        EXPECT_TRUE(ui->PerformCommandId(4153, tab, false));
        EXPECT_EQ(tab->ContestMode(), kModeReplaying);
        EXPECT_FALSE(node->HasProperty(kIdTB) || node->HasProperty(kIdTW));
        EXPECT_EQ(node->TryGetInt(kIdV, v), c.hadV);
        if (c.hadV) EXPECT_EQ(v, before);
    }
}

TEST_F(ReplayCommandsTest, HintsAskTheInterfaceWhereAnAnswerIsAllowed) {
    GamesTab* solving = NewTab(kTabGames, true);
    Load(solving, "(;GN[h];B[aa])");
    EXPECT_TRUE(ui->IsCommandIdEnabled(4930, solving, false, nullptr)) << "the node has a son";
    // The same command is refused at the last node while solving, but allowed there in the plain
    // tab below.
    solving->Record().SelectNode(solving->Record().CurrentNode()->FirstSon(), true, -1);
    EXPECT_FALSE(ui->IsCommandIdEnabled(4930, solving, false, nullptr)) << "solving at the end";
    GamesTab* plain = NewTab();
    Load(plain, "(;GN[h];B[aa])");
    plain->Record().SelectNode(plain->Record().CurrentNode()->FirstSon(), true, -1);
    ui->Clear();
    EXPECT_TRUE(ui->PerformCommandId(4930, plain, false));
    EXPECT_EQ(ui->CountOf("ComputeHint"), 1);
    EXPECT_FALSE(ui->IsCommandIdEnabled(4930, nullptr, false, nullptr));
}

TEST_F(ReplayCommandsTest, PlayOneMoveAsksTheInterfaceWithItsThinkingTime) {
    GamesTab* tab = NewTab();
    Load(tab, "(;GN[o]SZ[9];B[ee])");
    // The two times differ, so the recorded call and ThinkingTime each show which option was read.
    SetIntOption(kOptMSecOneMove, 1234);
    SetIntOption(kOptMSecHint, 4321);
    ui->Clear();
    EXPECT_TRUE(ui->PerformCommandId(4154, tab, false));
    EXPECT_EQ(ui->CountOf("PlayOneMove"), 1);
    EXPECT_NE(std::find(ui->calls.begin(), ui->calls.end(), "PlayOneMove(tab,1234)"), ui->calls.end());
    PlayOneMoveCmd hint(tab, 0x20, true);
    ui->Clear();
    EXPECT_TRUE(ui->Perform(&hint));
    EXPECT_EQ(hint.ThinkingTime(), 4321);
    EXPECT_EQ(ui->CountOf("PlayOneMove"), 0) << "the hint flag only reads its time";
}
