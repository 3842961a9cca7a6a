// Closing a document while its engines hand results back: the close cancels and waits
// for the controllers' queues while workers post their results to the main thread. The
// workers never wait for the main thread, so the two waits cannot meet; results that
// arrive after the close are dropped. Run under ThreadSanitizer; the test's timeout is
// the watchdog for a deadlock.

#include <chrono>
#include <random>
#include <thread>

#include "core/command/document_computer_play.h"
#include "core/settings/option_ids.h"
#include "engine/contest_fixture.h"
#include "platform/pumped_main_queue.h"

namespace {

using CloseDuringHandBack = ContestTest;

// Each round opens a document on a game in play, lets the engine of the side to move
// compute and closes the document: at once, while a result waits to be taken by the main
// thread, or after some moves were played and the next computation started.
TEST_F(CloseDuringHandBack, AThousandClosesAtRandomMoments) {
    Node* root = Load("(;SZ[9]PB[Kovaldi]PW[Kovaldi])");
    contest->SetContestMode(1);
    PumpedMainQueue mainQueue;
    std::mt19937 random(12345);
    int movesPlayed = 0;
    int droppedAfterClose = 0;
    for (int round = 0; round < 1000; ++round) {
        contest->SelectNode(root, true, -1);
        contest->SetClockRunning(true);
        SetIntOption(kOptEngineMSec, int(random() % 2));
        auto play = std::make_unique<DocumentComputerPlay>(contest.get(), 0);
        play->CreateControllers(&mainQueue, OperationQueue::Make);
        play->SetNode();
        const int kind = round % 3;
        if (kind == 1) {
            // A result is on its way to the main thread when the document closes.
            auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (mainQueue.IsEmpty() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
            if (!mainQueue.IsEmpty()) ++droppedAfterClose;
        } else if (kind == 2) {
            const int moves = 1 + int(random() % 3);
            for (int m = 0; m < moves; ++m) {
                Node* before = contest->CurrentNode();
                mainQueue.PumpUntil([&] { return contest->CurrentNode() != before; }, 10000);
                if (contest->CurrentNode() == before) break;
                ++movesPlayed;
                play->SetNode();  // as the document does after every change of node
            }
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 1000));
        }
        Node* atClose = contest->CurrentNode();
        play.reset();  // cancels and waits for all three controllers
        mainQueue.Pump();
        ASSERT_EQ(contest->CurrentNode(), atClose) << "a result arrived after the close, round " << round;
    }
    EXPECT_GT(movesPlayed, 0);
    EXPECT_GT(droppedAfterClose, 0);
}

}  // namespace
