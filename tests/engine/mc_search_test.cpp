// The Monte Carlo search: the move choice with its pass rules, resignation, deadlines and
// cancellation, territory, seeded repeatability, and answers on random positions.

#include <gtest/gtest.h>

#include "board/board_test_support.h"
#include "core/board/territory.h"
#include "core/engine/mc_search.h"
#include "core/engine/monte_carlo_counters.h"
#include "core/settings/options.h"
#include "engine_test_support.h"
#include "support/recording_hooks.h"

namespace {

constexpr int kOptionComputerMayResign = 232;

// Sets the resign option for one scope. The destructor puts back 1, also when a failed assertion
// leaves the test early, so that a later test does not inherit a ban on resigning.
struct ResignOption {
    explicit ResignOption(int value) { RegisterIntOption(kOptionComputerMayResign, "ComputerMayResign", value); }
    ~ResignOption() { RegisterIntOption(kOptionComputerMayResign, "ComputerMayResign", 1); }
};

// The same size, move count and seed give the same position, so the tests below can rely on who is
// to move and which points are free.
std::unique_ptr<GoBoard> PlayedBoard(int size, int moves, uint32_t seed) {
    std::mt19937 rng(seed);
    RandomPositionSpec spec;
    spec.size = size;
    spec.moves = moves;
    return RandomPosition(rng, spec);
}

// A search with its board set and three root children filed by hand: two points and a
// pass, their playouts given as lists of scores.
struct HandTree {
    // Search is never called on this tree, so the constructor sets the board and the player that
    // BestMove reads. The board is only pointed to and must outlive the tree.
    explicit HandTree(GoBoard& board) : search(MakeSearchParam(board.boardSize), 100, 64) {
        search.board = &board;
        search.player = board.toPlay;
        const int color = board.toPlay << 10;
        int last = 0;
        bool isNew = false;
        // The order of filing matters: the first point, then the pass, then the second point. Ties
        // in visits are settled by it. The variable last is handed from one call to the next.
        a = search.AddNode(search.root, 2, color | 41, HashCode(1, 1), last, isNew);
        pass = search.AddNode(search.root, 2, color | kPass, HashCode(2, 2), last, isNew);
        b = search.AddNode(search.root, 2, color | 43, HashCode(3, 3), last, isNew);
    }
    void Give(int node, int playouts, int score) {
        // Visits and mean both come from the histogram, so adding scores is enough to make a child
        // look searched. Positive scores are good for Black.
        for (int i = 0; i < playouts; ++i) search.Stats(node).histogram.AddScore(score);
    }
    Point Choice(bool considerPasses = true) {
        List pv;
        search.BestMove(search.root, considerPasses, pv, nullptr);
        // An empty line is reported as the null point, which keeps it apart from a chosen pass.
        return pv.IsEmpty() ? kNullPoint : Point(pv.Head());
    }

