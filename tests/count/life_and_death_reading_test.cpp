#include "core/count/life_and_death_reading.h"
#include "core/count/settled_stones.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

// Enough for every fight below to be read out; the budget tests go below it on purpose.
constexpr int kFullBudget = 1000000;

using Cell = std::pair<int, int>;  // row, column of a diagram

// A fight drawn on points, adjacency along rows and columns between points drawn:
//   '.' empty
//   'O' the group      '@' the group, its block sharing an eye beyond the points
//   'o' a stone of the group's side whose capture does not decide the fight
//   '#' a stone of the group's side that cannot be captured
//   'X' the attacker   'x' an attacker's stone that cannot be captured
//   ' ' or '-' no point.
// outside: liberties beyond the points of the stone drawn at that cell.
LocalFight Draw(const std::vector<std::string>& rows, const std::map<Cell, int>& outside = {}) {
    LocalFight fight;
    std::map<Cell, int> nodes;
    for (int r = 0; r < int(rows.size()); ++r) {
        for (int c = 0; c < int(rows[r].size()); ++c) {
            const char ch = rows[r][c];
            if (ch == ' ' || ch == '-') continue;
            if (fight.count == kFightNodes) {
                ADD_FAILURE() << "more than " << kFightNodes << " points";
                return fight;
            }
            const int n = fight.count++;
            const uint64_t bit = uint64_t(1) << n;
            nodes[{r, c}] = n;
            switch (ch) {
                case '.': break;
                case '@': fight.eye |= bit; [[fallthrough]];
                case 'O': fight.target |= bit; [[fallthrough]];
                case 'o': fight.stones[0] |= bit; break;
                case '#': fight.stones[0] |= bit; fight.safe[0] |= bit; break;
                case 'x': fight.safe[1] |= bit; [[fallthrough]];
                case 'X': fight.stones[1] |= bit; break;
                default: ADD_FAILURE() << "unknown point '" << ch << "'"; break;
            }
        }
    }
    for (const auto& [cell, n] : nodes) {
        for (const Cell& step : {Cell{-1, 0}, Cell{1, 0}, Cell{0, -1}, Cell{0, 1}}) {
            const auto it = nodes.find({cell.first + step.first, cell.second + step.second});
            if (it != nodes.end()) fight.adjacent[n] |= uint64_t(1) << it->second;
        }
    }
    for (const auto& [cell, liberties] : outside) {
        const auto it = nodes.find(cell);
        if (it == nodes.end() || (fight.stones[0] >> it->second & 1) == 0) {
            ADD_FAILURE() << "outside liberties away from the group's stones at " << cell.first << "," << cell.second;
            continue;
        }
        fight.outside[it->second] = uint8_t(liberties);
    }
    return fight;
}

const char* Name(ReadResult result) {
    switch (result) {
        case ReadResult::lives: return "lives";
        case ReadResult::dies: return "dies";
        default: return "unknown";
    }
}

struct FightCase {
    const char* name;
    std::vector<std::string> rows;
    std::map<Cell, int> outside;
    bool attackerFirst;
    ReadResult expected;
};

void ExpectReads(const std::vector<FightCase>& cases) {
    for (const FightCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.attackerFirst ? ", attacker first" : ", group first"));
        const ReadResult got = ReadFight(Draw(c.rows, c.outside), c.attackerFirst, kFullBudget);
        EXPECT_STREQ(Name(got), Name(c.expected));
    }
}

constexpr ReadResult lives = ReadResult::lives;
constexpr ReadResult dies = ReadResult::dies;

