// GoBoard moves and rules: playing a move with captures, suicide by rule, the ko point,
// repetition with or without superko, coupons and the colour to play; coded moves and
// position snapshots; and the rules questions asked of a board.

#include "core/board/go_board.h"
#include "core/board/go_board_walk.h"

using namespace board_walk;

namespace {

constexpr int kSpecialPassKeyBase = 760;
// Special-pass keys stay within the key table however long the game.
constexpr int kSpecialPassKeySpan = 740;

bool IsPassPoint(int p) { return p == kPass || p == kTenuki || p == kSpecialPass; }

}  // namespace

// Walks the removed block's ring from start, crediting each stone to the capturer.
void GoBoard::RemoveBlockStones(Point start, int capturer) {
    moveInfo.capturedFlags |= Block(start).flags;
    Point s = start;
    do {
        const Point next = nextStone[s];
        // No trail entry is made here: Play and CaptureBlockIfDead both save the counter before
        // calling, and a new caller must do the same for undo to restore it.
        ++numCaptured[capturer - 1];
        RemoveCapturedStone(s);
        capturedStones.Append(s);
        s = next;
    } while (s != start);
}

// Returns false with the position unchanged when the move is refused. Bad arguments, and occupied
// points unless allowAnyMove is set, are turned away before a record begins; suicide and ko are
// judged by really making the move and then taking the record back with Undo.
bool GoBoard::Play(Point p, int col) {
    const int o = col ^ 3;
    capturedStones.Clear();
    moveInfo.Clear();
    if ((col != 1 && col != 2) || p < 1 || p > kResign || (p < kNullPoint && (p >= kPointTableSize || pointState[p] == kStateOffBoard))) {
        return false;
    }

    if (p >= kNullPoint) {
        BeginMoveRecord(p + 1024 * col, false, false, false);
        if (koPoint != kNullPoint) {
            SaveInt(&koPoint);
            koPoint = kNullPoint;
        }
        if (p == kSpecialPass) {
            LogChange(koPassCount, kLogSpecialPass);
            ++koPassCount;
            // Saved, so that undo gives back the colour of the special pass before.
            SaveInt(&koPassColor);
            koPassColor = o;
            hashCode.XorKey(kSpecialPassKeyBase + (koPassCount + 3 * koPassColor) % kSpecialPassKeySpan);
        } else if (param.coupons.InPlay() && couponState.current >= param.coupons.minimum) {
            couponState.SaveOnTrail(undoStack);
            couponState.TakeCoupon(col, param.coupons);
        }
    } else {
        Read(p);
        const bool occupied = (pointState[p] & 3) != 0;
        if (occupied && !allowAnyMove) return false;
        BeginMoveRecord(p + 1024 * col, false, false, false);
        if (occupied) {
            // The block is divided first so that the stones left behind get block records of their
            // own; RemoveSingleStone alone would leave them in a block that still counts p.
            SplitBlockAt(p);
            RemoveSingleStone(p);
        }
        // Taken before PlaceStone clears kStateNeverUsed; the repetition test below needs to know
        // whether p had ever held a stone.
        const int remembered = pointState[p];
        PlaceStone(p, col);

        SaveInt(&numCaptured[col - 1]);
        for (int m = (Word(p) >> (8 * o)) & 0xF; m; m &= m - 1) {
            const Point q = p + kDirOffset[LowBit(m)];
            // The colour is tested again because the mask was read before any capture: when one
            // block touches p on two sides, its second side is already empty.
            if ((pointState[q] & 3) == o && Block(q).liberties.count == 0) RemoveBlockStones(q, col);
        }
        moveInfo.captured = !capturedStones.IsEmpty();

        bool refused = false;
        const bool anyMove = allowAnyMove || knownMove;
        // A capture next to p leaves an empty neighbour, so this branch is entered only when
        // nothing was taken. Even then the block may have liberties through its other stones.
        if ((Word(p) & 0xF) == 0) {
            SaveInt(&numCaptured[o - 1]);
            if (Block(p).liberties.count == 0) {
                const int numRemoved = Block(p).NumStones();
                RemoveBlockStones(p, o);
                moveInfo.suicide = true;
                // A lone stone is refused whatever selfRemoval says, two or more stones only when
                // it is off; allowAnyMove or knownMove lets both stand.
                if (!anyMove && !(selfRemoval && numRemoved > 1)) {
                    moveInfo.illegalSuicide = true;
                    refused = true;
                }
            }
        }
        if (!capturedStones.IsEmpty() && !allBlocksHaveLiberties && NoBlockWithoutLiberties()) {
            SaveInt(&allBlocksHaveLiberties);
            allBlocksHaveLiberties = 1;
        }
        if (!refused && !knownMove) {
            // koPoint still holds the ko left by the move before, which is why it is cleared only
            // further down. A point that never held a stone skips the log walk, since no earlier
            // position can contain this stone.
            const bool violation = (koPoint == p && koColor == col) ||
                                   ((remembered & kStateNeverUsed) == 0 && IsRepetition());
            if (violation) {
                moveInfo.koViolation = true;
                refused = !allowAnyMove;
            }
        }
        if (refused) {
            undoingIllegalMove = true;
            Undo();
            undoingIllegalMove = false;
            capturedStones.Clear();
            return false;
        }
    }

    // A colour that moves out of turn leaves toPlay alone: if Black plays while White is to move,
    // White is still to move. The marker lets IsRepetition count the flips.
    if (p != kResign && toPlay == col) {
        toPlay = o;
        LogMarker(kLogToPlayFlipped);
    }
    if (koPoint != kNullPoint) {
        SaveInt(&koPoint);
        koPoint = kNullPoint;
    }
    if (p < kNullPoint && capturedStones.CountUpTo(1) == 1 && (pointState[p] & 3) == col &&
        Block(p).liberties.count <= 1) {
        const Point captured = Point(capturedStones.Head());
        if (IsKoShape(p, captured)) {
            SaveInt(&koPoint);
            SaveInt(&koColor);
            koPoint = captured;
            koColor = o;
        }
    }
    if (!capturedStones.IsEmpty()) {
        // A first captured point 45 with moveCount 70 gives key 760 + 45 + 6 = 811, so the hash
        // also depends on where and when stones were taken.
        hashCode.XorKey(kSpecialPassKeyBase + int(capturedStones.Head()) + moveCount % 64);
    }
    SaveInt(&numMoves[col - 1]);
    ++numMoves[col - 1];
    NotifyRecord(moves[size_t(moveCount)], true);
    return true;
}

