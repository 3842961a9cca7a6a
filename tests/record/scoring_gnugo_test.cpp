// The end-of-game count of finished engine games against GNU Go's own: the second
// engine, at a small budget so that it leaves dead groups behind, plays GNU Go on nine
// lines until two passes; the record is loaded, counted as a game's end counts it
// (dead stones and regions estimated), and the score must be GNU Go's final_score
// under Chinese rules. A game whose count GNU Go calls seki is left out of the
// comparison: there the rules differ, not the count. The count does not read, so a
// capturing race may be judged the other way; at most two games may disagree.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "gen2/pelmara_monte_carlo.h"
#include "gen2/pmc_random.h"
#include "gen2/point_text.h"
#include "record/game_record_fixture.h"
#include "support/gtp_process.h"
#include "support/gtp_stones.h"

namespace {

constexpr int kSize = 9;
constexpr int kGames = 20;

struct FinishedGame {
    std::string sgf;
    std::string score;  // GNU Go's final_score, "B+12.5", "W+3.5" or "0"
    bool seki = false;
    std::string dead;   // GNU Go's dead stones
};

// The SGF letters of a GTP vertex ("C7" -> "cc" on nine lines); "" for a pass.
std::string SgfPoint(const std::string& vertex) {
    if (vertex.size() < 2 || std::tolower(static_cast<unsigned char>(vertex[0])) == 'p') return "";
    int column = std::tolower(static_cast<unsigned char>(vertex[0])) - 'a';
    if (column > 8) --column;  // GTP skips the letter I
    const int row = kSize - std::atoi(vertex.c_str() + 1);
    return std::string(1, char('a' + column)) + char('a' + row);
}

// The second engine against GNU Go until two passes in a row; false when the game did
// not finish (a resignation, a refused move or too many moves).
bool PlayGame(int seed, FinishedGame& game) {
    GtpProcess gnugo({"/usr/games/gnugo", "--mode", "gtp", "--level", "1", "--chinese-rules", "--seed",
                      std::to_string(seed)});
    if (!gnugo.IsRunning()) return false;
    for (const char* command : {"boardsize 9", "clear_board", "komi 7.5"}) {
        if (!gnugo.Ask(command).ok) return false;
    }
    Gen2::PMC_RandomGenerator::seed(uint32_t(seed));
    Gen2::GoParamAndMoves position;
    position.startWithBoardSizeHandicapKomiRawRules(kSize, 0, 7.5, int64_t(Gen2::GoRules::chinese));
    Gen2::PelmaraMonteCarlo engine;
    engine.numPlayouts = 300;
    engine.statisticsOut = nullptr;
    const bool ourBlack = seed % 2 == 0;
    game.sgf = "(;GM[1]FF[4]SZ[9]KM[7.5]RU[Chinese]";
    int passes = 0;
    bool black = true;
    for (int n = 0; n < 200 && passes < 2; ++n, black = !black) {
        const char* color = black ? "b" : "w";
        std::string vertex;
        if (black == ourBlack) {
            const Gen2::GoPoint move(engine.computeMoveUsingPelmaraWithParamAndMoves(position));
            vertex = Gen2::gtpVertexText(move, kSize, true);
            if (!gnugo.Ask(std::string("play ") + color + " " + vertex).ok) return false;
        } else {
            vertex = gnugo.Ask(std::string("genmove ") + color).text;
            if (vertex.empty() || std::tolower(static_cast<unsigned char>(vertex[0])) == 'r') return false;
        }
        for (char& c : vertex) c = char(std::tolower(static_cast<unsigned char>(c)));
        const std::optional<Gen2::GoPoint> parsed = Gen2::parseMoveText(vertex, kSize);
        if (!parsed) return false;
        position.addMoveWithPoint(parsed->pt, black ? 1 : 2);
        passes = *parsed == Gen2::passPoint ? passes + 1 : 0;
        game.sgf += std::string(";") + (black ? "B[" : "W[") + SgfPoint(vertex) + "]";
    }
    if (passes < 2) return false;
    game.sgf += ")";
    game.score = gnugo.Ask("final_score").text;
    game.seki = !gnugo.Ask("final_status_list seki").text.empty();
    game.dead = gnugo.Ask("final_status_list dead").text;
    return !game.score.empty();
}

// GNU Go's score in sixteenths of a point, positive for Black.
int Sixteenths(const std::string& score) {
    if (score.empty() || score[0] == '0') return 0;
    const int value = int(std::atof(score.c_str() + 2) * 16);
    return score[0] == 'B' ? value : -value;
}

using ScoringGnuGoTest = GameRecordTest;

TEST_F(ScoringGnuGoTest, FinishedEngineGamesCountAsGnuGoCountsThem) {
    int finished = 0, compared = 0, agreed = 0;
    for (int seed = 1; finished < kGames && seed <= 3 * kGames; ++seed) {
        FinishedGame game;
        if (!PlayGame(seed, game)) continue;
        ++finished;
        Load(game.sgf);
        Node* last = games.At(0)->Root();
        while (last->FirstSon() != nullptr) last = last->FirstSon();
        Select(last);
        record->UpdateScoringAt(true, false);
        int score = 0;
        bool fromTerritory = false;
        ASSERT_TRUE(record->ScoreFromTerritory(true, score, fromTerritory)) << game.sgf;
        if (game.seki) continue;
        ++compared;
        if (score == Sixteenths(game.score)) {
            ++agreed;
            continue;
        }
        PointSet ours;
        last->GetPointSet(kIdDS, ours);
        std::string oursText;
        for (PointSet rest = ours; !rest.IsEmpty(); rest.Remove(rest.FirstPoint()))
            oursText += GtpVertex(rest.FirstPoint(), kSize) + " ";
        std::printf("ours %+.1f, GNU Go %s; GNU Go's dead: %s; ours: %s\nfor %s\n", score / 16.0, game.score.c_str(),
                    game.dead.c_str(), oursText.c_str(), game.sgf.c_str());
    }
    EXPECT_EQ(finished, kGames);
    RecordProperty("compared", compared);
    RecordProperty("agreed", agreed);
    std::printf("%d finished games, %d compared (the rest seki), %d agree with GNU Go\n", finished, compared, agreed);
    // The count does not read: a capturing race that GNU Go settles by reading may
    // come out the other way (each such game is printed above). The old count agreed on
    // none of these games.
    EXPECT_GE(agreed, compared - 2);
}

}  // namespace
