#include "core/count/finished_game_judgement.h"

#include <algorithm>
#include <vector>

#include "core/base/connected_part_iterator.h"
#include "core/board/go_board.h"
#include "core/count/capturing_race.h"
#include "core/count/eye_shape.h"
#include "core/count/group_eyes.h"
#include "core/count/open_ground.h"
#include "core/count/settled_stones.h"
#include "core/count/small_fights.h"
#include "core/count/sure_life.h"

namespace {

// The most stones of a group, and the most points of its enclosure, that may lie in an
// eye space of the stones around it.
constexpr int kMostInsideStones = 6;
constexpr int kMostInsideRegion = 14;

// The most stones that stand apart from their friends in the opponent's ground.
constexpr int kMostApartStones = 3;

// Open ground that makes a group live, whatever the opponent plays there first.
constexpr int kOpenGroundForLife = 24;

thread_local CountFigures figures;

// What decided a group, for the figures.
void Tell(const GroupEyes& eyes, bool byOpenGround = false, bool byEnclosure = false) {
    if (byOpenGround) {
        ++figures.byOpenGround;
    } else if (eyes.shapeCounted) {
        ++figures.byShape;
        if (eyes.smallSpacesOnly) ++figures.byShapeSmall;
    } else if (byEnclosure) {
        ++figures.byEnclosure;
    } else {
        ++figures.byReading;
    }
}

// The blocks of `doubtful` (stones among `dead`) beside which no block of colour j has
// more liberties of their own than they have, those they do not share: none wins the race
// with them, and the room they fill is no eye for their side.
PointSet UnbeatenStones(const GoBoard& board, int j, const PointSet& dead, const PointSet& doubtful) {
    const int size = board.boardSize;
    const PointSet empty = PointSet::BoardMask(size) - board.stones[0] - board.stones[1];
    const PointSet own = board.stones[j] - dead;
    PointSet unbeaten;
    for (PointSet rest = doubtful & board.stones[1 - j]; !rest.IsEmpty();) {
        PointSet block;
        board.stones[1 - j].ConnectedPart(rest.FirstPoint(), size, block);
        rest -= block;
        const PointSet liberties = PointSet::InitBorder(block, size) & empty;
        bool beaten = false;
        for (PointSet beside = own.PartsHolding(PointSet::InitBorder(block, size), size);
             !beside.IsEmpty() && !beaten;) {
            PointSet other;
            own.ConnectedPart(beside.FirstPoint(), size, other);
            beside -= other;
            const PointSet otherLiberties = PointSet::InitBorder(other, size) & empty;
            beaten = (otherLiberties - liberties).CountAtLeast((liberties - otherLiberties).Count() + 1);
        }
        if (!beaten) unbeaten |= block;
    }
    return unbeaten;
}

// The points, empty or of stones counted as empty, no nearer the stones `opponent` than
// the stones `own`: stones of that colour reach each other across them, and across the
// opponent's ground they stand apart.
PointSet OwnGround(const GoBoard& board, const PointSet& own, const PointSet& opponent) {
    const int size = board.boardSize;
    const PointSet space = PointSet::BoardMask(size) - own - opponent;
    PointSet ground = space - NearerTo(opponent, own, space, size);
    // A point as near both between two of the opponent's stones is the opponent's to fill.
    for (PointSet even = ground - NearerTo(own, opponent, space, size); !even.IsEmpty();) {
        const Point p = even.FirstPoint();
        even.Remove(p);
        PointSet point;
        point.Add(p);
        if ((PointSet::InitBorder(point, size) & opponent).CountAtLeast(2)) ground.Remove(p);
    }
    return ground;
}

// Whether `part`, stones of the enclosure's `stones`, stands apart from the rest: a few
// stones, none of which lives on its own (`living`), where some of the enclosure's do.
// Loose stones of a weak side are judged as one group, however they lie.
bool StandsApart(const PointSet& part, const PointSet& stones, const PointSet& living) {
    return stones.Overlaps(living) && !part.Overlaps(living) && part.CountAtMost(kMostApartStones);
}

// Whether every opponent block around the group's enclosure `region` lives: on its own
// (`living`), by racing the group (`racers`), or with two eyes or open ground for life in
// its part of the board.
// A block in atari that the group takes, living there, closes in nothing. For those eyes
// the stones found dead count as empty, and so do the group's stones where the group's
// death does not hang on them: those of a group in a small enclosure, in an eye space of
// the block, and those of a group weaker than the block: the stones of the block's colour
// that it reaches without crossing the group's side have more room, the empty points
// nearer them than the other side's, where they would make eyes; with as much room each,
// more stones or liberties.
bool EnclosedByLiving(const GoBoard& board, const PointSet& group, const PointSet& region, const PointSet& dead,
                      const PointSet living[2], const PointSet& racers) {
    const int size = board.boardSize;
    const PointSet& mask = PointSet::BoardMask(size);
    const int j = board.stones[0].Overlaps(group) ? 0 : 1;
    const int k = 1 - j;
    const PointSet own = board.stones[k] - dead;
    const PointSet other = board.stones[j] - dead;
    const PointSet empty = mask - own - other;
    const int groupLiberties = (PointSet::InitBorder(group, size) & empty).Count();
    const int groupRoom = (NearerTo(group, own, empty, size) & region).Count();
    const bool inside = region.CountAtMost(kMostInsideRegion) && group.CountAtMost(kMostInsideStones);
    for (PointSet rest = own.PartsHolding(PointSet::InitBorder(region, size), size) - living[k] - racers;
         !rest.IsEmpty();) {
        PointSet block;
        own.ConnectedPart(rest.FirstPoint(), size, block);
        rest -= block;
        if (block.Overlaps(PointSet::InitBorder(group, size)) && TakingItLives(other, own, block, living[j], size)) {
            return false;
        }
        PointSet reach;
        (mask - other).ConnectedPart(block.FirstPoint(), size, reach);
        const PointSet joined = reach & own;
        const int room = (NearerTo(joined, other, empty, size) & reach).Count();
        const bool stronger = room > groupRoom ||
                              (room == groupRoom && (joined.CountAtLeast(group.Count() + 1) ||
                                                     (PointSet::InitBorder(joined, size) & empty).CountAtLeast(groupLiberties + 1)));
        const PointSet open = stronger || inside ? dead | group : dead;
        PointSet outer;
        (mask - (board.stones[j] - open)).ConnectedPart(block.FirstPoint(), size, outer);
        const PointSet others = board.stones[j] - open;
        if (EyesIn(board, outer, k, open) < 2 &&
            OpenGround(joined, outer - own - others, others, size) < kOpenGroundForLife) {
            return false;
        }
    }
    return true;
}

// Stones the region test took for dead live all the same when living stones of their
// colour share their enclosure (the stones that seemed to close them in are dead
// themselves; a few stones apart across the opponent's ground do not share it), or when
// their group has two eyes, its spaces read, or when the enclosure's owner cannot take its
// liberties without putting its own stones in atari (a seki) or losing the race with it.
// Stones given as dead beforehand stay dead.
void KeepUncapturableGroups(GoBoard& board, PointSet area[2], const PointSet given[2], const PointSet living[2],
                            GroupEyesReader& reader, const PointSet& hopeless) {
    const int size = board.boardSize;
    const PointSet& mask = PointSet::BoardMask(size);
    const PointSet dead = (board.stones[0] & area[1]) | (board.stones[1] & area[0]);
    for (int j = 0; j < 2; ++j) {
        const int k = 1 - j;
        const PointSet ground = OwnGround(board, board.stones[j], board.stones[k] - dead);
        for (PointSet proposed = (board.stones[j] & area[k]) - given[k]; !proposed.IsEmpty();) {
            PointSet region;
            (mask - (board.stones[k] - dead)).ConnectedPart(proposed.FirstPoint(), size, region);
            const PointSet stones = region & board.stones[j];
            PointSet part;
            (stones | (ground & region)).ConnectedPart(proposed.FirstPoint(), size, part);
            part &= stones;
            if (!StandsApart(part, stones, living[j])) part = stones;
            proposed -= part;
            const PointSet group = part - given[k];
            if (!(part - area[k]).IsEmpty()) {
                area[k] -= group;
                ++figures.byEnclosure;
                continue;
            }
            const PointSet own = board.stones[k] - dead;
            const PointSet other = (board.stones[j] - dead) | group;
            const PointSet racers = RacingBlocks(own, other, group, living[k], size);
            // Only the stones that die whatever count as empty in a space too large to read.
            const GroupEyes eyes = reader.EyesOf(group, j, dead, hopeless - group);
            Tell(eyes);
            if (!eyes.twoEyes && CanTakeLiberties(own, other, group, eyes.eyes, racers, size)) continue;
            area[k] -= group;
        }
    }
}

// The groups that the region test leaves undecided: the stones of a colour inside one
// enclosure of the opponent's stones. They live with two eyes, their spaces read, or a
// large open area beside them. Else they are dead when every enclosing block lives and
// the opponent can take their liberties outside their eyes, winning the race against the
// enclosing blocks that the group's side closes in; where it cannot, the group lives in
// seki. Smaller groups are judged first, and the dead ones count as empty afterwards: a
// group that lives by capturing a dead group inside it has its eyes there. The groups
// left alive are judged again while any die: stones in seki with a block beside stones
// found dead later die with the seki. In a space too large to read, the region test's
// dead stones count as empty, but for those not found to die whatever (`doubtful`)
// beside blocks of the group none of which has more liberties of its own than they have.
// A group holding stones found alive by reading out its fight (`readAlive`) is not judged.
void MarkEnclosedDeadGroups(GoBoard& board, PointSet area[2], const PointSet living[2], GroupEyesReader& reader,
                            const PointSet& doubtful, const PointSet& readAlive) {
    const int size = board.boardSize;
    const PointSet& mask = PointSet::BoardMask(size);
    struct Group {
        PointSet stones;
        int color;
        PointSet apart;  // the other parts of its enclosure's stones, and their ground
    };
    // Stones already given to the other colour are dead from the start; those found dead
    // here are taken: the groups around them read their spaces so.
    PointSet dead = (board.stones[0] & area[1]) | (board.stones[1] & area[0]);
    PointSet judgedDead;
    // Stones of a colour that reach each other only across points nearer the opponent's
    // stones are apart: a lone stone in the opponent's area is no part of a group beyond a
    // gap in that area's wall.
    const PointSet ground[2] = {OwnGround(board, board.stones[0] - dead, board.stones[1] - dead),
                                OwnGround(board, board.stones[1] - dead, board.stones[0] - dead)};
    std::vector<Group> groups;
    PointSet seen;
    for (BlockIterator it(board); it; ++it) {
        const Point p = *it;
        if (seen.Contains(p) || area[0].Contains(p) || area[1].Contains(p)) continue;
        const int j = board.GetColor(p) - 1;
        PointSet region;
        (mask - board.stones[1 - j]).ConnectedPart(p, size, region);
        seen |= region & board.stones[j];
        const PointSet stones = (region & board.stones[j]) - dead;
        if (stones.IsEmpty() || PointSet::InitBorder(region, size).IsEmpty()) continue;
        const PointSet reach = stones | (ground[j] & region);
        PointSet together = stones;
        for (PointSet rest = stones; !rest.IsEmpty();) {
            PointSet part;
            reach.ConnectedPart(rest.FirstPoint(), size, part);
            rest -= part;
            if (!StandsApart(part & stones, stones, living[j])) continue;
            together -= part;
            groups.push_back({part & stones, j, reach - part});
        }
        groups.push_back({together, j, PointSet()});
    }
    std::stable_sort(groups.begin(), groups.end(),
                     [](const Group& a, const Group& b) { return a.stones.Count() < b.stones.Count(); });
    for (bool found = true; found;) {
        found = false;
        for (const Group& group : groups) {
            if (dead.Includes(group.stones) || group.stones.Overlaps(readAlive)) continue;
            const int j = group.color;
            const int k = 1 - j;
            // The enclosure again, the opponent's dead stones inside it now.
            PointSet region;
            (mask - (board.stones[k] - dead) - (group.apart - dead))
                .ConnectedPart(group.stones.FirstPoint(), size, region);
            const GroupEyes eyes =
                reader.EyesOf(group.stones, j, dead, dead - UnbeatenStones(board, j, dead, doubtful), judgedDead);
            if (eyes.twoEyes) {
                Tell(eyes);
                continue;
            }
            const PointSet own = board.stones[k] - dead;
            const PointSet other = board.stones[j] - dead;
            const PointSet racers = RacingBlocks(own, other, group.stones, living[k], size);
            const PointSet empty = mask - own - other;
            // A large open area beside the group, where no opponent stone reaches: the
            // group answers the opponent's moves there and makes two eyes.
            if (OpenGround(group.stones, region & empty, own, size) >= kOpenGroundForLife) {
                Tell(eyes, true);
                continue;
            }
            if (!EnclosedByLiving(board, group.stones, region, dead, living, racers)) {
                Tell(eyes, false, true);
                continue;
            }
            Tell(eyes);
            if (!CanTakeLiberties(own, other, group.stones, eyes.eyes, racers, size)) continue;
            dead |= group.stones;
            judgedDead |= group.stones;
            area[k] |= group.stones;
            found = true;
        }
    }
}

// The blocks in atari between opponent stones that live on their own and opponent
// stones the region test took for dead but not in atari themselves, beside no other
// opponent stones: taken, they join the dead stones to the living ones.
PointSet ClosedInAtari(const GoBoard& board, const PointSet living[2], const PointSet area[2]) {
    const int size = board.boardSize;
    const PointSet empty = PointSet::BoardMask(size) - board.stones[0] - board.stones[1];
    PointSet found;
    for (int j = 0; j < 2; ++j) {
        const int k = 1 - j;
        const PointSet taken = board.stones[k] & area[j];
        for (PointSet rest = board.stones[j] - living[j] - area[k]; !rest.IsEmpty();) {
            PointSet block;
            board.stones[j].ConnectedPart(rest.FirstPoint(), size, block);
            rest -= block;
            if (!(PointSet::InitBorder(block, size) & empty).CountEquals(1)) continue;
            bool besideLiving = false, besideTaken = false, besideOther = false;
            for (PointSet beside = PointSet::InitBorder(block, size) & board.stones[k]; !beside.IsEmpty();) {
                PointSet other;
                board.stones[k].ConnectedPart(beside.FirstPoint(), size, other);
                beside -= other;
                if (living[k].Includes(other)) {
                    besideLiving = true;
                } else if (taken.Includes(other) && (PointSet::InitBorder(other, size) & empty).CountAtLeast(2)) {
                    besideTaken = true;
                } else {
                    besideOther = true;
                }
            }
            if (besideLiving && besideTaken && !besideOther) found |= block;
        }
    }
    return found;
}

}  // namespace

