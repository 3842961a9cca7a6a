#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "board/board_test_support.h"
#include "core/count/scoring.h"
#include "core/tree/int_property.h"
#include "tree/game_tree_fixture.h"

namespace {

// A diagram of a point set, rows from the top: '#' a member, '.' not.
std::string Diagram(const PointSet& set, int size) {
    std::string text;
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) text += set.Contains(MakePoint(r, c)) ? '#' : '.';
        text += '\n';
    }
    return text;
}

// The members of a diagram as above (blanks ignored, one row per line).
PointSet SetFrom(const char* diagram) {
    PointSet set;
    int r = 0, c = 0;
    for (const char* ch = diagram; *ch; ++ch) {
        if (*ch == '\n') {
            if (c > 0) ++r;
            c = 0;
        } else if (*ch != ' ') {
            if (*ch == '#') set.Add(MakePoint(r, c));
            ++c;
        }
    }
    return set;
}

class ScoringTest : public GameTreeTest {
protected:
    void SetUp() override {
        GameTreeTest::SetUp();
        StartBoardModules();
    }

    Node* NewNode() { return NewRoot()->NewFirstSon(false); }

    static std::string Marks(const Node* node, int id, int size) {
        PointSet set;
        node->GetPointSet(id, set);
        return Diagram(set, size);
    }
    static std::string Expect(const char* diagram, int size) { return Diagram(SetFrom(diagram), size); }

    // The dead stones that the count of the position of the diagram marks once both have
    // passed, as a diagram.
    std::string DeadAtTheEnd(const char* diagram, int rules) {
        auto board = BoardFromDiagram(diagram, rules);
        EXPECT_TRUE(board->Play(kPass, 1));
        EXPECT_TRUE(board->Play(kPass, 2));
        Node* node = NewNode();
        UpdateScoringOn(*board, node, true, false);
        return Marks(node, kIdDS, board->boardSize);
    }
    // Vertices such as "A1 B2" as a diagram.
    static std::string VerticesDiagram(const char* vertices, int size) {
        PointSet set;
        std::istringstream split(vertices);
        for (std::string vertex; split >> vertex;) set.Add(At(vertex.c_str(), size));
        return Diagram(set, size);
    }
};

TEST_F(ScoringTest, ScoreFromVOrFromTerritory) {
    auto board = BoardFromDiagram(
        ". . X . .\n"
        ". . X . .\n"
        ". . X O .\n"
        ". . X O .\n"
        ". . X O .\n");
    board->param.komi = 0.5;
    // Black: 10 territory points; White: 7 (its 3 stones stand inside TW), plus 2 prisoners.
    board->numCaptured[1] = 2;
    Node* node = NewNode();
    node->SetPointSet(kIdTB, SetFrom("##...\n##...\n##...\n##...\n##...\n"));
    node->SetPointSet(kIdTW, SetFrom("...##\n...##\n...##\n...##\n...##\n"));

    int score = 0;
    bool fromTerritory = false;
    ASSERT_TRUE(ScoreOfNode(*board, node, false, score, fromTerritory));
    EXPECT_TRUE(fromTerritory);
    EXPECT_EQ(score, 16 * 10 - (16 * 7 + 32 + 8)) << "10 - (7 + 2 + 0.5) points";

    node->SetInt(kIdV, 104);
    ASSERT_TRUE(ScoreOfNode(*board, node, false, score, fromTerritory));
    EXPECT_FALSE(fromTerritory) << "V wins over territory unless forced";
    EXPECT_EQ(score, 104);
    ASSERT_TRUE(ScoreOfNode(*board, node, true, score, fromTerritory));
    EXPECT_TRUE(fromTerritory);
    EXPECT_EQ(score, 8);

    // Without marks: the node's V, else its father's; a root has no father.
    Node* son = node->NewFirstSon(false);
    ASSERT_TRUE(ScoreOfNode(*board, son, true, score, fromTerritory));
    EXPECT_FALSE(fromTerritory);
    EXPECT_EQ(score, 104);
    Node* grandson = son->NewFirstSon(false);
    EXPECT_FALSE(ScoreOfNode(*board, grandson, false, score, fromTerritory));
    EXPECT_FALSE(ScoreOfNode(*board, NewRoot(), false, score, fromTerritory));
    EXPECT_FALSE(ScoreOfNode(*board, nullptr, false, score, fromTerritory));
}

TEST_F(ScoringTest, TerritoryScoreCountsKomiAndCoupons) {
    auto board = BoardFromDiagram(
        ". X O\n"
        ". X O\n"
        ". X O\n");
    board->param.komi = 6.5;
    board->couponState.balance = Value(48);  // Black took coupons worth 3 points
    Node* node = NewNode();
    node->SetPointSet(kIdTB, SetFrom("#..\n#..\n#..\n"));
    int score = 0;
    bool fromTerritory = false;
    ASSERT_TRUE(ScoreOfNode(*board, node, false, score, fromTerritory));
    // Black 3 points; White 0 points + 6.5 komi - 3 coupons.
    EXPECT_EQ(score, 48 - (104 - 48));
}

// A handicap of three stones under each rule set. Black has ten points and White five;
// the count of territory, prisoners and pass stones gives White two points for the
// handicap, as the AGA's area rules do; the Chinese rules give it three; the rule sets
// that count the area as it stands give none; counting territory, the handicap is no
// part of the score. Without a handicap, or with one stone, every rule set counts B+5.
TEST_F(ScoringTest, EachRuleSetCountsTheHandicapItsOwnWay) {
    struct Case {
        const char* name;
        int rules;
        int score;  // in points, with three handicap stones
    };
    const Case cases[] = {
        {"Simple", Rules::simple, 7}, {"Japanese", Rules::japanese, 5}, {"Chinese", Rules::chinese, 4},
        {"AGA", Rules::agaTerr, 5},   {"AGA Area", Rules::agaArea, 5},  {"GOE", Rules::ing, 7},
        {"IGS", Rules::igs, 5},       {"NZ", Rules::nz, 7},
    };
    for (const Case& c : cases) {
        for (int handicap : {0, 1, 3}) {
            SCOPED_TRACE(std::string(c.name) + ", handicap " + std::to_string(handicap));
            auto board = BoardFromDiagram(
                ". . X O .\n"
                ". . X O .\n"
                ". . X O .\n"
                ". . X O .\n"
                ". . X O .\n",
                c.rules);
            board->param.handicap = handicap;
            Node* node = NewNode();
            node->SetPointSet(kIdTB, SetFrom("###..\n###..\n###..\n###..\n###..\n"));
            node->SetPointSet(kIdTW, SetFrom("...##\n...##\n...##\n...##\n...##\n"));
            int score = 0;
            bool fromTerritory = false;
            ASSERT_TRUE(ScoreOfNode(*board, node, false, score, fromTerritory));
            EXPECT_EQ(score, 16 * (handicap == 3 ? c.score : 5));
        }
    }
}

