/*
 * Builds Go fights for tests and judges them with an exhaustive solver. GenerateFamily picks one
 * of three generators, which draw positions in a Sketch, test a filled copy for legality, let
 * Finish turn the sketch into a GeneratedFight, and hand it to an Emitter that turns it and drops
 * repeats. Random choices are seeded from text and indexes. CheckGeneratedFight tests the
 * conditions on a fight that JudgeFight leans on, above all that the stones outside the region
 * live. JudgeFight then asks the solver about the blocks inside the region and marks the dead
 * stones.
 */
#include "count/fight_families.h"

#include "count/position_sketch.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

namespace fightcheck {

namespace {

// Mixes the bytes one at a time by xor and multiplication, wrapping modulo 2^64. Reading them as
// unsigned char keeps the value the same whether plain char is signed or not. The generators seed
// their random choices from it, so a change here draws different fights.
uint64_t TextHash(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
    return h;
}

using Shape = std::vector<Cell>;  // sorted

// ---------------------------------------------------------------------------------------
// Eye space shapes: the free polyominoes without holes.

Shape Normalised(Shape cells) {
    // The start values only have to exceed any coordinate in use. The shift moves the smallest row
    // and the smallest column to 0, so negative coordinates, such as those Transformed makes, are
    // fine as input.
    int minRow = 1 << 20, minColumn = 1 << 20;
    for (const Cell& c : cells) {
        minRow = std::min(minRow, c.first);
        minColumn = std::min(minColumn, c.second);
    }
    for (Cell& c : cells) c = {c.first - minRow, c.second - minColumn};
    // Equal sets of cells must become equal vectors: the shape sets, std::min and std::find
    // compare shapes element by element.
    std::sort(cells.begin(), cells.end());
    return cells;
}

// The shape turned and mirrored by one of the eight symmetries of the square.
Shape Transformed(const Shape& shape, int symmetry) {
    Shape out;
    for (const Cell& c : shape) {
        int r = c.first, k = c.second;
        // The swap has to come before the sign changes, since the three bits together number the
        // eight symmetries. For symmetry 3 the cell (0,1) becomes (1,0) by the swap and then
        // (-1,0); Normalised brings it back to rows and columns from 0.
        if (symmetry & 1) std::swap(r, k);
        if (symmetry & 2) r = -r;
        if (symmetry & 4) k = -k;
        out.push_back({r, k});
    }
    return Normalised(out);
}

// Takes the lexicographically smallest of the eight transformed shapes. All turns and mirror
// images of a shape share that smallest form, so a set of canonical shapes holds each free shape
// once.
Shape Canonical(const Shape& shape) {
    Shape best = Transformed(shape, 0);
    for (int s = 1; s < 8; ++s) best = std::min(best, Transformed(shape, s));
    return best;
}

// Floods the empty points from outside the shape and compares the count with the size of the box.
// Expects a normalised shape, since the box is taken to start at row 0 and column 0.
bool HasHole(const Shape& shape) {
    int rows = 0, columns = 0;
    for (const Cell& c : shape) {
        rows = std::max(rows, c.first + 1);
        columns = std::max(columns, c.second + 1);
    }
    // The points around the shape in its box with a margin of one: all reached from a corner.
    std::set<Cell> cells(shape.begin(), shape.end()), seen{{-1, -1}};
    std::vector<Cell> queue{{-1, -1}};
    for (size_t i = 0; i < queue.size(); ++i) {
        for (const Cell& s : kSteps) {
            const Cell n{queue[i].first + s.first, queue[i].second + s.second};
            // The margin of one on all four sides lets the flood walk right round the shape, even
            // where the shape touches the edges of its box.
            if (n.first < -1 || n.second < -1 || n.first > rows || n.second > columns) continue;
            if (cells.count(n) || seen.count(n)) continue;
            seen.insert(n);
            queue.push_back(n);
        }
    }
    // Without a hole, the points reached and the shape's own cells make up the whole widened box.
    // A ring of eight cells round one empty point has a box of 5 by 5 = 25 points; the flood
    // reaches the 16 of the margin, and 16 + 8 = 24 shows the hole.
    return int(seen.size()) + int(shape.size()) != (rows + 2) * (columns + 2);
}

// Every free polyomino of `size` cells without a hole, in a fixed order.
std::vector<Shape> EyeShapes(int size) {
    // Grows the shapes one cell at a time from a single cell, trying each free neighbour of each
    // cell. The std::set both removes repeats and fixes the order, which SpaceShapes relies on
    // when it picks by position. A size below 2 gives the single cell.
    std::set<Shape> shapes{Shape{{0, 0}}};
    for (int n = 2; n <= size; ++n) {
        std::set<Shape> grown;
        for (const Shape& shape : shapes) {
            std::set<Cell> cells(shape.begin(), shape.end());
            for (const Cell& c : shape) {
                for (const Cell& s : kSteps) {
                    const Cell n2{c.first + s.first, c.second + s.second};
                    if (cells.count(n2)) continue;
                    Shape bigger = shape;
                    bigger.push_back(n2);
                    grown.insert(Canonical(bigger));
                }
            }
        }
        shapes = std::move(grown);
    }
    std::vector<Shape> out;
    for (const Shape& shape : shapes) {
        // Shapes with holes still take part in the growth and are dropped only here, from the
        // final size.
        if (!HasHole(shape)) out.push_back(shape);
    }
    return out;
}

// Shapes of the eye spaces: all of three to six points, a spread of those of seven to nine
// with the straight seven, the 2×4 rectangle and the square nine among them.
std::vector<Shape> SpaceShapes() {
    std::vector<Shape> out;
    for (int size = 3; size <= 6; ++size) {
        for (const Shape& s : EyeShapes(size)) out.push_back(s);
    }
    // Made canonical so that std::find can match them against the shapes of EyeShapes, which are
    // canonical too.
    const Shape named[] = {
        Canonical({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}}),
        Canonical({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {1, 2}, {1, 3}}),
        Canonical({{0, 0}, {0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {2, 1}, {2, 2}}),
    };
    for (int size = 7; size <= 9; ++size) {
        const std::vector<Shape> all = EyeShapes(size);
        const int wanted = 12;
        // Even steps through the ordered list: with 107 shapes the picks are 0, 8, 17 and so on up
        // to 98. A size with fewer than twelve shapes would give some of them twice.
        for (int i = 0; i < wanted; ++i) out.push_back(all[size_t(i) * all.size() / size_t(wanted)]);
        for (const Shape& s : named) {
            // The named shapes are added only when the spread has missed them, so none comes in
            // twice.
            if (int(s.size()) == size && std::find(out.begin(), out.end(), s) == out.end()) out.push_back(s);
        }
    }
    return out;
}

// Writes the rows from the top, '#' for a cell and '.' for a gap, with '/' between rows: the cells
// (0,0), (0,1) and (1,0) give "##/#.". The text is part of the fight's name and also of the random
// seed, so a new format would change the fights drawn as well.
std::string ShapeText(const Shape& shape) {
    int rows = 0, columns = 0;
    for (const Cell& c : shape) {
        rows = std::max(rows, c.first + 1);
        columns = std::max(columns, c.second + 1);
    }
    std::string text;
    for (int r = 0; r < rows; ++r) {
        if (r) text += '/';
        for (int c = 0; c < columns; ++c)
            text += std::find(shape.begin(), shape.end(), Cell{r, c}) != shape.end() ? '#' : '.';
    }
    return text;
}

// Common finishing of every family's fight: the whole board turned, the side to move set.
struct Emitter {
    std::vector<GeneratedFight>& out;
    // Holds two kinds of key: names, marked by the prefix "name ", and positions as stones, side
    // to move and region. Each generator makes its own Emitter, so repeats are found within one
    // call of a generator only.
    std::set<std::string> seen;  // positions already emitted, with the side to move

