// The chain of move generators of a playout and the tests they share. Each generator
// builds a point or a short inline list around the last move, plays its choice, and
// records its reason when the board accepts it; the random generator always ends with a
// move or a pass. Own and opponent are relative to the colour to move.

#include <array>
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "gen2/go_const.h"
#include "gen2/mc_simulator.h"
#include "gen2/pmc_random.h"

namespace Gen2 {

namespace {

// The stones of a colour among the eight neighbours.
int64_t allOfColor(const BitBoard& board, GoPoint p, BlackWhite color) {
    return popCountTable[(board.nbBits[p] >> Neighbors::colorShift(color, 8)) & 0xFF];
}

int64_t orthogonalOnBoard(const BitBoard& board, GoPoint p) {
    const uint32_t word = board.nbBits[p];
    return board.bitsIn((word | (word >> 24)) & 15);
}

// No empty and no opponent orthogonal neighbour, and few enough opponent diagonals: one
// is allowed in the centre only.
bool enclosedLikeAnEye(const BitBoard& board, GoPoint p, BlackWhite owner) {
    if (int(board.emptyNeighbors(p) != 0) | int(board.colorNeighbors(p, opponent(owner)) != 0)) return false;
    const int64_t d = board.numDiagonalNeighbors(p, opponent(owner));
    return (d == 0) | ((d == 1) & board.isCenterPoint(p));
}

// Orthogonal stones of exactly one colour, which the answer names.
std::optional<BlackWhite> singleOrthogonalColor(const BitBoard& board, GoPoint p) {
    const bool black = board.colorNeighbors(p, BlackWhite::black) != 0;
    const bool white = board.colorNeighbors(p, BlackWhite::white) != 0;
    if (black == white) return std::nullopt;
    return black ? BlackWhite::black : BlackWhite::white;
}

// An own-eye-like test with the other colour's diagonals: 0, or 1 in the centre.
bool fewOtherDiagonals(const BitBoard& board, GoPoint p, BlackWhite x) {
    const int64_t d = board.numDiagonalNeighbors(p, opponent(x));
    return d == 0 || (d == 1 && board.isCenterPoint(p));
}

// For each byte value and rank k, the position of its set bit of rank k (from 0).
constexpr auto kSelectInByte = [] {
    std::array<std::array<uint8_t, 8>, 256> table{};
    for (int byte = 0; byte < 256; ++byte) {
        int rank = 0;
        for (int bit = 0; bit < 8; ++bit)
            if (byte & (1 << bit)) table[size_t(byte)][size_t(rank++)] = uint8_t(bit);
    }
    return table;
}();

// The set bit of rank k (from 0) of a word with more than k bits set: the half, quarter
// and byte holding it are chosen by counting bits and masking, without branches on the
// data (a random rank would mispredict them half the time).
inline int64_t selectInWord(uint64_t word, int64_t k) {
    int64_t base = 0;
    for (const int half : {32, 16, 8}) {
        const int64_t low = std::popcount(word & ((uint64_t(1) << half) - 1));
        const int64_t above = -int64_t(k >= low);  // all ones or zero
        k -= low & above;
        const int shift = half & int(above);
        word >>= shift;
        base += shift;
    }
    return base + kSelectInByte[word & 0xFF][size_t(k)];
}

// The member of rank k (from 0) in ascending order, as bitset_nthSetBit answers it: the
// word is the number of whole words whose members all rank at or below k.
int64_t nthMember(const Bitset& set, int64_t k) {
    int64_t word = 0;
    int64_t before = 0;  // members in the words before that word
    int64_t through = 0;
    for (int i = 0; i < numWords; ++i) {
        through += std::popcount(set.w[i]);
        const int64_t past = -int64_t(through <= k);
        word -= past;
        before = (through & past) | (before & ~past);
    }
    if (word >= numWords) {
        std::fputs("PointSet.randomChoice logic error\n", stderr);
        std::abort();
    }
    return 64 * word + selectInWord(set.w[word], k - before);
}

// Whether play would refuse a stone of the colour at an empty point without empty
// neighbours: the ko point, or suicide. The board is left as it was.
bool refuses(BitBoard& board, GoPoint p, BlackWhite color) {
    if (p == board.koPoint) return true;
    if (board.isSuicide(p, color)) return true;
    board.undoSuicideTest(p);
    return false;
}

}  // namespace

GoPoint SmallFixedArray::randomElement() const { return GoPoint(array[PMC_RandomGenerator::randomIndex(count)]); }

// ----- Tests -----

GoPoint nakadePoint(const BitBoard& board, GoPoint last, BlackWhite color) {
    for (GoPoint e : NeighborSequence{last, board.emptyNeighbors(last)}) {
        if (int(board.colorNeighbors(e, color) != 0) | int(board.emptyNeighbors(e) == 0)) continue;
        const GoPoint v = board.bitsIn(board.emptyNeighbors(e)) == 1 ? board.firstEmptyNeighbor(e) : e;
        if (board.bitsIn(board.emptyNeighbors(v)) < 2) continue;
        for (GoPoint w : NeighborSequence{v, board.emptyNeighbors(v)}) {
            if (int(board.bitsIn(board.emptyNeighbors(w)) != 1) | int(board.colorNeighbors(w, color) != 0)) return GoPoint(0);
        }
        return v;
    }
    return GoPoint(0);
}

GoPoint fillBoardPoint(int64_t draws, const BitBoard& board) {
    for (int64_t i = 0; i < draws; ++i) {
        const GoPoint v(PMC_RandomGenerator::randomIndex(maxPoint));
        // Eight neighbours on the board make v a board point (the words of other indices
        // are 0), so one test decides.
        if (int((board.nbBits[v] & 0xFF) == 0xFF) & int(board.isEmptyAt(v))) return v;
    }
    return GoPoint(0);
}

void LastMoveBlocks::compute(const BitBoard& board, GoPoint move, BlackWhite anchorColor) {
    last = move;
    ofLast = board.isEmptyAt(move) ? BlockLiberties{} : board.blockLiberties(move);
    numAnchors = 0;
    anchorsInAtari = 0;
    anchorsWithTwo = 0;
    anchors[0] = anchors[1] = anchors[2] = GoPoint(0);
    for (GoPoint q : NeighborSequence{move, board.colorNeighbors(move, anchorColor)}) {
        const GoPoint anchor = board.block[q];
        // At most three anchors before this one; unused entries hold 0, never an anchor.
        if (int(anchor == anchors[0]) | int(anchor == anchors[1]) | int(anchor == anchors[2])) continue;
        anchors[numAnchors] = anchor;
        ofAnchor[numAnchors] = board.blockLiberties(anchor);
        anchorsInAtari |= uint32_t(ofAnchor[numAnchors].count <= 1) << numAnchors;
        anchorsWithTwo |= uint32_t(ofAnchor[numAnchors].count == 2) << numAnchors;
        ++numAnchors;
    }
}

SmallFixedArray atariResponseCandidates(const BitBoard& board, GoPoint last, BlackWhite color) {
    LastMoveBlocks blocks;
    blocks.compute(board, last, color);
    return atariResponseCandidates(board, blocks, color);
}

SmallFixedArray atariResponseCandidates(const BitBoard& board, const LastMoveBlocks& blocks, BlackWhite color) {
    SmallFixedArray list;
    for (uint32_t mask = blocks.anchorsInAtari; mask != 0; mask &= mask - 1) {
        const int i = std::countr_zero(mask);
        const GoPoint anchor = blocks.anchors[i];
        const GoPoint escape = blocks.ofAnchor[i].first;
        if (escape.pt == 0) continue;
        if (!board.isSelfAtari(escape, color)) {
            list.append(escape.pt);
            continue;
        }
        const SmallFixedArray inAtari = board.adjacentBlocksInAtari(anchor);
        for (int64_t k = 0; k < inAtari.count; ++k) {
            const GoPoint l = board.firstLiberty(inAtari.at(k));
            if (l.pt != 0 && l != escape && !board.isSelfAtari(l, color)) list.append(l.pt);
        }
    }
    return list;
}

bool gainsLiberties(const BitBoard& board, GoPoint last, GoPoint u) {
    GoPoint first(0);
    auto take = [&](GoPoint x) {  // true at the second distinct point
        if (first.pt == 0) {
            first = x;
            return false;
        }
        return x != first;
    };
    for (GoPoint x : NeighborSequence{u, board.emptyNeighbors(u)})
        if (!board.isAdjacentToBlock(x, last) && take(x)) return true;
    const GoPoint own = board.block[last];
    ArrayFour seen;
    for (GoPoint q : NeighborSequence{u, board.colorNeighbors(u, board.colorAt(last))}) {
        const GoPoint anchor = board.block[q];
        if (anchor == own || seen.contains(anchor.pt)) continue;
        seen.append(anchor.pt);
        // Repeated liberties are harmless here (take counts distinct points), so the
        // stones' empty neighbours stand for the block's liberties without marking them.
        for (GoPoint s : board.stones(anchor)) {
            for (GoPoint l : NeighborSequence{s, board.emptyNeighbors(s)})
                if (l != u && !board.isAdjacentToBlock(l, last) && take(l)) return true;
        }
    }
    return false;
}

bool isOwnEye(const BitBoard& board, GoPoint p, BlackWhite color) { return enclosedLikeAnEye(board, p, color); }

SmallFixedArray lowLibResponseCandidates(const BitBoard& board, GoPoint last, BlackWhite color) {
    LastMoveBlocks blocks;
    blocks.compute(board, last, color);
    return lowLibResponseCandidates(board, blocks, color);
}

SmallFixedArray lowLibResponseCandidates(const BitBoard& board, const LastMoveBlocks& blocks, BlackWhite color) {
    SmallFixedArray list;
    const BlackWhite opp = opponent(color);
    const GoPoint last = blocks.last;
    if (blocks.ofLast.count == 2) {
        for (GoPoint u : {blocks.ofLast.first, blocks.ofLast.second}) {
            if (isOwnEye(board, u, color) || !gainsLiberties(board, last, u)) continue;
            if (!board.isSelfAtari(u, color)) list.append(u.pt);
        }
    }
    for (uint32_t mask = blocks.anchorsWithTwo; mask != 0; mask &= mask - 1) {
        const int i = std::countr_zero(mask);
        for (GoPoint o : {blocks.ofAnchor[i].first, blocks.ofAnchor[i].second}) {
            if (board.emptyNeighbors(o) == 0 && board.colorNeighbors(o, opp) == 0) {
                // Enclosed by own stones and the edge: worth filling only when the opponent
                // could make it false.
                const int64_t d = board.numDiagonalNeighbors(o, opp);
                if (d == 0 || (d == 1 && board.isCenterPoint(o))) continue;
            }
            if (!board.isSelfAtari(o, color)) list.append(o.pt);
        }
    }
    return list;
}

SmallFixedArray captureCandidates(const BitBoard& board, const BlocksInAtari& blocks, BlackWhite color) {
    SmallFixedArray list;
    const EmptyBlackWhite target = stoneOf(opponent(color));
    uint32_t nonEmpty = 0;  // the words holding members, found without a branch
    for (int i = 0; i < numWords; ++i) nonEmpty |= uint32_t(blocks.blocksInAtari.bits.w[i] != 0) << i;
    for (; nonEmpty != 0; nonEmpty &= nonEmpty - 1) {
        const int i = std::countr_zero(nonEmpty);
        for (uint64_t word = blocks.blocksInAtari.bits.w[i]; word != 0; word &= word - 1) {
            const GoPoint a(64 * i + std::countr_zero(word));
            if (board.b[a] != target) continue;
            const GoPoint l = board.firstLiberty(a);
            if (l.pt != 0 && !list.contains(l.pt)) list.append(l.pt);
        }
    }
    return list;
}

std::pair<bool, BlackWhite> isEyeOfEither(const BitBoard& board, GoPoint p) {
    const std::optional<BlackWhite> x = singleOrthogonalColor(board, p);
    if (!x || board.bitsIn(board.emptyNeighbors(p)) > 2) return {false, BlackWhite::black};
    return {fewOtherDiagonals(board, p, *x), *x};
}

bool containsSquare(const PointSet& set, int64_t boardSize) {
    for (GoPoint l : set.members()) {
        if ((l.pt + 20) % 20 < boardSize && l.pt + 21 <= 21 * boardSize - 20 && set.contains(GoPoint(l.pt + 21)) &&
            set.contains(GoPoint(l.pt + 1)) && set.contains(GoPoint(l.pt + 20)))
            return true;
    }
    return false;
}

int64_t maxAdjacency(const PointSet& set) {
    int64_t best = 0;
    for (GoPoint f : set.members()) {
        int64_t n = 0;
        for (GoPoint m : set.members()) {
            const int64_t d = f.pt > m.pt ? f.pt - m.pt : m.pt - f.pt;
            if (d == 1 || d == 20) ++n;
        }
        if (n > best) best = n;
    }
    return best;
}

bool isBadSelfAtari(const BitBoard& board, BlackWhite color, GoPoint p) {
    if (!board.isSelfAtari(p, color)) return false;
    const int64_t w = board.mergedBlockSize(p, color, 7);
    if (w < 3) return false;
    if (w > 6) return true;
    if (w == 3) {
        // Three stones thrown in are refused when the opponent already has an eye.
        // Any liberty will do, so the stones' empty neighbours are read without marking.
        for (GoPoint anchor : BitBoard::NeighborBlockSequence{&board, p, opponent(color)}) {
            for (GoPoint s : board.stones(anchor)) {
                for (GoPoint f : NeighborSequence{s, board.emptyNeighbors(s)}) {
                    if (board.emptyNeighbors(f) != 0 || board.colorNeighbors(f, color) != 0) continue;
                    const int64_t d = board.numDiagonalNeighbors(f, color);
                    if (d == 0 || (d == 1 && board.isCenterPoint(f))) return true;
                }
            }
        }
        return false;
    }
    PointSet shape(board.boardSize);
    shape.insert(p);
    for (GoPoint anchor : BitBoard::NeighborBlockSequence{&board, p, color})
        for (GoPoint s : board.stones(anchor)) shape.insert(s);
    const int64_t k = shape.count();
    if (k >= 1 && k <= 3) return false;
    if (k == 4) return !(containsSquare(shape, board.boardSize) || maxAdjacency(shape) == 3);
    if (k == 5) return !containsSquare(shape, board.boardSize);
    if (k == 6) return maxAdjacency(shape) < 4 ? true : !containsSquare(shape, board.boardSize);
    return true;
}

std::optional<GoPoint> moveToOpenNeighbor(const BitBoard& board, GoPoint p, BlackWhite color) {
    if (board.bitsIn(board.emptyNeighbors(p)) != 1) return std::nullopt;
    const GoPoint q = board.firstEmptyNeighbor(p);
    auto own = [&](GoPoint x) { return board.bitsIn(board.colorNeighbors(x, color)); };
    auto border = [&](GoPoint x) -> int64_t {
        const int64_t directions = orthogonalOnBoard(board, x);
        return directions == 4 ? 0 : directions == 3 ? 3 : 5;
    };
    const int64_t allP = allOfColor(board, p, color);
    if (board.isCenterPoint(p) ? !(own(p) == 3 && allP >= 5) : !(own(p) == 2 && allP >= 3)) return std::nullopt;
    if (allOfColor(board, q, color) + border(q) >= allP + border(p)) return std::nullopt;
    if (own(p) < own(q) || board.isSelfAtari(q, color)) return std::nullopt;
    return q;
}

std::optional<GoPoint> vitalPointOfThree(const BitBoard& board, GoPoint p) {
    if (board.bitsIn(board.emptyNeighbors(p)) != 1) return std::nullopt;
    const GoPoint q = board.firstEmptyNeighbor(p);
    const std::optional<BlackWhite> x = singleOrthogonalColor(board, p);
    if (!x || !fewOtherDiagonals(board, p, *x)) return std::nullopt;
    for (GoPoint r : NeighborSequence{q, board.emptyNeighbors(q)}) {
        if (r == p) continue;
        const std::optional<BlackWhite> y = singleOrthogonalColor(board, r);
        if (!y || board.bitsIn(board.emptyNeighbors(r)) > 2 || !fewOtherDiagonals(board, r, *y)) continue;
        if (*y == *x) return q;
    }
    return std::nullopt;
}

// ----- Generators -----

bool MCSimulator::tryPlay(GoPoint p, BlackWhite color, MCMoveReason reason) {
    if (!board->play(p, color, false)) return false;
    moveReason = reason;
    return true;
}

std::optional<GoPoint> MCSimulator::nakadeMove(GoPoint last, BlackWhite color) {
    const GoPoint p = nakadePoint(*board, last, color);
    if (p.pt != 0 && tryPlay(p, color, MCMoveReason::nakade)) return p;
    return std::nullopt;
}

std::optional<GoPoint> MCSimulator::selfAtariResponseMove(GoPoint last, BlackWhite color) {
    LastMoveBlocks blocks;
    blocks.compute(*board, last, color);
    return selfAtariResponseMove(blocks, color);
}

std::optional<GoPoint> MCSimulator::selfAtariResponseMove(const LastMoveBlocks& blocks, BlackWhite color) {
    if (blocks.ofLast.count > 1) return std::nullopt;  // the last stone is not in atari
    const GoPoint l = blocks.ofLast.first;
    if (l.pt != 0 && !board->isSelfAtari(l, color) && tryPlay(l, color, MCMoveReason::selfAtariResponse)) return l;
    return std::nullopt;
}

std::optional<GoPoint> MCSimulator::fillBoardMove(int64_t draws, BlackWhite color) {
    const GoPoint p = fillBoardPoint(draws, *board);
    if (p.pt != 0 && tryPlay(p, color, MCMoveReason::fillBoard)) return p;
    return std::nullopt;
}

std::optional<GoPoint> MCSimulator::atariResponseMove(GoPoint last, BlackWhite color) {
    LastMoveBlocks blocks;
    blocks.compute(*board, last, color);
    return atariResponseMove(blocks, color);
}

std::optional<GoPoint> MCSimulator::atariResponseMove(const LastMoveBlocks& blocks, BlackWhite color) {
    SmallFixedArray list = atariResponseCandidates(*board, blocks, color);
    if (list.isEmpty()) return std::nullopt;
    const GoPoint p = list.randomElement();
    if (tryPlay(p, color, MCMoveReason::atariResponse)) return p;
    list.remove(p.pt);  // one attempt only
    return std::nullopt;
}

std::optional<GoPoint> MCSimulator::lowLibResponseMove(GoPoint last, BlackWhite color) {
    LastMoveBlocks blocks;
    blocks.compute(*board, last, color);
    return lowLibResponseMove(blocks, color);
}

std::optional<GoPoint> MCSimulator::lowLibResponseMove(const LastMoveBlocks& blocks, BlackWhite color) {
    SmallFixedArray list = lowLibResponseCandidates(*board, blocks, color);
    if (list.isEmpty()) return std::nullopt;
    const GoPoint p = list.randomElement();
    if (tryPlay(p, color, MCMoveReason::lowLibResponse)) return p;
    list.remove(p.pt);
    return std::nullopt;
}

std::optional<GoPoint> MCSimulator::patternMove(GoPoint last, BlackWhite color) {
    SmallFixedArray list = patterns.matches(*board, last, color);
    const BlackWhite opp = opponent(color);
    while (!list.isEmpty()) {
        const GoPoint p = list.randomElement();
        bool tried = false;
        if (!board->isSelfAtari(p, color)) {
            if (board->emptyNeighbors(p) != 0 || board->colorNeighbors(p, opp) != 0) {
                tried = true;
            } else {
                // Enclosed: one more opponent diagonal is asked for than an eye allows.
                const int64_t d = board->numDiagonalNeighbors(p, opp);
                tried = d >= 3 || (d == 2 && !board->isCenterPoint(p));
            }
        }
        if (tried && tryPlay(p, color, MCMoveReason::pattern)) return p;
        list.remove(p.pt);
    }
    return std::nullopt;
}

std::optional<GoPoint> MCSimulator::captureMove(BlackWhite color) {
    blocksInAtari.refresh(*board);
    SmallFixedArray list = captureCandidates(*board, blocksInAtari, color);
    while (!list.isEmpty()) {
        const GoPoint p = list.randomElement();
        if (!board->isSelfAtari(p, color) && tryPlay(p, color, MCMoveReason::capture)) return p;
        list.remove(p.pt);
    }
    return std::nullopt;
}

GoPoint MCSimulator::randomTarget(GoPoint p, BlackWhite color) {
    if (policy.restrictMovesLine1 && (board->nbBits[p] >> 24) == 0 && !board->isCenterPoint(p)) {
        const GoPoint q(p.pt + GoConst::all()[size_t(board->boardSize)].inwardOffset(p));
        if ((board->nbBits[q] >> 24) == 0) return GoPoint(0);  // an empty area of the first line
    }
    if (isOwnEye(*board, p, color)) return GoPoint(0);
    // Without an empty neighbour p stays p through the steps below, so a point the
    // board would refuse (ko or suicide) is dropped before the costlier tests.
    if (board->emptyNeighbors(p) == 0 && refuses(*board, p, color)) return GoPoint(0);
    if (isBadSelfAtari(*board, color, p)) return GoPoint(0);
    if (const std::optional<GoPoint> open = moveToOpenNeighbor(*board, p, color)) p = *open;
    if (const std::optional<GoPoint> vital = vitalPointOfThree(*board, p)) p = *vital;
    return p;
}

GoPoint MCSimulator::randomMove(BlackWhite color) {
    PointSet candidates = board->position.black;
    bitset_complementOnBoard(&candidates.bits, int(board->boardSize));
    Bitset notWhite = board->position.white.bits;
    bitset_complementOnBoard(&notWhite, int(board->boardSize));
    bitset_intersectWith(&candidates.bits, notWhite);
    // The count is kept as points leave, rather than counted again for every draw.
    int64_t n = candidates.count();
    auto draw = [&] { return GoPoint(nthMember(candidates.bits, PMC_RandomGenerator::randomIndex(n))); };
    // What becomes of a drawn point depends on the board alone, which a refused point
    // leaves as it was. After a run of refused draws, a look over the candidates left, in
    // ascending order up to the first playable one, tells whether there is one: without
    // one, the draws that would refuse them all are only stepped through (two per
    // candidate) before the pass, which ends most playouts twice. Points found unplayable
    // there are not tested again when drawn.
    constexpr int64_t kRefusalsBeforeLook = 8;
    int64_t refusals = 0;
    PointSet unplayable;
    GoPoint firstPlayable(0);
    GoPoint firstTarget(0);
    while (n > 0) {
        if (refusals == kRefusalsBeforeLook) {
            for (int i = 0; i < numWords && firstPlayable.pt == 0; ++i) {
                for (uint64_t word = candidates.bits.w[i]; word != 0; word &= word - 1) {
                    const GoPoint p(64 * i + std::countr_zero(word));
                    const GoPoint target = randomTarget(p, color);
                    if (target.pt != 0 && !refuses(*board, target, color)) {
                        firstPlayable = p;
                        firstTarget = target;
                        break;
                    }
                    unplayable.insert(p);
                }
            }
            if (firstPlayable.pt == 0) {
                PMC_RandomGenerator::skip(2 * n);
                break;
            }
        }
        GoPoint p = draw();
        const GoPoint second = draw();
        if (popCountTable[board->nbBits[second] & 0xFF] > popCountTable[board->nbBits[p] & 0xFF]) p = second;
        candidates.remove(p);
        --n;
        ++refusals;
        if (unplayable.contains(p)) continue;
        const GoPoint target = p == firstPlayable ? firstTarget : randomTarget(p, color);
        if (target.pt != 0 && board->play(target, color, false)) return target;
    }
    board->play(passPoint, color, false);
    return passPoint;
}

GoPoint MCSimulator::generatePlayoutMove(BlackWhite color) {
    LastMoveBlocks blocks;
    const GoPoint last = board->prevMove1.point;
    if (isGridPoint(last) && !board->isEmptyAt(last)) blocks.compute(*board, last, color);
    return generatePlayoutMove(color, blocks);
}

GoPoint MCSimulator::generatePlayoutMove(BlackWhite color, const LastMoveBlocks& known) {
    const GoMove previous = board->prevMove1;
    const GoPoint last = previous.point;
    // The last stone must still stand: a position may have been changed by setup stones
    // after its last move. (Only board points ever hold stones.)
    const bool answer = isGridPoint(last) && previous.player == opponent(color) &&
                        board->b[last] == stoneOf(opponent(color));
    if (answer) {
        // Unknown blocks are worked out by the other entry; no record is built here, as
        // clearing one on every move costs more than the rest of the step.
        if (known.last != last) return generatePlayoutMove(color);
        const LastMoveBlocks* blocks = &known;
        if (auto p = nakadeMove(last, color)) return *p;
        if (auto p = selfAtariResponseMove(*blocks, color)) return *p;
        if (policy.numFillBoardTries > 0) {
            if (auto p = fillBoardMove(policy.numFillBoardTries, color)) return *p;
        }
        if (auto p = atariResponseMove(*blocks, color)) return *p;
        if (auto p = lowLibResponseMove(*blocks, color)) return *p;
        if (auto p = patternMove(last, color)) return *p;
    }
    if (auto p = captureMove(color)) return *p;
    moveReason = MCMoveReason::random;
    return randomMove(color);
}

}  // namespace Gen2
