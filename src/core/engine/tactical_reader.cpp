/*
 * Reads whether a block can be captured by trying moves on the playout board and taking them back,
 * and judges self-atari shapes. ReadBlock sets defender, attacker and target; DefenderMoves and
 * AttackerToMove then alternate through DefenderPlay and AttackerAtari until the target has one
 * liberty with the attacker to move, or three. The move log and the flood fills share the
 * context's one stack, so a fill must leave it as it found it. Scores are the defender's: above 0
 * an escape, below 0 a capture, 0 an overflow or an empty point. A context needs Reset before its
 * first reading.
 */
#include "core/engine/tactical_reader.h"

#include <bit>
#include <cstring>

namespace {

constexpr int kOffsets[4] = {-20, -1, 1, 20};  // the direction bits 0-3 of a neighbour word

// Orthogonal neighbours of a kind: 0 empty, 1 black, 2 white, 3 any stone.
unsigned Neighbours(const PlayoutBoard& board, Point p, int kind) { return (board.Word(p) >> (8 * kind)) & 0xF; }

// Visits the set bits from the lowest: mask 10 (bits 1 and 3) gives p - 1, then p + 20. The mask
// is fixed before the loop, so a neighbour that f removes on the way is still visited.
template <class F>
void ForEachNeighbour(Point p, unsigned mask, F f) {
    for (; mask != 0; mask &= mask - 1) f(p + kOffsets[std::countr_zero(mask)]);
}

// A short list of points inside one reading step. Entries beyond the capacity are
// dropped: a reading then sees fewer candidates, never memory out of bounds.
struct ReadList {
    static constexpr int kCapacity = 160;
    int n = 0;
    int16_t p[kCapacity];

    void Add(Point q) {
        if (n < kCapacity) p[n++] = int16_t(q);
    }
    void AddUnique(Point q) {
        if (!Contains(q)) Add(q);
    }
    bool Contains(Point q) const {
        for (int i = 0; i < n; ++i)
            if (p[i] == q) return true;
        return false;
    }
};

// The reading's moves on the context. A function that makes a move takes it back
// before it answers; after an overflow every level answers at once.
class Reader {
public:
    // The context must already have its board. A Reader holds only references, so a new one goes
    // on with the stack the last one left.
    explicit Reader(ReadingContext& context) : c(context), board(*context.board) {}

    int ReadBlock(Point p, StoneColor toMove, List* moves);
    bool Play(Point p, StoneColor color) { return PlayInContext(p, color, nullptr); }
    void TakeBackLast() { TakeBack(); }

private:
    // ----- The shared stack -----
    bool Push(int value) {
        if (c.count >= c.stackLimit) {
            c.overflow = true;
            return false;
        }
        c.stack[c.count++] = value;
        return true;
    }
    // Asked before a log record is written, so that TakeBack does not meet half a record.
    bool HasRoom(int values) {
        if (c.count + values <= c.stackLimit) return true;
        c.overflow = true;
        return false;
    }

    // A new number makes the older marks stale without clearing the table. After 255 the table is
    // zeroed, since reused numbers would match old marks; 0 is no generation, so cleared entries
    // count as unmarked.
    void NewGeneration() {
        if (c.generation == 255) {
            std::memset(c.marks, 0, sizeof c.marks);
            c.generation = 1;
        } else {
            ++c.generation;
        }
    }
    bool Marked(Point q) const { return c.marks[q] == c.generation; }
    void Mark(Point q) { c.marks[q] = c.generation; }

    // Flood fill of the block at p under the current generation: visit(stone) for every
    // stone. False (and the overflow flag) when the work stack ran out.
    template <class F>
    bool Fill(Point p, F visit) {
        // The caller starts the generation, so visit can mark liberties or enemy stones in it too,
        // and SameBlock can read the marks afterwards.
        const int color = board.pointColor[p];
        const int base = c.count;
        Mark(p);
        if (!Push(p)) return false;
        while (c.count > base) {
            const Point s = c.stack[--c.count];
            visit(s);
            bool ok = true;
            ForEachNeighbour(s, Neighbours(board, s, color), [&](Point n) {
                if (!ok || Marked(n)) return;
                // Marked before it is pushed, so a stone reached from two sides enters the stack
                // once.
                Mark(n);
                ok = Push(n);
            });
            if (!ok) {
                // Drops only this fill's leftovers; the move log below base stays for TakeBack.
                c.count = base;
                return false;
            }
        }
        return true;
    }

