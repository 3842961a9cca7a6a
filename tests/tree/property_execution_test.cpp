// Executing a property on a game record's board and undoing it gives back exactly the
// board it found, for every property class.

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "board/board_test_support.h"
#include "core/record/game_record.h"
#include "core/tree/int_property.h"
#include "core/tree/list_property.h"
#include "core/tree/move_property.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_registry.h"
#include "settings/options_fixture.h"

namespace {

// A middle-game position on 9 lines, with moves behind it (so undo has records to keep):
// Black to play; the white stone on B8 is in atari at B7; A9 is a suicide point for White.
const char* const kPosition =
    ". X . . . . . . .\n"
    "X O X . . . . . .\n"
    ". . . . . . . . .\n"
    ". . . O . . . . .\n"
    ". . . . X . . . .\n"
    ". . . . . . . . .\n"
    ". . O . . . X . .\n"
    ". . . . . . . . .\n"
    ". . . . . . . . .\n";

// Gives each test a fresh board in a position with two played moves, and a game record that works
// on that board. The record takes a plain pointer, so the board is created first and, being
// declared first, is destroyed last.
class PropertyExecutionTest : public OptionsTest {
protected:
    void SetUp() override {
        OptionsTest::SetUp();
        // Property::New builds from the registered prototypes, so this has to come before the
        // first call of Make.
        EnsurePropertiesRegistered();
        board = BoardFromDiagram(kPosition);
        // One move for each side leaves Black to play again, as the cases expect.
        board->Play(At("H2", 9), 1);
        board->Play(At("C7", 9), 2);
        record = std::make_unique<GameRecord>(board.get());
        // The two moves went straight to the board, past the record, so its count is set by hand.
        record->moveCount = 2;
        // With a depth of 1 an executed move also raises variationMoveCount; with 0 it does not,
        // which MovesReachTheBoardAsRecorded checks.
        record->variationDepth = 1;
    }

    // A property of the id with values read for a 9-line board.
    static std::unique_ptr<Property> Make(int id, std::initializer_list<const char*> values) {
        std::unique_ptr<Property> property(Property::New(id, 0));
        // The values go into one object in turn, as the points of a list do. A value that cannot
        // be read is named in the failure.
        for (const char* value : values) EXPECT_TRUE(property->ReadValue(String8(value), 4, 9, kEncodingUTF8)) << value;
        return property;
    }

