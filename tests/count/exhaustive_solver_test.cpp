// The exhaustive solver of the generated count comparison on Go's textbook fights: eye
// shapes by who moves first, the corner's bent four, the proverb of the second line, ko,
// seki and a race. The expectations are Go theory; a solver that misreads these would
// pass its mistakes on to every verdict of the comparison.

#include "count/exhaustive_solver.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using fightcheck::ExhaustiveSolver;
using fightcheck::FightQuestion;
using fightcheck::kBlack;
using fightcheck::kWhite;
using fightcheck::OtherColour;
using fightcheck::Position;
using fightcheck::SolverOptions;

// A fight drawn as the lower-left part of a board: rows from the top, the last on the
// lower edge, the first column on the left edge. In the region: 'X' black, 'O' white, '.'
// empty. Outside it (never played, never captured): 'x' black, 'o' white, ',' empty.
// Every point not drawn is `filler`.
struct TextbookFight {
    const char* name;
    int size;
    char filler;
    std::vector<std::string> rows;
    int targetRow, targetColumn;  // a stone of the target, in the drawing; its block is the target
    int attacker;
    int first;
    bool captured;  // Go theory's answer
};

FightQuestion Question(const TextbookFight& fight) {
    FightQuestion q;
    q.position = Position(fight.size);
    q.region.assign(size_t(fight.size * fight.size), false);
    const int top = fight.size - int(fight.rows.size());
    for (int r = 0; r < fight.size; ++r) {
        for (int c = 0; c < fight.size; ++c) {
            const int dr = r - top;
            char ch = fight.filler;
            if (dr >= 0 && c < int(fight.rows[size_t(dr)].size())) ch = fight.rows[size_t(dr)][size_t(c)];
            const bool inRegion = ch == 'X' || ch == 'O' || ch == '.';
            q.region[size_t(r * fight.size + c)] = inRegion;
            if (ch == 'X' || ch == 'x') q.position.Set(r, c, kBlack);
            if (ch == 'O' || ch == 'o') q.position.Set(r, c, kWhite);
        }
    }
    q.target = q.position.BlockOf((top + fight.targetRow) * fight.size + fight.targetColumn);
    q.attacker = fight.attacker;
    q.first = fight.first;
    return q;
}

constexpr int B = kBlack;
constexpr int W = kWhite;

// The larger drawings, each used by several rows.
using Drawing = std::vector<std::string>;
const Drawing kStraightThree = {"OOOO", "...O"};
const Drawing kSquareFour = {"OOO", "..O", "..O"};
const Drawing kBulkyFive = {"OOOx", "..OO", "...O"};
const Drawing kRabbitySix = {"xxxxxxxxx", "xxOOOOOxx", "xxOO.OOxx", "xxO...Oxx", "xxO..OOxx", "xxOOOOxxx", "xxxxxxxxx"};
const Drawing kSevenOnTheSecondLine = {"xOOOOOOOx", "x.......x"};
const Drawing kKoForLife = {"xxoxxxx", ".OX.xxx", "xxoxxxx"};
const Drawing kDoubleKo = {"xxxxxxxxx", "xOOOOOxxx", "xO.OOOxxx", "xOOOOOxxx", "xO.OXOxxx",
                           "oXOX.Xooo", "oXXXXXooo", "oX.XXXooo", "oXXXXXooo"};
const Drawing kSeki = {"xxxxooooo", "xOOOXXXoo", "xOO.XXXoo", "xOO.XXXoo", "xOOOXXXoo"};
const Drawing kRaceOfThree = {"xxxxooooo", "x.OOX.ooo", "x.OXX.ooo", "x.OXX.ooo", "xxOXXoooo"};

