// Guess mode: the classes and counters of guesses, the hint that narrows the region of
// the next move, the markup switch and the reset of statistics and marks.
#include "core/command/guess_commands.h"

#include <algorithm>
#include <cstdlib>

#include "command/command_fixture.h"
#include "core/base/point_set.h"
#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/board/random.h"
#include "core/command/move_entry_commands.h"
#include "core/record/game_record.h"
#include "core/settings/option_ids.h"
#include "core/settings/options.h"
#include "core/tree/simple_property.h"
#include "core/tree/step_direction.h"

namespace {

// Plays guesses and hints on loaded games and reads the outcome from two places: point sets kept
// on the current node under the ids listed here, and counters kept in integer options. Guess and
// Hint run their commands through the interface, as a user's action would. The marks are also
// input for later commands, since a point marked once is not counted again and a hint leaves out
// what wrong guesses have excluded. The counters belong to no tab, so the fixture sets them to 0
// before each test.
constexpr int kGuessIds[] = {kIdFailedGuesses, kIdWrongGuesses, kIdNearGuesses,
                             kIdSoonGuesses,   kIdMoveGuessed,  kIdHintRegion};

// A snapshot of the counters; a test takes one before and one after a guess and compares the
// differences. The braces in the case table fill the fields in this order.
struct Counters {
    int wrong, near, soon, minus;
    static Counters Now() {
        return {GetIntOption(kOptGuessWrong), GetIntOption(kOptGuessNear), GetIntOption(kOptGuessSoon),
                GetIntOption(kOptGuessMinus)};
    }
};

// Counts steps along the lines, not the straight distance. A point is its row times the grid width
// plus its column, so (2,2) to (2,4) gives 0 + 2 = 2.
int Distance(Point a, Point b) {
    return std::abs(a / kBoardGridWidth - b / kBoardGridWidth) + std::abs(a % kBoardGridWidth - b % kBoardGridWidth);
}

class GuessCommandsTest : public CommandTest {
protected:
    void SetUp() override {
        CommandTest::SetUp();
        // Relies on the options of the statistics having consecutive ids between these two.
        for (int option = kOptGuessRight; option <= kOptGuessCount; ++option) SetIntOption(option, 0);
    }
    ProbeTab* GuessingTab(const std::string& sgf) {
        ProbeTab* tab = NewTab();
        Load(tab, sgf);
        tab->SetContestMode(kModeGuessing, false);
        return tab;
    }
    static Node* Current(GamesTab* tab) { return tab->Record().CurrentNode(); }
    static PointSet Marks(Node* node, int id) {
        // Stays empty when the node lacks the property, and the checks for nothing recorded depend
        // on that.
        PointSet set;
        node->GetPointSet(id, set);
        return set;
    }
    bool Guess(GamesTab* tab, int point) {
        GuessMoveCmd guess(tab, 0, point);
        return ui->Perform(&guess);
    }
    // Runs by command number, not with a command object as Guess does, so the interface's way from
    // the number to the command is covered too.
    bool Hint(GamesTab* tab) { return ui->PerformCommandId(4330, tab, false); }
};

// Black's moves C7, then A1 three moves later; White's G3 between them.
constexpr const char* kLine = "(;SZ[9]AB[ee];B[cc];W[gg];B[ai])";

TEST_F(GuessCommandsTest, EachGuessIsClassedAndCountedOncePerPoint) {
    struct Case {
        const char* name;
        int point;
        bool answer;
        int guessClass;  // 0: nothing recorded
        Counters added;
    };
    // The next move C7 is row 2, column 2. (2,4) is 2 steps away and counts as near, at a cost of
    // 1. (8,8) is 12 steps away and wrong, at a cost of 2. (8,0) is A1, which Black plays after
    // White's reply, so it is soon and costs 1. The next move itself is marked but costs nothing.
    const Case cases[] = {
        {"near the next move", MakePoint(2, 4), true, kIdNearGuesses, {0, 1, 0, 1}},
        {"far, with the next close move elsewhere", MakePoint(8, 8), true, kIdWrongGuesses, {1, 0, 0, 2}},
        {"a later move of the side to play", MakePoint(8, 0), true, kIdSoonGuesses, {0, 0, 1, 1}},
        {"the next move itself", MakePoint(2, 2), true, kIdFailedGuesses, {0, 0, 0, 0}},
        {"on a stone", MakePoint(4, 4), false, 0, {0, 0, 0, 0}},
        {"off the board", MakePoint(9, 0), false, 0, {0, 0, 0, 0}},
        {"no point", kNullPoint, false, 0, {0, 0, 0, 0}},
        {"a negative point", -1, false, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTab* tab = GuessingTab(kLine);
        for (int round = 0; round < 2; ++round) {
            // The option carries over from case to case and stops at 10, where a further cost
            // would not show as a difference. It is therefore set back before each snapshot.
            SetIntOption(kOptGuessMinus, 0);
            const Counters before = Counters::Now();
            // A repeated guess gives the same answer as the first one, so a caller cannot tell
            // from the result whether anything was counted.
            EXPECT_EQ(Guess(tab, c.point), c.answer);
            const Counters after = Counters::Now();
            // The second guess at the same point counts nothing.
            const int scale = round == 0 ? 1 : 0;
            EXPECT_EQ(after.wrong - before.wrong, scale * c.added.wrong);
            EXPECT_EQ(after.near - before.near, scale * c.added.near);
            EXPECT_EQ(after.soon - before.soon, scale * c.added.soon);
            EXPECT_EQ(after.minus - before.minus, scale * c.added.minus);
        }
        for (int id : kGuessIds) {
            // A negative number is replaced by 0 only to have a valid point to ask about; the
            // expected answer is then false for each id.
            EXPECT_EQ(Marks(Current(tab), id).Contains(Point(c.point >= 0 ? c.point : 0)),
                      c.point >= 0 && id == c.guessClass)
                << id;
        }
    }
}

// Black passes next, then White D16 and Black Q4. A pass lies on no point: a guess near
// where its number would put it (row 20, column C) is wrong, and Black's later Q4 still
// counts as a move played soon.
TEST_F(GuessCommandsTest, AGuessWhenTheNextMoveIsAPass) {
    struct Case {
        const char* name;
        int point;
        int guessClass;
    };
    const Case cases[] = {
        {"beside the pass's number", MakePoint(18, 2), kIdWrongGuesses},
        {"a later move of the side to play", MakePoint(15, 15), kIdSoonGuesses},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTab* tab = GuessingTab("(;SZ[19];B[];W[dd];B[pp])");
        ASSERT_TRUE(Guess(tab, c.point));
        // Goes through all the ids, so a guess has to land in exactly one class.
        for (int id : kGuessIds) EXPECT_EQ(Marks(Current(tab), id).Contains(Point(c.point)), id == c.guessClass) << id;
    }
}

TEST_F(GuessCommandsTest, GuessesOutsideGuessModeChangeNothing) {
    ProbeTab* tab = NewTab();
    Load(tab, kLine);
    EXPECT_FALSE(Guess(tab, MakePoint(8, 8)));
    EXPECT_FALSE(Current(tab)->HasProperty(kIdWrongGuesses));
    EXPECT_EQ(GetIntOption(kOptGuessWrong), 0);
}

TEST_F(GuessCommandsTest, MinusStopsAtTenAndTheRightGuessThenAddsNothing) {
    ProbeTab* tab = GuessingTab(kLine);
    SetIntOption(kOptGuessTotal, 5);
    // Each of the six points is a wrong guess that costs 2. The sum would be 12, but the counter
    // goes 2, 4, 6, 8, 10 and stays at 10.
    const int far[] = {MakePoint(8, 8), MakePoint(8, 7), MakePoint(7, 8), MakePoint(6, 8), MakePoint(8, 5),
                       MakePoint(8, 6)};
    for (int p : far) {
        ASSERT_TRUE(Guess(tab, p));
        EXPECT_LE(GetIntOption(kOptGuessMinus), 10);
    }
    EXPECT_EQ(GetIntOption(kOptGuessWrong), 6);
    EXPECT_EQ(GetIntOption(kOptGuessMinus), 10);
    PlayMoveCmd right(tab, kAsksEnabled, MakePoint(2, 2), 1, true, false, false, true);
    ASSERT_TRUE(ui->Perform(&right));
    EXPECT_EQ(GetIntOption(kOptGuessRight), 1);
    // With the cost at its upper limit the right guess earns no points, so the total stays at the
    // 5 set above while the number of right guesses still goes up. The cost then starts again at 0
    // for the next move.
    EXPECT_EQ(GetIntOption(kOptGuessTotal), 5);
    EXPECT_EQ(GetIntOption(kOptGuessMinus), 0);
    // Playing the move has made its node current, so the mark lies on the father, the position in
    // which the guess was made.
    EXPECT_TRUE(Current(tab)->Father()->HasProperty(kIdMoveGuessed));
}

TEST_F(GuessCommandsTest, AHintNeedsABoardMoveNext) {
    const struct {
        const char* name;
        const char* sgf;
    } cases[] = {
        {"a pass next", "(;SZ[9];B[];W[cc])"},
        {"a pass on 19 lines next", "(;SZ[19];B[tt];W[cc])"},
        {"no next move", "(;SZ[9]AB[cc])"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeTab* tab = GuessingTab(c.sgf);
        EXPECT_FALSE(ui->IsCommandIdEnabled(4330, tab, false, nullptr));
        // The command is run although it is disabled: a caller that does not ask first has to be
        // refused as well, without a mark and without a cost.
        GuessMoveHintCmd hint(tab, 0);
        EXPECT_FALSE(ui->Perform(&hint));
        EXPECT_FALSE(Current(tab)->HasProperty(kIdHintRegion));
        EXPECT_EQ(GetIntOption(kOptGuessMinus), 0);
    }
}

TEST_F(GuessCommandsTest, HintsHalveTheRegionAndAlwaysKeepTheNextMove) {
    for (unsigned seed : {1u, 7u, 12345u}) {
        SCOPED_TRACE(seed);
        // The cut is random. Fixed seeds make each run repeatable and still try several different
        // cuts.
        SetParkMillerState(seed);
        ProbeTab* tab = GuessingTab("(;SZ[19];B[pd];W[dp])");
        // B[pd] is column 15 and row 3, and MakePoint takes the row first.
        const Point next = MakePoint(3, 15);
        SetIntOption(kOptGuessMinus, 0);
        ASSERT_TRUE(Hint(tab));
        PointSet region = Marks(Current(tab), kIdHintRegion);
        // The first hint starts from the whole board: 361 points, halved and rounded up, give 181.
        EXPECT_LE(region.Count(), 181);
        EXPECT_GE(region.Count(), 100) << "one side moves in a line at a time";
        EXPECT_TRUE(region.Contains(next));
        EXPECT_EQ(GetIntOption(kOptGuessMinus), 2);
        int count = region.Count();
        // Halving with rounding up takes 181 through 91, 46, 23, 12, 6, 3 and 2 to 1 in at most 8
        // hints, so 12 rounds are enough.
        for (int round = 0; round < 12 && count > 1; ++round) {
            ASSERT_TRUE(Hint(tab));
            region = Marks(Current(tab), kIdHintRegion);
            EXPECT_TRUE(region.Contains(next));
            EXPECT_LE(region.Count(), (count + 1) / 2);
            count = region.Count();
        }
        EXPECT_EQ(count, 1);
        EXPECT_EQ(GetIntOption(kOptGuessMinus), 10);
        // Set back because at the limit of 10 a further cost of 2 would not be visible.
        SetIntOption(kOptGuessMinus, 0);
        ASSERT_TRUE(Hint(tab)) << "the last point left is still a hint";
        EXPECT_EQ(GetIntOption(kOptGuessMinus), 0) << "nothing was cut";
    }
}

TEST_F(GuessCommandsTest, AHintLeavesOutWhatWrongGuessesRuledOut) {
    ProbeTab* tab = GuessingTab("(;SZ[19];B[pd];W[dp])");
    // White's reply W[dp] lies on this very point, yet the guess is wrong: only later moves of the
    // side to play count as soon, and Black is to play.
    const Point wrong = MakePoint(15, 3);
    ASSERT_TRUE(Guess(tab, wrong));
    ASSERT_TRUE(Current(tab)->HasProperty(kIdWrongGuesses));
    ASSERT_TRUE(Hint(tab));
    PointSet region = Marks(Current(tab), kIdHintRegion);
    // Empties the set by taking out its first point until there is none. The region is a local
    // copy, so the marks on the node stay.
    for (Point p = region.FirstPoint(); p != kNullPoint; p = region.FirstPoint()) {
        region.Remove(p);
        // Had the next move been this close, the guess would have counted as near. A wrong guess
        // therefore rules out all points within the radius, not just its own.
        EXPECT_GT(Distance(p, wrong), GetIntOption(kOptGuessNearRadius)) << p;
    }
}

TEST_F(GuessCommandsTest, TheModeSwitchSavesAndRestoresTheMarkup) {
    // Outside guess mode the switch shows guess mode's markup and keeps the mode.
    ProbeTab* tab = NewTab();
    Load(tab, kLine);
    tab->SetMarkupMode(1);
    GuessNextMoveCmd guess(tab, kAsksChecked);
    EXPECT_FALSE(UserInterface::IsChecked(&guess));
    EXPECT_TRUE(guess.KeepsAutoReplay());
    ASSERT_TRUE(ui->Perform(&guess));
    EXPECT_EQ(tab->MarkupStyle(), 2);
    // The tab and its record each hold a markup style, and a switch has to change both.
    EXPECT_EQ(tab->Record().markupStyle, 2);
    EXPECT_EQ(tab->SavedMarkup(), 1);
    EXPECT_EQ(tab->ContestMode(), kModeReplaying) << "the mode itself does not change";

    // In guess mode it gives the saved markup back, and the mode stays.
    ProbeTab* guessing = NewTab(kTabGames, false, "guessing");
    Load(guessing, kLine);
    // Set before the mode, because entering guess mode puts the present markup aside and shows
    // style 2. The switch below can then give the 3 back.
    guessing->SetMarkupMode(3);
    guessing->SetContestMode(kModeGuessing, false);
    ASSERT_EQ(guessing->MarkupStyle(), 2);
    GuessNextMoveCmd leave(guessing, kAsksChecked);
    EXPECT_TRUE(UserInterface::IsChecked(&leave));
    ASSERT_TRUE(ui->Perform(&leave));
    EXPECT_EQ(guessing->MarkupStyle(), 3);
    EXPECT_EQ(guessing->Record().markupStyle, 3);
    EXPECT_EQ(guessing->ContestMode(), kModeGuessing);
}

TEST_F(GuessCommandsTest, TheResetClearsStatisticsAndEveryMarkOfEveryGame) {
    ProbeTab* tab = GuessingTab("(;SZ[9];B[cc];W[gg](;B[ai])(;B[ia]))(;SZ[9];B[ee];W[ff])");
    Node* first = Current(tab)->Root();
    Node* second = tab->Games().At(1)->Root();
    // Marks on a node of each game, and on a variation.
    tab->GoToNode(first->FirstSon(), true, -1);
    ASSERT_TRUE(Guess(tab, MakePoint(8, 8)));
    ASSERT_TRUE(Hint(tab));
    first->FirstSon()->FirstSon()->NthSon(2)->AddProperty(new SimpleProperty(kIdMoveGuessed, 0));
    second->SetPointSet(kIdNearGuesses, PointSet::BoardMask(9));
    second->FirstSon()->SetPointSet(kIdFailedGuesses, PointSet::BoardMask(9));
    for (int option = kOptGuessRight; option <= kOptGuessCount; ++option) SetIntOption(option, 3);
    // The command is given from the second game while marks also lie in the first, so a reset that
    // covered only the current game would fail below.
    tab->GoToNode(second->FirstSon(), true, -1);

    ASSERT_TRUE(ui->PerformCommandId(4387, tab, false));
    for (int option = kOptGuessRight; option <= kOptGuessCount; ++option) EXPECT_EQ(GetIntOption(option), 0);
    for (Node* root : {first, second}) {
        for (Node* node = root; node != nullptr;) {
            for (int id : kGuessIds) EXPECT_FALSE(node->HasProperty(id)) << id;
            node = node->Step(kStepNextInTree);
            // The walk through the tree may end with null or come round to the root again; the
            // loop stops in both cases.
            if (node == root) break;
        }
    }

    for (int option = kOptGuessRight; option <= kOptGuessCount; ++option) SetIntOption(option, 3);
    // Without a tab there are no games to go through, but the statistics are options and can still
    // be cleared.
    EXPECT_TRUE(ui->PerformCommandId(4387, nullptr, false)) << "works without a tab";
    EXPECT_EQ(GetIntOption(kOptGuessTotal), 0);
}

}  // namespace
