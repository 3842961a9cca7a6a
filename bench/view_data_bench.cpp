// View data on 19x19, the work behind every change of node: the flags of a position
// with 150 stones, move numbers and letters on it, the automatic region of a numbered
// diagram on a copy, and a label list written and read back.

#include <benchmark/benchmark.h>

#include <memory>

#include "core/base/list.h"
#include "core/base/point_set.h"
#include "core/board/board_const.h"
#include "core/board/go_board.h"
#include "core/board/hash_code.h"
#include "core/board/random.h"
#include "core/view/view_data.h"

namespace {

// A 19x19 board with stones on a fixed pattern, Black and White alternating.
std::unique_ptr<GoBoard> Position() {
    static bool started = [] {
        PointSet::InitBoardMasks();
        GoBoardConst::ModuleInit();
        SeedRandom(true);
        InitHashCodeTables();
        return true;
    }();
    (void)started;
    auto board = std::make_unique<GoBoard>(GoBoardParam(19, 0, Rules::chinese, CouponStack(), 7.5));
    board->SetNotifyObservers(false);
    int colour = kBlack;
    for (int i = 0, placed = 0; placed < 150; ++i) {
        const Point p = MakePoint((i * 7) % 19, (i * 11) % 19);
        if (!board->IsEmpty(p)) continue;
        board->AddStone(p, colour);
        colour = Opponent(colour);
        ++placed;
    }
    return board;
}

// The last moves of the diagram: 30 empty points near the lower left.
List DiagramMoves(const GoBoard& board) {
    List moves;
    for (int row = 12; row < 19 && moves.Count() < 30; ++row) {
        for (int column = 0; column < 7 && moves.Count() < 30; ++column) {
            const Point p = MakePoint(row, column);
            if ((board.pointState[p] & 3) == 0) moves.Append(p);
        }
    }
    return moves;
}

void BM_RefillFromBoard(benchmark::State& state) {
    const auto board = Position();
    const List moves = DiagramMoves(*board);
    ViewData data(*board);
    for (auto _ : state) {
        data.Reset(19);
        for (int p = 0; p < kPointTableSize; ++p) {
            if (IsOnBoard(p, 19)) data.m_flags[p] = PointFlags(board->pointState[p] & 7) | PointFlag::Visible;
        }
        data.NumberLabelsFromMoves(moves, kBlack);
        data.SetOutlineOfFlags(PointFlag::GhostBlack, false);
        benchmark::DoNotOptimize(data.UnionOfFlags());
    }
}
BENCHMARK(BM_RefillFromBoard);

void BM_RegionOfNumberedDiagram(benchmark::State& state) {
    const auto board = Position();
    ViewData data(*board);
    data.NumberLabelsFromMoves(DiagramMoves(*board), kBlack);
    ViewData copy(data);
    for (auto _ : state) {
        copy = data;
        benchmark::DoNotOptimize(copy.ComputeRegionView(7, 0, false, 0));
    }
}
BENCHMARK(BM_RegionOfNumberedDiagram);

void BM_LabelListRoundTrip(benchmark::State& state) {
    const auto board = Position();
    ViewData data(*board);
    data.LetterLabelsFromMoves(DiagramMoves(*board));
    String8 list;
    data.LabelsToList(list, false);
    ViewData target(19);
    for (auto _ : state) {
        target.ClearLabelsAndNumbers();
        target.SetLabelsFromList(list, nullptr, false);
        target.LabelsToList(list, false);
        benchmark::DoNotOptimize(list.Length());
    }
}
BENCHMARK(BM_LabelListRoundTrip);

}  // namespace