// White's group in Black's area unless the row says otherwise.
const TextbookFight kFights[] = {
    {"straight three, attacker first", 7, 'x', kStraightThree, 0, 0, B, B, true},
    {"straight three, defender first", 7, 'x', kStraightThree, 0, 0, B, W, false},
    {"straight four lives with the attacker first", 7, 'x', {"OOOOO", "....O"}, 0, 0, B, B, false},
    {"bent four lives with the attacker first", 7, 'x', {"xOOOx", "OO.O", "...O"}, 1, 0, B, B, false},
    // Bent round the corner, the four points have their bend on the 1-1 point, where the
    // defender's stone touches no stone of its own: the attacker's 2-1 point makes a ko
    // that the attacker takes first.
    {"bent four with its bend on the 1-1 point", 7, 'x', {"OOx", ".OOO", "...O"}, 0, 0, B, B, true},
    // The attacker's stone already on the 2-1 point: the 1-1 point kills without a ko.
    {"bent four with the attacker's stone on the 2-1 point", 7, 'x', {"OOx", ".OOO", ".X.O"}, 0, 0, B, B, true},
    {"square four dies with the attacker first", 7, 'x', kSquareFour, 0, 0, B, B, true},
    {"square four dies with the defender first", 7, 'x', kSquareFour, 0, 0, B, W, true},
    {"bulky five, attacker first on the vital point", 7, 'x', kBulkyFive, 0, 0, B, B, true},
    {"bulky five, defender first on the vital point", 7, 'x', kBulkyFive, 0, 0, B, W, false},
    {"rabbity six in the centre, attacker first", 9, 'x', kRabbitySix, 1, 2, B, B, true},
    {"rabbity six in the centre, defender first", 9, 'x', kRabbitySix, 1, 2, B, W, false},
    // Six, seven and eight stones on the second line, the first line below them ending at
    // the attacker's stones: the attacker first blocks both ends and six or seven die.
    {"six on the second line die", 13, 'x', {"xOOOOOOx", "x......x"}, 0, 1, B, B, true},
    {"seven on the second line die with the attacker first", 13, 'x', kSevenOnTheSecondLine, 0, 1, B, B, true},
    {"seven on the second line live with the defender first", 13, 'x', kSevenOnTheSecondLine, 0, 1, B, W, false},
    {"eight on the second line live", 13, 'x', {"xOOOOOOOOx", "x........x"}, 0, 1, B, B, false},
    // White in atari beside a Black stone it can take in a ko and then connect to its
    // living stones: whoever moves first wins.
    {"ko for life, attacker first", 7, 'x', kKoForLife, 1, 1, B, B, true},
    {"ko for life, defender first", 7, 'x', kKoForLife, 1, 1, B, W, false},
    // White's second eye hangs on a stone Black takes in a ko that White can never win.
    {"eye in ko, defender first", 7, 'x', {"OOOOxx", "O.O.Ox", "OOOOxx"}, 0, 0, B, W, true},
    // An eye each and two kos between the groups: whichever the attacker takes, White takes
    // the other.
    {"double ko", 9, 'x', kDoubleKo, 1, 1, B, B, false},
    // No eyes, two liberties shared and none outside: neither side can fill in.
    {"seki, Black first", 9, 'x', kSeki, 1, 1, B, B, false},
    {"seki, White first", 9, 'x', kSeki, 1, 4, W, W, false},
    // Three liberties each, none shared: whoever fills first wins.
    {"race of three liberties, Black first takes White", 9, 'x', kRaceOfThree, 1, 2, B, B, true},
    {"race of three liberties, White first saves White", 9, 'x', kRaceOfThree, 1, 2, B, W, false},
    {"race of three liberties, White first takes Black", 9, 'x', kRaceOfThree, 1, 4, W, W, true},
};

std::string Describe(const TextbookFight& fight) {
    std::string text = std::string(fight.name) + "\n";
    for (const std::string& row : fight.rows) text += row + "\n";
    return text;
}

TEST(ExhaustiveSolverTest, TextbookFightsAsGoTheoryHasThem) {
    ExhaustiveSolver solver;
    for (const TextbookFight& fight : kFights) {
        SCOPED_TRACE(Describe(fight));
        EXPECT_EQ(solver.Solve(Question(fight)).captured, fight.captured);
    }
}