    MCSearch search;
    int a = 0, pass = 0, b = 0;
};

TEST(MCSearchChoice, NoPassBeforeTheLateGame) {
    auto board = PlayedBoard(9, 2, 1);
    HandTree t(*board);
    // The pass leads clearly in playouts and all scores are equal, so only the rule against early
    // passes can make the point win.
    t.Give(t.pass, 500, 10);
    t.Give(t.a, 300, 10);
    t.Give(t.b, 200, 10);
    EXPECT_EQ(t.Choice(), 41) << "move 2 of an even game";
}

TEST(MCSearchChoice, LatePassRules) {
    auto board = PlayedBoard(9, 10, 1);
    // Black has to be to move for a score of 10 to be a good one in the cases below.
    ASSERT_EQ(board->toPlay, kBlack);
    {
        HandTree t(*board);
        t.Give(t.a, 300, 10);
        t.Give(t.pass, 500, 10);
        EXPECT_EQ(t.Choice(), kPass) << "no move beats the busy pass";
        EXPECT_EQ(t.Choice(false), 41) << "passes not considered";
    }
    {
        HandTree t(*board);
        t.Give(t.a, 300, 10);
        // The pass gets a mean score of 0 from 200 playouts, half at 2 and half at -2, against 10
        // for the move. Fewer playouts alone would not rule it out, as the next case shows.
        t.Give(t.pass, 100, 2);
        t.Give(t.pass, 100, -2);
        EXPECT_EQ(t.Choice(), 41) << "the move's mean bin beats the pass's by more than a third";
    }
    {
        HandTree t(*board);
        t.Give(t.a, 400, 10);
        // The pass has fewer playouts than the move, 300 against 400, but the same score. It is
        // still chosen once the dynamic komi is one step above its lowest value.
        t.Give(t.pass, 300, 10);
        t.search.komiShift = -7;
        EXPECT_EQ(t.Choice(), 41) << "at the lowest dynamic komi the pass is not forced";
        t.search.komiShift = -6;
        EXPECT_EQ(t.Choice(), kPass);
    }
    {
        HandTree t(*board);
        t.Give(t.a, 400, 10);
        // One playout short of the limit. The score equals the move's, so the count alone turns
        // the pass down.
        t.Give(t.pass, 99, 10);
        EXPECT_EQ(t.Choice(), 41) << "a pass counts from 100 playouts";
    }
}

TEST(MCSearchChoice, EqualVisitsGoToTheEarlierChildAndTheLeadStopsTheSearch) {
    auto board = PlayedBoard(9, 2, 1);
    HandTree t(*board);
    t.Give(t.a, 200, 10);
    t.Give(t.b, 200, 10);
    EXPECT_EQ(t.Choice(), 41);
    List pv;
    // The count is read and written: BestMove sets it to 0 when the leader can no longer be
    // overtaken, which tells the search to stop.
    int remaining = 50;
    t.Give(t.a, 51, 10);
    t.search.BestMove(t.search.root, true, pv, &remaining);
    EXPECT_EQ(remaining, 0) << "a lead of 51 cannot be caught in 50 playouts";
    // With 51 playouts left the second child could still draw level at 251, so the count is left
    // as it was.
    remaining = 51;
    t.search.BestMove(t.search.root, true, pv, &remaining);
    EXPECT_EQ(remaining, 51);
}

TEST(MCSearch, EndedBoardPassesAfterTheFirstCheckpoint) {
    std::mt19937 rng(9);
    RandomPositionSpec spec;
    spec.moves = 12;
    // Two passes end the game before the search starts. Playouts still run and are filed on the
    // root, but there is no move to choose, so the budget of 100000 is cut short at 2048.
    spec.passes = 2;
    auto board = RandomPosition(rng, spec);
    MCSearch search(MakeSearchParam(9), 1000, 1024);
    List pv;
    search.Search(*board, 100000, nullptr, pv, nullptr);
    EXPECT_EQ(search.numPlayouts, 2048);
    EXPECT_TRUE(pv.IsEmpty());
    EXPECT_EQ(search.At(search.root).firstChild, 0) << "no child is ever created";
    EXPECT_EQ(search.Visits(search.root), 2048);
    // The empty line of the search becomes a packed pass for the side to move when asked through
    // MonteCarloMove.
    EXPECT_EQ(MonteCarloMove(*board, 100000, 60000, nullptr, nullptr), board->toPlay << 10 | kPass);
}

TEST(MCSearch, PassedDeadlineOrCancelAnswersAPassAtOnce) {
    RecordingSystemHooks hooks;
    auto board = PlayedBoard(9, 6, 2);
    // The counter is shared by the whole process and may already hold the games of other tests, so
    // only a change in it says something.
    const int64_t games = GetMonteCarloCounters().games.load();
    EXPECT_EQ(TimedMonteCarloSearch(*board, 0, nullptr, nullptr), board->toPlay << 10 | kPass);
    FlagAbortController abort;
    // The abort is raised before the search starts, so the full minute allowed must not lead to
    // even one playout.
    abort.Abort();
    EXPECT_EQ(TimedMonteCarloSearch(*board, 60000, nullptr, &abort), board->toPlay << 10 | kPass);
    EXPECT_EQ(GetMonteCarloCounters().games.load(), games) << "no playout ran";
}

// Black has a few stones against White's living wall over most of the board.
const char* const kLostForBlack =
    "O . O O . O O . O\nO O O O O O O O O\nO . O O . O O . O\nO O O O O O O O O\n. . . . . . . . .\n"
    ". . . . . . . . .\n. . X . . . X . .\n. . . . . . . . .\n. . . . . . . . .";

TEST(MCSearch, ResignsOnlyWhenAllowedLateAndFarBehind) {
    auto board = BoardFromDiagram(kLostForBlack, Rules::chinese);
    // Without handicap the move number has to reach 2 * 0 + 6 before a resignation is possible.
    // The stones of the diagram count as moves, which the first two cases depend on.
    ASSERT_GE(board->moveCount, 6);
    {
        ResignOption allowed(1);
        MonteCarloMoveInfo info;
        EXPECT_EQ(MonteCarloMove(*board, 4000, 60000, nullptr, nullptr, &info) & 0x3FF, kResign);
        EXPECT_LT(info.komiShift, 0);
        EXPECT_LT(info.winRate, 0.05f);
    }
    {
        ResignOption forbidden(0);
        // Same position and same budget as above. Only the option differs, so a resignation here
        // could not be blamed on the position.
        EXPECT_NE(MonteCarloMove(*board, 4000, 60000, nullptr, nullptr) & 0x3FF, kResign);
    }
    {
        ResignOption allowed(1);
        GoBoardParam param = board->param;
        // With a move number of 32 this gives (32 - 5) / 2 + 1 = 14 stones and a limit of 2 * 14 +
        // 6 = 34. Integer division keeps the limit at least two above the move number for odd and
        // even values alike.
        param.handicap = (board->moveCount - 5) / 2 + 1;  // 2h + 6 now lies beyond the move number
        auto early = std::make_unique<GoBoard>(param);
        // The handicap is set when a board is built, so the stones are copied to a new one. The
        // point list ends with 0, and the low two bits of a point's state hold its colour, 0 for
        // empty.
        for (const short* q = board->Tables().allPoints; *q != 0; ++q)
            if ((board->pointState[*q] & 3) != 0) early->AddStone(*q, board->pointState[*q] & 3);
        ASSERT_LT(early->moveCount, 2 * param.handicap + 6);
        EXPECT_NE(MonteCarloMove(*early, 4000, 60000, nullptr, nullptr) & 0x3FF, kResign);
    }
}

TEST(MCSearch, TerritoryFromOwnershipShares) {
    auto board = PlayedBoard(9, 4, 3);
    MCSearch search(MakeSearchParam(9), 100, 64);
    search.board = board.get();
    const Point black = MakePoint(0, 0), even = MakePoint(0, 1), white = MakePoint(0, 2), none = MakePoint(0, 3);
    // Each pair holds Black's count, then White's. The shares are 56 / 100 = 0.56 for Black,
    // exactly 0.55 on the even point, and 60 / 100 = 0.60 for White.
    search.ownershipCounts[size_t(black)] = {56, 44};
    search.ownershipCounts[size_t(even)] = {55, 45};
    search.ownershipCounts[size_t(white)] = {40, 60};
    // A point without playouts has no share to work out and must end up with neither side.
    search.ownershipCounts[size_t(none)] = {0, 0};
    // The pass gives the pass count something to show. It also changes the side to move, so the
    // one who passed is the opponent of toPlay when the count is checked below.
    board->Play(kPass, board->toPlay);
    Territory t;
    // A stray mark is left here on purpose, to show that filling empties what an earlier use left
    // behind.
    t.ty.Add(MakePoint(4, 4));
    search.FillTerritory(t);
    EXPECT_TRUE(t.territory[0].Contains(black));
    EXPECT_FALSE(t.territory[0].Contains(even) || t.territory[1].Contains(even)) << "0.55 is not more than 0.55";
    EXPECT_TRUE(t.territory[1].Contains(white));
    EXPECT_EQ(t.territory[0].Count() + t.territory[1].Count(), 2);
    EXPECT_TRUE(t.ty.IsEmpty()) << "every other mark emptied";
    EXPECT_TRUE(t.stones[0] == board->stones[0]);
    EXPECT_EQ(int32_t(t.komi), -16 * 7 - 8);
    EXPECT_EQ(t.passes[board->toPlay == kBlack ? 1 : 0], 1);
    board->Undo();
}

// An empty point between a Black and a White estimate that playouts visited more than
// 19 times and that can be played without self-atari keeps the game open: no pass.
TEST(MCSearch, OpenBoundaryPoint) {
    auto board = BoardFromDiagram(
        ". . X . . . O . .\n. . X . . . O . .\n. . X . . . O . .\n. . X . . . O . .\n. . X . . . O . .\n"
        ". . X . . . O . .\n. . X . . . O . .\n. . X . . . O . .\n. . X . . . O . .",
        Rules::chinese);
    MCSearch search(MakeSearchParam(9), 100, 64);
    search.board = board.get();
    EXPECT_FALSE(search.HasOpenBoundaryPoint()) << "no counts, no estimate";
    const Point blackSide = MakePoint(4, 3), middle = MakePoint(4, 4), whiteSide = MakePoint(4, 5);
    // Thirty playouts to nil make the left neighbour Black's and the right one White's beyond
    // doubt. The middle point stays split throughout, so only its number of playouts changes
    // between the next two checks.
    search.ownershipCounts[size_t(blackSide)] = {30, 0};
    search.ownershipCounts[size_t(whiteSide)] = {0, 30};
    search.ownershipCounts[size_t(middle)] = {10, 9};
    EXPECT_FALSE(search.HasOpenBoundaryPoint()) << "19 playouts are not enough";
    // One more playout makes 10 + 10 = 20, the first count above 19.
    search.ownershipCounts[size_t(middle)] = {10, 10};
    EXPECT_TRUE(search.HasOpenBoundaryPoint());
}

TEST(MCSearch, TerritoryOfASettledBoard) {
    auto board = BoardFromDiagram(
        ". . X . . . O . .\n. . X . . . O . .\n. . X . . . O . .\n. . X . . . O . .\n. . X . . . O . .\n"
        ". . X . . . O . .\n. . X . . . O . .\n. . X . . . O . .\n. . X . . . O . .",
        Rules::chinese);
    MCSearch search(MakeSearchParam(9), 10000, 1024);
    List pv;
    Territory t;
    // Passing a territory asks the search to fill it at the end.
    search.Search(*board, 3000, nullptr, pv, &t);
    // Only the two edge columns are checked, each well behind its own wall. The open columns
    // between the walls can go either way in the playouts.
    for (int row = 0; row < 9; ++row) {
        EXPECT_TRUE(t.territory[0].Contains(MakePoint(row, 0))) << row;
        EXPECT_TRUE(t.territory[1].Contains(MakePoint(row, 8))) << row;
    }
}

// A fixed budget with the generator states set gives the same move, line and root
// statistics again.
TEST(MCSearch, SeededSearchesRepeat) {
    auto board = PlayedBoard(9, 8, 4);
    struct Outcome {
        std::vector<int64_t> pv;
        ScoreHistogram root;
        int komiShift = 0;
        int nodes = 0;
    } outcomes[2];
    for (Outcome& o : outcomes) {
        // The state is set again for each round, before the search is built, so both rounds start
        // their draws from the same place.
        SetParkMillerState(777);
        MCSearch search(MakeSearchParam(9), 100000, 16384);
        List pv;
        search.Search(*board, 3000, nullptr, pv, nullptr);
        // The line and the search live only for this round, so what is compared later is copied
        // out.
        for (int64_t p : pv) o.pv.push_back(p);
        o.root = search.Stats(search.root).histogram;
        o.komiShift = search.komiShift;
        o.nodes = search.count;
    }
    // Two empty lines would also be equal; this makes sure there was an answer to compare.
    EXPECT_FALSE(outcomes[0].pv.empty());
    EXPECT_EQ(outcomes[0].pv, outcomes[1].pv);
    EXPECT_TRUE(outcomes[0].root == outcomes[1].root);
    EXPECT_EQ(outcomes[0].komiShift, outcomes[1].komiShift);
    EXPECT_EQ(outcomes[0].nodes, outcomes[1].nodes);
}

// Seeded random positions under both counting rules, with handicap, ko and passes: the
// answer is a pass, a resignation or a legal point, and the board comes back exactly as
// it was given. One test per board size, so that they run side by side.
class MCSearchRandomPositions : public ::testing::TestWithParam<int> {};

// The kinds of position follow from the index with different periods, 2, 5 and 7, so counting
// rule, handicap, ko and passes meet in many combinations. The seed depends on the size, so a
// failing index can be run again.
TEST_P(MCSearchRandomPositions, GetLegalAnswers) {
    const int size = GetParam();
    std::mt19937 rng(uint32_t(31 + size));
    int kos = 0, handicaps = 0, passed = 0, moves = 0;
    const int positions = size == 9 ? 68 : 66;  // 200 over the three sizes
    for (int i = 0; i < positions; ++i) {
        RandomPositionSpec spec;
        spec.size = size;
        spec.rules = i % 2 == 0 ? Rules::japanese : Rules::chinese;
        spec.handicap = i % 5 == 0 ? 2 + int(rng() % 4u) : 0;
        spec.komi = spec.handicap > 0 ? 0.5 : 6.5;
        spec.moves = int(rng() % unsigned(spec.size * spec.size * 3 / 4));
        spec.wantKo = i % 5 == 1;
        // One pass leaves the game open to a reply. Two end it, so these positions also try the
        // answer on a finished game.
        spec.passes = i % 7 == 3 ? 1 : (i % 7 == 5 ? 2 : 0);
        auto board = RandomPosition(rng, spec);
        kos += board->koPoint != kNullPoint;
        handicaps += spec.handicap > 0;
        passed += spec.passes > 0;
        const BoardSnapshot before(*board);
        // Turned on after the snapshot, so that a search which silences the observers and forgets
        // to undo it is noticed.
        board->SetNotifyObservers(true);
        const int answer = MonteCarloMove(*board, 120, 60000, nullptr, nullptr);
        const Point p = answer & 0x3FF;
        SCOPED_TRACE("position " + std::to_string(i));
        EXPECT_EQ(answer >> 10, board->toPlay);
        EXPECT_TRUE(p == kPass || p == kResign || board->IsLegal(p, board->toPlay)) << p;
        moves += p != kPass && p != kResign;
        EXPECT_TRUE(BoardSnapshot(*board) == before) << BoardSnapshot(*board).Difference(before);
        EXPECT_TRUE(board->notifyObservers) << "the observer setting is restored";
    }
    // A random position need not contain what was asked for, so these totals check that the rare
    // cases came up, and that more than a third of the answers were real moves.
    EXPECT_GE(kos, 4);
    EXPECT_GE(handicaps, 10);
    EXPECT_GE(passed, 10);
    EXPECT_GT(moves, positions / 3);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MCSearchRandomPositions, ::testing::Values(9, 13, 19));

TEST(MCSearch, ControlDetachesItself) {
    MCSearch search(MakeSearchParam(9), 100, 64);
    {
        TimeMCSearchControl control(&search, 0, nullptr);
        search.SetControl(&control);
        // The search keeps only a pointer to the control, which dies at the end of this block. Its
        // destructor has to clear that pointer, or the search would be left with a dangling one.
        EXPECT_EQ(search.GetControl(), &control);
    }
    EXPECT_EQ(search.GetControl(), nullptr);
}

}  // namespace
