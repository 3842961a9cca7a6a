#include "core/count/life_and_death_reading.h"

#include <algorithm>
#include <bit>
#include <new>
#include <vector>

namespace {

constexpr int kDefender = 0;
constexpr int kAttacker = 1;

enum Outcome : uint8_t { kAttackerWins, kDefenderWins, kUnknown };

// Moves: a node; kFightNodes + s, the attacker filling a liberty beyond the points at
// slot s; kPassMove, the group's side passing.
constexpr int kPassMove = kFightNodes + kFightCounters;

constexpr uint32_t kInfinity = 1u << 28;

// The numbers of a position: how many more positions at least must be looked at to show
// that the attacker captures (proof) or that it cannot (disproof); 0 once shown.
// historyDependent: shown through a position met again on the way there, so that it holds
// for that way alone and is not kept.
struct Numbers {
    uint32_t proof = 1, disproof = 1;
    bool historyDependent = false;
};

uint32_t Add(uint32_t a, uint32_t b) { return std::min(kInfinity, a + b); }

// The limit a child is searched to: a little beyond its brother's numbers, so that the
// search does not switch back and forth between two children of near numbers.
uint32_t Widened(uint32_t second) { return std::min(kInfinity, std::max(second + 1, second + second / 2)); }

template <class F>
void ForEach(uint64_t set, F f) {
    for (; set != 0; set &= set - 1) f(std::countr_zero(set));
}

uint64_t Bit(int node) { return uint64_t(1) << node; }

uint64_t Mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

struct State {
    uint64_t stones[2] = {0, 0};
    uint64_t counters = 0;  // four bits a node that carries liberties beyond the points
    int ko = -1;  // the node where the side to move may not take back a ko at once
};

// The blocks of a position, both sides', with their liberties on the points: found once a
// position, for every test of it.
struct Blocks {
    int count = 0;
    uint64_t stones[kFightNodes];
    uint64_t liberties[kFightNodes];
    int side[kFightNodes];
    int8_t of[kFightNodes];  // the block of each stone's node
};

// A position already looked at, with its numbers, in 16 bytes so that the table stays
// near the processor: the two numbers (below kInfinity) and the reading that stored them.
struct TableEntry {
    uint64_t key = 0;
    uint64_t packed = 0;  // proof, disproof: 28 bits each; the reading: 8 bits
};
constexpr int kNumberBits = 28;
constexpr uint64_t kNumberMask = (uint64_t(1) << kNumberBits) - 1;

// Positions kept a thread, of a fixed number: entries of earlier readings are ignored,
// so that every reading starts from an empty table. A budget of tens of thousands of
// positions fills a fraction of it.
constexpr int kTableBits = 17;

// A reading inside another (whether stones that must stand do) has a table of its own:
// it must neither empty the outer reading's table nor take its number. Its readings are
// short, and a small table stays in the cache.
constexpr int kTableLevels = 2;
constexpr int kLevelTableBits[kTableLevels] = {kTableBits, 13};

std::vector<TableEntry>& ThreadTable(int level) {
    thread_local std::vector<TableEntry> tables[kTableLevels] = {
        std::vector<TableEntry>(size_t(1) << kLevelTableBits[0]),
        std::vector<TableEntry>(size_t(1) << kLevelTableBits[1])};
    return tables[level];
}

// The readings of a level are told apart by 8 bits; when they run out, its table is
// emptied, between two readings of the level.
uint32_t NextReading(int level) {
    thread_local uint32_t readings[kTableLevels] = {};
    if (++readings[level] == 256) {
        for (TableEntry& entry : ThreadTable(level)) entry.packed = 0;
        readings[level] = 1;
    }
    return readings[level];
}

thread_local int lastPositions = 0;

// A position with more moves than this counts as more than one against the budget.
constexpr int kMovesAPosition = 8;

// The positions the reading of whether stones that must stand do may look at.
constexpr int kKeptReadingBudget = 5000;
// A closed space of so many points without the opponent's stones makes the kept stones two
// eyes there unread.
constexpr int kKeptClosedTwoEyes = 8;
// A capture of so many stones leaves the kept stones room enough to stand.
constexpr int kKeptRoomStones = 4;

// The positions the reading of whether the captors of a capture stand may look at.
constexpr int kCaptorReadingBudget = 1000;

// Whether the captures of a reading last, by the position after them: a capture is met
// again on every visit of the position before it, and its reading is kept. The entries of
// earlier readings are ignored, as in the table of positions.
struct LastingEntry {
    uint64_t key = 0;
    uint32_t reading = 0;
    bool lasts = false;
};
constexpr int kLastingBits = 12;

std::vector<LastingEntry>& LastingTable() {
    thread_local std::vector<LastingEntry> table(size_t(1) << kLastingBits);
    return table;
}

// The most moves on one way: more than any fight of the points the count reads takes.
constexpr int kMaxDepth = 250;

class Reader {
public:
    Reader(const LocalFight& fight, int budget, int level = 0);
    Outcome Run(bool attackerFirst);
    int Positions() const { return m_positions; }

private:
    uint64_t Neighbours(uint64_t set) const {
        uint64_t result = 0;
        for (int k = 0; set != 0; ++k, set >>= 8) result |= m_adjacentByByte[k][set & 255];
        return result;
    }
    uint64_t Block(int node, uint64_t stones) const {
        uint64_t block = Bit(node), frontier = block;
        while (frontier != 0) {
            frontier = Neighbours(frontier) & stones & ~block;
            block |= frontier;
        }
        return block;
    }
    uint64_t Empty(const State& s) const { return m_all & ~s.stones[0] & ~s.stones[1]; }
    int Counter(const State& s, int slot) const { return int(s.counters >> (4 * slot)) & 15; }
    int OutsideOf(const State& s, uint64_t block) const {
        int sum = 0;
        ForEach(block & m_counterNodes, [&](int n) { sum += Counter(s, m_slot[n]); });
        return sum;
    }
    bool Breathes(const State& s, uint64_t block, int side, uint64_t empty) const {
        if ((block & m_fight.safe[side]) != 0 || (Neighbours(block) & empty) != 0) return true;
        return side == kDefender && ((block & m_fight.eye) != 0 || OutsideOf(s, block) > 0);
    }
    uint64_t Key(const State& s, int toMove) const {
        return Mix(s.stones[0]) ^ Mix(s.stones[1] ^ 0x5bd1e9955bd1e995ULL) ^ Mix(s.counters + 0x27d4eb2f165667c5ULL) ^
               Mix(uint64_t(s.ko + 2) * 0x165667b19e3779f9ULL + uint64_t(toMove));
    }
    bool PlayWith(const Blocks& blocks, State& s, int side, int node, uint64_t& captured) const;
    int TargetLibertiesAfter(const Blocks& blocks, const State& after, uint64_t played, uint64_t captured) const;
    void FindBlocks(const State& s, Blocks& blocks) const;
    bool TargetInAtari(const State& s, const Blocks& blocks);
    bool Snapback(const State& after, int node, uint64_t captured) const;
    bool KeptStandAfter(const State& after);
    bool CaptureLasts(const State& after, uint64_t captured);
    bool DefenderTakes(const State& after, uint64_t stones);
    bool TargetLives(const State& s, const Blocks& blocks) const;
    int OrderedMoves(const State& s, int toMove, const Blocks& blocks, int* moves) const;
    int TargetLiberties(const State& s) const;
    Numbers Search(const State& s, int toMove, uint64_t key, uint32_t proofLimit, uint32_t disproofLimit, int ply);
    bool Known(uint64_t key, Numbers& numbers) const;
    void Store(uint64_t key, const Numbers& numbers);

