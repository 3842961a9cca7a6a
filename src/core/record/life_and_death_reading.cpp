#include "core/record/life_and_death_reading.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <bit>
#include <cstdint>
#include <unordered_map>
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
// A space of this many points or more makes two eyes, whoever plays first in it.
constexpr int kRoomForTwoEyes = 7;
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
    Outcome Run();
    int Nodes() const { return int(m_nodes.size()); }
    int Expansions() const { return m_expansions; }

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
    bool Recaptured(const State& s, int point, int taken) const;
    uint64_t Key(const State& s, int role) const {
        return s.hash ^ (role == kAttacker ? m_attackerKey : 0) ^ (s.ko >= 0 ? m_koKey[s.ko] : 0);
    }

    // A position of the proof-number search: the owner to move needs one child that
    // captures, the group's side one that saves it.
    struct Node {
        State state;
        uint64_t key = 0;
        int parent = -1;
        int firstChild = -1;
        int numChildren = 0;
        int depth = 0;
        uint32_t proof = 1, disproof = 1;  // positions to look at to show it dies, lives
        int toMove = kAttacker;
        int move = -1;
        bool expanded = false;
    };
    bool Repeats(int parent, uint64_t key) const;
    void Expand(int n);
    void Update(int n);
    int AddChild(int parent, const State& state, int toMove, int move);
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
    std::vector<Node> m_nodes;
    std::unordered_map<uint64_t, bool> m_solved;  // positions shown to die (true) or live
    Point m_global[kMaxPoints];
};

