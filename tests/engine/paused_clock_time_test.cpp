// A game in play that is paused keeps on its clock and in its record what the side to
// move spent until the pause: going back and forth, to the start and the end, to another
// game and back, back and forward through the visited moves, or Stop Thinking. Started
// again, the clock goes on from there, and the record written and read again holds the
// same; a side out of time stays out of time. A clock that stands (paused, or the game
// over) keeps nothing more. The contest's clock runs on the test's own milliseconds,
// charged every second as the document's timer charges it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/board/point.h"
#include "core/record/kv_time_record.h"
#include "engine/contest_fixture.h"

namespace paused_clock_time {

const Point kE5 = MakePoint(4, 4);

class PausedClockTimeTest : public ContestTest {
protected:
    // The side to move thinks: the clock is charged every whole second, as the document's
    // timer does; a part of a second at the end is left uncharged.
    void Think(int milliseconds) {
        for (int spent = 1000; spent <= milliseconds; spent += 1000) {
            system.milliseconds += 1000;
            contest->UpdateClock();
        }
        system.milliseconds += uint64_t(milliseconds % 1000);
    }
    // The node at the end of the game's main line.
    static Node* End(Node* root) {
        Node* node = root;
        while (node->FirstSon() != nullptr) node = node->FirstSon();
        return node;
    }
    static int Depth(const Node* node) {
        int depth = 0;
        for (; !node->IsRoot(); node = node->Father()) ++depth;
        return depth;
    }
    // The node of the game reached from the root by as many first sons.
    static Node* AtDepth(Node* root, int depth) {
        Node* node = root;
        for (int i = 0; i < depth && node != nullptr; ++i) node = node->FirstSon();
        return node;
    }
};

TEST_F(PausedClockTimeTest, APausedGameKeepsWhatTheSideToMoveSpent) {
    struct Clock {
        const char* name;
        const char* times;  // on the root
        const char* moves;  // of the first game; the side to move at its end thinks
        int thinks;
        int left;           // the mover's time left at the pause
        int overtimeLeft;   // its overtime moves left at the pause
    };
    const Clock clocks[] = {
        {"Black in main time", "TM[600]BL[600]WL[600]", ";B[cg]BL[599];W[gc]WL[598]", 3500, 595500, 0},
        {"White (an engine) in main time", "TM[600]BL[600]WL[600]", ";B[cg]BL[599]", 2300, 597700, 0},
        {"Black runs out, no overtime", "TM[60]BL[60]WL[60]", ";B[cg]BL[2];W[gc]WL[50]", 5500, -3500, 0},
        // Charged every second: at 3 s the period starts, at 4 s a second of it is spent.
        {"Black's main time runs out into a period", "TM[600]OM[5]OP[30]BL[600]WL[600]", ";B[cg]BL[2];W[gc]WL[50]",
         4500, 28500, 5},
        {"White within a period", "TM[600]OM[5]OP[30]BL[600]WL[600]", ";B[cg]BL[20]OB[2];W[gc]WL[20]OW[3];B[gd]BL[10]OB[1]",
         6200, 13800, 3},
        // The clock stops itself at the 3 s charge.
        {"Black loses on time", "TM[60]LT[]BL[60]WL[60]", ";B[cg]BL[2];W[gc]WL[50]", 5500, -1000, 0},
    };
    struct Way {
        const char* name;
        std::function<void(GameContest&, Node* at, Node* otherGame)> pause;
    };
    const Way ways[] = {
        {"a step back and forth",
         [](GameContest& c, Node* at, Node*) {
             c.SelectNode(at->Father(), true, -1);
             c.SelectNode(at, true, -1);
         }},
        {"to the start and the end",
         [](GameContest& c, Node* at, Node*) {
             c.SelectNode(at->Root(), true, -1);
             c.SelectNode(at, true, -1);
         }},
        {"to another game and back",
         [](GameContest& c, Node* at, Node* other) {
             c.SelectNode(other, true, 1);
             c.SelectNode(at, true, 0);
         }},
        {"back and forward through the visited moves",
         [](GameContest& c, Node*, Node*) {
             ASSERT_TRUE(c.GoBack());
             ASSERT_TRUE(c.GoForward());
         }},
        {"Stop Thinking", [](GameContest& c, Node*, Node*) { c.StopClock(); }},
        {"Stop Thinking, then a step back and forth",
         [](GameContest& c, Node* at, Node*) {
             c.StopClock();
             c.SelectNode(at->Father(), true, -1);
             c.SelectNode(at, true, -1);
         }},
    };
    for (const Clock& clock : clocks) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(clock.name) + ", " + way.name);
            Node* root = Load(std::string("(;GM[1]SZ[9]KM[6.5]PB[Ann]PW[Kovaldi]") + clock.times + clock.moves +
                              ")(;GM[1]SZ[9]TM[300]BL[300]WL[300];B[ee])");
            Node* at = contest->CurrentNode();
            ASSERT_EQ(at, End(root));
            const int mover = contest->ToPlay();
            const int other = 3 - mover;
            const BWArray<int> before = GetTimeLeftAtNode(at);
            const bool hadOtherTime = at->HasProperty(other == 1 ? kIdBL : kIdWL);
            // Back and forward goes to a node visited before this one.
            contest->SelectNode(at->Father(), true, -1);
            contest->SelectNode(at, true, -1);
            contest->SetContestMode(1);
            contest->SetClockRunning(true);
            ASSERT_EQ(contest->clock.GetClockState(), 1);

