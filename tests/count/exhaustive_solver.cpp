#include "count/exhaustive_solver.h"

#include <algorithm>
#include <array>
#include <map>
#include <stdexcept>
#include <tuple>

namespace fightcheck {

namespace {

inline uint64_t Bit(int i) { return uint64_t(1) << i; }
inline int Lowest(uint64_t m) { return __builtin_ctzll(m); }
inline int Count(uint64_t m) { return __builtin_popcountll(m); }

// A result that depends on no position above its own on the line of play.
constexpr int kClean = 1 << 30;
constexpr int kMaxPoints = 64;
constexpr int kPassMove = kMaxPoints;
constexpr int kTableBits = 20;

uint64_t NextRandom(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

Position::Adjacent Position::Neighbours(int index) const {
    Adjacent out;
    const int row = index / size, column = index % size;
    if (row > 0) out.points[out.count++] = index - size;
    if (row + 1 < size) out.points[out.count++] = index + size;
    if (column > 0) out.points[out.count++] = index - 1;
    if (column + 1 < size) out.points[out.count++] = index + 1;
    return out;
}

std::vector<int> Position::BlockOf(int index) const {
    const int colour = stones[size_t(index)];
    if (colour == kNone) return {};
    std::vector<int> block{index};
    std::vector<bool> seen(stones.size(), false);
    seen[size_t(index)] = true;
    for (size_t i = 0; i < block.size(); ++i) {
        for (int n : Neighbours(block[i])) {
            if (!seen[size_t(n)] && stones[size_t(n)] == colour) {
                seen[size_t(n)] = true;
                block.push_back(n);
            }
        }
    }
    return block;
}

std::string Position::Diagram() const {
    std::string text;
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            const int s = At(r, c);
            text += s == kBlack ? 'X' : s == kWhite ? 'O' : '.';
            text += c + 1 < size ? ' ' : '\n';
        }
    }
    return text;
}

struct ExhaustiveSolver::Impl {
    struct State {
        uint64_t stones[3];  // [kBlack], [kWhite]; [0] unused
        uint64_t hash;
        int ko;  // the point the side to move may not play, or -1
        int toMove;
        // The depth of the last position on the line reached by a capture: only positions
        // before it can come back (without a capture the stones only grow).
        int lastTake;
        uint64_t everTaken;  // the points of every stone captured on the line
    };
    // A decided position. An answer that rests on a position earlier on the line (a
    // repetition) holds only while that same visit of it is still on the line: the entry
    // keeps the depth and the visit's number.
    struct Entry {
        uint64_t black = 0, white = 0;
        uint32_t generation = 0;
        uint32_t restsOnVisit = 0;
        int32_t restsOn = kClean;
        int16_t ko = -1;
        uint8_t toMove = 0;
        uint8_t captured = 0;
    };
    struct Candidate {
        int move;
        int score;
        State child;
    };
    using Level = std::array<Candidate, kMaxPoints + 1>;

    SolverOptions options;
    int count = 0;
    uint64_t all = 0;
    uint64_t adjacent[kMaxPoints] = {};
    // Points from which a block of the colour reaches a stone of its own outside the region
    // or an empty point there: such a block is never captured.
    uint64_t anchored[3] = {};
    // Points beside a point outside the region that is not a stone of the colour: no eye of
    // that colour's encloses them.
    uint64_t open[3] = {};
    uint64_t target = 0;
    int attacker = kBlack, defender = kWhite;

    uint64_t keys[3][kMaxPoints] = {};
    uint64_t koKeys[kMaxPoints] = {};
    uint64_t sideKey = 0;

    std::vector<Entry> table;
    uint32_t generation = 0;
    std::vector<State> path;
    std::vector<uint32_t> visits;  // the number of the visit of each position on the line
    uint32_t visitCount = 0;
    std::vector<std::unique_ptr<Level>> levels;
    int history[3][kMaxPoints + 1] = {};
    uint64_t nodes = 0;
    uint64_t nodeCap = 0;  // the positions the question may look at (0: no end)
    bool cutShort = false;

    // For captures that count only for good: the question's board, the board's point of
    // each point of the region, the solver of the questions on the captors, and their
    // answers by position and captor (true: the captor falls).
    FightQuestion base;
    std::vector<int> boardPoint;
    std::unique_ptr<ExhaustiveSolver> captorSolver;
    std::map<std::tuple<uint64_t, uint64_t, int, uint64_t>, bool> captorFalls;
    uint64_t keep = 0;  // the attacker's stones that must stand

    explicit Impl(SolverOptions o) : options(o) {
        uint64_t seed = 0x5EEDF00Dull;
        for (int c = 1; c <= 2; ++c) {
            for (uint64_t& key : keys[c]) key = NextRandom(seed);
        }
        for (uint64_t& key : koKeys) key = NextRandom(seed);
        sideKey = NextRandom(seed);
        if (options.table) table.resize(size_t(1) << kTableBits);
        if (options.proofNumberLimit > 0) pnTable.resize(size_t(1) << kTableBits);
    }

    uint64_t Neighbours(uint64_t set) const {
        uint64_t out = 0;
        for (; set; set &= set - 1) out |= adjacent[Lowest(set)];
        return out;
    }

