// Play commands: resigning, passing, taking back moves and the clock titles.

#include "command/command_fixture.h"
#include "core/board/point.h"
#include "core/command/play_commands.h"
#include "core/tree/step_direction.h"

namespace {

class PlayCommandsTest : public CommandTest {
protected:
    ProbeTab* TabWith(const std::string& sgf) {
        ProbeTab* tab = NewTab();
        Load(tab, sgf);
        return tab;
    }
    static Node* Current(GamesTab* tab) { return tab->Record().CurrentNode(); }
    static std::string Result(GamesTab* tab) {
        String8 text;
        Current(tab)->Root()->GetText(kIdRE, text);
        return text.Text();
    }
};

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
        tab->Record().SelectNode(Current(tab)->Step(kStepEndOfMainLine), true, -1);
        Node* last = Current(tab);
        ResignCmd resign(tab, kAsksEnabled, false, false, true);
        EXPECT_TRUE(ui->Perform(&resign));
        EXPECT_EQ(Result(tab), c.expected);
        EXPECT_EQ(Current(tab)->Father(), last);
        EXPECT_EQ(Current(tab)->MovePoint(), kResign);
        EXPECT_EQ(tab->ContestMode(), kModeReplaying);
    }
}

TEST_F(PlayCommandsTest, TenukiIsAlwaysEnabledPassNotOnceTheGameIsOver) {
    ProbeTab* tab = TabWith("(;GN[a];B[aa];W[bb];B[tt];W[tt])");
    tab->Record().SelectNode(Current(tab)->Step(kStepEndOfMainLine), true, -1);
    ASSERT_TRUE(tab->Record().IsGameOver());
    EXPECT_FALSE(ui->IsCommandIdEnabled(4080, tab, false, nullptr));
    EXPECT_TRUE(ui->IsCommandIdEnabled(4071, tab, false, nullptr));
    tab->Record().SelectNode(Current(tab)->Root()->FirstSon(), true, -1);
    EXPECT_TRUE(ui->IsCommandIdEnabled(4080, tab, false, nullptr));
    EXPECT_TRUE(ui->PerformCommandId(4080, tab, false));
    EXPECT_EQ(Current(tab)->MovePoint(), kPass);
}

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
        SetTimeLeftCmd title(tab, 0, 1, 0, 0, 0, 0, true);
        String8 text;
        title.GetText(true, text);
        EXPECT_EQ(std::string(text.Text()), c.expected);
    }
}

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
    EXPECT_EQ(Current(tab)->Root()->GetInt(kIdOP), 120000);
}

}  // namespace

namespace {

TEST_F(PlayCommandsTest, ResumingPutsTheGameInPlayAndStartsTheClock) {
    ProbeTab* tab = TabWith("(;GN[a]PB[me]PW[you];B[aa])");
    EXPECT_TRUE(ui->IsCommandIdEnabled(4079, tab, false, nullptr));
    EXPECT_TRUE(ui->PerformCommandId(4079, tab, false));
    EXPECT_EQ(tab->ContestMode(), kModePlaying);
    EXPECT_EQ(tab->Record().clock.GetClockState(), 1);
    EXPECT_TRUE(tab->Record().GamesInPlay().Contains(Current(tab)->Root()));
    EXPECT_FALSE(ui->IsCommandIdEnabled(4079, tab, false, nullptr));
    // The game's root marks Black as in play and Black is to move, so adjourning is not
    // offered now; performed anyway, it ends the game's play.
    AdjournCmd adjourn(tab, 0);
    EXPECT_EQ(tab->Record().ToPlay(), 1);
    EXPECT_FALSE(adjourn.IsEnabled());
    EXPECT_TRUE(ui->Perform(&adjourn));
    EXPECT_EQ(tab->Record().clock.GetClockState(), 0);
    EXPECT_TRUE(tab->Record().GamesInPlay().IsEmpty());
}

}  // namespace
