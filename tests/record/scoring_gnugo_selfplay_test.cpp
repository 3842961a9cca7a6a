// Games of GNU Go against itself on 9, 13 and 19 lines, counted against GNU Go's count of
// the same moves (scoring_gnugo_fixture.h): territory counting against GNU Go's Japanese
// rules, area counting against its Chinese rules, GNU Go asked once per game and rule
// family. The games (tests/data/record/scoring_gnugo_selfplay_games.txt) are a choice
// from a few hundred made by scripts/make-gnugo-games: the games with seki, every game
// the count once got wrong, and a spread of the others. The few the count still gets
// wrong are listed below as known; every other count must be GNU Go's. With
// KV_SCORING_SELFPLAY_GAMES naming another file the script wrote, that file is counted
// instead and the tally printed: a change of the count is measured that way on all of them.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "record/scoring_gnugo_fixture.h"

namespace {

using namespace scoring_gnugo;

struct SelfPlayGame {
    int size = 0, level = 0, seed = 0;
    std::string sgf;
};

// The games the count gets wrong, by size, level, seed and rule family, with why.
struct KnownMiss {
    int size, level, seed;
    bool areaCounting;
    const char* why;
};
constexpr const char* kDameInArea =
    "counting territory, GNU Go leaves a point of an area beside dead stones as dame, one point less for its owner";
const KnownMiss kKnownMisses[] = {
    {9, 7, 7, false, kDameInArea},
    {9, 8, 38, false, kDameInArea},
    {9, 4, 54, false, kDameInArea},
    {9, 6, 86, false, "counting territory, GNU Go leaves B4 and H2 beside dead stones as dame, and counts a point "
                      "more for Black"},
    {9, 8, 178, false, kDameInArea},
    {9, 10, 190, false, kDameInArea},
    {13, 3, 227, false, "GNU Go takes Black's scattered stones in the open upper right for alive and shares the "
                        "region out; the count takes them for dead"},
    {13, 3, 227, true, "as under territory counting"},
};

const KnownMiss* FindKnownMiss(const SelfPlayGame& game, bool areaCounting) {
    for (const KnownMiss& miss : kKnownMisses) {
        if (miss.size == game.size && miss.level == game.level && miss.seed == game.seed &&
            miss.areaCounting == areaCounting)
            return &miss;
    }
    return nullptr;
}

std::vector<SelfPlayGame> ReadGames(const std::string& path) {
    std::vector<SelfPlayGame> games;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        SelfPlayGame game;
        std::istringstream(line.substr(0, tab)) >> game.size >> game.level >> game.seed;
        game.sgf = line.substr(tab + 1);
        games.push_back(game);
    }
    return games;
}

// A GTP answer of several lines on one.
std::string OneLine(std::string text) {
    for (char& c : text) c = c == '\n' ? ' ' : c;
    return text;
}

// The game's komi as the SGF gives it.
std::string KomiOf(const std::string& sgf) {
    const size_t at = sgf.find("KM[");
    return at == std::string::npos ? "0" : sgf.substr(at + 3, sgf.find(']', at) - at - 3);
}

class ScoringGnuGoSelfPlay : public ScoringGnuGoTest {
protected:
    // The empty points where our territory marks and GNU Go's territory lists differ.
    std::string TerritoryDifference(GtpProcess& gnugo) {
        std::string text;
        const int size = Board().boardSize;
        for (int color = 1; color <= 2; ++color) {
            const std::set<std::string> theirs = AnswerVertices(
                gnugo.Ask(color == 1 ? "final_status_list black_territory" : "final_status_list white_territory").text);
            PointSet marked;
            record->CurrentNode()->GetPointSet(color == 1 ? kIdTB : kIdTW, marked);
            for (int i = 0; i < size * size; ++i) {
                const Point p = MakePoint(i / size, i % size);
                if (Board().GetColor(p) != 0) continue;
                const std::string vertex = GtpVertex(p, size);
                if (marked.Contains(p) != (theirs.count(vertex) != 0)) {
                    text += (color == 1 ? " B:" : " W:") + vertex + (marked.Contains(p) ? "+" : "-");
                }
            }
        }
        return text;
    }
};

TEST_F(ScoringGnuGoSelfPlay, GamesOfGnuGoAgainstItselfCountAsGnuGoCountsThem) {
    const char* other = std::getenv("KV_SCORING_SELFPLAY_GAMES");
    const std::string kept = std::string(std::getenv("KV_TEST_DATA")) + "/record/scoring_gnugo_selfplay_games.txt";
    const std::string path = other != nullptr ? other : kept;
    const std::vector<SelfPlayGame> games = ReadGames(path);
    ASSERT_FALSE(games.empty()) << path;
    // One GNU Go a rule family, the board set anew for each game.
    std::unique_ptr<GtpProcess> referees[2];
    for (const bool areaCounting : {false, true}) {
        referees[areaCounting] = StartGnuGo(1, areaCounting, "0", kSize);
        ASSERT_NE(referees[areaCounting], nullptr);
    }
    int counted = 0, agreed = 0, known = 0, knownAgreeing = 0;
    for (const SelfPlayGame& game : games) {
        for (const bool areaCounting : {false, true}) {
            const char* rules = areaCounting ? "Chinese" : "Japanese";
            SCOPED_TRACE(std::to_string(game.size) + " lines, level " + std::to_string(game.level) + ", seed " +
                         std::to_string(game.seed) + ", " + rules);
            std::string sgf = game.sgf;
            sgf.insert(sgf.find("SZ["), std::string("RU[") + rules + "]");
            int score = 0;
            ASSERT_NO_FATAL_FAILURE(Count(sgf, score));
            GtpProcess* gnugo = referees[areaCounting].get();
            for (const std::string& command :
                 {"boardsize " + std::to_string(game.size), std::string("clear_board"), "komi " + KomiOf(sgf)}) {
                ASSERT_TRUE(gnugo->Ask(command).ok) << command;
            }
            ASSERT_TRUE(ReplayInto(*gnugo, sgf, game.size));
            const std::string gnugoScore = gnugo->Ask("final_score").text;
            ASSERT_FALSE(gnugoScore.empty());
            ++counted;
            const bool same = score == Sixteenths(gnugoScore);
            agreed += same ? 1 : 0;
            const KnownMiss* miss = FindKnownMiss(game, areaCounting);
            if (miss != nullptr) {
                ++known;
                knownAgreeing += same ? 1 : 0;
            }
            if (same) continue;
            const std::string text = "ours " + std::to_string(score / 16.0) + ", GNU Go " + gnugoScore + " (dead " +
                                     OneLine(gnugo->Ask("final_status_list dead").text) +
                                     ", seki " + OneLine(gnugo->Ask("final_status_list seki").text) + "); ours dead " +
                                     OurDeadText() + "; our territory marks against GNU Go's:" +
                                     TerritoryDifference(*gnugo);
            if (miss != nullptr || other != nullptr) {
                std::printf("%d %d %d %s: %s%s%s\n", game.size, game.level, game.seed, rules, text.c_str(),
                            miss != nullptr ? "; known: " : "", miss != nullptr ? miss->why : "");
            } else {
                ADD_FAILURE() << text;
            }
        }
    }
    std::printf("%zu games, %d counts, %d agree with GNU Go; %d known misses, %d of them agreeing now\n",
                games.size(), counted, agreed, known, knownAgreeing);
    RecordProperty("counts", counted);
    RecordProperty("agreed", agreed);
}

}  // namespace
