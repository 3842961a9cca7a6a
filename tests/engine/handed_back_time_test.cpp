// The time an engine spent before its colour was handed back (it failed, or its answers
// were refused twice) stays charged to that colour. Moves played while the clock stands,
// going back and forth over them, the record written and read again, and the clock started
// again for the engine all give the colour what it had left minus what the engine spent,
// never more; a colour that ran out of time stays out of time. The contest's clock runs on
// the test's own milliseconds, charged every second as the document's timer charges it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/command/document_computer_play.h"
#include "core/engine/cg_computer_play.h"
#include "core/record/kv_time_record.h"
#include "engine/contest_fixture.h"

namespace handed_back_time {

const Point kC3 = MakePoint(6, 2);  // Black's first stone
const Point kG3 = MakePoint(6, 6);  // White, played by the user
const Point kE5 = MakePoint(4, 4);  // Black, played by the user
const Point kC7 = MakePoint(2, 2);  // White, the engine again

class HandedBackTimeTest : public ContestTest {
protected:
    // The engine thinks: the clock is charged every second, as the document's timer does.
    void Think(int milliseconds) {
        for (int spent = 0; spent < milliseconds; spent += 1000) {
            system.milliseconds += uint64_t(std::min(1000, milliseconds - spent));
            contest->UpdateClock();
        }
    }
    void Answer(CgMoveForPosition answer) {
        answer.hash = PositionHash(*board);
        play->AfterComputingMove(&answer, false);
    }
    BWArray<int> Left() const { return {contest->clock.TimeLeftOf(1), contest->clock.TimeLeftOf(2)}; }

    std::unique_ptr<DocumentComputerPlay> play;
};

TEST_F(HandedBackTimeTest, TheTimeSpentStaysChargedAfterTheHandBack) {
    enum class Way { fails, refusedTwice };
    struct Case {
        const char* name;
        const char* clock;  // the root's times
        const char* moves;  // White to move at the end
        int thinks;         // before White is handed back
        Way way;
        int whiteLeft;          // after the hand-back
        int whiteOvertimeLeft;  // after the hand-back
    };
    const Case cases[] = {
        {"an engine that ends after 8 s", "TM[1200]BL[1200]WL[1200]", ";B[cg]", 8000, Way::fails, 1192000, 0},
        {"answers refused twice, 3 s", "TM[1200]BL[1200]WL[1200]", ";B[cg]", 3000, Way::refusedTwice, 1197000, 0},
        {"a minute, no overtime, an engine stopped 5 s after its time ran out", "TM[60]BL[60]WL[60]", ";B[cg]",
         65000, Way::fails, -5000, 0},
        // Charged every second: at 11 s the period starts, at 12 s a second of it is spent.
        {"main time run out into a period", "TM[600]OM[5]OP[30]BL[600]WL[10]", ";B[cg]", 12000, Way::fails, 29000,
         5},
        {"within a period", "TM[600]OM[5]OP[30]BL[600]WL[600]", ";B[cg];W[gc]WL[20]OW[3];B[gd]", 6000, Way::fails,
         14000, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Node* root = Load(std::string("(;GM[1]SZ[9]KM[6.5]PB[Ann]PW[Kovaldi]") + c.clock + c.moves + ")");
        Node* asked = contest->CurrentNode();
        ASSERT_EQ(contest->ToPlay(), 2);
        const BWArray<int> before = Left();
        play = std::make_unique<DocumentComputerPlay>(contest.get(), 0);
        contest->SetContestMode(1);
        contest->SetClockRunning(true);

        Think(c.thinks);
        if (c.way == Way::fails) {
            CgMoveForPosition failed(GoMove(kNullPoint, 2), HashCode());
            failed.engineFault = String8("Engine: the engine ended unexpectedly");
            Answer(failed);
        } else {
            for (int i = 0; i < 2; ++i) Answer(CgMoveForPosition(GoMove(kC3, 2), HashCode()));
        }
        ASSERT_TRUE(contest->ComputerSwitchedOff(2));
        ASSERT_EQ(contest->clock.GetClockState(), 0);
        EXPECT_EQ(AlertCount(), 1);
        EXPECT_EQ(Left()[1], c.whiteLeft);
        EXPECT_EQ(Left()[0], before[0]) << "Black was charged for White's engine";

        // The user plays White and Black with the clock stopped, then goes back and forth.
        ASSERT_TRUE(contest->PlayMoveIfAllowed(kG3, 2, false, false, nullptr, true));
        EXPECT_EQ(Left()[1], c.whiteLeft) << "the user's move gave White's time back";
        ASSERT_TRUE(contest->PlayMoveIfAllowed(kE5, 1, false, false, nullptr, true));
        Node* black = contest->CurrentNode();
        contest->SelectNode(asked, true, -1);
        EXPECT_EQ(Left()[1], c.whiteLeft) << "at the node where White was handed back";
        contest->SelectNode(asked->Father(), true, -1);
        EXPECT_EQ(Left()[1], before[1]) << "before White thought";
        contest->SelectNode(black, true, -1);
        EXPECT_EQ(Left()[1], c.whiteLeft);
        EXPECT_EQ(contest->clock.overtimeMovesLeft[1], c.whiteOvertimeLeft);
        EXPECT_EQ(Left()[0], before[0]);

        // Given back (Play > Computer Plays > White), the engine answers in 0.4 s.
        contest->SetComputerOff(2, false);
        contest->SetClockRunning(true);
        Think(400);
        Answer(CgMoveForPosition(GoMove(kC7, 2), HashCode()));
        Node* engine = contest->CurrentNode();
        ASSERT_EQ(engine->MovePoint(), kC7) << "the engine's move was not played";
        ASSERT_TRUE(engine->HasProperty(kIdWL));
        EXPECT_EQ(engine->GetInt(kIdWL), c.whiteLeft - 400);
        if (c.whiteOvertimeLeft > 0) {
            EXPECT_EQ(engine->GetInt(kIdOW), c.whiteOvertimeLeft - 1);
        }
        contest->StopClock();

        // Written and read again, the record holds the same times (all whole tenths here).
        std::vector<Node*> read = record_test::ReadText(record_test::WriteText(root));
        ASSERT_EQ(read.size(), 1u);
        Node* readWhite = read.front();
        while (readWhite->MovePoint() != kG3 && readWhite->FirstSon() != nullptr) readWhite = readWhite->FirstSon();
        ASSERT_EQ(readWhite->MovePoint(), kG3);
        EXPECT_EQ(GetTimeLeftAtNode(readWhite)[1], c.whiteLeft) << "the file gives White's time back";
        EXPECT_EQ(GetOvertimeMovesLeftAtNode(readWhite)[1], c.whiteOvertimeLeft);
        ASSERT_NE(readWhite->FirstSon(), nullptr);
        ASSERT_NE(readWhite->FirstSon()->FirstSon(), nullptr);
        EXPECT_EQ(GetTimeLeftAtNode(readWhite->FirstSon()->FirstSon())[1], c.whiteLeft - 400);
        record_test::FreeGames(read);
        play.reset();
    }
}

}  // namespace handed_back_time