// The group wraps its eye space and has no liberty outside it: the attacker's wall is alive.
const std::vector<std::string> kStraightThree = {
    "xxxxxxx",
    "xOOOOOx",
    "xO...Ox",
    "xOOOOOx",
    "xxxxxxx",
};
const std::vector<std::string> kBentThree = {
    "xxxxxx",
    "xOOOOx",
    "xO..Ox",
    "xOO.Ox",
    "xOOOOx",
    "xxxxxx",
};
const std::vector<std::string> kSquareFour = {
    "xxxxxx",
    "xOOOOx",
    "xO..Ox",
    "xO..Ox",
    "xOOOOx",
    "xxxxxx",
};
const std::vector<std::string> kStraightFour = {
    "xxxxxxxx",
    "xOOOOOOx",
    "xO....Ox",
    "xOOOOOOx",
    "xxxxxxxx",
};
const std::vector<std::string> kPyramidFour = {
    "xxxxxxx",
    "xOOOOOx",
    "xO...Ox",
    "xOO.OOx",
    "xOOOOOx",
    "xxxxxxx",
};
const std::vector<std::string> kBulkyFive = {
    "xxxxxxx",
    "xOOOOOx",
    "xO..OOx",
    "xO...Ox",
    "xOOOOOx",
    "xxxxxxx",
};
const std::vector<std::string> kTwoEyes = {
    "xxxxxxx",
    "xOOOOOx",
    "xO.O.Ox",
    "xOOOOOx",
    "xxxxxxx",
};

TEST(LifeAndDeathReadingTest, EyeShapes) {
    ExpectReads({
        {"straight three", kStraightThree, {}, true, dies},
        {"straight three", kStraightThree, {}, false, lives},
        {"bent three", kBentThree, {}, true, dies},
        {"bent three", kBentThree, {}, false, lives},
        {"square four", kSquareFour, {}, true, dies},
        {"square four", kSquareFour, {}, false, dies},
        {"straight four", kStraightFour, {}, true, lives},
        {"straight four", kStraightFour, {}, false, lives},
        {"pyramid four", kPyramidFour, {}, true, dies},
        {"pyramid four", kPyramidFour, {}, false, lives},
        {"bulky five", kBulkyFive, {}, true, dies},
        {"bulky five", kBulkyFive, {}, false, lives},
        {"two eyes", kTwoEyes, {}, true, lives},
        // The attacker already on the vital point: nothing is left to make two eyes with.
        {"straight three, vital point taken", {"xxxxxxx", "xOOOOOx", "xO.X.Ox", "xOOOOOx", "xxxxxxx"}, {}, false,
         dies},
    });
}

TEST(LifeAndDeathReadingTest, Seki) {
    // Two liberties shared with an attacker's block that the group's side can take.
    const std::vector<std::string> noEyes = {
        "  xxx",
        " .OOO.",
        " XXXXX",
        " #####",
    };
    const std::vector<std::string> noEyesAttackerSafe = {
        "  xxx",
        " .OOO.",
        " xxxxx",
        " #####",
    };
    // An eye each and one liberty shared.
    const std::vector<std::string> eyeEach = {
        "  xxx ###",
        " .OOO.XXX.",
        "  xxx ###",
    };
    const std::vector<std::string> eyeEachAttackerSafe = {
        "  xxx ###",
        " .OOO.xxx.",
        "  xxx ###",
    };
    const std::vector<std::string> shortOfLiberties = {
        " xxx ###",
        "xOOO.XXX#",
        "xOOO.XXX#",
        " xxx ###",
    };
    ExpectReads({
        {"no eyes", noEyes, {}, true, lives},
        {"no eyes", noEyes, {}, false, lives},
        {"an eye each", eyeEach, {}, true, lives},
        {"an eye each", eyeEach, {}, false, lives},
        // The same shapes against a block that cannot be taken are no seki: the attacker fills in.
        {"no eyes, attacker's block alive", noEyesAttackerSafe, {}, true, dies},
        {"no eyes, attacker's block alive", noEyesAttackerSafe, {}, false, dies},
        {"one eye, attacker's block alive", eyeEachAttackerSafe, {}, true, dies},
        {"one eye, attacker's block alive", eyeEachAttackerSafe, {}, false, dies},
        // Looks like a seki, but after the throw-in the group takes seven stones and is
        // still short of liberties: the attacker ataris from inside the space it left.
        {"short of liberties", shortOfLiberties, {}, true, dies},
        {"short of liberties", shortOfLiberties, {}, false, dies},
    });
}

