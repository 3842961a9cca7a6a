// The full board's data model, set-up changes, undo and observers.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_test_support.h"
#include "core/board/go_board.h"
#include "core/board/playout_board.h"
#include "core/board/random.h"

namespace {

// Hears everything a board tells, as lines such as "stone+ 22 1" or "move 22 1".
class Recorder : public MoveObserver, public BoardObserver, public BlockObserver, public StoneObserver {
public:
    explicit Recorder(GoBoard& board) : MoveObserver(board) {
        board.boardObservers.Add(this);
        board.blockObservers.Add(this);
        board.stoneObservers.Add(this);
    }
    ~Recorder() override {
        Board().boardObservers.Remove(static_cast<BoardObserver*>(this));
        Board().blockObservers.Remove(static_cast<BlockObserver*>(this));
        Board().stoneObservers.Remove(static_cast<StoneObserver*>(this));
    }

    // The three observer kinds share OnReset; one line says which lists called it.
    void OnReset() override { log.push_back("reset"); }
    void OnMove(const CodedMove& m) override {
        log.push_back("move " + std::to_string(m.point) + " " + std::to_string(m.player) +
                      (m.IsSetup() ? " setup" : ""));
    }
    void OnUndo() override { log.push_back("undo"); }
    void OnToPlayChanged() override { log.push_back("toplay " + std::to_string(Board().toPlay)); }
    void OnBlocksChanged(const List& points, const List& anchors, int moveNumber) override {
        log.push_back("blocks " + std::to_string(points.Count()) + " " + std::to_string(anchors.Count()) + " " +
                      std::to_string(moveNumber));
    }
    void OnStoneAdded(int p, int col) override { log.push_back("stone+ " + std::to_string(p) + " " + std::to_string(col)); }
    void OnStoneRemoved(int p, int col) override {
        log.push_back("stone- " + std::to_string(p) + " " + std::to_string(col));
    }

    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(log);
        return out;
    }

    std::vector<std::string> log;
};

using Lines = std::vector<std::string>;

}  // namespace

class GoBoardModel : public ::testing::Test {
protected:
    void SetUp() override { StartBoardModules(); }
};

TEST_F(GoBoardModel, NewBoard) {
    GoBoard board(ParamFor(9, Rules::japanese));
    int fresh = 0;
    for (int p = 0; p < kPointTableSize; ++p) fresh += board.pointState[p] == 20;
    EXPECT_EQ(fresh, 81);
    EXPECT_EQ(board.emptyPoints.Count(), 81);
    EXPECT_EQ(board.numBlocks, 1);
    EXPECT_EQ(board.koPoint, kNullPoint);
    EXPECT_EQ(board.toPlay, 1);
    EXPECT_EQ(board.moveCount, 0);
    EXPECT_TRUE(board.hashCode.IsZero());
    EXPECT_EQ(board.moves[0].m_packed & 0xFFFFFF, CodedMove::kEmptyPacked);
    EXPECT_EQ(CheckBoardConsistency(board), "");
    const BoardSnapshot empty(board);
    board.Undo();  // no record to take back
    EXPECT_EQ(BoardSnapshot(board).Difference(empty), "");
    // Re-initialising for another size and rules rebinds the geometry.
    board.Play(At("E5", 9), 1);
    board.Init(ParamFor(13, Rules::chinese));
    EXPECT_EQ(board.boardSize, 13);
    EXPECT_TRUE(board.superKo);
    EXPECT_EQ(board.emptyPoints.Count(), 169);
    EXPECT_EQ(board.moveCount, 0);
    EXPECT_EQ(CheckBoardConsistency(board), "");
}

