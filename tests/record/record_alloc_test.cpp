// Walking a long game allocates nothing per executed move: node moves are executed
// through a property object on the stack, the path between two nodes reuses its list,
// and the board keeps its room.

#include "core/tree/step_direction.h"
#include "record/game_record_fixture.h"
#include "support/allocation_count.h"

namespace {

using RecordAllocations = GameRecordTest;

// A 19-line game that fills two points in three, row by row, with a variation at the
// end so that selecting crosses a branch; `played` receives the number of moves.
std::string LongGame(int& played) {
    std::string sgf = "(;SZ[19]";
    played = 0;
    for (int row = 0; row < 19; ++row) {
        for (int column = 0; column < 19; ++column) {
            if ((row + column) % 3 == 0) continue;  // leave liberties
            sgf += played % 2 == 0 ? ";B[" : ";W[";
            sgf += char('a' + column);
            sgf += char('a' + row);
            sgf += "]";
            ++played;
        }
    }
    return sgf + "(;B[tt])(;B[aa]))";
}

TEST_F(RecordAllocations, SelectingAcrossALongGameAllocatesNothing) {
    int played = 0;
    Load(LongGame(played));
    ASSERT_GT(played, 200);
    Node* root = At("0");
    Node* end = root->Step(kStepEndOfMainLine);
    Node* variation = end->Father()->Step(kStepLastSon);
    // Warm up: the board's lists, the history and the path list reach their size.
    for (int i = 0; i < 3; ++i) {
        Select(end);
        Select(variation);
        Select(root);
    }
    ASSERT_EQ(record->MoveNumber(false, nullptr), 0);
    AllocationCount count;
    Select(end);
    Select(variation);
    Select(root);
    Select(end);
    long allocations = count.Stop();
    EXPECT_EQ(record->moveCount, played + 1);
    EXPECT_EQ(allocations, 0);
}

}  // namespace
