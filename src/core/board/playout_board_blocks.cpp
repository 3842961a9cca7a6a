// Block and liberty queries of the playout board. Exact liberty questions walk a ring
// only when the pseudo-liberty count leaves them open.

#include "core/board/playout_board.h"
#include "core/board/playout_board_walk.h"

using namespace playout_walk;

namespace {

// The scan is bounded by n because the lists are searched while still being filled, before their
// ending 0 is written.
bool InList(const int16_t* list, int n, int value) {
    for (int i = 0; i < n; ++i)
        if (list[i] == value) return true;
    return false;
}

}  // namespace

// Walks the whole ring, so the cost grows with the block; p may be any stone of it, and block ids
// serve as starting points too.
int PlayoutBoard::BlockSize(Point p) const {
    int n = 0;
    ForEachStone(*this, p, [&](Point) { ++n; });
    return n;
}

void PlayoutBoard::AddBlockToSet(Point p, PointSet& set) const {
    ForEachStone(*this, p, [&](Point s) { set.Add(s); });
}

// The walk's own answer is ignored: returning false only stops it at the first stone that has an
// empty neighbour.
Point PlayoutBoard::GetLiberty(Point p) const {
    Point liberty = kNullPoint;
    AllStones(*this, p, [&](Point s) {
        if (Orthogonal(m_neighborWords[s], kEmpty) == 0) return true;
        liberty = FirstEmptyNeighbor(s);
        return false;
    });
    return liberty;
}

void PlayoutBoard::GetBlockLiberties(Point p, int16_t* list) const {
    PointSet found;
    int n = 0;
    ForEachStone(*this, p, [&](Point s) {
        ForEachInMask(s, Orthogonal(m_neighborWords[s], kEmpty), [&](Point q) {
            // A liberty shared by several stones comes up once per stone; the set keeps it to one
            // entry.
            if (found.Contains(q)) return;
            found.Add(q);
            list[n++] = int16_t(q);
        });
    });
    list[n] = 0;
}

// One liberty touches at most four stones, so a count above 4 proves a second liberty and a count
// of 1 proves there is just one. Only 2 to 4 need the walk: a count of 2 may be two stones sharing
// one point (atari) or one stone with two empty neighbours (not). The block must have a liberty,
// since a count of 0 would also answer true.
bool PlayoutBoard::InAtariWithCount(Point p, int count) const {
    if (count == 1) return true;
    if (count > 4) return false;
    Point liberty = 0;
    return AllStones(*this, p, [&](Point s) {
        const unsigned empties = Orthogonal(m_neighborWords[s], kEmpty);
        if (empties == 0) return true;
        if (std::popcount(empties) != 1) return false;
        const Point q = s + kOrthogonalOffset[std::countr_zero(empties)];
        // 0 is no board point, so it can stand for "none found yet".
        if (liberty == 0) liberty = q;
        return liberty == q;
    });
}

bool PlayoutBoard::IsInAtari(Point p) const { return InAtariWithCount(p, pseudoLiberties[blockId[p]]); }

// True for exactly two liberties. Two points give at most 2 * 4 = 8 pairs, so a higher count means
// a third liberty.
bool PlayoutBoard::HasTwoLiberties(Point p) const {
    const int count = pseudoLiberties[blockId[p]];
    if (count == 1 || count > 8) return false;
    Point first = 0, second = 0;
    const bool fits = AllStones(*this, p, [&](Point s) {
        const unsigned empties = Orthogonal(m_neighborWords[s], kEmpty);
        if (std::popcount(empties) > 2) return false;
        // ForEachInMask cannot be stopped early, so the flag carries the verdict out to the ring
        // walk.
        bool ok = true;
        ForEachInMask(s, empties, [&](Point q) {
            if (q == first || q == second) return;
            if (first == 0) first = q;
            else if (second == 0) second = q;
            else ok = false;
        });
        return ok;
    });
    return fits && second != 0;
}

// True for exactly three liberties, which give between 3 and 12 pairs; a fourth distinct point
// ends the walk.
bool PlayoutBoard::HasThreeLiberties(Point p) const {
    const int count = pseudoLiberties[blockId[p]];
    if (count < 3 || count > 12) return false;
    Point found[3] = {0, 0, 0};
    int n = 0;
    const bool fits = AllStones(*this, p, [&](Point s) {
        bool ok = true;
        ForEachInMask(s, Orthogonal(m_neighborWords[s], kEmpty), [&](Point q) {
            for (int i = 0; i < n; ++i)
                if (found[i] == q) return;
            if (n == 3) ok = false;
            else found[n++] = q;
        });
        return ok;
    });
    return fits && n == 3;
}

