#include <gtest/gtest.h>

#include <random>

#include "board_sync_test_support.h"
#include "board_test_support.h"
#include "core/board/board_synchronizer.h"
#include "core/board/go_board.h"
#include "core/settings/alert_queue.h"

namespace {

// The board modules start before the fixture's boards are made.
struct StartedModules {
    StartedModules() { StartBoardModules(); }
};

class BoardSynchronizerTest : public testing::Test {
protected:
    void SetUp() override {
        ClearAlerts();
        sync.target = &target;
    }
    void TearDown() override { ClearAlerts(); }

    // Plays the first legal point from the top-left for the colour to play.
    void PlayAny() {
        for (Point p = 1; p < kPointTableSize; ++p)
            if (IsOnBoard(p, source.boardSize) && source.IsEmpty(p) && source.Play(p, source.toPlay)) return;
        FAIL() << "no legal move";
    }

    StartedModules started;
    GoBoard source{ParamFor(9, Rules::japanese)};
    GoBoard target{ParamFor(9, Rules::japanese)};
    BoardSynchronizer sync{source};
};

TEST_F(BoardSynchronizerTest, StartsEmpty) {
    const auto pending = sync.GetPending();
    EXPECT_EQ(pending.moveCount, 0);
    EXPECT_EQ(pending.undos, 0);
    EXPECT_EQ(pending.toPlay, BoardSynchronizer::kNoToPlay);
    EXPECT_FALSE(pending.reset);
    EXPECT_EQ(pending.param.boardSize, 19);
    EXPECT_EQ(pending.param.rules, Rules::simple);
    EXPECT_EQ(sync.PendingMove(0).m_packed, CodedMove().m_packed);
}

TEST_F(BoardSynchronizerTest, UndosCancelQueuedMovesFirst) {
    for (int i = 0; i < 3; ++i) PlayAny();
    source.Undo();
    source.Undo();
    auto pending = sync.GetPending();
    EXPECT_EQ(pending.moveCount, 1);
    EXPECT_EQ(pending.undos, 0);
    EXPECT_EQ(pending.toPlay, kWhite);
    ASSERT_TRUE(sync.Synchronize());
    EXPECT_EQ(CompareGames(source, target), "");

    // Three undos on an empty queue wait as undos of the target.
    PlayAny();
    PlayAny();
    ASSERT_TRUE(sync.Synchronize());
    source.Undo();
    source.Undo();
    source.Undo();
    pending = sync.GetPending();
    EXPECT_EQ(pending.moveCount, 0);
    EXPECT_EQ(pending.undos, 3);
    bool reset = true;
    ASSERT_TRUE(sync.Synchronize(&reset));
    EXPECT_FALSE(reset);
    EXPECT_EQ(target.moveCount, 0);
    EXPECT_EQ(CompareGames(source, target), "");
}

TEST_F(BoardSynchronizerTest, ResetDiscardsQueuedMoves) {
    PlayAny();
    PlayAny();
    GoBoardParam param = ParamFor(13, Rules::chinese);
    param.komi = 7.5;
    source.Init(param);
    PlayAny();
    auto pending = sync.GetPending();
    EXPECT_TRUE(pending.reset);
    EXPECT_EQ(pending.moveCount, 1);
    EXPECT_TRUE(pending.param == param);
    bool reset = false;
    ASSERT_TRUE(sync.Synchronize(&reset));
    EXPECT_TRUE(reset);
    EXPECT_EQ(target.boardSize, 13);
    EXPECT_EQ(CompareGames(source, target), "");
    EXPECT_FALSE(sync.GetPending().reset);
}

TEST_F(BoardSynchronizerTest, NothingPendingLeavesTheTargetAlone) {
    ASSERT_TRUE(target.Play(MakePoint(4, 4), kBlack));
    const int before = target.moveCount;
    bool reset = true;
    EXPECT_FALSE(sync.Synchronize(&reset));
    EXPECT_FALSE(reset);
    EXPECT_EQ(target.moveCount, before);
    EXPECT_EQ(target.GetColor(MakePoint(4, 4)), kBlack);

    BoardSynchronizer noTarget(source);
    PlayAny();
    EXPECT_FALSE(noTarget.Synchronize());
    EXPECT_EQ(noTarget.GetPending().moveCount, 1);  // still waiting for a target
}

TEST_F(BoardSynchronizerTest, ColourToPlay) {
    struct Row { const char* name; unsigned toPlayAfterMove; int expected; };
    const Row rows[] = {
        {"a move without a colour takes the source's", CodedMove::kToPlayNotGiven, kBlack},
        {"a move with a colour sets it", kWhite, kWhite},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        source.SetToPlay(kWhite);
        EXPECT_EQ(sync.GetPending().toPlay, kWhite);
        source.SetToPlay(kBlack);
        CodedMove move(MakePoint(2, 2), kBlack);
        move.toPlayAfterMove = r.toPlayAfterMove;
        sync.OnMove(move);
        EXPECT_EQ(sync.GetPending().toPlay, r.expected);
        sync.OnUndo();
        EXPECT_EQ(sync.GetPending().toPlay, kBlack);
    }
    source.SetToPlay(kWhite);
    ASSERT_TRUE(sync.Synchronize());
    EXPECT_EQ(target.toPlay, kWhite);
    EXPECT_EQ(sync.GetPending().toPlay, BoardSynchronizer::kNoToPlay);
}

// Changes of the colour between moves and undos: the target ends with the source's colour.
TEST_F(BoardSynchronizerTest, ColourChangesAroundMovesAndUndos) {
    struct Row { const char* name; const char* script; };
    // p: play the next free point for the colour to play; w, b: set the colour; u: undo;
    // s: replay.
    const Row rows[] = {
        {"white set to play, then white moves", "wp"},
        {"colour set after a replayed move, then undone", "psbu"},
        {"colour flipped twice around a move", "wpbps"},
        {"undo after a colour change and a move", "pswpu"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        source.Init(ParamFor(9, Rules::japanese));
        for (const char* c = r.script; *c != 0; ++c) {
            if (*c == 'p') PlayAny();
            if (*c == 'w') source.SetToPlay(kWhite);
            if (*c == 'b') source.SetToPlay(kBlack);
            if (*c == 'u') source.Undo();
            if (*c == 's') sync.Synchronize();
        }
        sync.Synchronize();
        EXPECT_EQ(CompareGames(source, target), "");
    }
}

TEST_F(BoardSynchronizerTest, MovesBeyondFiveHundredAreReportedNotQueued) {
    source.Init(ParamFor(19, Rules::japanese));
    for (int i = 0; i < 501; ++i) sync.OnMove(CodedMove(kPass, 1 + i % 2));
    auto pending = sync.GetPending();
    EXPECT_EQ(pending.moveCount, 500);
    EXPECT_EQ(pending.droppedMoves, 1);
    PendingAlert alert;
    ASSERT_TRUE(TakeNextAlert(alert));
    EXPECT_EQ(alert.kind, kAlertErrorReport);
    EXPECT_NE(alert.text.Find("500"), -1);

    // Taking back the dropped move leaves the queue whole.
    sync.OnUndo();
    pending = sync.GetPending();
    EXPECT_EQ(pending.moveCount, 500);
    EXPECT_EQ(pending.droppedMoves, 0);
    sync.OnMove(CodedMove(kPass, 2));
    ASSERT_TRUE(sync.Synchronize());
    EXPECT_EQ(target.moveCount, 500);
    // The target never got the 501st move: taking it back on the source asks nothing of it.
    EXPECT_EQ(sync.GetPending().missingMoves, 1);
    sync.OnUndo();
    pending = sync.GetPending();
    EXPECT_EQ(pending.missingMoves, 0);
    EXPECT_EQ(pending.undos, 0);
    ASSERT_TRUE(sync.Synchronize());  // only the colour to play
    EXPECT_EQ(target.moveCount, 500);
}

TEST_F(BoardSynchronizerTest, RandomPlayUndoAndReplays) {
    std::mt19937 random(12);
    int replays = 0, undos = 0;
    for (int step = 0; step < 2000; ++step) {
        const unsigned r = random() % 10;
        if (r < 6 || source.moveCount == 0) {
            for (int tries = 0; tries < 20; ++tries) {
                const Point p = MakePoint(int(random() % 9), int(random() % 9));
                if (source.IsEmpty(p) && source.Play(p, source.toPlay)) break;
            }
        } else if (r < 8) {
            source.Undo();
            ++undos;
        } else if (r == 8) {
            source.SetToPlay(Opponent(source.toPlay));
        } else {
            if (sync.Synchronize()) ++replays;
            ASSERT_EQ(CompareGames(source, target), "") << "step " << step;
        }
        if (source.moveCount > 150) source.Init(ParamFor(9, Rules::japanese));
    }
    sync.Synchronize();
    EXPECT_EQ(CompareGames(source, target), "");
    EXPECT_GT(replays, 10);
    EXPECT_GT(undos, 10);
}

}  // namespace
