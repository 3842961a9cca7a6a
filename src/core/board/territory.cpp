/*
 * Scores a position and edits, compares and merges its marks with whole-board set operations.
 * Index turns a colour into the slot used in every pair of sets and in the prisoner and pass
 * counts. The scoring methods only read; AreaScore counts nothing but the territory sets, so
 * stones enter it only if AddStonesToArea has run before. The merging methods take points from a
 * second picture under a mask and leave the rest as they are.
 */
#include "core/board/territory.h"

#include <iterator>
#include <utility>

namespace {

int Index(int color) { return color == kWhite ? 1 : 0; }

// This also sets the bits that belong to no board point, so a result must be cut to the board mask
// before it is used as points.
PointSet Complement(const PointSet& set) {
    PointSet out;
    for (int i = 0; i < PointSet::kWordCount; ++i) out.m_words[i] = ~set.m_words[i];
    return out;
}

// The first set is passed by value, so the caller's set stays unchanged.
PointSet SymmetricDifference(PointSet a, const PointSet& b) { return a ^= b; }

}  // namespace

void Territory::AddStonesToArea() {
    // A stone inside the opponent's territory counts as dead there and is not added.
    territory[0] |= stones[0] - territory[1];
    territory[1] |= stones[1] - territory[0];
}

float Territory::Score(int color, int colorToPlay, bool noPassStones, ScoreTerms* terms) const {
    int own = Index(color);
    int opponent = 1 - own;
    ScoreTerms t;
    // A point under a dead opposing stone counts here and again in the next term: one for the
    // point and one for the stone.
    t.own = (territory[own] - stones[own]).Count();
    t.dead = (territory[own] & stones[opponent]).Count();
    t.captured = prisoners[own];
    // Komi is held in sixteenths from Black's side, so a stored -104 gives White 6.5.
    t.komi = color == kWhite ? -float(int32_t(komi)) / 16 : 0;
    if (!noPassStones) t.passStones = passes[opponent] + (color == kBlack && colorToPlay == kWhite ? 1 : 0);
    if (terms) *terms = t;
    return float(t.own + t.dead + t.captured + t.passStones) + t.komi;
}

float Territory::ScoreDifference(int colorToPlay, bool noPassStones) const {
    return Score(kBlack, colorToPlay, noPassStones) - Score(kWhite, colorToPlay, noPassStones);
}

float Territory::AreaScore(int color) const {
    float score = float(territory[Index(color)].Count());
    if (color == kWhite) {
        score += -float(int32_t(komi)) / 16;
        if (handicap >= 2) score += float(handicap - 1);
    }
    return score;
}

void Territory::Swap(Territory& other) { std::swap(*this, other); }

bool Territory::operator==(const Territory& other) const {
    return komi == other.komi && territory == other.territory && ty == other.ty && tz == other.tz &&
           marks == other.marks && tc == other.tc && tp == other.tp && th == other.th && stones == other.stones &&
           pairMarks == other.pairMarks && dMarks == other.dMarks && tx == other.tx && extraSet1 == other.extraSet1;
}

bool Territory::SameMarks(const Territory& other) const {
    return territory == other.territory && ty == other.ty && tz == other.tz && marks == other.marks &&
           pairMarks == other.pairMarks && tx == other.tx && extraSet1 == other.extraSet1;
}

// Clearing the set from the other marks keeps them exclusive; tc, tp, th and dMarks are not
// touched.
void Territory::SetColour(int color, const PointSet& set) {
    int own = Index(color);
    territory[own] |= set;
    territory[1 - own] -= set;
    ty -= set;
    tz -= set;
    marks.RemovePoints(set);
    pairMarks.RemovePoints(set);
    tx -= set;
}

// Territory membership stays as it was, so a tz point may also lie in either colour's territory.
void Territory::SetTz(const PointSet& set) {
    tz |= set;
    ty -= set;
    marks.RemovePoints(set);
    pairMarks.RemovePoints(set);
    tx -= set;
}

void Territory::PlainTerritoryOf(int color, PointSet& out) const {
    out = territory[Index(color)] - ty - tz - marks[0] - marks[1] - pairMarks[0] - pairMarks[1] - tx;
}

void Territory::PlainTerritory(PointSet& out) const {
    PointSet black, white;
    PlainTerritoryOf(kBlack, black);
    PlainTerritoryOf(kWhite, white);
    out = black | white;
}

// Komi, stones, the counts and extraSet2 stay those of this object.
void Territory::MergeFrom(const Territory& other, const PointSet& mask) {
    for (int i = 0; i < 2; ++i) {
        territory[i].CopyWithin(other.territory[i], mask);
        marks[i].CopyWithin(other.marks[i], mask);
        pairMarks[i].CopyWithin(other.pairMarks[i], mask);
    }
    ty.CopyWithin(other.ty, mask);
    tz.CopyWithin(other.tz, mask);
    tc.CopyWithin(other.tc, mask);
    tp.CopyWithin(other.tp, mask);
    th.CopyWithin(other.th, mask);
    dMarks.CopyWithin(other.dMarks, mask);
    tx.CopyWithin(other.tx, mask);
    extraSet1.CopyWithin(other.extraSet1, mask);
}

void Territory::MergeTzChanges(const Territory& other) {
    // The mask must be taken first, because the merge overwrites tz. Growing it twice brings in
    // the surroundings of the changed points too.
    PointSet mask = tz - other.tz;
    mask.GrowOnBoard(boardSize);
    mask.GrowOnBoard(boardSize);
    MergeFrom(other, mask);
}