// Answers whether p and q form a ko: at least one is empty, the other is empty or a one-stone
// block, neither has a further empty neighbour, and one has only black neighbours, the other only
// white. Adjacent points differ by 1 along one axis and by 20 along the other.
bool GoBoard::IsKoShape(Point p, Point q) {
    const int d = q - p;
    if (d != 1 && d != -1 && d != 20 && d != -20) return false;
    const int emptyP = Word(p) & 0xF;
    const int emptyQ = Word(q) & 0xF;
    const bool pEmpty = (pointState[p] & kStateEmpty) != 0;
    const bool qEmpty = (pointState[q] & kStateEmpty) != 0;
    if (emptyP != 0 && (!qEmpty || PopCount(emptyP) != 1)) return false;
    if (emptyQ != 0 && (!pEmpty || PopCount(emptyQ) != 1)) return false;
    if (!pEmpty && (!qEmpty || !IsSingleStoneNoMark(p))) return false;
    if (!qEmpty && !IsSingleStoneNoMark(q)) return false;
    const int blackP = (Word(p) >> 8) & 0xF;
    const int whiteP = (Word(p) >> 16) & 0xF;
    const int blackQ = (Word(q) >> 8) & 0xF;
    const int whiteQ = (Word(q) >> 16) & 0xF;
    if ((blackP != 0) == (blackQ != 0)) return false;
    if ((blackP != 0 && whiteP != 0) || (blackQ != 0 && whiteQ != 0)) return false;
    // Blocks in atari next to an empty point: the recapture must take one stone only.
    auto fewLibertyBlocks = [&](Point e) {
        marker.NewMark();
        int n = 0;
        for (int m = (Word(e) >> 24) & 0xF; m; m &= m - 1) {
            const Point s = e + kDirOffset[LowBit(m)];
            if (marker.MarkIfNew(Block(s).Anchor()) && Block(s).liberties.count < 2) ++n;
        }
        return n;
    };
    // With a stone on the other point, that stone may itself be a block in atari, so one is
    // allowed. A second such block would fall to the same recapture, and the shape is no ko.
    if (pEmpty && fewLibertyBlocks(p) > (qEmpty ? 0 : 1)) return false;
    if (qEmpty && fewLibertyBlocks(q) > (pEmpty ? 0 : 1)) return false;
    return true;
}

// Walks the change log back from its newest entry, cancelling changes in pairs. The two sets hold,
// by colour, the points at which the walked-back position differs from the present one; when none
// are left at a record start, the position before that record equals the present one.
bool GoBoard::IsRepetition() const {
    const bool sameSide = superKo ? param.situational : true;
    PointSet changes[2];
    int numChanges = 0;
    int parity = 0;
    int recordsPassed = 0;
    for (int i = changeLogLength - 1; i >= 0;) {
        const int entry = changeLog[size_t(i)];
        if (entry == kLogSpecialPass) {
            i -= 2;
        } else if (entry == kLogToPlayFlipped) {
            parity ^= 1;
            i -= 1;
        } else if (entry == kLogRecordStart) {
            // Play asks before it logs the flip for the move in hand, so an odd number of logged
            // flips plus that pending one means the same colour to play. Requiring recordsPassed
            // of at least 1 keeps the move from matching the position it started from.
            if ((!sameSide || parity == 1) && recordsPassed >= 1 && numChanges == 0) {
                return superKo || recordsPassed < 3;
            }
            ++recordsPassed;
            // Without superko only the last two records can repeat a position: the rest
            // of the log cannot change the answer.
            if (!superKo && recordsPassed >= 3) return false;
            i -= 1;
        } else {
            const Point p = changeLog[size_t(i) - 1];
            PointSet& list = changes[(entry & 3) - 1];
            // A stone captured and later put back gives two entries for the same colour and point,
            // which cancel out.
            if (list.Contains(p)) {
                list.Remove(p);
                --numChanges;
            } else {
                if (entry & kStateNeverUsed) return false;  // no earlier position had this stone
                list.Add(p);
                ++numChanges;
            }
            i -= 2;
        }
    }
    return false;
}