CountFigures TakeCountFigures() {
    const CountFigures taken = figures;
    figures = CountFigures();
    return taken;
}

void JudgeFinishedGame(GoBoard& board, PointSet area[2], const PointSet given[2]) {
    // What lives on its own, and which of the region test's dead stones die whatever eyes
    // they leave: only those make eyes for the stones around them where a space is too
    // large to read.
    PointSet living[2], hopeless;
    const PointSet certain = (board.stones[0] & given[1]) | (board.stones[1] & given[0]);
    const PointSet proposed = (board.stones[0] & area[1]) | (board.stones[1] & area[0]);
    FindSureLife(board, certain, proposed, living, hopeless);
    // A block in atari that the opponent can take to join its dead stones to its living
    // ones is dead: it keeps no stones it touches alive.
    PointSet fixed[2] = {given[0], given[1]};
    const PointSet inAtari = ClosedInAtari(board, living, area);
    if (!inAtari.IsEmpty()) {
        for (int c = 0; c < 2; ++c) {
            area[1 - c] |= inAtari & board.stones[c];
            fixed[1 - c] |= inAtari & board.stones[c];
        }
        FindSureLife(board, certain | inAtari, proposed, living, hopeless);
    }
    // The fights between settled stones that are small enough are read out whole first:
    // their answers stand, and the steps below judge only the rest.
    const SettledStones settled = FindSettledStones(board, proposed, certain);
    ReadingBudget budget;
    const FightJudgement fights = JudgeSmallFights(board, settled, certain, living, board.toPlay == 2 ? 1 : 0, budget);
    const auto applyFights = [&]() {
        for (int c = 0; c < 2; ++c) {
            area[1 - c] |= fights.dead & board.stones[c];
            area[1 - c] -= fights.alive & board.stones[c];
        }
    };
    applyFights();
    for (int c = 0; c < 2; ++c) fixed[1 - c] |= fights.dead & board.stones[c];
    // The groups' eye spaces, read once a count, give each group its eyes; with too few,
    // its race decides.
    GroupEyesReader reader(board, budget);
    KeepUncapturableGroups(board, area, fixed, living, reader, hopeless);
    MarkEnclosedDeadGroups(board, area, living, reader, proposed - hopeless, fights.alive);
    // Stones the region test found dead inside stones found dead only now live.
    KeepUncapturableGroups(board, area, fixed, living, reader, hopeless);
    applyFights();
    figures.byFight += fights.blocks;
    for (const ReadingTally& tally : {reader.Tally(), fights.tally}) {
        figures.lives += tally.lives;
        figures.dies += tally.dies;
        figures.unknown += tally.unknown;
    }
}
