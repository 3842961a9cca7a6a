// The tactical questions the playout policy asks before it plays a candidate: eyes,
// self-atari and the corrections of moves at the wrong end of a small eye space. They
// read neighbour words first and walk block rings only where the counts leave the
// answer open.

#include "core/board/playout_board.h"
#include "core/board/playout_board_walk.h"

using namespace playout_walk;

namespace {

// Each colour owns one byte of the word, so White's stones sit in bits 16 to 23; the count covers
// orthogonal and diagonal neighbours together.
int OwnAll(uint32_t word, StoneColor color) { return std::popcount((word >> (8 * color)) & 0xFF); }

int OpposingDiagonals(uint32_t word, StoneColor color) { return std::popcount(Diagonal(word, Opponent(color))); }

// The colour of the orthogonal stones next to a point when they all have one; else 0.
StoneColor SingleColorAround(uint32_t word) {
    const bool black = Orthogonal(word, kBlack) != 0;
    const bool white = Orthogonal(word, kWhite) != 0;
    // Equal flags mean either no stone at all or stones of both colours; neither gives a single
    // colour.
    if (black == white) return kEmpty;
    return black ? kBlack : kWhite;
}

// The lowest set bit selects the neighbour, so a mask with several bits gives the first one and
// callers step on with mask &= mask - 1. The mask must not be zero, as the bit index would then
// lie outside the offset table.
Point OnlyNeighbor(Point p, unsigned mask) { return p + kOrthogonalOffset[std::countr_zero(mask)]; }

}  // namespace

bool PlayoutBoard::IsEyeTolerant(Point p, StoneColor color) const {
    const uint32_t w = m_neighborWords[p];
    if (Orthogonal(w, kEmpty) != 0 || Orthogonal(w, Opponent(color)) != 0) return false;
    const int opposing = OpposingDiagonals(w, color);
    // On the first line one opposing diagonal is the limit; elsewhere two still pass.
    // IsOneColourEye allows one less in both places.
    return opposing <= 1 || (opposing == 2 && !IsOnFirstLine(p));
}

// The colour is written before the later tests, so out may have changed although the answer is
// false.
bool PlayoutBoard::IsOneColourEye(Point p, StoneColor* out) const {
    const uint32_t w = m_neighborWords[p];
    const StoneColor color = SingleColorAround(w);
    if (color == kEmpty) return false;
    *out = color;
    if (std::popcount(Orthogonal(w, kEmpty)) > 2) return false;
    const int opposing = OpposingDiagonals(w, color);
    return opposing == 0 || (opposing == 1 && !IsOnFirstLine(p));
}

// The bonus stands in for neighbours that lie off the board: 5 in a corner, which has only 3 of 8,
// and 3 on a side, which has 5. A fully surrounded point thus reaches 8 anywhere.
int PlayoutBoard::EdgeBonus(Point p) const {
    const uint32_t info = boardConst->pointInfo[p];
    if ((info & 0xF) != 1) return 0;
    return ((info >> 4) & 0xF) == 1 ? 5 : 3;
}

// Counts the distinct liberties the block would have after the stone and stops at the second. The
// variable liberty holds the first one found, with 0 for none yet, which works because 0 is no
// board point.
bool PlayoutBoard::IsSelfAtari(Point p, StoneColor color) const {
    const uint32_t w = m_neighborWords[p];
    const unsigned empties = Orthogonal(w, kEmpty);
    if (std::popcount(empties) >= 2) return false;
    Point liberty = empties != 0 ? OnlyNeighbor(p, empties) : 0;

    // Liberties of the own blocks the stone would join, other than p itself.
    const unsigned own = Orthogonal(w, color);
    int ownBlocks[4];
    int numOwn = 0;
    bool second = false;
    for (unsigned mask = own; mask != 0 && !second; mask &= mask - 1) {
        const int id = blockId[OnlyNeighbor(p, mask)];
        bool known = false;
        // One block can touch p from several sides; comparing ids keeps it from being walked
        // twice.
        for (int i = 0; i < numOwn; ++i) known |= ownBlocks[i] == id;
        if (known) continue;
        ownBlocks[numOwn++] = id;
        // The walk fails at the first liberty that is neither p nor the one already known. As
        // liberty carries over between blocks, two blocks with one different outside liberty each
        // also count as two.
        second = !AllStones(*this, id, [&](Point s) {
            bool ok = true;
            ForEachInMask(s, Orthogonal(m_neighborWords[s], kEmpty), [&](Point x) {
                if (x == p || x == liberty) return;
                if (liberty == 0) liberty = x;
                else ok = false;
            });
            return ok;
        });
    }
    if (second) return false;

    const unsigned opposing = Orthogonal(w, Opponent(color));
    if (opposing == 0) return true;
    if (own == 0) {
        // A stone that joins nothing is accepted as soon as it captures, even if the capture frees
        // just one point. A neighbour in atari has p as its last liberty, because p is empty.
        bool captures = false;
        ForEachInMask(p, opposing, [&](Point n) { captures |= IsInAtari(n); });
        return !captures;
    }

    // A capture frees the captured stone next to p.
    Point captured = 0;
    for (unsigned mask = opposing; mask != 0; mask &= mask - 1) {
        const Point n = OnlyNeighbor(p, mask);
        if (!IsInAtari(n)) continue;
        // The freed point comes on top of a liberty already known, so the block gets two. Two
        // captured stones next to p end here as well, on the second one.
        if (liberty != 0) return false;
        liberty = n;
        captured = n;
    }
    if (captured == 0) return true;
    // The captured block is a single stone, so it frees only the liberty already counted.
    if (Orthogonal(m_neighborWords[captured], Opponent(color)) == 0) return true;
    // A larger captured block frees a second liberty where another of its stones
    // touches one of the joined blocks.
    bool touches = false;
    ForEachStone(*this, captured, [&](Point t) {
        if (t == captured) return;
        ForEachInMask(t, Orthogonal(m_neighborWords[t], color), [&](Point u) {
            for (int i = 0; i < numOwn; ++i) touches |= blockId[u] == ownBlocks[i];
        });
    });
    return !touches;
}

