// Games of GNU Go against itself on 9, 13 and 19 lines, counted against GNU Go's count of
// the same moves (scoring_gnugo_fixture.h): territory counting against GNU Go's Japanese
// rules, area counting against its Chinese rules, the dead stones and the score apart.
// The kept games (tests/data/record/scoring_gnugo_selfplay_games.txt) are a choice from
// the 3009 that scripts/make-gnugo-games made (the sets below and an earlier one), at one
// level and with a strong level against a weak one, with komi 0.5, 6.5 and 7.5 and
// handicaps of 2 to 4: every game the count got wrong before or gets wrong now, games that
// went wrong while the count was changed, handicap games, and a spread of the others. Of
// the 132 handicap games of the last four sets, which the count got wrong before under
// Chinese rules only by giving White a point too few, a choice is kept. Each carries GNU
// Go's verdicts, which the script asked for, so that GNU Go is not asked here; the long
// test in scoring_selfplay_verdicts_test.cpp asks it again. The counts that still differ
// are listed below as known; every other count must be GNU Go's.
//
// With KV_SCORING_SELFPLAY_GAMES naming another file the script wrote, that file is
// counted instead: each count that differs is printed with its territory against GNU
// Go's, and the tally per board size and rule family; a game that agreed and no longer
// does fails, as every miss of the whole set is among the kept games. The whole set is
// made again (some hours of GNU Go on three cores; counting it takes a minute) by
//   scripts/make-gnugo-games --jobs 3 --out set.txt SPECS
// once for each item below (the indented lines continue an item), and once without SPECS
// for the earlier set:
//   9:10/1,1/10,9/2,2/9,8/1,1/8,10/3,3/10,7/1,1/7:1001-1100
//     9:10/1,1/10,9/2,2/9,8/1,1/8,10/3,3/10,7/1,1/7:1101-1150:0.5
//     9:10/1,1/10,9/2,2/9,8/1,1/8,10/3,3/10,7/1,1/7:1151-1200:7.5
//   13:10/1,1/10,8/2,2/8,6/1,1/6:2001-2060 13:10/1,1/10,8/2,2/8,6/1,1/6:2061-2100:7.5
//   9:1/10,2/8,1/6:3001-3012:0.5:2 9:1/10,2/8:3013-3018:0.5:3
//     13:1/10,2/8,1/6:3021-3032:0.5:3 13:1/10,2/8:3033-3040:0.5:4
//   9:1,2,3,4,5,6,7,8,9,10:1201-1300 9:5/1,1/5,6/2,2/6:1301-1340:7.5
//   19:8/1,1/8,6/1,1/6:4001-4012 19:1,2:4013-4020
//   9:10/1,1/10,9/1,1/9,10/2,2/10:5001-5120 9:10/1,1/10,9/1,1/9,10/2,2/10:5121-5200:7.5
//     9:10/1,1/10,8/1,1/8:5201-5260:0.5
//   13:10/1,1/10,9/1,1/9:6001-6060 13:10/2,2/10:6061-6080:0.5
//   13:8/1,1/8,7/2,2/7,10/3,3/10:7001-7060 13:5/1,1/5,6/2,2/6:7061-7100:7.5
//   9:10/1,1/10,9/3,3/9,8/2,2/8,7/3,3/7:8001-8150:7.5
//   13:10/1,1/10,9/2,2/9,8/1,1/8:9001-9150 13:10/1,1/10,9/2,2/9:9151-9200:0.5
//   13:10/1,1/10,9/1,1/9,8/1,1/8,9/2,2/9:11001-11120
//   9:10/1,1/10,9/1,1/9,8/2,2/8,7/1,1/7:12001-12150
//   13:10/1,1/10,8/2,2/8,6/1,1/6,9/3,3/9:41001-41160 13:1,3,5,7,9,10:41161-41220
//     13:1/10,2/8,1/6,3/9:41221-41260:0.5:2 13:1/10,2/8,1/6:41261-41290:0.5:3
//     13:1/10,2/9:41291-41320:0.5:4
//   9:10/1,1/10,9/2,2/9,8/1,1/8,10/3,3/10,7/1,1/7:42001-42300 9:1,2,3,4,5,6,7,8,9,10:42301-42400
//     9:10/1,1/10,9/2,2/9:42401-42460:7.5 9:10/1,1/10,8/2,2/8:42461-42500:0.5
//     9:1/10,2/8:42501-42520:0.5:2
//   19:6/1,1/6,5/1,1/5,6/2,2/6,4/1,1/4,5/3,3/5:40001-40200 19:1,2,3,4,5,6:40201-40280
//     19:6/1,1/6,5/2,2/5:40281-40300:7.5 19:1/6,2/5:40301-40320:0.5:3
//   19:6/1,1/6,5/1,1/5,6/2,2/6,4/1,1/4,5/3,3/5:40321-40380 19:1,2,3,4,5,6:40381-40410

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/record/empty_space_value.h"
#include "core/record/finished_game_judgement.h"
#include "record/scoring_selfplay_games.h"

