#include "count/local_positions.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <stdexcept>

#include "count/position_sketch.h"

namespace fightcheck {

namespace {

constexpr int kMostEmptyPoints = 14;

const char* ColourWord(int colour) { return colour == kBlack ? "Black" : "White"; }

// A box drawn on a sketch: its points (row, column) and its walls' colours.
struct Box {
    int top = 0, left = 0, height = 0, width = 0;
    std::set<Cell> points;
};

// The box's rectangle for the place, with a corner point or two cut off now and then
// (they join the walls): rectangles alone would make every fight square.
bool DrawBox(const std::string& place, int n, Seeded& random, Box& box) {
    const int maxHeight = place == "edge" ? 4 : 5;
    box.height = 2 + random.Below(maxHeight - 1);
    box.width = 2 + random.Below(6);
    const int area = box.height * box.width;
    if (area < 5 || area > kMostEmptyPoints + 4) return false;
    if (place == "corner") {
        box.top = n - box.height;
        box.left = 0;
        if (box.width > n - 4 || box.height > n - 4) return false;
    } else if (place == "edge") {
        box.top = n - box.height;
        const int room = n - box.width - 4;
        if (room < 0 || box.height > n - 4) return false;
        box.left = 2 + random.Below(room + 1);
    } else {
        const int roomRows = n - box.height - 4, roomColumns = n - box.width - 4;
        if (roomRows < 0 || roomColumns < 0) return false;
        box.top = 2 + random.Below(roomRows + 1);
        box.left = 2 + random.Below(roomColumns + 1);
    }
    for (int r = box.top; r < box.top + box.height; ++r) {
        for (int c = box.left; c < box.left + box.width; ++c) box.points.insert({r, c});
    }
    // Cut off a corner of the rectangle away from the board's edge.
    const int cuts = random.Below(3) == 0 ? 1 + random.Below(2) : 0;
    for (int k = 0; k < cuts && box.points.size() > 5; ++k) {
        const int r = random.Below(2) == 0 ? box.top : box.top + box.height - 1;
        const int c = random.Below(2) == 0 ? box.left : box.left + box.width - 1;
        if (r == n - 1 || c == 0 || r == 0 || c == n - 1) continue;
        if (box.height < 3 && box.width < 3) continue;
        box.points.erase({r, c});
    }
    return true;
}

// The walls: every point beside the box, diagonals included, Black on one side of a line
// through the box and White on the other (or one colour all round).
void DrawWalls(Sketch& sketch, const Box& box, Seeded& random, std::string& walls) {
    const double centreRow = box.top + (box.height - 1) / 2.0, centreColumn = box.left + (box.width - 1) / 2.0;
    const bool oneColour = random.Below(8) == 0;
    const int single = random.Below(2) == 0 ? kBlack : kWhite;
    const double angle = double(random.Below(360)) * 3.14159265358979 / 180.0;
    const double dr = std::cos(angle), dc = std::sin(angle);
    int counts[3] = {0, 0, 0};
    for (const Cell& p : box.points) {
        for (int r = p.first - 1; r <= p.first + 1; ++r) {
            for (int c = p.second - 1; c <= p.second + 1; ++c) {
                if (!sketch.On(r, c) || box.points.count({r, c}) || sketch.MarkAt(r, c) != Mark::unset) continue;
                int colour = single;
                if (!oneColour) colour = (r - centreRow) * dr + (c - centreColumn) * dc >= 0 ? kBlack : kWhite;
                sketch.Fix(r, c, colour);
                ++counts[colour];
            }
        }
    }
    walls = oneColour ? std::string(ColourWord(single)) + "'s walls" : "walls of both";
    if (!oneColour && (counts[kBlack] == 0 || counts[kWhite] == 0)) {
        walls = std::string(ColourWord(counts[kBlack] ? kBlack : kWhite)) + "'s walls";
    }
}

// The weak blocks of the sketch's stones on the box: those that touch no wall of their own.
int WeakBlocks(const Sketch& sketch, const Box& box, int colour) {
    std::set<Cell> seen;
    int weak = 0;
    for (const Cell& start : box.points) {
        if (sketch.MarkAt(start.first, start.second) != Mark::played || sketch.ColourAt(start.first, start.second) != colour ||
            seen.count(start)) {
            continue;
        }
        std::vector<Cell> block{start};
        seen.insert(start);
        bool joined = false;
        for (size_t q = 0; q < block.size(); ++q) {
            for (const Cell& s : kSteps) {
                const int r = block[q].first + s.first, c = block[q].second + s.second;
                if (!sketch.On(r, c) || sketch.ColourAt(r, c) != colour) continue;
                if (sketch.MarkAt(r, c) == Mark::fixed) joined = true;
                if (sketch.MarkAt(r, c) == Mark::played && !seen.count({r, c})) {
                    seen.insert({r, c});
                    block.push_back({r, c});
                }
            }
        }
        weak += joined ? 0 : 1;
    }
    return weak;
}

// The box and the walls around it, rows from the top: 'X' 'O' '.' on the box, 'x' 'o'
// the walls.
std::string BoxText(const Sketch& sketch, const Box& box) {
    std::string text;
    for (int r = box.top - 1; r <= box.top + box.height; ++r) {
        if (r < 0 || r >= sketch.Size()) continue;
        if (!text.empty()) text += '/';
        for (int c = box.left - 1; c <= box.left + box.width; ++c) {
            if (c < 0 || c >= sketch.Size()) continue;
            if (!box.points.count({r, c})) {
                text += sketch.ColourAt(r, c) == kBlack ? 'x' : 'o';
            } else if (sketch.MarkAt(r, c) == Mark::played) {
                text += sketch.ColourAt(r, c) == kBlack ? 'X' : 'O';
            } else {
                text += '.';
            }
        }
    }
    return text;
}

// One position, or false where the draw makes none (a block without liberties, no weak
// block of a colour, walls without room for their eyes).
bool DrawPosition(const std::string& place, int n, bool embedded, Seeded& random, GeneratedFight& fight,
                  std::string& detail) {
    Box box;
    if (!DrawBox(place, n, random, box)) return false;
    Sketch sketch(n);
    for (const Cell& p : box.points) sketch.Open(p.first, p.second);
    std::string walls;
    DrawWalls(sketch, box, random, walls);
    // Stones on a third to three fifths of the points: a finished game leaves no wide open
    // ground between its walls.
    const int area = int(box.points.size());
    const int fewest = std::max({2, area - kMostEmptyPoints, (area + 2) / 3}), most = std::min(area - 2, 3 * area / 5);
    if (fewest > most) return false;
    const int stones = fewest + random.Below(most - fewest + 1);
    std::vector<Cell> open(box.points.begin(), box.points.end());
    for (int k = 0; k < stones; ++k) {
        const int i = random.Below(int(open.size()));
        sketch.Play(open[size_t(i)].first, open[size_t(i)].second, random.Below(2) == 0 ? kBlack : kWhite);
        open.erase(open.begin() + i);
    }
    if (WeakBlocks(sketch, box, kBlack) == 0 || WeakBlocks(sketch, box, kWhite) == 0) return false;
    Sketch filled = sketch;
    filled.Fill(kNone);
    if (!FightIsLegal(filled)) return false;
    const std::string boxText = BoxText(sketch, box);
    if (!Finish(sketch, kNone, embedded, kNone, fight)) return false;
    detail = boxText + ", " + walls;
    return true;
}

}  // namespace

std::string SetPrefix(const std::string& place, int boardSize) {
    return place + " " + std::to_string(boardSize) + "x" + std::to_string(boardSize) + " #";
}

const std::vector<std::string>& LocalPlaces() {
    static const std::vector<std::string> places = {"corner", "edge", "centre"};
    return places;
}

std::vector<GeneratedFight> GenerateLocalPositions(const std::string& place, int boardSize, int count,
                                                   uint64_t seed) {
    if (std::find(LocalPlaces().begin(), LocalPlaces().end(), place) == LocalPlaces().end()) {
        throw std::invalid_argument("no place " + place);
    }
    std::vector<GeneratedFight> out;
    std::set<std::string> seen;
    Seeded random(seed);
    for (int index = 0; int(out.size()) < count && index < count * 200; ++index) {
        // Embedded beside open areas of both colours: a quarter of those on the larger boards.
        const bool embedded = boardSize > 9 && random.Below(4) == 0;
        GeneratedFight fight;
        std::string detail;
        if (!DrawPosition(place, boardSize, embedded, random, fight, detail)) continue;
        fight.family = "box-" + place;
        fight.place = place;
        fight.embedded = embedded;
        fight.defender = kNone;
        fight.toMove = random.Below(2) == 0 ? kBlack : kWhite;
        const int symmetry = random.Below(8);
        fight.name = SetPrefix(place, boardSize) + std::to_string(out.size()) + ": " + detail +
                     (embedded ? " embedded" : "") + ", " + ColourWord(fight.toMove) + " to move";
        TransformBoard(fight, symmetry);
        std::string key(fight.position.stones.begin(), fight.position.stones.end());
        key += char(fight.toMove);
        if (!seen.insert(key).second) continue;
        out.push_back(std::move(fight));
    }
    return out;
}

LocalVerdict JudgeLocalPosition(const GeneratedFight& fight, ExhaustiveSolver& solver, SolverMemo* memo) {
    if (!solver.Options().lastingCaptures) throw std::invalid_argument("the rule counts captures for good");
    const Position& pos = fight.position;
    const int n = pos.size, points = n * n;
    LocalVerdict result;
    Verdict& verdict = result.verdict;
    verdict.dead.assign(size_t(points), false);

    // The weak blocks: on the box, joined to no stone outside it.
    struct Block {
        std::vector<int> stones;
        int colour = kNone;
        bool taken = false, enclosed = false, racer = false, reachesWall = false, savedMovingFirst = false;
        std::vector<size_t> enclosers;
        enum { unknown, alive, dead } state = unknown;
    };
    std::vector<Block> blocks;
    std::vector<int> blockAt(size_t(points), -1);
    {
        std::vector<bool> seen(size_t(points), false);
        for (int i = 0; i < points; ++i) {
            if (!fight.region[size_t(i)] || pos.stones[size_t(i)] == kNone || seen[size_t(i)]) continue;
            Block block;
            block.stones = pos.BlockOf(i);
            block.colour = pos.stones[size_t(i)];
            bool joined = false;
            for (int p : block.stones) {
                seen[size_t(p)] = true;
                joined = joined || !fight.region[size_t(p)];
            }
            if (joined) continue;
            for (int p : block.stones) blockAt[size_t(p)] = int(blocks.size());
            ++result.weakBlocks[block.colour];
            blocks.push_back(std::move(block));
        }
    }
    // Whether the opponent of `block`, moving first, captures it for good, and where `keep`
    // is given, with those stones of its own standing after it.
    auto captured = [&](const Block& block, const Block* keep, int first = kNone) {
        FightQuestion q;
        q.position = pos;
        q.region = fight.region;
        q.target = block.stones;
        q.attacker = OtherColour(block.colour);
        q.first = first == kNone ? q.attacker : first;
        if (keep != nullptr) q.keep = keep->stones;
        std::string key;
        if (memo != nullptr) {
            key.assign(pos.stones.begin(), pos.stones.end());
            for (bool b : q.region) key += b ? '1' : '0';
            for (int t : q.target) key += std::to_string(t) + ",";
            key += '/';
            for (int k : q.keep) key += std::to_string(k) + ",";
            key += char('0' + q.attacker);
            key += char('0' + q.first);
            const auto it = memo->find(key);
            if (it != memo->end()) return it->second.captured;
        }
        const SolveResult answer = solver.Solve(q);
        verdict.nodes += answer.nodes;
        if (!answer.complete) verdict.decided = false;
        if (memo != nullptr && answer.complete) (*memo)[key] = answer;
        return answer.captured;
    };

    // 1. Taken or not.
    for (Block& block : blocks) {
        block.taken = captured(block, nullptr);
        if (!block.taken) block.state = Block::alive;
    }
    // 2. Enclosed blocks and their captors.
    for (Block& block : blocks) {
        if (!block.taken) continue;
        const int other = OtherColour(block.colour);
        std::vector<bool> reached(size_t(points), false);
        std::vector<int> queue(block.stones.begin(), block.stones.end());
        for (int p : queue) reached[size_t(p)] = true;
        bool reachesWall = false, bordersWall = false;
        std::set<size_t> captors;
        for (size_t k = 0; k < queue.size(); ++k) {
            for (int m : pos.Neighbours(queue[k])) {
                if (pos.stones[size_t(m)] == other) {
                    if (blockAt[size_t(m)] < 0) {
                        bordersWall = true;
                    } else {
                        captors.insert(size_t(blockAt[size_t(m)]));
                    }
                    continue;
                }
                if (reached[size_t(m)]) continue;
                reached[size_t(m)] = true;
                if (!fight.region[size_t(m)]) reachesWall = true;
                queue.push_back(m);
            }
        }
        block.enclosed = !reachesWall && !bordersWall && !captors.empty();
        block.reachesWall = reachesWall;
        if (block.enclosed) block.enclosers.assign(captors.begin(), captors.end());
    }
    // 3. Races: two taken blocks of the two colours that meet, neither enclosed, that each
    // capture the other moving first and stand after it, both joining their walls on their
    // own or neither. The side to move after the passes wins them.
    // Whether `block`, beside its walls across a liberty, is saved by its side moving first
    // with `other` standing for good: it joins them without taking the other.
    auto joins = [&](const Block& block, const Block& other) {
        bool besideWall = false;
        for (int p : block.stones) {
            for (int m : pos.Neighbours(p)) {
                if (pos.stones[size_t(m)] != kNone) continue;
                // A wall: a stone outside the box, or one of the box joined to them.
                for (int w : pos.Neighbours(m)) {
                    besideWall = besideWall || (pos.stones[size_t(w)] == block.colour && blockAt[size_t(w)] < 0);
                }
            }
        }
        if (!besideWall) return false;
        FightQuestion q;
        q.position = pos;
        q.region = fight.region;
        for (int p : other.stones) q.region[size_t(p)] = false;
        q.target = block.stones;
        q.attacker = OtherColour(block.colour);
        q.first = block.colour;
        const SolveResult answer = solver.Solve(q);
        verdict.nodes += answer.nodes;
        if (!answer.complete) verdict.decided = false;
        return !answer.captured;
    };
    // Two blocks meet side by side, or across a liberty they share.
    auto Meet = [&](const Block& x, const Block& y) {
        for (int p : x.stones) {
            for (int m : pos.Neighbours(p)) {
                if (blockAt[size_t(m)] >= 0 && &blocks[size_t(blockAt[size_t(m)])] == &y) return true;
                if (pos.stones[size_t(m)] != kNone) continue;
                for (int q : pos.Neighbours(m)) {
                    if (blockAt[size_t(q)] >= 0 && &blocks[size_t(blockAt[size_t(q)])] == &y) return true;
                }
            }
        }
        return false;
    };
    for (Block& x : blocks) {
        for (Block& y : blocks) {
            if (x.colour != kBlack || y.colour != kWhite || !x.taken || !y.taken || x.enclosed || y.enclosed) continue;
            if (!Meet(x, y) || !captured(y, &x) || !captured(x, &y) || joins(x, y) != joins(y, x)) continue;
            x.racer = y.racer = true;
        }
    }
    for (Block& block : blocks) {
        if (block.racer) result.race = true;
        if (block.racer) block.state = block.colour == fight.toMove ? Block::alive : Block::dead;
        if (block.taken && !block.enclosed && !block.racer) {
            // Its takers: the opponent's stones beside it or beside its liberties. A wall
            // among them lives, and the block is dead; else it follows the weak ones.
            const int other = OtherColour(block.colour);
            std::set<size_t> takers;
            bool wall = false;
            for (int p : block.stones) {
                for (int m : pos.Neighbours(p)) {
                    const Position::Adjacent beside = pos.Neighbours(m);
                    const std::vector<int> around =
                        pos.stones[size_t(m)] == kNone ? std::vector<int>(beside.begin(), beside.end()) : std::vector<int>{m};
                    for (int q : around) {
                        if (pos.stones[size_t(q)] != other) continue;
                        if (blockAt[size_t(q)] < 0) {
                            wall = true;
                        } else {
                            takers.insert(size_t(blockAt[size_t(q)]));
                        }
                    }
                }
            }
            if (wall || takers.empty()) {
                block.state = Block::dead;
            } else {
                block.enclosers.assign(takers.begin(), takers.end());
            }
        }
        // Whether its own side moving first saves it, for the report.
        if (block.taken) block.savedMovingFirst = !captured(block, nullptr, block.colour);
    }
    // 4. Enclosed blocks follow their captors, and so do the other taken blocks that no wall
    // takes: a block whose takers all die lives.
    for (bool changed = true; changed;) {
        changed = false;
        for (Block& block : blocks) {
            if (block.state != Block::unknown) continue;
            bool anyAlive = false, allKnown = true;
            for (size_t e : block.enclosers) {
                anyAlive = anyAlive || blocks[e].state == Block::alive;
                allKnown = allKnown && blocks[e].state != Block::unknown;
            }
            if (anyAlive) {
                block.state = Block::dead;
            } else if (allKnown) {
                block.state = Block::alive;
            } else {
                continue;
            }
            changed = true;
        }
    }
    for (const Block& block : blocks) {
        if (block.state == Block::unknown) {
            result.noVerdict = "blocks enclose each other in a ring";
            return result;
        }
    }
    auto name = [&](const Block& block) {
        return std::string(block.colour == kBlack ? "X " : "O ") + PointName(block.stones[0], n);
    };
    for (const Block& block : blocks) {
        JudgedBlock judged{block.stones, block.colour,
                           !block.taken     ? "stands"
                           : block.enclosed ? "enclosed"
                           : block.racer    ? "racer"
                                            : "taken",
                           block.state == Block::dead, block.reachesWall, block.savedMovingFirst};
        verdict.why += (verdict.why.empty() ? "" : "; ") + name(block) + " " + judged.role +
                       (judged.dead ? ", dead" : ", alive");
        if (judged.dead) {
            for (int p : block.stones) verdict.dead[size_t(p)] = true;
        }
        result.blocks.push_back(std::move(judged));
    }
    if (!verdict.decided) verdict.why += " (undecided: the solver's limits cut a reading short)";
    return result;
}

}  // namespace fightcheck