    uint64_t Flood(uint64_t within, int from) const {
        uint64_t block = Bit(from), frontier = block;
        while (frontier) {
            const uint64_t grown = Neighbours(frontier) & within & ~block;
            block |= grown;
            frontier = grown;
        }
        return block;
    }

    uint64_t Empty(const State& s) const { return all & ~(s.stones[1] | s.stones[2]); }

    // colour plays at p: false when the move is illegal (occupied, suicide, the ko).
    bool Play(const State& s, int p, int colour, State& out, uint64_t& captured) const {
        const int other = OtherColour(colour);
        const uint64_t own = s.stones[colour] | Bit(p);
        if (p == s.ko || ((s.stones[1] | s.stones[2]) & Bit(p))) return false;
        uint64_t opponent = s.stones[other];
        uint64_t empty = all & ~(own | opponent);
        captured = 0;
        for (uint64_t around = adjacent[p] & opponent; around;) {
            const uint64_t block = Flood(opponent, Lowest(around));
            around &= ~block;
            if ((block & anchored[other]) == 0 && (Neighbours(block) & empty) == 0) captured |= block;
        }
        opponent &= ~captured;
        empty |= captured;
        const uint64_t mine = Flood(own, p);
        const uint64_t liberties = Neighbours(mine) & empty;
        const bool safe = (mine & anchored[colour]) != 0;
        if (!safe && liberties == 0) return false;
        out.stones[0] = 0;
        out.stones[colour] = own;
        out.stones[other] = opponent;
        out.toMove = other;
        out.hash = s.hash ^ keys[colour][p] ^ sideKey;
        if (s.ko >= 0) out.hash ^= koKeys[s.ko];
        for (uint64_t gone = captured; gone; gone &= gone - 1) out.hash ^= keys[other][Lowest(gone)];
        out.ko = -1;
        if (Count(captured) == 1 && mine == Bit(p) && liberties == captured && !safe) {
            out.ko = Lowest(captured);
            out.hash ^= koKeys[out.ko];
        }
        return true;
    }

    State Pass(const State& s) const {
        State out = s;
        out.toMove = OtherColour(s.toMove);
        out.hash = s.hash ^ sideKey;
        if (s.ko >= 0) out.hash ^= koKeys[s.ko];
        out.ko = -1;
        return out;
    }

    static bool Same(const State& a, const State& b) {
        return a.hash == b.hash && a.stones[1] == b.stones[1] && a.stones[2] == b.stones[2] && a.ko == b.ko &&
               a.toMove == b.toMove;
    }

    // Benson's algorithm inside the region: the stones of colour that no sequence of the
    // opponent's moves captures.
    uint64_t LivingStones(const State& s, int colour) const {
        const uint64_t own = s.stones[colour];
        const uint64_t empty = Empty(s);
        uint64_t blocks[kMaxPoints], liberties[kMaxPoints];
        int blockCount = 0;
        uint64_t anchoredBlocks = 0;
        for (uint64_t rest = own; rest;) {
            const uint64_t block = Flood(own, Lowest(rest));
            rest &= ~block;
            if (block & anchored[colour]) anchoredBlocks |= Bit(blockCount);
            liberties[blockCount] = Neighbours(block) & empty;
            blocks[blockCount++] = block;
        }
        uint64_t borders[kMaxPoints], vital[kMaxPoints];
        int regionCount = 0;
        const uint64_t others = all & ~own;
        for (uint64_t rest = others; rest;) {
            const uint64_t region = Flood(others, Lowest(rest));
            rest &= ~region;
            if (region & open[colour]) continue;
            const uint64_t around = Neighbours(region) & own;
            uint64_t border = 0, healthy = 0;
            for (int b = 0; b < blockCount; ++b) {
                if ((blocks[b] & around) == 0) continue;
                border |= Bit(b);
                if ((region & empty & ~liberties[b]) == 0) healthy |= Bit(b);
            }
            borders[regionCount] = border;
            vital[regionCount++] = healthy;
        }
        uint64_t living = blockCount == 64 ? ~uint64_t(0) : Bit(blockCount) - 1;
        uint64_t regions = regionCount == 64 ? ~uint64_t(0) : Bit(regionCount) - 1;
        for (bool changed = true; changed;) {
            changed = false;
            for (uint64_t rest = living & ~anchoredBlocks; rest; rest &= rest - 1) {
                const int b = Lowest(rest);
                int eyes = 0;
                for (uint64_t r = regions; r && eyes < 2; r &= r - 1) eyes += (vital[Lowest(r)] >> b) & 1;
                if (eyes < 2) {
                    living &= ~Bit(b);
                    changed = true;
                }
            }
            for (uint64_t rest = regions; rest; rest &= rest - 1) {
                const int r = Lowest(rest);
                if (borders[r] & ~living) {
                    regions &= ~Bit(r);
                    changed = true;
                }
            }
        }
        uint64_t stones = 0;
        for (; living; living &= living - 1) stones |= blocks[Lowest(living)];
        return stones;
    }

    Level& LevelAt(int depth) {
        while (int(levels.size()) <= depth) levels.push_back(std::make_unique<Level>());
        return *levels[size_t(depth)];
    }

    // Whether every block holding a stone of the target can never be captured.
    bool AllTargetBlocksLast(const State& s) const {
        const uint64_t defence = s.stones[defender];
        for (uint64_t rest = target; rest;) {
            const uint64_t block = Flood(defence, Lowest(rest));
            rest &= ~block;
            if ((block & anchored[defender]) == 0) return false;
        }
        return true;
    }