    const LocalFight& m_fight;
    // The neighbours of every set of the nodes 8k to 8k + 7, by its byte: a set's
    // neighbours in eight lookups.
    uint64_t m_adjacentByByte[8][256];
    uint64_t m_all = 0;
    uint64_t m_counterNodes = 0;
    int m_slot[kFightNodes] = {};
    int m_slotNode[kFightCounters] = {};
    int m_budget;
    int m_positions = 0;
    bool m_outOfBudget = false;
    std::vector<TableEntry>& m_table;
    uint32_t m_reading;
    uint64_t m_tableMask;
    int m_level;  // 1 for a reading inside another
    uint32_t m_lastingReading = 0;  // this reading's mark in the table of lasting captures
    uint64_t m_path[kMaxDepth + 1] = {};
    // How many positions of the line of play fall in each bucket of their keys: a key
    // whose bucket is empty was not met on the way, and the line need not be looked over.
    static constexpr int kPathBuckets = 256;
    uint8_t m_onPath[kPathBuckets] = {};
    struct PathEntry {
        explicit PathEntry(uint8_t& count) : m_count(count) { ++m_count; }
        ~PathEntry() { --m_count; }
        PathEntry(const PathEntry&) = delete;
        PathEntry& operator=(const PathEntry&) = delete;
        uint8_t& m_count;
    };
    State m_start;
};

Reader::Reader(const LocalFight& fight, int budget, int level)
    : m_fight(fight), m_budget(budget), m_table(ThreadTable(level)), m_reading(NextReading(level)),
      m_tableMask((uint64_t(1) << kLevelTableBits[level]) - 1), m_level(level) {
    if (fight.lastingCaptures) {
        thread_local uint32_t lastingReadings = 0;
        m_lastingReading = ++lastingReadings;
    }
    m_all = fight.count >= 64 ? ~uint64_t(0) : Bit(fight.count) - 1;
    for (int k = 0; k < (fight.count + 7) / 8; ++k) {
        m_adjacentByByte[k][0] = 0;
        for (int byte = 1; byte < 256; ++byte) {
            m_adjacentByByte[k][byte] =
                m_adjacentByByte[k][byte & (byte - 1)] | fight.adjacent[8 * k + std::countr_zero(unsigned(byte))];
        }
    }
    m_start.stones[0] = fight.stones[0] & m_all;
    m_start.stones[1] = fight.stones[1] & m_all & ~m_start.stones[0];
    int slots = 0;
    ForEach(m_start.stones[0], [&](int n) {
        if (fight.outside[n] == 0 || slots == kFightCounters) return;
        m_slot[n] = slots;
        m_slotNode[slots] = n;
        m_counterNodes |= Bit(n);
        m_start.counters |= uint64_t(std::min<int>(fight.outside[n], kMostOutsideLiberties)) << (4 * slots);
        ++slots;
    });
}

// A move played from the blocks of the position before it: the blocks beside the point give
// the captures and the new block's liberties without searching the board again.
bool Reader::PlayWith(const Blocks& blocks, State& s, int side, int node, uint64_t& captured) const {
    const uint64_t bit = Bit(node);
    const uint64_t before = Empty(s);
    if ((before & bit) == 0 || node == s.ko) return false;
    const int other = 1 - side;
    s.stones[side] |= bit;
    captured = 0;
    uint64_t own = bit, ownLiberties = m_fight.adjacent[node] & before, seen = 0;
    for (uint64_t beside = m_fight.adjacent[node] & ~before & m_all; beside != 0; beside &= beside - 1) {
        const int b = blocks.of[std::countr_zero(beside)];
        if ((seen >> b & 1) != 0) continue;
        seen |= Bit(b);
        const uint64_t block = blocks.stones[b];
        if (blocks.side[b] == side) {
            own |= block;
            ownLiberties |= blocks.liberties[b];
        } else if ((blocks.liberties[b] & ~bit) == 0 && (block & m_fight.safe[other]) == 0 &&
                   !(other == kDefender && ((block & m_fight.eye) != 0 || OutsideOf(s, block) > 0))) {
            captured |= block;
        }
    }
    ownLiberties &= ~bit;
    if (captured != 0) {
        s.stones[other] &= ~captured;
        // A block taken whole loses its liberties beyond the points with it.
        ForEach(captured & m_counterNodes, [&](int n) { s.counters &= ~(uint64_t(15) << (4 * m_slot[n])); });
        ownLiberties |= Neighbours(own) & captured;
    }
    if (ownLiberties == 0 && (own & m_fight.safe[side]) == 0 &&
        !(side == kDefender && ((own & m_fight.eye) != 0 || OutsideOf(s, own) > 0))) {
        return false;
    }
    // A single stone that took a single stone and has that point for its only liberty
    // takes a ko: the other side may not take it back at once.
    s.ko = -1;
    if (std::popcount(captured) == 1 && own == bit && (own & (m_fight.safe[side] | m_fight.eye)) == 0 &&
        (m_fight.adjacent[node] & ((before & ~bit) | captured)) == captured) {
        s.ko = std::countr_zero(captured);
    }
    return true;
}

// The fewest liberties of a block of the target once the attacker has played at `played`
// (a node) and taken `captured`, from the blocks before the move; at least 1.
int Reader::TargetLibertiesAfter(const Blocks& blocks, const State& after, uint64_t played, uint64_t captured) const {
    int fewest = 16;
    for (int b = 0; b < blocks.count; ++b) {
        const uint64_t block = blocks.stones[b];
        if (blocks.side[b] != kDefender || (block & m_fight.target) == 0 || (block & (m_fight.safe[kDefender] | captured)) != 0) {
            continue;
        }
        uint64_t liberties = blocks.liberties[b] & ~played;
        if (captured != 0) liberties |= Neighbours(block) & captured;
        const int count = std::popcount(liberties) + OutsideOf(after, block) + ((block & m_fight.eye) != 0);
        fewest = std::min(fewest, count);
    }
    return std::max(1, fewest);
}

// The blocks of both sides in the position, with their liberties on the points.
void Reader::FindBlocks(const State& s, Blocks& blocks) const {
    const uint64_t empty = Empty(s);
    blocks.count = 0;
    for (int side : {kDefender, kAttacker}) {
        for (uint64_t rest = s.stones[side]; rest != 0;) {
            const uint64_t block = Block(std::countr_zero(rest), s.stones[side]);
            rest &= ~block;
            ForEach(block, [&](int n) { blocks.of[n] = int8_t(blocks.count); });
            blocks.stones[blocks.count] = block;
            blocks.liberties[blocks.count] = Neighbours(block) & empty;
            blocks.side[blocks.count++] = side;
        }
    }
}

// Whether the attacker, to move, captures a block of the target at once: a block with a
// single liberty that it may take (a point, a liberty beyond the points, or the eye).
bool Reader::TargetInAtari(const State& s, const Blocks& blocks) {
    for (int b = 0; b < blocks.count; ++b) {
        const uint64_t block = blocks.stones[b];
        if (blocks.side[b] != kDefender || (block & m_fight.target) == 0) continue;
        if ((block & m_fight.safe[kDefender]) != 0) continue;
        const uint64_t liberties = blocks.liberties[b];
        const int count = std::popcount(liberties) + OutsideOf(s, block) + ((block & m_fight.eye) != 0 ? 1 : 0);
        if (count > 1) continue;
        if (count == 0) return true;
        if (liberties == 0) return true;
        const int last = std::countr_zero(liberties);
        if (last == s.ko) continue;
        State after = s;
        uint64_t captured = 0;
        if (PlayWith(blocks, after, kAttacker, last, captured) && !Snapback(after, last, captured) &&
            CaptureLasts(after, captured)) {
            return true;
        }
    }
    return false;
}

// Whether the attacker's stones at `node`, which took `captured`, are taken back at once,
// more of them than they took: the group's side gets its point back, and the capture
// decides nothing. One stone for one is a ko, the taker's.
bool Reader::Snapback(const State& after, int node, uint64_t captured) const {
    if (m_fight.stonesAt[node] == 0) return false;
    const uint64_t capturer = Block(node, after.stones[kAttacker]);
    if ((capturer & m_fight.safe[kAttacker]) != 0 || std::popcount(Neighbours(capturer) & Empty(after)) != 1) {
        return false;
    }
    int taken = 0, lost = 0;
    bool whole = false;  // a node of several stones taken: the capturer has room where they stood
    ForEach(captured, [&](int n) {
        taken += m_fight.stonesAt[n];
        whole = whole || m_fight.stonesAt[n] > 1;
    });
    ForEach(capturer, [&](int n) { lost += m_fight.stonesAt[n]; });
    return !whole && lost > taken;
}

// Whether every block of the target lives whatever the attacker plays: two regions
// closed in by the group's side, away from the attacker's ground, each with empty points
// that are all liberties of the block and bordered only by blocks that live so too
// (unconditional life, on these points); the eye beyond the points counts as one such
// region for the blocks that share it.
bool Reader::TargetLives(const State& s, const Blocks& found) const {
    const uint64_t own = s.stones[0];
    const uint64_t empty = Empty(s);
    // A block with two empty points beside it and beside stones of its own that cannot be
    // captured joins them whatever the attacker plays: it fills one, the block takes the
    // other. Each block needs two of its own, as one move of the attacker's fills a point of
    // one block only. Told at once where stones must stand, whose readings would otherwise
    // spend thousands of positions on the attacker's tries.
    if (m_fight.keep != 0 || m_level == 1) {
        uint64_t safeOwn = 0;
        for (int b = 0; b < found.count; ++b) {
            if (found.side[b] == kDefender && (found.stones[b] & m_fight.safe[kDefender]) != 0) {
                safeOwn |= found.stones[b];
            }
        }
        const uint64_t joins = empty & Neighbours(safeOwn);
        uint64_t taken = 0;
        bool joined = safeOwn != 0;
        for (int b = 0; b < found.count && joined; ++b) {
            const uint64_t block = found.stones[b];
            if (found.side[b] != kDefender || (block & m_fight.target) == 0 || (block & safeOwn) != 0) continue;
            const uint64_t points = found.liberties[b] & joins;
            joined = std::popcount(points) >= 2 && (points & taken) == 0;
            taken |= points;
        }
        if (joined) return true;
    }
    uint64_t blocks[kFightNodes], blockLiberties[kFightNodes];
    int numBlocks = 0;
    for (int b = 0; b < found.count; ++b) {
        if (found.side[b] != kDefender) continue;
        blockLiberties[numBlocks] = found.liberties[b];
        blocks[numBlocks++] = found.stones[b];
    }
    struct Region {
        uint64_t points, beside;
    };
    Region regions[kFightNodes];
    int numRegions = 0;
    for (uint64_t rest = m_all & ~own; rest != 0;) {
        const uint64_t points = Block(std::countr_zero(rest), m_all & ~own);
        rest &= ~points;
        if ((points & (m_fight.open | m_fight.safe[kAttacker])) != 0 || (points & empty) == 0) continue;
        regions[numRegions++] = {points, Neighbours(points) & own};
    }
    uint64_t alive = own;
    for (bool changed = true; changed;) {
        changed = false;
        const bool eyeHolds = (alive & m_fight.eye) == (own & m_fight.eye);
        for (int b = 0; b < numBlocks; ++b) {
            const uint64_t block = blocks[b];
            if ((alive & block) == 0 || (block & m_fight.safe[kDefender]) != 0) continue;
            int vital = (eyeHolds && (block & m_fight.eye) != 0) ? 1 : 0;
            const uint64_t liberties = blockLiberties[b];
            for (int r = 0; r < numRegions && vital < 2; ++r) {
                const Region& region = regions[r];
                if ((region.beside & block) == 0 || (region.beside & ~alive) != 0) continue;
                if ((region.points & empty & ~liberties) == 0) ++vital;
                // A large closed space without the attacker's stones makes two eyes
                // whatever the attacker plays there.
                if ((region.points & s.stones[kAttacker]) == 0 && std::popcount(region.points) >= m_fight.closedTwoEyes) {
                    vital = 2;
                }
            }
            if (vital >= 2) continue;
            alive &= ~block;
            changed = true;
        }
    }
    return (own & m_fight.target & ~alive) == 0;
}

// The moves of the side to move, the likeliest first. The attacker: the liberties of the
// target's blocks with the fewest, then the middle of the room; the group's side:
// captures, the liberties of its blocks in atari, the middle of its room. A move of the
// attacker at kFightNodes + s fills a liberty beyond the points at slot s. Answers the
// number of moves.
int Reader::OrderedMoves(const State& s, int toMove, const Blocks& found, int* moves) const {
    const uint64_t empty = Empty(s);
    int score[kPassMove + 1] = {};
    const int own = toMove;
    uint64_t safeStones[2] = {0, 0};
    for (int b = 0; b < found.count; ++b) {
        if ((found.stones[b] & m_fight.safe[found.side[b]]) != 0) safeStones[found.side[b]] |= found.stones[b];
    }
    // Twin liberties: the liberties of a block of the target beside nothing but the block,
    // stones of the attacker that cannot be taken, and such liberties. A stone of either
    // side there takes a liberty from the block and nothing more, so one of them stands for
    // all. Only for the target: the capture of another block opens its room, where which of
    // them was filled makes a difference.
    uint64_t twins = 0;
    for (int b = 0; b < found.count; ++b) {
        const uint64_t block = found.stones[b];
        if (found.side[b] != kDefender || (block & m_fight.target) == 0 || (block & m_fight.safe[kDefender]) != 0) {
            continue;
        }
        const uint64_t allowed = block | safeStones[kAttacker];
        uint64_t plain = 0;
        ForEach(found.liberties[b], [&](int n) {
            if ((m_fight.adjacent[n] & ~(allowed | empty)) == 0 && (m_fight.adjacent[n] & allowed & safeStones[kAttacker]) != 0 &&
                (Bit(n) & m_fight.open) == 0) {
                plain |= Bit(n);
            }
        });
        for (bool changed = true; changed;) {
            changed = false;
            ForEach(plain, [&](int n) {
                if ((m_fight.adjacent[n] & empty & ~plain) != 0) {
                    plain &= ~Bit(n);
                    changed = true;
                }
            });
        }
        if (plain != 0) twins |= plain & ~Bit(std::countr_zero(plain));
    }
    // Blocks of either side short of liberties.
    for (int b = 0; b < found.count; ++b) {
        const uint64_t block = found.stones[b];
        const int side = found.side[b];
        if ((block & m_fight.safe[side]) != 0) continue;
        const uint64_t liberties = found.liberties[b];
        const int outside = side == kDefender ? OutsideOf(s, block) : 0;
        const int count = std::popcount(liberties) + outside + (side == kDefender && (block & m_fight.eye) ? 1 : 0);
        const bool target = side == kDefender && (block & m_fight.target) != 0;
        int weight;
        if (side == own) {
            weight = count == 1 ? 60 : count == 2 ? 12 : 0;  // save it
        } else if (target) {
            weight = 96 / std::max(1, count);  // the attacker closes in
        } else {
            weight = count == 1 ? 100 : count == 2 ? 20 : 4;  // take it
        }
        ForEach(liberties, [&](int n) { score[n] += weight; });
        if (toMove == kAttacker && target) {
            ForEach(block & m_counterNodes, [&](int n) {
                if (Counter(s, m_slot[n]) > 0) score[kFightNodes + m_slot[n]] += weight;
            });
        }
    }
    int count = 0;
    auto add = [&](int move) {
        int k = count++;
        const int value = score[move];
        for (; k > 0 && score[moves[k - 1]] < value; --k) moves[k] = moves[k - 1];
        moves[k] = move;
    };
    ForEach(empty & ~twins, [&](int n) {
        const uint64_t beside = m_fight.adjacent[n];
        // Filling an eye of its own, beside no block that it saves, only loses one. Where the
        // blocks join only on the points, a point empty from the start between a block of the
        // target and another block of its side is no eye: filling it joins them, and the
        // target reaches their liberties and friends. (Where a stone was taken, the point is
        // the taker's eye.) Where stones must stand after a capture, the points it left lie
        // between their blocks: a block short of liberties joins the others there, which is
        // no eye of its own. Joining a block short of liberties to stones that cannot be
        // captured saves it too, and the stones that would take it fall: tried where captures
        // count for good, a question asked again on few positions (in the first reading of a
        // fight the moves would spend what the fight's other blocks need).
        if (toMove == kDefender && (beside & ~s.stones[kDefender]) == 0 && (beside & m_fight.open) == 0) {
            bool saves = false, joinsSafe = false, joinsShort = false;
            if (m_fight.joinsOnThePoints && (Bit(n) & (m_start.stones[0] | m_start.stones[1])) == 0) {
                uint64_t targetBlocks = 0, others = 0;
                ForEach(beside, [&](int q) {
                    const uint64_t block = Block(q, s.stones[kDefender]);
                    ((block & m_fight.target) != 0 ? targetBlocks : others) |= block;
                });
                saves = targetBlocks != 0 && others != 0;
            }
            for (uint64_t rest = beside; rest != 0 && !saves;) {
                const uint64_t block = Block(std::countr_zero(rest), s.stones[kDefender]);
                rest &= ~block;
                if ((block & m_fight.safe[kDefender]) != 0) {
                    joinsSafe = true;
                    continue;
                }
                const int plain = std::popcount(Neighbours(block) & empty) + OutsideOf(s, block);
                const int liberties = plain + ((block & m_fight.eye) != 0);
                saves = liberties == 1 || (m_level == 1 && (beside & ~block) != 0 && liberties == 2);
                joinsShort = joinsShort || plain <= 2;
            }
            if (!saves && !(joinsSafe && joinsShort && m_fight.lastingCaptures)) return;
        }
        score[n] += 3 * std::popcount(beside & empty);
        add(n);
    });
    if (toMove == kAttacker) {
        ForEach(s.stones[0] & m_counterNodes, [&](int n) {
            if (Counter(s, m_slot[n]) > 0) add(kFightNodes + m_slot[n]);
        });
    }
    return count;
}

void Reader::Store(uint64_t key, const Numbers& numbers) {
    if (numbers.historyDependent) return;
    TableEntry& entry = m_table[key & m_tableMask];
    // A position shown keeps its place against one still open.
    const bool ours = (entry.packed >> (2 * kNumberBits)) == m_reading;
    const bool shown = ours && ((entry.packed & kNumberMask) == 0 || ((entry.packed >> kNumberBits) & kNumberMask) == 0);
    if (shown && entry.key != key && numbers.proof != 0 && numbers.disproof != 0) return;
    entry.key = key;
    entry.packed = uint64_t(std::min(numbers.proof, kInfinity - 1)) |
                   (uint64_t(std::min(numbers.disproof, kInfinity - 1)) << kNumberBits) |
                   (uint64_t(m_reading) << (2 * kNumberBits));
}

bool Reader::Known(uint64_t key, Numbers& numbers) const {
    const TableEntry& entry = m_table[key & m_tableMask];
    if (entry.key != key || (entry.packed >> (2 * kNumberBits)) != m_reading) return false;
    const auto number = [](uint64_t n) { return n == kInfinity - 1 ? kInfinity : uint32_t(n); };
    numbers = {number(entry.packed & kNumberMask), number((entry.packed >> kNumberBits) & kNumberMask), false};
    return true;
}

// Depth-first proof-number search: a position is looked into until its numbers reach the
// limits its father set, the child that decides soonest first.
Numbers Reader::Search(const State& s, int toMove, uint64_t key, uint32_t proofLimit, uint32_t disproofLimit,
                       int ply) {
    if (++m_positions > m_budget || ply >= kMaxDepth) {
        m_outOfBudget = true;
        return {};
    }
    Blocks blocks;
    FindBlocks(s, blocks);
    if (toMove == kAttacker) {
        // A capture at once decides, but where stones must stand after it: that is read below.
        if (m_fight.keep == 0 && TargetInAtari(s, blocks)) {
            const Numbers shown{0, kInfinity, false};
            Store(key, shown);
            return shown;
        }
        if (TargetLives(s, blocks)) {
            const Numbers shown{kInfinity, 0, false};
            Store(key, shown);
            return shown;
        }
    }
    m_path[ply] = key;
    // Left uninitialised: a position has many children, and each is set as it is made.
    struct Child {
        State state;
        uint64_t key;
        Numbers numbers;
        int targetLiberties;  // the target's fewest after the move; 0 where not worked out
    };
    alignas(Child) unsigned char storage[sizeof(Child) * (kPassMove + 1)];
    Child* const children = reinterpret_cast<Child*>(storage);
    int count = 0;
    int moves[kPassMove + 1];
    int numMoves = OrderedMoves(s, toMove, blocks, moves);
    if (toMove == kDefender) moves[numMoves++] = kPassMove;
    for (int k = 0; k < numMoves; ++k) {
        const int move = moves[k];
        Child& child = *new (&children[count]) Child{s, 0, Numbers(), 0};
        if (move == kPassMove) {
            child.state.ko = -1;
        } else if (move >= kFightNodes) {
            // A liberty beyond the points filled: the last one takes the block.
            const int slot = move - kFightNodes;
            child.state.counters -= uint64_t(1) << (4 * slot);
            child.state.ko = -1;
            const uint64_t block = Block(m_slotNode[slot], child.state.stones[0]);
            if (!Breathes(child.state, block, kDefender, Empty(child.state))) child.numbers = {0, kInfinity, false};
            child.targetLiberties = TargetLiberties(child.state);
        } else {
            uint64_t captured = 0;
            if (!PlayWith(blocks, child.state, toMove, move, captured)) continue;
            if (toMove == kAttacker && (captured & m_fight.target) != 0 && !Snapback(child.state, move, captured)) {
                // Where stones of the attacker's must stand, the capture counts only when
                // they stand after it, the group's side moving first.
                child.numbers = CaptureLasts(child.state, captured) ? Numbers{0, kInfinity, false}
                                                                    : Numbers{kInfinity, 0, false};
            }
            if (toMove == kDefender && (captured & m_fight.keep) != 0) {
                // The attacker's stones that must stand are taken: the group's side has won.
                const Numbers shown{kInfinity, 0, false};
                Store(key, shown);
                return shown;
            }
            if (toMove == kAttacker) {
                child.targetLiberties = TargetLibertiesAfter(blocks, child.state, Bit(move), captured);
            } else if (m_level == 0) {
                // The group's moves by the liberties they leave it, too: on a long open
                // edge this finds its life in a fraction of the positions. Not inside the
                // reading of kept stones, whose few positions it spends on other lines.
                child.targetLiberties = TargetLiberties(child.state);
            }
        }
        child.key = Key(child.state, 1 - toMove);
        ++count;
        if (child.numbers.proof == 0) {
            // A capture: the attacker needs nothing more.
            const Numbers shown{0, kInfinity, false};
            Store(key, shown);
            return shown;
        }
        // The table is far from the processor: its entries are fetched while the other
        // children are made.
        __builtin_prefetch(&m_table[child.key & m_tableMask]);
    }
    // A position of many moves costs as much as several of few: the budget counts them so.
    m_positions += count / kMovesAPosition;
    for (int c = 0; c < count; ++c) {
        Child& child = children[c];
        bool repeated = false;
        if (m_onPath[child.key & (kPathBuckets - 1)] != 0) {
            for (int i = 0; i <= ply && !repeated; ++i) repeated = m_path[i] == child.key;
        }
        if (repeated) {
            child.numbers = {kInfinity, 0, true};
        } else if (!Known(child.key, child.numbers) && child.targetLiberties > 0) {
            // The fewer liberties the target keeps, the nearer a capture, and steeply so:
            // each liberty more asks for a reply more on every line.
            const uint32_t liberties = uint32_t(child.targetLiberties);
            child.numbers.proof = liberties * liberties * liberties * liberties;
        }
    }
    const PathEntry onPath(m_onPath[key & (kPathBuckets - 1)]);
    const bool attacker = toMove == kAttacker;
    Numbers numbers;
    for (;;) {
        // The attacker needs one child that captures, the group's side one that lives.
        numbers = attacker ? Numbers{kInfinity, 0, false} : Numbers{0, kInfinity, false};
        bool historyDependent = false;
        for (int c = 0; c < count; ++c) {
            const Numbers& n = children[c].numbers;
            if (attacker) {
                numbers.proof = std::min(numbers.proof, n.proof);
                numbers.disproof = Add(numbers.disproof, n.disproof);
            } else {
                numbers.proof = Add(numbers.proof, n.proof);
                numbers.disproof = std::min(numbers.disproof, n.disproof);
            }
            historyDependent = historyDependent || n.historyDependent;
        }
        // The attacker without a move leaves the group standing.
        if (count == 0) numbers = {kInfinity, 0, false};
        if (numbers.proof == 0 || numbers.disproof == 0) {
            // Shown through a position met again on the way: only for this way.
            numbers.historyDependent = historyDependent;
            break;
        }
        if (numbers.proof >= proofLimit || numbers.disproof >= disproofLimit || m_outOfBudget) break;
        int best = 0;
        uint32_t second = kInfinity;
        for (int c = 1; c < count; ++c) {
            const uint32_t value = attacker ? children[c].numbers.proof : children[c].numbers.disproof;
            const uint32_t bestValue = attacker ? children[best].numbers.proof : children[best].numbers.disproof;
            if (value < bestValue) {
                second = bestValue;
                best = c;
            } else {
                second = std::min(second, value);
            }
        }
        Child& child = children[best];
        uint32_t childProof, childDisproof;
        if (attacker) {
            childProof = std::min(proofLimit, Widened(second));
            childDisproof = disproofLimit - numbers.disproof + child.numbers.disproof;
        } else {
            childDisproof = std::min(disproofLimit, Widened(second));
            childProof = proofLimit - numbers.proof + child.numbers.proof;
        }
        child.numbers = Search(child.state, 1 - toMove, child.key, childProof, childDisproof, ply + 1);
    }
    if (!m_outOfBudget) Store(key, numbers);
    return numbers;
}

// The fewest liberties of a block of the target, at least 1.
int Reader::TargetLiberties(const State& s) const {
    const uint64_t empty = Empty(s);
    int fewest = 16;
    for (uint64_t rest = s.stones[0] & m_fight.target; rest != 0;) {
        const uint64_t block = Block(std::countr_zero(rest), s.stones[0]);
        rest &= ~block;
        if ((block & m_fight.safe[kDefender]) != 0) continue;
        const int count = std::popcount(Neighbours(block) & empty) + OutsideOf(s, block) + ((block & m_fight.eye) != 0);
        fewest = std::min(fewest, count);
    }
    return std::max(1, fewest);
}

// Whether the attacker's stones that must stand (the fight's keep) do, the group's side
// moving first: read as a fight of their own, sides swapped, on a few positions of the
// budget; a reading that cannot tell counts as their fall.
bool Reader::KeptStandAfter(const State& after) {
    // Stones of the target taken whole leave their room, which a single node does not
    // show: a capture of several stands.
    int taken = 0;
    ForEach(m_fight.target & ~after.stones[kDefender], [&](int n) { taken += m_fight.stonesAt[n]; });
    if (taken >= kKeptRoomStones) return true;
    LocalFight swapped = m_fight;
    swapped.stones[0] = after.stones[kAttacker];
    swapped.stones[1] = after.stones[kDefender];
    swapped.safe[0] = m_fight.safe[kAttacker];
    swapped.safe[1] = m_fight.safe[kDefender];
    swapped.target = m_fight.keep & after.stones[kAttacker];
    swapped.keep = 0;
    swapped.eye = 0;
    swapped.open = 0;
    std::fill(std::begin(swapped.outside), std::end(swapped.outside), uint8_t(0));
    // The room of the stones just taken is a space of the kept stones' own.
    swapped.closedTwoEyes = std::min(swapped.closedTwoEyes, kKeptClosedTwoEyes);
    if (swapped.target == 0) return false;
    Reader reader(swapped, std::min(kKeptReadingBudget, std::max(0, m_budget - m_positions)), 1);
    const Outcome outcome = reader.Run(true);
    m_positions += reader.Positions();
    return outcome == kDefenderWins;
}

// Whether the attacker's capture of `captured`, which led to `after`, counts: where stones
// must stand, when they do; where captures count only for good, when some block of the
// attacker's beside the target's stones taken stands after it, the group's side moving
// first. A capture of several stones leaves room enough; a reading that cannot tell lets
// the capture count.
bool Reader::CaptureLasts(const State& after, uint64_t captured) {
    if (m_fight.keep != 0) {
        // Kept with the position after the capture: a position looked at again makes its
        // captures again, and a reading of whether stones stand is long.
        const uint64_t key = Key(after, kDefender);
        Numbers known;
        if (Known(key, known) && (known.proof == 0 || known.disproof == 0)) return known.proof == 0;
        const bool stand = KeptStandAfter(after);
        Store(key, stand ? Numbers{0, kInfinity, false} : Numbers{kInfinity, 0, false});
        return stand;
    }
    if (!m_fight.lastingCaptures) return true;
    uint64_t gone = 0;
    int taken = 0;
    ForEach(captured & m_fight.target, [&](int n) { gone |= Block(n, captured); });
    ForEach(gone, [&](int n) { taken += m_fight.stonesAt[n]; });
    if (taken >= kKeptRoomStones) return true;
    const uint64_t beside = Neighbours(gone) & after.stones[kAttacker];
    for (uint64_t rest = beside; rest != 0;) {
        const uint64_t block = Block(std::countr_zero(rest), after.stones[kAttacker]);
        rest &= ~block;
        if ((block & m_fight.safe[kAttacker]) != 0) return true;
    }
    const uint64_t key = Key(after, kDefender);
    LastingEntry& entry = LastingTable()[key & ((uint64_t(1) << kLastingBits) - 1)];
    if (entry.key == key && entry.reading == m_lastingReading) return entry.lasts;
    bool lasts = false;
    for (uint64_t rest = beside; rest != 0 && !lasts;) {
        const uint64_t block = Block(std::countr_zero(rest), after.stones[kAttacker]);
        rest &= ~block;
        lasts = !DefenderTakes(after, block);
    }
    entry = {key, m_lastingReading, lasts};
    return lasts;
}

// Whether the group's side, moving first from `after`, captures a block holding one of the
// attacker's `stones`: a fight of its own, sides swapped, every capture counting, on a few
// positions of the budget; a reading that cannot tell counts as none.
bool Reader::DefenderTakes(const State& after, uint64_t stones) {
    LocalFight swapped = m_fight;
    swapped.stones[0] = after.stones[kAttacker];
    swapped.stones[1] = after.stones[kDefender];
    swapped.safe[0] = m_fight.safe[kAttacker];
    swapped.safe[1] = m_fight.safe[kDefender];
    swapped.target = stones;
    swapped.keep = 0;
    swapped.lastingCaptures = false;
    swapped.eye = 0;
    swapped.open = 0;
    std::fill(std::begin(swapped.outside), std::end(swapped.outside), uint8_t(0));
    // The room of the stones just taken is a space of the attacker's own.
    swapped.closedTwoEyes = std::min(swapped.closedTwoEyes, kKeptClosedTwoEyes);
    Reader reader(swapped, std::min(kCaptorReadingBudget, std::max(0, m_budget - m_positions)), 1);
    const Outcome outcome = reader.Run(true);
    m_positions += reader.Positions();
    return outcome == kAttackerWins;
}

Outcome Reader::Run(bool attackerFirst) {
    const int toMove = attackerFirst ? kAttacker : kDefender;
    const Numbers numbers = Search(m_start, toMove, Key(m_start, toMove), kInfinity, kInfinity, 0);
    if (m_outOfBudget) return kUnknown;
    if (numbers.proof == 0) return kAttackerWins;
    if (numbers.disproof == 0) return kDefenderWins;
    return kUnknown;
}

}  // namespace

ReadResult ReadFight(const LocalFight& fight, bool attackerFirst, int budget) {
    Reader reader(fight, budget);
    const Outcome outcome = reader.Run(attackerFirst);
    lastPositions = reader.Positions();
    switch (outcome) {
        case kAttackerWins:
            return ReadResult::dies;
        case kDefenderWins:
            return ReadResult::lives;
        default:
            return ReadResult::unknown;
    }
}

int LastFightPositions() { return lastPositions; }
