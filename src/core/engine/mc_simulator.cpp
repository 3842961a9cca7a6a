/*
 * Plays semi-random games on a light copy of a board and scores them for the tree search. Playout
 * sets up the copy, lets GenerateMove choose for each colour in turn until two passes, the move
 * cap or a decisive lead, and hands the final Score to the histogram. GenerateMove goes from
 * replies around the last move to captures anywhere and then to random points. Moves reach the
 * board through TryPlay, which keeps the list of empty points in step, and UpdateAtariList then
 * records new ataris, so both calls are needed for the lists to stay usable.
 */
#include <bit>

#include "core/base/clock.h"
#include "core/board/go_board.h"
#include "core/engine/mc_playout.h"
#include "core/engine/monte_carlo_counters.h"
#include "core/engine/tactical_reader.h"

namespace {

constexpr int kOffsets[8] = {-20, -1, 1, 20, -21, -19, 19, 21};  // direction bits 0-7

unsigned Orthogonal(uint32_t word, int kind) { return (word >> (8 * kind)) & 0xF; }

// Calls f for each neighbour whose bit is set, lowest bit first; an empty mask calls nothing.
template <class F>
void ForEachNeighbour(Point p, unsigned mask, F f) {
    for (; mask != 0; mask &= mask - 1) f(p + kOffsets[std::countr_zero(mask)]);
}

bool IsRealPoint(Point p) { return p > 0 && p < kNullPoint; }

bool Listed(const int16_t* list, int n, int value) {
    for (int i = 0; i < n; ++i)
        if (list[i] == value) return true;
    return false;
}

// Candidate lists of one rule hold few entries; more are dropped.
constexpr int kCandidates = 64;

}  // namespace

MCPlayoutParam MakePlayoutParam(int boardSize) {
    MCPlayoutParam param;
    param.numFillBoardTries = boardSize <= 12 ? 0 : 2;
    // On a 19 by 19 board the threshold is 361 times the mercy factor, cut to a whole number, and
    // the move limit is 722.
    param.mercyThreshold = int(float(boardSize * boardSize) * param.mercyFactor);
    param.maxNumMovesInPlayout = 2 * boardSize * boardSize;
    return param;
}

void ComputeEmptyPoints(PointSet& out, const PointSet& black, const PointSet& white, int boardSize) {
    out = PointSet::BoardMask(boardSize) - black - white;
}

MCSimulator::MCSimulator(int size, const MCPlayoutParam& playoutParam, ParkMillerStream* randomStream)
    : board(size), param(playoutParam), patterns(std::make_unique<PlayoutPatternTables>()), m_ownRandom(1) {
    BuildPlayoutPatterns(*patterns);
    empty.board = &board;
    empty.skipLonelyLine1 = param.restrictMovesLine1;
    // The fixed seed above is a placeholder, replaced only when the caller brings no stream. A
    // stream passed in is not owned and must outlive the simulator.
    if (randomStream == nullptr) m_ownRandom = ParkMillerStream();
    random = randomStream != nullptr ? randomStream : &m_ownRandom;
}

// Loads the position and works out the score offset that counts for White. Nothing carries over
// from the playout before, as the empty list is rebuilt from the stones.
void MCSimulator::SetUp(const GoBoard& goBoard, bool withOwnership) {
    goBoard.CopyToPlayoutBoard(board);
    PointSet emptyPoints;
    ComputeEmptyPoints(emptyPoints, board.stones[0], board.stones[1], board.BoardSize());
    empty.count = 0;
    for (int i = 0; i < PointSet::kWordCount; ++i) {
        for (uint32_t w = emptyPoints.m_words[i]; w != 0; w &= w - 1) {
            const Point p = 32 * i + std::countr_zero(w);
            // slotOf is the inverse of points: slotOf[points[i]] is i for each i below count.
            // TryPlay and the random choice depend on this to remove a point without searching for
            // it.
            empty.slotOf[p] = empty.count;
            empty.points[empty.count++] = p;
        }
    }
    japaneseCounting = goBoard.param.rules == Rules::japanese;
    passAdjustment = japaneseCounting ? -goBoard.PassBalance() : 0;
    // The fraction of the komi is cut off, so 6.5 counts as 6.
    scoreOffset = int(goBoard.param.komi);
    const int h = goBoard.param.handicap;
    // Under the other rules White is given one point less than the number of handicap stones: 4
    // stones add 3.
    if (h >= 2 && !japaneseCounting) scoreOffset += h - 1;
    if (!withOwnership) {
        const int made = goBoard.NumMovesOf(kBlack) + goBoard.NumMovesOf(kWhite);
        // Early in a handicap game White gets a further offset that fades as moves are made.
        // Handicap 4 adds 32 at the start, 16 after 8 moves and nothing from 16 on. Without
        // handicap the test above fails, so there is no division by zero.
        if (made < 4 * h) scoreOffset += int(float(h * 8 * (4 * h - made)) / float(4 * h));
    }
}