    // The depth of the same position earlier on the line (the same side to move), or -1.
    int Repeats(const State& s, int depth) const {
        for (int i = std::min(depth - 2, s.lastTake - 1 - ((depth - s.lastTake + 1) & 1)); i >= 0; i -= 2) {
            if (Same(path[size_t(i)], s)) return i;
        }
        return -1;
    }

    // Whether the attacker captures the target from path[depth]. dependsOn: the lowest depth
    // of an earlier position on the line that the result rests on (kClean for none).
    bool Search(int depth, int& dependsOn) {
        if (++nodes > nodeCap && nodeCap != 0) cutShort = true;
        if (cutShort) {
            dependsOn = 0;
            return false;
        }
        const State s = path[size_t(depth)];
        const int earlier = Repeats(s, depth);
        if (earlier >= 0) {
            dependsOn = earlier;
            return false;
        }
        Entry* entry = nullptr;
        if (options.table) {
            entry = &table[size_t(s.hash & ((uint64_t(1) << kTableBits) - 1))];
            if (entry->generation == generation && entry->black == s.stones[1] && entry->white == s.stones[2] &&
                entry->ko == s.ko && entry->toMove == s.toMove &&
                (entry->restsOn == kClean ||
                 (entry->restsOn < depth && visits[size_t(entry->restsOn)] == entry->restsOnVisit))) {
                dependsOn = entry->restsOn;
                return entry->captured != 0;
            }
        }
        if (visits.size() < path.size()) visits.resize(path.size());
        visits[size_t(depth)] = ++visitCount;
        int rests = kClean;
        const bool captured = Decide(depth, s, rests);
        if (rests >= depth) rests = kClean;
        if (entry != nullptr && !cutShort) {
            entry->generation = generation;
            entry->black = s.stones[1];
            entry->white = s.stones[2];
            entry->ko = int16_t(s.ko);
            entry->toMove = uint8_t(s.toMove);
            entry->captured = captured ? 1 : 0;
            entry->restsOn = rests;
            entry->restsOnVisit = rests == kClean ? 0 : visits[size_t(rests)];
        }
        dependsOn = rests;
        return captured;
    }

    // Twin liberties: empty points beside one block of the target where a stone of the
    // attacker's would never fall, beside nothing else but such points. A stone of either
    // side there takes a liberty from the block and changes nothing more, and they stay so,
    // so one of them stands for all: the others are left out of both sides' moves. Only
    // points that no capture has emptied on this line: those were empty all along it, and a
    // position that comes back is the same whichever of them is played. blockList: the
    // target's blocks that can fall.
    // Not where captures count only for good: whether a capture lasts hangs on the blocks
    // beside the stones taken, which differ with the twin played.
    bool TwinsApply() const { return options.twinLiberties && !ForGood(); }
    // Whether a capture of the target counts only for good (the captors or the stones to
    // keep standing after it), where the shortcuts that take a capture as won do not apply.
    bool ForGood() const { return options.lastingCaptures || keep != 0; }
    uint64_t TwinLiberties(const State& s, const uint64_t* blockList, int blockTotal) const {
        const uint64_t empty = Empty(s);
        const uint64_t defence = s.stones[defender];
        const uint64_t offence = s.stones[attacker];
        uint64_t lasting = 0;
        for (uint64_t rest = offence; rest;) {
            const uint64_t block = Flood(offence, Lowest(rest));
            rest &= ~block;
            if (block & anchored[attacker]) lasting |= block;
        }
        const uint64_t holdsAttacker = Neighbours(lasting) | anchored[attacker];
        uint64_t twins = 0;
        for (int b = 0; b < blockTotal; ++b) {
            uint64_t kind = 0;
            for (uint64_t liberties = Neighbours(blockList[b]) & empty; liberties; liberties &= liberties - 1) {
                const int p = Lowest(liberties);
                const uint64_t around = adjacent[p];
                if (p == s.ko || (around & defence & ~blockList[b]) || (around & offence & ~lasting) ||
                    (anchored[defender] & Bit(p)) || !(holdsAttacker & Bit(p)) || (s.everTaken & Bit(p))) {
                    continue;
                }
                kind |= Bit(p);
            }
            for (bool shrunk = true; shrunk;) {
                shrunk = false;
                for (uint64_t rest = kind; rest; rest &= rest - 1) {
                    const int p = Lowest(rest);
                    if (adjacent[p] & empty & ~kind) {
                        kind &= ~Bit(p);
                        shrunk = true;
                    }
                }
            }
            if (kind) twins |= kind & ~Bit(Lowest(kind));
        }
        return twins;
    }

