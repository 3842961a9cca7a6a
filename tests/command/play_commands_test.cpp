// Play commands: resigning, passing, taking back moves and the clock titles.

#include "command/command_fixture.h"
#include "core/board/point.h"
#include "core/command/play_commands.h"
#include "core/engine/player_factory.h"
#include "core/settings/option_ids.h"
#include "core/tree/step_direction.h"

namespace {

// Loads short records into a tab, moves to a chosen node and lets play commands act on it, by id
// or as objects built on the spot. The effects are read from three places: the root's properties,
// the tab's contest mode and the record's clock with its list of games in play. The command acts
// on the current node, so selecting it comes before performing. Tests that start a clock in a loop
// stop it again before the next case.
class PlayCommandsTest : public CommandTest {
protected:
    ProbeTab* TabWith(const std::string& sgf) {
        ProbeTab* tab = NewTab();
        Load(tab, sgf);
        return tab;
    }
    static Node* Current(GamesTab* tab) { return tab->Record().CurrentNode(); }
    // The result is stored at the root, so it is found from whatever node is current.
    static std::string Result(GamesTab* tab) {
        String8 text;
        Current(tab)->Root()->GetText(kIdRE, text);
        return text.Text();
    }
};

// The side to move is the one that resigns: after B[aa] it is White's turn, so the result is B+R.
// A result already in the record is kept, but the resignation is still added as a node.
TEST_F(PlayCommandsTest, ResignWritesTheWinnerUnlessAResultExists) {
    struct Case {
        const char* name;
        const char* sgf;
        const char* expected;
    };
    const Case cases[] = {
        {"Black to play", "(;GN[a];B[aa];W[bb])", "W+R"},
        {"White to play", "(;GN[a];B[aa])", "B+R"},
        {"result kept", "(;GN[a]RE[B+3.5];B[aa])", "B+3.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTab* tab = TabWith(c.sgf);
        // Goes to the last move first, since the side to move follows from the current node.
        tab->Record().SelectNode(Current(tab)->Step(kStepEndOfMainLine), true, -1);
        // Remembered before the command, which makes its own new node current.
        Node* last = Current(tab);
        ResignCmd resign(tab, kAsksEnabled, false, false, true);
        EXPECT_TRUE(ui->Perform(&resign));
        EXPECT_EQ(Result(tab), c.expected);
        EXPECT_EQ(Current(tab)->Father(), last);
        EXPECT_EQ(Current(tab)->MovePoint(), kResign);
        EXPECT_EQ(tab->ContestMode(), kModeReplaying);
    }
}

// On a 19 x 19 board tt stands for a pass, so the record ends with two passes in a row and the
// game is over there.
TEST_F(PlayCommandsTest, TenukiIsAlwaysEnabledPassNotOnceTheGameIsOver) {
    ProbeTab* tab = TabWith("(;GN[a];B[aa];W[bb];B[tt];W[tt])");
    tab->Record().SelectNode(Current(tab)->Step(kStepEndOfMainLine), true, -1);
    ASSERT_TRUE(tab->Record().IsGameOver());
    EXPECT_FALSE(ui->IsCommandIdEnabled(4080, tab, false, nullptr));
    EXPECT_TRUE(ui->IsCommandIdEnabled(4071, tab, false, nullptr));
    // Back at the first move no pass has been played yet, so 4080 is available again, although the
    // game goes on below this node.
    tab->Record().SelectNode(Current(tab)->Root()->FirstSon(), true, -1);
    EXPECT_TRUE(ui->IsCommandIdEnabled(4080, tab, false, nullptr));
    EXPECT_TRUE(ui->PerformCommandId(4080, tab, false));
    EXPECT_EQ(Current(tab)->MovePoint(), kPass);
}

// Each disabled row has its own reason: nothing to take back at the root, later nodes that hang on
// the move, and a leaf that holds a comment but no move.
TEST_F(PlayCommandsTest, TakingBackIsDisabledAtTheRootAtASonAndWithoutAMove) {
    ProbeTab* tab = TabWith("(;GN[a];B[aa](;W[bb];C[no move])(;W[cc]))");
    Node* root = Current(tab)->Root();
    Node* move = root->FirstSon();
    struct Case {
        const char* name;
        Node* node;
        bool enabled;
    };
    const Case cases[] = {
        {"root", root, false},
        {"node with sons", move, false},
        {"node without a move", move->FirstSon()->FirstSon(), false},
        {"last move", move->NthSon(2), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tab->Record().SelectNode(c.node, true, -1);
        EXPECT_EQ(ui->IsCommandIdEnabled(4629, tab, false, nullptr), c.enabled);
    }
}

// In overtime the title adds the time per move: 300000 ms are 5:00, and shared by 10 moves that
// makes 30s. The 3909000 ms of main time are 3600 + 300 + 9 seconds, shown as 1:05:09. Exactly -1
// stands for no clock and gives no title, while another negative time is shown as (0:00).
TEST_F(PlayCommandsTest, ClockTitles) {
    ProbeTab* tab = TabWith("(;GN[a];B[aa])");
    KvTimeRecord& clock = tab->Record().clock;
    struct Case {
        const char* name;
        int milliseconds;
        int overtimeMoves;
        const char* expected;
    };
    const Case cases[] = {
        {"overtime", 300000, 10, " 5:00 / 10 = 30s"},
        {"main time", 3909000, 0, " 1:05:09"},
        {"no clock", -1, 0, ""},
        {"out of time", -5000, 0, " (0:00)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock.timeLeft[0] = c.milliseconds;
        clock.overtimeMovesLeft[0] = c.overtimeMoves;
        // The command's own time arguments are zeros; the title comes from the record's clock set
        // just above.
        SetTimeLeftCmd title(tab, 0, 1, 0, 0, 0, 0, true);
        String8 text;
        title.GetText(true, text);
        EXPECT_EQ(std::string(text.Text()), c.expected);
    }
}

// Compares the whole written record, so a change to any property in it would show, not just one to
// BL or WL. The menu items' return values do not matter here.
TEST_F(PlayCommandsTest, TheClockMenuItemsChangeNoTime) {
    ProbeTab* tab = TabWith("(;GN[a]BL[300]WL[200];B[aa])");
    tab->Record().SelectNode(Current(tab)->FirstSon(), true, -1);
    std::string before = record_test::WriteText(Current(tab)->Root());
    ui->PerformCommandId(4942, tab, false);
    ui->PerformCommandId(4943, tab, false);
    EXPECT_EQ(record_test::WriteText(Current(tab)->Root()), before);

    SetTimeLeftCmd set(tab, 0, 1, 120, 60, 5, 2, false);
    EXPECT_TRUE(ui->Perform(&set));
    EXPECT_EQ(Current(tab)->Root()->GetInt(kIdOM), 5);
    // The last number given to the command is in minutes: 2 * 60000 = 120000 ms. The 5 goes into
    // OM unchanged.
    EXPECT_EQ(Current(tab)->Root()->GetInt(kIdOP), 120000);
}

}  // namespace

namespace {

// Resuming is offered until the game is in play and refused afterwards. Clock state 1 means
// running and 0 stopped, so adjourning has to bring the state back to 0 and empty the list of
// games in play.
TEST_F(PlayCommandsTest, ResumingPutsTheGameInPlayAndStartsTheClock) {
    ProbeTab* tab = TabWith("(;GN[a]PB[me]PW[you];B[aa])");
    EXPECT_TRUE(ui->IsCommandIdEnabled(4079, tab, false, nullptr));
    EXPECT_TRUE(ui->PerformCommandId(4079, tab, false));
    EXPECT_EQ(tab->ContestMode(), kModePlaying);
    EXPECT_EQ(tab->Record().clock.GetClockState(), 1);
    EXPECT_TRUE(tab->Record().GamesInPlay().Contains(Current(tab)->Root()));
    EXPECT_FALSE(ui->IsCommandIdEnabled(4079, tab, false, nullptr));
    // No colour is the program's: Black, to move, may play at once, and adjourning is
    // offered; it ends the game's play.
    AdjournCmd adjourn(tab, 0);
    EXPECT_EQ(tab->Record().ToPlay(), 1);
    EXPECT_TRUE(tab->Record().CanPlayMove(MakePoint(2, 2), 1, false));
    EXPECT_TRUE(adjourn.IsEnabled());
    EXPECT_TRUE(ui->Perform(&adjourn));
    EXPECT_EQ(tab->Record().clock.GetClockState(), 0);
    EXPECT_TRUE(tab->Record().GamesInPlay().IsEmpty());
}

}  // namespace

namespace {

// A colour given to the program gets a kind other than 0, a name that belongs to that kind, and a
// clock. A name that already stands for a kind is kept, as "Mirror" is. With neither colour taken,
// the game is not put in play.
TEST_F(PlayCommandsTest, ChoosingTheProgramsColoursSetsPlayersNamesAndTheClock) {
    struct Case {
        const char* name;
        int id;
        const char* sgf;
        const char* blackName;
        const char* whiteName;
        int blackKind;
        int whiteKind;
        bool inPlay;
    };
    const Case cases[] = {
        {"Black with no name", 4254, "(;GN[a];B[aa])", "Kovaldi Player", "", 1, 0, true},
        {"White by the name of a kind", 4255, "(;GN[a]PW[Mirror];B[aa])", "", "Mirror", 0, 19, true},
        // The engines go by the name: a person's name would leave the colour unplayed.
        {"both, a person's name replaced", 4256, "(;GN[a]PB[someone];B[aa])", "Kovaldi Player", "Kovaldi Player", 1,
         1, true},
        {"neither", 4253, "(;GN[a];B[aa])", "", "", 0, 0, false},
        {"toggling Black", 4299, "(;GN[a];B[aa])", "Kovaldi Player", "", 1, 0, true},
        {"toggling White", 4302, "(;GN[a];B[aa])", "", "Kovaldi Player", 0, 1, true},
    };
    SetIntOption(kOptPlayerUsesLibrary, 0);
    // Registered once for the whole loop, and before any case: the choices below need a player to
    // hand the colour to. The interface takes ownership.
    ui->AddPlayerFactory(std::make_unique<KovaldiPlayerFactory>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTab* tab = TabWith(c.sgf);
        Node* root = Current(tab)->Root();
        // Starts as true, so the command has to clear it for the unchecked cases to pass.
        bool checked = true;
        ASSERT_TRUE(ui->IsCommandIdEnabled(c.id, tab, false, &checked));
        // The contest never reports a colour as the program's: only "neither" is checked.
        EXPECT_EQ(checked, c.id == 4253);
        EXPECT_TRUE(ui->PerformCommandId(c.id, tab, false));
        String8 black;
        String8 white;
        root->GetText(kIdPB, black);
        root->GetText(kIdPW, white);
        EXPECT_EQ(std::string(black.Text()), c.blackName);
        EXPECT_EQ(std::string(white.Text()), c.whiteName);
        EXPECT_EQ(tab->PlayerKind(1), c.blackKind);
        EXPECT_EQ(tab->PlayerKind(2), c.whiteKind);
        GameContest& record = tab->Record();
        EXPECT_EQ(record.GamesInPlay().Contains(root), c.inPlay);
        // Only a game put in play has a running clock; choosing neither colour leaves it stopped.
        EXPECT_EQ(record.clock.GetClockState(), c.inPlay ? 1 : 0);
        if (c.inPlay) {
            // A game being played: the user plays only a colour the program does not take,
            // and only in turn.
            EXPECT_EQ(tab->ContestMode(), kModePlaying);
            // Asked of the record instead of assumed, because the turn may pass once the program
            // has a colour.
            const int toPlay = record.ToPlay();
            EXPECT_EQ(record.CanPlayMove(kPass, 1, true), c.blackKind == 0 && toPlay == 1);
            EXPECT_EQ(record.CanPlayMove(kPass, 2, true), c.whiteKind == 0 && toPlay == 2);
        }
        // Only a colour the program takes gets a clock.
        EXPECT_EQ(record.clock.TimeLeftOf(1) != -1, c.blackKind != 0);
        EXPECT_EQ(record.clock.TimeLeftOf(2) != -1, c.whiteKind != 0);
        record.SetClockRunning(false);
    }
}

// The answers to the resign and adjourn questions, by the answer the interface gets:
// the application's alert gives 1 for OK; 3 is a frame's own answer.
TEST_F(PlayCommandsTest, TheResignAndAdjournQuestionsActOnTheirAnswers) {
    struct Case {
        const char* name;
        int message;
        int answer;
        bool ends;       // the game leaves play and the clock stops
        const char* result;
    };
    const Case cases[] = {
        {"resign OK", 545, 1, true, "B+R"},
        {"resign, a frame's answer", 545, 3, true, "B+R"},
        {"resign Cancel", 545, 2, false, ""},
        {"adjourn, a frame's answer", 552, 3, true, ""},
        {"adjourn OK is not asked for", 552, 1, false, ""},
        {"adjourn Cancel", 552, 2, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTab* tab = TabWith("(;GN[a];B[aa])");
        tab->Record().SelectNode(Current(tab)->Step(kStepEndOfMainLine), true, -1);
        GameContest& record = tab->Record();
        Node* root = Current(tab)->Root();
        // Puts the game in play with a running clock, so that a refused question has something to
        // leave alone.
        record.AddGameInPlay(root, 1);
        record.SetClockRunning(true);
        // Built by hand and passed straight to AlertEnded, which tests the reaction to an answer
        // without a question being shown.
        PendingAlert alert;
        alert.textId = c.message;
        alert.kind = kAlertDocumentQuestionKind3;
        alert.document = tab;
        ui->AlertEnded(alert, c.answer);
        EXPECT_EQ(record.GamesInPlay().Contains(root), !c.ends);
        EXPECT_EQ(record.clock.GetClockState() == 1, !c.ends);
        EXPECT_EQ(Result(tab), c.result);
        record.SetClockRunning(false);
    }
}

// The node carries territory marks from the start, yet the command is refused until analysis mode
// is on, so the marks alone do not enable it. Performing it removes the marks of both colours from
// the current node.
TEST_F(PlayCommandsTest, ScoringUndoOnlyWhileTheAnalysisIsShown) {
    ProbeTab* tab = TabWith("(;GN[a];B[aa];W[ii]TB[ab][ba]TW[hh])");
    tab->Record().SelectNode(Current(tab)->Step(kStepEndOfMainLine), true, -1);
    EXPECT_FALSE(ui->IsCommandIdEnabled(4628, tab, false, nullptr));
    tab->SetContestMode(kModeAnalysis, false);
    ASSERT_TRUE(ui->IsCommandIdEnabled(4628, tab, false, nullptr));
    EXPECT_TRUE(ui->PerformCommandId(4628, tab, false));
    EXPECT_FALSE(Current(tab)->HasProperty(kIdTB));
    EXPECT_FALSE(Current(tab)->HasProperty(kIdTW));
}

}  // namespace
