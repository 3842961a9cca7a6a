// The end-of-game count against GNU Go's on games played now: the second engine, at a
// small budget so that it leaves dead groups behind, plays GNU Go on nine lines until two
// passes, and each finished game is counted and compared (scoring_gnugo_fixture.h).
// The engine's playouts make this a long test (label long); scoring_gnugo_test.cpp counts
// the kept games of tests/data/count/scoring_gnugo_games.txt in seconds. With
// KV_SCORING_GAMES_OUT set, all the kept games' number is played and written there in that
// file's format: this test is the generator of the kept games. Otherwise a few fresh games
// are enough beside the kept ones.

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "gen2/pelmara_monte_carlo.h"
#include "gen2/pmc_random.h"
#include "gen2/point_text.h"
#include "count/scoring_gnugo_fixture.h"

namespace {

using namespace scoring_gnugo;

// The SGF letters of a GTP vertex ("C7" -> "cc" on nine lines); "" for a pass.
std::string SgfPointOfVertex(const std::string& vertex) {
    if (vertex.size() < 2 || std::tolower(static_cast<unsigned char>(vertex[0])) == 'p') return "";
    int column = std::tolower(static_cast<unsigned char>(vertex[0])) - 'a';
    if (column > 8) --column;  // GTP skips the letter I
    const int row = kSize - std::atoi(vertex.c_str() + 1);
    return std::string(1, char('a' + column)) + char('a' + row);
}

// The second engine against GNU Go until two passes in a row; false when the game did
// not finish (a resignation, a refused move or too many moves).
bool PlayGame(int seed, FinishedGame& game) {
    std::unique_ptr<GtpProcess> gnugo = StartGnuGo(seed);
    if (gnugo == nullptr) return false;
    Gen2::PMC_RandomGenerator::seed(uint32_t(seed));
    Gen2::GoParamAndMoves position;
    position.startWithBoardSizeHandicapKomiRawRules(kSize, 0, 7.5, int64_t(Gen2::GoRules::chinese));
    Gen2::PelmaraMonteCarlo engine;
    engine.numPlayouts = 300;
    engine.statisticsOut = nullptr;
    const bool ourBlack = seed % 2 == 0;
    game.seed = seed;
    game.sgf = "(;GM[1]FF[4]SZ[9]KM[7.5]RU[Chinese]";
    int passes = 0;
    bool black = true;
    for (int n = 0; n < 200 && passes < 2; ++n, black = !black) {
        const char* color = black ? "b" : "w";
        std::string vertex;
        if (black == ourBlack) {
            const Gen2::GoPoint move(engine.computeMoveUsingPelmaraWithParamAndMoves(position));
            vertex = Gen2::gtpVertexText(move, kSize, true);
            if (!gnugo->Ask(std::string("play ") + color + " " + vertex).ok) return false;
        } else {
            vertex = gnugo->Ask(std::string("genmove ") + color).text;
            if (vertex.empty() || std::tolower(static_cast<unsigned char>(vertex[0])) == 'r') return false;
        }
        for (char& c : vertex) c = char(std::tolower(static_cast<unsigned char>(c)));
        const std::optional<Gen2::GoPoint> parsed = Gen2::parseMoveText(vertex, kSize);
        if (!parsed) return false;
        position.addMoveWithPoint(parsed->pt, black ? 1 : 2);
        passes = *parsed == Gen2::passPoint ? passes + 1 : 0;
        game.sgf += std::string(";") + (black ? "B[" : "W[") + SgfPointOfVertex(vertex) + "]";
    }
    if (passes < 2) return false;
    game.sgf += ")";
    return AskGnuGoForTheCount(*gnugo, game);
}

using ScoringGnuGoLive = ScoringGnuGoTest;

TEST_F(ScoringGnuGoLive, FinishedEngineGamesCountAsGnuGoCountsThem) {
    const char* out = std::getenv("KV_SCORING_GAMES_OUT");
    std::ofstream kept;
    gamesWanted = out != nullptr ? kGames : 8;
    if (out != nullptr) {
        kept.open(out);
        ASSERT_TRUE(kept) << out;
        kept << "# Finished games of the second engine (300 playouts a move) against GNU Go 3.8\n"
                "# (--level 1 --chinese-rules --seed <seed>), written by count_gnugo_live_tests\n"
                "# with KV_SCORING_GAMES_OUT set. One game a line: the seed, a tab, the SGF.\n";
    }
    for (int seed = 1; finished < gamesWanted && seed <= 3 * gamesWanted; ++seed) {
        FinishedGame game;
        if (!PlayGame(seed, game)) continue;
        if (kept.is_open()) kept << game.seed << '\t' << game.sgf << '\n';
        ASSERT_NO_FATAL_FAILURE(CountAndCompare(game));
    }
    // A capturing race too large for the count to read, which GNU Go settles by its own
    // reading, may come out the other way in a game played now (each is printed above).
    ExpectAgreement(2);
}

}  // namespace