TEST_F(ScoringTest, RegionOwnerThresholds) {
    // B1 is empty; Black's region around it holds the white stones A1 and A2 and is
    // bordered by three black stones.
    const char* twoDead =
        ". . . . .\n"
        ". . . . .\n"
        "X . . . .\n"
        "O X . . .\n"
        "O . X . .\n";
    const char* oneDead =
        ". . . . .\n"
        ". . . . .\n"
        "X . . . .\n"
        ". X . . .\n"
        "O . X . .\n";
    const char* swapped =
        ". . . . .\n"
        ". . . . .\n"
        "O . . . .\n"
        ". O . . .\n"
        "X . O . .\n";
    struct Case {
        const char* name;
        const char* board;
        bool wide;
        int owner;
        const char* dead;
    };
    const Case cases[] = {
        {"two dead in three, wide", twoDead, true, 1, ".....\n.....\n.....\n#....\n#....\n"},
        {"two dead in three, narrow", twoDead, false, 0, nullptr},
        {"one dead in three, narrow", oneDead, false, 1, ".....\n.....\n.....\n.....\n#....\n"},
        {"colours exchanged", swapped, false, 2, ".....\n.....\n.....\n.....\n#....\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto board = BoardFromDiagram(c.board);
        PointSet dead;
        dead.Add(MakePoint(0, 0));  // left alone when undecided
        EXPECT_EQ(AnalyzeRegionsOn(*board, At("B1", 5), c.wide, dead), c.owner);
        EXPECT_EQ(Diagram(dead, 5), c.dead ? Expect(c.dead, 5) : Expect("#....\n.....\n.....\n.....\n.....\n", 5));
    }
}

TEST_F(ScoringTest, RecomputingWithoutEstimate) {
    struct Case {
        const char* name;
        const char* board;
        const char* tb;
        const char* tw;
        const char* ds;
        const char* tbAfter;
        const char* twAfter;
        const char* dsAfter;
    };
    const char* none = ".....\n.....\n.....\n.....\n.....\n";
    const Case cases[] = {
        {"only black stones: no territory", "..X..\n..X..\n..X..\n.....\n.....\n", none, none, none,
         "..#..\n..#..\n..#..\n.....\n.....\n", none, none},
        {"a dead white block in black's region",
         "O X . . .\n"
         "O X . . .\n"
         "X X . . .\n"
         ". . . . .\n"
         ". . . . O\n",
         none, none, "#....\n.....\n.....\n.....\n.....\n",
         "##...\n##...\n##...\n.....\n.....\n", ".....\n.....\n.....\n.....\n....#\n",
         "#....\n#....\n.....\n.....\n.....\n"},
        // The white block is marked for both colours and lives; D5 lies in no colour's
        // region (the lower right touches both colours) and loses its mark.
        {"a block marked for both colours lives",
         ". X O . .\n"
         ". X O . .\n"
         ". X O O .\n"
         ". X . . .\n"
         ". X . . .\n",
         "..##.\n.....\n.....\n.....\n.....\n", ".....\n..#..\n.....\n.....\n.....\n", none,
         "##...\n##...\n##...\n##...\n##...\n", "..#..\n..#..\n..##.\n.....\n.....\n", none},
        // A mark that an earlier count left on a point between the colours is stale: the
        // point belongs to nobody.
        {"territory marks outside every region go",
         ". X . O .\n"
         ". X . O .\n"
         ". X . O .\n"
         ". X . O .\n"
         ". X . O .\n",
         "..#..\n.....\n.....\n.....\n.....\n", ".....\n..#..\n.....\n.....\n.....\n", none,
         "##...\n##...\n##...\n##...\n##...\n", "...##\n...##\n...##\n...##\n...##\n", none},
        // Alone on the board, Black claims no region, and a territory mark stays.
        {"marks stay where no colour could claim a region",
         ". X . . .\n"
         ". X . . .\n"
         ". X . . .\n"
         ". X . . .\n"
         ". X . . .\n",
         "....#\n.....\n.....\n.....\n.....\n", none, none,
         ".#..#\n.#...\n.#...\n.#...\n.#...\n", none, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto board = BoardFromDiagram(c.board);
        Node* node = NewNode();
        node->SetPointSet(kIdTB, SetFrom(c.tb));
        node->SetPointSet(kIdTW, SetFrom(c.tw));
        node->SetPointSet(kIdDS, SetFrom(c.ds));
        UpdateScoringOn(*board, node, false, false);
        EXPECT_EQ(Marks(node, kIdTB, 5), Expect(c.tbAfter, 5));
        EXPECT_EQ(Marks(node, kIdTW, 5), Expect(c.twAfter, 5));
        EXPECT_EQ(Marks(node, kIdDS, 5), Expect(c.dsAfter, 5));
    }
}

TEST_F(ScoringTest, EstimateFindsWeakBlocksAndOwnedRegions) {
    auto board = BoardFromDiagram(
        ". O X . . . .\n"
        "X X X . . . .\n"
        ". . . . . . .\n"
        "O O O O O O O\n"
        ". . . . . . .\n"
        ". . . X . . .\n"
        ". . . . . . .\n");
    Node* node = NewNode();
    UpdateScoringOn(*board, node, true, false);
    // The white stone in atari is dead in Black's corner; the lone black stone dies in
    // White's lower side. The top rows touch White's wall, so only the corner is Black's.
    EXPECT_EQ(Marks(node, kIdDS, 7), Expect(".#.....\n.......\n.......\n.......\n.......\n...#...\n.......\n", 7));
    EXPECT_EQ(Marks(node, kIdTB, 7),
              Expect("###....\n###....\n.......\n.......\n.......\n.......\n.......\n", 7));
    EXPECT_EQ(Marks(node, kIdTW, 7),
              Expect(".......\n.......\n.......\n#######\n#######\n#######\n#######\n", 7));
}

TEST_F(ScoringTest, InheritedMarksAreTakenOverFirst) {
    // The empty points touch both colours: they are nobody's unless a mark makes a
    // block dead.
    auto board = BoardFromDiagram(
        ". . .\n"
        "X . O\n"
        "X . O\n");
    Node* father = NewNode();
    father->SetPointSet(kIdTW, SetFrom("...\n#..\n#..\n"));  // the black stones dead
    Node* node = father->NewFirstSon(false);
    UpdateScoringOn(*board, node, false, true);
    EXPECT_EQ(Marks(node, kIdTB, 3), Expect("...\n...\n...\n", 3));
    EXPECT_EQ(Marks(node, kIdTW, 3), Expect("###\n###\n###\n", 3));
    EXPECT_EQ(Marks(node, kIdDS, 3), Expect("...\n#..\n#..\n", 3));

    Node* plain = father->AddSon(false);
    UpdateScoringOn(*board, plain, false, false);
    EXPECT_EQ(Marks(plain, kIdTB, 3), Expect("...\n#..\n#..\n", 3));
    EXPECT_EQ(Marks(plain, kIdTW, 3), Expect("...\n..#\n..#\n", 3));

    // A node with marks of its own does not take the father's.
    Node* own = father->AddSon(false);
    own->SetPointSet(kIdTB, SetFrom("...\n..#\n...\n"));  // a white stone dead
    UpdateScoringOn(*board, own, false, true);
    EXPECT_EQ(Marks(own, kIdTB, 3), Expect("###\n###\n###\n", 3));
    EXPECT_EQ(Marks(own, kIdTW, 3), Expect("...\n...\n...\n", 3));
}

TEST_F(ScoringTest, AtTheEndADeadGroupInsideTheOpponentsWallIsDead) {
    // Six black stones without an eye inside White's enclosure of twenty points: more
    // than the region test lets die (2/5 of its nine border stones). White's wall lives
    // by its eyes F9 and F7.
    const char* diagram =
        ". . . . O . O X .\n"
        ". X X . O O O X .\n"
        ". X X . O . O X .\n"
        ". X X . O O O X .\n"
        ". . . . O X X X .\n"
        "O O O O O X . . .\n"
        "X X X X X X . . .\n"
        ". . . . . . . . .\n"
        ". . . . . . . . .\n";
    const char* dead =
        ".........\n.##......\n.##......\n.##......\n.........\n.........\n.........\n.........\n.........\n";
    const char* white =
        "#######..\n#######..\n#######..\n#######..\n#####....\n#####....\n.........\n.........\n.........\n";
    auto board = BoardFromDiagram(diagram, Rules::chinese);
    Node* playing = NewNode();
    UpdateScoringOn(*board, playing, true, false);
    EXPECT_FALSE(playing->HasProperty(kIdDS)) << "before the end the group may still live";

    ASSERT_TRUE(board->Play(kPass, 1));
    ASSERT_TRUE(board->Play(kPass, 2));
    Node* ended = NewNode();
    UpdateScoringOn(*board, ended, true, false);
    EXPECT_EQ(Marks(ended, kIdDS, 9), Expect(dead, 9));
    EXPECT_EQ(Marks(ended, kIdTW, 9), Expect(white, 9));
}

TEST_F(ScoringTest, TheEnclosingGroupLivesByTheDeadStonesInsideIt) {
    // White's top group has one eye of its own (C6); the corner where Black's five
    // stones and the lone stone at B5 die is its second. Smaller groups are judged first,
    // so White is not taken for dead against Black's outside.
    auto board = BoardFromDiagram(
        "X X X O O O X X X\n"
        "X X O O X O O X X\n"
        ". O O X X O X X X\n"
        ". O . O X X X X .\n"
        ". X O O X . X X .\n"
        ". . O X X X . . X\n"
        ". . O X . X . X X\n"
        ". O X X X . . X .\n"
        ". O O O X X X X X\n",
        Rules::chinese);
    ASSERT_TRUE(board->Play(kPass, 1));
    ASSERT_TRUE(board->Play(kPass, 2));
    Node* node = NewNode();
    UpdateScoringOn(*board, node, true, false);
    EXPECT_EQ(Marks(node, kIdDS, 9),
              Expect("###......\n##.......\n.........\n.........\n.#.......\n.........\n.........\n.........\n........."
                     "\n",
                     9));
}

// Black's A8-A7 share their two liberties A9 and B8 with White's six stones B9-C7, a seki
// while Black's five stones B6-E6 and D7 beside those six live. The five have three
// liberties inside White's area and die; taken, they give White's six their points, and
// Black's two in the corner die too, though they are judged first, being fewer. GNU Go
// takes both for dead.
TEST_F(ScoringTest, StonesInSekiWithABlockBesideDeadStonesDie) {
    const char* diagram =
        ". O O X X X . . .\n"
        "X . O O X X . X .\n"
        "X O O X O O X . X\n"
        "O X X X X O O X .\n"
        "O O . . . O . O X\n"
        ". . O O . O O O X\n"
        ". O X X O . O X .\n"
        ". X O . X O X X .\n"
        ". . . X . O X . .\n";
    for (int rules : {Rules::japanese, Rules::chinese}) {
        SCOPED_TRACE(rules == Rules::japanese ? "Japanese" : "Chinese");
        EXPECT_EQ(DeadAtTheEnd(diagram, rules), VerticesDiagram("A7 A8 B2 B6 C3 C6 D1 D3 D6 D7 E2 E6", 9));
    }
}

TEST_F(ScoringTest, PassesCountAsPointsForTheOpponent) {
    // Black passes twice while White fills a point of its own and passes once: counted by
    // area, Black has 15 points and White 10 less komi 0.5.
    auto board = BoardFromDiagram(
        ". . X O .\n"
        ". . X O .\n"
        ". . X O .\n"
        ". . X O .\n"
        ". . X O .\n",
        Rules::chinese);
    board->param.komi = 0.5;
    ASSERT_TRUE(board->Play(kPass, 1));
    ASSERT_TRUE(board->Play(At("E5", 5), 2));
    ASSERT_TRUE(board->Play(kPass, 1));
    ASSERT_TRUE(board->Play(kPass, 2));
    Node* node = NewNode();
    UpdateScoringOn(*board, node, true, false);
    int score = 0;
    bool fromTerritory = false;
    ASSERT_TRUE(ScoreOfNode(*board, node, false, score, fromTerritory));
    EXPECT_EQ(score, 16 * 5 - 8);
}

TEST_F(ScoringTest, FalseEyesDoNotKeepAGroupAlive) {
    // The end of a real game against GNU Go, which counts every white stone dead. The
    // white group at the lower left has two single-point eyes, D2 and C1, both made
    // false by Black's diagonal stones.
    auto board = BoardFromDiagram(
        ". . . . . X X O .\n"
        "O X X O X . X X O\n"
        "X . X X X X X . X\n"
        "O X . X . X O X .\n"
        ". O X . X . O X O\n"
        ". X . O X X X O X\n"
        ". . X O X . X . X\n"
        "X X O . O X O X .\n"
        ". O . O O X . X O\n",
        Rules::chinese);
    ASSERT_TRUE(board->Play(kPass, 1));
    ASSERT_TRUE(board->Play(kPass, 2));
    Node* node = NewNode();
    UpdateScoringOn(*board, node, true, false);
    EXPECT_EQ(Marks(node, kIdDS, 9), Expect(".......#.\n#..#....#\n.........\n#.....#..\n.#....#.#\n...#...#.\n...#.....\n..#.#.#..\n.#.##...#\n", 9));
}

// Black's seven single stones in White's area share D5 and F5 as their eyes, each point
// surrounded by four stones of different blocks. The points between the stones touch
// White's stones: White takes them safely, filling the stones' liberties, and then
// captures at the shared points. The eyes are false, and GNU Go takes all seven for dead.
TEST_F(ScoringTest, PointsBetweenSeparateStonesMakeNoEyes) {
    const char* diagram =
        ". O . O . O . O .\n"
        "O O O O O O O O O\n"
        "O O O . O . O O O\n"
        "O O . X . X . O O\n"
        "O . X . X . X . O\n"
        "O O . X . X . O O\n"
        "O O O . O . O O O\n"
        "O O O O O O O O O\n"
        ". O . O . O . O .\n";
    for (int rules : {Rules::japanese, Rules::chinese}) {
        SCOPED_TRACE(rules == Rules::japanese ? "Japanese" : "Chinese");
        EXPECT_EQ(DeadAtTheEnd(diagram, rules), VerticesDiagram("D6 F6 C5 E5 G5 D4 F4", 9));
    }
}

// Groups in seki at the end of a game: neither side can take the liberties the groups
// share without putting its own stones in atari, so no stone of them is dead, and the
// points between them and their eyes are nobody's.
TEST_F(ScoringTest, GroupsInSekiLiveAndTheirEyesAreNobodys) {
    struct Case {
        const char* name;
        const char* board;
        const char* black;  // Black's area afterwards
        const char* white;
    };
    const Case cases[] = {
        // Black's three stones at the top left have the eye A9 and share C9 with White's
        // group, whose eye is E9: an enclosure that would count them dead.
        {"an eye each and a shared liberty",
         ". X . O . O X . .\n"
         "X X O O O O X . .\n"
         "O O O X X X X . .\n"
         "X X X X . . X X X\n"
         ". . . . . . X O O\n"
         ". . . . . . X O .\n"
         ". . . . . . X O O\n"
         ". . . . . . X O .\n"
         ". . . . . . X O O\n",
         ".#....###\n##....###\n...######\n#########\n#######..\n#######..\n#######..\n#######..\n#######..\n",
         "...#.#...\n..####...\n###......\n.........\n.......##\n.......##\n.......##\n.......##\n.......##\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto board = BoardFromDiagram(c.board, Rules::chinese);
        ASSERT_TRUE(board->Play(kPass, 1));
        ASSERT_TRUE(board->Play(kPass, 2));
        Node* node = NewNode();
        UpdateScoringOn(*board, node, true, false);
        EXPECT_FALSE(node->HasProperty(kIdDS));
        EXPECT_EQ(Marks(node, kIdTB, 9), Expect(c.black, 9));
        EXPECT_EQ(Marks(node, kIdTW, 9), Expect(c.white, 9));
    }
}

TEST_F(ScoringTest, AThrowInKillsARingWithoutEyes) {
    // Black's ring shares D6 and G6 with White's two stones inside it, and the region
    // around them looks Black's by its count of stones. But White throws in at D6; Black
    // takes three stones at G6 and has no room for two eyes.
    auto board = BoardFromDiagram(
        ". . . . . . . . .\n"
        "O O O O O O O O O\n"
        ". O X X X X X X O\n"
        ". O X . O O . X O\n"
        ". O X X X X X X O\n"
        "O O O O O O O O O\n"
        "X X X X X X X X X\n"
        ". . . . . . . . .\n"
        ". . . . . . . . .\n",
        Rules::chinese);
    ASSERT_TRUE(board->Play(kPass, 1));
    ASSERT_TRUE(board->Play(kPass, 2));
    Node* node = NewNode();
    UpdateScoringOn(*board, node, true, false);
    EXPECT_EQ(Marks(node, kIdDS, 9),
              Expect(".........\n.........\n..######.\n..#....#.\n..######.\n.........\n.........\n.........\n........."
                     "\n",
                     9));
    EXPECT_EQ(Marks(node, kIdTW, 9),
              Expect("#########\n#########\n#########\n#########\n#########\n#########\n.........\n.........\n........."
                     "\n",
                     9));
}

// A snapback: White's single stone stands in atari between Black's wall and three Black
// stones that have no other liberty. Black takes it at the point they share, and White
// takes back the four stones that took it: the capture decides nothing, White's stone lives
// and Black's three stones die, whoever is to move. The same mirrored, in the colours
// swapped, and in a 13×13 board with open areas of both colours.
TEST_F(ScoringTest, ACaptureAnsweredByASnapbackDecidesNothing) {
    struct Row {
        const char* name;
        std::vector<std::string> board;  // rows from the top
        const char* dead;                // as drawn, the side to move either
    };
    const Row rows[] = {
        {"in the corner",
         {"X X O O O O O O O", ". X O O O O O O O", "X X O O O O O O O", "X X O O O . O O O", ". X O O O O O O O",
          "X X O O O O O O O", "X X O O O O O O O", "X X O X O O O O O", "X O . X X O O . O"},
         "D1 E1 D2"},
        {"on the edge",
         {"X X X X O O O O O", "X . X X O O O O O", "X X X X O O . O O", "X X X X O O O O O", ". X X X O O O O O",
          "X X X X O O O O O", "X X X X O O O O O", "X X X X O X O O O", "X X X O . X X O ."},
         "F1 G1 F2"},
        {"on the edge of a 13x13 board with open areas of both colours",
         {"X X X X O O O O O O O O O", "X . . X O O O O . . . O O", "X . . X O O O O . . . O O",
          "X X X X O O O O O O O O O", "X X X X O O O O O O O O O", "X . X X O O O O O O O O O",
          "X X X X O O . O O O O O O", "X X X X O O O O O O O O O", ". X X X O O O O O O . . O",
          "X X X X O O O O O O . . O", "X X X X O O O O O O O O O", "X X X X O X O O O O O O O",
          "X X X O . X X O . O O O O"},
         "F1 G1 F2"},
    };
    for (const Row& row : rows) {
        const int size = int(row.board.size());
        for (const bool mirrored : {false, true}) {
            for (const bool swapped : {false, true}) {
                std::string diagram;
                for (const std::string& line : row.board) {
                    std::string turned = mirrored ? std::string(line.rbegin(), line.rend()) : line;
                    for (char& ch : turned) {
                        if (swapped && (ch == 'X' || ch == 'O')) ch = ch == 'X' ? 'O' : 'X';
                    }
                    diagram += turned + "\n";
                }
                PointSet expected;
                std::istringstream split(row.dead);
                for (std::string vertex; split >> vertex;) {
                    const Point p = At(vertex.c_str(), size);
                    expected.Add(mirrored ? MakePoint(PointRow(p), size - 1 - PointColumn(p)) : p);
                }
                for (const int toMove : {1, 2}) {
                    SCOPED_TRACE(std::string(row.name) + (mirrored ? ", mirrored" : "") +
                                 (swapped ? ", colours swapped" : "") + (toMove == 1 ? ", Black" : ", White") +
                                 " to move\n" + diagram);
                    auto board = BoardFromDiagram(diagram.c_str(), Rules::japanese);
                    ASSERT_TRUE(board->Play(kPass, toMove));
                    ASSERT_TRUE(board->Play(kPass, 3 - toMove));
                    Node* node = NewNode();
                    UpdateScoringOn(*board, node, true, false);
                    EXPECT_EQ(Marks(node, kIdDS, size), Diagram(expected, size));
                }
            }
        }
    }
}

TEST_F(ScoringTest, ADeadGroupsLibertiesAreTakenByRunningOut) {
    // The end of a real game against GNU Go, which counts every black stone dead. White
    // can take H9, Black's last liberty outside its eye, only after J9 and J7: its stone
    // there would stand in atari at first.
    auto board = BoardFromDiagram(
        ". O O X . . X . .\n"
        "X . O O X . X X O\n"
        ". X O O X X X O .\n"
        ". O . O X . X O O\n"
        "X O O X X O O . .\n"
        "X X O O O O X O O\n"
        ". X X O . O X . X\n"
        "O X O . O . . . X\n"
        ". O O O . . . . .\n",
        Rules::chinese);
    ASSERT_TRUE(board->Play(kPass, 1));
    ASSERT_TRUE(board->Play(kPass, 2));
    Node* node = NewNode();
    UpdateScoringOn(*board, node, true, false);
    EXPECT_EQ(Marks(node, kIdDS, 9), Diagram(board->stones[0], 9));
    EXPECT_FALSE(node->HasProperty(kIdTB));
}

// Black's ring on the third line closes a 13 by 13 inside with open ground; White's group
// there has two eyes of its own. The region test counts its stones dead in Black's region,
// but Black cannot take the group's liberties inside its eyes: it lives, under either
// counting, and its eyes are White's.
TEST_F(ScoringTest, AGroupWithTwoEyesLivesInsideTheOpponentsArea) {
    struct Case {
        const char* name;
        const char* group;  // White's stones on H12-M8, rows from the top
        const char* eyes;   // the empty points White's area holds
    };
    const Case cases[] = {
        // The block H9-M11 with the one-point eyes J10 and L10: every point of each eye a
        // liberty, alive unconditionally.
        {"two one-point eyes", ".....\nOOOOO\nO.O.O\nOOOOO\n.....\n", "J10 L10"},
        // The hollow square H8-M12 around the empty three by three J9-L11: K10 is no
        // liberty, but the eye makes two whoever plays first.
        {"a big eye", "OOOOO\nO...O\nO...O\nO...O\nOOOOO\n", "J9 K9 L9 J10 K10 L10 J11 K11 L11"},
    };
    for (const Case& c : cases) {
        std::string rows[19];
        for (int r = 0; r < 19; ++r) {
            for (int col = 0; col < 19; ++col) {
                const bool wall = (r == 2 || r == 16) && col >= 2 && col <= 16;
                const bool ring = wall || (r > 2 && r < 16 && (col == 2 || col == 16));
                rows[r] += ring ? "X " : ". ";
            }
        }
        const std::string group = c.group;
        for (size_t i = 0, r = 7, col = 7; i < group.size(); ++i) {
            if (group[i] == '\n') {
                ++r;
                col = 7;
                continue;
            }
            if (group[i] == 'O') rows[r][2 * col] = 'O';
            ++col;
        }
        std::string diagram;
        for (const std::string& row : rows) diagram += row + "\n";
        for (int rules : {Rules::japanese, Rules::chinese}) {
            SCOPED_TRACE(std::string(c.name) + (rules == Rules::japanese ? ", Japanese" : ", Chinese"));
            auto board = BoardFromDiagram(diagram.c_str(), rules);
            ASSERT_TRUE(board->Play(kPass, 1));
            ASSERT_TRUE(board->Play(kPass, 2));
            Node* node = NewNode();
            UpdateScoringOn(*board, node, true, false);
            EXPECT_FALSE(node->HasProperty(kIdDS));
            PointSet white = board->stones[1];
            std::istringstream eyes(c.eyes);
            for (std::string vertex; eyes >> vertex;) white.Add(At(vertex.c_str(), 19));
            EXPECT_EQ(Marks(node, kIdTW, 19), Diagram(white, 19));
        }
    }
}

// White's group in the lower left corner has one eye space, closed in by Black's wall,
// whose stones own the rest of the board. It lives when the space makes two eyes whoever plays first
// in it, and dies when Black, playing first at its middle, leaves one: the pyramid of
// four and the bulky five. GNU Go's dead stones are the count's, but for the ko below.
TEST_F(ScoringTest, AnEyeSpaceMakesTwoEyesOnlyWhenItDoesWhoeverPlaysFirst) {
    struct Case {
        const char* name;
        const char* corner;  // the four bottom rows
        const char* dead;    // GNU Go's final_status_list dead
    };
    const Case cases[] = {
        {"a straight four",
         "X X X X X X . . .\nO O O O O X . . .\nO O O O O X . . .\n. . . . O X . . .\n", ""},
        {"a pyramid four",
         "X X X X X . . . .\nO O O O X . . . .\nO . O O X . . . .\n. . . O X . . . .\n",
         "A3 B3 C3 D3 A2 C2 D2 D1"},
        {"a bent five",
         "X X X X X X . . .\nO O O O O X . . .\n. O O O O X . . .\n. . . . O X . . .\n", ""},
        {"a bulky five",
         "X X X X . . . . .\nO O O X X . . . .\n. . O O X . . . .\n. . . O X . . . .\n",
         "A3 B3 C3 C2 D2 D1"},
        // The rectangular six in the corner dies to Black's 2-2 point when White's block
        // has no liberty outside it; with one (D4) it is a ko, which GNU Go's final list
        // keeps alive and the count gives Black, who moves first and takes it; with two
        // (D4 and E3) it lives, and so do Black's stones around it, their open side above.
        {"a rectangular six in the corner without outside liberties",
         "X X X X X . . . .\nO O O O X . . . .\n. . . O X . . . .\n. . . O X . . . .\n", "A3 B3 C3 D3 D2 D1"},
        {"a rectangular six in the corner with one outside liberty",
         "X X X . X . . . .\nO O O O X . . . .\n. . . O X . . . .\n. . . O X . . . .\n", "A3 B3 C3 D3 D2 D1"},
        {"a rectangular six in the corner with two outside liberties",
         "X X X . X X . . .\nO O O O . X . . .\n. . . O X . . . .\n. . . O X . . . .\n", ""},
    };
    const std::string open = ". . . . . . . . .\n";
    for (const Case& c : cases) {
        const std::string diagram = open + open + open + open + open + c.corner;
        for (int rules : {Rules::japanese, Rules::chinese}) {
            SCOPED_TRACE(std::string(c.name) + (rules == Rules::japanese ? ", Japanese" : ", Chinese"));
            auto board = BoardFromDiagram(diagram.c_str(), rules);
            ASSERT_TRUE(board->Play(kPass, 1));
            ASSERT_TRUE(board->Play(kPass, 2));
            Node* node = NewNode();
            UpdateScoringOn(*board, node, true, false);
            PointSet dead;
            std::istringstream vertices(c.dead);
            for (std::string vertex; vertices >> vertex;) dead.Add(At(vertex.c_str(), 9));
            EXPECT_EQ(Marks(node, kIdDS, 9), Diagram(dead, 9));
        }
    }
}

// Ends of games of GNU Go against itself, a strong level against a weak one, where the
// region test takes a few loose stones for dead and the stones around them are weak
// themselves. GNU Go's dead stones are the count's, under either counting.
TEST_F(ScoringTest, StonesTakenForDeadOpenNoEyesForWeakStonesAroundThem) {
    struct Case {
        const char* name;
        const char* board;
        const char* dead;  // GNU Go's final_status_list dead
    };
    const Case cases[] = {
        // White's J6, H5 and J5 are in atari at H6 beside Black's living wall and Black's
        // J8-J7, which the region test takes for dead: Black takes the three stones, and
        // White's group above, without an eye, dies too.
        {"a block in atari beside the stones it would keep dead",
         ". . . . . . X O .\n"
         ". . . . . X O O X\n"
         ". . . . X . O . X\n"
         "X X X X . X O . O\n"
         "X O O O X . X O O\n"
         "O O . O X . . X X\n"
         ". . O . O X X . .\n"
         ". . . . O O O X .\n"
         ". . . . . O X X .\n",
         "G6 G7 G8 H5 H8 H9 J5 J6"},
        // The same in the lower left: White's E2, E1 and D1 in atari at D2 keep Black's
        // B1-C1 dead and White's group around A2-D3 alive.
        {"a block in atari at the edge",
         ". . . X X O . . .\n"
         ". . . X O . O . .\n"
         ". . . X O . . . .\n"
         ". . . X O O O . .\n"
         ". . X . X X O O O\n"
         ". X . X . X O X X\n"
         "X O O O X . X X .\n"
         "O O . . O X . . .\n"
         ". X X O O X . . .\n",
         "A2 B2 B3 C3 D1 D3 E1 E2"},
        // Black's six stones at the left, three liberties, race White's nine below them,
        // two liberties: the nine die, though with Black's points taken as empty White's
        // stones around would have eyes.
        {"a group that wins the race with the stones that close it in",
         ". . O X X X X X .\n"
         ". O . O O O O X .\n"
         ". . O O X O O X .\n"
         "O O O X X X X . .\n"
         "X X X O X X . X .\n"
         "X O O O O O X . .\n"
         "X X . O O X . . .\n"
         ". . . . O X . . .\n"
         ". . . O X X . . .\n",
         "B4 C4 D1 D3 D4 D5 E2 E3 E4 F4"},
        // Black's G8-H8 in White's territory have two liberties; White's group around has
        // many more and its territory for an eye: no race, and the two stones die.
        {"stones in a territory whose owner has an eye there",
         ". . . . X O O O .\n"
         ". . . . X O X X .\n"
         ". X X . X O O . .\n"
         "X . . X O O O . .\n"
         "X X X . X O O O .\n"
         "X O O X . X X O O\n"
         "O . O X X . . X O\n"
         ". O O O O X . X O\n"
         ". . . O X X X X X\n",
         "G8 H8"},
        // Black's J8, touching no white stone, is taken for dead in the gap between
        // White's loose stones at the upper right, whose four points would then be two
        // eyes for them: with those White's stones would close in Black's army. J8 lives,
        // and the loose white stones die.
        {"a stone in a small gap of loose stones",
         ". . . . . . . O .\n"
         ". . . X . O O . X\n"
         ". . . . . . O O .\n"
         "X X X X O X O X O\n"
         "X O O X X X O X .\n"
         "O . O O O X X X .\n"
         ". O . O O X X . .\n"
         ". . O X X X . . .\n"
         ". . O O X . . . .\n",
         "E6 F8 G5 G6 G7 G8 H7 H9 J6"},
        // Black's H9-H8 at the upper right, taken for dead, share H7 and J9 with White's
        // J8-J7 and have as many liberties: the four points they leave would be White's
        // two eyes, and White's eyeless stones would then close in Black's army. The two
        // live, and White's stones there die.
        {"two stones that race the stones around them",
         "O X . X O O O X .\n"
         "O X X . X X O X O\n"
         "O O O X X . O . O\n"
         ". O X X . . O O X\n"
         ". O X X X . X X X\n"
         ". O X O X . . . .\n"
         ". . O O O X X . .\n"
         ". . . . O X . . .\n"
         ". . . . O O X . .\n",
         "E9 F9 G9 G6 G7 G8 H6 J7 J8"},
        // Black's B3-B2 inside White's group at the lower left: White's A2 and A4-C4 have
        // two liberties each, but A2 joins the group whose eye A1 is false only while B2
        // lives. The two die, and so do C8 and A7 in Black's area.
        {"two stones that make the eye beside them false only while they live",
         ". . . . X O O O .\n"
         ". . O . X X O . O\n"
         "O X . . X O O O O\n"
         "X X X . X O . O X\n"
         "O X X . X X O O X\n"
         "O O O X X O O X X\n"
         ". X . O X O X . .\n"
         "O X O O X X . X .\n"
         ". O O X X . . . .\n",
         "A7 B2 B3 C8"},
        // On 13 lines: Black's B2 and C1 inside White's group at the lower left, taken for
        // dead, would leave White five points of room; but White's block has no liberty
        // outside them, and the points that no black stone touches, A1 alone, make no two
        // eyes. White's group dies, and the two stones live.
        {"two stones in the only room of the group around them",
         ". . . X O . X O . O . . .\n"
         ". . . X X X X O . . O O .\n"
         ". . X X O O X X O O X O .\n"
         ". . X O O . O O . O X O O\n"
         ". . X O . O O . O O X X O\n"
         ". . X X O . . . O X X X O\n"
         ". . . X O . O O O O X O O\n"
         ". . . X O . O X X X X O X\n"
         "X X X X O O X X . . . X X\n"
         "O X O X X X O X . . . . .\n"
         "O O O O X O . X . . X . .\n"
         ". X . O O X X . . . . . .\n"
         ". . X . O O X . . . . . .\n",
         "A3 A4 B3 C3 C4 D2 D3 E1 E13 E2 F1 F3 G4"},
        // On 13 lines: White's B5-B6, taken for dead among Black's loose stones at the
        // left, have their four liberties in the room they share with them. Taking them,
        // Black fills all four and keeps the two points they leave, one eye: Black's
        // stones at the left die, and the two live.
        {"two stones whose liberties fill the room around them",
         ". . . O O X . . . . . . .\n"
         ". . . O X . X . . . . . .\n"
         ". . O O X X . . . . X . .\n"
         ". O . O O O X . . O X . .\n"
         "O . . X O X . . . . . . .\n"
         "X O O O X X . . . . . . .\n"
         "X X X O O X X X X . . . .\n"
         ". O . X X O X O X . X X .\n"
         ". O X . O O O O X X O X X\n"
         "X . X . . . . X O O O O O\n"
         "O X . . O . . . O . X X .\n"
         ". O O . . O . . O X . X .\n"
         ". . . . . . . . . . O . .\n",
         "A4 A7 A8 B3 B7 C4 C5 C7 D6 D9 E6 H4 K10 K2 L3 M2 M3"},
        // White's J3, taken for dead, has its one liberty J4 in the room of Black's loose
        // stones at the right: taking it, Black keeps H6, H5 and J5, one eye, and J3, which
        // White's H2 makes false. Black's stones there die, and J3 lives.
        {"a stone whose capture leaves a false eye",
         ". . X O O . O . .\n"
         ". X . X O O . O .\n"
         ". X . X O O O X .\n"
         ". . . X X O X . X\n"
         ". X X X O X X . .\n"
         ". X O O O O . X .\n"
         ". . X O O . O X O\n"
         ". . X O . O . O X\n"
         ". . X X O . . . .\n",
         "F5 G5 G6 H3 H4 H7 J2 J6"},
        // On 13 lines: Black's A3-A2 in the corner of White's group at the lower left have
        // their liberties A1 and B3 in White's only room. Taking them, White fills both and
        // keeps the two points they leave, one eye: White's group dies, with White's loose
        // stones in Black's lower side.
        {"stones whose liberties fill the only room of the group around them",
         ". X X O . . . . . . . . .\n"
         ". X O O . . . . . . . . .\n"
         ". . X O . . . O . O . . .\n"
         ". X X O O O . . O X O . .\n"
         ". X O O . O O . . . O . .\n"
         ". X X O O X X O . . . . .\n"
         "O . . X X X X X O O . . .\n"
         "O X . X . . O X X X O O .\n"
         "O X X . . X X . . X O . O\n"
         "O O O O . . . O O O X O O\n"
         "X . O X . X X O X X X X X\n"
         "X O O O X X O X X . . . .\n"
         ". O X X . . . . . . . . .\n",
         "A4 A5 A6 A7 B1 B2 B4 C2 C3 C4 D2 D4 G2 G6 H3 H4 J4 K10 K4"},
        // White's A1, A2 and B1 in the corner of Black's group at the lower left are in
        // atari at A3, but taking them leaves Black a bent three, one eye, and White fills
        // F2, Black's only other liberty. Black's group dies, and the three live.
        {"stones whose capture leaves one eye",
         ". . . O O O O X .\n"
         "O X O . O X X X .\n"
         "O X X O O X . . .\n"
         ". O X O X . . . X\n"
         "O O O O X X X X X\n"
         "X X O X X O X O X\n"
         ". X X O O O O O X\n"
         "O X X X O . O . O\n"
         "O O X X X X O O .\n",
         "A4 B2 B3 B4 B7 B8 C1 C2 C3 C6 C7 D1 D2 E1 F1"},
        // On 13 lines: White's N9-N8, taken for dead, in the room of Black's loose stones
        // at the right, whose other eye, M10, is the last liberty of Black's M11-N10:
        // White takes the three there. Black's stones at the right die, and the two live.
        {"an eye that is the last liberty of a block beside it",
         ". . X X O . . . . . . . .\n"
         ". . X O O O O . . . O O O\n"
         "X X X X X O X O O . O X X\n"
         "X X X . X X X O . O X . X\n"
         "O X O X X . X O . O X X O\n"
         "O O O O O X O O . O X . O\n"
         ". . . . O X X O . . X . .\n"
         ". . O O X . X X O . X X X\n"
         ". . O X . . . X O O X O .\n"
         ". O O X . . X O O O O . O\n"
         ". . O X X . X X O X O O .\n"
         ". . O O X O . X X X O . .\n"
         ". . O X X . . . . X X O .\n",
         "F2 L10 L5 L6 L7 L8 L9 M11 M6 M9 N10 N11 N6"},
        // On 13 lines: White's loose stones in Black's lower side have F2, G1 and Black's
        // G2, taken for dead, between them, but G1 is the last liberty of White's H2-L1,
        // where Black takes the six. White's stones there die, and G2 lives.
        {"room that holds the last liberty of a block beside it",
         ". . . . . . . O O X . . .\n"
         ". . . . O O . O X . X . .\n"
         ". . . . X O O X X . . . .\n"
         ". . O . O X X X . . X . .\n"
         ". . . . O X O X . . . . .\n"
         ". . . . . O O O X . . . .\n"
         "O O O O . . O X X . . . .\n"
         "X O X O O O X X X O X X .\n"
         "X X X X X X O X X X O . .\n"
         ". . . X X O O O O X O O .\n"
         ". X X O X O O X X X . X .\n"
         "X X O O O . X O X O X . .\n"
         ". O O . . O . O O O O X .\n",
         "B1 C1 C2 D2 D3 E11 E2 F1 F3 F4 G3 G4 G5 H1 H2 H4 J1 J4 K1 K2 K6 L1 L4 L5 M4"},
        // On 13 lines: White's N3, L2-M2, H1 and K1 at the lower right close in N2, N1, M1
        // and L1, but N2 is the last liberty of N3, where Black takes it. White's stones
        // there die, with its loose stones at the right.
        {"loose stones around the last liberty of one of them",
         ". . . . . . . . . . . X .\n"
         ". . . . . . . . X . X O .\n"
         ". . X . . . . . . X O O .\n"
         "X X X X X . O X . X X O .\n"
         "O X O O O X X X O O X O .\n"
         "O O . . O X O X X X X X O\n"
         ". . . . O O O O X . X O .\n"
         ". . O X X O . O X X O O .\n"
         ". . O O O X O O X . X X .\n"
         ". . O X X X X X X . . . X\n"
         ". . . O O X . . . X X X O\n"
         ". . . . O O X X . X O O .\n"
         ". . . . O X X O . O . . .\n",
         "D6 E6 G10 H1 J9 K1 K9 L11 L2 L6 M10 M11 M12 M2 M6 M7 M9 N3 N8"},
        // On 13 lines: Black's M3-M2, taken for dead in the lower right corner, have four
        // liberties against the three of White's K3-L1 beside them and win their race;
        // counted as empty, they would make the corner two eyes for White's loose stones,
        // which would then close in Black's large group from E13 to M1. The loose white
        // stones die, and Black's stones live.
        {"stones that win their race with the group they would make eyes for",
         ". X O O O O . . . O X X .\n"
         ". X O O X O . . . O O X .\n"
         ". X O X X O O O O O X . .\n"
         ". X O X X X X X O X X X .\n"
         "X X O O X O O X X O . . .\n"
         "O X X X O . O X . . . . .\n"
         "O O X O O . O X . X X X .\n"
         "O . O . . O X X . X O X .\n"
         ". O . . . O O O X O . O O\n"
         ". . O . . O X O X X O . .\n"
         ". . . . O X X X X O O X .\n"
         ". . O . O X X . X O O X .\n"
         ". . . O X X . . X X O . .\n",
         "K2 K3 K5 K9 L1 L2 L3 L4 L6 M5 N5"},
        // On 19 lines: White's R16-S16, taken for dead among Black's loose stones at the
        // upper right, take Black's R17-T17, in atari at T16, moving first. They are no
        // stones that die whatever, and the room around them is no eye for Black's loose
        // stones, which would then close in White's framework of 47 stones. Black's
        // stones there die, and White's live.
        {"stones beside a block in atari that they take",
         ". . . . . . . X . X X O . . . . . . .\n"
         "X X X X . . X X . X O . . . . O O O O\n"
         "O X O X . X . O X O O . . O . O X X X\n"
         "O O O O X . . . X O . O . . O X O O .\n"
         ". O X X X X . X O O . . . X X . . . .\n"
         "O . O O X . . X X X O . O . . X . X .\n"
         ". . O X X X X O X X O . . . . X . . X\n"
         ". . . O X O O O O X X O O . O O X X O\n"
         ". . . O O O . X O X O . . . . X O O O\n"
         ". O O . . X O . O X O O O . O O O . .\n"
         ". X . O O O O O X X X X O O O X X O O\n"
         ". X O X X O X O O X . . X X O O X X O\n"
         "O O O O X X X X O X . X X O O O O X O\n"
         "O X O O X . X . X . . X O X X X O X X\n"
         "O X X O O X X X X . X . . . . . X . .\n"
         "X X O O . O X O X . . . X . X . X X .\n"
         ". X X O O . O O O X X . . . . . . . X\n"
         "X X X X X O . O X . X . . . . . . X .\n"
         ". . X O O O O X X X X . . . . . . . .\n",
         "B8 B9 F10 H11 H17 N6 O15 P15 Q11 Q13 Q14 Q16 R12 R17 S12 S14 S17 T13 T17"},
    };
    for (const Case& c : cases) {
        const int size = int(std::string(c.board).find('\n') + 1) / 2;
        for (int rules : {Rules::japanese, Rules::chinese}) {
            SCOPED_TRACE(std::string(c.name) + (rules == Rules::japanese ? ", Japanese" : ", Chinese"));
            EXPECT_EQ(DeadAtTheEnd(c.board, rules), VerticesDiagram(c.dead, size));
        }
    }
}

// Black's wall on the ninth line of 19 and its loose stones below close in an open side
// of more than a hundred empty points, which White's cluster of nine stones J9-K6, joined
// to White's wall on the tenth line, touches from above. White could fill every liberty of
// Black's stones only if Black never answered: Black makes two eyes in the open side.
// GNU Go takes no stone for dead.
TEST_F(ScoringTest, AGroupAroundAnOpenSideLives) {
    const char* diagram =
        ". . . . . . . . . . . . . . . . . . .\n"
        ". . . . . . . . . . . . . . . . . . .\n"
        ". . . . . . . . . . . . . . . . . . .\n"
        ". . . . . . . . . . . . . . . . . . .\n"
        ". . . O . . . . . O . . . . . O . . .\n"
        ". . . . . . . . . . . . . . . . . . .\n"
        ". . . . . . . . . . . . . . . . . . .\n"
        ". . . . . . . . . . . . . . . . . . .\n"
        ". . . . . . . . . . . . . . . . . . .\n"
        "O O O O O O O O O O O O O O O O O O O\n"
        "X X X X X X X X O . O . X X X X X X X\n"
        ". . . . X . . . O O O . . . X . . . .\n"
        ". . . X . X . X O O O X . X . X . . .\n"
        ". . X . . . . . . O . . . . . . X . .\n"
        ". . . . . . . . . . . . . . . . . . .\n"
        ". . X . . . . . . . . . . . . . X . .\n"
        ". . . . . . . . . . . . . . . . . . .\n"
        ". . X . . . . . . . . . . . . . X . .\n"
        ". . . . . . . . . . . . . . . . . . .\n";
    for (int rules : {Rules::japanese, Rules::chinese}) {
        SCOPED_TRACE(rules == Rules::japanese ? "Japanese" : "Chinese");
        EXPECT_EQ(DeadAtTheEnd(diagram, rules), VerticesDiagram("", 19));
    }
}

// Two weak sides, neither with two eyes, each closed in by the other's stones and its
// own: the one with more room, the empty points nearer its stones, where it would make
// its eyes, lives, and the other dies, whichever is the more stones; a block in atari
// that the other side takes to join its living stones dies. GNU Go's dead stones are the
// count's, under either counting.
TEST_F(ScoringTest, OfTwoWeakSidesThatCloseEachOtherInTheOneWithLessRoomDies) {
    struct Case {
        const char* name;
        const char* board;
        const char* dead;  // GNU Go's final_status_list dead
    };
    const Case cases[] = {
        // White's wall closes in Black's four stones, and Black's living stones close in
        // the wall: the four have more room and more liberties than it.
        {"a wall with less room than the stones inside it",
         ". . . . O X . . .\n"
         ". X X . O X . . .\n"
         ". X X . O X . . .\n"
         ". . . . O X . . .\n"
         "O O O O O X . . .\n"
         "X X X X X X . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n"
         ". . . . . . . . .\n",
         "A5 B5 C5 D5 E5 E6 E7 E8 E9"},
        // On 13 lines, the end of a game of a strong level against a weak one: Black's
        // loose wall from F11 to N9 closes in White's loose stones from A13 to J8, which
        // close it in with White's living group at the right. The open upper right is
        // nearer Black's stones; White's stones, between it and Black's living groups,
        // have little room. White's stones die, though they are more than Black's.
        {"loose stones with the open corner beside them",
         "O . O O . . . . . . . . .\n"
         ". O X O O . X O X . . . .\n"
         ". X X X O X . X X . . . .\n"
         ". . X O O O O . . . X . .\n"
         ". X . X X O . . O X . X X\n"
         ". X X . . . O O O X X O O\n"
         ". O . X O O X X X O O . O\n"
         ". O . O X X X . . X O O .\n"
         ". . . O X . . X X X O . .\n"
         ". . O O O X X X O O . . .\n"
         "X O . . X O O O . . O . .\n"
         ". X X X . X O . O . . . .\n"
         ". . . . . X X O . . . . .\n",
         "A13 B12 B3 B6 B7 C13 C4 D10 D12 D13 D4 D5 D6 E10 E11 E12 E4 E7 F10 F7 F9 G10 G8 H12 H8 J8 J9"},
        // On 13 lines: Black's block H13-K7 has two liberties, and White's G11-H9 in the
        // centre beside it one, F11, where Black takes the six stones and joins its
        // living stones around them. White's stones there and at the upper left die.
        {"a block in atari beside the stones it closes in",
         "X O O O . . . X X O . . .\n"
         "X X X O . . X X O O X O .\n"
         "X X O O O . O X X O O O .\n"
         ". X X X X O O O X O . O .\n"
         ". O X . X X O O X X O . .\n"
         ". . O . . . X X O X O . .\n"
         ". . O X . . . X O X O . .\n"
         ". X X . . . X O O O . . .\n"
         ". . . . X . X O X O O . .\n"
         ". . X O . X X O X O O . .\n"
         ". . X O X O . X X X X O .\n"
         ". . . . . . . X . X O O .\n"
         ". . . . . . . . X O O . .\n",
         "B13 B9 C11 C13 C7 C8 D11 D12 D13 D3 D4 E11 F10 F3 G10 G11 G9 H10 H9 L12"},
    };
    for (const Case& c : cases) {
        const int size = int(std::string(c.board).find('\n') + 1) / 2;
        for (int rules : {Rules::japanese, Rules::chinese}) {
            SCOPED_TRACE(std::string(c.name) + (rules == Rules::japanese ? ", Japanese" : ", Chinese"));
            EXPECT_EQ(DeadAtTheEnd(c.board, rules), VerticesDiagram(c.dead, size));
        }
    }
}

// Two groups without eyes, White's D and E columns and Black's F column, share E1 and E2,
// each closed in by the other colour's living wall. Whoever fills a shared point first
// puts its own group in atari unless it has more liberties outside: filling the other's
// outside liberties, each side is answered by the other filling its own. With as many
// outside liberties each the groups are in seki, as GNU Go counts them; with fewer, White
// loses the race and its group is dead.
TEST_F(ScoringTest, GroupsWithoutEyesRaceForTheirSharedLiberties) {
    struct Case {
        const char* name;
        const char* board;
        const char* dead;
        const char* black;  // Black's area afterwards
        const char* white;
    };
    const Case cases[] = {
        {"one outside liberty each, C9 and G9: seki",
         ". X . O O X . O .\n"
         ". X X O O X O O .\n"
         ". X X O O X O O .\n"
         ". X X O O X O O .\n"
         ". X X O O X O O .\n"
         ". X X O O X O O .\n"
         ". X X O O X O O .\n"
         ". X X O . X O O .\n"
         ". X X O . X O O .\n",
         "",
         "##...#...\n###..#...\n###..#...\n###..#...\n###..#...\n###..#...\n###..#...\n###..#...\n###..#...\n",
         "...##..##\n...##.###\n...##.###\n...##.###\n...##.###\n...##.###\n...##.###\n...#..###\n...#..###\n"},
        {"two outside liberties each: seki",
         ". X . O O X . O .\n"
         ". X . O O X . O .\n"
         ". X X O O X O O .\n"
         ". X X O O X O O .\n"
         ". X X O O X O O .\n"
         ". X X O O X O O .\n"
         ". X X O O X O O .\n"
         ". X X O . X O O .\n"
         ". X X O . X O O .\n",
         "",
         "##...#...\n##...#...\n###..#...\n###..#...\n###..#...\n###..#...\n###..#...\n###..#...\n###..#...\n",
         "...##..##\n...##..##\n...##.###\n...##.###\n...##.###\n...##.###\n...##.###\n...#..###\n...#..###\n"},
        {"Black two outside liberties, White one: White's group is dead",
         ". X . O O X . O .\n"
         ". X X O O X . O .\n"
         ". X X O O X O O .\n"
         ". X X O O X O O .\n"
         ". X X O O X O O .\n"
         ". X X O O X O O .\n"
         ". X X O O X O O .\n"
         ". X X O . X O O .\n"
         ". X X O . X O O .\n",
         "...##....\n...##....\n...##....\n...##....\n...##....\n...##....\n...##....\n...#.....\n...#.....\n",
         "######...\n######...\n######...\n######...\n######...\n######...\n######...\n######...\n######...\n",
         ".......##\n.......##\n......###\n......###\n......###\n......###\n......###\n......###\n......###\n"},
    };
    for (const Case& c : cases) {
        for (int rules : {Rules::japanese, Rules::chinese}) {
            SCOPED_TRACE(std::string(c.name) + (rules == Rules::japanese ? ", Japanese" : ", Chinese"));
            auto board = BoardFromDiagram(c.board, rules);
            ASSERT_TRUE(board->Play(kPass, 1));
            ASSERT_TRUE(board->Play(kPass, 2));
            Node* node = NewNode();
            UpdateScoringOn(*board, node, true, false);
            EXPECT_EQ(Marks(node, kIdDS, 9), Expect(c.dead, 9));
            EXPECT_EQ(Marks(node, kIdTB, 9), Expect(c.black, 9));
            EXPECT_EQ(Marks(node, kIdTW, 9), Expect(c.white, 9));
        }
    }
}

}  // namespace