    // ----- Block primitives, each a fill of its own generation -----
    int Liberties(Point p, ReadList& out, int limit) {
        // Answers the smaller of the liberty count and limit: seven liberties with limit 3 give 3.
        // The marks make a liberty shared by two stones count once.
        NewGeneration();
        out.n = 0;
        Fill(p, [&](Point s) {
            ForEachNeighbour(s, Neighbours(board, s, 0), [&](Point q) {
                if (Marked(q)) return;
                Mark(q);
                if (out.n < limit) out.Add(q);
            });
        });
        return out.n;
    }
    int NumLiberties(Point p, int limit) {
        ReadList libs;
        return Liberties(p, libs, limit);
    }
    Point FirstLiberty(Point p) {
        ReadList libs;
        return Liberties(p, libs, 1) > 0 ? libs.p[0] : kNullPoint;
    }
    bool SameBlock(Point p, Point q) {
        if (board.pointColor[p] == kEmpty || board.pointColor[p] != board.pointColor[q]) return false;
        NewGeneration();
        Fill(p, [](Point) {});
        return Marked(q);
    }
    int BlockStones(Point p, ReadList& out) {
        NewGeneration();
        out.n = 0;
        Fill(p, [&](Point s) { out.Add(s); });
        return out.n;
    }
    void MarkBlockIntoTarget(Point p) {
        NewGeneration();
        Fill(p, [&](Point s) { c.target.Add(s); });
    }
    // The opposing stones next to the block, each once.
    void AdjacentOpponentStones(Point p, ReadList& out) {
        // Appends to out without emptying it, unlike Liberties and BlockStones; DefenderPlay uses
        // this to gather the neighbours of several joined blocks in one list.
        const int opponent = Opponent(board.pointColor[p]);
        NewGeneration();
        Fill(p, [&](Point s) {
            ForEachNeighbour(s, Neighbours(board, s, opponent), [&](Point q) {
                if (Marked(q)) return;
                Mark(q);
                out.Add(q);
            });
        });
    }
    bool TouchesTarget(Point s) const {
        bool touches = false;
        ForEachNeighbour(s, Neighbours(board, s, 3), [&](Point q) { touches |= c.target.Contains(q); });
        return touches;
    }
    // At least n stones of the block at p touch the target.
    bool TouchesTargetAtLeast(Point p, int n) {
        int touching = 0;
        NewGeneration();
        Fill(p, [&](Point s) { touching += TouchesTarget(s); });
        return touching >= n;
    }
    // Keeps one stone per attacking block that has fewer than two liberties and touches
    // the target; empty points and defender stones go.
    void FilterAttackers(ReadList& list) {
        ReadList kept;
        PointSet covered;
        for (int i = 0; i < list.n && !c.overflow; ++i) {
            const Point x = list.p[i];
            // The list may name several stones of one block; covered lets only the first of them
            // be judged.
            if (board.pointColor[x] != c.attacker || covered.Contains(x)) continue;
            int liberties = 0;
            bool touches = false;
            NewGeneration();
            Fill(x, [&](Point s) {
                covered.Add(s);
                touches |= TouchesTarget(s);
                ForEachNeighbour(s, Neighbours(board, s, 0), [&](Point q) {
                    if (Marked(q)) return;
                    Mark(q);
                    ++liberties;
                });
            });
            if (liberties < 2 && touches) kept.Add(x);
        }
        list = kept;
    }

