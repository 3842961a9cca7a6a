#include "core/record/life_and_death_reading.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "core/board/point.h"

namespace {

// A set of the reading's own points: the cells of the smallest rectangle of the board
// that holds them, a row after another, with a column to spare at the end of each row so
// that a step sideways never reaches the next row. At most 256 cells.
struct Bits {
    uint64_t w[4] = {0, 0, 0, 0};

    static Bits Single(int i) {
        Bits b;
        b.Set(i);
        return b;
    }
    bool Has(int i) const { return (w[i >> 6] >> (i & 63)) & 1; }
    void Set(int i) { w[i >> 6] |= uint64_t(1) << (i & 63); }
    bool Any() const { return (w[0] | w[1] | w[2] | w[3]) != 0; }
    int Count() const {
        return std::popcount(w[0]) + std::popcount(w[1]) + std::popcount(w[2]) + std::popcount(w[3]);
    }
    int First() const {
        for (int k = 0; k < 4; ++k) {
            if (w[k]) return 64 * k + std::countr_zero(w[k]);
        }
        return -1;
    }
    bool Overlaps(const Bits& o) const {
        return ((w[0] & o.w[0]) | (w[1] & o.w[1]) | (w[2] & o.w[2]) | (w[3] & o.w[3])) != 0;
    }
    // The cells n further on (Up) or back (Down), 0 < n < 64.
    Bits Up(int n) const {
        return {{w[0] << n, (w[1] << n) | (w[0] >> (64 - n)), (w[2] << n) | (w[1] >> (64 - n)),
                 (w[3] << n) | (w[2] >> (64 - n))}};
    }
    Bits Down(int n) const {
        return {{(w[0] >> n) | (w[1] << (64 - n)), (w[1] >> n) | (w[2] << (64 - n)), (w[2] >> n) | (w[3] << (64 - n)),
                 w[3] >> n}};
    }
    Bits operator|(const Bits& o) const { return {{w[0] | o.w[0], w[1] | o.w[1], w[2] | o.w[2], w[3] | o.w[3]}}; }
    Bits operator&(const Bits& o) const { return {{w[0] & o.w[0], w[1] & o.w[1], w[2] & o.w[2], w[3] & o.w[3]}}; }
    Bits operator-(const Bits& o) const {
        return {{w[0] & ~o.w[0], w[1] & ~o.w[1], w[2] & ~o.w[2], w[3] & ~o.w[3]}};
    }
    Bits& operator|=(const Bits& o) { return *this = *this | o; }
    Bits& operator&=(const Bits& o) { return *this = *this & o; }
    Bits& operator-=(const Bits& o) { return *this = *this - o; }
    bool operator==(const Bits& o) const {
        return w[0] == o.w[0] && w[1] == o.w[1] && w[2] == o.w[2] && w[3] == o.w[3];
    }
};

template <class F>
void ForEach(const Bits& b, F f) {
    for (int k = 0; k < 4; ++k) {
        for (uint64_t x = b.w[k]; x != 0; x &= x - 1) f(64 * k + std::countr_zero(x));
    }
}

constexpr int kMaxPoints = 256;
constexpr uint32_t kInfinity = 1u << 30;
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

// A position already looked at, with its numbers.
struct TableEntry {
    uint64_t key = 0;
    uint32_t proof = 1, disproof = 1;
    uint32_t reading = 0;  // the reading that stored it
};

// The table of positions already looked at, one for each thread, of a fixed size: entries
// of earlier readings are ignored, so that every reading starts from an empty table.
constexpr int kTableBits = 17;

std::vector<TableEntry>& ThreadTable() {
    thread_local std::vector<TableEntry> table(size_t(1) << kTableBits);
    return table;
}

uint32_t NextReading() {
    thread_local uint32_t readings = 0;
    if (++readings == 0) {
        for (auto& entry : ThreadTable()) entry.reading = 0;
        readings = 1;
    }
    return readings;
}

class Reader {
public:
    Reader(const LifeAndDeathProblem& problem, int budget);
    bool Fits() const { return m_fits; }
    Outcome Run();

private:
    struct State {
        Bits stones[2];  // by role
        int ko = -1;     // the point the side to move may not take back
        uint64_t hash = 0;
    };

