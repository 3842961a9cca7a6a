// Selecting nodes on a game record: the board always shows what a fresh replay from
// the root shows, the games array keeps the node last visited in each game, observers
// hear of every change once, and the history goes back and forth.

#include <algorithm>
#include <random>

#include "core/record/game_info_change_scope.h"
#include "core/record/game_tree_observer.h"
#include "core/settings/text_lookup.h"
#include "core/tree/game_info_node.h"
#include "core/tree/property_ids.h"
#include "core/tree/step_direction.h"
#include "record/game_record_fixture.h"
#include "record/games_array_support.h"

namespace {

using games_test::LoggingObserver;

// Two games: a 9-line game with variations, set-up stones, captures and a PL, and a
// 13-line game.
const char* kTwoGames =
    "(;GM[1]FF[4]SZ[9]KM[6.5]AB[aa]AW[ba]"
    ";B[ca](;W[ee];B[bb];W[cb]PL[W];W[da](;B[db];W[ea])(;B[ed]))"
    "(;W[dd];B[ff]AE[aa];W[gg]))"
    "(;GM[1]FF[4]SZ[13]RU[Japanese];B[dd];W[jj];B[dj](;W[jd])(;W[gg];B[gh]))";

// A tree view that writes down the name of each notice and drops its arguments, so a test can
// compare the order of notices as plain strings. RedrawTree stays out of the log, and a redraw
// therefore never disturbs an expected sequence. The log belongs to the test and has to outlive
// the view.
class TreeLog : public GameTreeObserver {
public:
    TreeLog(GamesArray* games, std::vector<std::string>* log) : GameTreeObserver(games), m_log(log) {}
    void ShowNode(Node*) override { m_log->push_back("ShowNode"); }
    void TreeChanged(Node*, bool) override { m_log->push_back("TreeChanged"); }
    void TreeRemoving(Node*, int) override { m_log->push_back("TreeRemoving"); }
    void TreeInfoChanged(Node*) override { m_log->push_back("TreeInfoChanged"); }
    void RedrawTree() override {}
    void ShowGame(Node*) override { m_log->push_back("ShowGame"); }

private:
    std::vector<std::string>* m_log;
};

using SelectNode = GameRecordTest;

// Each jump starts from wherever the last one ended, so the board is reached by going back and
// forth through captures, set-up stones and variations, while the replay starts from an empty
// board every time.
TEST_F(SelectNode, RandomJumpsLandOnTheFreshReplayPosition) {
    Load(kTwoGames);
    std::vector<Node*> nodes = AllNodes(games);
    // The first game has 12 nodes and the second 7; a change to kTwoGames has to change this count
    // too.
    ASSERT_EQ(nodes.size(), 19u);
    // The fixed seed gives the same sequence of jumps on every run, so a failure can be repeated.
    std::mt19937 random(14);
    for (int step = 0; step < 400; ++step) {
        Node* target = nodes[random() % nodes.size()];
        SCOPED_TRACE(PathOf(target));
        Select(target);
        ASSERT_EQ(record->CurrentNode(), target);
        // The replay is built here and not through FreshPosition because its move counters are
        // compared as well as its board.
        GoBoard fresh{GoBoardParam()};
        GameRecord replay(&fresh);
        replay.SelectNode(target, false, -1);
        ASSERT_EQ(Position(Board()), Position(fresh));
        ASSERT_EQ(record->moveCount, replay.moveCount);
        ASSERT_EQ(record->variationMoveCount, replay.variationMoveCount);
        ASSERT_EQ(record->variationDepth, replay.variationDepth);
        ASSERT_EQ(record->IsOnMainLine(), target->IsOnMainLine());
    }
    // Reports leaves out the warning about a move onto an occupied point, so this catches the
    // other alerts only.
    EXPECT_TRUE(Reports().empty());
}

// Asks for the current node twice, once with index -1 and once with the index the record already
// has; neither may reach the observers, the notice counter or the back list.
TEST_F(SelectNode, SelectingTheCurrentNodeDoesNothing) {
    Load(kTwoGames);
    Select(At("0+2"));
    std::vector<std::string> log;
    // The observer is made after the first selection, so the log starts empty and anything in it
    // comes from the repeated selections.
    LoggingObserver observer(&games, "o", &log);
    int notices = record->notices;
    int back = record->BackList().Count();
    Select(At("0+2"));
    record->SelectNode(At("0+2"), true, record->GameIndex());
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(record->notices, notices);
    EXPECT_EQ(record->BackList().Count(), back);
}

// The games array holds one node per game, the one last visited. Moving to game 1 must leave 0+3
// as the entry of game 0, and going back through that entry must restore the node along with the
// 9-line board.
TEST_F(SelectNode, AnotherGameGetsItsParametersAndTheGameLeftKeepsItsNode) {
    Load(kTwoGames);
    Node* left = At(0, "0+3");
    record->SelectNode(left, true, 0);
    std::vector<std::string> log;
    LoggingObserver observer(&games, "o", &log);
    Node* target = At(1, "0+2");
    record->SelectNode(target, true, 1);
    EXPECT_EQ(games.At(0), left);
    EXPECT_EQ(games.At(1), target);
    EXPECT_EQ(record->GameIndex(), 1);
    EXPECT_EQ(Board().boardSize, 13);
    EXPECT_EQ(Board().param.rules, Rules::japanese);
    EXPECT_EQ(Position(Board()), FreshPosition(target));
    // The order matters: observers learn of the new game before they learn of its node, and hear
    // each once.
    EXPECT_EQ(log, (std::vector<std::string>{"o:CurrentGameChanged 1", "o:CurrentNodeChanged"}));

    // Back into the first game by its entry: the board is that game's again.
    record->SelectNode(games.At(0), true, 0);
    EXPECT_EQ(record->CurrentNode(), left);
    EXPECT_EQ(games.At(1), target);
    EXPECT_EQ(Board().boardSize, 9);
}

// Both selections pass index 1, but only the first changes the game. The observer is attached
// between them, so it must see the node change alone.
TEST_F(SelectNode, ARequestedIndexEqualToTheCurrentOneSendsNoGameChange) {
    Load(kTwoGames);
    record->SelectNode(At(1, "0+1"), true, 1);
    std::vector<std::string> log;
    LoggingObserver observer(&games, "o", &log);
    record->SelectNode(At(1, "0+2"), true, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"o:CurrentNodeChanged"}));
}