    // ----- Moves -----
    // Plays p for the colour with captures, logging the move and every captured stone.
    // Refuses an occupied point, a suicide and a recapture that repeats the position.
    bool PlayInContext(Point p, StoneColor color, ReadList* captured) {
        if (captured != nullptr) captured->n = 0;
        if (board.pointColor[p] != kEmpty) return false;
        if (!HasRoom(3)) return false;
        // A log record is -1, the point, the colour, then a point and a colour for each captured
        // stone. It is written before the board changes, so TakeBack can undo the move even when
        // it stops halfway.
        c.stack[c.count++] = -1;
        c.stack[c.count++] = p;
        c.stack[c.count++] = color;
        board.PlaceStone(p, color);
        const StoneColor opponent = Opponent(color);
        int numCaptured = 0;
        bool ok = true;
        ForEachNeighbour(p, Neighbours(board, p, opponent), [&](Point n) {
            // A block that touches p on two sides comes up twice; the second time its point is
            // already empty.
            if (!ok || board.pointColor[n] != opponent) return;
            ReadList stones;
            if (NumLiberties(n, 1) != 0 || c.overflow) {
                ok = !c.overflow;
                return;
            }
            BlockStones(n, stones);
            if (c.overflow || !HasRoom(2 * stones.n)) {
                ok = false;
                return;
            }
            for (int i = 0; i < stones.n; ++i) {
                c.stack[c.count++] = stones.p[i];
                c.stack[c.count++] = opponent;
                board.RemoveStone(stones.p[i], opponent);
                if (captured != nullptr) captured->Add(stones.p[i]);
                ++numCaptured;
            }
        });
        if (!ok) {
            TakeBack();
            return false;
        }
        // Captures are off the board by now, so a capturing stone has an empty neighbour. Without
        // one, the stone stands only by joining a block that still has a liberty. An overflow also
        // ends in false, so callers check c.overflow before taking the move for illegal.
        const bool stands = Neighbours(board, p, 0) != 0 ||
                            (Neighbours(board, p, color) != 0 && NumLiberties(p, 1) != 0 && !c.overflow);
        if (!stands || (numCaptured == 1 && Repeats())) {
            TakeBack();
            return false;
        }
        return true;
    }

    // The last move and the ones before it, in pairs of single-stone captures, bring
    // the position back: a ko recaptured.
    bool Repeats() const {
        // Each move toggles its stone in its colour's set and the captured stone in the other's.
        // Black on 45 taking 46, then White on 46 taking 45, toggles both points twice: both sets
        // are empty and the position has repeated.
        PointSet difference[2];
        int end = c.count;
        for (;;) {
            for (int k = 0; k < 2; ++k) {
                int start = end - 1;
                while (start >= 0 && c.stack[start] != -1) --start;
                // A single-stone capture fills exactly five values: the marker and two pairs. A
                // move of any other length ends the chain.
                if (start < 0 || end - start != 5) return false;
                const Point p = c.stack[start + 1];
                const Point q = c.stack[start + 3];
                difference[c.stack[start + 2] - 1] ^= PointSetOf(p);
                difference[c.stack[start + 4] - 1] ^= PointSetOf(q);
                end = start;
            }
            if (difference[0].IsEmpty() && difference[1].IsEmpty()) return true;
        }
    }
    static PointSet PointSetOf(Point p) {
        PointSet s;
        s.Add(p);
        return s;
    }

    // Takes back the last logged move: stones are removed, emptied points refilled.
    void TakeBack() {
        // Pops from the top, so captured stones go back first and the played stone comes off last.
        // The board tells them apart: an occupied point held the move, an empty one a captured
        // stone.
        while (c.count > 0 && c.stack[c.count - 1] != -1) {
            const Point q = c.stack[c.count - 2];
            const int color = c.stack[c.count - 1];
            c.count -= 2;
            if (board.pointColor[q] != kEmpty) {
                board.RemoveStone(q, board.pointColor[q]);
            } else {
                board.PlaceStone(q, color);
            }
        }
        if (c.count > 0) --c.count;
    }

    static void SetLine(List* moves, Point first) {
        if (moves == nullptr) return;
        moves->Clear();
        moves->Append(first);
    }
    static void ClearLine(List* moves) {
        if (moves != nullptr) moves->Clear();
    }
    static void Prepend(List* moves, Point m) {
        if (moves != nullptr) moves->Prepend(m);
    }

    int DefenderMoves(int d, Point b, const ReadList& attackers, List* moves);
    int DefenderPlay(int d, Point m, Point b, const ReadList& attackers, List* moves);
    int AttackerToMove(int d, int n, Point l1, Point l2, const ReadList& attackers, List* moves);
    int AttackerAtari(int d, Point m, Point l1, Point l2, const ReadList& attackers, List* moves);
    bool IsSnapback(Point p, Point liberty);