// Runs one game from the position without touching goBoard, and reports its first move so that the
// tree can file it as a child.
void MCSimulator::Playout(int& firstMove, GoBoard& goBoard, ScoreHistogram& result, BWSet* amaf, BWSet* ownership) {
    const uint64_t started = ElapsedMSec();
    firstMove = kNullPoint;
    result.Clear();
    const bool withOwnership = ownership != nullptr;
    SetUp(goBoard, withOwnership);

    StoneColor color = board.toPlay;
    if (amaf != nullptr) {
        (*amaf)[0].Clear();
        (*amaf)[1].Clear();
    }
    RebuildAtariBlocks();
    // Stones already on the board use up part of the limit: 100 of them on a 19 by 19 board leave
    // 622 moves. The limit is tested after a move, so at least one is made and firstMove is set.
    const int cap = param.maxNumMovesInPlayout - board.numStones[0] - board.numStones[1];
    moveCount = 0;
    int passes = 0;
    for (;;) {
        const Point p = GenerateMove(color);
        if (firstMove == kNullPoint) firstMove = PlayoutMove(p, color);
        if (amaf != nullptr && IsRealPoint(p)) MarkFirstPlay(*amaf, p, color);
        UpdateAtariList(p);
        ++moveCount;
        if (p == kPass) {
            // Only two passes in a row end the game; a stone in between sets the count back.
            if (passes > 0) break;
            passes = 1;
        } else {
            passes = 0;
        }
        if (moveCount >= cap) break;
        color = Opponent(color);
        // Counting stones is enough to call a lopsided game early. An ownership playout goes on,
        // because it needs a finished position to tell whose the points are.
        if (param.useMercyRule && !withOwnership) {
            const int d = board.numStones[0] - board.numStones[1] - scoreOffset;
            if (d >= param.mercyThreshold || d <= -param.mercyThreshold) break;
        }
    }
    result.AddScore(Score(withOwnership, ownership));
    AddPlayoutCounts(1, moveCount, int64_t(ElapsedMSec() - started));
    numAtariBlocks = 0;
}

// Gives Black's points minus White's. After a decisive lead the stone difference itself is the
// score, since the empty points have not been settled.
int MCSimulator::Score(bool withOwnership, BWSet* ownership) const {
    if (!withOwnership && param.useMercyRule) {
        const int d = board.numStones[0] - board.numStones[1] - scoreOffset;
        if (d >= param.mercyThreshold || d <= -param.mercyThreshold) return d;
    }
    int black = passAdjustment - (japaneseCounting && board.toPlay == kWhite ? 1 : 0) + board.numStones[0];
    int white = scoreOffset + board.numStones[1];
    for (int i = 0; i < empty.count; ++i) {
        const Point p = empty.points[i];
        const uint32_t w = board.Word(p);
        const bool blackNext = Orthogonal(w, kBlack) != 0;
        const bool whiteNext = Orthogonal(w, kWhite) != 0;
        if (withOwnership) {
            // For ownership, a point belongs to a colour when that colour alone touches it.
            if (blackNext && !whiteNext) {
                ++black;
                (*ownership)[0].Add(p);
            } else if (whiteNext && !blackNext) {
                ++white;
                (*ownership)[1].Add(p);
            }
        } else {
            // Gives the same difference without branching: a point touched by both colours adds to
            // neither side, one touched by no stone adds to both and cancels out.
            black += !whiteNext;
            white += !blackNext;
        }
    }
    if (withOwnership) {
        (*ownership)[0] |= board.stones[0];
        (*ownership)[1] |= board.stones[1];
    }
    return black - white;
}

// Plays a move and updates the empty points. A refused move changes neither list nor count.
bool MCSimulator::TryPlay(Point p, StoneColor color) {
    const int before = empty.count;
    if (!board.Play(PlayoutMove(p, color), empty.points, &empty.count)) return false;
    if (p >= kNullPoint) return true;
    // Captured points were appended by Play and need their slots first, because one of them may be
    // the last entry that is moved just below.
    for (int i = before; i < empty.count; ++i) empty.slotOf[empty.points[i]] = i;
    const int slot = empty.slotOf[p];
    // The last entry fills the gap left by p. With 50 empty points, a move that captures 2 stones
    // brings the count to 52 and then down to 51.
    const int last = empty.points[--empty.count];
    empty.points[slot] = last;
    empty.slotOf[last] = slot;
    return true;
}