    bool Decide(int depth, const State& s, int& rests) {
        const uint64_t empty = Empty(s);
        const uint64_t defence = s.stones[defender];
        uint64_t targetBlocks = 0, targetLiberties = 0, targetShort = 0;
        uint64_t blockList[kMaxPoints];
        int blockTotal = 0;
        int fewestLiberties = kMaxPoints;
        bool takesAtOnce = false;
        for (uint64_t rest = target; rest;) {
            const uint64_t block = Flood(defence, Lowest(rest));
            rest &= ~block;
            if (block & anchored[defender]) continue;
            targetBlocks |= block;
            blockList[blockTotal++] = block;
            const uint64_t liberties = Neighbours(block) & empty;
            const int count = Count(liberties);
            targetLiberties |= liberties;
            if (count <= 2) targetShort |= liberties;
            fewestLiberties = std::min(fewestLiberties, count);
            if (s.toMove == attacker && count == 1 && Lowest(liberties) != s.ko) takesAtOnce = true;
        }
        if (targetBlocks == 0) return false;
        if (options.atariShortcut && takesAtOnce && !ForGood()) return true;
        // Two eyes need two liberties.
        if (options.staticLife && fewestLiberties >= 2 && (targetBlocks & ~LivingStones(s, defender)) == 0)
            return false;

        const int mover = s.toMove;
        const bool attacking = mover == attacker;
        // The attacker's blocks that touch the target, which the defender may take instead.
        uint64_t counterLiberties = 0, counterShort = 0;
        if (!attacking) {
            const uint64_t offence = s.stones[attacker];
            for (uint64_t rest = Neighbours(targetBlocks) & offence; rest;) {
                const uint64_t block = Flood(offence, Lowest(rest));
                rest &= ~block;
                if (block & anchored[attacker]) continue;
                const uint64_t liberties = Neighbours(block) & empty;
                counterLiberties |= liberties;
                if (Count(liberties) <= 2) counterShort |= liberties;
            }
        }
        const uint64_t twins = TwinsApply() ? TwinLiberties(s, blockList, blockTotal) : 0;
        if (int(path.size()) <= depth + 1) path.resize(path.size() * 2 + 16);
        Level& level = LevelAt(depth);
        int candidates = 0;
        // Moves in an order that finds a refutation early: captures, the liberties of the
        // blocks in the race, points with room around them (eye shape), the history of
        // moves that refuted before; filling one's own last liberties late.
        for (uint64_t points = empty & ~twins; points; points &= points - 1) {
            const int p = Lowest(points);
            Candidate& c = level[size_t(candidates)];
            uint64_t taken = 0;
            if (!Play(s, p, mover, c.child, taken)) continue;
            if (attacking && (taken & target)) {
                if (CaptureLasts(c.child, TakenBlocks(taken), p)) return true;
                if (cutShort) return false;
                continue;
            }
            if (!attacking && (taken & keep)) return false;
            c.child.lastTake = taken ? depth + 1 : s.lastTake;
            c.child.everTaken = s.everTaken | taken;
            if (!attacking) {
                // The defender brings a position back, or joins every block of the target to
                // stones that never fall: the target stands.
                const int earlier = Repeats(c.child, depth + 1);
                if (earlier >= 0) {
                    rests = earlier;
                    return false;
                }
                if ((Bit(p) & Neighbours(targetBlocks)) && AllTargetBlocksLast(c.child)) return false;
            }
            c.move = p;
            int score = history[mover][p] + 8 * Count(adjacent[p] & empty);
            if (taken) score += 100 + 4 * Count(taken);
            const uint64_t mine = Flood(c.child.stones[mover], p);
            const bool safe = (mine & anchored[mover]) != 0;
            const int libertiesAfter = safe ? kMaxPoints : Count(Neighbours(mine) & Empty(c.child));
            if (attacking) {
                if (targetLiberties & Bit(p)) score += 60;
                if (targetShort & Bit(p)) score += 40;
                if (libertiesAfter == 1 && !taken) score -= 20;
            } else {
                if (counterLiberties & Bit(p)) score += 50;
                if (counterShort & Bit(p)) score += 30;
                if (targetLiberties & Bit(p)) score += libertiesAfter > fewestLiberties ? 30 : -40;
                if (libertiesAfter == 1 && !taken) score -= 30;
            }
            c.score = score;
            ++candidates;
        }
        if (!attacking) {
            Candidate& c = level[size_t(candidates++)];
            c.move = kPassMove;
            c.child = Pass(s);
            c.child.lastTake = s.lastTake;
            c.child.everTaken = s.everTaken;
            c.score = history[mover][kPassMove] + 20;
        }
        // Best first; among equals the earlier point.
        int order[kMaxPoints + 1];
        for (int i = 0; i < candidates; ++i) {
            int j = i;
            for (; j > 0 && level[size_t(order[j - 1])].score < level[size_t(i)].score; --j) order[j] = order[j - 1];
            order[j] = i;
        }
        // The mover's aim: the attacker a capture, the defender none.
        for (int k = 0; k < candidates; ++k) {
            const Candidate& c = level[size_t(order[k])];
            path[size_t(depth + 1)] = c.child;
            int childRests = kClean;
            const bool childCaptured = Search(depth + 1, childRests);
            if (childCaptured == attacking) {
                history[mover][c.move] += 1;
                rests = childRests;
                return attacking;
            }
            rests = std::min(rests, childRests);
        }
        return !attacking;
    }