    std::unique_ptr<GoBoard> board;
    std::unique_ptr<GameRecord> record;
};

struct ExecutionCase {
    const char* name;
    int id;
    std::initializer_list<const char*> values;
    int moveStep;     // added to the record's move counts
    // One record for each point, even where nothing changes: "gg:hh" spans two by two points and
    // gives 4, and AE counts "ii" although that point is empty. Setup stones add such records
    // without counting as moves.
    int boardSteps;   // records the execution adds to the board
    // Can be true with no records added: PL alters the board state without playing anything, even
    // when it names the side that is already to play.
    bool changesBoard;
};

// The cases run one after another on the same board. The snapshot and the counts are therefore
// taken anew for each, so a leftover is reported under the case that caused it and not under the
// later ones.
TEST_F(PropertyExecutionTest, UndoGivesBackTheExactBoard) {
    const ExecutionCase cases[] = {
        {"move on an empty point", kIdB, {"ff"}, 1, 1, true},
        {"capturing move", kIdB, {"bc"}, 1, 1, true},
        {"white move", kIdW, {"gb"}, 1, 1, true},
        {"move onto a stone", kIdW, {"ee"}, 1, 1, true},
        {"suicide", kIdW, {"aa"}, 1, 1, true},
        {"pass", kIdB, {""}, 1, 1, true},
        {"setup move", kIdRB, {"gg"}, 1, 1, true},
        {"black stones", kIdAB, {"gg:hh"}, 0, 4, true},
        {"white stones over black ones", kIdAW, {"ee", "be"}, 0, 2, true},
        {"stones that capture", kIdAB, {"ca", "bc"}, 0, 2, true},
        {"empty points", kIdAE, {"bb", "ee", "ii"}, 0, 3, true},
        {"no stones", kIdAB, {""}, 0, 0, false},
        {"illegal point", kIdIL, {"ee", "ff"}, 0, 1, true},
        {"no illegal point", kIdIL, {""}, 0, 0, false},
        {"side to play", kIdPL, {"W"}, 0, 0, true},
        {"side to play noted in the record", kIdPL, {"B"}, 0, 0, true},
        {"move number", kIdMN, {"1"}, 0, 0, false},
        {"overtime moves", kIdOM, {"25"}, 0, 0, false},
        {"overtime period", kIdOP, {"600"}, 0, 0, false},
        {"lose on time", kIdLT, {""}, 0, 0, false},
        {"markup style", kIdST, {"2"}, 0, 0, false},
        {"komi", kIdKM, {"6.5"}, 0, 0, false},
        {"time", kIdTM, {"1800"}, 0, 0, false},
        {"milliseconds", kIdTU, {"12"}, 0, 0, false},
        {"comment", kIdC, {"text"}, 0, 0, false},
        {"result", kIdRE, {"B+R"}, 0, 0, false},
        {"labels", kIdLB, {"aa:A"}, 0, 0, false},
        {"marks", kIdTR, {"aa"}, 0, 0, false},
        {"lines", kIdLN, {"aa:bb"}, 0, 0, false},
        {"figure", kIdFG, {"1:x"}, 0, 0, false},
        {"emphasis", kIdTE, {"2"}, 0, 0, false},
        {"coupons", kIdEG, {"1:0.5:0"}, 0, 0, false},
        {"unknown", kIdUnknown, {"x"}, 0, 0, false},
        {"ko mark", kIdKO, {""}, 0, 0, false},
    };
    for (const ExecutionCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<Property> property = Make(c.id, c.values);
        BoardSnapshot before(*board);
        int moves = record->moveCount;
        int variationMoves = record->variationMoveCount;
        int records = board->moveCount;

        property->Execute(*record);
        EXPECT_EQ(board->moveCount, records + c.boardSteps);
        EXPECT_EQ(record->moveCount, moves + c.moveStep);
        EXPECT_EQ(record->variationMoveCount, variationMoves + c.moveStep);
        EXPECT_EQ(!(BoardSnapshot(*board) == before), c.changesBoard);
        // An empty text means consistent. The check also runs between Execute and Undo, because
        // the undo could hide damage done by the execution.
        EXPECT_EQ(CheckBoardConsistency(*board), "");

        property->Undo(*record);
        BoardSnapshot after(*board);
        EXPECT_TRUE(after == before) << after.Difference(before);
        EXPECT_EQ(record->moveCount, moves);
        EXPECT_EQ(record->variationMoveCount, variationMoves);
        EXPECT_EQ(CheckBoardConsistency(*board), "");
    }
}

TEST_F(PropertyExecutionTest, PropertiesOfANodeUndoneInReverseOrder) {
    std::unique_ptr<Property> node[] = {
        Make(kIdPL, {"W"}), Make(kIdAB, {"gg", "hh"}), Make(kIdAE, {"bb"}), Make(kIdIL, {"ee"}),
    };
    BoardSnapshot before(*board);
    for (auto& property : node) property->Execute(*record);
    // The stones, the emptied point and the illegal point that follow PL must not change the side
    // it set.
    EXPECT_EQ(board->toPlay, 2);
    // Last executed, first undone: each undo takes back the topmost board records, which must be
    // the ones its own property added.
    for (int i = 3; i >= 0; --i) node[i]->Undo(*record);
    BoardSnapshot after(*board);
    EXPECT_TRUE(after == before) << after.Difference(before);
}

TEST_F(PropertyExecutionTest, MovesReachTheBoardAsRecorded) {
    // "bc" is B7, the last liberty of the white stone on B8.
    std::unique_ptr<Property> capture = Make(kIdB, {"bc"});
    capture->Execute(*record);
    EXPECT_EQ(board->GetColor(At("B8", 9)), 0) << "the white stone was captured";
    EXPECT_EQ(board->GetColor(At("B7", 9)), 1);
    EXPECT_EQ(board->toPlay, 2);
    capture->Undo(*record);
    EXPECT_EQ(board->GetColor(At("B8", 9)), 2);

    // A point of a larger board is played as a pass of the move's colour.
    MoveProperty far(kIdW, 0, GoMove(MakePoint(15, 15), 2));
    int records = board->moveCount;
    far.Execute(*record);
    EXPECT_EQ(board->moveCount, records + 1);
    // A recorded move is the point plus 1024 times the colour, so a white pass is kPass + 2048.
    EXPECT_EQ(board->GetRecentMove(1), kPass + 1024 * 2);
    far.Undo(*record);

    // Outside the main line only the move count grows.
    record->variationDepth = 0;
    MoveProperty move(kIdB, 0, GoMove(At("E5", 9) + 2, 1));
    move.Execute(*record);
    // The undo of the far move brought the count back to 2, and this move makes it 3.
    EXPECT_EQ(record->moveCount, 3);
    EXPECT_EQ(record->variationMoveCount, 0);
    move.Undo(*record);
    EXPECT_FALSE(board->allowAnyMove) << "the switch is given back";
}

TEST_F(PropertyExecutionTest, SetupStonesOffTheBoardPlayPasses) {
    // Read for 19 lines, executed on 9: the far point becomes a pass of the side to play.
    std::unique_ptr<Property> stones(Property::New(kIdAB, 0));
    stones->ReadValue(String8("aa"), 4, 19, kEncodingUTF8);
    // "pp" is the sixteenth column and row, index 15, which 9 lines do not have, while "aa" is the
    // same corner on both sizes.
    stones->ReadValue(String8("pp"), 4, 19, kEncodingUTF8);
    BoardSnapshot before(*board);
    stones->Execute(*record);
    EXPECT_EQ(board->GetColor(MakePoint(0, 0)), 1);
    // Black is to play, so the pass that replaces "pp" carries colour 1. It is the latest record
    // because the points are played in the order they were read.
    EXPECT_EQ(board->GetRecentMove(1), kPass + 1024 * 1);
    stones->Undo(*record);
    EXPECT_TRUE(BoardSnapshot(*board) == before);
}

TEST_F(PropertyExecutionTest, RecordStateSetByProperties) {
    SetIntOption(kOptReadMarkup, 1);
    // The temporary property is gone at the end of the statement, so what it set has to live in
    // the record. None of these are undone, and the later checks build on the earlier values.
    Make(kIdST, {"3"})->Execute(*record);
    EXPECT_EQ(record->markupStyle, 3);
    SetIntOption(kOptReadMarkup, 0);
    Make(kIdST, {"1"})->Execute(*record);
    EXPECT_EQ(record->markupStyle, 3) << "ignored while ReadMarkup is off";

    Make(kIdOM, {"25"})->Execute(*record);
    Make(kIdOP, {"600"})->Execute(*record);
    Make(kIdOV, {"30"})->Execute(*record);
    EXPECT_EQ(record->clock.overtimeMoves, 25);
    // The period is kept multiplied by 1000: 600 becomes 600000. OV, executed last, changes
    // neither this nor the 25 moves.
    EXPECT_EQ(record->clock.overtimePeriod, 600000);
    EXPECT_FALSE(record->clock.loseOnTime);
    Make(kIdLT, {""})->Execute(*record);
    EXPECT_TRUE(record->clock.loseOnTime);

    // MN counts while it is executed, once, and its undo takes back only what it counted.
    std::unique_ptr<Property> reset = Make(kIdMN, {"1"});
    std::unique_ptr<Property> other = Make(kIdMN, {"5"});
    reset->Execute(*record);
    other->Execute(*record);
    // The counter counts the properties in force, not their values: MN 1 and MN 5 add one each.
    EXPECT_EQ(record->moveNumberResets, 2);
    reset->Execute(*record);
    EXPECT_EQ(record->moveNumberResets, 2) << "the same MN counts once";
    reset->Undo(*record);
    EXPECT_EQ(record->moveNumberResets, 1);
    reset->Undo(*record);
    EXPECT_EQ(record->moveNumberResets, 1) << "an MN that is not counted takes nothing away";
    std::unique_ptr<Property> never = Make(kIdMN, {"7"});
    never->Undo(*record);
    EXPECT_EQ(record->moveNumberResets, 1);
    // The original is still counted at this point. A clone that copied this state would wrongly
    // take the count to 0.
    std::unique_ptr<Property> copy(other->Clone());
    copy->Undo(*record);
    EXPECT_EQ(record->moveNumberResets, 1) << "a clone was never executed";
}

}  // namespace
