#pragma once
// Whole positions drawn around a small fight for the count's generated comparison: the
// fight's points and the stones fixed around it, the rest of the board filled with stones
// that live unconditionally (two eyes carved in every body of them), perhaps beside open
// areas of both colours.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>
#include <vector>

#include "count/fight_families.h"

namespace fightcheck {

// A fixed stream of numbers; the standard distributions differ between libraries.
class Seeded {
public:
    explicit Seeded(uint64_t seed) : m_state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    uint64_t Next() {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    int Below(int bound) { return bound <= 0 ? 0 : int(Next() % uint64_t(bound)); }

private:
    uint64_t m_state;
};

using Cell = std::pair<int, int>;  // row, column

inline constexpr Cell kSteps[4] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

// What a point of the sketch is: not drawn yet, a stone fixed for good, an empty point or
// a stone of the fight, an empty point outside it.
enum class Mark : int8_t { unset, fixed, open, played, outsideEmpty };

class Sketch {
public:
    explicit Sketch(int size)
        : m_size(size), m_mark(size_t(size * size), Mark::unset), m_colour(size_t(size * size), 0) {}

    int Size() const { return m_size; }
    bool On(int r, int c) const { return r >= 0 && c >= 0 && r < m_size && c < m_size; }
    int Index(int r, int c) const { return r * m_size + c; }
    Mark MarkAt(int r, int c) const { return m_mark[size_t(Index(r, c))]; }
    int ColourAt(int r, int c) const { return m_colour[size_t(Index(r, c))]; }

    // A stone that stands for good.
    void Fix(int r, int c, int colour) { Put(r, c, Mark::fixed, colour); }
    // An empty point of the fight.
    void Open(int r, int c) { Put(r, c, Mark::open, kNone); }
    // A stone of the fight.
    void Play(int r, int c, int colour) { Put(r, c, Mark::played, colour); }
    // An empty point outside the fight: territory.
    void Leave(int r, int c) { Put(r, c, Mark::outsideEmpty, kNone); }
    bool InRegion(int r, int c) const {
        const Mark m = MarkAt(r, c);
        return m == Mark::open || m == Mark::played;
    }

    // Fills the points left with the colour given, or with the colour of the nearest fixed
    // stone when none is given.
    bool Fill(int colour) {
        std::vector<int> queue;
        for (int i = 0; i < m_size * m_size; ++i) {
            if (m_mark[size_t(i)] == Mark::unset && colour != kNone) {
                m_mark[size_t(i)] = Mark::fixed;
                m_colour[size_t(i)] = int8_t(colour);
            }
            if (m_mark[size_t(i)] == Mark::fixed) queue.push_back(i);
        }
        for (size_t q = 0; q < queue.size(); ++q) {
            const int r = queue[q] / m_size, c = queue[q] % m_size;
            for (const Cell& s : kSteps) {
                const int nr = r + s.first, nc = c + s.second;
                if (!On(nr, nc) || MarkAt(nr, nc) != Mark::unset) continue;
                m_mark[size_t(Index(nr, nc))] = Mark::fixed;
                m_colour[size_t(Index(nr, nc))] = m_colour[size_t(queue[q])];
                queue.push_back(Index(nr, nc));
            }
        }
        return std::find(m_mark.begin(), m_mark.end(), Mark::unset) == m_mark.end();
    }

    // Steps from every point to the nearest point of the fight.
    std::vector<int> DistanceToFight() const {
        std::vector<int> distance(size_t(m_size * m_size), 1 << 20);
        std::vector<int> queue;
        for (int i = 0; i < m_size * m_size; ++i) {
            if (m_mark[size_t(i)] == Mark::open || m_mark[size_t(i)] == Mark::played) {
                distance[size_t(i)] = 0;
                queue.push_back(i);
            }
        }
        for (size_t q = 0; q < queue.size(); ++q) {
            const int r = queue[q] / m_size, c = queue[q] % m_size;
            for (const Cell& s : kSteps) {
                const int nr = r + s.first, nc = c + s.second;
                if (!On(nr, nc) || distance[size_t(Index(nr, nc))] <= distance[size_t(queue[q])] + 1) continue;
                distance[size_t(Index(nr, nc))] = distance[size_t(queue[q])] + 1;
                queue.push_back(Index(nr, nc));
            }
        }
        return distance;
    }

    // Whether every point of the rectangle and of a margin of one around it is a fixed
    // stone of colour (the board's edge may stand for the margin) at least `away` steps
    // from the fight.
    bool MassAround(int top, int left, int height, int width, int colour, const std::vector<int>& distance,
                    int away) const {
        for (int r = top - 1; r <= top + height; ++r) {
            for (int c = left - 1; c <= left + width; ++c) {
                const bool inside = r >= top && r < top + height && c >= left && c < left + width;
                if (!On(r, c)) {
                    if (inside) return false;
                    continue;
                }
                if (MarkAt(r, c) != Mark::fixed || ColourAt(r, c) != colour) return false;
                if (distance[size_t(Index(r, c))] < away) return false;
            }
        }
        return true;
    }

    // The place of a height × width rectangle in colour's stones farthest from the fight.
    bool FindRoom(int height, int width, int colour, int away, int& top, int& left) const {
        const std::vector<int> distance = DistanceToFight();
        int best = -1;
        for (int r = 0; r + height <= m_size; ++r) {
            for (int c = 0; c + width <= m_size; ++c) {
                if (!MassAround(r, c, height, width, colour, distance, away)) continue;
                int nearest = 1 << 20;
                for (int rr = r; rr < r + height; ++rr) {
                    for (int cc = c; cc < c + width; ++cc) nearest = std::min(nearest, distance[size_t(Index(rr, cc))]);
                }
                if (nearest > best) {
                    best = nearest;
                    top = r;
                    left = c;
                }
            }
        }
        return best >= 0;
    }

