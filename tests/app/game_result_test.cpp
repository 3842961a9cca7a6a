// A game played to two passes in the launched application's window ends with its result:
// scoring shows the score, the dead stones are turned over by clicks on the board, and
// the replay bar's count button (Done) writes the result GNU Go gives the same record.

#include "engine_game_fixture.h"

#include <QAction>
#include <QMenu>

#include "app/mac_menu.h"

namespace {

using engine_game::EngineGameTest;
using engine_game::Outcome;

constexpr int kScoringDone = 4627;

TEST_F(EngineGameTest, AGameToTwoPassesEndsWithGnuGosResult) {
    Outcome outcome;
    // Short thinking keeps the game quick; the seed gives a game that ends by passes.
    PlayAndScore(3, 400, true, outcome);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(outcome.scored) << "the game ended by resignation after " << outcome.moves << " moves";
    EXPECT_EQ(outcome.result, outcome.gnugoScore);
}

// Done is in the Play menu; enabled while a game is scored, it ends the scoring there too.
TEST_F(EngineGameTest, PlayMenuDoneEndsTheScoring) {
    delegate().applicationDidFinishLaunching();
    Settle();
    // Black walls off the left three columns, White the right five; Black has passed.
    TempFolder folder;
    KovaldiDocument* document = Open(folder.Write(
        "walls.sgf",
        "(;GM[1]FF[4]SZ[9]KM[6.5]AB[ca][cb][cc][cd][ce][cf][cg][ch][ci]AW[da][db][dc][dd][de][df][dg][dh][di];B[tt])"));
    ASSERT_NE(document, nullptr);
    GamesTab* tab = document->tab();
    Node* root = tab->Record().CurrentNode()->Root();
    tab->GoToNode(root->FirstSon(), true, -1);
    document->refresh();
    // The game is played on: White's pass from the Play menu ends it.
    tab->SetContestMode(kModePlaying, false);
    ASSERT_EQ(tab->Record().clock.GetClockState(), 1);
    QAction* pass = MacMenu::actionForCommand(4080);
    ASSERT_NE(pass, nullptr);
    emit MacMenu::menus().first()->aboutToShow();
    ASSERT_TRUE(pass->isEnabled());
    pass->trigger();
    Settle();
    ASSERT_EQ(tab->ContestMode(), kModeAnalysis) << "two passes did not start the scoring";
    EXPECT_EQ(tab->MouseMode(), kMouseDeadStones) << "a click would not mark dead stones";
    Node* scored = tab->Record().CurrentNode();
    ASSERT_TRUE(scored->HasProperty(kIdV));
    EXPECT_EQ(scored->GetInt(kIdV), -16 * 33 - 8);

    QAction* done = MacMenu::actionForCommand(kScoringDone);
    ASSERT_NE(done, nullptr) << "no Done in the menus";
    emit MacMenu::menus().first()->aboutToShow();
    ASSERT_TRUE(done->isEnabled());
    done->trigger();
    Settle();
    String8 result;
    ASSERT_TRUE(root->GetText(kIdRE, result));
    // Black: 18 points of territory; White: 45, and komi.
    EXPECT_STREQ(result.Text(), "W+33.5");
    EXPECT_EQ(tab->ContestMode(), kModeReplaying);
    EXPECT_EQ(tab->MouseMode(), 0) << "Black to play: Black's playing mode";
}

}  // namespace