    // Returns false when the name or the turned position has come before, and then adds nothing to
    // the output. The name is built by the caller before the turn, so the coordinates in it refer
    // to the drawing and not to the turned board.
    bool Emit(GeneratedFight fight, int symmetry) {
        // The same parameters drawn again make the same fight, perhaps turned.
        if (!seen.insert("name " + fight.name).second) return false;
        TransformBoard(fight, symmetry);
        // The key is taken after the turn. One position reached under two names and turned
        // differently can therefore be kept twice, as two boards that look different.
        std::string key(fight.position.stones.begin(), fight.position.stones.end());
        key += char(fight.toMove);
        // The region belongs to the key because the same stones with another region put another
        // question to the solver.
        for (bool b : fight.region) key += b ? '1' : '0';
        if (!seen.insert(key).second) return false;
        out.push_back(std::move(fight));
        return true;
    }
};

// Picks `count` of the candidates (fewer when there are fewer).
std::vector<Cell> Pick(std::vector<Cell> candidates, int count, Seeded& random) {
    // Draws without putting back: the chosen candidate is erased from this function's own copy, so
    // no point comes twice. A count of zero or less picks nothing and uses up no random number.
    std::vector<Cell> out;
    for (int i = 0; i < count && !candidates.empty(); ++i) {
        const int k = random.Below(int(candidates.size()));
        out.push_back(candidates[size_t(k)]);
        candidates.erase(candidates.begin() + k);
    }
    // Sorted so that the same points drawn in another order give the same text in the fight's
    // name, by which the Emitter spots repeats.
    std::sort(out.begin(), out.end());
    return out;
}

// Gives "row,column" pairs with spaces between them, such as "0,1 2,0", and "-" for no cells, so
// that a name never has a blank where a list should be.
std::string CellsText(const std::vector<Cell>& cells) {
    std::string text;
    for (const Cell& c : cells)
        text += (text.empty() ? "" : " ") + std::to_string(c.first) + "," + std::to_string(c.second);
    return text.empty() ? "-" : text;
}

const char* ColourName(int colour) { return colour == kBlack ? "Black" : "White"; }

// ---------------------------------------------------------------------------------------
// Enclosed spaces: the group is the ring of points around the space (one block, or two
// where the variant leaves a cutting point), the attacker's living stones around it.

struct SpaceVariant {
    int inside = 0;      // attacker's stones in the space
    // Zero throughout the table of variants; GenerateSpaces fills it in from the shape's index and
    // the variant's.
    int liberties = 0;   // empty points outside the group
    int cut = 0;         // 0 none, 1 an empty cutting point of the ring, 2 the attacker's stone on it
    bool vital = false;  // the first stone inside on the point with the most neighbours in the space
};

// The points around a space (diagonals included) in the space's own frame, the space on
// the lower edge and in the lower-left corner when those edges are given.
std::vector<Cell> RingAround(const Shape& shape, bool lowerEdge, bool leftEdge) {
    // Expects a normalised shape, whose largest row is the one on the edge and whose column 0 is
    // the one on the side. A single cell has 8 points round it in the centre but 3 in the corner:
    // (-1,0), (-1,1) and (0,1). The set merges points shared by several cells and returns them in
    // order.
    int bottom = 0;
    for (const Cell& c : shape) bottom = std::max(bottom, c.first);
    std::set<Cell> ring;
    for (const Cell& c : shape) {
        for (int dr = -1; dr <= 1; ++dr) {
            for (int dc = -1; dc <= 1; ++dc) {
                const Cell n{c.first + dr, c.second + dc};
                if ((lowerEdge && n.first > bottom) || (leftEdge && n.second < 0)) continue;
                if (std::find(shape.begin(), shape.end(), n) == shape.end()) ring.insert(n);
            }
        }
    }
    return std::vector<Cell>(ring.begin(), ring.end());
}

// The blocks the points would make as stones of one colour.
int BlockCount(const std::vector<Cell>& cells) {
    // Takes a point that is left, floods its block out of the set and counts the starts. No cells
    // give 0.
    std::set<Cell> left(cells.begin(), cells.end());
    int blocks = 0;
    while (!left.empty()) {
        ++blocks;
        std::vector<Cell> queue{*left.begin()};
        left.erase(left.begin());
        for (size_t i = 0; i < queue.size(); ++i) {
            for (const Cell& s : kSteps) {
                const auto it = left.find({queue[i].first + s.first, queue[i].second + s.second});
                if (it == left.end()) continue;
                // The point is copied into the queue before the erase, which makes the iterator
                // invalid.
                queue.push_back(*it);
                left.erase(it);
            }
        }
    }
    return blocks;
}

// For each shape, finds a turn with an unbroken ring and that ring's cutting points, then draws up
// to one fight for each variant. Colours, side to move, liberties, embedding and final turn come
// from the two indexes; only the places of cuts, liberties and inside stones are random.
void GenerateSpaces(const std::string& place, std::vector<GeneratedFight>& out) {
    Emitter emitter{out, {}};
    const std::vector<Shape> shapes = SpaceShapes();
    // Rows that look the same are not repeats: the index of the row goes into the seed, the
    // liberties, the colours and the turn, so each gives a fight of its own.
    const SpaceVariant variants[] = {
        {0, 0, 0},       {1, 0, 0},       {1, 0, 0}, {2, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0},  // stones inside
        {0, 0, 1},       {1, 0, 2},                                                               // a cutting point
        {1, 0, 0, true}, {2, 0, 0, true},                                                         // the vital point
    };
    for (size_t shapeIndex = 0; shapeIndex < shapes.size(); ++shapeIndex) {
        // The first turn of the shape whose ring of stones is one block: a notch of the
        // space against the edge would cut a few stones of the ring off on their own.
        const bool lowerEdge = place != "centre", leftEdge = place == "corner";
        Shape shape;
        bool oneBlock = false;
        for (int k = 0; k < 8 && !oneBlock; ++k) {
            // Eight values of k in a row go through all eight symmetries, from a start that
            // differs between shapes. Shape 5 at the side starts with (15 + 4) % 8 = 3.
            shape = Transformed(shapes[shapeIndex], int((shapeIndex * 3 + place.size() + size_t(k)) % 8));
            oneBlock = BlockCount(RingAround(shape, lowerEdge, leftEdge)) == 1;
        }
        if (!oneBlock) continue;
        // Cutting points: points of the ring beside the space only diagonally whose absence
        // leaves two blocks.
        std::vector<Cell> cuts;
        for (const Cell& c : RingAround(shape, lowerEdge, leftEdge)) {
            bool beside = false;
            for (const Cell& step : kSteps) {
                beside = beside || std::find(shape.begin(), shape.end(),
                                             Cell{c.first + step.first, c.second + step.second}) != shape.end();
            }
            // A point directly beside the space would, if left empty, widen the eye space itself
            // instead of cutting the ring.
            if (beside) continue;
            std::vector<Cell> rest = RingAround(shape, lowerEdge, leftEdge);
            rest.erase(std::find(rest.begin(), rest.end(), c));
            // For a straight three lying in the corner the ring is the four points above it and
            // one at its end; without the diagonal point (-1,3) it falls into blocks of three and
            // one. In the centre the same shape has a closed ring, which stays one block whichever
            // single point is missing.
            if (BlockCount(rest) == 2) cuts.push_back(c);
        }
        const int size = int(shape.size());
        for (size_t v = 0; v < std::size(variants); ++v) {
            SpaceVariant variant = variants[v];
            // Leaves at least two points of the space empty. A space of three points takes one
            // stone at most, and four stones inside need a space of six.
            if (variant.inside >= size - 1) continue;
            // The attacker on the vital point meets few outside liberties: the shape decides.
            variant.liberties = variant.vital ? int((shapeIndex + v) % 2) : int((shapeIndex + v * 2) % 5);
            // Adding the variant's index gives each variant its own run of random choices, while
            // the same shape and place draw the same ones on each run.
            const uint64_t seed = TextHash(place + ShapeText(shape)) + v;
            Seeded random(seed);
            // The index sums vary the settings without using random numbers. Shape 2 with variant
            // 3, say, has (2 + 6) % 5 = 3 liberties, is embedded as 5 % 6 = 5, has White attacking
            // as 5 is odd, and leaves the move to the defender as 17 % 4 = 1.
            const bool embedded = (shapeIndex + v) % 6 == 5;
            const int attacker = (shapeIndex + v) % 2 == 0 ? kBlack : kWhite;
            const int defender = OtherColour(attacker);
            // The count must not give the group the first move: mostly the group's side to move.
            const int toMove = (shapeIndex * 7 + v) % 4 == 3 ? attacker : defender;
            // Several tries of the random choices: inside stones that leave a block without
            // liberties, or liberties that leave the wall without eyes, are drawn again.
            bool done = false;
            for (int attempt = 0; attempt < 12 && !done; ++attempt) {
                // Inside this loop `continue` moves on to the next board size, while `break` ends
                // the attempt, so that the next one draws again. The random generator is not reset
                // in between, which is why a new attempt can turn out differently.
                for (int boardSize : BoardSizes(embedded)) {
                    int height = 0, width = 0;
                    for (const Cell& c : shape) {
                        height = std::max(height, c.first + 1);
                        width = std::max(width, c.second + 1);
                    }
                    int top = 0, left = 0;
                    if (place == "corner") {
                        top = boardSize - height;
                        left = 0;
                    } else if (place == "side") {
                        top = boardSize - height;
                        left = (boardSize - width) / 2;
                    } else {
                        top = (boardSize - height) / 2;
                        left = (boardSize - width) / 2;
                        // Three lines must be free on every side: for the ring, for a liberty
                        // beyond it and for an attacker's stone beyond that. A straight seven
                        // lying in the centre of a 9 by 9 board starts at column 1, so a larger
                        // board is tried.
                        if (top < 3 || left < 3 || top + height > boardSize - 3 || left + width > boardSize - 3)
                            continue;
                    }
                    if (place != "centre" && (left + width > boardSize - 3 || top < 3)) continue;
                    Sketch sketch(boardSize);
                    std::set<Cell> space;
                    for (const Cell& c : shape) space.insert({c.first + top, c.second + left});
                    for (const Cell& c : space) sketch.Open(c.first, c.second);
                    // The ring: every point next to the space, diagonals included.
                    std::vector<Cell> ring;
                    // Built again on the real board, where the board's edge cuts the ring off as
                    // the two edge flags do in RingAround. Both must give the same points, as the
                    // cutting points were found in the shape's own frame.
                    for (const Cell& c : space) {
                        for (int dr = -1; dr <= 1; ++dr) {
                            for (int dc = -1; dc <= 1; ++dc) {
                                const Cell n{c.first + dr, c.second + dc};
                                if (!sketch.On(n.first, n.second) || space.count(n)) continue;
                                if (std::find(ring.begin(), ring.end(), n) == ring.end()) ring.push_back(n);
                            }
                        }
                    }
                    std::sort(ring.begin(), ring.end());
                    // A point off the board, which equals no ring point, so that without a cut the
                    // whole ring is played.
                    Cell cutAt{-1, -1};
                    if (variant.cut) {
                        // With no cutting point to choose, every attempt ends here and the variant
                        // yields no fight.
                        if (cuts.empty()) break;
                        const Cell local = cuts[size_t(random.Below(int(cuts.size())))];
                        cutAt = {local.first + top, local.second + left};
                    }
                    for (const Cell& c : ring) {
                        if (c == cutAt) continue;
                        sketch.Play(c.first, c.second, defender);
                    }
                    if (variant.cut == 1) sketch.Open(cutAt.first, cutAt.second);
                    if (variant.cut == 2) sketch.Fix(cutAt.first, cutAt.second, attacker);
                    // Outside liberties: empty points beside the ring, not in it.
                    std::vector<Cell> beside;
                    for (const Cell& c : ring) {
                        if (c == cutAt) continue;
                        for (const Cell& s : kSteps) {
                            const Cell n{c.first + s.first, c.second + s.second};
                            // Only points still unset can become liberties; this passes over the
                            // space, the ring and the cutting point, which were all marked before.
                            if (!sketch.On(n.first, n.second) || sketch.MarkAt(n.first, n.second) != Mark::unset)
                                continue;
                            if (std::find(beside.begin(), beside.end(), n) == beside.end()) beside.push_back(n);
                        }
                    }
                    std::sort(beside.begin(), beside.end());
                    const std::vector<Cell> liberties = Pick(beside, variant.liberties, random);
                    for (const Cell& c : liberties) sketch.Open(c.first, c.second);
                    std::vector<Cell> inside;
                    Shape open(space.begin(), space.end());
                    if (variant.vital) {
                        auto room = [&space](const Cell& c) {
                            int n = 0;
                            for (const Cell& step : kSteps)
                                n += int(space.count({c.first + step.first, c.second + step.second}));
                            return n;
                        };
                        // The first greatest element wins, and the points come sorted from a set,
                        // so a tie goes to the smaller row and then the smaller column. In a
                        // straight three the middle point has two neighbours in the space and the
                        // ends one each, so the middle is taken.
                        const Cell vital =
                            *std::max_element(open.begin(), open.end(),
                                              [&room](const Cell& a, const Cell& b) { return room(a) < room(b); });
                        inside.push_back(vital);
                        // Taken out of the open points so that the random picks below cannot
                        // choose it a second time.
                        open.erase(std::find(open.begin(), open.end(), vital));
                    }
                    for (const Cell& c : Pick(open, variant.inside - int(inside.size()), random)) inside.push_back(c);
                    std::sort(inside.begin(), inside.end());
                    for (const Cell& c : inside) sketch.Play(c.first, c.second, attacker);
                    // The legality test needs the rest of the board filled, but Finish must get
                    // the sketch as drawn, so the filling is done on a copy.
                    Sketch filled = sketch;
                    filled.Fill(attacker);
                    if (!FightIsLegal(filled)) break;
                    GeneratedFight fight;
                    fight.family = "space-" + place;
                    fight.place = place;
                    fight.embedded = embedded;
                    fight.defender = defender;
                    fight.toMove = toMove;
                    if (!Finish(sketch, attacker, embedded, defender, fight)) continue;
                    std::vector<Cell> insideLocal, libertyLocal;
                    // Coordinates in the name count from the corner of the space's box, so they do
                    // not shift with the board size.
                    for (const Cell& c : inside) insideLocal.push_back({c.first - top, c.second - left});
                    for (const Cell& c : liberties) libertyLocal.push_back({c.first - top, c.second - left});
                    fight.name =
                        ShapeText(shape) + " inside " + CellsText(insideLocal) + " liberties " +
                        CellsText(libertyLocal) +
                        (variant.cut == 1 ? " open cut at " + CellsText({{cutAt.first - top, cutAt.second - left}})
                         : variant.cut == 2
                             ? " cut by the attacker at " + CellsText({{cutAt.first - top, cutAt.second - left}})
                             : std::string()) +
                        (variant.vital ? " vital point" : "") + (embedded ? " embedded" : "") + ", " +
                        ColourName(defender) + "'s group, " + ColourName(toMove) + " to move, " +
                        std::to_string(boardSize) + "x" + std::to_string(boardSize);
                    emitter.Emit(std::move(fight), int((shapeIndex + v) % 8));
                    // Set even when the Emitter drops the fight as a repeat; the variant is then
                    // finished and not drawn again.
                    done = true;
                    break;
                }
                // Nothing is random in this case, so further attempts would only draw the same
                // board again.
                if (variant.cut == 0 && variant.inside == 0 && variant.liberties == 0) break;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// Groups on the second and third lines over open points of the first line, drawn on the
// lower edge; each end meets the attacker's stones, or the group holds the hane point, or
// the first line runs one point further under the attacker's end, or the board's corner.

enum class End { meet, blocked, open, corner };

const char* EndName(End end) {
    switch (end) {
        case End::meet:
            return "meets";
        case End::blocked:
            return "blocked";
        case End::open:
            return "open";
        case End::corner:
            return "corner";
    }
    return "?";
}

// line 2 or 3: the group's line; length: its stones; inside: the attacker's stones below.
bool DrawEdgeGroup(Sketch& sketch, int line, int length, End leftEnd, End rightEnd, int libertyCount, int insideCount,
                   int attacker, Seeded& random, std::string& detail) {
    const int n = sketch.Size();
    const int defender = OtherColour(attacker);
    const int groupRow = n - line;
    // Columns needed beyond each end: none in the corner, two for the attacker's end and one more
    // column, three where the first line runs on. Five stones with a left end that meets and an
    // open right end need 2 + 5 + 3 = 10 columns, so a 9 by 9 board is refused and the caller
    // tries the next size.
    const int extraLeft = leftEnd == End::corner ? 0 : leftEnd == End::open ? 3 : 2;
    const int extraRight = rightEnd == End::open ? 3 : 2;
    if (extraLeft + length + extraRight > n) return false;
    // The example above on a 13 by 13 board gives (13 - 5 - 2 - 3) / 2 + 2 = 3, so the group
    // stands on columns 3 to 7.
    const int first = leftEnd == End::corner ? 0 : (n - length - extraLeft - extraRight) / 2 + extraLeft;
    const int last = first + length - 1;
    for (int c = first; c <= last; ++c) {
        sketch.Play(groupRow, c, defender);
        for (int r = groupRow + 1; r < n; ++r) sketch.Open(r, c);
    }
    // The points where the attacker's inside stones may go. The ends adjust the list: a blocked
    // end takes its column out, an open end adds the points it opens.
    std::vector<Cell> below;
    for (int c = first; c <= last; ++c) {
        for (int r = groupRow + 1; r < n; ++r) below.push_back({r, c});
    }
    for (int side = 0; side < 2; ++side) {
        const End end = side == 0 ? leftEnd : rightEnd;
        if (end == End::corner) continue;
        const int step = side == 0 ? -1 : 1;
        const int endColumn = side == 0 ? first : last;  // the group's last stone
        const int beyond = endColumn + step;             // the attacker's end
        // Runs from the group's row down to the edge. An open end relies on this being first: it
        // then opens the points below the group's row again and moves the wall there one column
        // out, which leaves the attacker's stone on the group's own row standing above the gap.
        for (int r = groupRow; r < n; ++r) sketch.Fix(r, beyond, attacker);
        if (end == End::blocked) {
            // The group's own stones replace points opened above, so these must leave the list
            // too, or an inside stone could be drawn on top of them.
            for (int r = groupRow + 1; r < n; ++r) sketch.Play(r, endColumn, defender);
            below.erase(std::remove_if(below.begin(), below.end(),
                                       [endColumn](const Cell& c) { return c.second == endColumn; }),
                        below.end());
        }
        if (end == End::open) {
            for (int r = groupRow + 1; r < n; ++r) {
                sketch.Open(r, beyond);
                sketch.Fix(r, beyond + step, attacker);
                below.push_back({r, beyond});
            }
        }
    }
    // Outside liberties on the line above the group.
    std::vector<Cell> above;
    // Only as many of these can be chosen as the group has stones, so three stones asked for four
    // liberties get three. Those not chosen stay unset for the later filling.
    for (int c = first; c <= last; ++c) above.push_back({groupRow - 1, c});
    const std::vector<Cell> liberties = Pick(above, libertyCount, random);
    for (const Cell& c : liberties) sketch.Open(c.first, c.second);
    std::sort(below.begin(), below.end());
    const std::vector<Cell> inside = Pick(below, insideCount, random);
    for (const Cell& c : inside) sketch.Play(c.first, c.second, attacker);
    // Gives the line counted from the edge, 0 for the first line, and the column counted from the
    // group's first stone. A point under an open left end has column -1.
    auto local = [n, first](const std::vector<Cell>& cells) {
        std::vector<Cell> out;
        for (const Cell& c : cells) out.push_back({n - 1 - c.first, c.second - first});
        return out;
    };
    detail = "liberties " + CellsText(local(liberties)) + " inside " + CellsText(local(inside));
    return true;
}

// Goes through each length with each pair of ends and five counts of inside stones. A running
// index sets liberties, colours, side to move, embedding and turn, so a new case in the middle
// shifts the settings of the cases after it.
void GenerateEdgeGroups(int line, std::vector<GeneratedFight>& out) {
    Emitter emitter{out, {}};
    const int shortest = 3, longest = line == 2 ? 9 : 6;
    const End lefts[] = {End::meet, End::blocked, End::open, End::corner};
    const End rights[] = {End::meet, End::blocked, End::open};
    // The repeated counts are meant to differ through the index, which changes the seed and the
    // settings. The last count is 3 only under a third-line group, which has two rows below it.
    const int insideCounts[] = {0, 1, 1, 2, line == 3 ? 3 : 2};
    int index = 0;
    for (int length = shortest; length <= longest; ++length) {
        for (End left : lefts) {
            for (End right : rights) {
                // The area below a third-line group: at most twelve points, which the
                // solver reads out in a second or so.
                const int opens = (left == End::open ? 1 : 0) + (right == End::open ? 1 : 0);
                // Each open end adds a column of two points. Five stones with one open end have 2
                // * 6 = 12 and stay, while with two open ends they have 14 and are left out. The
                // index does not move on for a skipped case.
                if (line == 3 && 2 * (length + opens) > 12) continue;
                for (size_t v = 0; v < std::size(insideCounts); ++v, ++index) {
                    const int inside = insideCounts[v];
                    // For index 7 and length 4 this gives 25 % 5 = 0 liberties; the attacker is
                    // White and, as 7 % 4 = 3, also has the move.
                    const int liberties = (index * 3 + length) % 5;
                    const bool embedded = index % 6 == 5;
                    const int attacker = index % 2 == 0 ? kBlack : kWhite;
                    const int defender = OtherColour(attacker);
                    const int toMove = index % 4 == 3 ? attacker : defender;
                    const std::string place = left == End::corner ? "corner" : "side";
                    Seeded random(TextHash(std::to_string(line) + "/" + std::to_string(length)) + uint64_t(index));
                    for (int attempt = 0; attempt < 8; ++attempt) {
                        bool done = false;
                        for (int boardSize : BoardSizes(embedded)) {
                            Sketch sketch(boardSize);
                            std::string detail;
                            if (!DrawEdgeGroup(sketch, line, length, left, right, liberties, inside, attacker, random,
                                               detail)) {
                                continue;
                            }
                            Sketch filled = sketch;
                            filled.Fill(attacker);
                            // Leaves the loop over board sizes, so the next attempt draws new
                            // liberties and inside stones from the same generator.
                            if (!FightIsLegal(filled)) break;
                            GeneratedFight fight;
                            fight.family = line == 2 ? "second-line" : "third-line";
                            fight.place = place;
                            fight.embedded = embedded;
                            fight.defender = defender;
                            fight.toMove = toMove;
                            if (!Finish(sketch, attacker, embedded, defender, fight)) continue;
                            fight.name = std::to_string(length) + " stones, left " + EndName(left) + ", right " +
                                         EndName(right) + ", " + detail + (embedded ? " embedded" : "") + ", " +
                                         ColourName(defender) + "'s group, " + ColourName(toMove) + " to move, " +
                                         std::to_string(boardSize) + "x" + std::to_string(boardSize);
                            emitter.Emit(std::move(fight), index % 8);
                            done = true;
                            break;
                        }
                        if (done) break;
                    }
                }
            }
        }
    }
}

// ---------------------------------------------------------------------------------------
// Races and seki: White's group closed in by Black's living stones on the left, Black's by
// White's on the right, in a band of four rows on the lower edge (or in the centre, closed
// below too). Columns from the left: Black's wall, White's outside liberties, White's group
// (one column, or three around an eye), the shared liberties under White's cap, Black's
// group, Black's outside liberties, White's wall.

struct RaceSpec {
    // Outside liberties fit in a column of the band's four rows, so each is 0 to 4. Shared
    // liberties are 0 to 3, since the top point of their column is White's cap.
    int whiteOutside, blackOutside, shared;
    int whiteEye, blackEye;  // 0 none, 1 or 2 points
};

// Draws one group from `column` on and moves `column` past it, so DrawRace can lay the parts out
// from left to right. With an eye the group is three columns wide and the eye lies at the bottom
// of the middle one; two eye points in four rows leave 12 - 2 = 10 stones.
void DrawRaceGroup(Sketch& sketch, int top, int rows, int& column, int colour, int eye, bool closedBelow) {
    const int bottom = top + rows - 1;
    if (eye == 0) {
        for (int r = top; r <= bottom; ++r) sketch.Play(r, column, colour);
        // Away from the edge the group needs its own stones in the row below, which close the eye
        // and the bottom of the band; on the edge the board does that.
        if (closedBelow) sketch.Play(bottom + 1, column, colour);
        column += 1;
        return;
    }
    for (int k = 0; k < 3; ++k) {
        for (int r = top; r <= bottom; ++r) {
            const bool eyePoint = k == 1 && (r == bottom || (eye == 2 && r == bottom - 1));
            if (eyePoint) {
                sketch.Open(r, column + k);
            } else {
                sketch.Play(r, column + k, colour);
            }
        }
        if (closedBelow) sketch.Play(bottom + 1, column + k, colour);
    }
    column += 3;
}

// Draws the whole race without random choices and returns false when the board is too small,
// before anything is marked. The order matters: `column` runs through the parts, and the walls at
// the end fill only what is left round them.
bool DrawRace(Sketch& sketch, const RaceSpec& spec, const std::string& place, bool fromTop) {
    const int n = sketch.Size();
    const int rows = 4;
    const bool centre = place == "centre";
    const int width = 1 + (spec.whiteEye ? 3 : 1) + 1 + (spec.blackEye ? 3 : 1) + 1;
    const int wallLeft = place == "corner" ? 0 : 1;
    // Adds the walls beyond the band: one column on the right, and one on the left unless the
    // board's corner is there. With an eye on both sides the band is 9 wide, which needs 11
    // columns at the side and 10 in the corner.
    if (width + wallLeft + 1 > n) return false;
    const int top = centre ? (n - rows - 1) / 2 : n - rows;
    const int bottom = top + rows - 1;
    int column = place == "corner" ? 0 : (n - width) / 2;
    // The centre needs room above the band, and below it a closing row and a wall. On 9 by 9 the
    // top would be (9 - 5) / 2 = 2 and is refused; on 13 by 13 it is 4.
    if (centre && top < 3) return false;
    // Black's wall on the left and above White's side, White's on the right and above
    // Black's side: the rest of the board is filled from the nearest of them.
    const int whiteLiberties = column;
    // Opens `count` points of the column from one end and gives the others to the wall, whose
    // colour is that of the group's opponent.
    auto outsideLiberties = [&](int c, int count, int wall) {
        for (int k = 0; k < rows; ++k) {
            const int r = fromTop ? top + k : bottom - k;
            if (k < count) {
                sketch.Open(r, c);
            } else {
                sketch.Fix(r, c, wall);
            }
        }
        if (centre) sketch.Fix(bottom + 1, c, wall);
    };
    outsideLiberties(column, spec.whiteOutside, kBlack);
    ++column;
    DrawRaceGroup(sketch, top, rows, column, kWhite, spec.whiteEye, centre);
    const int shared = column;
    sketch.Play(top, shared, kWhite);
    for (int k = 0; k < rows - 1; ++k) {
        const int r = bottom - k;
        if (k < spec.shared) {
            sketch.Open(r, shared);
        } else {
            // Colours alternate from the bottom, and each stone touches the group of its own
            // colour at one side, White's on the left or Black's on the right. With one shared
            // liberty the column reads, from the bottom, empty, White, Black and then White's cap.
            sketch.Play(r, shared, k % 2 == 0 ? kBlack : kWhite);
        }
    }
    if (centre) sketch.Play(bottom + 1, shared, kWhite);
    ++column;
    const int blackFirst = column;
    DrawRaceGroup(sketch, top, rows, column, kBlack, spec.blackEye, centre);
    const int blackLiberties = column;
    outsideLiberties(column, spec.blackOutside, kWhite);
    // The walls beside and over the groups.
    for (int r = top - 1; r <= bottom + (centre ? 2 : 0); ++r) {
        if (r < 0 || r >= n) continue;
        if (whiteLiberties - 1 >= 0 && sketch.MarkAt(r, whiteLiberties - 1) == Mark::unset) {
            sketch.Fix(r, whiteLiberties - 1, kBlack);
        }
        if (blackLiberties + 1 < n && sketch.MarkAt(r, blackLiberties + 1) == Mark::unset) {
            sketch.Fix(r, blackLiberties + 1, kWhite);
        }
    }
    for (int c = whiteLiberties; c <= blackLiberties; ++c) {
        // The wall over White's group and over the shared column is Black's; from Black's first
        // column on it is White's. Each group is thus closed in by its opponent.
        const int wall = c < blackFirst ? kBlack : kWhite;
        if (top - 1 >= 0) sketch.Fix(top - 1, c, wall);
        if (centre && bottom + 2 < n) sketch.Fix(bottom + 2, c, wall);
    }
    return true;
}

// The most empty points of a race: outside liberties, shared ones and eyes.
constexpr int kMostRacePoints = 9;

// Goes through all combinations of eyes, shared and outside liberties up to the limit of points.
// Place, embedding, the end the liberties are counted from and the turn follow from a running
// index.
void GenerateRaces(std::vector<GeneratedFight>& out) {
    Emitter emitter{out, {}};
    const std::string places[] = {"side", "corner", "centre"};
    int index = 0;
    for (int whiteEye = 0; whiteEye <= 2; ++whiteEye) {
        for (int blackEye = 0; blackEye <= 2; ++blackEye) {
            for (int shared = 0; shared <= 3; ++shared) {
                for (int whiteOutside = 0; whiteOutside <= 4; ++whiteOutside) {
                    for (int blackOutside = 0; blackOutside <= 4; ++blackOutside) {
                        // Races of more points than these take the solver minutes each (a
                        // captured group leaves a large space to be read out).
                        if (whiteOutside + blackOutside + shared + whiteEye + blackEye > kMostRacePoints) continue;
                        // Counts only the races kept, starting at 1. The first one thus gets
                        // places[1], the corner, and is not embedded.
                        ++index;
                        const RaceSpec spec{whiteOutside, blackOutside, shared, whiteEye, blackEye};
                        const std::string& place = places[size_t(index % 3)];
                        const bool embedded = index % 5 == 4;
                        // In the corner the wall's stones in the liberties' column along
                        // the edge must reach the wall above: the liberties lie below them.
                        const bool fromTop = place != "corner" && index % 2 == 1;
                        // Both fights come from the same drawing and settings and differ in the
                        // side to move, which JudgeFight needs when each side can take the other
                        // by playing first.
                        for (int toMove : {kBlack, kWhite}) {
                            for (int boardSize : BoardSizes(embedded)) {
                                Sketch sketch(boardSize);
                                if (!DrawRace(sketch, spec, place, fromTop)) continue;
                                Sketch filled = sketch;
                                filled.Fill(kNone);
                                // Nothing is random here, so there is no second attempt: a race
                                // that is not legal on this board is dropped.
                                if (!FightIsLegal(filled)) break;
                                GeneratedFight fight;
                                fight.family = "race";
                                fight.place = place;
                                fight.embedded = embedded;
                                // No single group defends in a race. CheckGeneratedFight and
                                // JudgeFight both recognise a race by this value.
                                fight.defender = kNone;
                                fight.toMove = toMove;
                                if (!Finish(sketch, kNone, embedded, kNone, fight)) continue;
                                auto eyeText = [](int eye) {
                                    return eye == 0 ? std::string("none") : std::to_string(eye);
                                };
                                fight.name = "White " + std::to_string(whiteOutside) + " outside, eye " +
                                             eyeText(whiteEye) + "; Black " + std::to_string(blackOutside) +
                                             " outside, eye " + eyeText(blackEye) + "; " + std::to_string(shared) +
                                             " shared" + (fromTop ? "" : ", liberties from the edge") +
                                             (embedded ? " embedded" : "") + ", " + ColourName(toMove) + " to move, " +
                                             std::to_string(boardSize) + "x" + std::to_string(boardSize);
                                emitter.Emit(std::move(fight), index % 8);
                                break;
                            }
                        }
                    }
                }
            }
        }
    }
}

}  // namespace

std::string PointName(int index, int size) {
    const int row = index / size, column = index % size;
    const char letter = char('A' + column + (column >= 8 ? 1 : 0));
    return std::string(1, letter) + std::to_string(size - row);
}

// These are the strings GenerateFamily accepts, so a new family has to be added in both places; a
// name missing there ends in an exception.
const std::vector<std::string>& FamilyNames() {
    static const std::vector<std::string> names = {"space-corner", "space-side", "space-centre",
                                                   "second-line",  "third-line", "race"};
    return names;
}

// Returns the fights in the order they were drawn, and throws std::invalid_argument for a name it
// does not know.
std::vector<GeneratedFight> GenerateFamily(const std::string& family) {
    std::vector<GeneratedFight> out;
    if (family == "space-corner")
        GenerateSpaces("corner", out);
    else if (family == "space-side")
        GenerateSpaces("side", out);
    else if (family == "space-centre")
        GenerateSpaces("centre", out);
    else if (family == "second-line")
        GenerateEdgeGroups(2, out);
    else if (family == "third-line")
        GenerateEdgeGroups(3, out);
    else if (family == "race")
        GenerateRaces(out);
    else
        throw std::invalid_argument("no family " + family);
    return out;
}

// Returns an empty string for a fight that meets all the conditions, otherwise a text on the first
// one that fails. It only reads the fight.
std::string CheckGeneratedFight(const GeneratedFight& fight) {
    const Position& pos = fight.position;
    const int points = pos.size * pos.size;
    int regionSize = 0;
    for (bool b : fight.region) regionSize += b ? 1 : 0;
    if (regionSize > 64) return "a region of " + std::to_string(regionSize) + " points";
    // Indexed by the value of a point, so it also records empty points; only the entries of the
    // two colours are looked at.
    bool regionStones[3] = {false, false, false};
    for (int i = 0; i < points; ++i) {
        if (fight.region[size_t(i)]) regionStones[pos.stones[size_t(i)]] = true;
    }
    if (fight.defender != kNone && !regionStones[fight.defender]) return "no stone of the group";
    if (fight.defender == kNone && (!regionStones[kBlack] || !regionStones[kWhite])) return "a race without two groups";
    for (int colour : {kBlack, kWhite}) {
        // JudgeFight never asks about stones outside the region and treats blocks joined to them
        // as living, so its verdict holds only if these stones live whatever is played.
        const std::vector<bool> alive = UnconditionallyAlive(pos, colour);
        for (int i = 0; i < points; ++i) {
            if (!fight.region[size_t(i)] && pos.stones[size_t(i)] == colour && !alive[size_t(i)]) {
                return "the stone at " + PointName(i, pos.size) + " outside the fight does not live unconditionally";
            }
        }
    }
    std::vector<bool> seen(size_t(points), false);
    for (int i = 0; i < points; ++i) {
        if (pos.stones[size_t(i)] == kNone) {
            if (fight.region[size_t(i)]) continue;
            // An empty point beside the region but not in it would give a block of the fight a
            // liberty that the region does not cover.
            for (int n : pos.Neighbours(i)) {
                if (fight.region[size_t(n)])
                    return "an empty point outside the fight beside it at " + PointName(i, pos.size);
            }
            continue;
        }
        if (seen[size_t(i)]) continue;
        bool free = false;
        // The whole block is marked as seen, so each block is looked at once, from its first
        // point.
        for (int p : pos.BlockOf(i)) {
            seen[size_t(p)] = true;
            for (int n : pos.Neighbours(p)) free = free || pos.stones[size_t(n)] == kNone;
        }
        if (!free) return "the block at " + PointName(i, pos.size) + " has no liberty";
    }
    return "";
}

// The question to the solver is whether a target can be captured when its opponent plays first. In
// a fight with a defender the side to move plays no part in the verdict; in a race it decides only
// when both captures succeed. A null memo means that each question is solved afresh.
Verdict JudgeFight(const GeneratedFight& fight, ExhaustiveSolver& solver, SolverMemo* memo) {
    const Position& pos = fight.position;
    const int points = pos.size * pos.size;
    Verdict verdict;
    verdict.dead.assign(size_t(points), false);
    // The blocks of a colour on the points of the fight, largest first (a stone joined to
    // the living stones outside lives with them and is never the solver's target).
    auto blocksOf = [&](int colour) {
        std::vector<std::vector<int>> blocks;
        std::vector<bool> seen(size_t(points), false);
        for (int i = 0; i < points; ++i) {
            if (!fight.region[size_t(i)] || pos.stones[size_t(i)] != colour || seen[size_t(i)]) continue;
            std::vector<int> block = pos.BlockOf(i);
            bool joined = false;
            for (int p : block) {
                seen[size_t(p)] = true;
                joined = joined || !fight.region[size_t(p)];
            }
            if (!joined) blocks.push_back(block);
        }
        // The stable sort keeps blocks of equal size in the order of the board, so it is always
        // settled which one counts as the main block.
        std::stable_sort(blocks.begin(), blocks.end(),
                         [](const std::vector<int>& a, const std::vector<int>& b) { return a.size() > b.size(); });
        return blocks;
    };
    auto captures = [&](const std::vector<int>& target, int attacker) {
        FightQuestion q;
        q.position = pos;
        q.region = fight.region;
        q.target = target;
        q.attacker = attacker;
        q.first = attacker;
        std::string key;
        if (memo != nullptr) {
            // The key holds stones, region, target and attacker. The first player is left out
            // because it is always the attacker, and so is the fight's side to move, so the two
            // fights of a race with the same board share their answers.
            key.assign(pos.stones.begin(), pos.stones.end());
            for (bool b : q.region) key += b ? '1' : '0';
            for (int t : target) key += std::to_string(t) + ",";
            key += char('0' + attacker);
            const auto it = memo->find(key);
            // An answer from the memo adds nothing to the count of nodes.
            if (it != memo->end()) return it->second.captured;
        }
        const SolveResult result = solver.Solve(q);
        verdict.nodes += result.nodes;
        // One reading cut short is enough to leave the whole verdict undecided; nothing sets the
        // flag back.
        if (!result.complete) verdict.decided = false;
        // Only complete results are kept, so that an answer cut short by the limit is not handed
        // out later as a decided one.
        if (memo != nullptr && result.complete) (*memo)[key] = result;
        return result.captured;
    };
    auto markDead = [&](const std::vector<int>& stones) {
        for (int p : stones) verdict.dead[size_t(p)] = true;
    };
    if (fight.defender != kNone) {
        const int defender = fight.defender, attacker = OtherColour(defender);
        const std::vector<std::vector<int>> group = blocksOf(defender);
        bool mainDead = false;
        for (size_t b = 0; b < group.size(); ++b) {
            const bool dead = captures(group[b], attacker);
            // The blocks come largest first, so block 0 is the main one. The smaller blocks are
            // judged and marked by themselves, but only the main one decides whether the stones
            // inside are looked at.
            if (b == 0) mainDead = dead;
            if (dead) markDead(group[b]);
            verdict.why += std::string(verdict.why.empty() ? "" : "; ") + "group block at " +
                           PointName(group[b][0], pos.size) + (dead ? " taken" : " stands");
        }
        // Once the main block is lost, the attacker's stones in the region are not judged and stay
        // unmarked. If it stands, each of their blocks is dead when the defender, playing first,
        // can take it.
        if (!mainDead) {
            for (const std::vector<int>& block : blocksOf(attacker)) {
                const bool dead = captures(block, defender);
                if (dead) markDead(block);
                verdict.why +=
                    std::string("; inside block at ") + PointName(block[0], pos.size) + (dead ? " taken" : " stands");
            }
        }
        if (!verdict.decided) verdict.why += " (undecided: the node limit cut a reading short)";
        return verdict;
    }
    std::vector<int> white, black;
    // All blocks of a colour in the region go into one target, so a race is settled by two
    // questions, one for each side.
    for (const std::vector<int>& b : blocksOf(kWhite)) white.insert(white.end(), b.begin(), b.end());
    for (const std::vector<int>& b : blocksOf(kBlack)) black.insert(black.end(), b.begin(), b.end());
    const bool x = captures(white, kBlack);
    const bool y = captures(black, kWhite);
    verdict.why = std::string("Black first ") + (x ? "takes" : "does not take") + " White; White first " +
                  (y ? "takes" : "does not take") + " Black";
    if (!verdict.decided) verdict.why += " (undecided: the node limit cut a reading short)";
    // When each side can take the other by playing first, the side to move wins: with Black to
    // move White's stones are marked. When only one side can, the other's stones are dead whoever
    // moves, as they lose the race even with the first move. When neither can, nothing is marked
    // and both groups stay on the board, as in a seki.
    if (x && y) {
        markDead(fight.toMove == kBlack ? white : black);
    } else if (x) {
        markDead(white);
    } else if (y) {
        markDead(black);
    }
    return verdict;
}

}  // namespace fightcheck