// Each shortcut of the search (the table, unconditional life, the capture of a target in
// atari, twin liberties) and the proof-number search leave every answer as plain minimax
// has it, alone and all together: on the textbook fights that plain minimax finishes, and
// on small random fights, where kos, captures inside and positions that come back meet the
// tables.
class ShortcutsTest : public ::testing::Test {
protected:
    // Plain minimax tries every order of the moves: a fight it has not finished within
    // its limit is left out.
    static constexpr uint64_t kPlainLimit = 300000;

    ShortcutsTest() {
        SolverOptions plain{false, false, false, false, kPlainLimit};
        solvers.push_back(std::make_unique<ExhaustiveSolver>(plain));
        // The proof-number search alone (the search gives up at once), without and with the
        // shortcuts, after a search that gives up half way, and short of positions itself,
        // so that the search reads once more after it (a variant left without an answer by
        // its limits is not compared).
        constexpr uint64_t kMany = 1u << 30;
        for (const SolverOptions& options :
             {SolverOptions{true, false, false, false}, SolverOptions{false, true, false, false},
              SolverOptions{false, false, true, false}, SolverOptions{false, false, false, true},
              SolverOptions{true, true, true, true}, SolverOptions{false, false, false, false, 1, kMany},
              SolverOptions{true, true, true, true, 1, kMany}, SolverOptions{true, true, true, true, 40, kMany},
              SolverOptions{true, true, true, true, 40, 300}}) {
            solvers.push_back(std::make_unique<ExhaustiveSolver>(options));
        }
        for (const auto& solver : solvers) {
            SolverOptions options = solver->Options();
            options.lastingCaptures = true;
            lastingSolvers.push_back(std::make_unique<ExhaustiveSolver>(options));
        }
    }
    // Whether plain minimax finished; every variant then answers as it does, with every
    // capture counting and, unless told not to, with captures counting only for good (each
    // capture then asks a question of its own: plain minimax takes long on larger fights).
    bool Compare(const FightQuestion& question, const std::string& what, bool alsoForGood = true) {
        bool finished = true;
        for (bool forGood : {false, true}) {
            if (forGood && !alsoForGood) continue;
            std::vector<std::unique_ptr<ExhaustiveSolver>>& set = forGood ? lastingSolvers : solvers;
            const fightcheck::SolveResult plain = set[0]->Solve(question);
            if (!plain.complete) {
                finished = false;
                continue;
            }
            for (size_t v = 1; v < set.size(); ++v) {
                const fightcheck::SolveResult answer = set[v]->Solve(question);
                if (!answer.complete) continue;
                EXPECT_EQ(answer.captured, plain.captured)
                    << what << "variant " << v << (forGood ? ", captures for good" : "");
            }
        }
        return finished;
    }
    std::vector<std::unique_ptr<ExhaustiveSolver>> solvers, lastingSolvers;
};

TEST_F(ShortcutsTest, TextbookFights) {
    for (const TextbookFight& fight : kFights) Compare(Question(fight), Describe(fight), false);
}

// Found among random fights: kos in the corner, where a line of play meets a position
// again and the defender's answer found there holds only on that line. A table that kept
// it for every line would answer the next one with it.
TEST_F(ShortcutsTest, AnswersFoundThroughARepetitionHoldOnlyOnTheirLine) {
    const TextbookFight fight = {
        "kos in the corner", 6, 'x', {"xoooxo", "oxxxxx", "xxxoxo", ".O..xx", ".OO.xx", "OX.Oxx"}, 3, 1, B, B, true};
    EXPECT_TRUE(Compare(Question(fight), Describe(fight)));
}

