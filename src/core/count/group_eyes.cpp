#include "core/count/group_eyes.h"

#include <algorithm>

#include "core/board/point.h"

#include "core/board/go_board.h"
#include "core/count/empty_space_value.h"
#include "core/count/eye_shape.h"
#include "core/count/sure_life.h"

GroupEyesReader::GroupEyesReader(const GoBoard& board, ReadingBudget& budget)
    : m_board(board),
      m_sure{UnconditionallyAliveStones(board, 0), UnconditionallyAliveStones(board, 1)},
      m_spaces(board, m_sure, budget) {}

GroupEyes GroupEyesReader::EyesOf(const PointSet& blocks, int j, const PointSet& open, const PointSet& emptyForShape,
                                   const PointSet& taken) {
    GroupEyes result;
    std::vector<EyeSpace> spaces;
    result.group = GroupWithItsEyes(m_board, j, blocks, open, spaces);
    for (const EyeSpace& space : spaces) {
        if ((space.points - m_board.stones[1 - j]).CountAtLeast(kMostEmptySpaceRead + 1)) result.smallSpacesOnly = false;
    }
    // A block that lives whatever the opponent plays keeps its group alive.
    if (result.group.Overlaps(m_sure[j])) {
        result.twoEyes = true;
        return result;
    }
    // The smaller spaces first: where they make two eyes, the larger are not read.
    std::stable_sort(spaces.begin(), spaces.end(),
                     [](const EyeSpace& a, const EyeSpace& b) { return a.points.Count() < b.points.Count(); });
    const PointSet capturable = open & m_board.stones[1 - j];
    const PointSet takenStones = taken & m_board.stones[1 - j];
    int eyes = 0;
    std::vector<SpaceValue> values;
    for (const EyeSpace& space : spaces) {
        if (eyes >= 2) break;
        SpaceValue value;
        if (space.points.Overlaps(takenStones)) {
            // The opponent's stones judged dead in it are taken: the space is worth the room
            // they leave once the group has filled their liberties.
            value.attackerFirst = value.defenderFirst = EyeValue(m_board, space.points, j, takenStones);
            value.read = true;
        } else {
            value = m_spaces.ValueOf(space, j, spaces, capturable, false);
        }
        if (!value.read) {
            // Too large to read: the space is worth what its shape makes it.
            result.shapeCounted = true;
            value.attackerFirst = value.defenderFirst =
                EyesIn(m_board, space.points, j, emptyForShape & m_board.stones[1 - j]);
        }
        eyes += value.attackerFirst;
        if (value.attackerFirst > 0) result.eyes |= space.points;
        values.push_back(value);
    }
    // Moving first is read only where it may decide.
    int largestGain = 0, secondGain = 0;
    for (size_t i = 0; i < values.size() && eyes < 2 && eyes + secondGain < 2; ++i) {
        if (!values[i].read || values[i].attackerFirst == 2 || spaces[i].points.Overlaps(takenStones)) continue;
        const SpaceValue value = m_spaces.ValueOf(spaces[i], j, spaces, capturable, true);
        if (!value.read) {
            result.shapeCounted = true;
            continue;
        }
        const int gain = value.defenderFirst - value.attackerFirst;
        if (gain > largestGain) {
            secondGain = largestGain;
            largestGain = gain;
        } else {
            secondGain = std::max(secondGain, gain);
        }
    }
    result.twoEyes = eyes + secondGain >= 2;
    return result;
}
