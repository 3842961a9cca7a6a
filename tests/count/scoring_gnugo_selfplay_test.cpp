// Games of GNU Go against itself on 9, 13 and 19 lines, counted against GNU Go's count of
// the same moves (scoring_gnugo_fixture.h): territory counting against GNU Go's Japanese
// rules, area counting against its Chinese rules, the dead stones and the score apart.
// The kept games (tests/data/count/scoring_gnugo_selfplay_games.txt) are a choice from
// the 3415 that scripts/make-gnugo-games made (the sets below and an earlier one), at one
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
//   19:6/1,1/6,5/1,1/5,4/2,2/4,3/1,1/3,6/3,3/6:43001-43180 19:1,2,3,4,5,6:43181-43240
//     19:6/1,1/6,4/1,1/4:43241-43270:7.5 19:1/6,2/5,1/4:43271-43300:0.5:2
//     19:1/6,2/5:43301-43320:0.5:4
//     19:6/1,1/6,5/1,1/5,4/2,2/4,3/1,1/3,6/3,3/6:43321-43380
//   13:10/1,9/2,8/1:44001-44060:0.5:4 13:10/1,9/2:44061-44090:0.5:3
//   9:10/2,2/10,8/3,3/8,1,5:45001-45150 13:9/1,1/9,7/2,2/7,4:45151-45250
//     13:1/9,2/7:45251-45280:0.5:3 19:5/1,1/5,3/2,2/3:45281-45340 19:1/5:45341-45360:0.5:3

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/count/empty_space_value.h"
#include "core/count/finished_game_judgement.h"
#include "count/scoring_selfplay_games.h"