namespace {

using namespace scoring_gnugo;

// The counts that differ from GNU Go's, by size, levels, seed and rule family, with why.
struct KnownMiss {
    int size;
    const char* levels;
    int seed;
    bool areaCounting;
    const char* why;
};
constexpr const char* kDameInArea =
    "counting territory, GNU Go leaves a point of an area beside dead stones as dame, one point less for its owner";
constexpr const char* kDameAtLevelOne =
    "counting territory, GNU Go's referee at level 1 leaves a point of an area as dame, one point less for its "
    "owner; at level 10 it counts as the count does";
const KnownMiss kKnownMisses[] = {
    {9, "7", 7, false, kDameInArea},
    {9, "8", 38, false, kDameInArea},
    {9, "4", 54, false, kDameInArea},
    {9, "6", 86, false, "counting territory, GNU Go leaves B4 and H2 beside dead stones as dame, and counts a point "
                        "more for Black"},
    {9, "8", 178, false, kDameInArea},
    {9, "10", 190, false, kDameInArea},
    {13, "3", 227, false, "GNU Go takes Black's scattered stones in the open upper right for alive and shares the "
                          "region out; the count takes them for dead"},
    {13, "3", 227, true, "as under territory counting"},
    {9, "3", 1233, false, kDameInArea},
    {9, "5", 1285, false, kDameInArea},
    {19, "1", 4013, false, "counting territory, GNU Go's dead stones and territory are the count's, but its score "
                           "gives Black a point less"},
    {13, "3/10", 7018, false, kDameInArea},
    {9, "9/3", 8115, false, kDameInArea},
    {13, "10/1", 9031, false, kDameInArea},
    {13, "9/2", 9039, false, kDameInArea},
    {13, "9/2", 9081, false, kDameInArea},
    {13, "9/2", 9173, false, kDameInArea},
    {13, "1/10", 9062, false, "counting territory, GNU Go's dead stones and territory are the count's, but its "
                              "score gives Black a point more"},
    // Loose stones in an area still open, where no closed region holds them: GNU Go
    // reads them dead, the count leaves them.
    {9, "1/9", 5082, false, "Black's loose stones F9, G8, F7 and G6 to J5 around the empty upper right corner, "
                            "eight points the count takes for their two eyes, and D8"},
    {9, "1/9", 5082, true, "as under territory counting"},
    // Loose stones that GNU Go keeps alive in an area still open, where the region test
    // takes them for dead.
    {13, "10/1", 9061, false, "White's E13, F12, G10, H8 to H12 and J10 in Black's open upper side"},
    {13, "10/1", 9061, true, "as under territory counting"},
    {13, "10/1", 9025, false, "White's H6, J6, K5, K7, L6, M6, M8 and N9 in Black's open lower right"},
    {13, "10/1", 9025, true, "as under territory counting"},
    {13, "2/7", 7046, false, "White's F10, F12, G11, H11, H13 and J12 in Black's open upper side"},
    {13, "2/7", 7046, true, "as under territory counting"},
    // Races that GNU Go reads otherwise.
    {13, "10/1", 11009, false, "White's G1-J4 at the bottom, in atari at J2, where Black takes the six: GNU Go keeps "
                               "them and White's K2-M3 beside them alive, the count takes both for dead"},
    {13, "10/1", 11009, true, "as under territory counting"},
    // The sets of 517 games on 9 lines, 320 on 13 and 333 on 19.
    {9, "3/10", 42178, false, kDameAtLevelOne},
    {9, "10/3", 42247, false, kDameAtLevelOne},
    {9, "9/2", 42273, false, kDameAtLevelOne},
    {9, "10", 42340, false, kDameAtLevelOne},
    {9, "7", 42367, false, kDameAtLevelOne},
    {9, "8", 42368, false, "counting territory, GNU Go leaves H2 in White's closed lower right as dame, at level 10 "
                           "too: a point less for White"},
    {9, "10", 42400, false, "counting territory, GNU Go leaves A8 and H7 in Black's upper side as dame, at level 10 "
                            "too, and counts a point less for Black"},
    {13, "3/9", 41016, false, kDameAtLevelOne},
    {13, "3/9", 41024, false, kDameAtLevelOne},
    {13, "8/2", 41027, false, kDameAtLevelOne},
    {13, "9/3", 41087, false, "counting territory, GNU Go's referee at level 1 leaves L9 and N7 in Black's area as "
                              "dame and counts a point less for Black; at level 10 it counts as the count does"},
    {13, "3/9", 41096, false, kDameAtLevelOne},
    {13, "9", 41195, false, kDameAtLevelOne},
    {13, "9", 41201, false, kDameAtLevelOne},
    {19, "2/6", 40106, false, "counting territory, GNU Go's dead stones and territory are the count's, but its "
                              "referee at level 1 gives White a point more; at level 10 it counts as the count does"},
    {19, "5/3", 40179, false, kDameAtLevelOne},
    {19, "6/2", 40355, false, kDameInArea},
    {19, "3/5", 40370, false, "counting territory, GNU Go's referee at level 1 leaves B13 and B12 in Black's area "
                              "as dame, yet gives White a point less; at level 10 it counts as the count does"},
    // GNU Go's referee at level 1 reads these otherwise than at level 10, which counts as
    // the count does.
    {9, "10/3", 42077, false, "Black's F8 in Black's open upper side, which GNU Go's referee takes for dead, and "
                              "White's G7 and H5 there, which it keeps alive: the game turned around"},
    {9, "10/3", 42077, true, "as under territory counting"},
    {13, "9/3", 41071, false, "White's B3, C2, D3, E3 and E4 in Black's open lower left, which GNU Go's referee "
                              "keeps alive, taking Black's C4 for dead"},
    {13, "9/3", 41071, true, "as under territory counting"},
    {13, "10", 41178, false, "Black's E1-G2, H3, J2 and J4 at the bottom, which GNU Go's referee takes for dead, "
                             "keeping White's J5 alive: the game turned around"},
    {13, "10", 41178, true, "as under territory counting"},
    {13, "1/10", 41237, false, "White's G10, H11, J10 and K11-L12 in Black's upper side, which GNU Go's referee "
                               "keeps alive"},
    {13, "1/10", 41237, true, "as under territory counting"},
    {13, "1/10", 41309, false, "White's C11-E8, H12-J11, G10, G8, F7-G6 and F4-F3 in Black's area, which GNU Go's "
                               "referee keeps alive, taking Black's F11 for dead"},
    {13, "1/10", 41309, true, "as under territory counting"},
};

const KnownMiss* FindKnownMiss(const SelfPlayGame& game, bool areaCounting) {
    for (const KnownMiss& miss : kKnownMisses) {
        if (miss.size == game.size && game.levels == miss.levels && miss.seed == game.seed &&
            miss.areaCounting == areaCounting)
            return &miss;
    }
    return nullptr;
}

class ScoringGnuGoSelfPlay : public ScoringSelfPlayTest {
protected:
    // The empty points where our territory marks and GNU Go's territory lists differ:
    // " B:C3+" for a point we give Black and GNU Go does not.
    std::string TerritoryDifference(const SelfPlayGame& game, bool areaCounting) {
        std::unique_ptr<GtpProcess> gnugo = StartReferee(game, areaCounting);
        if (gnugo == nullptr) return " (GNU Go did not start)";
        std::string text = "; our territory against GNU Go's:";
        const int size = Board().boardSize;
        for (int color = 1; color <= 2; ++color) {
            const std::set<std::string> theirs = AnswerVertices(
                gnugo->Ask(color == 1 ? "final_status_list black_territory" : "final_status_list white_territory").text);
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

// How many counts of a board size and rule family there were, and how many agreed.
struct Tally {
    int counts = 0, deadAgreed = 0, scoreAgreed = 0;
};

TEST_F(ScoringGnuGoSelfPlay, GamesOfGnuGoAgainstItselfCountAsGnuGoCountsThem) {
    const char* other = std::getenv("KV_SCORING_SELFPLAY_GAMES");
    const std::string path = other != nullptr ? other : KeptGamesPath();
    const std::vector<SelfPlayGame> games = ReadSelfPlayGames(path);
    ASSERT_FALSE(games.empty()) << path;
    std::map<std::pair<int, std::string>, Tally> tallies;
    int known = 0, knownAgreeing = 0;
    TakeCountFigures();
    for (const SelfPlayGame& game : games) {
        for (const bool areaCounting : {false, true}) {
            const char* rules = areaCounting ? "Chinese" : "Japanese";
            SCOPED_TRACE(game.Name() + ", " + rules);
            Verdict theirs;
            if (game.hasVerdicts) {
                theirs = game.verdicts[areaCounting];
            } else {
                ASSERT_TRUE(AskReferee(game, areaCounting, theirs));
            }
            int score = 0;
            ASSERT_NO_FATAL_FAILURE(Count(game.WithRules(rules), score));
            const bool sameDead = OurDead() == theirs.dead;
            const bool sameScore = score == ExpectedScore(theirs.score);
            Tally& tally = tallies[{game.size, rules}];
            ++tally.counts;
            tally.deadAgreed += sameDead ? 1 : 0;
            tally.scoreAgreed += sameScore ? 1 : 0;
            const KnownMiss* miss = FindKnownMiss(game, areaCounting);
            if (miss != nullptr) {
                ++known;
                knownAgreeing += sameDead && sameScore ? 1 : 0;
            }
            if (sameDead && sameScore) continue;
            const std::string text = "ours " + ScoreText(score) + ", GNU Go " + theirs.score + "; GNU Go's dead " + Text(theirs.dead) +
                                     "; ours " + Text(OurDead());
            // On another file, where a count is looked into: the empty points that our
            // territory marks and GNU Go's lists give differently.
            const std::string territory = other != nullptr ? TerritoryDifference(game, areaCounting) : "";
            std::printf("differs: %s, %s: %s%s%s%s\n", game.Name().c_str(), rules, text.c_str(), territory.c_str(),
                        miss != nullptr ? "; known: " : "", miss != nullptr ? miss->why : "");
            if (miss == nullptr) ADD_FAILURE() << text << "\nfor " << game.sgf;
        }
    }
    int counts = 0, deadAgreed = 0, scoreAgreed = 0;
    for (const auto& [key, tally] : tallies) {
        std::printf("%d lines, %s: %d games, dead stones as GNU Go's in %d, score in %d\n", key.first,
                    key.second.c_str(), tally.counts, tally.deadAgreed, tally.scoreAgreed);
        counts += tally.counts;
        deadAgreed += tally.deadAgreed;
        scoreAgreed += tally.scoreAgreed;
    }
    std::printf("%zu games, %d counts: dead stones as GNU Go's in %d, score in %d; %d known misses, %d of them "
                "agreeing now\n",
                games.size(), counts, deadAgreed, scoreAgreed, known, knownAgreeing);
    // How the counts decided: the questions of eye spaces the reading answered, and what
    // decided the groups.
    const CountFigures figures = TakeCountFigures();
    std::printf("reading: %d lives, %d dies, %d unknown; groups judged by their spaces read %d, by a space counted "
                "by its shape %d (%d with every space of at most %d points), by open ground %d, by the stones "
                "around them %d\n",
                figures.lives, figures.dies, figures.unknown, figures.byReading, figures.byShape, figures.byShapeSmall,
                kMostEmptySpaceRead, figures.byOpenGround, figures.byEnclosure);
    RecordProperty("counts", counts);
    RecordProperty("agreed", scoreAgreed);
}

}  // namespace