// Suggests the one empty neighbour of p when p is nearly enclosed by own stones and the neighbour
// is less so.
bool PlayoutBoard::CorrectMoveAtLiberty(Point p, StoneColor color, Point* out) const {
    const uint32_t w = m_neighborWords[p];
    const unsigned empties = Orthogonal(w, kEmpty);
    if (std::popcount(empties) != 1) return false;
    const Point liberty = OnlyNeighbor(p, empties);
    const int own = std::popcount(Orthogonal(w, color));
    const int ownAll = OwnAll(w, color);
    // With one side empty, all other orthogonal neighbours must be own: two on the first line,
    // three elsewhere, plus at least one or two own diagonals.
    if (IsOnFirstLine(p) ? (own != 2 || ownAll < 3) : (own != 3 || ownAll < 5)) return false;
    const uint32_t wl = m_neighborWords[liberty];
    // For an interior p with 5 own neighbours, a liberty on the side with 2 scores 2 + 3 = 5 and
    // is refused; with 1 it scores 4 and passes on.
    if (OwnAll(wl, color) + EdgeBonus(liberty) >= ownAll + EdgeBonus(p)) return false;
    if (std::popcount(Orthogonal(wl, color)) > own) return false;
    if (IsSelfAtari(liberty, color)) return false;
    *out = liberty;
    return true;
}

// Looks for a second eye-like point q of the same colour beyond the liberty, and then moves the
// stone to the point between p and q. The colour comes from the stones around p, not from the
// caller.
bool PlayoutBoard::CorrectMoveNearLiberty(Point p, StoneColor, Point* out) const {
    const uint32_t w = m_neighborWords[p];
    const unsigned empties = Orthogonal(w, kEmpty);
    if (std::popcount(empties) != 1) return false;
    const Point liberty = OnlyNeighbor(p, empties);
    const StoneColor color = SingleColorAround(w);
    if (color == kEmpty) return false;
    auto fewOpposingDiagonals = [&](Point x, uint32_t word) {
        const int opposing = OpposingDiagonals(word, color);
        return opposing == 0 || (opposing == 1 && !IsOnFirstLine(x));
    };
    if (!fewOpposingDiagonals(p, w)) return false;
    for (unsigned mask = Orthogonal(m_neighborWords[liberty], kEmpty); mask != 0; mask &= mask - 1) {
        const Point q = OnlyNeighbor(liberty, mask);
        if (q == p) continue;
        const uint32_t wq = m_neighborWords[q];
        if (SingleColorAround(wq) == color && std::popcount(Orthogonal(wq, kEmpty)) <= 2 &&
            fewOpposingDiagonals(q, wq)) {
            *out = liberty;
            return true;
        }
    }
    return false;
}

bool PlayoutBoard::CorrectMoveToOtherLiberty(Point p, StoneColor color, Point* out) const {
    const uint32_t w = m_neighborWords[p];
    const unsigned own = Orthogonal(w, color);
    if (own != 0) {
        // If p is one of two liberties of an own block, the other one is offered unless playing
        // there is self-atari.
        for (unsigned mask = own; mask != 0; mask &= mask - 1) {
            const Point n = OnlyNeighbor(p, mask);
            if (!HasTwoLiberties(n)) continue;
            const Point other = OtherLiberty(n, p);
            if (!IsSelfAtari(other, color)) {
                *out = other;
                return true;
            }
        }
        return false;
    }
    const unsigned empties = Orthogonal(w, kEmpty);
    if (std::popcount(empties) != 1) return false;
    const Point d = OnlyNeighbor(p, empties);
    // One of the two empties is p itself. A point with two empty neighbours cannot be self-atari,
    // so no further test is needed.
    if (std::popcount(Orthogonal(m_neighborWords[d], kEmpty)) < 2) return false;
    *out = d;
    return true;
}
