#include "core/record/life_and_death_group_reader.h"

#include "core/board/go_board.h"
#include "core/record/life_and_death.h"

namespace {

// Positions a reading may expand: the same answer on every machine, at a cost the count
// bears on the user's turn.
constexpr int kReadingBudget = 2000;
// A reading of more empty points than this would cost too much.
constexpr int kMostEmptyPointsRead = 14;
constexpr int kMostRoomRead = 8;
// A block beside a group with more liberties than this lives, for a reading.
constexpr int kMostWallLibertiesRead = 4;

}  // namespace

GroupReader::GroupReader(const GoBoard& board)
    : m_board(board), m_sure{UnconditionallyAliveStones(board, 0), UnconditionallyAliveStones(board, 1)} {}

ReadResult GroupReader::ReadWithEyes(const PointSet& blocks, int j, const PointSet& open,
                                     const PointSet& ownersGround) {
    for (const Question& asked : m_asked) {
        if (asked.j == j && asked.blocks == blocks && asked.open == open && asked.ownersGround == ownersGround) {
            return asked.answer;
        }
    }
    const ReadResult answer = ReadGroupWithItsEyes(blocks, j, open, ownersGround);
    m_asked.push_back({blocks, open, ownersGround, j, answer});
    return answer;
}

ReadResult GroupReader::ReadGroupWithItsEyes(const PointSet& blocks, int j, const PointSet& open,
                                             const PointSet& ownersGround) const {
    const GoBoard& board = m_board;
    const int size = board.boardSize;
    const PointSet& mask = PointSet::BoardMask(size);
    const PointSet empty = mask - board.stones[0] - board.stones[1];
    const PointSet own = board.stones[j] - open;
    const PointSet candidates = empty | (open & board.stones[1 - j]);
    // The blocks and the parts of the empty points and the opponent's dead stones that
    // only they border, in turn.
    PointSet group = blocks, area = blocks;
    for (bool grew = true; grew;) {
        grew = false;
        for (PointSet rest = PointSet::InitBorder(group, size) & (candidates - area); !rest.IsEmpty();) {
            PointSet part;
            candidates.ConnectedPart(rest.FirstPoint(), size, part);
            rest -= part;
            if (!own.Includes(PointSet::InitBorder(part, size))) continue;
            if ((part & empty).CountAtLeast(kMostRoomRead + 1)) return ReadResult::unknown;
            area |= part;
            group |= own.PartsHolding(PointSet::InitBorder(part, size), size);
            grew = true;
        }
    }
    area |= group | (PointSet::InitBorder(group, size) & empty);
    return ReadAround(area, group, j, ownersGround);
}

// Reads the group of colour j among whose stones `group` is the largest block, on the
// points `area` and those of the weak blocks around with their liberties: the group may
// race the opponent's, which may lean on weak stones of the group's side beside the empty
// points read, in turn. Stones that live for sure live in the reading too.
ReadResult GroupReader::ReadAround(PointSet area, const PointSet& group, int j, const PointSet& ownersGround) const {
    const GoBoard& board = m_board;
    const int size = board.boardSize;
    const PointSet& mask = PointSet::BoardMask(size);
    const PointSet empty = mask - board.stones[0] - board.stones[1];
    LifeAndDeathProblem problem;
    problem.stones[0] = board.stones[0];
    problem.stones[1] = board.stones[1];
    problem.defender = j;
    problem.size = size;
    problem.defenderSafe = m_sure[j] & board.stones[j];
    const PointSet candidates = (board.stones[0] | board.stones[1]) - m_sure[0] - m_sure[1];
    for (bool grew = true; grew;) {
        grew = false;
        for (PointSet rest = candidates.PartsHolding(PointSet::InitBorder(area, size), size) - area; !rest.IsEmpty();) {
            const int c = board.stones[0].Contains(rest.FirstPoint()) ? 0 : 1;
            PointSet block;
            board.stones[c].ConnectedPart(rest.FirstPoint(), size, block);
            rest -= block;
            // The group's side's blocks count where they touch the points the fight is
            // for, the empty ones.
            if (c == j && !PointSet::InitBorder(block, size).Overlaps(area & empty)) continue;
            // A block with many liberties lives.
            const PointSet liberties = PointSet::InitBorder(block, size) & empty;
            if (!liberties.CountAtMost(kMostWallLibertiesRead)) continue;
            area |= block | liberties;
            grew = true;
        }
        if ((area & empty).CountAtLeast(kMostEmptyPointsRead + 1)) return ReadResult::unknown;
    }
    // The empty points beside those read are the ground of the side whose stones alone
    // border their part of the empty points left out, else open to both sides; but a few
    // points that only the points read border are read with them, and the owner's ground
    // given stays the owner's.
    const PointSet beyond = empty - area - ownersGround;
    for (PointSet rest = PointSet::InitBorder(area, size) & beyond; !rest.IsEmpty();) {
        PointSet part;
        beyond.ConnectedPart(rest.FirstPoint(), size, part);
        const PointSet beside = rest & part;
        rest -= part;
        const PointSet border = PointSet::InitBorder(part, size);
        const bool groups = border.Overlaps(board.stones[j]), owners = border.Overlaps(board.stones[1 - j]);
        if (!groups && !owners && part.CountAtMost(kMostRoomRead)) {
            area |= part;
        } else if (groups == owners) {
            problem.sharedGround |= beside;
        } else if (groups) {
            problem.defenderGround |= beside;
        }
    }
    if ((area & empty).CountAtLeast(kMostEmptyPointsRead + 1)) return ReadResult::unknown;
    problem.area = area;
    // The group's side's blocks beside the points read that the reading leaves out have
    // more liberties than it reads: they live, as the opponent's do.
    for (PointSet rest = board.stones[j].PartsHolding(PointSet::InitBorder(area, size), size) - area;
         !rest.IsEmpty();) {
        PointSet block;
        board.stones[j].ConnectedPart(rest.FirstPoint(), size, block);
        rest -= block;
        problem.defenderSafe |= block;
    }
    int most = 0;
    for (PointSet rest = group & board.stones[j]; !rest.IsEmpty();) {
        PointSet block;
        board.stones[j].ConnectedPart(rest.FirstPoint(), size, block);
        rest -= block;
        if (block.CountAtLeast(most + 1)) {
            most = block.Count();
            problem.target = block;
        }
    }
    if (problem.target.IsEmpty()) return ReadResult::unknown;
    return ReadLifeAndDeath(problem, kReadingBudget);
}