            Think(clock.thinks);
            way.pause(*contest, at, End(games.At(1)));
            ASSERT_EQ(contest->CurrentNode(), at);
            EXPECT_NE(contest->clock.GetClockState(), 1);
            EXPECT_EQ(contest->clock.TimeLeftOf(mover), clock.left) << "the pause gave time back";
            EXPECT_EQ(contest->clock.overtimeMovesLeft[mover - 1], clock.overtimeLeft);
            EXPECT_EQ(GetTimeLeftAtNode(at)[mover - 1], clock.left) << "the record gives time back";
            EXPECT_EQ(GetOvertimeMovesLeftAtNode(at)[mover - 1], clock.overtimeLeft);
            EXPECT_EQ(contest->clock.TimeLeftOf(other), before[other - 1]) << "the other side was charged";
            EXPECT_EQ(at->HasProperty(other == 1 ? kIdBL : kIdWL), hadOtherTime);
            EXPECT_NE(contest->TakeClockKeptNode(), nullptr) << "the file is not told of the change";

            // Resume Play: the clock goes on from what was left.
            contest->SetClockRunning(true);
            Think(400);
            ASSERT_TRUE(contest->PlayMoveIfAllowed(kE5, mover, false, false, nullptr, true));
            Node* played = contest->CurrentNode();
            ASSERT_EQ(played->Father(), at);
            EXPECT_EQ(GetTimeLeftAtNode(played)[mover - 1], clock.left - 400) << "played on a fresh clock";
            contest->StopClock();

            // Written and read again, the record holds the same times (whole tenths here).
            std::vector<Node*> read = record_test::ReadText(record_test::WriteText(root));
            ASSERT_EQ(read.size(), 1u);
            Node* readAt = AtDepth(read.front(), Depth(at));
            ASSERT_NE(readAt, nullptr);
            EXPECT_EQ(GetTimeLeftAtNode(readAt)[mover - 1], clock.left) << "the file gives time back";
            EXPECT_EQ(GetOvertimeMovesLeftAtNode(readAt)[mover - 1], clock.overtimeLeft);
            record_test::FreeGames(read);
        }
    }
}

// Once the clock of a game stands (the game was paused, or it ended), what it holds was
// kept or read from the record: going through the games and saving (which keeps the time
// of a running clock) change no time, also where the record holds times a clock would
// write otherwise (run out in hundredths, within a tenth of 0 on the root).
TEST_F(PausedClockTimeTest, AClockThatStandsKeepsNothingMore) {
    struct Stand {
        const char* name;
        std::function<void()> stand;
    };
    const Stand stands[] = {
        {"a step back and forth",
         [this] {
             Node* at = contest->CurrentNode();
             contest->SelectNode(at->Father(), true, -1);
             contest->SelectNode(at, true, -1);
         }},
        {"Stop Thinking", [this] { contest->StopClock(); }},
        // The clock stops at the second pass, and the game goes on to its count.
        {"the game ended with two passes",
         [this] {
             ASSERT_TRUE(contest->PlayMoveIfAllowed(kPass, 1, false, false, nullptr, true));
             Think(700);
             ASSERT_TRUE(contest->PlayMoveIfAllowed(kPass, 2, false, false, nullptr, true));
             ASSERT_TRUE(board->IsGameOver(false));
         }},
    };
    for (const Stand& stand : stands) {
        SCOPED_TRACE(stand.name);
        Node* root = Load(
            "(;GM[1]SZ[9]KM[6.5]PB[Ann]PW[Kovaldi]TM[600]BL[0.04]WL[600];B[cg]BL[599]WL[-0.03];W[gc]WL[598])"
            "(;GM[1]SZ[9]TM[300]BL[300]WL[300];B[ee]BL[290]WL[-0.01])");
        Node* other = End(games.At(1));
        contest->SetContestMode(1);
        contest->SetClockRunning(true);
        ASSERT_EQ(contest->clock.GetClockState(), 1);
        Think(1500);
        stand.stand();
        ASSERT_NE(contest->clock.GetClockState(), 1);
        Node* at = contest->CurrentNode();
        contest->TakeClockKeptNode();
        const std::string kept = record_test::WriteText(root) + record_test::WriteText(other->Root());

        // A save where the clock stands comes first.
        for (Node* node : {at, root, End(root)->Father(), other, at}) {
            contest->SelectNode(node, true, node == other ? 1 : 0);
            ASSERT_EQ(contest->CurrentNode(), node);
            Think(1200);
            EXPECT_FALSE(contest->KeepClockTime()) << "kept a time at depth " << Depth(node);
        }
        EXPECT_EQ(record_test::WriteText(root) + record_test::WriteText(other->Root()), kept);
        EXPECT_EQ(contest->TakeClockKeptNode(), nullptr);
    }
}

}  // namespace paused_clock_time
