#include "core/count/scoring.h"

#include "core/base/connected_part_iterator.h"
#include "core/board/board_const.h"
#include "core/board/go_board.h"
#include "core/board/territory.h"
#include "core/count/finished_game_judgement.h"
#include "core/count/seki.h"
#include "core/count/sure_life.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

namespace {

// The points a handicap of H stones gives White beyond those the count of territory,
// prisoners and pass stones gives it: that count gives it H - 1 (Black's handicap stones
// were not answered), as the AGA's area rules do. The Chinese rules give White H, one
// more; Simple, GOE and NZ count the area as it stands and give nothing, H - 1 fewer.
// Counting territory, the handicap is no part of the score.
int ExtraHandicapPointsForWhite(const GoBoardParam& param) {
    const int h = param.handicap;
    if (h < 2 || !param.useAreaCounting) return 0;
    if (param.countHandicap > 0) return 1;
    if (param.countHandicap < 0) return 0;
    return -(h - 1);
}

}  // namespace

bool ScoreOfNode(GoBoard& board, const Node* node, bool force, int& score, bool& fromTerritory) {
    if (!node) return false;
    if ((force || !node->HasProperty(kIdV)) && (node->HasProperty(kIdTB) || node->HasProperty(kIdTW))) {
        Territory territory;
        territory.komi = Value(int32_t(board.param.komi * -16) + int32_t(board.couponState.balance));
        territory.boardSize = board.boardSize;
        territory.ReadFromNode(node, board.stones);
        territory.prisoners[0] = board.numCaptured[0];
        territory.prisoners[1] = board.numCaptured[1];
        // Each pass gives the opponent a point, as a stone handed over would: without
        // them a game in which one side passed while the other played on is counted
        // short for the side that passed.
        const BWArray<int> passes = board.CountPasses();
        territory.passes[0] = passes[0];
        territory.passes[1] = passes[1];
        territory.AddStonesToArea();
        bool japanese = board.param.rules == Rules::japanese;
        const float handicap = float(ExtraHandicapPointsForWhite(board.param));
        score = int(16 * (territory.ScoreDifference(board.toPlay, japanese) - handicap));
        fromTerritory = true;
        return true;
    }
    const Node* valued = node->HasProperty(kIdV) ? node : node->Father();
    if (!valued || !valued->HasProperty(kIdV)) return false;
    score = valued->GetInt(kIdV);
    fromTerritory = false;
    return true;
}

int AnalyzeRegionsOn(GoBoard& board, Point p, bool wide, PointSet& dead) {
    const int size = board.boardSize;
    const int divisor = wide ? 3 : 5;
    PointSet deadIn[2];
    int borderCount[2];
    int deadCount[2];
    for (int k = 0; k < 2; ++k) {
        PointSet region;
        (PointSet::BoardMask(size) - board.stones[k]).ConnectedPart(p, size, region);
        borderCount[k] = PointSet::InitBorder(region, size).Count();
        deadIn[k] = region & board.stones[1 - k];
        deadCount[k] = deadIn[k].Count();
    }
    for (int k = 0; k < 2; ++k) {
        int j = 1 - k;
        if (deadCount[k] < deadCount[j] && deadCount[k] <= 2 * borderCount[k] / divisor &&
            deadCount[j] > 2 * borderCount[j] / divisor) {
            dead = deadIn[k];
            return k + 1;
        }
    }
    return 0;
}

namespace {

// The estimate: weak blocks (in atari, with atariIsDead) count as dead, and empty
// regions that a colour clearly owns hand it the opponent stones inside them.
void EstimateAreas(GoBoard& board, PointSet area[2], bool atariIsDead) {
    const int size = board.boardSize;
    PointSet handled;
    for (const short* q = board.Tables().allPoints; *q; ++q) {
        Point p = *q;
        if (area[0].Contains(p) || area[1].Contains(p) || handled.Contains(p)) continue;
        int color = board.GetColor(p);
        if (color != kEmpty) {
            if (atariIsDead && board.NumLiberties(p) <= 1) area[Opponent(color) - 1].Add(p);
            continue;
        }
        PointSet dead;
        int owner = AnalyzeRegionsOn(board, p, false, dead);
        if (owner == 0) continue;
        area[owner - 1] |= dead;
        PointSet region;
        (PointSet::BoardMask(size) - board.stones[owner - 1]).ConnectedPart(p, size, region);
        handled |= region;
    }
}

}  // namespace

