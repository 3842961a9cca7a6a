// The end-of-game count against GNU Go's on kept finished games: games of the second
// engine against GNU Go on nine lines (tests/data/record/scoring_gnugo_games.txt, written
// by the long test that plays them, scoring_gnugo_live_test.cpp) are replayed into a live
// GNU Go, which counts each one; ours must agree (scoring_gnugo_fixture.h). Playing the
// games here cost minutes of engine playouts under the sanitizers for the same positions.

#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "record/scoring_gnugo_fixture.h"

namespace {

using namespace scoring_gnugo;

std::vector<FinishedGame> ReadKeptGames() {
    std::vector<FinishedGame> kept;
    std::ifstream in(std::string(std::getenv("KV_TEST_DATA")) + "/record/scoring_gnugo_games.txt");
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

// The game's moves as GTP play commands ("play b C7", "play w pass").
std::vector<std::string> PlayCommands(const std::string& sgf) {
    static const std::regex move(R"(;([BW])\[([a-z]{2})?\])");
    std::vector<std::string> commands;
    for (auto it = std::sregex_iterator(sgf.begin(), sgf.end(), move); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        std::string vertex = "pass";
        if (m[2].matched) {
            const int column = m[2].str()[0] - 'a';
            const int row = kSize - (m[2].str()[1] - 'a');
            vertex = std::string(1, char('A' + column + (column >= 8 ? 1 : 0))) + std::to_string(row);  // no I
        }
        commands.push_back(std::string("play ") + (m[1].str() == "B" ? "b " : "w ") + vertex);
    }
    return commands;
}

TEST_F(ScoringGnuGoTest, FinishedEngineGamesCountAsGnuGoCountsThem) {
    const std::vector<FinishedGame> kept = ReadKeptGames();
    ASSERT_EQ(kept.size(), size_t(kGames));
    for (FinishedGame game : kept) {
        std::unique_ptr<GtpProcess> gnugo = StartGnuGo(game.seed);
        ASSERT_NE(gnugo, nullptr);
        const std::vector<std::string> commands = PlayCommands(game.sgf);
        ASSERT_GE(commands.size(), 2u) << game.sgf;
        std::vector<GtpProcess::Response> played;
        ASSERT_TRUE(gnugo->Ask(commands, played)) << game.sgf;
        for (size_t i = 0; i < played.size(); ++i) ASSERT_TRUE(played[i].ok) << commands[i] << " in " << game.sgf;
        ASSERT_TRUE(AskGnuGoForTheCount(*gnugo, game)) << game.sgf;
        ASSERT_NO_FATAL_FAILURE(CountAndCompare(game));
    }
    ExpectAgreement();
}

}  // namespace