    ReadingContext& c;
    PlayoutBoard& board;
};

int Reader::ReadBlock(Point p, StoneColor toMove, List* moves) {
    ClearLine(moves);
    const StoneColor color = board.pointColor[p];
    if (color == kEmpty) return 0;
    c.defender = color;
    c.attacker = Opponent(color);
    ReadList libs;
    const int n = Liberties(p, libs, 3);
    if (c.overflow) return 0;
    // The reading counts three liberties as an escape, whoever is to move, so Liberties need not
    // count further.
    if (n >= 3) return 1000;
    if (n == 0) return -1000;  // only a board that breaks the rules holds such a block
    const Point first = libs.p[0];
    const Point second = n > 1 ? libs.p[1] : kNullPoint;

    c.target.Clear();
    MarkBlockIntoTarget(p);
    ReadList attackers;
    AdjacentOpponentStones(p, attackers);
    // Copied before the filter, which keeps only blocks in atari; the two-liberty case below also
    // wants opposing blocks with two liberties.
    ReadList opposing = attackers;
    FilterAttackers(attackers);
    if (c.overflow) return 0;

    if (toMove == c.defender) {
        if (n == 1) return DefenderMoves(0, first, attackers, moves);
        // With two liberties the defender has time for a quiet move. The candidates are the
        // liberties of opposing blocks with fewer than three, the target's own two and the empty
        // points beside those. Each is played and answered by an inner ReadBlock with the attacker
        // to move, which does not come back to this branch, so the recursion is one level deep.
        ReadList candidates;
        PointSet seenBlocks;
        for (int i = 0; i < opposing.n; ++i) {
            const Point x = opposing.p[i];
            if (seenBlocks.Contains(x)) continue;
            ReadList stones;
            BlockStones(x, stones);
            for (int k = 0; k < stones.n; ++k) seenBlocks.Add(stones.p[k]);
            ReadList xLibs;
            if (Liberties(x, xLibs, 3) < 3) {
                for (int k = 0; k < xLibs.n; ++k) candidates.Add(xLibs.p[k]);
            }
        }
        candidates.Add(first);
        candidates.Add(second);
        ForEachNeighbour(first, Neighbours(board, first, 0), [&](Point q) { candidates.Add(q); });
        ForEachNeighbour(second, Neighbours(board, second, 0), [&](Point q) { candidates.Add(q); });
        if (c.overflow) return 0;
        const StoneColor defender = c.defender;
        const StoneColor attacker = c.attacker;
        for (int i = 0; i < candidates.n; ++i) {
            const Point m = candidates.p[i];
            if (!PlayInContext(m, defender, nullptr)) {
                if (c.overflow) return 0;
                continue;
            }
            const int v = ReadBlock(p, attacker, nullptr);
            TakeBack();
            if (c.overflow) return 0;
            if (v >= 1) {
                SetLine(moves, m);
                return 1000;
            }
        }
        return -1000;
    }
    if (n == 1 && IsSnapback(p, first)) return 1000;
    if (c.overflow) return 0;
    return AttackerToMove(0, n, first, second, attackers, moves);
}

// A lone stone counts as escaped when the block that takes it has at least two stones and only one
// liberty left, because it can be retaken at once. A capturer of one stone is excluded: that is a
// ko.
bool Reader::IsSnapback(Point p, Point liberty) {
    if (Neighbours(board, p, board.pointColor[p]) != 0) return false;
    ReadList captured;
    if (!PlayInContext(liberty, c.attacker, &captured)) return false;
    ReadList stones;
    const bool snap = NumLiberties(liberty, 2) == 1 && BlockStones(liberty, stones) > 1;
    TakeBack();
    return snap && !c.overflow;
}

// The target's last liberty is b. Captures of attackers in atari are tried first, then the
// extension at b, and the first positive score ends the search. When all fail, the extension and
// the last capture tried are compared and the higher score is returned, the one where the target
// is taken later.
int Reader::DefenderMoves(int d, Point b, const ReadList& attackers, List* moves) {
    bool tried = false;
    int lastCapture = 0;
    List captureLine;
    for (int i = 0; i < attackers.n; ++i) {
        const Point x = attackers.p[i];
        if (board.pointColor[x] == kEmpty) continue;
        const Point y = FirstLiberty(x);
        if (c.overflow) return 0;
        // Removing a block with three stones against the target opens three liberties, so the
        // escape is scored without playing it out.
        if (TouchesTargetAtLeast(x, 3)) {
            SetLine(moves, y);
            return 1000 - d;
        }
        // A capture at b is left to the extension below, which plays the same point.
        if (y == b || y == kNullPoint) continue;
        const int v = DefenderPlay(d, y, b, attackers, moves);
        if (c.overflow) return 0;
        if (v > 0) return v;
        tried = true;
        lastCapture = v;
        // Saved because the extension writes its own line into moves.
        if (moves != nullptr) captureLine = *moves;
    }
    const int e = DefenderPlay(d, b, b, attackers, moves);
    if (c.overflow) return 0;
    if (!tried || e > lastCapture) return e;
    if (moves != nullptr) *moves = captureLine;
    return lastCapture;
}

// Plays m, the extension at b or a capture elsewhere, works out the target's new liberties and
// passes them to AttackerToMove one level deeper. A refused move scores d - 1000, as a capture of
// the target. The target may grow for the deeper reading, so each way out restores savedTarget.
int Reader::DefenderPlay(int d, Point m, Point b, const ReadList& attackers, List* moves) {
    ClearLine(moves);
    const PointSet savedTarget = c.target;
    ReadList newAttackers = attackers;
    ReadList collected;
    const bool extension = m == b;
    if (extension) {
        // Blocks that the extension connects join the target with their liberties and enemies.
        // This is done before the move, while they are still separate, so each fill covers only
        // the added block.
        ForEachNeighbour(m, Neighbours(board, m, c.defender), [&](Point n) {
            if (c.target.Contains(n)) return;
            MarkBlockIntoTarget(n);
            AdjacentOpponentStones(n, newAttackers);
            ReadList libs;
            Liberties(n, libs, ReadList::kCapacity);
            for (int i = 0; i < libs.n; ++i) collected.Add(libs.p[i]);
        });
        c.target.Add(m);
    }
    ReadList captured;
    if (c.overflow || !PlayInContext(m, c.defender, &captured)) {
        c.target = savedTarget;
        return c.overflow ? 0 : d - 1000;
    }
    ReadList libs;
    if (extension) {
        ForEachNeighbour(m, Neighbours(board, m, 0), [&](Point q) { libs.AddUnique(q); });
        // The collected points still include m, a liberty of each joined block before the move;
        // the test for an empty point drops it.
        for (int i = 0; i < collected.n; ++i)
            if (board.pointColor[collected.p[i]] == kEmpty) libs.AddUnique(collected.p[i]);
    } else {
        // A capture away from b is not next to the target, whose only liberty is b, so its stone
        // brings no liberties. Only b and the captured points beside the target count.
        libs.Add(b);
    }
    for (int i = 0; i < captured.n; ++i)
        if (TouchesTarget(captured.p[i])) libs.AddUnique(captured.p[i]);
    if (libs.n == 0) {
        TakeBack();
        c.target = savedTarget;
        return d - 1000;
    }
    // 3 stands for three or more; AttackerToMove does not look at the liberties then.
    const int n = libs.n > 2 ? 3 : libs.n;
    // The new stone takes a liberty from the attacking blocks beside it and may put them in atari,
    // so they are offered to the filter too.
    ForEachNeighbour(m, Neighbours(board, m, c.attacker), [&](Point q) { newAttackers.Add(q); });
    FilterAttackers(newAttackers);
    int v = 0;
    if (!c.overflow) {
        v = AttackerToMove(d + 1, n, libs.p[0], n > 1 ? libs.p[1] : kNullPoint, newAttackers, moves);
        Prepend(moves, m);
    }
    TakeBack();
    c.target = savedTarget;
    return c.overflow ? 0 : v;
}

// Scores carry the depth so that a quicker result weighs more. An atari at depth 0 answered by an
// extension comes back here at depth 2: one liberty gives 2 - 1000 = -998, three give 1000 - 2 =
// 998. The attacker wants the lowest score, hence the quickest capture.
int Reader::AttackerToMove(int d, int n, Point l1, Point l2, const ReadList& attackers, List* moves) {
    if (n == 1) {
        SetLine(moves, l1);
        return d - 1000;
    }
    if (n >= 3) {
        ClearLine(moves);
        return 1000 - d;
    }
    const int e1 = std::popcount(Neighbours(board, l1, 0));
    const int e2 = std::popcount(Neighbours(board, l2, 0));
    const Point a = e2 > e1 ? l2 : l1;
    const Point z = a == l1 ? l2 : l1;
    const bool adjacent = a - z == 1 || z - a == 1 || a - z == 20 || z - a == 20;
    // If the defender got a, its three empty neighbours would be three liberties, so the attacker
    // has no other try. The stone captures nothing: its fourth neighbour is the target, which
    // still has z. It is placed without a log record and so must be removed by hand, not by
    // TakeBack.
    if (std::popcount(Neighbours(board, a, 0)) == 3 && !adjacent) {
        const StoneColor attacker = c.attacker;
        board.PlaceStone(a, attacker);
        const int v = DefenderMoves(d + 1, z, attackers, moves);
        board.RemoveStone(a, attacker);
        if (c.overflow) return 0;
        Prepend(moves, a);
        return v;
    }
    Point first = a;
    Point other = z;
    // When the first attacker's last liberty is z, playing z connects it before the defender can
    // capture it, so that atari is read first.
    if (attackers.n > 0 && FirstLiberty(attackers.p[0]) == z) {
        first = z;
        other = a;
    }
    if (c.overflow) return 0;
    const int s1 = AttackerAtari(d, first, l1, l2, attackers, moves);
    // A negative score is already a capture, so the second atari is not read.
    if (c.overflow || s1 < 0) return c.overflow ? 0 : s1;
    List firstLine;
    if (moves != nullptr) firstLine = *moves;
    const int s2 = AttackerAtari(d, other, l1, l2, attackers, moves);
    if (c.overflow) return 0;
    if (s2 < s1) return s2;
    if (moves != nullptr) *moves = firstLine;
    return s1;
}

// Takes one of the two liberties and leaves the other as the defender's last. A move that cannot
// be played scores as an escape, 1000 - d.
int Reader::AttackerAtari(int d, Point m, Point l1, Point l2, const ReadList& attackers, List* moves) {
    ClearLine(moves);
    ReadList captured;
    if (!PlayInContext(m, c.attacker, &captured)) return c.overflow ? 0 : 1000 - d;
    ReadList newAttackers;
    // DefenderMoves expects attackers with a single liberty. The block of m is listed if it is in
    // atari; older attackers joined to it are left out as the same block, and after a capture
    // those that gained liberties are dropped.
    if (NumLiberties(m, 2) < 2) newAttackers.Add(m);
    for (int i = 0; i < attackers.n && !c.overflow; ++i) {
        const Point x = attackers.p[i];
        if (SameBlock(x, m)) continue;
        if (captured.n > 0 && (board.pointColor[x] == kEmpty || NumLiberties(x, 2) != 1)) continue;
        newAttackers.Add(x);
    }
    int v = 0;
    if (!c.overflow) {
        v = DefenderMoves(d + 1, m != l1 ? l1 : l2, newAttackers, moves);
        Prepend(moves, m);
    }
    TakeBack();
    return c.overflow ? 0 : v;
}

// ----- Shapes -----

bool IsKillingShape(const PointSet& set, int stones) {
    // Four stones pass as a square or a T, but not as a row. Five need a square among them, so a
    // cross fails; six need a square and a stone with four neighbours.
    switch (stones) {
        case 4:
            return HasSquare(set) || MaxNeighbourCount(set) == 3;
        case 5:
            return HasSquare(set);
        case 6:
            return MaxNeighbourCount(set) >= 4 && HasSquare(set);
        default:
            return false;
    }
}

// p plus the stones of the colour's blocks next to p.
PointSet ShapeAt(const PlayoutBoard& board, StoneColor color, Point p) {
    PointSet set;
    set.Add(p);
    ForEachNeighbour(p, Neighbours(board, p, color), [&](Point n) {
        // Two neighbours of p may belong to one block, which then needs adding only once.
        if (!set.Contains(n)) board.AddBlockToSet(n, set);
    });
    return set;
}

}  // namespace

