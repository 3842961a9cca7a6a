/*
 * Carries the next move of a matching game back into the frame of the searched position and
 * chooses which matching placement speaks for the game. ChooseContinuation drops the placements
 * the move has nothing to do with, maps the move through each of the others, and takes the image
 * with the lowest zone and then the lowest point. It works on the placements and corner stones of
 * the current batch, so the indexes in the matched list must come from that same batch.
 */
#include "core/board/board_const.h"
#include "core/board/playout_board.h"
#include "core/collection/placement_table.h"

// The two diagonals and the middle lines cut the board into eight triangles, numbered clockwise
// from the upper part of the right side. On 19x19, with rows and columns from 0, row 3 column 16
// is in zone 1, but row 3 column 15 lies on the diagonal and is in zone 8.
int PlacementTable::Zone(Point p, int n) {
    const int r = p / 20;
    const int q = p % 20;
    const int m = (n + 1) / 2;
    if (n < r + q + 1) {
        if (r < q) return r + 1 < m ? 1 : 2;
        return q < m ? 4 : 3;
    }
    if (r < q) return q < m ? 7 : 8;
    return r + 1 < m ? 6 : 5;
}

// The point is first expressed as steps u and v from the placement's origin, then the same steps
// are walked from the origin of the searched pattern. This undoes the turn, mirroring and shift of
// the placement.
Point PlacementTable::MapPointToPatternFrame(Point p, int placement) const {
    int u = 0, v = 0;
    ToLocal(placements[placement].frame, p, u, v);
    // Row and column arithmetic, so that nothing wraps around the 20-wide grid.
    const Point origin = frame.Origin();
    auto rowDelta = [](int step) { return step == 20 ? 1 : step == -20 ? -1 : 0; };
    auto columnDelta = [](int step) { return step == 1 ? 1 : step == -1 ? -1 : 0; };
    const int row = PointRow(origin) + u * rowDelta(frame.ColumnStep()) + v * rowDelta(frame.RowStep());
    const int column = PointColumn(origin) + u * columnDelta(frame.ColumnStep()) + v * columnDelta(frame.RowStep());
    // The searched board may be smaller than the game's, so a game point can have no counterpart
    // on it.
    if (row < 0 || row >= positionSize || column < 0 || column >= positionSize) return kNullPoint;
    return MakePoint(row, column);
}

int PlacementTable::MapToPatternFrame(int move, int placement) const {
    int colour = MoveColor(move);
    // The exclusive or with 3 turns 1 into 2 and 2 into 1; a move of neither colour keeps its
    // value.
    if (placements[placement].frame.ColourSwap() && (colour == kBlack || colour == kWhite)) colour ^= 3;
    return MapPointToPatternFrame(MovePoint(move), placement) | (colour << 10);
}

bool PlacementTable::IsRelevantContinuation(const BWSet& gameStones, const BWSet& position, int move,
                                            int placement) const {
    const Point p = MovePoint(move);
    // Passes and other values outside the table must stop here, since p is used as an index below.
    if (p < 0 || p >= kPointTableSize) return false;
    if (placements[placement].pattern.Region().Contains(p)) return true;
    // Outside the pattern's region only corner patterns accept a move, and cornerStones has no
    // entries past kMaxCornerPlacements.
    if (kind != PatternKind::Corner || placement >= kMaxCornerPlacements) return false;
    const GoBoardConstTables& game = GoBoardConst::TablesOfSize(size);
    const PointSet& cornerStoneSet = cornerStones[placement];
    if (!cornerStoneSet.Overlaps(game.distanceSets[p][4])) return false;
    const Point mapped = MapPointToPatternFrame(p, placement);
    if (mapped == kNullPoint) return false;
    const PointSet positionStones = position[0] | position[1];
    if (positionStones.Overlaps(GoBoardConst::TablesOfSize(positionSize).distanceSets[mapped][1])) return false;
    const PointSet stones = gameStones[0] | gameStones[1];
    // The first of the five sets around the move that holds a game stone decides: the move belongs
    // to this corner only if one of the corner's own pattern stones is in that set too.
    for (int d = 0; d < 5; ++d)
        if (stones.Overlaps(game.distanceSets[p][d])) return cornerStoneSet.Overlaps(game.distanceSets[p][d]);
    return false;
}

void PlacementTable::ChooseContinuation(const BWSet& gameStones, const BWSet& position, bool coloursExchanged,
                                        int nextMove, const PlacementList& matched, int& continuation,
                                        LocalCoord& matchFrame, BWSet* context) const {
    continuation = kNullPoint;
    int winner = -1, bestZone = 0, bestPoint = 0;
    int first = -1;
    for (int k = 0; k < matched.count; ++k) {
        const int i = matched.items[k];
        if (placements[i].frame.ColourSwap() != coloursExchanged) continue;
        // Remembered as the fallback for the frame, in case the move is relevant to no placement.
        if (first < 0) first = i;
        if (!IsRelevantContinuation(gameStones, position, nextMove, i)) continue;
        const int mapped = MapToPatternFrame(nextMove, i);
        const Point point = MovePoint(mapped);
        if (point == kNullPoint) continue;
        const int zone = Zone(point, positionSize);
        // A symmetrical pattern can match in several placements at once, each giving another image
        // of the same move. The fixed order makes the choice independent of the list's order:
        // images in zones 8 and 1 always come down to the one in zone 1.
        if (winner < 0 || zone < bestZone || (zone == bestZone && point < bestPoint)) {
            winner = i;
            bestZone = zone;
            bestPoint = point;
            continuation = mapped;
        }
    }
    // A frame is chosen even when no continuation was found, so continuation can be null while
    // matchFrame is set. Only an empty list leaves matchFrame as it was.
    const int chosen = winner >= 0 ? winner : first >= 0 ? first : (matched.count > 0 ? matched.items[0] : -1);
    if (chosen >= 0) matchFrame = placements[chosen].frame;
    if (context == nullptr || chosen < 0) return;
    context->m_items[0].Clear();
    context->m_items[1].Clear();
    const bool swap = placements[chosen].frame.ColourSwap();
    for (int colour = 0; colour < 2; ++colour) {
        const PointSet& stones = gameStones[colour];
        for (int w = 0; w < PointSet::kWordCount; ++w) {
            for (uint32_t bits = stones.m_words[w]; bits != 0; bits &= bits - 1) {
                // Each word holds 32 points, so bit 5 of word 2 is point 69; the loop step clears
                // the lowest bit just handled.
                const Point p = w * 32 + __builtin_ctz(bits);
                const Point mapped = MapPointToPatternFrame(p, chosen);
                if (mapped != kNullPoint) (*context)[swap ? 1 - colour : colour].Add(mapped);
            }
        }
    }
}
