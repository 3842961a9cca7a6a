#include "core/record/scoring.h"

#include <algorithm>
#include <vector>

#include "core/base/connected_part_iterator.h"
#include "core/board/board_const.h"
#include "core/board/go_board.h"
#include "core/board/territory.h"
#include "core/record/life_and_death.h"
#include "core/tree/node.h"
#include "core/tree/property_ids.h"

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
        score = int(16 * territory.ScoreDifference(board.toPlay, japanese));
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

// The region test counts stones, not liberties: in a finished game a group it took for
// dead lives all the same when living stones of its colour share its enclosure, or when
// the region's owner cannot take its liberties without putting its own stones in atari
// (a seki) or losing the race with it. Stones given as dead beforehand stay dead.
void KeepUncapturableGroups(GoBoard& board, PointSet area[2], const PointSet given[2]) {
    const int size = board.boardSize;
    const PointSet& mask = PointSet::BoardMask(size);
    const PointSet dead = (board.stones[0] & area[1]) | (board.stones[1] & area[0]);
    for (int j = 0; j < 2; ++j) {
        const int k = 1 - j;
        for (PointSet proposed = (board.stones[j] & area[k]) - given[k]; !proposed.IsEmpty();) {
            PointSet region;
            (mask - (board.stones[k] - dead)).ConnectedPart(proposed.FirstPoint(), size, region);
            proposed -= region;
            const PointSet group = (region & board.stones[j]) - given[k];
            // Living stones of its colour in the same enclosure: stones that seemed to
            // close it in are dead themselves.
            if (!((region & board.stones[j]) - area[k]).IsEmpty()) {
                area[k] -= group;
                continue;
            }
            PointSet eyes;
            if (EyesIn(board, region, j, dead - group, &eyes) >= 2) continue;
            if (CanTakeLiberties(board.stones[k] - dead, (board.stones[j] - dead) | group, group, eyes, size)) continue;
            area[k] -= group;
        }
    }
}

// The groups that the region test leaves undecided, in a finished game. The stones of a
// colour inside one enclosure of the opponent's stones are dead when they have fewer
// than two eyes there, every enclosing block has two eyes of its own, and the opponent
// can take the group's liberties outside its eyes; where it cannot, the group lives in
// seki. Smaller groups are judged first, and the dead ones count as empty afterwards: a
// group that lives by capturing a dead group inside it has its eyes there. A dead group
// larger than the region test allows is caught here.
void MarkEnclosedDeadGroups(GoBoard& board, PointSet area[2]) {
    const int size = board.boardSize;
    const PointSet& mask = PointSet::BoardMask(size);
    struct Group {
        PointSet stones;
        PointSet region;
        int color;
    };
    // Stones already given to the other colour are dead from the start.
    PointSet dead = (board.stones[0] & area[1]) | (board.stones[1] & area[0]);
    std::vector<Group> groups;
    PointSet seen;
    for (BlockIterator it(board); it; ++it) {
        const Point p = *it;
        if (seen.Contains(p) || area[0].Contains(p) || area[1].Contains(p)) continue;
        const int j = board.GetColor(p) - 1;
        Group group{PointSet(), PointSet(), j};
        (mask - board.stones[1 - j]).ConnectedPart(p, size, group.region);
        seen |= group.region & board.stones[j];
        group.stones = (group.region & board.stones[j]) - dead;
        if (!group.stones.IsEmpty() && !PointSet::InitBorder(group.region, size).IsEmpty()) groups.push_back(group);
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.stones.Count() < b.stones.Count(); });
    for (const Group& group : groups) {
        const int j = group.color;
        const int k = 1 - j;
        // The enclosure again, the opponent's dead stones inside it now.
        PointSet region;
        (mask - (board.stones[k] - dead)).ConnectedPart(group.stones.FirstPoint(), size, region);
        PointSet eyes;
        if (EyesIn(board, region, j, dead, &eyes) >= 2) continue;
        const PointSet open = dead | group.stones;
        bool enclosedByLiving = true;
        for (PointSet rest = PointSet::InitBorder(region, size); !rest.IsEmpty() && enclosedByLiving;) {
            PointSet outer;
            (mask - (board.stones[j] - open)).ConnectedPart(rest.FirstPoint(), size, outer);
            enclosedByLiving = EyesIn(board, outer, k, open) >= 2;
            rest -= outer;
        }
        if (!enclosedByLiving) continue;
        if (!CanTakeLiberties(board.stones[k] - dead, board.stones[j] - dead, group.stones, eyes, size)) continue;
        dead |= group.stones;
        area[k] |= group.stones;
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
        if (ended) {
            KeepUncapturableGroups(board, area, given);
            MarkEnclosedDeadGroups(board, area);
            // Stones the region test found dead inside stones found dead only now live.
            KeepUncapturableGroups(board, area, given);
        }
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