// Tries the candidates in random order until one is accepted and legal, and answers 0 if none is.
// Failed entries are overwritten, so the array is used up by the call.
template <class Accept>
Point MCSimulator::PlayOneOf(int16_t* candidates, int n, StoneColor color, Accept accept) {
    while (n > 0) {
        // A single candidate takes no draw from the random stream.
        const int k = n == 1 ? 0 : random->RandomInt(n);
        const Point p = candidates[k];
        if (accept(p) && TryPlay(p, color)) return p;
        candidates[k] = candidates[--n];
    }
    return 0;
}

// Works through the rules in order and plays the first move that succeeds, so a rule's place
// decides its priority. The move is already on the board when this returns.
Point MCSimulator::GenerateMove(StoneColor color) {
    const int last = board.lastMove;
    const Point l = MovePoint(last);
    const StoneColor other = Opponent(color);
    int16_t candidates[kCandidates];
    // The local rules need the opponent's last stone to be still in place; after a pass they are
    // skipped.
    if (IsRealPoint(l) && MoveColor(last) == other && board.pointColor[l] == other) {
        const Point nakade = FindNakadePoint(l, color);
        if (nakade != 0 && TryPlay(nakade, color)) return nakade;

        // Takes the stone just played if its block is in atari and capturing does not leave a
        // self-atari.
        if (board.IsInAtari(l)) {
            const Point x = board.GetLiberty(l);
            if (IsRealPoint(x) && !board.IsSelfAtari(x, color) && TryPlay(x, color)) return x;
        }

        for (int tries = 0; tries < param.numFillBoardTries; ++tries) {
            const Point u = random->RandomInt(kPointTableSize);
            // The draw covers off-board entries too, and a miss uses up a try. A point qualifies
            // only if all eight of its neighbours are empty.
            if (board.boardConst->pointInfo[u] == 0 || board.pointColor[u] != kEmpty ||
                (board.Word(u) & 0xFF) != 0xFF)
                continue;
            if (TryPlay(u, color)) return u;
            break;
        }

        int n = AtariDefenseMoves(l, color, candidates);
        // No further test is needed, as the generator has already left out self-ataris.
        Point p = PlayOneOf(candidates, n, color, [](Point) { return true; });
        if (p != 0) return p;

        n = TwoLibertyMoves(l, color, candidates);
        p = PlayOneOf(candidates, n, color, [](Point) { return true; });
        if (p != 0) return p;

        n = 0;
        // Patterns are matched only at the empty points among the eight around the last stone,
        // which also bounds the list at eight.
        ForEachNeighbour(l, board.Word(l) & 0xFF, [&](Point q) {
            if (MatchPlayoutPattern(*patterns, board, q, color)) candidates[n++] = int16_t(q);
        });
        p = PlayOneOf(candidates, n, color,
                      [&](Point q) { return !board.IsSelfAtari(q, color) && !board.IsEyeTolerant(q, color); });
        if (p != 0) return p;
    }

    // Entries may have been captured or have gained liberties since they were noted, so they are
    // checked again before CaptureMoves uses them.
    RefreshAtariBlocks();
    int16_t captures[kPointTableSize];
    const int n = CaptureMoves(color, captures);
    const Point p = PlayOneOf(captures, n, color, [&](Point q) { return !board.IsSelfAtari(q, color); });
    if (p != 0) return p;

    return empty.PlayRandomMove(*this, color);
}

// Draws two empty points at a time, prefers the one with more empty space around it, and passes
// when no point is left. The list is shared with the simulator, so a successful TryPlay shortens
// it.
Point EmptyPointList::PlayRandomMove(MCSimulator& simulator, StoneColor color) {
    PlayoutBoard& b = *board;
    ParkMillerStream& random = *simulator.random;
    // A local bound: rejected points are swapped behind it and not drawn again in this call, yet
    // they remain in the list for later moves.
    int n = count;
    while (n > 0) {
        const int first = random.RandomInt(n);
        const int second = random.RandomInt(n);
        const Point a = points[first];
        const Point c = points[second];
        const int emptyA = std::popcount(b.Word(a) & 0xFF);
        const int emptyC = std::popcount(b.Word(c) & 0xFF);
        // A tie keeps the first draw.
        Point r = emptyC > emptyA ? c : a;
        bool rejected = false;
        if (skipLonelyLine1 && b.IsOnFirstLine(r) && (b.Word(r) >> 24) == 0 &&
            (b.Word(r + b.boardConst->inwardOffset[r]) >> 24) == 0) {
            rejected = true;
        } else if (b.IsEye(r, color) || IsBadSelfAtari(b, color, r)) {
            rejected = true;
        }
        if (!rejected) {
            b.CorrectMoveAtLiberty(r, color, &r);
            b.CorrectMoveNearLiberty(r, color, &r);
            if (simulator.TryPlay(r, color)) return r;
        }
        SwapSlots(slotOf[r], n - 1);
        --n;
    }
    simulator.TryPlay(kPass, color);
    return kPass;
}