TEST_F(ShortcutsTest, RandomSmallFights) {
    uint64_t seed = 12345;
    auto next = [&seed](int bound) {
        seed = seed * 6364136223846793005ull + 1442695040888963407ull;
        return int((seed >> 33) % uint64_t(bound));
    };
    int compared = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        // A region of 9 to 12 points in the lower-left corner of a 6×6 board, stones of both
        // colours in and around it.
        FightQuestion q;
        q.position = Position(6);
        q.region.assign(36, false);
        for (int r = 3; r < 6; ++r) {
            for (int c = 0; c < 4; ++c) q.region[size_t(r * 6 + c)] = next(4) != 0;
        }
        for (int i = 0; i < 36; ++i) {
            const int roll = next(10);
            if (q.region[size_t(i)]) {
                q.position.stones[size_t(i)] = int8_t(roll < 3 ? kBlack : roll < 6 ? kWhite : 0);
            } else {
                q.position.stones[size_t(i)] = int8_t(roll < 5 ? kBlack : kWhite);
            }
        }
        q.attacker = next(2) == 0 ? kBlack : kWhite;
        std::vector<int> defenders;
        for (int i = 0; i < 36; ++i) {
            if (q.region[size_t(i)] && q.position.stones[size_t(i)] == OtherColour(q.attacker)) defenders.push_back(i);
        }
        if (defenders.empty()) continue;
        q.target = q.position.BlockOf(defenders[size_t(next(int(defenders.size())))]);
        // A third of them a race: a block of the attacker's that must stand.
        std::vector<int> attackers;
        for (int i = 0; i < 36; ++i) {
            if (q.region[size_t(i)] && q.position.stones[size_t(i)] == q.attacker) attackers.push_back(i);
        }
        if (!attackers.empty() && next(3) == 0) {
            for (int p : q.position.BlockOf(attackers[size_t(next(int(attackers.size())))])) {
                if (q.region[size_t(p)]) q.keep.push_back(p);
            }
        }
        for (int first : {kBlack, kWhite}) {
            q.first = first;
            try {
                compared += Compare(q, q.position.Diagram()) ? 1 : 0;
            } catch (const std::invalid_argument&) {
                break;  // a block without liberties: not a position of a game
            }
        }
    }
    // The comparison is not empty: most random fights are small enough for plain minimax.
    EXPECT_GE(compared, 1000);
}