    // Open ground of colour's: an empty rectangle in its stones, away from the fight.
    bool AddTerritory(int colour, int height, int width) {
        int top = 0, left = 0;
        if (!FindRoom(height, width, colour, 3, top, left)) return false;
        for (int r = top; r < top + height; ++r) {
            for (int c = left; c < left + width; ++c) Leave(r, c);
        }
        return true;
    }

    // A living group of colour's inside the other colour's stones: two eyes and open ground.
    bool AddLivingArea(int colour) {
        const int height = 5, width = 8;
        int top = 0, left = 0;
        if (!FindRoom(height, width, OtherColour(colour), 3, top, left)) return false;
        for (int r = top; r < top + height; ++r) {
            for (int c = left; c < left + width; ++c) {
                if (r > top && r < top + height - 1 && c >= left + 3 && c < left + width - 1) {
                    Leave(r, c);
                } else if (c == left + 1 && (r == top + 1 || r == top + 3)) {
                    Leave(r, c);
                } else {
                    Fix(r, c, colour);
                    m_livingArea.insert(Index(r, c));
                }
            }
        }
        return true;
    }

    // Two single-point eyes in every body of fixed stones (but a living area's, which has
    // its own), as far from the fight as it goes.
    bool CarveEyes() {
        const std::vector<int> distance = DistanceToFight();
        std::vector<int> body(size_t(m_size * m_size), -1);
        int bodies = 0;
        for (int start = 0; start < m_size * m_size; ++start) {
            if (m_mark[size_t(start)] != Mark::fixed || body[size_t(start)] >= 0) continue;
            if (m_livingArea.count(start)) continue;
            const int colour = m_colour[size_t(start)];
            std::vector<int> members{start};
            body[size_t(start)] = bodies;
            for (size_t q = 0; q < members.size(); ++q) {
                const int r = members[q] / m_size, c = members[q] % m_size;
                for (const Cell& s : kSteps) {
                    const int nr = r + s.first, nc = c + s.second;
                    if (!On(nr, nc)) continue;
                    const int n = Index(nr, nc);
                    if (m_mark[size_t(n)] == Mark::fixed && m_colour[size_t(n)] == colour && body[size_t(n)] < 0) {
                        body[size_t(n)] = bodies;
                        members.push_back(n);
                    }
                }
            }
            // Points whose whole surroundings are stones of the body.
            std::vector<int> candidates;
            for (int p : members) {
                const int r = p / m_size, c = p % m_size;
                if (distance[size_t(p)] < 3) continue;
                bool enclosed = true;
                for (int dr = -1; dr <= 1 && enclosed; ++dr) {
                    for (int dc = -1; dc <= 1; ++dc) {
                        if (!On(r + dr, c + dc)) continue;
                        if (body[size_t(Index(r + dr, c + dc))] != bodies ||
                            m_mark[size_t(Index(r + dr, c + dc))] != Mark::fixed) {
                            enclosed = false;
                            break;
                        }
                    }
                }
                if (enclosed) candidates.push_back(p);
            }
            std::stable_sort(candidates.begin(), candidates.end(),
                             [&distance](int a, int b) { return distance[size_t(a)] > distance[size_t(b)]; });
            int eyes = 0, first = -1;
            for (int p : candidates) {
                if (first >= 0 &&
                    std::max(std::abs(p / m_size - first / m_size), std::abs(p % m_size - first % m_size)) < 2) {
                    continue;
                }
                if (first >= 0) {
                    m_mark[size_t(p)] = Mark::outsideEmpty;
                    m_colour[size_t(p)] = 0;
                    m_mark[size_t(first)] = Mark::outsideEmpty;
                    m_colour[size_t(first)] = 0;
                    eyes = 2;
                    break;
                }
                first = p;
            }
            if (eyes < 2) return false;
            ++bodies;
        }
        return true;
    }

    void Write(GeneratedFight& fight) const {
        fight.position = Position(m_size);
        fight.region.assign(size_t(m_size * m_size), false);
        for (int i = 0; i < m_size * m_size; ++i) {
            fight.position.stones[size_t(i)] = m_colour[size_t(i)];
            fight.region[size_t(i)] = m_mark[size_t(i)] == Mark::open || m_mark[size_t(i)] == Mark::played;
        }
    }

private:
    void Put(int r, int c, Mark mark, int colour) {
        if (!On(r, c)) throw std::logic_error("a point of the fight off the board");
        m_mark[size_t(Index(r, c))] = mark;
        m_colour[size_t(Index(r, c))] = int8_t(colour);
    }

    int m_size;
    std::vector<Mark> m_mark;
    std::vector<int8_t> m_colour;
    std::set<int> m_livingArea;
};

// The board turned and mirrored by one of the eight symmetries.
void TransformBoard(GeneratedFight& fight, int symmetry);

// Finishes a sketch into a fight: the rest of the board filled (with `fill`, or by the
// nearest fixed stones), both colours' areas when embedded, eyes for every body of stones.
bool Finish(Sketch& sketch, int fill, bool embedded, int defender, GeneratedFight& fight);

// The sizes a fight is tried on, smallest first; embedded fights on the large boards.
std::vector<int> BoardSizes(bool embedded);

// Whether every block of stones on the points of the fight has a liberty.
bool FightIsLegal(const Sketch& sketch);

}  // namespace fightcheck