// Leaves stackLimit alone, so a caller that wants its own limit sets it as a separate step.
void ReadingContext::Reset(PlayoutBoard& readBoard) {
    board = &readBoard;
    count = 0;
    overflow = false;
    size = readBoard.BoardSize();
    generation = 1;
    std::memset(marks, 0, sizeof marks);
    defender = 0;
    attacker = 0;
    target.Clear();
}

// One context per thread keeps the stack and marks of parallel readings apart. It is reused, so
// the last reading's state stays in it until Reset.
ReadingContext& ThreadReadingContext() {
    // Plain data: a thread's context needs no construction or clean-up at thread end.
    static thread_local ReadingContext context;
    return context;
}

int ReadBlock(ReadingContext& context, Point p, StoneColor toMove, List* moves) {
    return Reader(context).ReadBlock(p, toMove, moves);
}

bool PlayInContext(ReadingContext& context, Point p, StoneColor color) { return Reader(context).Play(p, color); }

void TakeBackInContext(ReadingContext& context) { Reader(context).TakeBackLast(); }

// Running out of stack answers false, just like an escape, so true means that a capture was read
// to its end. The board is changed during the reading and then restored, so nothing else may use
// it meanwhile.
bool IsCapturedByReadingWithStackLimit(PlayoutBoard& board, Point p, StoneColor toMove, int stackLimit) {
    ReadingContext& context = ThreadReadingContext();
    context.Reset(board);
    context.stackLimit = stackLimit < ReadingContext::kStackSize ? stackLimit : ReadingContext::kStackSize;
    const int score = ReadBlock(context, p, toMove, nullptr);
    const bool overflow = context.overflow;
    if (overflow) {
        // Every level took its own moves back on the way out; nothing may stay behind.
        while (context.count > 0) {
            // Values come off in the reverse of the order PlayInContext wrote them: the colour,
            // then its point, with the markers skipped.
            const int q = context.stack[--context.count];
            if (q == -1) continue;
            const int color = q;
            const Point point = context.stack[--context.count];
            if (board.pointColor[point] != kEmpty) {
                board.RemoveStone(point, board.pointColor[point]);
            } else {
                board.PlaceStone(point, color);
            }
        }
    }
    // The context outlives this call, so a small limit must not carry over to the next reading.
    context.stackLimit = ReadingContext::kStackSize;
    return !overflow && score < 0;
}

