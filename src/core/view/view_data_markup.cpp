// Letters and move numbers for lists of moves, and outline edges of regions.
#include "core/board/board_const.h"
#include "core/settings/small_text_functions.h"
#include "core/view/board_points.h"
#include "core/view/view_data.h"

namespace {

constexpr int kPointBits = 0x3FF;

// Only points of the board carry labels: a packed value may hold any of 1024 points,
// and the label and flag arrays have 380 cells.
template <class SetLetter>
void LetterLabels(const List& values, int size, SetLetter setLetter) {
    int letter = 'A';
    for (int64_t value : values) {
        const Point p = Point(value & kPointBits);
        if (!IsOnBoard(p, size)) continue;
        if (setLetter(p, char(letter))) letter = NextLabelLetter(letter);
    }
}

}  // namespace

void ViewData::LetterLabelsFromMoves(const List& moves) {
    LetterLabels(moves, m_boardSize, [&](Point p, char letter) {
        if (!m_labels[p].IsEmpty()) return false;
        SetLabelAt(p, String8(letter));
        return true;
    });
}

void ViewData::LetterLabelsFromPoints(const List& points) {
    // Plain points carry no colour bits, so the same walk serves.
    LetterLabelsFromMoves(points);
}

template <class ColourOf>
void ViewData::NumberLabels(const List& moves, ColourOf colourOf) {
    ClearFlagBits(PointFlag::Ghosts);
    int n = 1;
    for (int64_t value : moves) {
        const Point p = Point(value & kPointBits);
        const int colour = colourOf(value);
        if (!IsOnBoard(p, m_boardSize)) {
            ++n;  // a pass or another move off the board still takes its number
            continue;
        }
        // The number joins the label in place, as SetLabelAt would store it.
        String8& label = m_labels[p];
        if (!label.IsEmpty()) {
            if (n == 1 && label.EqualsText("A")) label.Clear();
            else label.AppendChar(' ');
        }
        label.AppendInt(n);
        m_usedLetters |= LetterLabelBit(label);
        PointFlags& flags = m_flags[p];
        if ((flags & (PointFlag::Empty | PointFlag::GhostBlack | PointFlag::GhostWhite)) == PointFlag::Empty) {
            if (colour == kBlack) flags |= PointFlag::GhostBlack;
            else if (colour == kWhite) flags |= PointFlag::GhostWhite;
        }
        ++n;
    }
}

void ViewData::NumberLabelsFromMoves(const List& moves, int firstColor) {
    int colour = firstColor;
    NumberLabels(moves, [&colour](int64_t) {
        const int current = colour;
        if (colour == kBlack || colour == kWhite) colour = Opponent(colour);
        return current;
    });
}

void ViewData::NumberLabelsFromColoredMoves(const List& moves) {
    NumberLabels(moves, [](int64_t value) { return int(value >> 10) & 3; });
}

namespace {

// The edge bit toward a neighbour, by its offset.
PointFlags EdgeToward(Point p, Point neighbour, bool secondKind) {
    const int offset = neighbour - p;
    const PointFlags first = offset == kLeft    ? PointFlag::EdgeLeft
                             : offset == kRight ? PointFlag::EdgeRight
                             : offset == kDown  ? PointFlag::EdgeDown
                                                : PointFlag::EdgeUp;
    // The second kind sits 20 bits above the first.
    return secondKind ? first | (first << 20) : first;
}

template <class InRegion>
void SetOutline(PointFlags* flags, int size, bool secondKind, InRegion inRegion) {
    const GoBoardConstTables& tables = GoBoardConst::TablesOfSize(size);
    ForEachBoardPoint(size, [&](Point p) {
        const bool inside = inRegion(p);
        for (const int16_t* n = tables.neighborLists[GoBoardConstTables::kOrthogonal][p]; *n != 0; ++n) {
            if (inRegion(*n) != inside) flags[p] |= EdgeToward(p, *n, secondKind);
        }
    });
}

}  // namespace

void ViewData::SetOutlineOfPointSet(const PointSet& region, bool secondKind) {
    SetOutline(m_flags, m_boardSize, secondKind, [&](Point p) { return region.Contains(p); });
}

void ViewData::SetOutlineOfFlags(PointFlags mask, bool secondKind) {
    // The flags are read while edges are written: with no edge bit in the mask, each
    // test still sees the region as it was.
    SetOutline(m_flags, m_boardSize, secondKind, [&](Point p) { return (m_flags[p] & mask) != 0; });
}
