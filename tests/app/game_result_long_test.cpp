// Ten seeded games of the built-in engine against GNU Go, each played to two passes in the
// window by the document's own timer and ended with Done as the scoring proposes it: where
// our dead stones are GNU Go's, the winner written into RE is the winner of GNU Go's count.

#include "engine_game_fixture.h"

#include <cstdio>

namespace {

using engine_game::EngineGameTest;
using engine_game::Outcome;
using engine_game::WinnerOf;

// One test per game: each launches the application afresh.
class TenSeededGames : public EngineGameTest, public testing::WithParamInterface<int> {};

int gScored = 0, gSameDead = 0, gAgreeing = 0;

// Under a second a move, so that ten games fit a test run: at the default 3.5 s they
// took over twenty minutes under the sanitizers.
constexpr int kEngineMSec = 600;

TEST_P(TenSeededGames, TheWinnerAgreesWithGnuGoWhereTheDeadStonesDo) {
    Outcome outcome;
    PlayAndScore(GetParam(), kEngineMSec, false, outcome);
    if (HasFatalFailure()) return;
    std::printf("seed %d: %d moves, %s, RE %s, GNU Go %s, dead stones %s\n", GetParam(), outcome.moves,
                outcome.scored ? "scored" : "resigned", outcome.result.c_str(), outcome.gnugoScore.c_str(),
                outcome.sameDead ? "the same" : "differ");
    if (!outcome.scored) return;
    ++gScored;
    if (!outcome.sameDead) return;
    ++gSameDead;
    EXPECT_EQ(WinnerOf(outcome.result), WinnerOf(outcome.gnugoScore));
    if (WinnerOf(outcome.result) == WinnerOf(outcome.gnugoScore)) ++gAgreeing;
}

INSTANTIATE_TEST_SUITE_P(Seeds, TenSeededGames, testing::Range(1, 11));

// The tally of the games this process played goes into the log (each shard has its own).
class Tally : public testing::Environment {
public:
    void TearDown() override {
        std::printf("scored %d; same dead stones %d, their winners agreeing %d; dead stones differ in %d\n", gScored,
                    gSameDead, gAgreeing, gScored - gSameDead);
    }
};
const testing::Environment* const kTally = testing::AddGlobalTestEnvironment(new Tally);

}  // namespace