// Selecting null clears the stones and the move count but keeps the board size of the game that
// was left, here 9, while the game index becomes -1.
TEST_F(SelectNode, SelectingNothingLeavesTheEmptyBoardOfTheGame) {
    Load(kTwoGames);
    Select(At("0+4"));
    record->SelectNode(nullptr, true, -1);
    EXPECT_EQ(record->CurrentNode(), nullptr);
    EXPECT_EQ(record->GameIndex(), -1);
    EXPECT_EQ(Board().boardSize, 9);
    EXPECT_TRUE(Board().emptyPoints == PointSet::BoardMask(9));
    EXPECT_EQ(record->moveCount, 0);
    EXPECT_EQ(record->View().Caption(), GetLangText(3133));
}

// Four selections give six entries: ShowNode for each, preceded by ShowGame only when the game is
// new to this view. The view is made after Load, so its first selection counts as a new game even
// though the record was already in it.
TEST_F(SelectNode, ViewsHearOfAGameOnceAndOfEveryNode) {
    Load(kTwoGames);
    std::vector<std::string> log;
    TreeLog view(&games, &log);
    Select(At(0, "0+1"));
    Select(At(0, "0+2"));
    Select(At(0, "0+3"));
    Select(At(1, "0+1"));
    EXPECT_EQ(log, (std::vector<std::string>{"ShowGame", "ShowNode", "ShowNode", "ShowNode", "ShowGame", "ShowNode"}));
}

// The mark is set on the node while it is current, and leaving the node takes the property itself
// off the tree, not just off the display.
TEST_F(SelectNode, TheHintMarkGoesWhenTheNodeIsLeft) {
    Load(kTwoGames);
    Node* node = At("0+2");
    Select(node);
    node->SetPointList(kIdHintMark, List::InitWithValue(44));
    ASSERT_TRUE(node->HasProperty(kIdHintMark));
    Select(At("0+3"));
    EXPECT_FALSE(node->HasProperty(kIdHintMark));
}

