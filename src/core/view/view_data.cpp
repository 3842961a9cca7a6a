/*
 * Fills, copies and empties the content that one board view shows. Labels go in through
 * SetLabelAt, which gathers letter labels in m_usedLetters, and NextFreeLetter reads that mask to
 * offer the next letter. A value copy takes the mask over as it stands, while CopyFrom and
 * CopyFromBoardView rebuild it from the labels they copy. Clearing and copying run over the whole
 * grid and not just the board, so a change to a smaller size leaves no old cells behind.
 */
#include "core/view/view_data.h"

#include <algorithm>

#include "core/settings/small_text_functions.h"
#include "core/view/board_points.h"
#include "core/view/go_board_view.h"

ViewContent::~ViewContent() = default;

namespace {

// Copies into the text's own buffer when it has room, so refilling allocates nothing.
void CopyText(String8& to, const String8& from) { to.AssignChars(from.Text(), from.Length()); }

}  // namespace

// The flag and number arrays have no initial values of their own; Reset gives them their first
// ones. It leaves m_boardView alone, which starts null.
ViewData::ViewData(int size) { Reset(size); }

ViewData::ViewData(const ViewData& other) : ViewContent(other) { CopyValue(other); }

ViewData& ViewData::operator=(const ViewData& other) {
    if (this != &other) CopyValue(other);
    return *this;
}

// The attached view is the holder's, never part of the value.
void ViewData::CopyValue(const ViewData& other) {
    m_boardSize = other.m_boardSize;
    m_viewRect = other.m_viewRect;
    m_fullRect = other.m_fullRect;
    CopyText(m_caption, other.m_caption);
    CopyText(m_moveText, other.m_moveText);
    CopyText(m_extraText, other.m_extraText);
    m_setting = other.m_setting;
    m_captionFromNode = other.m_captionFromNode;
    std::copy(std::begin(other.m_flags), std::end(other.m_flags), std::begin(m_flags));
    for (int p = 0; p < kPointTableSize; ++p) CopyText(m_labels[p], other.m_labels[p]);
    std::copy(std::begin(other.m_numbers), std::end(other.m_numbers), std::begin(m_numbers));
    // Taken as it stands, not rebuilt from the labels: a letter whose label was since replaced
    // stays used in the copy too.
    m_usedLetters = other.m_usedLetters;
    m_patternCoord = other.m_patternCoord;
    m_matchCoord = other.m_matchCoord;
    m_patternPoints = other.m_patternPoints;
    m_lines.Assign(other.m_lines);
    m_arrows.Assign(other.m_arrows);
}

ViewData::~ViewData() {
    // A view that outlives its content must not read it again.
    if (m_boardView != nullptr) m_boardView->ForgetContent(*this);
}

void ViewData::Reset(int size) {
    // A size outside the range is clamped here, so the rectangles below are built from m_boardSize
    // and not from the argument.
    m_boardSize = ClampBoardSize(size);
    m_viewRect.InitFullBoard(m_boardSize);
    m_fullRect.InitFullBoard(m_boardSize);
    m_caption.Clear();
    m_moveText.Clear();
    m_extraText.Clear();
    m_setting = 4;
    m_captionFromNode = false;
    ClearPoints();
    m_patternCoord.SetIdentity();
    m_matchCoord.SetIdentity();
    m_patternPoints.Clear();
    ClearLists();
}

void ViewData::ClearPoints() {
    std::fill(std::begin(m_flags), std::end(m_flags), PointFlags(0));
    ClearLabelsAndNumbers();
}

void ViewData::ClearLabelsAndNumbers() {
    // Clear keeps a long label's buffer for the next fill.
    for (String8& label : m_labels) label.Clear();
    std::fill(std::begin(m_numbers), std::end(m_numbers), 0);
    m_usedLetters = 0;
}

void ViewData::ClearFlagBits(PointFlags mask) {
    for (PointFlags& flags : m_flags) flags &= ~mask;
}

void ViewData::ClearLists() {
    m_lines.Clear();
    m_arrows.Clear();
}

// --- Labels and letters ---

void ViewData::SetLabelAt(int point, const String8& text) {
    // The old label is overwritten, but its letter keeps its bit. Replacing A by B leaves both
    // letters used, so NextFreeLetter will not hand out A again.
    CopyText(m_labels[point], text);
    m_usedLetters |= LetterLabelBit(text);
}

