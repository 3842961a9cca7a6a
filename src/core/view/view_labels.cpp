// The label syntax shared by the view data and the board views.
#include <algorithm>
#include <climits>
#include <cstdint>

#include "core/view/board_points.h"
#include "core/view/view_data.h"

// Reads the label strings of board points. A label is an optional one-character marker, then text,
// then optionally a colon and a part that is not displayed. The text helpers step over the marker
// first, so "*A:x" is taken as the letter A, while the marker picks a colour role.
bool IsLabelMarker(char c) { return c == '*' || c == '-' || c == '`'; }

namespace {

bool IsAnnotationChar(char c) { return c == '!' || c == '?'; }

int MarkerLength(const String8& label) { return !label.IsEmpty() && IsLabelMarker(label[0]) ? 1 : 0; }

}  // namespace

// The letter must stand alone or be followed by a colon, with up to two of '!' and '?' between
// them: "B", "B:x" and "*B!?:x" give bit 1 (66 - 65), while "BC" and "B!" give 0.
uint64_t LetterLabelBit(const String8& label) {
    const char* s = label.Text() + MarkerLength(label);
    const char letter = s[0];
    if (!IsLetterChar(letter)) return 0;
    // The text is zero-terminated, so reading on stops at the end.
    const bool letterLabel = s[1] == 0 || s[1] == ':' ||
                             (IsAnnotationChar(s[1]) && s[2] == ':') ||
                             (IsAnnotationChar(s[1]) && IsAnnotationChar(s[2]) && s[3] == ':');
    return letterLabel ? uint64_t(1) << ((letter - 65) & 63) : 0;
}

void LabelDisplayText(const String8& label, String8& out, bool stripMarker) {
    const int start = stripMarker ? MarkerLength(label) : 0;
    int end = label.FindChar(':');
    if (end < 0) end = label.Length();
    out.AssignChars(label.Text() + start, std::max(0, end - start));
}

bool LabelHasVisibleText(const String8& label) {
    if (label.IsEmpty()) return false;
    const int first = MarkerLength(label);
    return label[first] != ':';
}

int LabelMarkerColorRole(const ViewContent& content, int point) {
    const String8& label = content.Label(point);
    if (label.IsEmpty()) return 0;
    switch (label[0]) {
    case '*': return 24;
    case '-': return 48;
    case '`': return 47;
    default: return 0;
    }
}

// Labels 101 and 200 give 1, as (101 - 1) / 100 and (200 - 1) / 100 agree; 100 and 101 fall in
// different blocks and give 0.
int MoveNumberHundreds(const ViewContent& content) {
    int lowest = INT_MAX, highest = INT_MIN;
    ForEachBoardPoint(content.BoardSize(), [&](Point p) {
        const String8& label = content.Label(p);
        if (label.IsEmpty()) return;
        int pos = MarkerLength(label);
        const int n = label.ToInt(pos);
        if (n == 0) return;
        lowest = std::min(lowest, n);
        highest = std::max(highest, n);
    });
    // No label gave a number, so both bounds still hold their start values.
    if (lowest > highest) return 0;
    // In 64 bits: a label may read as the smallest int.
    const int64_t block = (int64_t(lowest) - 1) / 100;
    return block == (int64_t(highest) - 1) / 100 ? int(block) : 0;
}
