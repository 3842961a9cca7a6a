/*
 * Checks a game clock that charges thinking time to the side to move and keeps the time left on
 * tree nodes. Time comes from the fixture's system object, so a test moves it forward and then
 * calls UpdateClock or AfterMove. Index 0 of the arrays is Black and 1 is White, while colours are
 * passed as 1 and 2. Times left are milliseconds, with -1 for no limit, and the clock state is 0
 * for stopped, 1 for running and 2 for interrupted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/record/kv_time_record.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"
#include "record/record_test_support.h"

namespace {

class ClockTest : public RecordTest {
protected:
    // A line of empty nodes under a root with the given properties.
    Node* Line(const std::string& rootProps, int sons) {
        std::string text = "(;SZ[9]" + rootProps;
        for (int i = 0; i < sons; ++i) text += ";C[x]";
        return ReadOne(text + ")");
    }
    static Node* Son(Node* node, int steps) {
        for (int i = 0; i < steps; ++i) node = node->FirstSon();
        return node;
    }
    void Advance(uint64_t ms) { system.milliseconds += ms; }
};

TEST_F(ClockTest, MainTimeUsedUpStartsAPeriodThatRestartsAfterItsLastMove) {
    Node* root = Line("", 12);
    // A period allows 5 moves in 30000 ms, and Black has an overhead of 200 ms. Black's main time
    // of 1000 ms is used up after 1500, and the 500 too many are dropped when the period starts.
    KvTimeRecord clock(5, 30000, {200, 0}, false);
    clock.timeLeft = {1000, 60000};
    clock.SetRunning(true);
    Advance(1500);
    clock.UpdateClock();
    EXPECT_EQ(clock.timeLeft[0], 30000) << "overspent main time is forgiven";
    EXPECT_EQ(clock.overtimeMovesLeft[0], 5);

    Node* node = root;
    for (int move = 1; move <= 5; ++move) {
        node = node->FirstSon();
        Advance(100);
        clock.AfterMove(node, 1);
        // Moves left go 4, 3, 2, 1 and then back to 5, since the fifth move fills the period and
        // starts a fresh one with the full time.
        int left = move < 5 ? 5 - move : 5;
        EXPECT_EQ(clock.overtimeMovesLeft[0], left) << "move " << move;
        EXPECT_EQ(node->GetInt(kIdOB), left);
        EXPECT_EQ(node->GetInt(kIdBL), clock.timeLeft[0]);
    }
    EXPECT_EQ(clock.timeLeft[0], 30000 - 200) << "a fresh period, less the overhead";
    EXPECT_FALSE(node->HasProperty(kIdWL));
}

TEST_F(ClockTest, NoLimitIsNeverChargedNorWritten) {
    Node* root = Line("", 2);
    KvTimeRecord clock(0, 0, {500, 500}, true);
    clock.timeLeft = {-1, -1};
    clock.SetRunning(true);
    Advance(100000);
    clock.UpdateClock();
    clock.AfterMove(root->FirstSon(), 1);
    EXPECT_EQ(clock.timeLeft[0], -1);
    EXPECT_EQ(clock.GetClockState(), 1);
    EXPECT_FALSE(root->FirstSon()->HasProperty(kIdBL));
    EXPECT_FALSE(root->FirstSon()->HasProperty(kIdWL));
}

TEST_F(ClockTest, ChargingRules) {
    struct Case {
        const char* name;
        bool loseOnTime;
        uint64_t startAt;
        uint64_t chargeAt;
        int expectedLeft;
        int expectedState;
    };
    // 1000 ms less the 1001 used is -1, which would read as no limit, so the clock shows -2
    // instead. In the last case the stamp 5000 lies after the present 4000; the times are
    // unsigned, so a plain subtraction would give a huge time used.
    const Case cases[] = {
        {"within time", true, 1000, 1400, 600, 1},
        {"lose on time interrupts", true, 1000, 2001, -1 - 1, 2},
        {"no loss on time runs on below 0", false, 1000, 3000, -1000, 1},
        {"a future stamp charges nothing", true, 5000, 4000, 1000, 1},
    };
    for (const Case& c : cases) {
        system.milliseconds = c.startAt;
        KvTimeRecord clock(0, 0, {0, 0}, c.loseOnTime);
        clock.timeLeft = {1000, 1000};
        clock.SetRunning(true);
        system.milliseconds = c.chargeAt;
        clock.UpdateClock();
        EXPECT_EQ(clock.timeLeft[0], c.expectedLeft) << c.name;
        EXPECT_EQ(clock.timeLeft[1], 1000) << c.name;
        EXPECT_EQ(clock.GetClockState(), c.expectedState) << c.name;
    }
}

TEST_F(ClockTest, TimeLeftInForce) {
    Node* bare = Line("", 1);
    EXPECT_EQ(GetTimeLeftAtNode(bare->FirstSon())[0], -1) << "no BL anywhere";
    Node* zero = Line("BL[0]WL[5]", 1);
    EXPECT_EQ(GetTimeLeftAtNode(zero->FirstSon())[0], -1) << "BL 0 on the root";
    EXPECT_EQ(GetTimeLeftAtNode(zero->FirstSon())[1], 5000);
    // BL 0 means no limit on the root but no time left further down, so the same value reads as -1
    // in one game and as 0 in the other.
    Node* later = ReadOne("(;SZ[9]BL[300];BL[0];C[x])");
    EXPECT_EQ(GetTimeLeftAtNode(Son(later, 2))[0], 0) << "BL 0 below the root";

    // OP and BL hold seconds in the file and are milliseconds on the clock, 30 becoming 30000,
    // while mainTime stays in seconds. White has no time on the move's node and takes 600 seconds
    // from the root.
    Node* timed = ReadOne("(;SZ[9]OM[5]OP[30]TM[600]BL[600]WL[600];B[cc]BL[590]OB[3])");
    KvTimeRecord clock;
    clock.LoadFromNode(timed->FirstSon());
    EXPECT_EQ(clock.overtimeMoves, 5);
    EXPECT_EQ(clock.overtimePeriod, 30000);
    EXPECT_EQ(clock.mainTime, 600);
    EXPECT_EQ(clock.timeLeft[0], 590000);
    EXPECT_EQ(clock.timeLeft[1], 600000);
    EXPECT_EQ(clock.overtimeMovesLeft[0], 3);
}

TEST_F(ClockTest, GoingBackInterruptsAndTheNextMoveResumesUncharged) {
    Node* root = Line("BL[60]WL[60]", 3);
    Node* first = root->FirstSon();
    KvTimeRecord clock;
    clock.SetCurrentNode(root, 1);
    clock.SetRunning(true);
    Advance(1000);
    clock.AfterMove(first, 1);
    EXPECT_EQ(first->GetInt(kIdBL), 59000);
    clock.SetCurrentNode(first, 2);  // the move's node becomes current
    EXPECT_EQ(clock.GetClockState(), 1);
    clock.SetCurrentNode(root, 1);  // back
    EXPECT_EQ(clock.GetClockState(), 2);
    EXPECT_EQ(clock.timeLeft[0], 60000) << "the root's times are shown";
    Advance(50000);  // the pause
    // A move on an interrupted clock starts it again from now. The 50 seconds are not charged but
    // the next 2 seconds are, which makes 60000 - 2000 = 58000.
    clock.AfterMove(first, 1);
    EXPECT_EQ(clock.GetClockState(), 1);
    EXPECT_EQ(clock.timeLeft[0], 60000) << "the pause is not charged";
    Advance(2000);
    clock.AfterMove(Son(root, 2), 1);
    EXPECT_EQ(clock.timeLeft[0], 58000);
}

TEST_F(ClockTest, SetRunningWithTheSameStateDoesNothingUnlessInterrupted) {
    KvTimeRecord clock;
    clock.timeLeft = {10000, 10000};
    clock.SetRunning(true);
    Advance(3000);
    clock.SetRunning(true);
    EXPECT_EQ(clock.timeLeft[0], 10000);
    EXPECT_EQ(clock.stamp, 0u) << "not restarted";
    // Interrupting drops the 3 seconds gone so far rather than charging them. Stopping must also
    // take effect from this state. After the restart just the last second counts, so 9000 is left
    // of 10000.
    clock.Interrupt();
    clock.SetRunning(false);
    EXPECT_EQ(clock.GetClockState(), 0);
    clock.SetRunning(true);
    Advance(1000);
    clock.SetRunning(false);
    EXPECT_EQ(clock.timeLeft[0], 9000) << "stopping charges";
}

TEST_F(ClockTest, SetTimeLeftRestartsTheMoverOnly) {
    Node* root = Line("", 1);
    KvTimeRecord clock;
    clock.SetRunning(true);
    Advance(700);
    // White is not to move, so a new time leaves the stamp at 0. Setting Black's moves it to 700,
    // or the 700 ms already gone would be taken from the new time.
    clock.SetTimeLeft(root, 2, 40000);
    EXPECT_EQ(clock.stamp, 0u);
    clock.SetTimeLeft(root, 1, 50000);
    EXPECT_EQ(clock.stamp, 700u);
    EXPECT_EQ(root->GetInt(kIdBL), 50000);
    EXPECT_EQ(root->GetInt(kIdWL), 40000);
}

// What a clock keeps on a node: only what the node does not give already, nothing for a
// colour without limit, the overtime moves left while in a period, a time just run out as
// one a file still reads as run out, and on the game root a time near 0 as one run out,
// not as one that reads as no limit.
TEST_F(ClockTest, KeepTimeOnNodeWritesWhatTheNodeDoesNotGive) {
    struct Case {
        const char* name;
        const char* game;  // kept at the end of its line
        int whiteLeft;     // on the clock
        int whiteMovesLeft;
        bool writes;
        int keptLeft;  // in force afterwards
        int keptMovesLeft;
    };
    // Files keep tenths of a second, so -3 would come back as 0 and is kept as -100, one tenth
    // below 0, which still reads as run out. On the root even 40 would come back as 0, which there
    // means no limit, and it becomes -100 too.
    const Case cases[] = {
        {"as the node gives", "(;SZ[9]WL[60];B[cc])", 60000, 0, false, 60000, 0},
        {"charged", "(;SZ[9]WL[60];B[cc])", 52000, 0, true, 52000, 0},
        {"run out", "(;SZ[9]WL[60];B[cc])", -5000, 0, true, -5000, 0},
        {"just run out", "(;SZ[9]WL[60];B[cc])", -3, 0, true, -100, 0},
        {"no limit", "(;SZ[9];B[cc])", -1, 0, false, -1, 0},
        {"into a period", "(;SZ[9]OM[5]OP[30]WL[10];B[cc])", 29000, 5, true, 29000, 5},
        {"within the same period", "(;SZ[9]OM[5]OP[30]WL[10];W[cc]WL[20]OW[3];B[dd])", 14000, 3, true, 14000, 3},
        {"0 on the root", "(;SZ[9]WL[60])", 0, 0, true, -100, 0},
        {"near 0 on the root", "(;SZ[9]WL[60])", 40, 0, true, -100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* node = ReadOne(c.game);
        while (node->FirstSon() != nullptr) node = node->FirstSon();
        KvTimeRecord clock;
        clock.LoadFromNode(node);
        const int blackLeft = clock.timeLeft[0];
        clock.timeLeft[1] = c.whiteLeft;
        clock.overtimeMovesLeft[1] = c.whiteMovesLeft;
        EXPECT_EQ(clock.KeepTimeOnNode(node, 2), c.writes);
        EXPECT_EQ(GetTimeLeftAtNode(node)[1], c.keptLeft);
        EXPECT_EQ(GetOvertimeMovesLeftAtNode(node)[1], c.keptMovesLeft);
        KvTimeRecord loaded;
        loaded.LoadFromNode(node);
        EXPECT_EQ(loaded.timeLeft[1], c.keptLeft);
        EXPECT_EQ(loaded.timeLeft[0], blackLeft) << "Black's time changed";
        EXPECT_FALSE(node->HasProperty(kIdBL));
    }
}

// A move booked a moment after the mover's time ran out, or run out by the overhead, is
// written, and kept on the clock, as a time that a file, which keeps tenths, still reads
// as run out.
TEST_F(ClockTest, AMoveAfterTheTimeRanOutIsWrittenAsRunOut) {
    struct Case {
        const char* name;
        int thinks;
        int overhead;
        int written;
    };
    // The mover has 1000 ms. Thinking 990 with 40 of overhead gives -30, written as -100; exactly
    // 1000 gives 0 and stays, and 3000 gives -2000, which tenths can hold.
    const Case cases[] = {
        {"in time", 400, 0, 600},
        {"on the last millisecond", 1000, 0, 0},
        {"30 ms after", 1030, 0, -100},
        {"1 ms after", 1001, 0, -100},
        {"the overhead runs it out", 990, 40, -100},
        {"long after", 3000, 0, -2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = Line("BL[1]WL[60]", 1);
        KvTimeRecord clock(0, 0, {c.overhead, 0}, false);
        clock.SetCurrentNode(root, 1);
        clock.SetRunning(true);
        Advance(uint64_t(c.thinks));
        clock.AfterMove(root->FirstSon(), 1);
        EXPECT_EQ(root->FirstSon()->GetInt(kIdBL), c.written);
        EXPECT_EQ(clock.timeLeft[0], c.written) << "the clock and the record differ";
        std::vector<Node*> read = record_test::ReadText(record_test::WriteText(root));
        ASSERT_EQ(read.size(), 1u);
        EXPECT_EQ(GetTimeLeftAtNode(read.front()->FirstSon())[0], c.written) << "read back from the file";
        record_test::FreeGames(read);
    }
}

TEST_F(ClockTest, OneMoveClockAndReset) {
    // One number makes a clock with that many milliseconds for a move: the period is one move long
    // and both sides start inside it, without main time.
    KvTimeRecord hint(2500);
    EXPECT_EQ(hint.overtimeMoves, 1);
    EXPECT_EQ(hint.overtimePeriod, 2500);
    EXPECT_EQ(hint.timeLeft[1], 2500);
    EXPECT_EQ(hint.overtimeMovesLeft[0], 1);
    // White to move and a running clock are set so that Reset has something to undo.
    hint.colorToMove = 2;
    hint.SetRunning(true);
    hint.Reset();
    EXPECT_EQ(hint.colorToMove, 1);
    EXPECT_EQ(hint.GetClockState(), 0);
    EXPECT_EQ(hint.overtimePeriod, 0);
}

}  // namespace