    Bits Expand(const Bits& set) const {
        return (set.Up(1) | set.Down(1) | set.Up(m_width) | set.Down(m_width)) & m_all;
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
    int TargetLiberties(const State& s, Bits& liberties) const;
    uint64_t Key(const State& s, int role) const {
        return s.hash ^ (role == kAttacker ? m_attackerKey : 0) ^ (s.ko >= 0 ? m_koKey[s.ko] : 0);
    }

    // A position the search looks at, with the numbers of positions still to look at to
    // show that the group dies (proof) or lives (disproof).
    struct Child {
        State state;
        uint64_t key = 0;
        int move = -1;
        uint32_t proof = 1, disproof = 1;
    };
    void Search(const State& s, int toMove, int last, uint64_t key, uint32_t proofLimit, uint32_t disproofLimit);
    bool Known(uint64_t key, uint32_t& proof, uint32_t& disproof) const;
    void Store(uint64_t key, uint32_t proof, uint32_t disproof);
    void OrderedMoves(const State& s, int toMove, int last, int* out, int& count) const;

    bool m_fits = true;
    int m_count = 0;
    int m_width = 0;  // cells in a row of the rectangle, the spare one included
    int m_budget;  // positions expanded
    int m_expansions = 0;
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
    int m_depth = 0;  // the moves on the way down
    std::vector<TableEntry>& m_table;
    uint32_t m_reading;
};

Reader::Reader(const LifeAndDeathProblem& problem, int budget)
    : m_budget(budget), m_table(ThreadTable()), m_reading(NextReading()) {
    const int size = problem.size;
    const PointSet& mask = PointSet::BoardMask(size);
    const PointSet points = (problem.area | problem.target) & mask;
    const int defenderColor = problem.defender;
    int top = size, bottom = -1, left = size, right = -1;
    for (PointSet rest = points; !rest.IsEmpty();) {
        const Point p = rest.FirstPoint();
        rest.Remove(p);
        top = std::min(top, PointRow(p));
        bottom = std::max(bottom, PointRow(p));
        left = std::min(left, PointColumn(p));
        right = std::max(right, PointColumn(p));
    }
    m_width = right - left + 2;
    if (bottom < 0 || (bottom - top + 1) * m_width > kMaxPoints) {
        m_fits = false;
        return;
    }
    int index[kPointTableSize];
    std::fill(std::begin(index), std::end(index), -1);
    for (PointSet rest = points; !rest.IsEmpty();) {
        const Point p = rest.FirstPoint();
        rest.Remove(p);
        const int i = (PointRow(p) - top) * m_width + PointColumn(p) - left;
        index[p] = i;
        ++m_count;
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
            } else if (problem.defenderGround.Contains(q)) {
                m_safe[kDefender].Set(i);
                m_open.Set(i);
            } else if (problem.sharedGround.Contains(q)) {
                m_safe[kDefender].Set(i);
                m_safe[kAttacker].Set(i);
                m_open.Set(i);
            } else {
                // The owner's stones and ground.
                m_safe[kAttacker].Set(i);
                m_open.Set(i);
            }
        }
    }
    m_target &= m_start.stones[kDefender];
    // Kos taken in turn go on for ever: a fight that has not killed the group in this many
    // moves leaves it standing.
    m_maxDepth = 2 * m_count + 16;
}

bool Reader::Play(State& s, int role, int point, Bits& captured) const {
    if (!m_all.Has(point) || s.stones[0].Has(point) || s.stones[1].Has(point)) return false;
    // A ko is not taken back at once: it is the capturer's, neither side having threats
    // left at the end of a game.
    if (point == s.ko) return false;
    const int other = 1 - role;
    s.stones[role].Set(point);
    s.hash ^= m_zobrist[role][point];
    captured = Bits();
    const Bits empty = Empty(s);
    Bits checked;
    ForEach(m_neighbours[point] & s.stones[other], [&](int q) {
        // A stone with a liberty of its own keeps its block.
        if (checked.Has(q) || m_safe[other].Has(q) || m_neighbours[q].Overlaps(empty)) return;
        const Bits block = Flood(q, s.stones[other]);
        checked |= block;
        if (!Breathes(block, other, empty)) captured |= block;
    });
    if (captured.Any()) {
        s.stones[other] -= captured;
        ForEach(captured, [&](int i) { s.hash ^= m_zobrist[other][i]; });
    }
    const Bits emptyAfter = Empty(s);
    const bool alone = !m_neighbours[point].Overlaps(s.stones[role]);
    if (!m_safe[role].Has(point) && !m_neighbours[point].Overlaps(emptyAfter)) {
        // No liberty of its own: the block it joins must have one.
        if (alone || !Breathes(Flood(point, s.stones[role]), role, emptyAfter)) return false;
    }
    s.ko = -1;
    if (captured.Count() == 1 && alone && !m_safe[role].Has(point) &&
        (m_neighbours[point] & emptyAfter) == captured) {
        s.ko = captured.First();
    }
    return true;
}