// Captures that count only for good, and stones that must stand (a race), on textbook
// shapes: every capture of these counts when captures are plain.
TEST(ExhaustiveSolverTest, CapturesForGoodAndStonesToKeep) {
    // White's throw-in on the first line: Black takes it, and White takes back the four
    // stones that took it.
    const Drawing snapback = {"xxoooo", "xxoXoo", "xO.XXo"};
    // A Black stone in the corner of Black's area and a White stone beside it: White takes
    // the Black stone only with stones that Black then takes.
    const Drawing ownCorner = {"xxxxx", "....x", "..O.x", "X...x"};
    // A White stone in the corner of Black's area, beside a weak Black stone: the White
    // stone that joins it before Black takes both is taken with them, and the Black stone
    // beside it alone, which stands, makes the capture last.
    const Drawing joinedBeforeTaken = {"xxxo", "..Xo", "..Oo", "..Xo", "O..o"};
    struct Row {
        TextbookFight fight;
        int keepRow, keepColumn;  // a stone of the block to keep standing, or -1
        bool plain, forGood;
    };
    const Row rows[] = {
        {{"snapback, Black first", 7, 'o', snapback, 2, 1, B, B, true}, -1, -1, true, false},
        {{"snapback, White first", 7, 'o', snapback, 2, 1, B, W, false}, -1, -1, false, false},
        {{"a stone in its own corner", 7, 'x', ownCorner, 3, 0, W, W, true}, -1, -1, true, false},
        {{"a stone joined before it is taken, Black first", 7, 'o', joinedBeforeTaken, 4, 0, B, B, true}, -1, -1, true,
         true},
        {{"a stone joined before it is taken, White first", 7, 'o', joinedBeforeTaken, 4, 0, B, W, false}, -1, -1,
         false, false},
        {{"race of three liberties, Black first keeps its group", 9, 'x', kRaceOfThree, 1, 2, B, B, true}, 1, 4,
         true, true},
        {{"race of three liberties, White first takes Black's group first", 9, 'x', kRaceOfThree, 1, 2, B, W, false},
         1, 4, false, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(Describe(row.fight));
        FightQuestion q = Question(row.fight);
        if (row.keepRow >= 0) {
            const int top = q.position.size - int(row.fight.rows.size());
            for (int p : q.position.BlockOf((top + row.keepRow) * q.position.size + row.keepColumn)) {
                if (q.region[size_t(p)]) q.keep.push_back(p);
            }
        }
        SolverOptions forGood;
        forGood.lastingCaptures = true;
        EXPECT_EQ(ExhaustiveSolver().Solve(q).captured, row.plain);
        EXPECT_EQ(ExhaustiveSolver(forGood).Solve(q).captured, row.forGood);
    }
}

TEST(ExhaustiveSolverTest, RejectsQuestionsItCannotAnswer) {
    FightQuestion q = Question(kFights[0]);
    FightQuestion noTarget = q;
    noTarget.target.clear();
    EXPECT_THROW(ExhaustiveSolver().Solve(noTarget), std::invalid_argument);
    FightQuestion wrongColour = q;
    wrongColour.attacker = kWhite;
    EXPECT_THROW(ExhaustiveSolver().Solve(wrongColour), std::invalid_argument);
    FightQuestion large = q;
    large.region.assign(large.region.size(), true);
    EXPECT_THROW(ExhaustiveSolver().Solve(large), std::invalid_argument);
}

// Benson's algorithm on whole boards, the check that the generated positions' walls are
// faithfully fixed: two eyes live, also with an opponent's stone in one; one eye of two
// points does not, nor an eye beside open ground.
TEST(ExhaustiveSolverTest, UnconditionalLifeOnTheWholeBoard) {
    struct Row {
        const char* name;
        std::vector<std::string> board;
        int colour;
        std::vector<std::string> living;  // '#' where the colour's stones live
    };
    const Row rows[] = {
        {"two eyes", {"X.X.X", "XXXXX", ".....", ".....", "....."}, B, {"#.#.#", "#####", ".....", ".....", "....."}},
        {"one eye of two points",
         {"X..XX", "XXXXX", ".....", ".....", "....."},
         B,
         {".....", ".....", ".....", ".....", "....."}},
        {"two eyes, a stone of the opponent's in one",
         {"X.XO.", "XXXXX", ".....", ".....", "....."},
         B,
         {"#.#..", "#####", ".....", ".....", "....."}},
        {"the stone in the eye",
         {"X.XO.", "XXXXX", ".....", ".....", "....."},
         W,
         {".....", ".....", ".....", ".....", "....."}},
        {"an eye and open ground",
         {"X.X..", "XXX..", "..X..", ".....", "....."},
         B,
         {".....", ".....", ".....", ".....", "....."}},
        {"two blocks sharing two eyes",
         {".X.X.", "X.X.X", "XXXXX", "OOOOO", "....."},
         B,
         {".#.#.", "#.#.#", "#####", ".....", "....."}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Position position(int(row.board.size()));
        for (int r = 0; r < position.size; ++r) {
            for (int c = 0; c < position.size; ++c) {
                const char ch = row.board[size_t(r)][size_t(c)];
                position.Set(r, c, ch == 'X' ? kBlack : ch == 'O' ? kWhite : 0);
            }
        }
        const std::vector<bool> alive = fightcheck::UnconditionallyAlive(position, row.colour);
        std::vector<std::string> found(size_t(position.size), std::string(size_t(position.size), '.'));
        for (int r = 0; r < position.size; ++r) {
            for (int c = 0; c < position.size; ++c) {
                if (alive[size_t(r * position.size + c)]) found[size_t(r)][size_t(c)] = '#';
            }
        }
        EXPECT_EQ(found, row.living);
    }
}

}  // namespace
