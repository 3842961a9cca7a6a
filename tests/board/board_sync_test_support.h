#pragma once
// Comparison of two rules boards for the synchronizer's tests.

#include <sstream>
#include <string>

#include "core/board/go_board.h"

// What a synchronized board must share with its source; empty when all agree.
inline std::string CompareGames(const GoBoard& a, const GoBoard& b) {
    std::ostringstream out;
    if (!(a.stones == b.stones)) out << "stones; ";
    if (a.toPlay != b.toPlay) out << "colour to play " << a.toPlay << " vs " << b.toPlay << "; ";
    if (a.moveCount != b.moveCount) out << "move count " << a.moveCount << " vs " << b.moveCount << "; ";
    if (a.koPoint != b.koPoint) out << "ko point; ";
    if (!(a.hashCode == b.hashCode)) out << "hash; ";
    if (!(a.param == b.param)) out << "parameters; ";
    if (a.numCaptured[0] != b.numCaptured[0] || a.numCaptured[1] != b.numCaptured[1]) out << "prisoners; ";
    for (int k = 1; k <= a.moveCount && k <= b.moveCount; ++k) {
        const CodedMove& x = a.moves[size_t(k)];
        const CodedMove& y = b.moves[size_t(k)];
        if (x.point != y.point || x.player != y.player) out << "move " << k << "; ";
    }
    return out.str();
}
