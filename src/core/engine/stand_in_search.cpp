/*
 * Waits out the thinking time, then picks at random among the legal points that fill no own eye.
 * An abort ends only the wait: a move is still chosen and returned.
 */
#include "core/engine/stand_in_search.h"

#include <chrono>
#include <thread>
#include <vector>

#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/board/random.h"
#include "core/engine/abort_controller.h"

int StandInMoveSearch(GoBoard& board, int milliseconds, Territory*, AbortController* abort) {
    const int color = board.toPlay;
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds > 0 ? milliseconds : 0);
    while (std::chrono::steady_clock::now() < end) {
        if (abort != nullptr && abort->IsAborted()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::vector<Point> candidates;
    const int size = board.boardSize;
    for (int row = 0; row < size; ++row) {
        for (int col = 0; col < size; ++col) {
            // Rows are 20 points apart and columns start at 1: row 2, column 3 is 2 * 20 + 3 + 1 =
            // 44.
            Point p = Point(row * 20 + col + 1);
            if (board.IsEmpty(p) && !board.IsEye(p, color) && board.IsLegal(p, color)) candidates.push_back(p);
        }
    }
    Point move = candidates.empty() ? kPass : candidates[size_t(RandomInt(int(candidates.size())))];
    return (color << 10) | move;
}