// The filter accepts no game and is set before loading, so the loaded game has no visible index.
// The record must still stand on its root, with -1 as the game index.
TEST_F(SelectNode, AHiddenLoadedGameIsShownWithoutAGameIndex) {
    int tests = 0;
    games_test::NumberFilter nothing({}, &tests);
    games.SetFilter(&nothing);
    Load("(;SZ[9];B[ee])");
    EXPECT_EQ(games.VisibleCount(), 0);
    ASSERT_NE(record->CurrentNode(), nullptr);
    EXPECT_TRUE(record->CurrentNode()->IsRoot());
    EXPECT_EQ(record->GameIndex(), -1);
    // The filter is local to this test while the games array belongs to the fixture and outlives
    // it, so the filter has to be taken off before it goes out of scope.
    games.SetFilter(nullptr);
}

// While a walk scope is open the last node stays the one from before the walk. Closing the scope
// adds a single back entry for the whole walk, however many nodes it passed.
TEST_F(SelectNode, AWalkLeavesTheHistoryAloneUntilItsEnd) {
    Load(kTwoGames);
    std::vector<std::string> log;
    TreeLog view(&games, &log);
    Select(At("0+1"));
    // Drops the notices of the first selection, so that the count below covers the walk alone.
    log.clear();
    int back = record->BackList().Count();
    {
        // The inner braces are needed: the end of the walk is the destructor of this object, and
        // the checks after the block look at what it does.
        NodeWalkScope walk(*record);
        for (const char* path : {"0+2", "0+3", "0+4", "0+1#2+1"}) record->SelectNode(At(path), false, -1);
        EXPECT_EQ(record->LastNode(), At("0+1"));
    }
    EXPECT_EQ(record->CurrentNode(), At("0+1#2+1"));
    EXPECT_EQ(record->LastNode(), At("0+1#2+1"));
    EXPECT_EQ(record->BackList().Count(), back + 1);
    // Each selection inside the walk announced its node; the end finished the change once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "ShowNode"), 5);
    EXPECT_EQ(Position(Board()), FreshPosition(At("0+1#2+1")));
}

// Besides the node and the position, the board's observer flag must be on afterwards, or later
// changes to the board would go unannounced.
TEST_F(SelectNode, VisitingAllNodesComesBack) {
    Load(kTwoGames);
    Select(At("0+2"));
    record->VisitAllNodes();
    EXPECT_EQ(record->CurrentNode(), At("0+2"));
    EXPECT_EQ(Position(Board()), FreshPosition(At("0+2")));
    EXPECT_TRUE(Board().notifyObservers);
}

TEST_F(SelectNode, StepsInADirection) {
    Load(kTwoGames);
    Select(At("0+2"));
    EXPECT_TRUE(record->CanGoInDirection(kStepFirstSon));
    record->GoInDirection(kStepFirstSon);
    EXPECT_EQ(record->CurrentNode(), At("0+3"));
    record->GoInDirection(kStepRoot);
    EXPECT_EQ(record->CurrentNode(), At("0"));
    // The root has no father: the query says no, and the step itself leaves the record on the
    // root.
    EXPECT_FALSE(record->CanGoInDirection(kStepFather));
    record->GoInDirection(kStepFather);
    EXPECT_EQ(record->CurrentNode(), At("0"));
}

// ----- History -----

using RecordHistory = GameRecordTest;

// With a, b and c visited in turn, two steps back give b and then a, and two steps forward give b
// and then c. The forward list is then used up and the board is that of c again.
TEST_F(RecordHistory, BackAndForwardReturnToTheSameNode) {
    Load(kTwoGames);
    Node* a = At("0+1");
    Node* b = At("0+3");
    Node* c = At("0+1#2+2");
    Select(a);
    Select(b);
    Select(c);
    EXPECT_TRUE(record->GoBack());
    EXPECT_EQ(record->CurrentNode(), b);
    EXPECT_TRUE(record->GoBack());  // two steps back
    EXPECT_EQ(record->CurrentNode(), a);
    EXPECT_TRUE(record->GoForward());
    EXPECT_EQ(record->CurrentNode(), b);
    EXPECT_TRUE(record->GoForward());
    EXPECT_EQ(record->CurrentNode(), c);
    EXPECT_FALSE(record->CanGoForward());
    EXPECT_EQ(Position(Board()), FreshPosition(c));
}