TEST_F(GoBoardModel, PlacingStonesJoinsAndMergesBlocks) {
    auto board = BoardFromDiagram(". . . . .\n. . . . .\n. . . . .\n. . . . .\n. . . . .");
    // Two one-stone blocks with a gap; the stone between joins them into the block of
    // its first neighbour in direction order, and the anchor is the smallest stone.
    board->Play(At("C4", 5), 1);
    board->Play(At("A1", 5), 2);
    board->Play(At("E4", 5), 1);
    board->Play(At("A2", 5), 2);
    board->Play(At("D4", 5), 1);
    EXPECT_EQ(board->Anchor(At("E4", 5)), At("C4", 5));
    EXPECT_EQ(board->NumStonesInBlock(At("D4", 5)), 3);
    EXPECT_EQ(board->NumLiberties(At("D4", 5)), 7);
    EXPECT_EQ(board->Anchor(At("A1", 5)), At("A2", 5));
    EXPECT_EQ(CheckBoardConsistency(*board), "");
}

// A stone joins its first neighbour's block (direction order: up, left, right, down),
// which then merges with the next one: the block with fewer stones is absorbed, and on
// equal counts the later neighbour's block goes into the first's, whose number stays.
TEST_F(GoBoardModel, MergeKeepsTheLargerBlockAndTheFirstOnATie) {
    struct Case {
        const char* name;
        const char* diagram;
        const char* kept;      // a stone whose block number the merged block keeps
        const char* absorbed;  // a stone of the block that gives up its number
    };
    const Case kCases[] = {
        {"equal counts: the first neighbour's block stays", ". . . . .\n. . X . .\n. X . . .\n. X . . .\n. . . . .",
         "C4", "B3"},
        {"the later neighbour's block is larger", ". . . . .\n. . X . .\n. X . . .\n. X . . .\n. X . . .", "B3",
         "C4"},
        {"the first neighbour's block is larger", ". . X . .\n. . X . .\n. X . . .\n. X . . .\n. . . . .", "C4",
         "B3"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto board = BoardFromDiagram(c.diagram);
        const Point kept = At(c.kept, 5);
        const Point absorbed = At(c.absorbed, 5);
        const int keptNumber = board->blockIndex[kept];
        const BoardSnapshot before(*board);
        ASSERT_TRUE(board->Play(At("C3", 5), 1));
        EXPECT_EQ(board->blockIndex[At("C3", 5)], keptNumber);
        EXPECT_EQ(board->blockIndex[absorbed], keptNumber);
        EXPECT_EQ(CheckBoardConsistency(*board), "");
        board->Undo();
        EXPECT_EQ(BoardSnapshot(*board).Difference(before), "");
    }
}

// The speed test answers moves per second on a 19 board, nothing on others, and takes
// every move back: the board is as before and tells its observers nothing.
TEST_F(GoBoardModel, SpeedTestLeavesTheBoardAsItWas) {
    GoBoard small(ParamFor(9, Rules::chinese));
    EXPECT_EQ(small.SpeedTest(), 0);
    GoBoard board(ParamFor(19, Rules::chinese));
    board.Play(At("D4", 19), 1);
    board.Play(At("Q16", 19), 2);
    Recorder recorder(board);
    const BoardSnapshot before(board);
    EXPECT_GT(board.SpeedTest(), 0);
    EXPECT_EQ(BoardSnapshot(board).Difference(before), "");
    EXPECT_TRUE(board.notifyObservers);
    EXPECT_TRUE(recorder.Take().empty());
    EXPECT_EQ(CheckBoardConsistency(board), "");
}

// The consistency check walks one stone's ring for a whole block: rings that are cut,
// loop back short of their first stone or mix block numbers are still found.
TEST_F(GoBoardModel, ConsistencyCheckFindsBrokenRings) {
    struct Case {
        const char* name;
        int nextOfSecond;  // 0 keeps it, -1 the second stone itself
        int nextOfThird;   // 0 keeps it, -2 the second stone
        bool otherNumberOnThird;
        const char* rule;
    };
    const Case cases[] = {
        {"ring cut at the second stone", -1, 0, false, "ring is not the block"},
        {"ring looping back to the second stone", 0, -2, false, "ring is not the block"},
        {"third stone of another block", 0, 0, true, "block number differs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto board = BoardFromDiagram(". . . .\nX X X .\n. . . .\n. O . .");
        ASSERT_EQ(CheckBoardConsistency(*board), "");
        const Point a = At("A3", 4), b = At("B3", 4), third = At("C3", 4);
        ASSERT_LT(a, b);
        ASSERT_LT(b, third);
        const int savedNext[3] = {board->nextStone[a], board->nextStone[b], board->nextStone[third]};
        const int savedIndex = board->blockIndex[third];
        board->nextStone[a] = b;
        board->nextStone[b] = c.nextOfSecond == -1 ? b : third;
        board->nextStone[third] = c.nextOfThird == -2 ? b : a;
        if (c.otherNumberOnThird) board->blockIndex[third] = board->blockIndex[At("B1", 4)];
        const std::string problems = CheckBoardConsistency(*board);
        EXPECT_NE(problems.find(c.rule), std::string::npos) << problems;
        board->nextStone[a] = savedNext[0];
        board->nextStone[b] = savedNext[1];
        board->nextStone[third] = savedNext[2];
        board->blockIndex[third] = savedIndex;
        EXPECT_EQ(CheckBoardConsistency(*board), "");
    }
}

TEST_F(GoBoardModel, CapturedPointReadsEmptyButUsed) {
    auto board = BoardFromDiagram(". O . .\nO X O .\n. . . .\n. . . .");
    const Point center = At("B3", 4);
    EXPECT_EQ(board->pointState[center], 1);
    board->SetToPlay(2);
    ASSERT_TRUE(board->Play(At("B2", 4), 2));
    EXPECT_FALSE(board->Play(At("B2", 4), 2));  // occupied now
    EXPECT_EQ(board->pointState[center], 4);
    EXPECT_EQ(board->numCaptured[1], 1);
}

TEST_F(GoBoardModel, SetupChanges) {
    auto board = BoardFromDiagram(". . . .\nX X X .\n. . . .\n. . . .");
    // Removing the middle of a line of three leaves two one-stone blocks, each with the
    // removed point as a liberty.
    board->RemoveStone(At("B3", 4));
    EXPECT_TRUE(board->IsSingleStone(At("A3", 4)));
    EXPECT_TRUE(board->IsSingleStone(At("C3", 4)));
    List libs;
    board->GetLiberties(At("A3", 4), libs);
    EXPECT_TRUE(libs.Contains(At("B3", 4)));
    EXPECT_EQ(CheckBoardConsistency(*board), "");
    board->Undo();
    EXPECT_EQ(board->NumStonesInBlock(At("A3", 4)), 3);
    // A stone of the other colour replaces one in the middle of a block, which splits.
    board->AddStone(At("B3", 4), 2);
    EXPECT_EQ(board->GetColor(At("B3", 4)), 2);
    EXPECT_TRUE(board->IsSingleStone(At("A3", 4)));
    EXPECT_EQ(CheckBoardConsistency(*board), "");
    // The same colour again makes an empty record.
    const int records = board->moveCount;
    board->AddStone(At("B3", 4), 2);
    EXPECT_EQ(board->moveCount, records + 1);
    board->RemoveStone(At("D1", 4));
    EXPECT_EQ(board->moveCount, records + 2);
    EXPECT_EQ(CheckBoardConsistency(*board), "");
}

TEST_F(GoBoardModel, BlocksWithoutLibertiesAfterSetup) {
    auto board = BoardFromDiagram(". O .\nO . .\n. . .");
    EXPECT_EQ(board->allBlocksHaveLiberties, 1);
    board->AddStone(1, 1);  // a black stone with no liberty stays on the board
    EXPECT_EQ(board->allBlocksHaveLiberties, 0);
    EXPECT_EQ(board->GetColor(1), 1);
    EXPECT_EQ(CheckBoardConsistency(*board), "");
    board->RemoveStone(At("B3", 3));
    EXPECT_EQ(board->allBlocksHaveLiberties, 1);
    board->Undo();
    EXPECT_EQ(board->allBlocksHaveLiberties, 0);
    board->RemoveStone(At("A2", 3));
    EXPECT_EQ(board->allBlocksHaveLiberties, 1);
}

TEST_F(GoBoardModel, UndoOfCaptureRestoresBlocksAndLiberties) {
    auto board = BoardFromDiagram(
        ". O O . .\n"
        "O X X . .\n"
        ". O O . .\n"
        ". . . . .\n"
        ". . . . .");
    const BoardSnapshot before(*board);
    ASSERT_TRUE(board->Play(At("D4", 5), 2));
    EXPECT_EQ(board->numCaptured[1], 2);
    EXPECT_EQ(board->capturedStones.Count(), 2);
    EXPECT_EQ(board->NumLiberties(At("B5", 5)), 4);
    EXPECT_EQ(CheckBoardConsistency(*board), "");
    board->Undo();
    EXPECT_EQ(BoardSnapshot(*board).Difference(before), "");
    EXPECT_EQ(CheckBoardConsistency(*board), "");
}

TEST_F(GoBoardModel, LibertyListMovesWhenItGrows) {
    GoBoard board(ParamFor(19, Rules::japanese));
    // A line of n stones from the edge on the fourth line has 2n + 1 liberties; a list
    // of 15 ints holds 14 and its sentinel.
    for (int c = 0; c < 6; ++c) board.Play(MakePoint(15, c), 1);
    const BlockInfo& before = board.Block(MakePoint(15, 0));
    EXPECT_EQ(before.liberties.capacity, 15);
    const int start = before.liberties.start;
    const BoardSnapshot six(board);
    board.Play(MakePoint(15, 6), 1);
    const BlockInfo& after = board.Block(MakePoint(15, 0));
    EXPECT_EQ(after.NumLiberties(), 15);
    EXPECT_EQ(after.liberties.capacity, 30);
    EXPECT_NE(after.liberties.start, start);
    EXPECT_EQ(CheckBoardConsistency(board), "");
    board.Undo();
    EXPECT_EQ(board.Block(MakePoint(15, 0)).liberties.start, start);
    EXPECT_EQ(board.Block(MakePoint(15, 0)).liberties.capacity, 15);
    EXPECT_EQ(BoardSnapshot(board).Difference(six), "");
}

TEST_F(GoBoardModel, ObserversHearMovesInOrder) {
    GoBoard board(ParamFor(5, Rules::japanese));
    Recorder r(board);
    board.Init(ParamFor(5, Rules::japanese));
    EXPECT_EQ(r.Take(), (Lines{"reset", "reset", "reset", "reset"}));
    board.Play(22, 1);
    EXPECT_EQ(r.Take(), (Lines{"stone+ 22 1", "blocks 1 1 1", "move 22 1"}));
    board.Play(kPass, 2);
    EXPECT_EQ(r.Take(), (Lines{"blocks 0 0 2", "move 382 2"}));
    board.Undo();
    EXPECT_EQ(r.Take(), (Lines{"undo"}));
    board.Undo();
    EXPECT_EQ(r.Take(), (Lines{"stone- 22 1", "undo"}));
    board.SetToPlay(2);
    EXPECT_EQ(r.Take(), (Lines{"toplay 2"}));
    board.AddStone(23, 1);
    EXPECT_EQ(r.Take(), (Lines{"stone+ 23 1", "blocks 1 1 1", "move 23 1 setup"}));
    board.SetIllegalPoint(24, 1);
    EXPECT_EQ(r.Take(), (Lines{"move 24 1 setup"}));
    // IsLegal tries silently.
    EXPECT_TRUE(board.IsLegal(41, 2));
    board.AddStone(2, 1);
    board.AddStone(21, 1);
    r.Take();
    EXPECT_FALSE(board.IsLegal(1, 2));
    EXPECT_EQ(r.Take(), Lines{});
    // A refused move tells only the stone observers: of its trial stone, of its removal
    // as a suicide, and of both again as the attempt is taken back.
    EXPECT_FALSE(board.Play(1, 2));
    EXPECT_EQ(r.Take(), (Lines{"stone+ 1 2", "stone- 1 2", "stone+ 1 2", "stone- 1 2"}));
    // Switched off, nothing is told.
    board.SetNotifyObservers(false);
    board.Play(42, 2);
    board.Undo();
    board.SetNotifyObservers(true);
    EXPECT_EQ(r.Take(), Lines{});
    // Replay tells the whole record again.
    r.Replay();
    EXPECT_EQ(r.Take(), (Lines{"reset", "toplay 2", "move 23 1 setup", "move 24 1 setup", "move 2 1 setup",
                               "move 21 1 setup"}));
}

TEST_F(GoBoardModel, MoveObserverIsListedOnceAndLeaves) {
    GoBoard board(ParamFor(5, Rules::japanese));
    {
        Recorder r(board);
        EXPECT_FALSE(board.moveObservers.Add(&r));
        EXPECT_EQ(board.moveObservers.Count(), 1);
    }
    EXPECT_TRUE(board.moveObservers.IsEmpty());
    EXPECT_TRUE(board.Play(22, 1));  // nobody to tell
}

TEST_F(GoBoardModel, SnapshotOfABoard) {
    GoBoard board(ParamFor(9, Rules::chinese));
    board.Play(At("C3", 9), 1);
    board.Play(At("G7", 9), 2);
    board.Play(At("C7", 9), 1);
    const GoBoardParamAndMoves snapshot(board);
    EXPECT_EQ(snapshot.moveCount, 3);
    EXPECT_EQ(snapshot.moves[0].GetPoint(), At("C3", 9));
    EXPECT_EQ(snapshot.moves[2].GetPoint(), At("C7", 9));
    EXPECT_EQ(int(snapshot.moves[2].toPlayAfterMove), 2);
    EXPECT_EQ(int(snapshot.moves[1].toPlayAfterMove), 4);
    for (int i = 3; i < GoBoardParamAndMoves::kMaxMoves; ++i) {
        ASSERT_EQ(snapshot.moves[i].m_packed & 0xFFFFFF, CodedMove::kEmptyPacked);
    }
    EXPECT_TRUE(snapshot.param == board.param);
    auto rebuilt = GoBoard::NewFromParamAndMoves(snapshot);
    const BoardSnapshot a(*rebuilt), b(board);
    EXPECT_EQ(a.pointState, b.pointState);
    EXPECT_EQ(a.hash, b.hash);
    EXPECT_EQ(a.toPlay, b.toPlay);
    EXPECT_EQ(a.blocks, b.blocks);
}

TEST_F(GoBoardModel, BoardFromSnapshotRecords) {
    GoBoardParamAndMoves snapshot;
    snapshot.param = ParamFor(9, Rules::japanese);
    CodedMove add(At("E5", 9), 1);
    add.isAddStone = true;
    CodedMove none;  // no move: a pass for the colour to play
    none.player = 2;
    CodedMove black(At("C3", 9), 1);
    black.toPlayAfterMove = 2;
    snapshot.moves[0] = add;
    snapshot.moves[1] = none;
    snapshot.moves[2] = black;
    // A stale slot beyond the move count never plays.
    snapshot.moves[3] = CodedMove(At("D4", 9), 2);
    snapshot.moveCount = 3;
    auto board = GoBoard::NewFromParamAndMoves(snapshot);
    EXPECT_EQ(board->moveCount, 3);
    EXPECT_EQ(board->GetColor(At("E5", 9)), 1);
    EXPECT_EQ(board->moves[2].GetPoint(), kPass);
    EXPECT_EQ(board->moves[2].GetPlayer(), 1);  // the colour to play then was Black
    EXPECT_EQ(board->GetColor(At("D4", 9)), 0);
    EXPECT_EQ(board->toPlay, 2);
}

// A large set-up and a long game: far more block numbers and move records than the
// board once had room for. Every change must still show on the board, and the snapshot
// (500 records) must still rebuild the position.
TEST_F(GoBoardModel, LongGameWithSetupStones) {
    GoBoard board(ParamFor(19, Rules::japanese));
    // Diagonal stripes: no two stones of a colour touch, so each is a block of its own.
    auto setUp = [&board](int shift) {
        for (const short* q = board.Tables().allPoints; *q; ++q) {
            const int stripe = (PointRow(*q) + PointColumn(*q) + shift) % 3;
            if (stripe < 2) board.AddStone(*q, stripe + 1);
        }
    };
    setUp(0);
    for (const short* q = board.Tables().allPoints; *q; ++q) board.RemoveStone(*q);
    setUp(1);
    EXPECT_GT(board.numBlocks, 400);
    EXPECT_EQ(board.numStones[0] + board.numStones[1], 241);
    EXPECT_EQ(CheckBoardConsistency(board), "");
    const int setupRecords = board.moveCount;
    SeedRandom(true);
    while (board.moveCount < setupRecords + 700) {
        const int before = board.moveCount;
        if (!board.Play(board.emptyPoints.RandomPoint(), board.toPlay)) board.Play(kPass, board.toPlay);
        ASSERT_EQ(board.moveCount, before + 1);
    }
    EXPECT_EQ(CheckBoardConsistency(board), "");
    // A replay of the records gives the same stones.
    GoBoard replay(board.param);
    for (int k = 1; k <= board.moveCount; ++k) ASSERT_TRUE(replay.ExecuteCodedMove(board.moves[size_t(k)]));
    EXPECT_TRUE(replay.stones[0] == board.stones[0] && replay.stones[1] == board.stones[1]);
    EXPECT_EQ(replay.hashCode, board.hashCode);
    const GoBoardParamAndMoves snapshot(board);
    EXPECT_LE(snapshot.moveCount, GoBoardParamAndMoves::kMaxMoves);
    auto rebuilt = GoBoard::NewFromParamAndMoves(snapshot);
    EXPECT_TRUE(rebuilt->stones[0] == board.stones[0] && rebuilt->stones[1] == board.stones[1]);
    EXPECT_EQ(rebuilt->koPoint, board.koPoint);
    EXPECT_EQ(rebuilt->toPlay, board.toPlay);
    EXPECT_EQ(rebuilt->GetRecentMove(1), board.GetRecentMove(1));
    // Undo all the way back to the set-up.
    while (board.moveCount > setupRecords) board.Undo();
    EXPECT_EQ(board.numStones[0] + board.numStones[1], 241);
    EXPECT_EQ(CheckBoardConsistency(board), "");
}

TEST_F(GoBoardModel, LibertyListSelfCheckAfterRandomPlay) {
    GoBoard board(ParamFor(19, Rules::chinese));
    SeedRandom(true);
    for (int i = 0; i < 300; ++i) board.Play(board.emptyPoints.RandomPoint(), board.toPlay);
    const BoardSnapshot before(board);
    EXPECT_TRUE(board.LibertyListSelfCheck());
    EXPECT_EQ(BoardSnapshot(board).Difference(before), "");
}

TEST_F(GoBoardModel, CopyToPlayoutBoard) {
    GoBoard board(GoBoardParam(9, 2, Rules::japanese, CouponStack(), 0.5));
    board.AddStone(At("C3", 9), 1);
    board.AddStone(At("G7", 9), 1);
    board.Play(At("E5", 9), 2);
    board.Play(At("D4", 9), 1);
    PlayoutBoard light(9);
    board.CopyToPlayoutBoard(light);
    EXPECT_TRUE(light.stones[0] == board.stones[0] && light.stones[1] == board.stones[1]);
    EXPECT_EQ(light.toPlay, 2);
    EXPECT_EQ(light.lastMove, At("D4", 9) + 1024);
    EXPECT_EQ(light.previousMove, At("E5", 9) + 2048);
    EXPECT_EQ(light.handicap, 2);
    EXPECT_EQ(light.komi, 0.5);
    // Set-up changes are no moves.
    board.AddStone(At("J1", 9), 2);
    board.CopyToPlayoutBoard(light);
    EXPECT_EQ(light.lastMove, kNullPoint);
    EXPECT_EQ(light.previousMove, At("D4", 9) + 1024);
    GoBoard fresh(ParamFor(9, Rules::japanese));
    fresh.CopyToPlayoutBoard(light);
    EXPECT_EQ(light.lastMove, kNullPoint);
    EXPECT_EQ(light.previousMove, kNullPoint);
    EXPECT_TRUE(light.stones.IsEmpty());
}