    // Proof-number search, depth first under thresholds: the same game as Search, each
    // position carrying how many positions at least remain to be looked at to show a
    // capture (proof) or its absence (disproof), so that the reading goes where it ends
    // soonest. A capture shown never rests on the line of play (its lines all end in
    // captures), and is kept; an absence shown through a position met again on the line
    // holds for that line alone, is not kept, and is handed up only while the line stands.
    struct PnEntry {
        uint64_t black = 0, white = 0;
        uint32_t proof = 0, disproof = 0;
        uint32_t generation = 0;
        int16_t ko = -1;
        uint8_t toMove = 0;
    };
    struct PnNumbers {
        uint32_t proof = 1, disproof = 1;
        bool onLine = false;  // shown through a position met again on the line
    };
    struct PnChild {
        State state;
        PnNumbers numbers;
    };
    using PnLevel = std::array<PnChild, kMaxPoints + 1>;
    static constexpr uint32_t kPnInfinity = 1u << 30;
    std::vector<PnEntry> pnTable;
    std::vector<std::unique_ptr<PnLevel>> pnLevels;

    static uint32_t PnAdd(uint32_t a, uint32_t b) { return std::min(kPnInfinity, a + b); }
    // The threshold of the child searched: a little beyond its brother's number, so that
    // the search does not switch back and forth between two children of near numbers.
    static uint32_t PnBeyond(uint32_t second) {
        return second >= kPnInfinity ? kPnInfinity : std::min(kPnInfinity, std::max(second + 1, second + second / 2));
    }

    PnEntry& PnSlot(const State& s) { return pnTable[size_t(s.hash & (pnTable.size() - 1))]; }
    bool PnKnown(const State& s, PnNumbers& out) {
        const PnEntry& e = PnSlot(s);
        if (e.generation != generation || e.black != s.stones[1] || e.white != s.stones[2] || e.ko != s.ko ||
            e.toMove != s.toMove) {
            return false;
        }
        out = {e.proof, e.disproof, false};
        return true;
    }
    void PnStore(const State& s, const PnNumbers& n) {
        if (n.onLine) return;
        PnEntry& e = PnSlot(s);
        // A position shown keeps its place against one still open.
        if (e.generation == generation && (e.proof == 0 || e.disproof == 0) && n.proof != 0 && n.disproof != 0) return;
        e = {s.stones[1], s.stones[2], n.proof, n.disproof, generation, int16_t(s.ko), uint8_t(s.toMove)};
    }

    // The target's blocks that can fall, and the fewest liberties among them (at least 1).
    int TargetBlocks(const State& s, uint64_t* blockList, int& blockTotal) const {
        const uint64_t empty = Empty(s);
        int fewest = kMaxPoints;
        blockTotal = 0;
        for (uint64_t rest = target & s.stones[defender]; rest;) {
            const uint64_t block = Flood(s.stones[defender], Lowest(rest));
            rest &= ~block;
            if (block & anchored[defender]) continue;
            blockList[blockTotal++] = block;
            fewest = std::min(fewest, Count(Neighbours(block) & empty));
        }
        return std::max(1, fewest == kMaxPoints ? 1 : fewest);
    }