bool Territory::AtLeastAsGoodFor(const Territory& other, int color) const {
    int own = Index(color);
    int opponent = 1 - own;
    auto holds = [&](const PointSet& leftOutHere, const PointSet& leftOutThere) {
        return (territory[own] - leftOutHere).Includes(other.territory[own] - leftOutThere) &&
               (other.territory[opponent] - leftOutThere).Includes(territory[opponent] - leftOutHere);
    };
    // The second test catches points held only as ty: if a point is ty here but plain territory in
    // the other picture, the first test passes and the second fails.
    return holds(tz, other.tz) && holds(tz | ty, other.tz | other.ty);
}

void Territory::FirstDifference(const Territory& other, const PointSet& ignoreIn, PointSet& out, int& level) const {
    const PointSet ignore = ignoreIn;  // the caller may pass out as ignore
    // Both lists must keep the same order, which also defines level: if the two territories agree
    // and ty differs, level is 2.
    const PointSet* mine[] = {&territory[0], &territory[1], &ty, &tz, &marks[0], &marks[1], &tc, &tp,
                              &th, &stones[0], &stones[1], &pairMarks[0], &pairMarks[1], &dMarks, &tx, &extraSet1};
    const PointSet* theirs[] = {&other.territory[0], &other.territory[1], &other.ty, &other.tz,
                                &other.marks[0],     &other.marks[1],     &other.tc, &other.tp,
                                &other.th,           &other.stones[0],    &other.stones[1], &other.pairMarks[0],
                                &other.pairMarks[1], &other.dMarks,       &other.tx, &other.extraSet1};
    out.Clear();
    level = 0;
    bool agreed = true;
    for (size_t i = 0; i < std::size(mine); ++i) {
        out |= SymmetricDifference(*mine[i], *theirs[i]) - ignore;
        agreed = agreed && out.IsEmpty();
        // Level 15 stands both for a difference in the last set alone and for full agreement; only
        // an empty out tells them apart.
        if (agreed && level < 15) level = int(i) + 1;
    }
}

void Territory::ClaimTz(int color) {
    int own = Index(color);
    const PointSet& board = PointSet::BoardMask(boardSize);
    // Undecided are the tz points and those in neither territory.
    PointSet undecided = tz | (board - territory[0] - territory[1]);
    PointSet reach = territory[own] - tz;
    for (int step = 0; step < 2; ++step) {
        reach.GrowOnBoard(boardSize);
        // Cutting back after each step keeps the spread from passing through decided points, so
        // the second step starts only from undecided ones.
        reach &= undecided;
    }
    PointSet nearTz = tz;
    nearTz.GrowOnBoard(boardSize);
    nearTz &= undecided;
    nearTz.GrowOnBoard(boardSize);
    // All of tz is claimed, but another undecided point only if it is near tz and within reach of
    // the own territory. The opponent's set is reduced afterwards, and tz is cleared last because
    // it is still needed here.
    territory[own] |= tz | (nearTz & reach);
    territory[1 - own] -= territory[own];
    tz.Clear();
}

void Territory::MergeMarks(const Territory& x, const Territory& y, PointSet* changed) {
    const PointSet& board = PointSet::BoardMask(boardSize);
    // A tz point counts as claimed by both colours in these four sets.
    PointSet xb = x.territory[0] | x.tz, xw = x.territory[1] | x.tz;
    PointSet yb = y.territory[0] | y.tz, yw = y.territory[1] | y.tz;
    // A point is disputed where the claims differ and either y gives it to Black alone or x gives
    // it to White alone. With x White and y Black it is disputed; with x Black and y White it is
    // not.
    PointSet disputed = (SymmetricDifference(xb, yb) | SymmetricDifference(xw, yw)) & ((yb - yw) | (xw - xb));
    PointSet keep = Complement(disputed);
    // Both new sets are subsets of the present territory, so this step can take points away but
    // never add them. Black keeps a point that x does not give to White, or that y gives to both.
    PointSet newBlack = territory[0] & ((board - xw) | (yb & yw)) & keep;
    PointSet newWhite = territory[1] & ((board - yb) | (xb & xw));
    if (changed) {
        *changed = SymmetricDifference(tz | territory[1], newWhite & keep) |
                   SymmetricDifference(newBlack, tz | territory[0]);
    }
    // Disputed points lie outside the mask and keep their present marks.
    PointSet mask = keep & board;
    territory[0].CopyWithin(newBlack, mask);
    territory[1].CopyWithin(newWhite, mask);
    // What both colours still hold becomes tz.
    tz.CopyWithin(newBlack & newWhite, mask);
}

float Territory::Difference(bool territoryCounting, float extra) const {
    float difference;
    if (territoryCounting) {
        PointSet black = territory[0] - stones[0] - tz;
        PointSet white = territory[1] - stones[1] - tz;
        // Each dead stone adds a second point: 40 black points, 2 of them under white stones,
        // count 42. Prisoners and passes are not read here.
        difference = extra + float(black.Count() + (black & stones[1]).Count()) -
                     float(white.Count() + (white & stones[0]).Count());
    } else {
        // Points in both territories cancel out. The extra argument has no effect on this branch.
        difference = float((territory[0] - territory[1] - tz).Count() - (territory[1] - territory[0] - tz).Count());
        if (handicap > 1) difference -= float(handicap - 1);
    }
    // Komi is already signed from Black's side and is added unchanged.
    return difference + float(int32_t(komi)) / 16;
}
