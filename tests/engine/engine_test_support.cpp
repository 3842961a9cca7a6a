/*
 * Builds random positions on the rules board for engine tests, placing handicap stones, then
 * random moves, then passes, with each random choice drawn from the caller's generator so that its
 * seed decides the result.
 */
#include "engine_test_support.h"

#include <algorithm>
#include <vector>

#include "board/board_test_support.h"

Point RandomLegalMove(GoBoard& board, std::mt19937& rng, int color) {
    std::vector<Point> empty;
    for (const short* q = board.Tables().allPoints; *q != 0; ++q)
        if ((board.pointState[*q] & kStateEmpty) != 0) empty.push_back(*q);
    std::shuffle(empty.begin(), empty.end(), rng);
    // The points are already shuffled, so the first to pass both checks is a random choice among
    // the acceptable ones.
    for (Point p : empty)
        if (!board.IsEye(p, color) && board.IsLegal(p, color)) return p;
    return kPass;
}

std::unique_ptr<GoBoard> RandomPosition(std::mt19937& rng, const RandomPositionSpec& spec) {
    StartBoardModules();
    GoBoardParam param(spec.size, spec.handicap, spec.rules, CouponStack(0, 0, 0), spec.komi);
    auto board = std::make_unique<GoBoard>(param);
    const short* points = board->Tables().allPoints;
    int count = 0;
    while (points[count] != 0) ++count;
    for (int placed = 0; placed < spec.handicap;) {
        const Point p = points[rng() % unsigned(count)];
        if ((board->pointState[p] & kStateEmpty) == 0) continue;
        board->AddStone(p, kBlack);
        ++placed;
    }
    if (spec.handicap > 0) board->SetToPlay(kWhite);
    int played = 0;
    // A ko may never arise, so the search is bounded: 20 moves on 9x9 can grow to 20 + 324 = 344,
    // and the board returned may still lack a ko.
    const int limit = spec.moves + (spec.wantKo ? 4 * spec.size * spec.size : 0);
    while (played < limit) {
        const int color = board->toPlay;
        const Point p = RandomLegalMove(*board, rng, color);
        board->Play(p, color);
        ++played;
        if (played >= spec.moves && (!spec.wantKo || board->koPoint != kNullPoint)) break;
    }
    for (int i = 0; i < spec.passes; ++i) board->Play(kPass, board->toPlay);
    return board;
}
