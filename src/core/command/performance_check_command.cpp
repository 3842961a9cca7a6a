/*
 * Plays random games on one reused board, times them and sums the sizes of the blocks around each
 * move. Perform chooses the number of games, has them played, and formats the totals into the
 * report that Report returns and the alert shows. The counting lies inside the timed span, so the
 * milliseconds cover it as well as the play.
 */
#include "core/command/performance_check_command.h"

#include "core/base/clock.h"
#include "core/base/point_set.h"
#include "core/board/board_const.h"
#include "core/board/playout_board.h"
#include "core/command/command_factory.h"
#include "core/engine/mc_playout.h"
#include "core/settings/alert_queue.h"
#include "core/settings/ui_busy_scope.h"

namespace {

constexpr int kBoardSize = 19;
constexpr int kPicksPerMove = 10;
// Shared by all instances of the command; 0 or less means the full run.
int gGamesForTesting = 0;

// For every block next to p, every stone of it and every stone next to that stone: the
// size of the neighbour's block, counted by whether that block is in atari.
void CountAround(const PlayoutBoard& board, Point p, PlayoutCheckResult& result) {
    // Holds the ids of the blocks already counted, so a block touching p at two points is walked
    // once. A point has at most four neighbours, which bounds the array.
    int seen[4];
    int seenCount = 0;
    for (const int16_t* n = board.boardConst->neighborLists[0][p]; *n != 0; ++n) {
        if (board.IsEmpty(*n)) continue;
        const int id = board.blockId[*n];
        bool known = false;
        for (int i = 0; i < seenCount; ++i) known |= seen[i] == id;
        if (known) continue;
        seen[seenCount++] = id;
        Point stone = *n;
        // nextStone links a block's stones in a ring. The test comes last because the walk starts
        // on the stone that ends it. A lone stone at p beside a two-stone block, nothing else
        // near, adds 2 + 2 + 1 = 5: each of the two sees the other's block, and one sees p's.
        do {
            for (const int16_t* m = board.boardConst->neighborLists[0][stone]; *m != 0; ++m) {
                if (board.IsEmpty(*m)) continue;
                (board.IsInAtari(*m) ? result.inAtari : result.notInAtari) += board.BlockSize(*m);
            }
            stone = board.nextStone[stone];
        } while (stone != *n);
    }
}

}  // namespace

PlayoutCheckResult RunPlayoutCheck(int games, int movesPerGame) {
    PlayoutCheckResult result;
    const uint64_t start = CurrentMSec();
    PlayoutBoard board(kBoardSize);
    PointSet empty;
    for (int game = 0; game < games; ++game) {
        board.Clear(kBoardSize);
        board.toPlay = kBlack;
        for (int move = 0; move < movesPerGame; ++move) {
            ComputeEmptyPoints(empty, board.stones[0], board.stones[1], kBoardSize);
            if (empty.IsEmpty()) break;
            const StoneColor color = StoneColor(board.toPlay);
            int legal = 0;
            // Picks are random and may repeat, so ten misses do not prove that no legal move
            // exists; 0 marks that none was found.
            for (int pick = 0; pick < kPicksPerMove && legal == 0; ++pick) {
                const int candidate = PlayoutMove(empty.RandomPoint(), color);
                if (board.IsLegal(candidate)) legal = candidate;
            }
            // No pass is played: the same colour tries again, and the failed turn still counts
            // towards movesPerGame.
            if (legal == 0) continue;
            board.Play(legal);
            // Must follow Play, since the counts describe the position with the new stone on the
            // board.
            CountAround(board, MovePoint(legal), result);
        }
    }
    result.milliseconds = CurrentMSec() - start;
    return result;
}

void FormatPlayoutCheck(int games, int movesPerGame, const PlayoutCheckResult& result, String8& text) {
    text.AssignText("Time for ");
    text.AppendInt(games);
    text.Append(" games @ ");
    text.AppendInt(movesPerGame);
    text.Append(" moves: ");
    text.AppendReal(double(result.milliseconds) / 1000.0, 3);
    text.Append("  Ratio: ");
    // The ratio is already a whole number here: 10 in atari and 100 not give 770 / 100 = 7, so the
    // decimals carry nothing.
    text.AppendReal(double(result.Ratio()), 3);
}

bool PerformanceCheckCmd::Perform() {
    UIBusyScope busy;
    const int games = gGamesForTesting > 0 ? gGamesForTesting : kGames;
    const PlayoutCheckResult result = RunPlayoutCheck(games, kMovesPerGame);
    FormatPlayoutCheck(games, kMovesPerGame, result, m_report);
    // The report is filled before this test, so a quiet run can still be read through Report.
    if (!m_quiet) PostAlertText(m_report, kAlertInformation, true);
    return true;
}

void PerformanceCheckCmd::GetName(String8& name) const { name.AssignText("PerformanceCheckCmd"); }

// Stays in force for every later run until it is set again.
void PerformanceCheckCmd::SetGameCountForTesting(int games) { gGamesForTesting = games; }

void RegisterPerformanceCheckCommand() {
    SetCommandBuilder(CommandClass::PerformanceCheckCmd, [](const CommandBuild& b) -> Command* {
        return new PerformanceCheckCmd(b.Tab(), b.Flags(), b.Bool(0));
    });
}