Reader::Reader(const LifeAndDeathProblem& problem, int budget) : m_budget(budget) {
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
        m_global[i] = p;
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
// its liberty and whose other blocks live so too (unconditional life, on these points),
// or one empty region of seven points or more that it closes in alone.
bool Reader::TargetLives(const State& s) const {
    const Bits own = s.stones[kDefender];
    struct Region {
        Bits points;
        uint32_t blocks = 0;  // the blocks beside it, by number
        bool vitalFor[32] = {};
        bool big = false;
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
        // An empty space of seven points or more that one block closes in makes it two
        // eyes, whoever plays first there.
        region.big = std::popcount(region.blocks) == 1 && (points & empty) == points && points.Count() >= kRoomForTwoEyes;
    }
    for (bool changed = true; changed;) {
        changed = false;
        for (int b = 0; b < numBlocks; ++b) {
            if (!(alive >> b & 1) || (safe >> b & 1)) continue;
            int vital = 0;
            for (int r = 0; r < numRegions; ++r) {
                if (regions[r].big && (regions[r].blocks >> b & 1)) vital += 2;
                else if (regions[r].vitalFor[b] && (regions[r].blocks & ~alive) == 0) ++vital;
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

constexpr uint32_t kInfinity = 1u << 30;

bool Reader::Repeats(int parent, uint64_t key) const {
    for (int n = parent; n >= 0; n = m_nodes[n].parent) {
        if (m_nodes[n].key == key) return true;
    }
    return false;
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

int Reader::AddChild(int parent, const State& state, int toMove, int move) {
    Node child;
    child.state = state;
    child.key = Key(state, toMove);
    child.parent = parent;
    child.depth = m_nodes[parent].depth + 1;
    child.toMove = toMove;
    child.move = move;
    m_nodes.push_back(child);
    return int(m_nodes.size()) - 1;
}

void Reader::Expand(int n) {
    m_nodes[n].expanded = true;
    m_nodes[n].firstChild = int(m_nodes.size());
    const State s = m_nodes[n].state;
    const int toMove = m_nodes[n].toMove;
    if (m_nodes[n].depth >= m_maxDepth) {
        m_nodes[n].proof = kInfinity;
        m_nodes[n].disproof = 0;
        return;
    }
    if (toMove == kAttacker && n > 0 && TargetLives(s)) {
        m_nodes[n].proof = kInfinity;
        m_nodes[n].disproof = 0;
        return;
    }
    ++m_expansions;
    int moves[kMaxPoints + 1];
    int count = 0;
    OrderedMoves(s, toMove, m_nodes[n].move, moves, count);
    if (toMove == kDefender) moves[count++] = -1;  // the group's side may pass
    // Fewer liberties of the target, a capture nearer: a move on its last liberties makes
    // the position likelier to show it dies.
    Bits shortest;
    const int liberties = TargetLiberties(s, shortest);
    for (int k = 0; k < count; ++k) {
        State child = s;
        Bits captured;
        if (moves[k] < 0) {
            child.ko = -1;
        } else if (!Play(child, toMove, moves[k], captured)) {
            continue;
        }
        const int next = 1 - toMove;
        // No play may repeat a position; a pass always stands.
        if (moves[k] >= 0 && Repeats(n, Key(child, next))) continue;
        const int c = AddChild(n, child, next, moves[k]);
        ++m_nodes[n].numChildren;
        if (toMove == kAttacker && captured.Overlaps(m_target) && !Recaptured(child, moves[k], captured.Count())) {
            m_nodes[c].proof = 0;
            m_nodes[c].disproof = kInfinity;
        } else if (toMove == kDefender && captured.Count() >= kRoomForTwoEyes) {
            // The room the stones leave makes two eyes.
            m_nodes[c].proof = kInfinity;
            m_nodes[c].disproof = 0;
        } else if (const auto known = m_solved.find(m_nodes[c].key); known != m_solved.end()) {
            // The same position reached another way.
            m_nodes[c].proof = known->second ? 0 : kInfinity;
            m_nodes[c].disproof = known->second ? kInfinity : 0;
        } else {
            m_nodes[c].proof = uint32_t(moves[k] >= 0 && shortest.Has(moves[k]) ? std::max(1, liberties - 1) : liberties);
        }
    }
}

void Reader::Update(int n) {
    for (; n >= 0; n = m_nodes[n].parent) {
        Node& node = m_nodes[n];
        if (node.numChildren == 0) {
            // The owner has no move left: the group lives. (The group's side may always pass.)
            node.proof = kInfinity;
            node.disproof = 0;
            if (node.depth >= m_maxDepth || node.toMove == kAttacker) continue;
        }
        uint32_t proof = node.toMove == kAttacker ? kInfinity : 0;
        uint32_t disproof = node.toMove == kAttacker ? 0 : kInfinity;
        for (int c = node.firstChild; c < node.firstChild + node.numChildren; ++c) {
            const Node& child = m_nodes[c];
            if (node.toMove == kAttacker) {
                proof = std::min(proof, child.proof);
                disproof = std::min(kInfinity, disproof + child.disproof);
            } else {
                proof = std::min(kInfinity, proof + child.proof);
                disproof = std::min(disproof, child.disproof);
            }
        }
        if (node.numChildren > 0) {
            node.proof = proof;
            node.disproof = disproof;
        }
        if (node.proof == 0 || node.disproof == 0) m_solved.emplace(node.key, node.proof == 0);
    }
}

Outcome Reader::Run() {
    m_nodes.reserve(4096);
    Node root;
    root.state = m_start;
    root.key = Key(m_start, kAttacker);
    m_nodes.push_back(root);
    if (TargetLives(m_start)) return kLives;
    while (m_nodes[0].proof != 0 && m_nodes[0].disproof != 0) {
        if (m_expansions >= m_budget) return kUnknown;
        // The most proving position: down the child that decides its father soonest.
        int n = 0;
        while (m_nodes[n].expanded && m_nodes[n].numChildren > 0) {
            const Node& node = m_nodes[n];
            int best = node.firstChild;
            for (int c = node.firstChild; c < node.firstChild + node.numChildren; ++c) {
                if (node.toMove == kAttacker ? m_nodes[c].proof < m_nodes[best].proof
                                             : m_nodes[c].disproof < m_nodes[best].disproof) {
                    best = c;
                }
            }
            n = best;
        }
        if (m_nodes[n].expanded) break;
        Expand(n);
        Update(n);
    }
    if (std::getenv("KV_READ_PV")) {
        // the proving line (debug)
        int n = 0;
        while (m_nodes[n].numChildren > 0) {
            const Node& node = m_nodes[n];
            int pick = -1;
            for (int c = node.firstChild; c < node.firstChild + node.numChildren; ++c) {
                const bool want = m_nodes[0].proof == 0 ? m_nodes[c].proof == 0 : m_nodes[c].disproof == 0;
                if (want && (pick < 0 || (node.toMove == kAttacker) == (m_nodes[0].proof == 0))) { pick = c; break; }
            }
            if (pick < 0) pick = node.firstChild;
            std::fprintf(stderr, " %s%d", m_nodes[pick].toMove == kDefender ? "A" : "D", m_nodes[pick].move >= 0 ? m_global[m_nodes[pick].move] : -1);
            n = pick;
        }
        std::fprintf(stderr, "\n");
    }
    if (m_nodes[0].proof == 0) return kDies;
    if (m_nodes[0].disproof == 0) return kLives;
    return kUnknown;
}

}  // namespace

#include <cstdio>
#include <cstdlib>
ReadResult ReadLifeAndDeath(const LifeAndDeathProblem& problem, int nodeBudget) {
    Reader reader(problem, nodeBudget);
    if (!reader.Fits()) return ReadResult::unknown;
    const Outcome o = reader.Run();
    if (std::getenv("KV_READ_STATS")) {
        const int empties = (problem.area - problem.stones[0] - problem.stones[1]).Count();
        std::fprintf(stderr, "READ %d %d %d defender %d exp %d\n", int(o), reader.Nodes(), empties, problem.defender, reader.Expansions());
        if (std::getenv("KV_READ_SHOW") && empties <= std::atoi(std::getenv("KV_READ_SHOW")) && (o == kUnknown || std::getenv("KV_READ_ALL"))) {
            for (int r = 0; r < problem.size; ++r) {
                for (int c = 0; c < problem.size; ++c) {
                    const Point p = MakePoint(r, c);
                    char ch = problem.stones[0].Contains(p) ? 'X' : problem.stones[1].Contains(p) ? 'O' : '.';
                    if (problem.target.Contains(p)) ch = problem.defender == 0 ? 'B' : 'W';
                    else if (problem.defenderSafe.Contains(p)) ch = problem.defender == 0 ? 'x' : 'o';
                    if (!problem.area.Contains(p) && !problem.defenderSafe.Contains(p) && ch == '.') ch = ',';
                    if (!problem.area.Contains(p) && (ch == 'X' || ch == 'O')) ch = ch == 'X' ? '#' : '@';
                    std::fprintf(stderr, "%c ", ch);
                }
                std::fprintf(stderr, "\n");
            }
        }
    }
    switch (o) {
        case kLives:
            return ReadResult::lives;
        case kDies:
            return ReadResult::dies;
        default:
            return ReadResult::unknown;
    }
}
