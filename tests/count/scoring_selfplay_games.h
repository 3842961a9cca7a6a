#pragma once
// The games of GNU Go against itself that scripts/make-gnugo-games writes, with GNU Go's
// verdicts on their ends, read for the tests that count them (scoring_gnugo_selfplay_test.cpp)
// and that ask GNU Go for the verdicts again (scoring_selfplay_verdicts_test.cpp).

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "count/scoring_gnugo_fixture.h"

namespace scoring_gnugo {

// GNU Go's count of a game's end under one of its rule families.
struct Verdict {
    std::string score;           // final_score: "B+12.5", "W+3.5" or "0"
    std::set<std::string> dead;  // final_status_list dead
};

struct SelfPlayGame {
    int size = 0, seed = 0;
    std::string levels;  // "7", or Black's and White's "10/1"
    std::string sgf;
    bool hasVerdicts = false;
    Verdict verdicts[2];  // under GNU Go's Japanese rules, under its Chinese rules

    std::string Name() const {
        return std::to_string(size) + " lines, level " + levels + ", seed " + std::to_string(seed);
    }
    // The record with the rules named.
    std::string WithRules(const char* rules) const {
        std::string text = sgf;
        text.insert(text.find("SZ["), std::string("RU[") + rules + "]");
        return text;
    }
    // An SGF property's value, empty when the root has none.
    std::string Property(const char* id) const {
        const size_t at = sgf.find(std::string(id) + "[");
        return at == std::string::npos ? "" : sgf.substr(at + 3, sgf.find(']', at) - at - 3);
    }
    int Handicap() const { return std::atoi(Property("HA").c_str()); }
    // The stones set up at the start as GTP vertices (the handicap stones).
    std::vector<std::string> SetUpStones() const {
        std::vector<std::string> vertices;
        const size_t at = sgf.find("AB[");
        if (at == std::string::npos) return vertices;
        for (size_t p = at + 2; p < sgf.size() && sgf[p] == '['; p += 4) {
            vertices.push_back(GtpVertex(MakePoint(sgf[p + 2] - 'a', sgf[p + 1] - 'a'), size));
        }
        return vertices;
    }
};

inline std::string KeptGamesPath() {
    return std::string(std::getenv("KV_TEST_DATA")) + "/count/scoring_gnugo_selfplay_games.txt";
}

// One game a line: "size levels seed", the SGF, and when GNU Go's verdicts were written,
// its score and dead stones under its Japanese rules and under its Chinese rules; the
// fields apart by tabs.
inline std::vector<SelfPlayGame> ReadSelfPlayGames(const std::string& path) {
    std::vector<SelfPlayGame> games;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> fields;
        std::istringstream split(line);
        for (std::string field; std::getline(split, field, '\t');) fields.push_back(field);
        if (fields.size() < 2) continue;
        SelfPlayGame game;
        std::istringstream(fields[0]) >> game.size >> game.levels >> game.seed;
        game.sgf = fields[1];
        // A line's last field, White's dead stones under Chinese rules, may be empty.
        if (fields.size() >= 5) {
            game.hasVerdicts = true;
            for (int k = 0; k < 2; ++k) {
                game.verdicts[k].score = fields[2 + 2 * k];
                game.verdicts[k].dead = AnswerVertices(fields.size() > size_t(3 + 2 * k) ? fields[3 + 2 * k] : "");
            }
        }
        games.push_back(game);
    }
    return games;
}

// A referee as the script starts one: GNU Go at level 1 and seed 1, told the komi, the
// handicap stones and the moves. Null when it did not start or refused a move.
inline std::unique_ptr<GtpProcess> StartReferee(const SelfPlayGame& game, bool areaCounting) {
    std::unique_ptr<GtpProcess> gnugo = StartGnuGo(1, areaCounting, game.Property("KM"), game.size);
    if (gnugo == nullptr) return nullptr;
    const std::vector<std::string> stones = game.SetUpStones();
    if (!stones.empty()) {
        std::string command = "set_free_handicap";
        for (const std::string& vertex : stones) command += " " + vertex;
        if (!gnugo->Ask(command).ok) return nullptr;
    }
    if (!ReplayInto(*gnugo, game.sgf, game.size)) return nullptr;
    return gnugo;
}

// GNU Go's verdict on the game's end, as the script asks for it.
inline bool AskReferee(const SelfPlayGame& game, bool areaCounting, Verdict& verdict) {
    std::unique_ptr<GtpProcess> gnugo = StartReferee(game, areaCounting);
    if (gnugo == nullptr) return false;
    verdict.score = gnugo->Ask("final_score").text;
    verdict.dead = AnswerVertices(gnugo->Ask("final_status_list dead").text);
    return !verdict.score.empty();
}

// The score ours must be: GNU Go's. Counting area, its Chinese rules give White a point
// for each handicap stone, as ours do (it is told the handicap stones with
// set_free_handicap: after loadsgf it would forget the handicap and give White nothing
// for it).
inline int ExpectedScore(const std::string& gnugoScore) { return Sixteenths(gnugoScore); }

inline std::string Text(const std::set<std::string>& vertices) {
    std::string text;
    for (const std::string& vertex : vertices) text += (text.empty() ? "" : " ") + vertex;
    return text.empty() ? "none" : text;
}

// A score in sixteenths as GNU Go writes one.
inline std::string ScoreText(int sixteenths) {
    if (sixteenths == 0) return "0";
    char text[32];
    std::snprintf(text, sizeof text, "%c+%.1f", sixteenths > 0 ? 'B' : 'W', std::abs(sixteenths) / 16.0);
    return text;
}

class ScoringSelfPlayTest : public ScoringGnuGoTest {
protected:
    // Our dead stones at the counted node, as GTP vertices.
    std::set<std::string> OurDead() {
        PointSet ours;
        record->CurrentNode()->GetPointSet(kIdDS, ours);
        std::set<std::string> vertices;
        for (PointSet rest = ours; !rest.IsEmpty(); rest.Remove(rest.FirstPoint()))
            vertices.insert(GtpVertex(rest.FirstPoint(), Board().boardSize));
        return vertices;
    }
};

}  // namespace scoring_gnugo
