// Game parameters, rule rows, and position records: building a bit-board from them and
// telling an engine how to get from one position to the next.

#include <gtest/gtest.h>

#include <vector>

#include "gen2/gen2_test_support.h"
#include "gen2/param_and_moves.h"

namespace {

using namespace Gen2;
using gen2_test::CheckInvariants;

// Checks the game parameters and the record of moves from which a bit-board is built. The tests
// fill a GoParamAndMoves with a start message and then moves and setup stones; makeBitBoard
// replays these in order and drops what cannot stand, while replayDifference compares two records
// to tell how to get from one to the other. A start message clears the move list, so it has to
// come before the moves. Points are numbered 20 to a row from 1, so 61 is row 4, column 1, and 382
// is a pass.
struct RulesCase {
    const char* name;
    int64_t raw;
    GoRules rules;
    bool superKo, selfRemoval, useAreaCounting;
    int64_t countHandicap, passesToEndGame;
    bool whitePlaysLastMove;
};

// The last two rows lie just outside the codes 0 to 7, one on each side, and must give the same
// settings as code 0 instead of failing.
const RulesCase kRules[] = {
    {"simple", 0, GoRules::simple, true, true, true, 0, 2, false},
    {"japanese", 1, GoRules::japanese, false, false, false, 0, 2, false},
    {"chinese", 2, GoRules::chinese, true, false, true, 1, 2, false},
    {"AGA territory", 3, GoRules::agaTerr, true, false, false, 0, 2, true},
    {"AGA area", 4, GoRules::agaArea, true, false, true, -1, 2, true},
    {"Ing", 5, GoRules::ing, true, true, true, 0, 4, false},
    {"IGS", 6, GoRules::igs, false, false, false, 0, 3, false},
    {"New Zealand", 7, GoRules::nz, true, true, true, 0, 3, false},
    {"raw 8 is simple", 8, GoRules::simple, true, true, true, 0, 2, false},
    {"raw -1 is simple", -1, GoRules::simple, true, true, true, 0, 2, false},
};

TEST(Gen2GameParam, RuleRows) {
    for (const RulesCase& c : kRules) {
        SCOPED_TRACE(c.name);
        // The constructor takes the raw rules before the komi, whereas
        // startWithBoardSizeHandicapKomiRawRules takes the komi first.
        const GoGameParam param(9, 0, c.raw, 6.5);
        EXPECT_EQ(param.rules, c.rules);
        EXPECT_EQ(param.superKo, c.superKo);
        EXPECT_EQ(param.selfRemoval, c.selfRemoval);
        EXPECT_EQ(param.useAreaCounting, c.useAreaCounting);
        EXPECT_EQ(param.countHandicap, c.countHandicap);
        EXPECT_EQ(param.passesToEndGame, c.passesToEndGame);
        EXPECT_EQ(param.whitePlaysLastMove, c.whitePlaysLastMove);
        EXPECT_EQ(param.boardSize, 9);
        // An exact comparison of doubles is sound here, as 6.5 has an exact binary form.
        EXPECT_EQ(param.komi, 6.5);
    }
    const GoGameParam fresh;
    EXPECT_EQ(fresh.boardSize, 19);
    EXPECT_EQ(fresh.rules, GoRules::simple);
    EXPECT_TRUE(fresh.freeHandicap);
}

TEST(Gen2ParamAndMoves, MessagesFillTheRecord) {
    GoParamAndMoves position;
    EXPECT_EQ(position.param, GoGameParam());
    position.startWithBoardSizeHandicapKomiRawRules(13, 2, 0.5, 1);
    EXPECT_EQ(position.param.rules, GoRules::japanese);
    // The colour argument is a number, and of those tried here only 2 gives white: both 0 and 3
    // are taken as black.
    position.addMoveWithPoint(61, 0);
    position.addMoveWithPoint(62, 3);
    position.addMoveWithPoint(63, 2);
    position.addStoneWithPoint(64, 1);
    ASSERT_EQ(position.moves.size(), 4u);
    EXPECT_EQ(position.moves[0].player, EmptyBlackWhite::black);
    EXPECT_EQ(position.moves[1].player, EmptyBlackWhite::black);
    EXPECT_EQ(position.moves[2].player, EmptyBlackWhite::white);
    EXPECT_FALSE(position.moves[2].isAddStone);
    EXPECT_TRUE(position.moves[3].isAddStone);
    // An added stone names no side to play next, so empty here means that the replay leaves the
    // turn as it was.
    EXPECT_EQ(position.moves[3].toPlayAfterMove, EmptyBlackWhite::empty);
    // The shorter start message carries no rules. It must still reset them, or the Japanese rules
    // set above would leak into the next game.
    position.startWithBoardSizeHandicapKomi(9, 0, 6.5);
    EXPECT_EQ(position.param.rules, GoRules::simple);  // whatever was set before
    EXPECT_EQ(position.param.boardSize, 9);
    EXPECT_TRUE(position.moves.empty());
}

TEST(Gen2ParamAndMoves, MakeBitBoard) {
    GoParamAndMoves position;
    position.startWithBoardSizeHandicapKomi(9, 0, 6.5);
    {
        const BitBoard empty = position.makeBitBoard();
        EXPECT_EQ(empty.boardSize, 9);
        EXPECT_EQ(empty.toPlay, BlackWhite::black);
        EXPECT_EQ(empty.numStonesOnBoard.black + empty.numStonesOnBoard.white, 0);
        EXPECT_EQ(empty.param.komi, 6.5);
    }
    position.addMoveWithPoint(61, 1);
    // A skipped move must not pass the turn either: after the black stone at 61 it is still white
    // to play, with one stone on the board.
    position.addMoveWithPoint(61, 2);  // occupied: skipped
    {
        const BitBoard board = position.makeBitBoard();
        EXPECT_EQ(board.numStonesOnBoard.black, 1);
        EXPECT_EQ(board.numStonesOnBoard.white, 0);
        EXPECT_EQ(board.toPlay, BlackWhite::white);
        EXPECT_EQ(CheckInvariants(board), "");
    }
    GoParamAndMoves setup;
    setup.startWithBoardSizeHandicapKomi(9, 2, 0.5);
    setup.addStoneWithPoint(61, 1);
    setup.addStoneWithPoint(62, 1);
    setup.addStoneWithPoint(121, 1);
    const BitBoard board = setup.makeBitBoard();
    EXPECT_EQ(board.toPlay, BlackWhite::black);  // setup stones never change the side to play
    // Setup stones are not moves, so there is no previous move for a playout to answer.
    EXPECT_EQ(board.prevMove1.point, noPoint);
    // 61 and 62 are neighbours and have to be merged into one block although they were set one by
    // one; 121, in row 7, stands apart.
    EXPECT_EQ(board.block[GoPoint(61)], board.block[GoPoint(62)]);
    EXPECT_EQ(CheckInvariants(board), "");
}

// Replays on a small board that skip the moves a bit-board cannot take.
TEST(Gen2ParamAndMoves, MakeBitBoardSkipsWhatCannotBePlayed) {
    GoParamAndMoves position = gen2_test::PositionFromDiagram(
        ". X O .\n"
        "X O . O\n"
        ". X O .\n"
        ". . . .");
    // The white stone at 22 has black at 2, 21 and 42, so 23 is its last liberty. The new black
    // stone has white on its other three sides, which leaves 22 as its only liberty and makes the
    // shape a ko.
    position.addMoveWithPoint(23, 1);  // captures the white stone at 22 (row 2, column 2)
    position.addMoveWithPoint(22, 2);  // ko recapture at once: refused
    // Corner 1 touches only the black stones at 2 and 21. White captures nothing there, since the
    // stone at 2 still has a liberty at the emptied 22.
    position.addMoveWithPoint(1, 2);   // suicide: refused
    position.addMoveWithPoint(80, 2);  // column 20: not on the board
    // The three refused moves left white to play, so this pass is white's. It hands the turn to
    // black for 64, and that is why the pass ends up as prevMove2 and 64 as prevMove1.
    position.addMoveWithPoint(382, 2);  // a pass is played
    position.addMoveWithPoint(64, 1);
    const BitBoard board = position.makeBitBoard();
    EXPECT_EQ(CheckInvariants(board), "");
    EXPECT_TRUE(board.isEmptyAt(GoPoint(22)));
    EXPECT_TRUE(board.isEmptyAt(GoPoint(1)));
    // The count stands under the side that made the capture, not under the side that lost the
    // stone.
    EXPECT_EQ(board.numCaptured.black, 1);
    EXPECT_EQ(board.prevMove2.point, passPoint);
    EXPECT_EQ(board.prevMove1.point, GoPoint(64));
    EXPECT_EQ(board.toPlay, BlackWhite::white);
}

TEST(Gen2ParamAndMoves, TheKoPointBindsOnlyTheSideToMove) {
    const char* shape =
        ". X O .\n"
        "X O . O\n"
        ". X O .\n"
        ". . . .";
    GoParamAndMoves retake = gen2_test::PositionFromDiagram(shape);
    retake.addMoveWithPoint(23, 1);
    retake.addMoveWithPoint(22, 2);  // white may not retake at once
    EXPECT_TRUE(retake.makeBitBoard().isEmptyAt(GoPoint(22)));
    GoParamAndMoves fill = gen2_test::PositionFromDiagram(shape);
    fill.addMoveWithPoint(23, 1);
    fill.addMoveWithPoint(22, 1);  // black moves twice and fills its own ko
    const BitBoard board = fill.makeBitBoard();
    EXPECT_EQ(board.b[GoPoint(22)], EmptyBlackWhite::black);
    // Point 0 stands for no ko. Once the ko is filled the ban has to go, or white would be barred
    // from a point that is no longer a ko.
    EXPECT_EQ(board.koPoint, GoPoint(0));
    EXPECT_EQ(CheckInvariants(board), "");
}

TEST(Gen2ParamAndMoves, SetupStonesThatCannotStandAreSkipped) {
    GoParamAndMoves position = gen2_test::PositionFromDiagram(". X .\nX . .\n. . .");
    // The corner's two neighbours, 2 and 21, are both black, and each has a liberty besides the
    // corner.
    position.addStoneWithPoint(1, 2);   // no liberty, captures nothing: skipped
    position.addStoneWithPoint(2, 2);   // occupied: skipped
    position.addStoneWithPoint(60, 1);  // off a 3 board: skipped
    const BitBoard board = position.makeBitBoard();
    EXPECT_EQ(CheckInvariants(board), "");
    EXPECT_TRUE(board.isEmptyAt(GoPoint(1)));
    EXPECT_EQ(board.b[GoPoint(2)], EmptyBlackWhite::black);
    EXPECT_EQ(board.numStonesOnBoard.black, 2);
    EXPECT_EQ(board.numStonesOnBoard.white, 0);
}

TEST(Gen2ParamAndMoves, RemovalsKeepTheBlocksExact) {
    // Taking the middle stone of a line splits the block in two.
    GoParamAndMoves position = gen2_test::PositionFromDiagram(". . . .\nX X X .\n. . . .\n. . . .");
    // A removal is a coded move of its own, marked by the second flag; the first flag marks a
    // setup stone.
    position.moves.push_back(CodedMove{GoPoint(22), EmptyBlackWhite::black, false, true, false, EmptyBlackWhite::empty});
    // Nothing stands at 44, so this removal must change nothing and leave the stone counts alone.
    position.moves.push_back(CodedMove{GoPoint(44), EmptyBlackWhite::white, false, true, false, EmptyBlackWhite::empty});
    const BitBoard board = position.makeBitBoard();
    EXPECT_EQ(CheckInvariants(board), "");
    EXPECT_TRUE(board.isEmptyAt(GoPoint(22)));
    // 21 and 23 were joined only through 22. If they kept a common block, its liberties and stone
    // count would be wrong for both halves.
    EXPECT_NE(board.block[GoPoint(21)], board.block[GoPoint(23)]);
    EXPECT_EQ(board.numStonesOnBoard.black, 2);
}

CodedMove Move(int64_t point, EmptyBlackWhite player = EmptyBlackWhite::black) {
    return CodedMove{GoPoint(point), player, false, false, false, EmptyBlackWhite::empty};
}

struct ReplayCase {
    const char* name;
    std::vector<CodedMove> oldMoves;
    std::vector<CodedMove> newMoves;
    // The old record always has komi 6.5, so another value here makes the parameters differ.
    double newKomi;
    // When this is set, undo is 0 and play is empty: the engine starts again from the new record.
    bool full;
    // Number of moves to take back from the end of the old list; the cases accept 2 and turn 3
    // into a full replay.
    int64_t undo;
    std::vector<CodedMove> play;
};

// These must stay above kReplays, which copies them: globals in one source file are initialised in
// the order of their definitions. M5 differs from M2 in its point alone, for the case in which
// only the second move changes.
const CodedMove M1 = Move(1), M2 = Move(2, EmptyBlackWhite::white), M3 = Move(3), M4 = Move(4, EmptyBlackWhite::white),
                M5 = Move(5, EmptyBlackWhite::white);

const ReplayCase kReplays[] = {
    {"moves added", {M1, M2}, {M1, M2, M3, M4}, 6.5, false, 0, {M3, M4}},
    {"same moves", {M1, M2, M3}, {M1, M2, M3}, 6.5, false, 0, {}},
    {"two taken back", {M1, M2, M3, M4}, {M1, M2}, 6.5, false, 2, {}},
    {"three taken back", {M1, M2, M3, M4}, {M1}, 6.5, true, 0, {}},
    {"a different second move", {M1, M2}, {M1, M5}, 6.5, true, 0, {}},
    {"another komi", {M1, M2}, {M1, M2, M3}, 7.5, true, 0, {}},
    {"both without moves", {}, {}, 6.5, true, 0, {}},
    {"a setup stone differs from a move", {M1}, {CodedMove{GoPoint(1), EmptyBlackWhite::black, true, false, false,
                                                           EmptyBlackWhite::empty}}, 6.5, true, 0, {}},
};

TEST(Gen2ParamAndMoves, ReplayDifference) {
    for (const ReplayCase& c : kReplays) {
        SCOPED_TRACE(c.name);
        GoParamAndMoves old, fresh;
        old.startWithBoardSizeHandicapKomi(9, 0, 6.5);
        fresh.startWithBoardSizeHandicapKomi(9, 0, c.newKomi);
        old.moves = c.oldMoves;
        fresh.moves = c.newMoves;
        // The old record is the one asked and the new one is the argument. The other way round,
        // added moves would come out as moves to take back.
        const ReplayDifference d = old.replayDifference(fresh);
        EXPECT_EQ(d.needsFullReplay, c.full);
        EXPECT_EQ(d.numUndo, c.undo);
        EXPECT_EQ(d.movesToPlay, c.play);
    }
}

TEST(Gen2ParamAndMoves, HandicapMatches) {
    GoParamAndMoves position;
    position.startWithBoardSizeHandicapKomi(19, 2, 0.5);
    position.addStoneWithPoint(61, 1);
    position.addStoneWithPoint(301, 1);
    position.addStoneWithPoint(100, 2);  // white setup stones take no part
    position.addMoveWithPoint(200, 1);   // nor do moves
    // The list is compared as a set: the order differs from the record and 61 appears twice, yet
    // it matches.
    const std::vector<GoPoint> same = {GoPoint(301), GoPoint(61), GoPoint(61)};
    const std::vector<GoPoint> fewer = {GoPoint(61)};
    // 5000 lies far beyond the point grid. It has to make the match fail even though the other two
    // points are the right ones.
    const std::vector<GoPoint> outside = {GoPoint(301), GoPoint(61), GoPoint(5000)};
    EXPECT_TRUE(position.handicapMatches(same));
    EXPECT_FALSE(position.handicapMatches(fewer));
    EXPECT_FALSE(position.handicapMatches(outside));
}

}  // namespace