    PnNumbers ProofNumberSearch(int depth, uint32_t proofLimit, uint32_t disproofLimit) {
        if (++nodes > nodeCap && nodeCap != 0) cutShort = true;
        if (cutShort) return {};
        const State s = path[size_t(depth)];
        const int settled = Settled(s);
        if (settled >= 0) {
            const PnNumbers shown = settled == 1 ? PnNumbers{0, kPnInfinity} : PnNumbers{kPnInfinity, 0};
            PnStore(s, shown);
            return shown;
        }
        const bool attacking = s.toMove == attacker;
        while (int(pnLevels.size()) <= depth) pnLevels.push_back(std::make_unique<PnLevel>());
        PnLevel& children = *pnLevels[size_t(depth)];
        if (int(path.size()) <= depth + 1) path.resize(path.size() * 2 + 16);
        uint64_t twins = 0;
        if (TwinsApply()) {
            uint64_t blockList[kMaxPoints];
            int blockTotal = 0;
            TargetBlocks(s, blockList, blockTotal);
            twins = TwinLiberties(s, blockList, blockTotal);
        }
        int count = 0;
        for (uint64_t points = Empty(s) & ~twins; points; points &= points - 1) {
            PnChild& c = children[size_t(count)];
            uint64_t taken = 0;
            if (!Play(s, Lowest(points), s.toMove, c.state, taken)) continue;
            if (attacking && (taken & target)) {
                if (CaptureLasts(c.state, TakenBlocks(taken), Lowest(points))) {
                    const PnNumbers shown{0, kPnInfinity};
                    PnStore(s, shown);
                    return shown;
                }
                if (cutShort) return {};
                continue;
            }
            if (!attacking && (taken & keep)) {
                const PnNumbers shown{kPnInfinity, 0};
                PnStore(s, shown);
                return shown;
            }
            c.state.lastTake = taken ? depth + 1 : s.lastTake;
            c.state.everTaken = s.everTaken | taken;
            ++count;
        }
        if (!attacking) {
            PnChild& c = children[size_t(count++)];
            c.state = Pass(s);
            c.state.lastTake = s.lastTake;
            c.state.everTaken = s.everTaken;
        }
        if (count == 0) {
            // The attacker without a move leaves the target standing.
            const PnNumbers shown{kPnInfinity, 0};
            PnStore(s, shown);
            return shown;
        }
        for (int k = 0; k < count; ++k) {
            PnChild& c = children[size_t(k)];
            if (Repeats(c.state, depth + 1) >= 0) {
                c.numbers = {kPnInfinity, 0, true};
            } else if (!PnKnown(c.state, c.numbers)) {
                // A target short of liberties is near its capture.
                uint64_t blockList[kMaxPoints];
                int blockTotal = 0;
                c.numbers = {uint32_t(TargetBlocks(c.state, blockList, blockTotal)), 1, false};
            }
        }
        PnNumbers numbers;
        for (;;) {
            // The attacker needs one child that captures, the defender one that stands.
            numbers = attacking ? PnNumbers{kPnInfinity, 0} : PnNumbers{0, kPnInfinity};
            bool anyOnLine = false, cleanShown = false;
            int best = -1;
            uint32_t bestNumber = kPnInfinity, second = kPnInfinity;
            for (int k = 0; k < count; ++k) {
                const PnNumbers& n = children[size_t(k)].numbers;
                if (attacking) {
                    numbers.proof = std::min(numbers.proof, n.proof);
                    numbers.disproof = PnAdd(numbers.disproof, n.disproof);
                } else {
                    numbers.proof = PnAdd(numbers.proof, n.proof);
                    numbers.disproof = std::min(numbers.disproof, n.disproof);
                }
                anyOnLine = anyOnLine || n.onLine;
                if (!attacking && n.disproof == 0 && !n.onLine) cleanShown = true;
                const uint32_t own = attacking ? n.proof : n.disproof;
                if (best < 0 || own < bestNumber) {
                    second = bestNumber;
                    best = k;
                    bestNumber = own;
                } else {
                    second = std::min(second, own);
                }
            }
            if (numbers.proof == 0) break;
            if (numbers.disproof == 0) {
                // The defender's one move that stands, or every move of the attacker's.
                numbers.onLine = attacking ? anyOnLine : !cleanShown;
                break;
            }
            if (numbers.proof >= proofLimit || numbers.disproof >= disproofLimit) break;
            PnChild& c = children[size_t(best)];
            uint32_t childProof, childDisproof;
            if (attacking) {
                childProof = std::min(proofLimit, PnBeyond(second));
                childDisproof = disproofLimit - numbers.disproof + c.numbers.disproof;
            } else {
                childDisproof = std::min(disproofLimit, PnBeyond(second));
                childProof = proofLimit - numbers.proof + c.numbers.proof;
            }
            path[size_t(depth + 1)] = c.state;
            c.numbers = ProofNumberSearch(depth + 1, childProof, childDisproof);
            if (cutShort) return {};
        }
        PnStore(s, numbers);
        return numbers;
    }

    // Whether the defender, moving first from `after`, captures a stone of `stones` (the
    // attacker's), read as a question of its own with every capture counting.
    bool DefenderCaptures(const State& after, uint64_t stones) {
        const auto key = std::make_tuple(after.stones[1], after.stones[2], after.ko, stones);
        auto known = captorFalls.find(key);
        if (known != captorFalls.end()) return known->second;
        if (!captorSolver) {
            SolverOptions plain = options;
            plain.lastingCaptures = false;
            captorSolver = std::make_unique<ExhaustiveSolver>(plain);
        }
        FightQuestion q = base;
        for (int p = 0; p < count; ++p) {
            const int colour = (after.stones[kBlack] >> p) & 1 ? kBlack : (after.stones[kWhite] >> p) & 1 ? kWhite : kNone;
            q.position.stones[size_t(boardPoint[size_t(p)])] = int8_t(colour);
        }
        q.target.clear();
        for (uint64_t b = stones; b; b &= b - 1) q.target.push_back(boardPoint[size_t(Lowest(b))]);
        q.keep.clear();
        q.attacker = defender;
        q.first = defender;
        q.ko = after.ko >= 0 ? boardPoint[size_t(after.ko)] : -1;
        const SolveResult answer = captorSolver->Solve(q);
        nodes += answer.nodes;
        if (!answer.complete) {
            cutShort = true;
            return true;
        }
        return captorFalls.emplace(key, answer.captured).first->second;
    }

    // The blocks of the target among the stones `taken` by a capture, whole: the stones the
    // defender joined to the target since the start fall with it, and the attacker's stones
    // beside them are its captors too.
    uint64_t TakenBlocks(uint64_t taken) const {
        uint64_t gone = 0;
        for (uint64_t rest = taken & target; rest; rest &= ~gone) gone |= Flood(taken, Lowest(rest));
        return gone;
    }

    // Whether the attacker's capture of `gone` (blocks of the target) by its stone at `move`
    // that led to `after` counts. Where captures count only for good: not when the defender
    // takes back at once the block that made it, of more stones than it took (a snapback),
    // nor when the defender moving first captures every block of the attacker's beside the
    // stones taken (a block joined to stones outside the region never falls). Where stones
    // must stand: not when the defender moving first captures one of them.
    bool CaptureLasts(const State& after, uint64_t gone, int move) {
        if (keep != 0 && DefenderCaptures(after, keep & after.stones[attacker])) return false;
        if (!options.lastingCaptures) return true;
        const uint64_t offence = after.stones[attacker];
        const uint64_t capturer = Flood(offence, move);
        const uint64_t capturerLiberties = Neighbours(capturer) & Empty(after);
        if ((capturer & anchored[attacker]) == 0 && Count(capturerLiberties) == 1 && Count(capturer) > Count(gone)) {
            State back;
            uint64_t retaken = 0;
            if (Play(after, Lowest(capturerLiberties), defender, back, retaken) && (retaken & capturer)) return false;
        }
        for (uint64_t rest = Neighbours(gone) & offence; rest;) {
            const uint64_t block = Flood(offence, Lowest(rest));
            rest &= ~block;
            if (block & anchored[attacker]) return true;
            if (!DefenderCaptures(after, block)) return true;
            if (cutShort) return false;
        }
        return false;
    }

