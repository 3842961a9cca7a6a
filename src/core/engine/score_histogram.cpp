/*
 * Recomputes wins, winner, win rate and mean from the bins on every call, so nothing has to be
 * kept in step after AddScore or Add.
 */
#include "core/engine/score_histogram.h"

int ScoreHistogram::Wins(StoneColor color) const {
    int n = 0;
    if (color == kBlack) {
        for (int i = 8; i < kBins; ++i) n += bins[i];
    } else {
        for (int i = 0; i < 8; ++i) n += bins[i];
    }
    return n;
}

float ScoreHistogram::WinRate(StoneColor color, int shift, int* visits) const {
    const int a = color == kBlack ? shift : -shift;
    // For Black a shift of 2 gives t = 10 and bins 10 to 15 win; for White t = 6 and bins 0 to 5
    // win. The clamp leaves either colour one winning bin.
    const int t = a < -8 ? 0 : (a + 8 < 15 ? a + 8 : 15);
    int wins = 0;
    int total = 0;
    for (int i = 0; i < kBins; ++i) {
        total += bins[i];
        const bool won = color == kBlack ? i >= t : (t == 0 ? i == 0 : i < t);
        if (won) wins += bins[i];
    }
    if (visits != nullptr) *visits = total;
    return total == 0 ? 0.0f : float(wins) / float(total);
}

int ScoreHistogram::Winner() const {
    const int black = Wins(kBlack);
    const int white = Wins(kWhite);
    if (black > white) return kBlack;
    if (white > black) return kWhite;
    return 0;
}

float ScoreHistogram::MeanBin() const {
    int total = 0;
    int weighted = 0;
    for (int i = 0; i < kBins; ++i) {
        total += bins[i];
        weighted += i * bins[i];
    }
    return total == 0 ? 0.0f : float(weighted) / float(total);
}