void ViewData::SetNumberLabelAt(int point, int n) {
    String8 text;
    text.AppendInt(n);
    SetLabelAt(point, text);
}

bool ViewData::GetLabelTextAt(int point, String8& out) const {
    LabelDisplayText(m_labels[point], out, true);
    return !out.IsEmpty();
}

char ViewData::NextFreeLetter(bool upperFirst) const {
    const int last = upperFirst ? 'z' : 'Z';
    int c = upperFirst ? 'A' : 'a';
    // The shift maps 'A' to bit 0, 'Z' to 25, 'a' (97 - 65) to 32 and 'z' to 57, the layout of
    // m_usedLetters. With A and B used, bits 0 and 1 are set and an upper-first search answers C.
    // The test against the last letter comes first, so the loop ends even when every letter is
    // taken.
    while (c != last && (m_usedLetters >> ((c - 65) & 63) & 1) != 0) {
        c = upperFirst ? NextLabelLetter(c) : NextLabelLetterLowerFirst(c);
    }
    return char(c);
}

void ViewData::KeepFirstWordOfCrossedLabels() {
    for (int p = 0; p < kPointTableSize; ++p) {
        if ((m_flags[p] & PointFlag::RedCross) == 0) {
            m_labels[p].Clear();
            continue;
        }
        // A label "12 15" has its blank at 2 and becomes "12"; a label without a blank stays
        // whole.
        const int blank = m_labels[p].FindChar(' ');
        if (blank >= 0) m_labels[p].Truncate(blank);
    }
    m_usedLetters = 0;
}

// --- Flag summaries ---

PointFlags ViewData::UnionOfFlags() const {
    PointFlags all = 0;
    ForEachBoardPoint(m_boardSize, [&](Point p) { all |= m_flags[p]; });
    return all;
}

PointFlags ViewData::UnionOfFlagsInViewRect() const {
    PointFlags all = 0;
    for (int row = m_viewRect.m_top; row <= m_viewRect.m_bottom; ++row) {
        for (int column = m_viewRect.m_left; column <= m_viewRect.m_right; ++column) {
            // Row 1, column 1 is cell 1, and row 4, column 4 is 20 * 3 + 4 = 64. Nothing is
            // clamped here, so m_viewRect must lie within the grid.
            all |= m_flags[kBoardGridWidth * (row - 1) + column];
        }
    }
    return all;
}

// --- Content interface ---

void ViewData::CopyFrom(const ViewContent& other) {
    if (&other == this) return;
    m_boardSize = other.BoardSize();
    // The interface does not offer the other content's mask, so it starts empty and SetLabelAt
    // collects the bits again while the labels are copied.
    m_usedLetters = 0;
    for (int p = 0; p < kPointTableSize; ++p) {
        m_flags[p] = other.Flags(p);
        SetLabelAt(p, other.Label(p));
    }
    m_viewRect = other.ViewRect();
    m_fullRect = other.FullRect();
    CopyText(m_caption, other.Caption());
    CopyText(m_moveText, other.MoveText());
    CopyText(m_extraText, other.ExtraText());
    m_setting = other.Setting();
    m_captionFromNode = other.CaptionFromNode();
    m_patternCoord = other.PatternCoord();
    m_matchCoord = other.MatchCoord();
    m_patternPoints = other.PatternPoints();
    m_lines.Assign(other.Lines());
    m_arrows.Assign(other.Arrows());
}

// The board size is not taken from the view. The full rectangle is built from the size this
// content already has, so that size must be set before the call.
void ViewData::CopyFromBoardView(const GoBoardView& view) {
    m_usedLetters = 0;
    for (int p = 0; p < kPointTableSize; ++p) {
        m_flags[p] = view.m_cachedFlags[p];
        SetLabelAt(p, view.m_cachedLabels[p]);
    }
    m_viewRect = view.m_viewRect;
    m_fullRect.InitFullBoard(m_boardSize);
    CopyText(m_caption, view.m_caption);
    CopyText(m_moveText, view.m_text2);
    m_extraText.Clear();
    m_setting = 4;
    m_captionFromNode = false;
    m_patternCoord = view.m_patternCoord;
    m_matchCoord = view.m_matchCoord;
    m_patternPoints = view.m_patternPoints;
    ClearLists();
}

void ViewData::RefreshBoardView() {
    if (m_boardView) m_boardView->Update();
}