TEST(LifeAndDeathReadingTest, Ko) {
    // The group's second eye hangs on a stone the attacker takes in a ko; the group's side
    // may not take back at once and has nothing else to play.
    const std::vector<std::string> eyeInKo = {
        "@@x",
        "@.ox",
        "@@x",
    };
    // The group, in atari, takes a stone in a ko and then connects to a living wall, unless
    // the attacker could take back at once.
    const std::vector<std::string> takesAndConnects = {
        "x#x",
        "OX.x",
        "x#x",
    };
    // An eye each and two kos between the groups: whichever ko the attacker takes, the
    // group's side takes the other, and neither can win both.
    const std::vector<std::string> doubleKo = {
        "  .",
        "OOOOO",
        " . X",
        " o .",
        "XXXXX",
        "  .",
    };
    // Three kos and no eye: each time the attacker takes one, the group's side must take
    // back another, and the same position comes round again.
    const std::vector<std::string> tripleKo = {
        "OOOOOOO",
        " . . X",
        " o o .",
        "XXXXXXX",
        "   .",
    };
    ExpectReads({
        {"eye in ko", eyeInKo, {}, true, dies},
        {"eye in ko", eyeInKo, {}, false, dies},
        {"takes the ko and connects", takesAndConnects, {{{1, 0}, 1}}, true, dies},
        {"takes the ko and connects", takesAndConnects, {{{1, 0}, 1}}, false, lives},
        {"double ko", doubleKo, {}, true, lives},
        {"double ko", doubleKo, {}, false, lives},
        {"triple ko", tripleKo, {}, true, lives},
        {"triple ko", tripleKo, {}, false, lives},
    });
}

// A loose fight of kos and throw-ins, found among random small fights: a position that one
// line of play reaches only by coming back to an earlier one (which leaves the group
// standing there) is reached again on another line, where the attacker captures. An answer
// kept from the first line would let the group live. Read as the count reads whole fights,
// a closed space counted as two eyes unread only from kSettledRegionPoints points.
TEST(LifeAndDeathReadingTest, AnAnswerFoundThroughARepetitionHoldsForThatLineAlone) {
    LocalFight fight = Draw({
        "XX...",
        "..XOO",
        "X..XO",
        "....O",
    });
    fight.closedTwoEyes = kSettledRegionPoints;
    EXPECT_STREQ(Name(ReadFight(fight, false, kFullBudget)), "dies");
}

TEST(LifeAndDeathReadingTest, RaceAgainstLibertiesBeyondThePoints) {
    // The group's only liberties lie beyond the points; the attacker's block beside it has
    // three, which the group fills from its living wall below.
    const std::vector<std::string> race = {
        "OOXXX",
        "  ...",
        "  ###",
    };
    auto at = [](int liberties) { return std::map<Cell, int>{{{0, 0}, liberties}}; };
    ExpectReads({
        {"fewer", race, at(2), true, dies},
        {"fewer", race, at(2), false, dies},
        // As many: whoever starts wins the race.
        {"as many", race, at(3), true, dies},
        {"as many", race, at(3), false, lives},
        {"more", race, at(4), true, lives},
        {"more", race, at(4), false, lives},
        {"more, on two stones of the block", race, {{{0, 0}, 2}, {{0, 1}, 2}}, true, lives},
        {"the most a node carries", race, at(kMostOutsideLiberties), true, lives},
        {"the most a node carries", race, at(kMostOutsideLiberties), false, lives},
        // Beyond the most, the count holds at the most rather than wrapping round.
        {"one beyond the most", race, at(kMostOutsideLiberties + 1), true, lives},
        {"far beyond the most", race, at(255), true, lives},
    });
}

