// The playout board against the full rules board: the same random legal games must give
// the same legal moves, captures, ko points, stones and neighbour words, and a position
// set up from the full board must play on identically.

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

#include "board_test_support.h"
#include "core/board/go_board.h"
#include "core/board/playout_board.h"
#include "core/board/playout_patterns.h"
#include "playout_test_support.h"

namespace {

// Turning both flags off leaves two reasons to refuse an empty point, a ko ban or suicide.
// PlayGame depends on that when it sorts each refusal into one of two counters.
GoBoardParam SimpleKoParam(int size) {
    GoBoardParam param = ParamFor(size, Rules::japanese);  // no superko, no suicide
    param.superKo = false;
    param.selfRemoval = false;
    return param;
}

// Returns the first difference as text, or an empty string when the boards agree, so an ASSERT_EQ
// against "" prints what went wrong.
std::string CompareBoards(const PlayoutBoard& light, const GoBoard& full) {
    if (!(light.stones == full.stones)) return "stones differ";
    if (light.numStones[0] != full.numStones[0] || light.numStones[1] != full.numStones[1]) return "stone counts differ";
    // The light board writes 0 for no ko while the full board writes kNullPoint, so 0 is
    // translated before comparing.
    if ((light.koPoint == 0 ? kNullPoint : light.koPoint) != full.koPoint) return "ko points differ";
    // The point list ends with 0, which works because no board point has that number.
    for (const int16_t* p = light.boardConst->allPoints; *p != 0; ++p)
        if (light.Word(*p) != full.Word(*p)) return "neighbour words differ at " + std::to_string(*p);
    return "";
}

// Counts how often the rarer events came up, so the test can show that its comparisons covered
// them. captures counts capturing moves, not stones taken.
struct Stats {
    int moves = 0, captures = 0, kos = 0, koRefusals = 0, suicideRefusals = 0, passes = 0, setups = 0;
};

// Plays one seeded game on both boards in step. A failed ASSERT only leaves this function, so the
// caller must check HasFatalFailure before starting another game.
void PlayGame(int size, unsigned seed, Stats& stats) {
    std::mt19937 random(seed);
    GoBoard full(SimpleKoParam(size));
    auto light = std::make_unique<PlayoutBoard>(size);
    bool lastWasPass = false;
    // Random play may go on for very long, so a game is capped, at 243 turns on a 9x9 board.
    for (int turn = 0; turn < 3 * size * size; ++turn) {
        const StoneColor color = full.toPlay;
        ASSERT_EQ(light->toPlay, color);
        std::vector<Point> legal;
        // Compares legality on each empty point, not just the one played. The legal list keeps the
        // order of allPoints, so a seed repeats the same game.
        for (const int16_t* q = light->boardConst->allPoints; *q != 0; ++q) {
            const Point p = *q;
            if (light->pointColor[p] != kEmpty) continue;
            const bool fullLegal = full.IsLegal(p, color);
            ASSERT_EQ(light->IsLegal(PlayoutMove(p, color)), fullLegal) << "point " << p << " turn " << turn;
            if (fullLegal) legal.push_back(p);
            else (p == light->koPoint ? stats.koRefusals : stats.suicideRefusals)++;
        }
        // A pass is forced when nothing is legal, and otherwise drawn about once in 40 turns, but
        // not straight after another pass. The continue below skips the board comparison, so a ko
        // ban left on one board would show in the next turn's legality check.
        if (legal.empty() || (!lastWasPass && random() % 40 == 0)) {
            if (legal.empty() && lastWasPass) return;  // both passed: the game is over
            ASSERT_TRUE(full.Play(kPass, color));
            ASSERT_TRUE(light->Play(PlayoutMove(kPass, color)));
            lastWasPass = true;
            ++stats.passes;
            continue;
        }
        lastWasPass = false;
        const Point p = legal[random() % legal.size()];
        PointSet captured;
        ASSERT_TRUE(full.Play(p, color));
        ASSERT_TRUE(light->PlayCollectingCaptures(PlayoutMove(p, color), captured));
        // The full board gives its captures as a list, so they are turned into a set and their
        // order does not matter.
        PointSet fullCaptured;
        fullCaptured.SetFromList(full.capturedStones);
        ASSERT_TRUE(captured == fullCaptured) << "turn " << turn;
        ASSERT_EQ(CompareBoards(*light, full), "") << "turn " << turn;
        ++stats.moves;
        stats.captures += !captured.IsEmpty();
        stats.kos += light->koPoint != 0;

        // Now and then carry on from the full board's position copied to a fresh board.
        if (turn % 37 == 36) {
            // Reached after turns 36, 73, 110 and so on, unless that turn was a pass.
            auto fresh = std::make_unique<PlayoutBoard>(size);
            full.CopyToPlayoutBoard(*fresh);
            ASSERT_EQ(CheckPlayoutBoard(*fresh), "");
            ASSERT_EQ(fresh->toPlay, full.toPlay);
            ASSERT_EQ(fresh->lastMove, light->lastMove);
            ASSERT_TRUE(fresh->stones == full.stones);
            // The game goes on with the copy, so an error in the copied ko point or neighbour
            // words shows up in the checks of later turns.
            light = std::move(fresh);
            ++stats.setups;
        }
    }
}

TEST(PlayoutBoardAgainstGoBoard, RandomLegalGames) {
    StartBoardModules();
    struct Row { int size; int games; };
    const Row rows[] = {{9, 16}, {13, 6}, {19, 3}};
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "size " << r.size);
        Stats stats;
        for (int g = 0; g < r.games; ++g) {
            // The size is part of the seed, so the sizes get separate runs: 71271 to 71286 for
            // size 9, and from 102947 for size 13.
            PlayGame(r.size, 7919u * unsigned(r.size) + unsigned(g), stats);
            if (HasFatalFailure()) return;
        }
        // Without these checks the test could pass on games in which no ko or suicide was ever
        // refused. They are made for each size separately.
        EXPECT_GT(stats.captures, 0);
        EXPECT_GT(stats.kos, 0);
        EXPECT_GT(stats.koRefusals, 0);
        EXPECT_GT(stats.suicideRefusals, 0);
        EXPECT_GT(stats.passes, 0);
        EXPECT_GT(stats.setups, 0);
    }
}