Point PlayoutBoard::OtherLiberty(Point p, Point excluded) const {
    Point other = 0;
    AllStones(*this, p, [&](Point s) {
        ForEachInMask(s, Orthogonal(m_neighborWords[s], kEmpty), [&](Point q) {
            // The inner loop runs on after a hit, so the test on other keeps the first one found.
            if (other == 0 && q != excluded) other = q;
        });
        return other == 0;
    });
    return other;
}

// At most four ids can be found, so five entries are enough for the list.
void PlayoutBoard::GetAdjacentBlocks(Point q, StoneColor color, int16_t* list) const {
    int n = 0;
    ForEachInMask(q, Orthogonal(m_neighborWords[q], color), [&](Point s) {
        if (!InList(list, n, blockId[s])) list[n++] = int16_t(blockId[s]);
    });
    list[n] = 0;
}

// The stone must be occupied: an empty point has colour and id 0, which would match any empty
// neighbour of q.
bool PlayoutBoard::IsAdjacentToBlock(Point q, Point stone) const {
    bool adjacent = false;
    const int id = blockId[stone];
    ForEachInMask(q, Orthogonal(m_neighborWords[q], pointColor[stone]), [&](Point s) { adjacent |= blockId[s] == id; });
    return adjacent;
}

bool PlayoutBoard::IsAdjacentToAnyBlock(Point q, const int16_t* list) const {
    for (; *list != 0; ++list)
        if (IsAdjacentToBlock(q, *list)) return true;
    return false;
}

int PlayoutBoard::MergedBlockSize(Point q, StoneColor color, int limit) const {
    int total = 1;
    int16_t seen[4];
    int n = 0;
    for (unsigned mask = Orthogonal(m_neighborWords[q], color); mask != 0; mask &= mask - 1) {
        const int id = blockId[q + kOrthogonalOffset[std::countr_zero(mask)]];
        // A block touching q on two sides must count once.
        if (InList(seen, n, id)) continue;
        seen[n++] = int16_t(id);
        total += BlockSize(id);
        // Past the limit the total is only a lower bound: with limit 5 and neighbours of 5 and 3
        // stones, 1 + 5 = 6 is returned and the second block is never walked.
        if (total > limit) break;
    }
    return total;
}

namespace {

// Calls fn once with the id of every opponent block that touches the block at p.
template <typename Fn>
void ForEachAdjacentOpponentBlock(const PlayoutBoard& board, Point p, Fn fn) {
    // Ids are points themselves, so a point set can record the blocks already reported.
    PointSet seen;
    const StoneColor opponent = Opponent(board.pointColor[p]);
    ForEachStone(board, p, [&](Point s) {
        ForEachInMask(s, Orthogonal(board.Word(s), opponent), [&](Point x) {
            const int id = board.blockId[x];
            if (seen.Contains(id)) return;
            seen.Add(id);
            fn(id);
        });
    });
}

}  // namespace

void PlayoutBoard::GetAdjacentBlocksInAtari(Point p, int16_t* list) const {
    int n = 0;
    ForEachAdjacentOpponentBlock(*this, p, [&](int id) {
        if (IsInAtari(id)) list[n++] = int16_t(id);
    });
    list[n] = 0;
}

int PlayoutBoard::GetAdjacentOpponentBlocks(Point p, int16_t* list) const {
    int n = 0;
    ForEachAdjacentOpponentBlock(*this, p, [&](int id) { list[n++] = int16_t(id); });
    list[n] = 0;
    return n;
}

// The colour test comes first because for an empty point the mask would describe its empty
// neighbours.
bool PlayoutBoard::IsLoneStone(Point p) const {
    const StoneColor color = pointColor[p];
    return color != kEmpty && Orthogonal(m_neighborWords[p], color) == 0;
}

// Works from the colours and stone sets alone, not from rings or counts, so it does not depend on
// those being right.
bool PlayoutBoard::AllBlocksHaveLiberties() const {
    PointSet checked;
    for (const int16_t* p = boardConst->allPoints; *p != 0; ++p) {
        const StoneColor color = pointColor[*p];
        if (color == kEmpty || checked.Contains(*p)) continue;
        PointSet part;
        if (stones[color - 1].ConnectedPartBoundedBy(*p, m_size, stones[Opponent(color) - 1], part)) return false;
        // Marks the whole group, so its other stones are skipped and each group is searched once.
        checked |= part;
    }
    return true;
}