TEST(LifeAndDeathReadingTest, EyeBeyondThePoints) {
    const std::vector<std::string> oneEyeAndShared = {
        "xxxxx",
        "x@@@x",
        "x@.@x",
        "x@@@x",
        "xxxxx",
    };
    const std::vector<std::string> oneEyeOnly = {
        "xxxxx",
        "xOOOx",
        "xO.Ox",
        "xOOOx",
        "xxxxx",
    };
    const std::vector<std::string> sharedOnly = {
        "xxxx",
        "x@@x",
        "xxxx",
    };
    const std::vector<std::string> sharedAndStraightThree = {
        "xxxxxxx",
        "x@@@@@x",
        "x@...@x",
        "x@@@@@x",
        "xxxxxxx",
    };
    // Two blocks, each with an eye of its own and the eye they share.
    const std::vector<std::string> twoBlocksSharing = {
        "xxxxxxxxx",
        "x@@@x@@@x",
        "x@.@x@.@x",
        "x@@@x@@@x",
        "xxxxxxxxx",
    };
    // The same, but the right block does not reach the shared eye.
    const std::vector<std::string> oneBlockSharing = {
        "xxxxxxxxx",
        "x@@@xOOOx",
        "x@.@xO.Ox",
        "x@@@xOOOx",
        "xxxxxxxxx",
    };
    // A race: two liberties shared with the attacker's block, which has two more of its own
    // that the group's side fills from its living wall.
    const std::vector<std::string> eyeAgainstNoEye = {
        "  xxx",
        " .@@@.",
        " XXXXX",
        " #..##",
        "  ##",
    };
    const std::vector<std::string> noEyeAgainstNoEye = {
        "  xxx",
        " .OOO.",
        " XXXXX",
        " #..##",
        "  ##",
    };
    ExpectReads({
        {"one eye and the eye beyond", oneEyeAndShared, {}, true, lives},
        {"one eye", oneEyeOnly, {}, true, dies},
        {"one eye", oneEyeOnly, {}, false, dies},
        // Its last liberty: the attacker plays into it and takes the group.
        {"the eye beyond alone", sharedOnly, {}, true, dies},
        {"the eye beyond alone", sharedOnly, {}, false, dies},
        {"the eye beyond and a straight three", sharedAndStraightThree, {}, true, lives},
        {"two blocks sharing the eye beyond", twoBlocksSharing, {}, true, lives},
        {"only one block reaching the eye beyond", oneBlockSharing, {}, true, dies},
        // One eye beats no eye: the attacker cannot fill the last shared liberty.
        {"the eye beyond in a race", eyeAgainstNoEye, {}, true, lives},
        {"the eye beyond in a race", eyeAgainstNoEye, {}, false, lives},
        {"no eye in the same race", noEyeAgainstNoEye, {}, true, dies},
        {"no eye in the same race", noEyeAgainstNoEye, {}, false, dies},
    });
}

TEST(LifeAndDeathReadingTest, OnlyTheTargetDecides) {
    ExpectReads({
        // A lone stone in atari beside the living group: losing it loses nothing.
        {"stone off the target in atari", {"xxxxxxx", "xOOOOOx", "xO.O.Ox", "xOOOOOx", "xxxxxxx", "xo."}, {}, true,
         lives},
        {"target stone in atari", {"xxxxxxx", "xOOOOOx", "xO.O.Ox", "xOOOOOx", "xxxxxxx", "xO."}, {}, true, dies},
        {"target in atari", {"xO.x"}, {}, true, dies},
        {"target in atari", {"xO.x"}, {}, false, dies},
        // Joined to the living wall, the block cannot be taken however few its liberties.
        {"target joined to a living stone", {"xO#.x"}, {}, true, lives},
    });
}