// The fewest liberties of a block of the target (a block that reaches safety counts
// many), and those liberties.
int Reader::TargetLiberties(const State& s, Bits& liberties) const {
    const Bits empty = Empty(s);
    int fewest = 8;
    for (Bits rest = s.stones[kDefender] & m_target; rest.Any();) {
        const Bits block = Flood(rest.First(), s.stones[kDefender]);
        rest -= block;
        if (block.Overlaps(m_safe[kDefender])) continue;
        const Bits own = Expand(block) & empty;
        if (own.Count() < fewest) {
            fewest = std::max(1, own.Count());
            liberties = own;
        }
    }
    return fewest;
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

// The moves of the side to move, the likeliest first: for the owner the liberties of the
// target's blocks with the fewest, for the group's side captures and the points beside
// the owner's last move; then points with more empty points beside them.
void Reader::OrderedMoves(const State& s, int toMove, int last, int* out, int& count) const {
    const Bits empty = Empty(s);
    int rank[kMaxPoints] = {};
    if (toMove == kAttacker) {
        for (Bits rest = s.stones[kDefender] & m_target; rest.Any();) {
            const Bits block = Flood(rest.First(), s.stones[kDefender]);
            rest -= block;
            const Bits liberties = Expand(block) & empty;
            const int n = block.Overlaps(m_safe[kDefender]) ? 99 : std::max(1, liberties.Count());
            ForEach(liberties, [&](int i) { rank[i] += 1000 / (n * n); });
        }
    } else {
        for (Bits rest = s.stones[kAttacker]; rest.Any();) {
            const Bits block = Flood(rest.First(), s.stones[kAttacker]);
            rest -= block;
            if (block.Overlaps(m_safe[kAttacker])) continue;
            const Bits liberties = Expand(block) & empty;
            if (liberties.Count() == 1) rank[liberties.First()] += 1000;
            else if (liberties.Count() == 2) ForEach(liberties, [&](int i) { rank[i] += 50; });
        }
        if (last >= 0) ForEach(m_neighbours[last] & empty, [&](int i) { rank[i] += 100; });
    }
    count = 0;
    ForEach(empty, [&](int i) {
        rank[i] += 10 * (m_neighbours[i] & empty).Count();
        int k = count++;
        for (; k > 0 && rank[out[k - 1]] < rank[i]; --k) out[k] = out[k - 1];
        out[k] = i;
    });
}

bool Reader::Known(uint64_t key, uint32_t& proof, uint32_t& disproof) const {
    const TableEntry& entry = m_table[key & ((uint64_t(1) << kTableBits) - 1)];
    if (entry.reading != m_reading || entry.key != key) return false;
    proof = entry.proof;
    disproof = entry.disproof;
    return true;
}

void Reader::Store(uint64_t key, uint32_t proof, uint32_t disproof) {
    TableEntry& entry = m_table[key & ((uint64_t(1) << kTableBits) - 1)];
    // A position shown to die or live keeps its place against one still open.
    const bool solved = entry.reading == m_reading && (entry.proof == 0 || entry.disproof == 0);
    if (solved && entry.key != key && proof != 0 && disproof != 0) return;
    entry = {key, proof, disproof, m_reading};
}

uint32_t Add(uint32_t a, uint32_t b) { return std::min(kInfinity, a + b); }

// Depth-first proof-number search: the position is looked into until its numbers reach
// the limits its father set, the most promising child first.
void Reader::Search(const State& s, int toMove, int last, uint64_t key, uint32_t proofLimit,
                    uint32_t disproofLimit) {
    if (++m_expansions > m_budget) return;
    if (m_depth >= m_maxDepth || (toMove == kAttacker && TargetLives(s))) {
        Store(key, kInfinity, 0);
        return;
    }
    int moves[kMaxPoints + 1];
    int count = 0;
    OrderedMoves(s, toMove, last, moves, count);
    if (toMove == kDefender) moves[count++] = -1;  // the group's side may pass
    // Fewer liberties of the target, a capture nearer: a move on its last liberties makes
    // the position likelier to show it dies.
    Bits shortest;
    const int liberties = TargetLiberties(s, shortest);
    std::vector<Child> children;
    children.reserve(size_t(count));
    for (int k = 0; k < count; ++k) {
        Child child;
        child.state = s;
        child.move = moves[k];
        Bits captured;
        if (moves[k] < 0) {
            child.state.ko = -1;
        } else if (!Play(child.state, toMove, moves[k], captured)) {
            continue;
        }
        child.key = Key(child.state, 1 - toMove);
        if (toMove == kAttacker && captured.Overlaps(m_target)) {
            child.proof = 0;
            child.disproof = kInfinity;
        } else if (!Known(child.key, child.proof, child.disproof)) {
            child.proof = uint32_t(moves[k] >= 0 && shortest.Has(moves[k]) ? std::max(1, liberties - 1) : liberties);
        }
        children.push_back(child);
    }
    ++m_depth;
    const bool owner = toMove == kAttacker;
    uint32_t proof = 0, disproof = 0;
    for (;;) {
        // The owner needs one child that dies, the group's side one that lives.
        proof = owner ? kInfinity : 0;
        disproof = owner ? 0 : kInfinity;
        for (const Child& child : children) {
            if (owner) {
                proof = std::min(proof, child.proof);
                disproof = Add(disproof, child.disproof);
            } else {
                proof = Add(proof, child.proof);
                disproof = std::min(disproof, child.disproof);
            }
        }
        if (children.empty()) {
            // The owner has no move left: the group lives.
            proof = kInfinity;
            disproof = 0;
        }
        if (proof >= proofLimit || disproof >= disproofLimit || m_expansions > m_budget) break;
        // The child that decides soonest, and the limits it gets: it is looked into
        // until it is no longer the best or its father's numbers reach their limits.
        size_t best = 0;
        uint32_t second = kInfinity;
        for (size_t c = 0; c < children.size(); ++c) {
            const uint32_t value = owner ? children[c].proof : children[c].disproof;
            const uint32_t bestValue = owner ? children[best].proof : children[best].disproof;
            if (c == best) continue;
            if (value < bestValue) {
                second = bestValue;
                best = c;
            } else {
                second = std::min(second, value);
            }
        }
        Child& child = children[best];
        uint32_t childProof, childDisproof;
        if (owner) {
            childProof = std::min(proofLimit, Add(second, 1));
            childDisproof = disproofLimit - disproof + child.disproof;
        } else {
            childDisproof = std::min(disproofLimit, Add(second, 1));
            childProof = proofLimit - proof + child.proof;
        }
        Search(child.state, 1 - toMove, child.move, child.key, childProof, childDisproof);
        if (!Known(child.key, child.proof, child.disproof)) break;  // out of budget
    }
    --m_depth;
    if (m_expansions <= m_budget) Store(key, proof, disproof);
}

Outcome Reader::Run() {
    if (TargetLives(m_start)) return kLives;
    const uint64_t key = Key(m_start, kAttacker);
    Search(m_start, kAttacker, -1, key, kInfinity, kInfinity);
    uint32_t proof = 1, disproof = 1;
    if (m_expansions > m_budget || !Known(key, proof, disproof)) return kUnknown;
    if (proof == 0) return kDies;
    if (disproof == 0) return kLives;
    return kUnknown;
}

}  // namespace

ReadResult ReadLifeAndDeath(const LifeAndDeathProblem& problem, int nodeBudget) {
    Reader reader(problem, nodeBudget);
    if (!reader.Fits()) return ReadResult::unknown;
    const Outcome o = reader.Run();
    switch (o) {
        case kLives:
            return ReadResult::lives;
        case kDies:
            return ReadResult::dies;
        default:
            return ReadResult::unknown;
    }
}
