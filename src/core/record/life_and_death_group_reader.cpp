#include "core/record/life_and_death_group_reader.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/board/go_board.h"
#include "core/board/point.h"
#include "core/record/life_and_death.h"
#include "core/record/local_fight_builder.h"

GroupReader::GroupReader(const GoBoard& board)
    : m_board(board),
      m_sure{UnconditionallyAliveStones(board, 0), UnconditionallyAliveStones(board, 1)},
      m_spaces(board, m_sure) {}

GroupEyes GroupReader::EyesOf(const PointSet& blocks, int j, const PointSet& open, const PointSet& emptyForShape) {
    GroupEyes result;
    std::vector<EyeSpace> spaces;
    result.group = GroupWithItsEyes(m_board, j, blocks, open, spaces);
    // A block that lives whatever the opponent plays keeps its group alive.
    if (result.group.Overlaps(m_sure[j])) {
        result.twoEyes = true;
        return result;
    }
    // The smaller spaces first: where they make two eyes, the larger are not read.
    std::stable_sort(spaces.begin(), spaces.end(), [](const EyeSpace& a, const EyeSpace& b) {
        return a.points.Count() < b.points.Count();
    });
    const PointSet capturable = open & m_board.stones[1 - j];
    // The opponent moves first in the space where that costs the group most; the group's
    // side answers in the space where moving first gains most. Moving first is read only
    // where it may decide.
    int eyes = 0;
    std::vector<EyeValue> values;
    for (const EyeSpace& space : spaces) {
        if (eyes >= 2) break;
        EyeValue value = m_spaces.ValueOf(space, j, spaces, capturable, false);
        if (!value.read) {
            // Too large to read: the space is worth what its shape makes it.
            result.fallback = true;
            value.attackerFirst = value.defenderFirst = EyesIn(m_board, space.points, j, emptyForShape & m_board.stones[1 - j]);
        }
        eyes += value.attackerFirst;
        if (value.attackerFirst > 0) result.eyes |= space.points;
        values.push_back(value);
        if (std::getenv("KV_DEBUG_EYES")) {  // DEBUG
            std::string text;
            for (PointSet r = space.points; !r.IsEmpty(); r.Remove(r.FirstPoint())) {
                const Point p = r.FirstPoint();
                text += char('A' + PointColumn(p) + (PointColumn(p) >= 8)) + std::to_string(m_board.boardSize - PointRow(p)) + " ";
            }
            std::fprintf(stderr, "  space %d [%s] a=%d read=%d\n", j, text.c_str(), value.attackerFirst, value.read);
        }
    }
    int largestGain = 0, secondGain = 0;
    for (size_t i = 0; i < values.size() && eyes < 2 && eyes + secondGain < 2; ++i) {
        if (!values[i].read || values[i].attackerFirst == 2) continue;
        const EyeValue value = m_spaces.ValueOf(spaces[i], j, spaces, capturable, true);
        if (!value.read) {
            result.fallback = true;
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
    if (std::getenv("KV_DEBUG_EYES")) std::fprintf(stderr, "  => EYES colour %d group %d stones: eyes %d gain %d two=%d fallback=%d\n", j, result.group.Count(), eyes, secondGain, result.twoEyes, result.fallback);  // DEBUG
    return result;
}

ReadResult GroupReader::RaceOf(const GroupEyes& eyes, int j, const PointSet& open) {
    if (eyes.fallback) return ReadResult::unknown;
    const int size = m_board.boardSize;
    const PointSet& mask = PointSet::BoardMask(size);
    const PointSet empty = mask - m_board.stones[0] - m_board.stones[1];
    const PointSet& own = m_board.stones[j];
    const PointSet& opponent = m_board.stones[1 - j];
    std::vector<EyeSpace> spaces;
    GroupWithItsEyes(m_board, j, eyes.group, open, spaces);
    FightPlan plan;
    plan.color = j;
    plan.targets = eyes.group;
    plan.group = eyes.group;
    plan.outsideLiberties = kRaceLiberties;
    for (const EyeSpace& space : spaces) plan.points |= space.points;
    // The opponent's blocks beside the group that the group's colour closes in, with all
    // they reach: they race the group. The others are the wall.
    for (PointSet rest = opponent.PartsHolding(PointSet::InitBorder(eyes.group, size), size) - plan.points;
         !rest.IsEmpty();) {
        PointSet reach;
        (mask - own).ConnectedPart(rest.FirstPoint(), size, reach);
        rest -= reach;
        if (reach.Overlaps(m_sure[1 - j]) || reach.CountAtLeast(kMostRaceReach + 1)) continue;
        plan.points |= reach;
    }
    // The liberties the group's blocks share.
    for (PointSet rest = (PointSet::InitBorder(eyes.group, size) & empty) - plan.points; !rest.IsEmpty();) {
        const Point p = rest.FirstPoint();
        rest.Remove(p);
        PointSet single;
        single.Add(p);
        const PointSet beside = own.PartsHolding(PointSet::InitBorder(single, size), size) & eyes.group;
        PointSet first;
        own.ConnectedPart(beside.FirstPoint(), size, first);
        if (!(beside - first).IsEmpty()) plan.points.Add(p);
    }
    LocalFight fight;
    if (!BuildFight(m_board, plan, m_sure, fight)) return ReadResult::unknown;
    return m_spaces.ReadRace(fight);
}