bool IsCapturedByReading(PlayoutBoard& board, Point p, StoneColor toMove) {
    return IsCapturedByReadingWithStackLimit(board, p, toMove, ReadingContext::kStackSize);
}

// Decides by the size of the block the move would form. One or two stones are acceptable; three
// are bad only when an opposing block next to p has an eye among its liberties; four to six are
// bad unless they form a killing shape; seven or more are bad. A row of four is thus bad, a square
// of four is not.
bool IsBadSelfAtari(const PlayoutBoard& board, StoneColor color, Point p) {
    if (!board.IsSelfAtari(p, color)) return false;
    const int s = board.MergedBlockSize(p, color, 7);
    if (s <= 2) return false;
    if (s == 3) {
        const StoneColor opponent = Opponent(color);
        bool eye = false;
        ForEachNeighbour(p, Neighbours(board, p, opponent), [&](Point n) {
            if (eye) return;
            // The list ends with a 0, which takes the extra slot.
            int16_t libs[kPointTableSize + 1];
            board.GetBlockLiberties(n, libs);
            for (const int16_t* q = libs; *q != 0 && !eye; ++q) eye = board.IsEye(*q, opponent);
        });
        return eye;
    }
    if (s >= 7) return true;
    return !IsKillingShape(ShapeAt(board, color, p), s);
}