// Going back from 0+3 to 0+1 makes 0+3 available forwards. Choosing a different node starts a new
// branch of history, so that entry must go and GoForward must return false.
TEST_F(RecordHistory, SelectingAThirdNodeEmptiesTheForwardList) {
    Load(kTwoGames);
    Select(At("0+1"));
    Select(At("0+3"));
    ASSERT_TRUE(record->GoBack());
    EXPECT_TRUE(record->CanGoForward());
    Select(At("0+1#2+1"));
    EXPECT_FALSE(record->CanGoForward());
    EXPECT_FALSE(record->GoForward());
}

TEST_F(RecordHistory, APoppedEntryEqualToTheCurrentNodeIsDropped) {
    Load(kTwoGames);
    Select(At("0+1"));
    Select(At("0+2"));
    record->SelectNode(nullptr, false, -1);  // the last node stays 0+2
    Select(At("0+2"));                       // so 0+2 itself goes onto the back list
    ASSERT_EQ(record->BackList().Head(), At("0+2"));
    int back = record->BackList().Count();
    // The popped entry is 0+2, already current, so nothing is selected and the result is false,
    // yet the entry is used up. False therefore does not mean that the back list is empty: the
    // next call reaches 0+1.
    EXPECT_FALSE(record->GoBack());
    EXPECT_EQ(record->BackList().Count(), back - 1);
    EXPECT_EQ(record->CurrentNode(), At("0+2"));
    EXPECT_TRUE(record->GoBack());
    EXPECT_EQ(record->CurrentNode(), At("0+1"));
}

// PopBack changes the history and hands over the node without selecting it; a caller who wants the
// board to follow must select the node itself.
TEST_F(RecordHistory, PopAndPeekLeaveTheBoardAlone) {
    Load(kTwoGames);
    Select(At("0+1"));
    Select(At("0+2"));
    std::string before = Position(Board());
    EXPECT_EQ(record->PopBack(), At("0+1"));
    EXPECT_EQ(record->PeekForward(), nullptr);  // the head is the current node
    EXPECT_EQ(Position(Board()), before);
    record->ClearHistory();
    EXPECT_FALSE(record->CanGoBack());
}

// ----- Loading, new games, move numbers -----

using RecordLoading = GameRecordTest;

// The board is set to 9 lines first because an empty list of games takes its size from the board:
// the new root must carry SZ 9, not the fixture's default size.
TEST_F(RecordLoading, NoGamesGiveOneEmptyGameOfTheBoardsSize) {
    GoBoardParam nine(9, 0, Rules::japanese, CouponStack(), 6.5);
    Board().Init(nine);
    record->LoadGames(ListOf<Node>(), false, false);
    ASSERT_EQ(games.Count(), 1);
    Node* root = record->CurrentNode();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(root->IsRoot());
    EXPECT_EQ(root->GetInt(kIdSZ), 9);
    EXPECT_EQ(record->GameIndex(), 0);
}

// The last argument of LoadGames decides. True appends, so 2 games become 3 and the history stays;
// Load passes false, which replaces the games and empties the history that led into them.
TEST_F(RecordLoading, LoadingReplacesTheGamesUnlessKept) {
    Load(kTwoGames);
    Select(At("0+2"));
    std::vector<Node*> more = record_test::ReadText("(;SZ[19];B[pd])");
    ListOf<Node> roots;
    roots.Append(more[0]);
    record->LoadGames(roots, false, true);
    EXPECT_EQ(games.Count(), 3);
    EXPECT_EQ(record->CurrentNode(), more[0]);
    EXPECT_TRUE(record->CanGoBack());
    Load("(;SZ[9])");
    EXPECT_EQ(games.Count(), 1);
    EXPECT_FALSE(record->CanGoBack());
}

