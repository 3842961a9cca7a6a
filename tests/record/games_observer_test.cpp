// The observer ring of a games array, the game-tree observer and the iterator over the
// nodes of all games.

#include <string>
#include <vector>

#include "core/record/game_tree_observer.h"
#include "core/record/games_node_iterator.h"
#include "core/settings/alert_queue.h"
#include "core/tree/step_direction.h"
#include "record/games_array_support.h"
#include "tree/tree_test_util.h"

using namespace games_test;

namespace {

using GamesArrayObservers = GamesArrayTest;

// Both observers join the ring in their constructors and write to one shared log. The prefixes
// "a:" and "b:" show who got a notice and when, so one vector comparison catches a wrong order, a
// missing notice and a doubled one.
TEST_F(GamesArrayObservers, EveryNoticeReachesEachObserverOnceInRegistrationOrder) {
    std::vector<std::string> log;
    GamesArray games(true);
    AppendNumbers(games, {1, 2});
    LoggingObserver first(&games, "a", &log);
    LoggingObserver second(&games, "b", &log);
    EXPECT_FALSE(games.AddObserver(&first));  // already in the ring
    Node* root = games.At(0);

    struct Case {
        const char* name;
        std::function<void()> send;
        const char* notice;
    };
    // Flags come back in the text as 1 or 0. NotifyAllChanged arrives as a range, with two games
    // the one from index 0 to index 1.
    const Case cases[] = {
        {"game changed", [&] { games.NotifyGameChanged(1); }, "GameChanged 1"},
        {"all changed", [&] { games.NotifyAllChanged(); }, "RangeChanged 0 1"},
        {"node added", [&] { games.NotifyNodeAdded(root, true); }, "NodeAdded 1"},
        {"game added", [&] { games.NotifyGameAdded(false, root); }, "GameAdded 0"},
        {"editing", [&] { games.NotifyGameEditing(root, true); }, "GameEditing 1"},
        {"node inserted", [&] { games.NotifyNodeInserted(root); }, "NodeInserted"},
        {"game info", [&] { games.NotifyGameInfoChanged(root); }, "GameInfoChanged"},
        {"current game", [&] { games.NotifyCurrentGameChanged(1); }, "CurrentGameChanged 1"},
        {"current node", [&] { games.NotifyCurrentNodeChanged(root); }, "CurrentNodeChanged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        c.send();
        EXPECT_EQ(log, (std::vector<std::string>{std::string("a:") + c.notice, std::string("b:") + c.notice}));
    }
}

TEST_F(GamesArrayObservers, AnObserverLeavesTheRingWhenDestroyed) {
    std::vector<std::string> log;
    GamesArray games(true);
    LoggingObserver stays(&games, "a", &log);
    {
        LoggingObserver goes(&games, "b", &log);
        EXPECT_EQ(games.Observers().Count(), 2);
    }
    EXPECT_EQ(games.Observers().Count(), 1);
    games.NotifyGameChanged(0);
    EXPECT_EQ(log, (std::vector<std::string>{"a:GameChanged 0"}));
}

TEST_F(GamesArrayObservers, MovingToAnotherArrayTellsThatRing) {
    std::vector<std::string> log;
    GamesArray first(true);
    GamesArray second(true);
    AppendNumbers(second, {1, 2, 3});
    LoggingObserver existing(&second, "s", &log);
    LoggingObserver moving(&first, "m", &log);
    // SetGamesArray leaves the first ring, joins the second and then announces the array to that
    // whole ring. The older member gets its three notices before the new one gets any: 3 games,
    // the range 0 to 2, and -1 because no current game is given.
    moving.SetGamesArray(&second);
    EXPECT_EQ(first.Observers().Count(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"s:CountChanged 3", "s:RangeChanged 0 2", "s:CurrentGameChanged -1",
                                             "m:CountChanged 3", "m:RangeChanged 0 2", "m:CurrentGameChanged -1"}));
    log.clear();
    moving.Reload(2);
    EXPECT_EQ(log, (std::vector<std::string>{"m:CountChanged 3", "m:RangeChanged 0 2", "m:CurrentGameChanged 2"}));
}

// Turns the calls that reach a GameTreeObserver into words, so that a test can compare their
// order. The log belongs to the test and must outlive the view, hence it is declared first.
class TreeLog : public GameTreeObserver {
public:
    TreeLog(GamesArray* games, std::vector<std::string>* log) : GameTreeObserver(games), m_log(log) {}
    void ShowNode(Node*) override { m_log->push_back("ShowNode"); }
    void TreeChanged(Node*, bool flag) override { m_log->push_back(std::string("TreeChanged ") + (flag ? "1" : "0")); }
    void TreeRemoving(Node*, int index) override { m_log->push_back("TreeRemoving " + std::to_string(index)); }
    void TreeInfoChanged(Node*) override { m_log->push_back("TreeInfoChanged"); }
    void RedrawTree() override { m_log->push_back("RedrawTree"); }
    void ShowGame(Node*) override { m_log->push_back("ShowGame"); }

private:
    std::vector<std::string>* m_log;
};

TEST_F(GamesArrayObservers, TreeObserverHearsOfAGameOnceAndOfEveryNode) {
    std::vector<std::string> log;
    GamesArray games(true);
    AppendNumbers(games, {1, 2});
    Node* a = games.At(0);
    Node* son = a->AddSon(false);
    TreeLog view(&games, &log);
    games.NotifyCurrentNodeChanged(a);
    games.NotifyCurrentNodeChanged(son);
    games.NotifyCurrentNodeChanged(nullptr);  // ignored
    games.NotifyCurrentNodeChanged(games.At(1));
    // The first node of a game brings ShowGame before ShowNode, a further node of the same game
    // just ShowNode. Here that gives two calls for a, one for its son, none for null and two for
    // the node of the second game: five in all.
    EXPECT_EQ(log, (std::vector<std::string>{"ShowGame", "ShowNode", "ShowNode", "ShowGame", "ShowNode"}));
    EXPECT_FALSE(games.IsGameSelected(0));

    log.clear();
    // The view now shows the second game, yet notices about nodes of the first still reach the
    // tree calls. The added node passes its flag on as TreeChanged 1, the inserted one gives
    // TreeChanged 0, and the last two notices add no entry.
    games.NotifyNodeAdded(son, true);
    games.NotifyNodeInserted(son);
    games.NotifyGameInfoChanged(a);
    games.NotifyGameChanged(0);
    games.NotifyCurrentGameChanged(1);
    EXPECT_EQ(log, (std::vector<std::string>{"TreeChanged 1", "TreeChanged 0", "TreeInfoChanged"}));
}

TEST_F(GamesArrayObservers, TreeObserverForgetsAGameThatGoes) {
    std::vector<std::string> log;
    GamesArray games(true);
    AppendNumbers(games, {1, 2});
    TreeLog view(&games, &log);
    Node* shown = games.At(0);
    games.NotifyCurrentNodeChanged(shown);
    EXPECT_EQ(view.ShownRoot(), shown);
    games.RemoveAt(0);
    EXPECT_EQ(view.ShownRoot(), nullptr);
    EXPECT_EQ(log.back(), "TreeRemoving 0");

    games.NotifyCurrentNodeChanged(games.At(0));
    EXPECT_NE(view.ShownRoot(), nullptr);
    games.Clear();  // frees the tree without naming it
    EXPECT_EQ(view.ShownRoot(), nullptr);
}

// ----- Iterating the nodes of all games -----

using GamesNodeWalk = GamesArrayTest;

// Points of the nodes an iterator visits ("r" for a root, the game's number after it).
std::string Walk(GamesNodeIterator& it) {
    std::string text;
    // The first node is read before the first Next, so Begin must already stand on it. The limit
    // of 100 steps turns an iterator that never ends into a failed comparison instead of a hanging
    // test.
    for (int guard = 0; !it.AtEnd() && guard < 100; it.Next(), ++guard) {
        const Node* node = it.Current();
        if (!text.empty()) text += " ";
        text += node->IsRoot() ? "r" + std::to_string(NumberOf(node)) : std::to_string(node->MovePoint());
    }
    return text;
}

TEST_F(GamesNodeWalk, WalksEveryGameInEitherDirection) {
    GamesArray games(true);
    // The tens digit of a point names its game: games 1 and 3 have one move, 11 and 31, and game 2
    // has 21, 22 and 23. The number is also stored under kIdFI, so that the roots print as r1, r2
    // and r3.
    for (int n : {1, 2, 3}) {
        Node* root = tree_test::BuildTree(n == 2 ? "21(22 23)" : std::to_string(n * 10 + 1));
        root->SetInt(kIdFI, n);
        games.Append(root);
    }
    Node* start = games.At(1)->FirstSon();
    struct Case {
        const char* name;
        int direction;
        bool allGames;
        bool skipStart;
        const char* expected;
    };
    // A walk is a ring that closes just before the start. Forward from 21 it takes the rest of
    // game 2, games 3 and 1, and last r2, which precedes 21 in its own tree: eight nodes, or seven
    // when the start is skipped. Backward the same ring is read the other way, so 23 and 22 come
    // last.
    const Case cases[] = {
        {"forward through all games", kStepNextInTree, true, false, "21 22 23 r3 31 r1 11 r2"},
        {"forward, skipping the start", kStepNextInTree, true, true, "22 23 r3 31 r1 11 r2"},
        {"forward in one game", kStepNextInTree, false, false, "21 22 23 r2"},
        {"backward through all games", kStepPreviousInTree, true, false, "21 r2 11 r1 31 r3 23 22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GamesNodeIterator it;
        it.Begin(&games, -1, start, c.direction, c.allGames, c.skipStart);
        EXPECT_EQ(it.GameIndex(), 1);
        EXPECT_EQ(Walk(it), c.expected);
    }
}

// A start in a game the filter hides is in no visible game: the walk goes once round
// the visible games and ends instead of circling them for ever.
TEST_F(GamesNodeWalk, AStartInAHiddenGameEndsAfterOneRound) {
    GamesArray games(true);
    for (int n : {1, 2, 3}) {
        Node* root = tree_test::BuildTree(std::to_string(n * 10 + 1));
        root->SetInt(kIdFI, n);
        games.Append(root);
    }
    Node* start = games.At(1)->FirstSon();
    NumberFilter filter({1, 3}, nullptr);
    games.SetFilter(&filter);
    games.ApplyFilter();
    ASSERT_EQ(games.VisibleCount(), 2);
    struct Case {
        const char* name;
        int direction;
        const char* expected;
    };
    // The walk first finishes the start's own game in its direction, then goes through the visible
    // ones. Forward nothing follows 21, so r1 is next; backward r2 is still to come, and after it
    // game 3 is taken before game 1.
    const Case cases[] = {
        {"forward", kStepNextInTree, "21 r1 11 r3 31"},
        {"backward", kStepPreviousInTree, "21 r2 31 r3 11 r1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GamesNodeIterator it;
        it.Begin(&games, -1, start, c.direction, true, false);
        EXPECT_EQ(it.GameIndex(), -1);
        EXPECT_EQ(Walk(it), c.expected);
    }
    // The filter is declared after the array and so is destroyed before it; it is detached here so
    // that the array does not keep a pointer to it.
    games.SetFilter(nullptr);
}

TEST_F(GamesNodeWalk, AStartOutsideTheGivenGameIsReportedAndLookedUp) {
    ClearAlerts();
    GamesArray games(true);
    AppendNumbers(games, {1, 2});
    Node* son = games.At(1)->AddSon(false);
    son->StoreMove(tree_test::MoveAt(5));
    GamesNodeIterator it;
    // The node lies in game 1 but index 0 is passed. Begin queues an alert naming the iterator and
    // goes on with the game it finds itself.
    it.Begin(&games, 0, son, kStepNextInTree, false, false);
    EXPECT_EQ(it.GameIndex(), 1);
    PendingAlert alert;
    ASSERT_TRUE(TakeNextAlert(alert));
    EXPECT_NE(std::string(alert.text.Text()).find("GamesNodeIterator"), std::string::npos);
    EXPECT_TRUE(it.IsOnMainLine());
    EXPECT_EQ(it.MoveNumber(), 1);
    ClearAlerts();
    it.NextGame();  // only with all games
    EXPECT_EQ(it.GameIndex(), 1);
    it.Begin(&games, 1, son, kStepNextInTree, true, false);
    it.NextGame();
    EXPECT_EQ(it.GameIndex(), 0);
    EXPECT_EQ(it.Current(), games.At(0));
}

}  // namespace
