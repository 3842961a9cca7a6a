#include "count/position_sketch.h"

#include <algorithm>

namespace fightcheck {

// The board turned and mirrored by one of the eight symmetries.
void TransformBoard(GeneratedFight& fight, int symmetry) {
    const int n = fight.position.size;
    Position turned(n);
    std::vector<bool> region(fight.region.size(), false);
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c) {
            int tr = r, tc = c;
            if (symmetry & 1) std::swap(tr, tc);
            if (symmetry & 2) tr = n - 1 - tr;
            if (symmetry & 4) tc = n - 1 - tc;
            turned.Set(tr, tc, fight.position.At(r, c));
            region[size_t(tr * n + tc)] = fight.region[size_t(r * n + c)];
        }
    }
    fight.position = std::move(turned);
    fight.region = std::move(region);
}

// Finishes a sketch into a fight: the rest of the board filled (with `fill`, or by the
// nearest fixed stones), both colours' areas when embedded, eyes for every body of stones.
bool Finish(Sketch& sketch, int fill, bool embedded, int defender, GeneratedFight& fight) {
    if (!sketch.Fill(fill)) return false;
    if (embedded) {
        if (defender != kNone) {
            if (!sketch.AddLivingArea(defender)) return false;
            if (!sketch.AddTerritory(OtherColour(defender), 3, 4)) return false;
        } else {
            if (!sketch.AddTerritory(kBlack, 3, 4) || !sketch.AddTerritory(kWhite, 3, 4)) return false;
        }
    }
    if (!sketch.CarveEyes()) return false;
    sketch.Write(fight);
    return CheckGeneratedFight(fight).empty();
}

// The sizes a fight is tried on, smallest first; embedded fights on the large boards.
std::vector<int> BoardSizes(bool embedded) {
    if (embedded) return {13, 19};
    return {9, 13, 19};
}

// Whether every block of stones on the points of the fight has a liberty.
bool FightIsLegal(const Sketch& sketch) {
    const int n = sketch.Size();
    std::vector<bool> seen(size_t(n * n), false);
    for (int start = 0; start < n * n; ++start) {
        const int sr = start / n, sc = start % n;
        if (sketch.MarkAt(sr, sc) != Mark::played || seen[size_t(start)]) continue;
        const int colour = sketch.ColourAt(sr, sc);
        std::vector<int> block{start};
        seen[size_t(start)] = true;
        bool free = false;
        for (size_t q = 0; q < block.size(); ++q) {
            const int r = block[q] / n, c = block[q] % n;
            for (const Cell& s : kSteps) {
                const int nr = r + s.first, nc = c + s.second;
                if (!sketch.On(nr, nc)) continue;
                const Mark m = sketch.MarkAt(nr, nc);
                if (m == Mark::open) free = true;
                if (m == Mark::fixed && sketch.ColourAt(nr, nc) == colour) free = true;
                if (m == Mark::played && sketch.ColourAt(nr, nc) == colour && !seen[size_t(sketch.Index(nr, nc))]) {
                    seen[size_t(sketch.Index(nr, nc))] = true;
                    block.push_back(sketch.Index(nr, nc));
                }
            }
        }
        if (!free) return false;
    }
    return true;
}

}  // namespace fightcheck
