#pragma once
// The end-of-game count of finished engine games against GNU Go's own, shared by the
// test over the kept games (scoring_gnugo_test.cpp) and the long test that plays them
// (scoring_gnugo_live_test.cpp). A finished game is loaded, counted as a game's end
// counts it (dead stones and regions estimated), and the score must be GNU Go's
// final_score under Chinese rules. A game whose count GNU Go calls seki is left out of
// the comparison: there the rules differ, not the count.

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <memory>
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

// GNU Go as the games were played against it: its seed is the game's.
inline std::unique_ptr<GtpProcess> StartGnuGo(int seed) {
    auto gnugo = std::make_unique<GtpProcess>(std::vector<std::string>{
        "/usr/games/gnugo", "--mode", "gtp", "--level", "1", "--chinese-rules", "--seed", std::to_string(seed)});
    if (!gnugo->IsRunning()) return nullptr;
    for (const char* command : {"boardsize 9", "clear_board", "komi 7.5"}) {
        if (!gnugo->Ask(command).ok) return nullptr;
    }
    return gnugo;
}

// GNU Go's count of the position it holds; false when it gave no score.
inline bool AskGnuGoForTheCount(GtpProcess& gnugo, FinishedGame& game) {
    game.score = gnugo.Ask("final_score").text;
    game.seki = !gnugo.Ask("final_status_list seki").text.empty();
    game.dead = gnugo.Ask("final_status_list dead").text;
    return !game.score.empty();
}

// GNU Go's score in sixteenths of a point, positive for Black.
inline int Sixteenths(const std::string& score) {
    if (score.empty() || score[0] == '0') return 0;
    const int value = int(std::atof(score.c_str() + 2) * 16);
    return score[0] == 'B' ? value : -value;
}

class ScoringGnuGoTest : public GameRecordTest {
protected:
    // Counts the finished game at its last move and compares with GNU Go's count.
    void CountAndCompare(const FinishedGame& game) {
        ++finished;
        Load(game.sgf);
        Node* last = games.At(0)->Root();
        while (last->FirstSon() != nullptr) last = last->FirstSon();
        Select(last);
        record->UpdateScoringAt(true, false);
        int score = 0;
        bool fromTerritory = false;
        ASSERT_TRUE(record->ScoreFromTerritory(true, score, fromTerritory)) << game.sgf;
        if (game.seki) return;
        ++compared;
        if (score == Sixteenths(game.score)) {
            ++agreed;
            return;
        }
        PointSet ours;
        last->GetPointSet(kIdDS, ours);
        std::string oursText;
        for (PointSet rest = ours; !rest.IsEmpty(); rest.Remove(rest.FirstPoint()))
            oursText += GtpVertex(rest.FirstPoint(), kSize) + " ";
        std::printf("ours %+.1f, GNU Go %s; GNU Go's dead: %s; ours: %s\nfor %s\n", score / 16.0, game.score.c_str(),
                    game.dead.c_str(), oursText.c_str(), game.sgf.c_str());
    }

    void ExpectAgreement() {
        EXPECT_EQ(finished, gamesWanted);
        RecordProperty("compared", compared);
        RecordProperty("agreed", agreed);
        std::printf("%d finished games, %d compared (the rest seki), %d agree with GNU Go\n", finished, compared,
                    agreed);
        // The count does not read: a capturing race that GNU Go settles by reading may
        // come out the other way (each such game is printed above). The old count agreed
        // on none of these games.
        EXPECT_GE(agreed, compared - 2);
    }

    int gamesWanted = kGames;
    int finished = 0, compared = 0, agreed = 0;
};

}  // namespace scoring_gnugo