// ----- Local candidates -----

Point MCSimulator::FindNakadePoint(Point last, StoneColor color) const {
    const uint32_t lw = board.Word(last);
    // Seeks the middle of a small eye space next to the last stone. In a row of three empty points
    // a, b, c with the last stone beside a, the walk steps from a to b, finds a and c to be dead
    // ends and answers b.
    for (unsigned mask = Orthogonal(lw, kEmpty); mask != 0; mask &= mask - 1) {
        const Point n = last + kOffsets[std::countr_zero(mask)];
        const uint32_t nw = board.Word(n);
        if (Orthogonal(nw, color) != 0) continue;
        const unsigned nEmpty = Orthogonal(nw, kEmpty);
        if (nEmpty == 0) continue;
        // A point with a single empty neighbour is an end of the space, so the middle must be that
        // neighbour.
        const Point q = std::popcount(nEmpty) == 1 ? n + kOffsets[std::countr_zero(nEmpty)] : n;
        const uint32_t qw = board.Word(q);
        if (std::popcount(Orthogonal(qw, kEmpty)) < 2) continue;
        bool killing = true;
        ForEachNeighbour(q, Orthogonal(qw, kEmpty), [&](Point e) {
            const uint32_t ew = board.Word(e);
            // Each arm may have the middle as its only empty neighbour and no stone of our own
            // beside it; otherwise the space is larger or not closed.
            if (std::popcount(Orthogonal(ew, kEmpty)) != 1 || Orthogonal(ew, color) != 0) killing = false;
        });
        // The first space that gets this far decides the answer, even if it is 0.
        return killing ? q : 0;
    }
    return 0;
}

// Collects ways to save own blocks that the last stone put in atari. A block touching that stone
// at two points adds its moves twice, which makes them likelier to be drawn.
int MCSimulator::AtariDefenseMoves(Point last, StoneColor color, int16_t* out) {
    int n = 0;
    auto add = [&](Point q) {
        if (n < kCandidates) out[n++] = int16_t(q);
    };
    ForEachNeighbour(last, Orthogonal(board.Word(last), color), [&](Point b) {
        if (!board.IsInAtari(b)) return;
        // With the check switched on, blocks that reading shows to be lost are not defended.
        if (param.checkLadderIfAtari && IsCapturedByReading(board, b, color)) return;
        const Point x = board.GetLiberty(b);
        if (!IsRealPoint(x)) return;
        if (!board.IsSelfAtari(x, color)) {
            add(x);
            return;
        }
        int16_t blocks[kPointTableSize + 1];
        // Extending would leave the block in atari, so capturing a neighbouring block is tried
        // instead.
        board.GetAdjacentBlocksInAtari(b, blocks);
        for (const int16_t* k = blocks; *k != 0; ++k) {
            const Point y = board.GetLiberty(*k);
            if (IsRealPoint(y) && y != x && !board.IsSelfAtari(y, color)) add(y);
        }
    });
    return n;
}

// Handles blocks with two liberties in two parts: it puts the last stone's block in atari where
// that achieves something, and strengthens own blocks beside it at either liberty.
int MCSimulator::TwoLibertyMoves(Point last, StoneColor color, int16_t* out) const {
    int n = 0;
    auto add = [&](Point q) {
        if (n < kCandidates) out[n++] = int16_t(q);
    };
    int16_t libs[kPointTableSize + 1];
    if (board.HasTwoLiberties(last)) {
        board.GetBlockLiberties(last, libs);
        const bool ladderOk = !param.checkLadderForTwoLibs;
        for (const int16_t* q = libs; *q != 0; ++q) {
            if (board.IsEye(*q, color) || !IsUsefulAtari(last, *q) || board.IsSelfAtari(*q, color)) continue;
            // With the ladder check on, an atari is kept only if reading shows that the block
            // falls.
            if (ladderOk || IsCapturedByReading(const_cast<PlayoutBoard&>(board), last, color)) add(*q);
        }
    }
    if (Orthogonal(board.Word(last), color) != 0) {
        int16_t blocks[5];
        board.GetAdjacentBlocks(last, color, blocks);
        for (const int16_t* b = blocks; *b != 0; ++b) {
            if (!board.HasTwoLiberties(*b)) continue;
            board.GetBlockLiberties(*b, libs);
            for (const int16_t* q = libs; *q != 0; ++q)
                if (!board.IsEye(*q, color) && !board.IsSelfAtari(*q, color)) add(*q);
        }
    }
    return n;
}

