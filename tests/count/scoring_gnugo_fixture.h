#pragma once
// The end-of-game count of finished games against GNU Go's own, shared by the test over
// the kept engine games (scoring_gnugo_test.cpp), the long test that plays them
// (scoring_gnugo_live_test.cpp), the games with groups in seki
// (scoring_seki_gnugo_test.cpp) and the games of GNU Go against itself
// (scoring_gnugo_selfplay_test.cpp). A finished game is loaded, counted as a game's end
// counts it (dead stones and regions estimated), and the score must be GNU Go's
// final_score under the matching rules: its Chinese rules where the game counts area.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "record/game_record_fixture.h"
#include "support/gtp_process.h"
#include "support/gtp_stones.h"

namespace scoring_gnugo {

constexpr int kSize = 9;
constexpr int kGames = 20;

struct FinishedGame {
    int seed = 0;
    std::string sgf;
    std::string score;  // GNU Go's final_score, "B+12.5", "W+3.5" or "0"
    bool seki = false;
    std::string dead;   // GNU Go's dead stones
};

// How long GNU Go may take over one answer: its count of a hard position takes seconds of
// its own, many times that on a loaded machine; the bound only ends a hung engine.
constexpr int kRefereeAnswerMs = 240000;

// GNU Go as the engine games were played against it: its seed is the game's. Without
// area counting it counts by its Japanese rules.
inline std::unique_ptr<GtpProcess> StartGnuGo(int seed, bool areaCounting = true, const std::string& komi = "7.5",
                                              int size = kSize) {
    std::vector<std::string> argv{"/usr/games/gnugo", "--mode", "gtp", "--level", "1", "--seed", std::to_string(seed)};
    if (areaCounting) argv.push_back("--chinese-rules");
    auto gnugo = std::make_unique<GtpProcess>(argv, kRefereeAnswerMs);
    if (!gnugo->IsRunning()) return nullptr;
    for (const std::string& command :
         {"boardsize " + std::to_string(size), std::string("clear_board"), "komi " + komi}) {
        if (!gnugo->Ask(command).ok) return nullptr;
    }
    return gnugo;
}

// The game's moves as GTP play commands ("play b C7", "play w pass").
inline std::vector<std::string> PlayCommands(const std::string& sgf, int size = kSize) {
    static const std::regex move(R"(;([BW])\[([a-z]{2})?\])");
    std::vector<std::string> commands;
    for (auto it = std::sregex_iterator(sgf.begin(), sgf.end(), move); it != std::sregex_iterator(); ++it) {
        const std::smatch& m = *it;
        std::string vertex = "pass";
        if (m[2].matched) vertex = GtpVertex(MakePoint(m[2].str()[1] - 'a', m[2].str()[0] - 'a'), size);
        commands.push_back(std::string("play ") + (m[1].str() == "B" ? "b " : "w ") + vertex);
    }
    return commands;
}

// Plays the game's moves into GNU Go; false when one was refused.
inline bool ReplayInto(GtpProcess& gnugo, const std::string& sgf, int size = kSize) {
    const std::vector<std::string> commands = PlayCommands(sgf, size);
    std::vector<GtpProcess::Response> played;
    if (commands.size() < 2 || !gnugo.Ask(commands, played)) return false;
    for (const GtpProcess::Response& response : played) {
        if (!response.ok) return false;
    }
    return true;
}

// GNU Go's count of the position it holds; false when it gave no score.
inline bool AskGnuGoForTheCount(GtpProcess& gnugo, FinishedGame& game) {
    game.score = gnugo.Ask("final_score").text;
    game.seki = !gnugo.Ask("final_status_list seki").text.empty();
    game.dead = gnugo.Ask("final_status_list dead").text;
    return !game.score.empty();
}

class ScoringGnuGoTest : public GameRecordTest {
protected:
    // Counts the finished game at its last move as the end of a game does: the score in
    // sixteenths, positive for Black.
    void Count(const std::string& sgf, int& score) {
        Load(sgf);
        Node* last = games.At(0)->Root();
        while (last->FirstSon() != nullptr) last = last->FirstSon();
        Select(last);
        record->UpdateScoringAt(true, false);
        bool fromTerritory = false;
        ASSERT_TRUE(record->ScoreFromTerritory(true, score, fromTerritory)) << sgf;
    }
    // Our dead stones at the counted node, as GTP vertices.
    std::string OurDeadText() {
        PointSet ours;
        record->CurrentNode()->GetPointSet(kIdDS, ours);
        std::string text;
        for (PointSet rest = ours; !rest.IsEmpty(); rest.Remove(rest.FirstPoint()))
            text += GtpVertex(rest.FirstPoint(), Board().boardSize) + " ";
        return text;
    }

    // Counts the finished game and compares with GNU Go's count.
    void CountAndCompare(const FinishedGame& game) {
        ++finished;
        int score = 0;
        ASSERT_NO_FATAL_FAILURE(Count(game.sgf, score));
        ++compared;
        if (game.seki) ++sekiCompared;
        if (score == Sixteenths(game.score)) {
            ++agreed;
            return;
        }
        std::printf("ours %+.1f, GNU Go %s%s; GNU Go's dead: %s; ours: %s\nfor %s\n", score / 16.0,
                    game.score.c_str(), game.seki ? " with seki" : "", game.dead.c_str(), OurDeadText().c_str(),
                    game.sgf.c_str());
    }

    // Every count must agree but for `misses` of them.
    void ExpectAgreement(int misses) {
        EXPECT_EQ(finished, gamesWanted);
        RecordProperty("compared", compared);
        RecordProperty("seki", sekiCompared);
        RecordProperty("agreed", agreed);
        std::printf("%d finished games, %d compared (%d with seki), %d agree with GNU Go\n", finished, compared,
                    sekiCompared, agreed);
        EXPECT_GE(agreed, compared - misses);
    }

    int gamesWanted = kGames;
    int finished = 0, compared = 0, sekiCompared = 0, agreed = 0;
};

}  // namespace scoring_gnugo