void UpdateScoringOn(GoBoard& board, Node* node, bool estimate, bool inherit) {
    const int size = board.boardSize;
    if (inherit && !node->HasProperty(kIdTB) && !node->HasProperty(kIdTW)) {
        for (int id : {kIdTB, kIdTW}) {
            Node* holder = node->UpToProperty(id);  // the root when none holds it
            if (holder != node && holder->HasProperty(id)) Node::CopyPropertyFrom(node, holder, id);
        }
    }
    PointSet marked[2];
    PointSet deadMarks;
    node->GetPointSet(kIdTB, marked[0]);
    node->GetPointSet(kIdTW, marked[1]);
    node->GetPointSet(kIdDS, deadMarks);
    // Each set: the colour's area (its territory, its live stones, the opponent's dead ones).
    PointSet area[2] = {marked[0], marked[1]};
    for (int k = 0; k < 2; ++k) {
        PointSet deadOfColor = deadMarks & board.stones[k];
        while (!deadOfColor.IsEmpty()) {
            Point p = deadOfColor.FirstPoint();
            PointSet block;
            board.AddBlockToSet(p, block);
            area[1 - k] |= block;
            deadOfColor -= block;
        }
    }
    if (estimate) {
        // Only once the game has ended are the regions closed: before that a group with
        // one eye and open ground beside it is not dead. Then the eyes decide, and
        // whether the opponent can take the liberties outside them: a stone in atari
        // from dead stones lives, and so do groups in seki.
        const bool ended = board.IsGameOver(true);
        const PointSet given[2] = {area[0], area[1]};
        EstimateAreas(board, area, !ended);
        // A group with two eyes of its own lives, however large the opponent's area
        // around it: the region test counts stones, not eyes. The user's dead stones stay.
        for (int c = 0; c < 2; ++c) {
            const PointSet sure = UnconditionallyAliveStones(board, c) - given[1 - c];
            area[1 - c] -= sure;
            area[c] |= sure;
        }
        if (ended) JudgeFinishedGame(board, area, given);
    }

    // Blocks are decided whole: one colour's claim takes the block, two claims free it.
    for (BlockIterator it(board); it; ++it) {
        PointSet block;
        board.AddBlockToSet(*it, block);
        bool inBlack = area[0].Overlaps(block);
        bool inWhite = area[1].Overlaps(block);
        if (inBlack && inWhite) {
            area[0] -= block;
            area[1] -= block;
        } else if (inBlack) {
            area[0] |= block;
        } else if (inWhite) {
            area[1] |= block;
        }
    }

    const PointSet allStones = board.stones[0] | board.stones[1];
    PointSet dead[2] = {board.stones[0] & area[1], board.stones[1] & area[0]};
    PointSet live[2] = {board.stones[0] - dead[0], board.stones[1] - dead[1]};
    area[0] &= allStones;
    area[1] &= allStones;

    // The eyes of groups in seki are nobody's, as the points between them are.
    const PointSet seki = SekiStones(board, live);
    const PointSet emptyPoints = PointSet::BoardMask(size) - allStones;
    for (int k = 0; k < 2; ++k) {
        int j = 1 - k;
        if (board.stones[j].IsEmpty() && dead[k].IsEmpty()) continue;
        PointSet candidates = emptyPoints | dead[j];
        ConnectedPartIterator parts;
        for (parts.Init(candidates, size); parts.WordIndex() < PointSet::kWordCount; parts.Advance()) {
            const PointSet& region = parts.Current();
            const PointSet border = PointSet::InitBorder(region, size);
            if (live[k].Includes(border) && !border.Overlaps(seki)) area[k] |= region;
        }
        // The regions were judged: an empty point that none of them gives the colour is
        // not its own any more, whatever an earlier count marked there.
        marked[k] -= emptyPoints - area[k];
    }
    area[0] |= live[0];
    area[1] |= live[1];

    node->SetPointSet(kIdTB, (marked[0] - area[1]) | area[0]);
    node->SetPointSet(kIdTW, (marked[1] - area[0]) | area[1]);
    node->SetPointSet(kIdDS, dead[0] | dead[1]);
}