// Tells whether the opponent would gain at least two new liberties by answering at q, which is
// what makes taking q worthwhile. Liberties the block already touches do not count.
bool MCSimulator::IsUsefulAtari(Point last, Point q) const {
    Point found = 0;
    bool useful = false;
    auto consider = [&](Point x) {
        if (useful || x == q || board.IsAdjacentToBlock(x, last) || x == found) return;
        // One remembered point is enough: the first new liberty is stored, and a second, different
        // one settles the question.
        if (found == 0) {
            found = x;
        } else {
            useful = true;
        }
    };
    const uint32_t qw = board.Word(q);
    ForEachNeighbour(q, Orthogonal(qw, kEmpty), consider);
    const StoneColor owner = board.pointColor[last];
    const int lastBlock = board.blockId[last];
    int16_t seen[4];
    int numSeen = 0;
    ForEachNeighbour(q, Orthogonal(qw, owner), [&](Point s) {
        const int id = board.blockId[s];
        // Blocks that would be joined at q are looked at once each, and the last stone's own block
        // is left out.
        if (useful || id == lastBlock || Listed(seen, numSeen, id)) return;
        seen[numSeen++] = int16_t(id);
        int16_t libs[kPointTableSize + 1];
        board.GetBlockLiberties(s, libs);
        for (const int16_t* x = libs; *x != 0; ++x) consider(*x);
    });
    return useful;
}

int MCSimulator::CaptureMoves(StoneColor color, int16_t* out) const {
    int n = 0;
    const StoneColor other = Opponent(color);
    for (int i = 0; i < numAtariBlocks; ++i) {
        const Point a = atariBlocks[i];
        // The list holds both colours' blocks, and only the opponent's can be captured.
        if (board.pointColor[a] != other) continue;
        const Point x = board.GetLiberty(a);
        // A liberty shared by two blocks is listed once, so it gets no extra chance in the draw.
        if (IsRealPoint(x) && !Listed(out, n, x)) out[n++] = int16_t(x);
    }
    return n;
}

// ----- Blocks in atari -----

void MCSimulator::AddAtariBlock(Point anchor) {
    if (!Listed(atariBlocks, numAtariBlocks, anchor) && numAtariBlocks < kPointTableSize)
        atariBlocks[numAtariBlocks++] = int16_t(anchor);
}

void MCSimulator::RebuildAtariBlocks() {
    numAtariBlocks = 0;
    const PointSet stones = board.stones[0] | board.stones[1];
    for (int i = 0; i < PointSet::kWordCount; ++i) {
        for (uint32_t w = stones.m_words[i]; w != 0; w &= w - 1) {
            const Point p = 32 * i + std::countr_zero(w);
            // A block is found at its anchor, the point whose blockId is itself, so each enters
            // the list once and needs no search for duplicates.
            if (board.blockId[p] == p && board.IsInAtari(p)) atariBlocks[numAtariBlocks++] = int16_t(p);
        }
    }
}

// Compacts the list in place. Each old entry writes at most one new one, so writing cannot
// overtake reading.
void MCSimulator::RefreshAtariBlocks() {
    const int n = numAtariBlocks;
    numAtariBlocks = 0;
    for (int i = 0; i < n; ++i) {
        const Point p = atariBlocks[i];
        if (board.pointColor[p] == kEmpty || !board.IsInAtari(p)) continue;
        // Blocks may have merged since they were noted; storing the present anchor lets the
        // duplicate test drop the extra entries.
        AddAtariBlock(board.blockId[p]);
    }
}

// A stone takes liberties only from the blocks beside it, so its own block and the adjacent
// opponent blocks are the ones that can newly be in atari.
void MCSimulator::UpdateAtariList(Point a) {
    if (!IsRealPoint(a)) return;
    if (board.IsInAtari(a)) AddAtariBlock(board.blockId[a]);
    const StoneColor other = Opponent(board.pointColor[a]);
    ForEachNeighbour(a, Orthogonal(board.Word(a), other), [&](Point n) {
        if (board.IsInAtari(n)) AddAtariBlock(board.blockId[n]);
    });
}