// Looks at size and shape only, with no test for self-atari; three stones pass here without the
// eye check of IsBadSelfAtari.
bool IsNakadeShapeOrSmall(const PlayoutBoard& board, StoneColor color, Point p) {
    const int s = board.MergedBlockSize(p, color, 7);
    if (s <= 3) return true;
    if (s >= 7) return false;
    return IsKillingShape(ShapeAt(board, color, p), s);
}

bool HasSquare(const PointSet& set) {
    for (int i = 0; i < PointSet::kWordCount; ++i) {
        for (uint32_t w = set.m_words[i]; w != 0; w &= w - 1) {
            const Point e = 32 * i + std::countr_zero(w);
            // Takes e as the square's lowest point: 45 needs 46, 65 and 66. Testing e + 21 first
            // limits the lookups to squares that end on the board.
            if (IsOnBoard(e + 21, 19) && set.Contains(e + 1) && set.Contains(e + 20) && set.Contains(e + 21))
                return true;
        }
    }
    return false;
}

// A row of three gives 2, a T of four 3, a cross 4, an empty set 0.
int MaxNeighbourCount(const PointSet& set) {
    int best = 0;
    for (int i = 0; i < PointSet::kWordCount; ++i) {
        for (uint32_t w = set.m_words[i]; w != 0; w &= w - 1) {
            const Point e = 32 * i + std::countr_zero(w);
            int n = 0;
            // The range test comes before Contains, since the offsets can lead outside the table.
            for (int d : kOffsets) n += e + d >= 0 && e + d < 384 && set.Contains(e + d);
            if (n > best) best = n;
        }
    }
    return best;
}