TEST(PlayoutBoardAgainstGoBoard, SetPositionKeepsTheFullBoardsKo) {
    StartBoardModules();
    const auto full = BoardFromDiagram(". X O . .\n"
                                       "X . . O .\n"
                                       ". X O . .\n"
                                       ". . . . .\n"
                                       ". . . . .",
                                       Rules::japanese);
    // White at (1, 1) has one liberty, (1, 2). Black plays there, takes that stone and is left
    // with (1, 1) as its single liberty, which makes the ko.
    ASSERT_TRUE(full->Play(MakePoint(1, 1), kWhite));
    ASSERT_TRUE(full->Play(MakePoint(1, 2), kBlack));
    ASSERT_EQ(full->koPoint, MakePoint(1, 1));
    PlayoutBoard light(5);
    // The stones alone do not show that a ko was just taken, so the ko point is passed along with
    // them.
    light.SetPosition(full->stones, full->koPoint);
    EXPECT_EQ(light.koPoint, MakePoint(1, 1));
    EXPECT_FALSE(light.IsLegal(PlayoutMove(MakePoint(1, 1), kWhite)));
    EXPECT_EQ(CheckPlayoutBoard(light), "");
}

// The two matchers differ in the second row: by the full board an edge-only shape does not match
// at an interior point, by the playout board it does. Both refuse the corner.
TEST(PlayoutPatternsOnGoBoard, EachPointClassLooksInItsOwnTable) {
    StartBoardModules();
    auto tables = std::make_unique<PlayoutPatternTables>();
    BuildPlayoutPatterns(*tables);
    struct Row { const char* name; const char* diagram; Point p; StoneColor color; bool full; bool light; };
    const Row rows[] = {
        {"interior shape", ". . . . .\n. X O X .\n. . . . .\n. . . . .\n. . . . .", MakePoint(2, 2), kBlack, true, true},
        {"edge-only shape at an interior point", ". . . . .\n. . O . .\n. X . . .\n. . . . .\n. . . . .", MakePoint(2, 2), kBlack, false, true},
        {"edge shape on the edge", ". . . . .\n. . . . .\n. . . . .\n. X . . .\nO . . . .", MakePoint(4, 1), kBlack, true, true},
        {"corner", ". O . . .\nX . . . .\n. . . . .\n. . . . .\n. . . . .", MakePoint(0, 0), kBlack, false, false},
        {"nothing around", ". . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .", MakePoint(2, 2), kWhite, false, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto full = BoardFromDiagram(r.diagram, Rules::japanese);
        const PlayoutBoard light = BoardFrom(Diagram(r.diagram));
        EXPECT_EQ(MatchPlayoutPatternAt(*tables, *full, r.p, r.color), r.full);
        EXPECT_EQ(MatchPlayoutPattern(*tables, light, r.p, r.color), r.light);
    }
}

}  // namespace