    // What a position decides before any move is tried: 1 the attacker captures (a target
    // in atari with the attacker to move), 0 the target stands (every block of it joined to
    // stones that never fall, or living unconditionally), -1 neither.
    int Settled(const State& s) const {
        const uint64_t empty = Empty(s);
        const uint64_t defence = s.stones[defender];
        uint64_t targetBlocks = 0;
        int fewestLiberties = kMaxPoints;
        bool takesAtOnce = false;
        for (uint64_t rest = target; rest;) {
            const uint64_t block = Flood(defence, Lowest(rest));
            rest &= ~block;
            if (block & anchored[defender]) continue;
            targetBlocks |= block;
            const uint64_t liberties = Neighbours(block) & empty;
            const int count = Count(liberties);
            fewestLiberties = std::min(fewestLiberties, count);
            if (s.toMove == attacker && count == 1 && Lowest(liberties) != s.ko) takesAtOnce = true;
        }
        if (targetBlocks == 0) return 0;
        if (options.atariShortcut && takesAtOnce && !ForGood()) return 1;
        if (options.staticLife && fewestLiberties >= 2 && (targetBlocks & ~LivingStones(s, defender)) == 0) return 0;
        return -1;
    }

    // Another reading from the start, where the last gave up: the proof-number search's
    // limit of positions on top of those already looked at.
    void Restart() {
        cutShort = false;
        nodeCap = nodes + options.proofNumberLimit;
    }

