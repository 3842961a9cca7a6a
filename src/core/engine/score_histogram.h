#pragma once
// ScoreHistogram: final playout scores (whole points, from Black's side) counted in 16
// bins of two points. Bins 8 to 15 (scores of 1 and more) are Black's wins, bins 0 to 7
// White's: the playout score already has the komi taken off, so a score of 0 is a win
// for White with a half-point komi and a draw, also counted for White, with a whole one.
// Win rates, visit counts and mean scores of the search all come from it.

#include <cstdint>

#include "core/base/point_set.h"
#include "core/board/point.h"

class ScoreHistogram {
public:
    static constexpr int kBins = 16;

    // (s + 15) / 2 truncated toward zero, clamped to 0..15: bin 0 holds s <= -14, bin 15 s >= 15.
    static int BinOfScore(int s) {
        const int t = s + 15;
        if (t < -1) return 0;
        const int bin = t / 2;
        return bin > 15 ? 15 : bin;
    }

    void AddScore(int s) { ++bins[BinOfScore(s)]; }
    void Add(const ScoreHistogram& other) {
        for (int i = 0; i < kBins; ++i) bins[i] += other.bins[i];
    }
    void Clear() {
        for (int32_t& b : bins) b = 0;
    }
    int Visits() const {
        int n = 0;
        for (int32_t b : bins) n += b;
        return n;
    }
    // Bins 8 to 15 for Black (colour 1), bins 0 to 7 for any other colour.
    int Wins(StoneColor color) const;
    // The share of the colour's wins with the line between won and lost moved by `shift`
    // bins (two points a step) against the judged colour; 0 for an empty histogram.
    float WinRate(StoneColor color, int shift, int* visits = nullptr) const;
    // 1 when Black's wins exceed White's, 2 for the reverse, 0 when they are equal.
    int Winner() const;
    // The mean bin index; 0 for an empty histogram.
    float MeanBin() const;

    bool operator==(const ScoreHistogram& other) const {
        for (int i = 0; i < kBins; ++i)
            if (bins[i] != other.bins[i]) return false;
        return true;
    }

    int32_t bins[kBins] = {};
};

// The point-set pair of a playout, one set per colour (0 black, 1 white): the points each
// colour played first (all-moves-as-first) or holds at the end (ownership).
// A tree move: the point belongs to the colour, whatever the playout said.
inline void MarkPlay(BWSet& sets, Point p, StoneColor color) {
    sets[color - 1].Add(p);
    sets[2 - color].Remove(p);
}
// A playout move: the point belongs to the colour unless the other one played it first.
inline void MarkFirstPlay(BWSet& sets, Point p, StoneColor color) {
    if (!sets[2 - color].Contains(p)) sets[color - 1].Add(p);
}