TEST_F(RecordLoading, NewGameAlwaysResetsTheBoard) {
    Load(kTwoGames);
    GoBoardParam param(9, 4, Rules::japanese, CouponStack(), 0.5);
    // With free handicap off the stones are placed at once, so the board below must already hold
    // four stones and have White to play.
    param.freeHandicap = false;
    record->NewGame(param, true);
    Node* root = record->CurrentNode();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(games.Count(), 3);
    EXPECT_EQ(root->GetInt(kIdSZ), 9);
    EXPECT_EQ(root->GetInt(kIdHA), 4);
    // GetInt does not give the komi in points: the 0.5 set above reads back as 8.
    EXPECT_EQ(root->GetInt(kIdKM), 8);
    EXPECT_EQ(Board().stones[0].Count(), 4);
    EXPECT_EQ(Board().toPlay, kWhite);
}

TEST_F(RecordLoading, MoveNumbersCountFromAnMN) {
    Load("(;SZ[9];B[aa];W[bb];B[cc]MN[50];W[dd];B[ee](;W[ff])(;W[gg];B[hh]))");
    // One row per query: the node to select, the argument for MoveNumber, the number expected and
    // whether that number must be reported as coming from an MN.
    struct Case {
        const char* path;
        bool inVariation;
        int expected;
        bool fromMN;
    };
    // In the last row MN 50 stands at 0+3, so 0+4 is 51, 0+5 is 52, its second son 53 and the node
    // after it 54. The MN wins over counting within the variation, which would give 2.
    const Case cases[] = {
        {"0+2", false, 2, false},
        {"0+4", false, 51, true},  // MN 50 at move 3 and two moves from there
        {"0+5#2+1", true, 54, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Select(At(c.path));
        bool fromMN = false;
        EXPECT_EQ(record->MoveNumber(c.inVariation, &fromMN), c.expected);
        EXPECT_EQ(fromMN, c.fromMN);
    }
    Load("(;SZ[9];B[aa];W[bb](;B[cc])(;B[dd];W[ee]))");
    Select(At("0+2#2+1"));
    // Without an MN the flag decides: the variation starts at B[dd], so W[ee] is its move 2, but
    // move 4 from the root. The flag for the MN may be null when the caller does not need it.
    EXPECT_EQ(record->MoveNumber(true, nullptr), 2);
    EXPECT_EQ(record->MoveNumber(false, nullptr), 4);
}

// Counts both halves of the notice separately, so a test can tell that every announced change was
// also completed.
class InfoNotices : public GameInfoChangeScope::Listener {
public:
    void GameInfoWillChange(Node*) override { ++willChange; }
    void GameInfoChanged(Node*) override { ++changed; }
    int willChange = 0;
    int changed = 0;
};

TEST_F(RecordLoading, MakingTheMainLine) {
    Load(kTwoGames);
    InfoNotices notices;
    // The listener is set for the whole class, not for one record, so it must be removed again
    // before this local object goes away.
    GameInfoChangeScope::SetListener(&notices);
    Select(At("0+3"));
    record->MakeMainLine(false);
    EXPECT_EQ(notices.willChange, 0);  // already on the main line

    // The pointer is kept because the path does not survive the change: once its variation is the
    // main line, this node is 0+3.
    Node* node = At("0+1#2+2");
    Select(node);
    record->MakeMainLine(false);
    GameInfoChangeScope::SetListener(nullptr);
    EXPECT_EQ(notices.willChange, 1);
    EXPECT_EQ(notices.changed, 1);
    EXPECT_EQ(record->CurrentNode(), node);
    EXPECT_TRUE(node->IsOnMainLine());
    EXPECT_TRUE(record->IsOnMainLine());
    EXPECT_EQ(Position(Board()), FreshPosition(node));
}

// The score flags and the clock are first set to the opposite of their cleared state, so the
// checks fail if selecting null leaves them untouched.
TEST_F(RecordLoading, ThePositionWithoutAGameIsClearedWithItsScore) {
    Load(kTwoGames);
    record->Score().hasValue[3] = true;
    record->Score().dirty[2] = false;
    record->clock.SetRunning(true);
    record->SelectNode(nullptr, true, -1);
    EXPECT_FALSE(record->Score().hasValue[3]);
    EXPECT_TRUE(record->Score().dirty[2]);
    EXPECT_EQ(record->clock.GetClockState(), 0);
}

// One step forward counts as play going on and leaves the clock running. A jump elsewhere
// interrupts it, and the node remembered is the one that was left, 0+3, not the one reached.
TEST_F(RecordLoading, LeavingARunningClockRemembersWhereItWasInterrupted) {
    Load(kTwoGames);
    Select(At("0+2"));
    record->clock.SetRunning(true);
    Select(At("0+3"));  // one step forward: the clock goes on
    EXPECT_EQ(record->clock.GetClockState(), 1);
    Select(At("0+1#2+2"));
    EXPECT_EQ(record->clock.GetClockState(), 2);
    EXPECT_EQ(record->ClockInterruptedNode(), At("0+3"));
}

TEST_F(RecordLoading, SmallQueries) {
    Load(kTwoGames);
    Select(At("0+3"));  // B[bb] takes the white stone on ba
    // The white stone on ba has black stones on aa and ca, and B[bb] fills its last liberty, so
    // Black is one prisoner ahead.
    EXPECT_EQ(record->PrisonerDifference(), 1);
    // Points are numbered (row - 1) * 20 + column, so bb, row 2 and column 2, is 22.
    EXPECT_EQ(record->CurrentMovePoint().GetPoint(), 1 * 20 + 1 + 1);
    EXPECT_EQ(record->CurrentMovePoint().GetPlayer(), kBlack);
    EXPECT_FALSE(record->IsGameOver());
    Load("(;SZ[9];B[ee];W[tt];B[tt];W[tt])");  // AGA rules: White passes last
    // Here White and then Black have passed, two passes in a row, but Black passed last and the
    // game goes on. White's further pass at 0+4 ends it.
    Select(At("0+3"));
    EXPECT_FALSE(record->IsGameOver());
    Select(At("0+4"));
    EXPECT_TRUE(record->IsGameOver());
    record->SelectNode(nullptr, false, -1);
    EXPECT_EQ(record->CurrentMovePoint().GetPoint(), kNullPoint);
    record->ApplyRootParameters(At("0"));
    EXPECT_EQ(Board().boardSize, 9);
}

// The variation is remembered per node: 0+1 gives back 2, while a node with nothing remembered
// gives 0.
TEST_F(RecordLoading, RememberedVariation) {
    Load(kTwoGames);
    record->RememberVariation(At("0+1"), 2);
    EXPECT_EQ(record->LastVariationAt(At("0+1")), 2);
    EXPECT_EQ(record->LastVariationAt(At("0+2")), 0);
}

TEST_F(RecordLoading, MarkingAllGamesChanged) {
    Load(kTwoGames);
    std::vector<std::string> log;
    LoggingObserver observer(&games, "o", &log);
    record->MarkAllGamesChanged();
    EXPECT_TRUE(games.ChangedSinceSorted());
    // Both games are covered by one notice whose range includes its last index, not by one notice
    // per game.
    EXPECT_EQ(log, (std::vector<std::string>{"o:RangeChanged 0 1"}));
}

}  // namespace

namespace {

// The position text includes the side to play and the hash, so a side restored wrongly when
// stepping back over such a node shows up even if all the stones are right.
TEST_F(SelectNode, ASideToPlayBeforeSetUpStonesIsUndoneExactly) {
    // PL ahead of set-up stones in one node, and set-up stones ahead of PL in another.
    Load("(;GM[1]FF[4]SZ[9];B[ee];PL[B]AB[aa]AW[ba];W[cc];AB[ii]PL[W]AW[hh];W[gg];B[gf])");
    std::vector<Node*> nodes = AllNodes(games);
    ASSERT_EQ(nodes.size(), 7u);
    std::mt19937 random(15);
    for (int step = 0; step < 200; ++step) {
        Node* target = nodes[random() % nodes.size()];
        SCOPED_TRACE(PathOf(target));
        Select(target);
        GoBoard fresh{GoBoardParam()};
        GameRecord replay(&fresh);
        replay.SelectNode(target, false, -1);
        ASSERT_EQ(Position(Board()), Position(fresh));
    }
    EXPECT_TRUE(Reports().empty());
}

}  // namespace