namespace {

using namespace scoring_gnugo;

// The counts that differ from GNU Go's, by size, levels, seed and rule family: the count's
// score and dead stones as they are, and why. A miss that counts otherwise, better or
// worse, fails until it is listed as it counts now.
struct KnownMiss {
    int size;
    const char* levels;
    int seed;
    bool areaCounting;
    const char* score;
    const char* dead;
    const char* why;
};
constexpr const char* kDameInArea =
    "counting territory, GNU Go leaves a point of an area beside dead stones as dame, one point less for its owner";
constexpr const char* kDameAtLevelOne =
    "counting territory, GNU Go's referee at level 1 leaves a point of an area as dame, one point less for its "
    "owner; at level 10 it counts as the count does";
const KnownMiss kKnownMisses[] = {
    {9, "7", 7, false, "B+36.5", "C6 C7 D6 D8 H5", kDameInArea},
    {9, "8", 38, false, "B+36.5", "C6 C7 D6 D8 H5", kDameInArea},
    {9, "4", 54, false, "B+14.5", "F3 F8 G3 G7", kDameInArea},
    {9, "6", 86, false, "B+21.5", "C2 C3 C4 D2 D4 H1",
     "counting territory, GNU Go leaves B4 and H2 beside dead stones as dame, and counts a point "
     "more for Black"},
    {9, "8", 178, false, "B+9.5", "D7 F2 G4 G6 H4 H5", kDameInArea},
    {9, "10", 190, false, "B+36.5", "B4 G3 G7 H3 J2", kDameInArea},
    {13, "3", 227, false, "W+53.5", "H11 J10 J12 J13 L10 M10 M12",
     "GNU Go takes Black's scattered stones in the open upper right for alive and shares the "
     "region out; the count takes them for dead"},
    {13, "3", 227, true, "W+53.5", "H11 J10 J12 J13 L10 M10 M12", "as under territory counting"},
    {9, "3", 1233, false, "W+30.5", "D2 D5 E3 E5", kDameInArea},
    {9, "5", 1285, false, "B+8.5", "C8 G4 G5", kDameInArea},
    {19, "1", 4013, false, "B+33.5", "F15 F16 H15 K7 L15 M16 N16 O13 O7 O8 P16 P17 P18",
     "counting territory, GNU Go's dead stones and territory are the count's, but its score "
     "gives Black a point less"},
    {13, "3/10", 7018, false, "W+26.5", "L11 L8 L9 M8", kDameInArea},
    {9, "9/3", 8115, false, "B+29.5", "B3 C4 F2 G3 G4 H1 H3", kDameInArea},
    {13, "10/1", 9031, false, "B+74.5", "B1 B2 B3 B6 B8 B9 C3 C5 C6 C8 D6 D7 E5 E7 F2 F3 F4 F5 F7 J1 J4", kDameInArea},
    {13, "9/2", 9039, false, "B+34.5", "B11 E10 F10 G10 G8 H8 J12 J7 J8 K3 K6 L11 L3 M11 M2 M4 M9", kDameInArea},
    {13, "9/2", 9081, false, "B+4.5", "B13 L5 L8 M3", kDameInArea},
    {13, "9/2", 9173, false, "B+38.5", "B11 E10 F10 G10 G8 H8 J12 J7 J8 K3 K6 L11 L3 M11 M2 M4 M9", kDameInArea},
    {13, "1/10", 9062, false, "B+6.5", "B1 C11 C9 D11 E12 E9 F12 F2 G3 J2 L3",
     "counting territory, GNU Go's dead stones and territory are the count's, but its "
     "score gives Black a point more"},
    // Loose stones in an area still open, where no closed region holds them: GNU Go
    // reads them dead, the count leaves them.
    {9, "1/9", 5082, false, "W+5.5", "F3 G3",
     "Black's loose stones F9, G8, F7 and G6 to J5 around the empty upper right corner, "
     "eight points the count takes for their two eyes, and D8"},
    {9, "1/9", 5082, true, "W+4.5", "F3 G3", "as under territory counting"},
    // Loose stones that GNU Go keeps alive in an area still open, where the region test
    // takes them for dead.
    {13, "10/1", 9061, false, "B+47.5", "A12 B12 C13 E13 F12 G10 H11 H12 H6 H8 H9 J10",
     "White's E13, F12, G10, H8 to H12 and J10 in Black's open upper side"},
    {13, "10/1", 9061, true, "B+48.5", "A12 B12 C13 E13 F12 G10 H11 H12 H6 H8 H9 J10", "as under territory counting"},
    {13, "10/1", 9025, false, "B+47.5", "F6 H6 J6 K5 K7 L6 M12 M13 M6 M8 N11 N9",
     "White's H6, J6, K5, K7, L6, M6, M8 and N9 in Black's open lower right"},
    {13, "10/1", 9025, true, "B+48.5", "F6 H6 J6 K5 K7 L6 M12 M13 M6 M8 N11 N9", "as under territory counting"},
    {13, "2/7", 7046, false, "W+11.5", "D10 D11 D12 E2 E3 E5 F10 F12 F2 F3 F5 G11 G3 G4 H11 H13 H3 H9 J12 J3 J8 K2 K3",
     "White's F10, F12, G11, H11, H13 and J12 in Black's open upper side"},
    {13, "2/7", 7046, true, "W+11.5", "D10 D11 D12 E2 E3 E5 F10 F12 F2 F3 F5 G11 G3 G4 H11 H13 H3 H9 J12 J3 J8 K2 K3",
     "as under territory counting"},
    // Races that GNU Go reads otherwise.
    {13, "10/1", 11009, false, "B+36.5", "G1 H1 H2 H3 J3 J4 J7 K2 K6 L1 L2 L3 L6 M3 M6 N6 N7",
     "White's G1-J4 at the bottom, in atari at J2, where Black takes the six: GNU Go keeps "
     "them and White's K2-M3 beside them alive, the count takes both for dead"},
    {13, "10/1", 11009, true, "B+36.5", "G1 H1 H2 H3 J3 J4 J7 K2 K6 L1 L2 L3 L6 M3 M6 N6 N7",
     "as under territory counting"},
    // The sets of 517 games on 9 lines, 320 on 13 and 333 on 19.
    {9, "3/10", 42178, false, "W+14.5", "none", kDameAtLevelOne},
    {9, "10/3", 42247, false, "B+32.5", "D7 G3", kDameAtLevelOne},
    {9, "9/2", 42273, false, "B+8.5", "G3", kDameAtLevelOne},
    {9, "10", 42340, false, "B+16.5", "C5 G3", kDameAtLevelOne},
    {9, "7", 42367, false, "B+43.5", "A2 A4 A5 B3 B5 B7 C7 C8 D5 D6", kDameAtLevelOne},
    {9, "8", 42368, false, "W+12.5", "none",
     "counting territory, GNU Go leaves H2 in White's closed lower right as dame, at level 10 "
     "too: a point less for White"},
    {9, "10", 42400, false, "B+12.5", "D6 D7 D8 F7",
     "counting territory, GNU Go leaves A8 and H7 in Black's upper side as dame, at level 10 "
     "too, and counts a point less for Black"},
    {13, "3/9", 41016, false, "W+22.5", "C2 E3 F3 F7 H2", kDameAtLevelOne},
    {13, "3/9", 41024, false, "W+44.5", "C11 D11 E10 E12 F11 G8 J11 J4 K12 L10 M12", kDameAtLevelOne},
    {13, "8/2", 41027, false, "W+50.5", "C2 D11 D2 D3 E2 F11 F4 F5 G6 H4 H5 K5 L5 L6", kDameAtLevelOne},
    {13, "9/3", 41087, false, "B+32.5", "C6 J2 K1 K3 K4 K5 L10 L11 L2 L6 L7 L8 M10 M12 M6 N12",
     "counting territory, GNU Go's referee at level 1 leaves L9 and N7 in Black's area as "
     "dame and counts a point less for Black; at level 10 it counts as the count does"},
    {13, "3/9", 41096, false, "W+36.5", "D10 D9 H9 J7 J8 K10 K7 L10 L8 M10", kDameAtLevelOne},
    {13, "9", 41195, false, "B+26.5", "B6 B9 C7 C9 D9 E6 G11", kDameAtLevelOne},
    {13, "9", 41201, false, "W+40.5", "H9 K10 L7 L8 M10 M7 M9", kDameAtLevelOne},
    {19, "2/6", 40106, false, "W+3.5", "E15 E16 F15 M8 M9 N8 O10 O9 P9 R13",
     "counting territory, GNU Go's dead stones and territory are the count's, but its "
     "referee at level 1 gives White a point more; at level 10 it counts as the count does"},
    {19, "5/3", 40179, false, "W+21.5", "B10 B11 B16 B17 B18 B19 B4 C19 C6 C7 C8 C9 D4 D8 F5 G5 J17", kDameAtLevelOne},
    {19, "6/2", 40355, false, "B+36.5", "B4 C4 C8 D18 D3 E3 F17 F3 H2 H3 H4 H5 J3 L2 N2 R14", kDameInArea},
    {19, "3/5", 40370, false, "W+25.5", "A2 B1 B2 C1 C14 D1 D2 E2 F1 F5 G7 J4 O17 Q8",
     "counting territory, GNU Go's referee at level 1 leaves B13 and B12 in Black's area "
     "as dame, yet gives White a point less; at level 10 it counts as the count does"},
    // GNU Go's referee at level 1 reads these otherwise than at level 10, which counts as
    // the count does.
    {9, "10/3", 42077, false, "B+54.5", "A5 B6 C3 C4 C5 D2 D5 G7 H5",
     "Black's F8 in Black's open upper side, which GNU Go's referee takes for dead, and "
     "White's G7 and H5 there, which it keeps alive: the game turned around"},
    {9, "10/3", 42077, true, "B+54.5", "A5 B6 C3 C4 C5 D2 D5 G7 H5", "as under territory counting"},
    {13, "9/3", 41071, false, "B+83.5", "B3 C2 D3 E3 E4 E7 F7 G7 H2 H6 H7 J6 K3 K6 K9 L3 L7 L8 M5",
     "White's B3, C2, D3, E3 and E4 in Black's open lower left, which GNU Go's referee "
     "keeps alive, taking Black's C4 for dead"},
    {13, "9/3", 41071, true, "B+84.5", "B3 C2 D3 E3 E4 E7 F7 G7 H2 H6 H7 J6 K3 K6 K9 L3 L7 L8 M5",
     "as under territory counting"},
    {13, "10", 41178, false, "B+38.5", "B10 H10 H9 J5 J9 K10 N12",
     "Black's E1-G2, H3, J2 and J4 at the bottom, which GNU Go's referee takes for dead, "
     "keeping White's J5 alive: the game turned around"},
    {13, "10", 41178, true, "B+38.5", "B10 H10 H9 J5 J9 K10 N12", "as under territory counting"},
    {13, "1/10", 41237, false, "B+52.5", "G10 H11 H3 H4 J10 K11 K12 K2 L12 L3 L6 M2 M3 M6 M7",
     "White's G10, H11, J10 and K11-L12 in Black's upper side, which GNU Go's referee "
     "keeps alive"},
    {13, "1/10", 41237, true, "B+52.5", "G10 H11 H3 H4 J10 K11 K12 K2 L12 L3 L6 M2 M3 M6 M7",
     "as under territory counting"},
    {13, "1/10", 41309, false, "B+100.5", "C11 D11 D12 E10 E11 E8 E9 F3 F4 F6 F7 G10 G6 G8 H11 H12 J11",
     "White's C11-E8, H12-J11, G10, G8, F7-G6 and F4-F3 in Black's area, which GNU Go's "
     "referee keeps alive, taking Black's F11 for dead"},
    {13, "1/10", 41309, true, "B+100.5", "C11 D11 D12 E10 E11 E8 E9 F3 F4 F6 F7 G10 G6 G8 H11 H12 J11",
     "as under territory counting"},
    // Eye spaces the count reads with the opponent to move.
    {19, "1/6", 43298, false, "B+70.5",
     "M9 N8 N9 O10 O8 O9 P10 P11 P3 Q10 Q13 R10 R11 R12 R13 R14 S10 S13 S14 S15 S8 T11 T15 T16",
     "White's M9 to T16 on the right side, whose space T14, T13, S12, T12 and S11 GNU Go's owl reads as a ko for "
     "Black moving first, and which its final list keeps alive; the count takes Black first and them for dead"},
    {19, "1/6", 43298, true, "B+70.5",
     "M9 N8 N9 O10 O8 O9 P10 P11 P3 Q10 Q13 R10 R11 R12 R13 R14 S10 S13 S14 S15 S8 T11 T15 T16",
     "as under territory counting"},
    {19, "2/3", 45340, false, "B+11.5", "C4 E1 L5 L6 M19 M2 M3 M4 Q15 Q18 R14 R15 R16 R17 R18 R19 S15 S6 T16",
     "White's Q15 to T16 in the upper right, whose corner space GNU Go's owl reads as critical (Black first at "
     "T17 kills with a ko), and which its final list keeps alive; the count takes Black first and the ko for the "
     "side that takes it first"},
    {19, "2/3", 45340, true, "B+12.5", "C4 E1 L5 L6 M19 M2 M3 M4 Q15 Q18 R14 R15 R16 R17 R18 R19 S15 S6 T16",
     "as under territory counting"},
    // GNU Go's referee at level 1 reads these otherwise than at level 10, which counts as
    // the count does.
    {19, "1/3", 43088, false, "W+23.5", "D8 H16 M17 M19 N17 P10 Q2 Q3 R2 R3 R4 S3 T2",
     "Black's Q2 to T2 in the lower right, which GNU Go's referee keeps alive, taking White's S4 to T9 for "
     "dead"},
    {19, "1/3", 43088, true, "W+23.5", "D8 H16 M17 M19 N17 P10 Q2 Q3 R2 R3 R4 S3 T2", "as under territory counting"},
    {19, "1/3", 43148, false, "W+16.5", "B7 C4 C5 D6 E10 E5 E7 E9 F6",
     "Black's B7, C4, C5 and D6 on the left side, which GNU Go's referee keeps alive"},
    {19, "1/3", 43148, true, "W+15.5", "B7 C4 C5 D6 E10 E5 E7 E9 F6", "as under territory counting"},
    {19, "2/4", 43166, false, "B+34.5", "B7 D4 E3 F2 J9 L13 L16 M17 N13 O12 Q15 R15 S10 S15", kDameAtLevelOne},
    {9, "8/3", 45051, false, "B+34.5", "B4 B8 C8 D7 E6 E7 E8 F6", kDameAtLevelOne},
    {13, "10/1", 44016, false, "B+74.5", "D3 G2 G4 H3 J2 J3 K2",
     "White's G4, H3, G2 and J3 to K2 at the bottom, which GNU Go's referee keeps alive"},
    {13, "10/1", 44016, true, "B+74.5", "D3 G2 G4 H3 J2 J3 K2", "as under territory counting"},
    // Loose stones in an area too large to read, where the count's estimates go wrong.
    {9, "2/10", 45002, false, "B+73.5",
     "A3 A4 A6 A8 B4 B5 B6 B8 C5 D5 E4 E7 E8 F4 F6 F7 F9 G4 G8 H4 H5 J3 J4",
     "White's network over the upper half, whose open upper right holds Black's G6 and G7: the count closes it "
     "in and gives Black the race, GNU Go keeps it alive and takes Black's stones there and on the upper left "
     "for dead"},
    {9, "2/10", 45002, true, "B+74.5",
     "A3 A4 A6 A8 B4 B5 B6 B8 C5 D5 E4 E7 E8 F4 F6 F7 F9 G4 G8 H4 H5 J3 J4", "as under territory counting"},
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
    std::set<const KnownMiss*> met;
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
                met.insert(miss);
                EXPECT_EQ(std::string(miss->score) + "; " + miss->dead, ScoreText(score) + "; " + Text(OurDead()))
                    << "a known miss counts otherwise now: list it as it counts";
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
    // The kept games hold every known miss: one listed and not met was left behind.
    if (other == nullptr) {
        for (const KnownMiss& miss : kKnownMisses) {
            EXPECT_TRUE(met.count(&miss) != 0) << "known miss of a game not kept: " << miss.size << " lines, level "
                                               << miss.levels << ", seed " << miss.seed;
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
    std::printf("reading: %d lives, %d dies, %d unknown; blocks decided by reading out their fight %d; groups judged "
                "by their spaces read %d, by a space counted by its shape %d (%d with every space of at most %d "
                "points), by open ground %d, by the stones around them %d\n",
                figures.lives, figures.dies, figures.unknown, figures.byFight, figures.byReading, figures.byShape,
                figures.byShapeSmall, kMostEmptySpaceRead, figures.byOpenGround, figures.byEnclosure);
    RecordProperty("counts", counts);
    RecordProperty("agreed", scoreAgreed);
}

}  // namespace