// Captures counted for good (LocalFight::lastingCaptures), each point a single stone as in
// the count's fights. White's J8 in the corner beside Black's cutting stones H8 H7, which
// reach Black's wall only through G8 (fights_in_whole_positions_test.cpp, kCutInTheCorner):
// Black takes J8 with J7 and J9, but White's G8 and H9 leave its stones no liberty to join at
// J8, and J8 takes them back. White's lone A8 in the corner beside Black's lone B7
// (kLoneStonesInTheCorner): the stones that take it fall in turn. Joined to the wall, the
// takers stand and the capture counts.
TEST(LifeAndDeathReadingTest, ACaptureByStonesThatFallInTurnTakesNothing) {
    const std::vector<std::string> cut = {"x...", "x.XO", "##X.", "####"};
    const std::vector<std::string> cutJoined = {"x...", "xxXO", "##X.", "####"};
    const std::vector<std::string> lone = {"...x", "O..x", ".X.x", "####"};
    const std::vector<std::string> loneJoined = {"...x", "O..x", ".Xxx", "####"};
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool lastingCaptures;
        ReadResult expected;
    };
    for (const Case& c : std::vector<Case>{
             {"cut, every capture counting", cut, false, dies},
             {"cut, captures for good", cut, true, lives},
             {"cut joined, captures for good", cutJoined, true, dies},
             {"lone stones, every capture counting", lone, false, dies},
             {"lone stones, captures for good", lone, true, lives},
             {"lone stone joined, captures for good", loneJoined, true, dies},
         }) {
        SCOPED_TRACE(c.name);
        LocalFight fight = Draw(c.rows);
        fight.lastingCaptures = c.lastingCaptures;
        std::fill(std::begin(fight.stonesAt), std::begin(fight.stonesAt) + fight.count, uint8_t(1));
        EXPECT_STREQ(Name(ReadFight(fight, true, kFullBudget)), Name(c.expected));
    }
}

// Where the points hold every join of the group's blocks, a point between the target and
// another of its side's blocks with no neighbour but their stones is no eye but their join.
// The target O and the stone o beside it: the group's side, moving first, joins o to the
// living stone (or O to o) across such a point and lives; the attacker, moving first, puts
// O in atari. Where the attacker's stone stands instead of the living one, there is no
// join to make.
TEST(LifeAndDeathReadingTest, APointBetweenBlocksOfTheGroupJoinsThem) {
    const std::vector<FightCase> cases = {
        {"beside a living stone", {"x.O.o.#"}, {}, false, lives},
        {"beside a living stone", {"x.O.o.#"}, {}, true, dies},
        {"beside a living stone, mirrored", {"#.o.O.x"}, {}, false, lives},
        {"beside a living stone, turned", {"x", ".", "O", ".", "o", ".", "#"}, {}, false, lives},
        {"beside the attacker's stone", {"x.O.o.x"}, {}, false, dies},
    };
    for (const FightCase& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.attackerFirst ? ", attacker first" : ", group first"));
        LocalFight fight = Draw(c.rows, c.outside);
        fight.joinsOnThePoints = true;
        EXPECT_STREQ(Name(ReadFight(fight, c.attackerFirst, kFullBudget)), Name(c.expected));
    }
}

// The group's stones on the right ('o') are not the target, and two of their liberties
// border nothing but them and the attacker's living stones: a stone of either side on
// one of them takes a liberty and nothing more while the stones stand. Once they are
// taken, the attacker's stone on the lower one borders two of their points, on the upper
// one a single point further from the group. After the attacker extends its stones below
// and the group fills the point beside both, the attacker has only those two moves, and
// only the lower one kills. Twin liberties stand for one another only where the capture
// of their block ends the fight.
TEST(LifeAndDeathReadingTest, WhichTwinLibertyIsFilledMattersWhereTheCaptureGoesOn) {
    const std::vector<std::string> twins = {
        "    x",
        "   o.",
        ".  o.x",
        "OO.oo",
        " O.",
        " OX..",
        "  XX",
    };
    const std::vector<std::string> mirrored = {
        " x",
        " .o",
        "x.o  .",
        " oo.OO",
        "   .O",
        " ..XO",
        "  XX",
    };
    // Upside down, the liberty that kills comes first among the points.
    const std::vector<std::string> upsideDown = {
        "  XX",
        " OX..",
        " O.",
        "OO.oo",
        ".  o.x",
        "   o.",
        "    x",
    };
    // The attacker to move after it extended and the group took the liberty: its only
    // moves are the two twin liberties.
    const std::vector<std::string> twinsLeft = {
        "    x",
        "   o.",
        ".  o.x",
        "OO.oo",
        " OO",
        " OXX.",
        "  XX",
    };
    ExpectReads({
        {"twins of stones taken in the fight", twins, {}, true, dies},
        {"twins of stones taken in the fight", twins, {}, false, lives},
        {"twins of stones taken in the fight, mirrored", mirrored, {}, true, dies},
        {"twins of stones taken in the fight, mirrored", mirrored, {}, false, lives},
        {"twins of stones taken in the fight, upside down", upsideDown, {}, true, dies},
        {"twins of stones taken in the fight, upside down", upsideDown, {}, false, lives},
        {"only the twins left to the attacker", twinsLeft, {}, true, dies},
        // A liberty more beyond the points does not save the group.
        {"twins of stones taken in the fight, a liberty more", twins, {{{3, 0}, 1}}, true, dies},
    });
}

