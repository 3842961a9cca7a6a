// GNU Go's verdicts kept with its games against itself (scoring_selfplay_games.h) are
// GNU Go's still: each game is told to a referee as the script that wrote them told it,
// and its score and dead stones under both rule families must be the kept ones. The test
// that counts the games reads the kept verdicts instead of asking GNU Go every time.

#include <string>
#include <vector>

#include "count/scoring_selfplay_games.h"

namespace {

using namespace scoring_gnugo;

TEST_F(ScoringSelfPlayTest, TheKeptVerdictsAreGnuGos) {
    const std::vector<SelfPlayGame> games = ReadSelfPlayGames(KeptGamesPath());
    ASSERT_FALSE(games.empty());
    for (const SelfPlayGame& game : games) {
        ASSERT_TRUE(game.hasVerdicts) << game.Name();
        for (const bool areaCounting : {false, true}) {
            SCOPED_TRACE(game.Name() + (areaCounting ? ", Chinese" : ", Japanese"));
            Verdict verdict;
            ASSERT_TRUE(AskReferee(game, areaCounting, verdict));
            EXPECT_EQ(verdict.score, game.verdicts[areaCounting].score);
            EXPECT_EQ(verdict.dead, game.verdicts[areaCounting].dead);
        }
    }
}

}  // namespace