bool GoBoard::IsLegal(Point p, int col) {
    moveInfo.Clear();
    if (p >= kPass && p <= kResign) return true;
    if (p < 1 || p >= kPointTableSize) return false;
    Read(p);
    const int state = pointState[p];
    if ((state & kStateEmpty) == 0) return false;
    // A point that never held a stone and has an empty neighbour is legal, unless it is
    // the point barred from this colour.
    if ((state & kStateNeverUsed) && (Word(p) & 0xF) && !(p == koPoint && col == koColor)) return true;
    const bool notify = notifyObservers;
    notifyObservers = false;
    const bool played = Play(p, col);
    if (played) Undo();
    notifyObservers = notify;
    return played;
}

bool GoBoard::IsGameOver(bool twoSuffice) const {
    const int needed = twoSuffice ? 2 : param.passesToEndGame;
    if (!twoSuffice && param.whitePlaysLastMove && moveCount >= 1 && moves[size_t(moveCount)].player == 1) {
        return false;
    }
    if (moveCount >= needed && moveCount >= 2) {
        bool passes = IsPassPoint(int(moves[size_t(moveCount)].point)) &&
                      IsPassPoint(int(moves[size_t(moveCount) - 1].point));
        for (int k = 3; k <= needed && k <= 4 && passes; ++k) {
            passes = IsPassPoint(int(moves[size_t(moveCount - k + 1)].point));
        }
        if (passes) {
            const bool couponLeft = param.coupons.InPlay() && couponState.current >= param.coupons.minimum;
            return !couponLeft;
        }
    }
    return moveCount >= 1 && int(moves[size_t(moveCount)].point) == kResign;
}

bool GoBoard::IsPlacingHandicap() const { return numStones[1] == 0 && numStones[0] < param.handicap; }

// White's passes minus Black's, tenuki and special passes included; CountPasses counts only plain
// passes.
int GoBoard::PassBalance() const {
    int balance = 0;
    for (int k = 1; k <= moveCount; ++k) {
        const CodedMove& m = moves[size_t(k)];
        if (!IsPassPoint(int(m.point))) continue;
        if (m.player == 2) ++balance;
        if (m.player == 1) --balance;
    }
    return balance;
}

BWArray<int> GoBoard::CountPasses() const {
    BWArray<int> passes;
    for (int k = 1; k <= moveCount; ++k) {
        const CodedMove& m = moves[size_t(k)];
        if (int(m.point) == kPass && (m.player == 1 || m.player == 2)) ++passes[int(m.player) - 1];
    }
    return passes;
}

// The latest record is n = 1. White at point 45 comes back as 45 + 2048 = 2093; set-up records and
// numbers out of range give kNullPoint.
int GoBoard::GetRecentMove(int n) const {
    const int k = moveCount - (n - 1);
    if (n < 1 || k < 1) return kNullPoint;
    const CodedMove& m = moves[size_t(k)];
    if (m.IsSetup()) return kNullPoint;
    return int(m.point) + 1024 * int(m.player);
}

void GoBoard::RecentMovePoints(int n, List& out) const {
    out.Clear();
    if (n > moveCount) n = moveCount;
    for (int k = moveCount - n + 1; k <= moveCount; ++k) {
        const CodedMove& m = moves[size_t(k)];
        out.Append(int(m.point) + 1024 * int(m.player));
    }
}

bool GoBoard::ExecuteCodedMove(const CodedMove& cm) {
    const Point p = Point(cm.point);
    if (cm.isAddStone) {
        AddStone(p, int(cm.player));
    } else if (cm.isRemoveStone) {
        RemoveStone(p);
    } else if (cm.isIllegalPoint) {
        SetIllegalPoint(p, int(cm.player));
    } else if (p == kNullPoint) {
        return Play(kPass, toPlay);
    } else {
        return Play(p, int(cm.player));
    }
    return true;
}

std::unique_ptr<GoBoard> GoBoard::NewFromParamAndMoves(const GoBoardParamAndMoves& snapshot) {
    auto board = std::make_unique<GoBoard>(snapshot.param);
    const int n = snapshot.NumMovesInUse();
    for (int i = 0; i < n; ++i) board->ExecuteCodedMove(snapshot.moves[i]);
    // Set-up records do not turn the colour to play, so a snapshot ending in them needs it given
    // explicitly.
    if (n >= 1 && snapshot.moves[n - 1].toPlayAfterMove != CodedMove::kToPlayNotGiven) {
        board->SetToPlay(int(snapshot.moves[n - 1].toPlayAfterMove));
    }
    return board;
}