TEST(LifeAndDeathReadingTest, BudgetCutsShortWithoutGuessing) {
    const std::vector<FightCase> cases = {
        {"bulky five", kBulkyFive, {}, true, dies},
        {"square four", kSquareFour, {}, false, dies},
        {"straight four", kStraightFour, {}, true, lives},
        {"race, as many liberties", {"OOXXX", "  ...", "  ###"}, {{{0, 0}, 3}}, false, lives},
    };
    for (const FightCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LocalFight fight = Draw(c.rows, c.outside);
        // Cut short first, so that a cut reading left in this thread's table would show below.
        EXPECT_STREQ(Name(ReadFight(fight, c.attackerFirst, 1)), "unknown");
        EXPECT_GT(LastFightPositions(), 0);
        EXPECT_LE(LastFightPositions(), 2);
        EXPECT_STREQ(Name(ReadFight(fight, c.attackerFirst, kFullBudget)), Name(c.expected));
        const int needed = LastFightPositions();
        ASSERT_GT(needed, 1);
        // Unknown exactly while telling takes more positions than the budget allows, and
        // never the wrong answer.
        for (int budget = 1; budget <= needed + 1; ++budget) {
            SCOPED_TRACE(budget);
            const ReadResult got = ReadFight(fight, c.attackerFirst, budget);
            EXPECT_STREQ(Name(got), Name(budget < needed ? ReadResult::unknown : c.expected));
            EXPECT_GT(LastFightPositions(), 0);
            EXPECT_LE(LastFightPositions(), budget + 1);
        }
        // After all those readings the same question takes the same positions.
        EXPECT_STREQ(Name(ReadFight(fight, c.attackerFirst, kFullBudget)), Name(c.expected));
        EXPECT_EQ(LastFightPositions(), needed);
    }
}

TEST(LifeAndDeathReadingTest, EachThreadReadsOnItsOwn) {
    const LocalFight bulkyFive = Draw(kBulkyFive);
    const LocalFight squareFour = Draw(kSquareFour);
    ASSERT_EQ(ReadFight(squareFour, true, kFullBudget), ReadResult::dies);
    const int squareFourPositions = LastFightPositions();
    ASSERT_EQ(ReadFight(bulkyFive, true, kFullBudget), ReadResult::dies);
    const int bulkyFivePositions = LastFightPositions();
    ASSERT_NE(bulkyFivePositions, squareFourPositions);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < 20; ++round) {
                EXPECT_EQ(ReadFight(bulkyFive, false, kFullBudget), ReadResult::lives);
                EXPECT_EQ(ReadFight(bulkyFive, true, kFullBudget), ReadResult::dies);
                EXPECT_EQ(ReadFight(squareFour, true, kFullBudget), ReadResult::dies);
                EXPECT_EQ(LastFightPositions(), squareFourPositions);
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    // The other threads' readings leave this thread's count alone.
    EXPECT_EQ(LastFightPositions(), bulkyFivePositions);
}

}  // namespace