    void SetUp(const FightQuestion& q) {
        const Position& pos = q.position;
        const int points = pos.size * pos.size;
        if (int(q.region.size()) != points || int(pos.stones.size()) != points) {
            throw std::invalid_argument("region and board differ in size");
        }
        if (q.attacker != kBlack && q.attacker != kWhite) throw std::invalid_argument("no attacker");
        if (q.first != kBlack && q.first != kWhite) throw std::invalid_argument("nobody moves first");
        attacker = q.attacker;
        defender = OtherColour(attacker);
        std::vector<int> local(size_t(points), -1);
        count = 0;
        boardPoint.clear();
        for (int i = 0; i < points; ++i) {
            if (!q.region[size_t(i)]) continue;
            if (count == kMaxPoints) throw std::invalid_argument("a region of more than 64 points");
            local[size_t(i)] = count++;
            boardPoint.push_back(i);
        }
        all = count == 64 ? ~uint64_t(0) : Bit(count) - 1;
        State start{};
        for (int c = 0; c < 3; ++c) anchored[c] = open[c] = 0;
        for (int i = 0; i < points; ++i) {
            const int p = local[size_t(i)];
            if (p < 0) continue;
            adjacent[p] = 0;
            const int colour = pos.stones[size_t(i)];
            if (colour != kNone) start.stones[colour] |= Bit(p);
            for (int n : pos.Neighbours(i)) {
                if (local[size_t(n)] >= 0) {
                    adjacent[p] |= Bit(local[size_t(n)]);
                    continue;
                }
                const int outside = pos.stones[size_t(n)];
                for (int c = 1; c <= 2; ++c) {
                    if (outside == c || outside == kNone) anchored[c] |= Bit(p);
                    if (outside != c) open[c] |= Bit(p);
                }
            }
        }
        target = 0;
        for (int t : q.target) {
            if (t < 0 || t >= points || local[size_t(t)] < 0)
                throw std::invalid_argument("a target point outside the region");
            if (pos.stones[size_t(t)] != defender)
                throw std::invalid_argument("a target point without the defender's stone");
            target |= Bit(local[size_t(t)]);
        }
        if (target == 0) throw std::invalid_argument("no target");
        keep = 0;
        for (int k : q.keep) {
            if (k < 0 || k >= points || local[size_t(k)] < 0 || pos.stones[size_t(k)] != attacker)
                throw std::invalid_argument("a stone to keep that is not the attacker's in the region");
            keep |= Bit(local[size_t(k)]);
        }
        const uint64_t empty = all & ~(start.stones[1] | start.stones[2]);
        for (int c = 1; c <= 2; ++c) {
            for (uint64_t rest = start.stones[c]; rest;) {
                const uint64_t block = Flood(start.stones[c], Lowest(rest));
                rest &= ~block;
                if ((block & anchored[c]) == 0 && (Neighbours(block) & empty) == 0) {
                    throw std::invalid_argument("a block without liberties");
                }
            }
        }
        start.ko = -1;
        if (q.ko >= 0) {
            if (q.ko >= points || local[size_t(q.ko)] < 0 || pos.stones[size_t(q.ko)] != kNone)
                throw std::invalid_argument("a ko point that is not an empty point of the region");
            start.ko = local[size_t(q.ko)];
        }
        start.lastTake = 0;
        start.everTaken = 0;
        start.toMove = q.first;
        start.hash = q.first == kWhite ? sideKey : 0;
        if (start.ko >= 0) start.hash ^= koKeys[start.ko];
        for (int c = 1; c <= 2; ++c) {
            for (uint64_t rest = start.stones[c]; rest; rest &= rest - 1) start.hash ^= keys[c][Lowest(rest)];
        }
        if (path.empty()) path.resize(64);
        path[0] = start;
        ++generation;
        cutShort = false;
        for (auto& row : history) std::fill(std::begin(row), std::end(row), 0);
        nodes = 0;
        nodeCap = options.nodeLimit;
        if (ForGood()) {
            // The answers on captors hold for every question on the same region and walls.
            bool sameGround = base.region == q.region && base.position.size == pos.size;
            for (int i = 0; i < points && sameGround; ++i) {
                sameGround = q.region[size_t(i)] || base.position.stones[size_t(i)] == pos.stones[size_t(i)];
            }
            if (!sameGround) captorFalls.clear();
            base = q;
        }
    }
};

ExhaustiveSolver::ExhaustiveSolver(SolverOptions options) : m_impl(std::make_unique<Impl>(options)) {}
ExhaustiveSolver::~ExhaustiveSolver() = default;

const SolverOptions& ExhaustiveSolver::Options() const { return m_impl->options; }

SolveResult ExhaustiveSolver::Solve(const FightQuestion& question) {
    m_impl->SetUp(question);
    int rests = kClean;
    SolveResult result;
    result.captured = m_impl->Search(0, rests);
    if (m_impl->cutShort && m_impl->options.proofNumberLimit > 0) {
        m_impl->Restart();
        result.captured = m_impl->ProofNumberSearch(0, Impl::kPnInfinity, Impl::kPnInfinity).proof == 0;
        // Some fights the proof numbers lead astray (long lines of kos and captures): the
        // search once more, as long, with the positions it decided the first time.
        if (m_impl->cutShort) {
            m_impl->Restart();
            rests = kClean;
            result.captured = m_impl->Search(0, rests);
        }
    }
    result.complete = !m_impl->cutShort;
    result.nodes = m_impl->nodes;
    m_totalNodes += result.nodes;
    return result;
}

std::vector<bool> UnconditionallyAlive(const Position& position, int colour) {
    const int points = position.size * position.size;
    // Blocks of the colour and regions of everything else, by label.
    std::vector<int> block(size_t(points), -1), region(size_t(points), -1);
    std::vector<std::vector<int>> blocks, regions;
    for (int i = 0; i < points; ++i) {
        const bool own = position.stones[size_t(i)] == colour;
        std::vector<int>& label = own ? block : region;
        if (label[size_t(i)] >= 0) continue;
        std::vector<std::vector<int>>& sets = own ? blocks : regions;
        const int id = int(sets.size());
        sets.push_back({i});
        label[size_t(i)] = id;
        for (size_t k = 0; k < sets.back().size(); ++k) {
            for (int n : position.Neighbours(sets.back()[k])) {
                if ((position.stones[size_t(n)] == colour) == own && label[size_t(n)] < 0) {
                    label[size_t(n)] = id;
                    sets.back().push_back(n);
                }
            }
        }
    }
    // For each region, the blocks around it and those for which it is vital (each of its
    // empty points is a liberty of the block).
    std::vector<std::vector<int>> around(regions.size()), vitalTo(regions.size());
    for (size_t r = 0; r < regions.size(); ++r) {
        std::vector<bool> seen(blocks.size(), false);
        for (int p : regions[r]) {
            for (int n : position.Neighbours(p)) {
                const int b = block[size_t(n)];
                if (b >= 0 && !seen[size_t(b)]) {
                    seen[size_t(b)] = true;
                    around[r].push_back(b);
                }
            }
        }
        for (int b : around[r]) {
            bool vital = true;
            for (int p : regions[r]) {
                if (position.stones[size_t(p)] != kNone) continue;
                bool liberty = false;
                for (int n : position.Neighbours(p)) liberty = liberty || block[size_t(n)] == b;
                vital = vital && liberty;
            }
            if (vital) vitalTo[r].push_back(b);
        }
    }
    std::vector<bool> blockAlive(blocks.size(), true), regionKept(regions.size(), true);
    for (bool changed = true; changed;) {
        changed = false;
        std::vector<int> eyes(blocks.size(), 0);
        for (size_t r = 0; r < regions.size(); ++r) {
            if (!regionKept[r]) continue;
            for (int b : vitalTo[r]) ++eyes[size_t(b)];
        }
        for (size_t b = 0; b < blocks.size(); ++b) {
            if (blockAlive[b] && eyes[b] < 2) {
                blockAlive[b] = false;
                changed = true;
            }
        }
        for (size_t r = 0; r < regions.size(); ++r) {
            if (!regionKept[r]) continue;
            for (int b : around[r]) {
                if (!blockAlive[size_t(b)]) {
                    regionKept[r] = false;
                    changed = true;
                    break;
                }
            }
        }
    }
    std::vector<bool> alive(size_t(points), false);
    for (size_t b = 0; b < blocks.size(); ++b) {
        if (!blockAlive[b]) continue;
        for (int p : blocks[b]) alive[size_t(p)] = true;
    }
    return alive;
}

}  // namespace fightcheck
