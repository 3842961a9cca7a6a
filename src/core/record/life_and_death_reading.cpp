#include "core/record/life_and_death_reading.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "core/board/point.h"

namespace {

// A set of the reading's own points, numbered from 0: at most 128.
struct Bits {
    uint64_t w[2] = {0, 0};

    static Bits Single(int i) {
        Bits b;
        b.Set(i);
        return b;
    }
    bool Has(int i) const { return (w[i >> 6] >> (i & 63)) & 1; }
    void Set(int i) { w[i >> 6] |= uint64_t(1) << (i & 63); }
    bool Any() const { return (w[0] | w[1]) != 0; }
    int Count() const { return std::popcount(w[0]) + std::popcount(w[1]); }
    int First() const { return w[0] ? std::countr_zero(w[0]) : w[1] ? 64 + std::countr_zero(w[1]) : -1; }
    bool Overlaps(const Bits& o) const { return ((w[0] & o.w[0]) | (w[1] & o.w[1])) != 0; }
    Bits operator|(const Bits& o) const { return {{w[0] | o.w[0], w[1] | o.w[1]}}; }
    Bits operator&(const Bits& o) const { return {{w[0] & o.w[0], w[1] & o.w[1]}}; }
    Bits operator-(const Bits& o) const { return {{w[0] & ~o.w[0], w[1] & ~o.w[1]}}; }
    Bits& operator|=(const Bits& o) { return *this = *this | o; }
    Bits& operator&=(const Bits& o) { return *this = *this & o; }
    Bits& operator-=(const Bits& o) { return *this = *this - o; }
    bool operator==(const Bits& o) const { return w[0] == o.w[0] && w[1] == o.w[1]; }
};

template <class F>
void ForEach(const Bits& b, F f) {
    for (int k = 0; k < 2; ++k) {
        for (uint64_t x = b.w[k]; x != 0; x &= x - 1) f(64 * k + std::countr_zero(x));
    }
}

constexpr int kMaxPoints = 128;
constexpr int kDefender = 0;
constexpr int kAttacker = 1;

enum Outcome : uint8_t { kLives, kDies, kUnknown };

// A reproducible stream of hash keys.
uint64_t NextKey(uint64_t& state) {
    state += 0x9e3779b97f4a7c15ULL;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

class Reader {
public:
    Reader(const LifeAndDeathProblem& problem, int budget);
    bool Fits() const { return m_fits; }
    Outcome Run() { return Attack(m_start, 0); }

private:
    struct State {
        Bits stones[2];  // by role
        int ko = -1;     // the point the side to move may not take back
        uint64_t hash = 0;
    };

    Bits Expand(const Bits& set) const {
        Bits out;
        ForEach(set, [&](int i) { out |= m_neighbours[i]; });
        return out;
    }
    Bits Flood(int from, const Bits& within) const {
        Bits block = Bits::Single(from), frontier = block;
        while (frontier.Any()) {
            frontier = (Expand(frontier) & within) - block;
            block |= frontier;
        }
        return block;
    }
    Bits Empty(const State& s) const { return m_all - s.stones[0] - s.stones[1]; }
    bool Breathes(const Bits& block, int role, const Bits& empty) const {
        return block.Overlaps(m_safe[role]) || Expand(block).Overlaps(empty);
    }
    bool Play(State& s, int role, int point, Bits& captured) const;
    bool TargetLives(const State& s) const;
    bool Recaptured(const State& s, int point, int taken) const;
    Outcome Attack(const State& s, int depth);
    Outcome Defend(const State& s, int depth, int last);
    uint64_t Key(const State& s, int role) const {
        return s.hash ^ (role == kAttacker ? m_attackerKey : 0) ^ (s.ko >= 0 ? m_koKey[s.ko] : 0);
    }
    bool OnPath(uint64_t key) const { return std::find(m_path.begin(), m_path.end(), key) != m_path.end(); }

    bool m_fits = true;
    int m_count = 0;
    int m_budget;
    int m_nodes = 0;
    int m_maxDepth = 0;
    Bits m_all;
    Bits m_neighbours[kMaxPoints];
    Bits m_safe[2];  // points where a block of the role cannot be captured
    Bits m_open;     // points beside the owner's ground: a region holding one is no eye
    Bits m_target;
    State m_start;
    uint64_t m_zobrist[2][kMaxPoints];
    uint64_t m_koKey[kMaxPoints];
    uint64_t m_attackerKey = 0;
    std::unordered_map<uint64_t, Outcome> m_known;
    std::vector<uint64_t> m_path;
};

Reader::Reader(const LifeAndDeathProblem& problem, int budget) : m_budget(budget) {
    const int size = problem.size;
    const PointSet& mask = PointSet::BoardMask(size);
    const PointSet points = (problem.area | problem.target) & mask;
    const int defenderColor = problem.defender;
    if (points.CountAtLeast(kMaxPoints + 1)) {
        m_fits = false;
        return;
    }
    int index[kPointTableSize];
    std::fill(std::begin(index), std::end(index), -1);
    for (PointSet rest = points; !rest.IsEmpty();) {
        const Point p = rest.FirstPoint();
        rest.Remove(p);
        index[p] = m_count++;
    }
    uint64_t seed = 0x2545f4914f6cdd1dULL;
    m_attackerKey = NextKey(seed);
    for (PointSet rest = points; !rest.IsEmpty();) {
        const Point p = rest.FirstPoint();
        rest.Remove(p);
        const int i = index[p];
        m_all.Set(i);
        m_zobrist[0][i] = NextKey(seed);
        m_zobrist[1][i] = NextKey(seed);
        m_koKey[i] = NextKey(seed);
        if (problem.stones[defenderColor].Contains(p)) {
            m_start.stones[kDefender].Set(i);
            m_start.hash ^= m_zobrist[kDefender][i];
        } else if (problem.stones[1 - defenderColor].Contains(p)) {
            m_start.stones[kAttacker].Set(i);
            m_start.hash ^= m_zobrist[kAttacker][i];
        }
        if (problem.target.Contains(p)) m_target.Set(i);
        for (int offset : {kUp, kLeft, kRight, kDown}) {
            const Point q = p + offset;
            if (q < 0 || q >= kPointTableSize || !mask.Contains(q)) continue;
            if (index[q] >= 0) {
                m_neighbours[i].Set(index[q]);
            } else if (problem.stones[defenderColor].Contains(q)) {
                if (problem.defenderSafe.Contains(q)) m_safe[kDefender].Set(i);
                else m_open.Set(i);
            } else {
                // The owner's stones and ground.
                m_safe[kAttacker].Set(i);
                m_open.Set(i);
            }
        }
    }
    m_target &= m_start.stones[kDefender];
    m_maxDepth = 2 * m_count + 16;
}

bool Reader::Play(State& s, int role, int point, Bits& captured) const {
    if (!m_all.Has(point) || s.stones[0].Has(point) || s.stones[1].Has(point)) return false;
    // The ko binds the owner alone: the group's side has threats enough to take it back.
    if (point == s.ko) return false;
    const int other = 1 - role;
    s.stones[role].Set(point);
    s.hash ^= m_zobrist[role][point];
    captured = Bits();
    Bits beside = m_neighbours[point] & s.stones[other];
    const Bits empty = Empty(s);
    while (beside.Any()) {
        const Bits block = Flood(beside.First(), s.stones[other]);
        beside -= block;
        if (!Breathes(block, other, empty)) captured |= block;
    }
    if (captured.Any()) {
        s.stones[other] -= captured;
        ForEach(captured, [&](int i) { s.hash ^= m_zobrist[other][i]; });
    }
    const Bits own = Flood(point, s.stones[role]);
    const Bits liberties = Expand(own) & Empty(s);
    if (!own.Overlaps(m_safe[role]) && !liberties.Any()) return false;
    s.ko = -1;
    if (captured.Count() == 1 && own.Count() == 1 && liberties == captured && !own.Overlaps(m_safe[role])) {
        s.ko = captured.First();
    }
    return true;
}

// Whether the group's side takes the block of the owner's stone at the point, which has
// just captured `taken` stones, back at once, and more stones than it lost.
bool Reader::Recaptured(const State& s, int point, int taken) const {
    const Bits block = Flood(point, s.stones[kAttacker]);
    if (block.Overlaps(m_safe[kAttacker]) || block.Count() <= taken) return false;
    const Bits liberties = Expand(block) & Empty(s);
    if (liberties.Count() != 1) return false;
    State after = s;
    Bits retaken;
    return Play(after, kDefender, liberties.First(), retaken) && retaken.Overlaps(block);
}

// Whether every block of the target lives whatever the owner plays: it has two regions
// closed in by the group's side, away from the owner's ground, whose every empty point is
// its liberty and whose other blocks live so too (unconditional life, on these points).
bool Reader::TargetLives(const State& s) const {
    const Bits own = s.stones[kDefender];
    struct Region {
        Bits points;
        uint32_t blocks = 0;  // the blocks beside it, by number
        bool vitalFor[32] = {};
    };
    Bits blocks[32];
    int numBlocks = 0;
    uint32_t alive = 0, safe = 0;
    for (Bits rest = own; rest.Any();) {
        if (numBlocks == 32) return false;
        const Bits block = Flood(rest.First(), own);
        rest -= block;
        if (block.Overlaps(m_safe[kDefender])) safe |= 1u << numBlocks;
        alive |= 1u << numBlocks;
        blocks[numBlocks++] = block;
    }
    Region regions[40];
    int numRegions = 0;
    const Bits empty = Empty(s);
    for (Bits rest = m_all - own; rest.Any();) {
        const Bits points = Flood(rest.First(), m_all - own);
        rest -= points;
        if (points.Overlaps(m_open)) continue;
        if (numRegions == 40) return false;
        Region& region = regions[numRegions++];
        region.points = points;
        const Bits beside = Expand(points);
        for (int b = 0; b < numBlocks; ++b) {
            if (!beside.Overlaps(blocks[b])) continue;
            region.blocks |= 1u << b;
            const Bits empties = points & empty;
            region.vitalFor[b] = (empties - Expand(blocks[b])).Any() == false;
        }
    }
    for (bool changed = true; changed;) {
        changed = false;
        for (int b = 0; b < numBlocks; ++b) {
            if (!(alive >> b & 1) || (safe >> b & 1)) continue;
            int vital = 0;
            for (int r = 0; r < numRegions; ++r) {
                if (regions[r].vitalFor[b] && (regions[r].blocks & ~alive) == 0) ++vital;
            }
            if (vital >= 2) continue;
            alive &= ~(1u << b);
            changed = true;
        }
    }
    for (int b = 0; b < numBlocks; ++b) {
        if (blocks[b].Overlaps(m_target) && !(alive >> b & 1)) return false;
    }
    return true;
}

Outcome Reader::Attack(const State& s, int depth) {
    if (++m_nodes > m_budget || depth > m_maxDepth) return kUnknown;
    const uint64_t key = Key(s, kAttacker);
    if (auto it = m_known.find(key); it != m_known.end()) return it->second;
    if (TargetLives(s)) return m_known[key] = kLives;
    const Bits empty = Empty(s);
    // The moves in order: beside the target's blocks with the fewest liberties first,
    // then those with more empty points beside them.
    struct Candidate {
        int point, rank;
    };
    Candidate moves[kMaxPoints];
    int numMoves = 0;
    int rank[kMaxPoints] = {};
    for (Bits rest = s.stones[kDefender] & m_target; rest.Any();) {
        const Bits block = Flood(rest.First(), s.stones[kDefender]);
        rest -= block;
        const Bits liberties = Expand(block) & empty;
        const int count = block.Overlaps(m_safe[kDefender]) ? 99 : liberties.Count();
        ForEach(liberties, [&](int i) { rank[i] += 1000 / std::max(1, count * count); });
    }
    ForEach(empty, [&](int i) { moves[numMoves++] = {i, rank[i] + 10 * (m_neighbours[i] & empty).Count()}; });
    std::stable_sort(moves, moves + numMoves, [](const Candidate& a, const Candidate& b) { return a.rank > b.rank; });
    bool unknown = false;
    for (int k = 0; k < numMoves; ++k) {
        State child = s;
        Bits captured;
        if (!Play(child, kAttacker, moves[k].point, captured)) continue;
        if (captured.Overlaps(m_target)) {
            // Unless the group's side takes the capturing stones back at once (a
            // snapback): then the group lives on in the stones it takes.
            if (!Recaptured(child, moves[k].point, captured.Count())) return m_known[key] = kDies;
            continue;
        }
        const uint64_t childKey = Key(child, kDefender);
        if (OnPath(childKey)) continue;
        m_path.push_back(childKey);
        const Outcome outcome = Defend(child, depth + 1, moves[k].point);
        m_path.pop_back();
        if (outcome == kDies) return m_known[key] = kDies;
        if (outcome == kUnknown) unknown = true;
    }
    if (unknown) return kUnknown;
    return m_known[key] = kLives;
}

Outcome Reader::Defend(const State& s, int depth, int last) {
    if (++m_nodes > m_budget || depth > m_maxDepth) return kUnknown;
    const uint64_t key = Key(s, kDefender);
    if (auto it = m_known.find(key); it != m_known.end()) return it->second;
    const Bits empty = Empty(s);
    // Captures first, then the points beside the owner's last move, then the others by
    // the empty points beside them; a pass last.
    struct Candidate {
        int point, rank;
    };
    Candidate moves[kMaxPoints + 1];
    int numMoves = 0;
    int rank[kMaxPoints] = {};
    for (Bits rest = s.stones[kAttacker]; rest.Any();) {
        const Bits block = Flood(rest.First(), s.stones[kAttacker]);
        rest -= block;
        if (block.Overlaps(m_safe[kAttacker])) continue;
        const Bits liberties = Expand(block) & empty;
        if (liberties.Count() == 1) rank[liberties.First()] += 1000;
        else if (liberties.Count() == 2) ForEach(liberties, [&](int i) { rank[i] += 50; });
    }
    if (last >= 0) ForEach(m_neighbours[last] & empty, [&](int i) { rank[i] += 100; });
    ForEach(empty, [&](int i) { moves[numMoves++] = {i, rank[i] + 10 * (m_neighbours[i] & empty).Count()}; });
    std::stable_sort(moves, moves + numMoves, [](const Candidate& a, const Candidate& b) { return a.rank > b.rank; });
    moves[numMoves++] = {-1, 0};
    bool unknown = false;
    for (int k = 0; k < numMoves; ++k) {
        State child = s;
        if (moves[k].point >= 0) {
            Bits captured;
            if (!Play(child, kDefender, moves[k].point, captured)) continue;
        } else {
            child.ko = -1;
        }
        const uint64_t childKey = Key(child, kAttacker);
        if (OnPath(childKey)) continue;
        m_path.push_back(childKey);
        const Outcome outcome = Attack(child, depth + 1);
        m_path.pop_back();
        if (outcome == kLives) return m_known[key] = kLives;
        if (outcome == kUnknown) unknown = true;
    }
    if (unknown) return kUnknown;
    return m_known[key] = kDies;
}

}  // namespace

ReadResult ReadLifeAndDeath(const LifeAndDeathProblem& problem, int nodeBudget) {
    Reader reader(problem, nodeBudget);
    if (!reader.Fits()) return ReadResult::unknown;
    switch (reader.Run()) {
        case kLives:
            return ReadResult::lives;
        case kDies:
            return ReadResult::dies;
        default:
            return ReadResult::unknown;
    }
}
