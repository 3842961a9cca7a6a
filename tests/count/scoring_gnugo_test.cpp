// The end-of-game count against GNU Go's on kept finished games: games of the second
// engine against GNU Go on nine lines (tests/data/count/scoring_gnugo_games.txt, written
// by the long test that plays them, scoring_gnugo_live_test.cpp) are replayed into a live
// GNU Go, which counts each one; ours must agree (scoring_gnugo_fixture.h). Playing the
// games here cost minutes of engine playouts under the sanitizers for the same positions.

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "count/scoring_gnugo_fixture.h"

namespace {

using namespace scoring_gnugo;

std::vector<FinishedGame> ReadKeptGames() {
    std::vector<FinishedGame> kept;
    std::ifstream in(std::string(std::getenv("KV_TEST_DATA")) + "/count/scoring_gnugo_games.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        FinishedGame game;
        game.seed = std::atoi(line.c_str());
        game.sgf = line.substr(tab + 1);
        kept.push_back(game);
    }
    return kept;
}

TEST_F(ScoringGnuGoTest, FinishedEngineGamesCountAsGnuGoCountsThem) {
    const std::vector<FinishedGame> kept = ReadKeptGames();
    ASSERT_EQ(kept.size(), size_t(kGames));
    for (FinishedGame game : kept) {
        std::unique_ptr<GtpProcess> gnugo = StartGnuGo(game.seed);
        ASSERT_NE(gnugo, nullptr);
        ASSERT_TRUE(ReplayInto(*gnugo, game.sgf)) << game.sgf;
        ASSERT_TRUE(AskGnuGoForTheCount(*gnugo, game)) << game.sgf;
        ASSERT_NO_FATAL_FAILURE(CountAndCompare(game));
    }
    // The count reads the fights out: it agrees on every kept game.
    ExpectAgreement(0);
}

}  // namespace
