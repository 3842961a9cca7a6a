// The board's own speed test: random games played and taken back on 19x19.

#include <algorithm>
#include <vector>

#include "core/base/clock.h"
#include "core/board/go_board.h"
#include "core/board/random.h"

namespace {

constexpr int kRounds = 5;
constexpr int kGames = 500;
constexpr int kMovesPerGame = 317;

}  // namespace

int GoBoard::SpeedTest() {
    LibertyListSelfCheck();
    SeedRandom(true);
    if (boardSize != 19) return 0;
    const bool notify = notifyObservers;
    notifyObservers = false;
    const short* points = Tables().allPoints;
    const int numPoints = boardSize * boardSize;
    std::vector<Point> games(size_t(kGames) * kMovesPerGame);
    // Plays one game of remembered points and takes back every move that stood.
    auto playGame = [&](const Point* game) {
        int played = 0;
        for (int i = 0; i < kMovesPerGame; ++i) played += Play(game[i], toPlay);
        for (; played > 0; --played) Undo();
    };
    uint64_t times[kRounds];
    for (int round = 0; round < kRounds; ++round) {
        for (int g = 0; g < kGames; ++g) {
            Point* game = &games[size_t(g) * kMovesPerGame];
            int played = 0;
            for (int i = 0; i < kMovesPerGame; ++i) {
                Point p;
                do {
                    p = points[Random32() % uint32_t(numPoints)];
                } while ((pointState[p] & kStateEmpty) == 0);
                game[i] = p;
                played += Play(p, toPlay);
            }
            for (; played > 0; --played) Undo();
        }
        const uint64_t start = ElapsedMSec();
        for (int g = 0; g < kGames; ++g) playGame(&games[size_t(g) * kMovesPerGame]);
        times[round] = ElapsedMSec() - start;
    }
    notifyObservers = notify;
    std::sort(times, times + kRounds);
    uint64_t total = 0;
    for (int round = 1; round < kRounds - 1; ++round) total += times[round];
    // A round faster than the clock's tick would otherwise divide by zero.
    return int(475500000ull / std::max<uint64_t>(total, 1));
}
