// Label lists: TAB-separated fields, each either "D4=text" (a point and its label) or
// "A=D4Q16" (a letter and the points that carry it).
#include <vector>

#include "core/base/string8.h"
#include "core/view/board_points.h"
#include "core/view/view_data.h"

namespace {

constexpr char kTab = 9;

// The '=' in second place tells the two kinds apart: "A=D4" is a letter field, while "A4=x" has a
// digit there and is a point with its label.
bool IsLetterField(const String8& field) { return field.Length() >= 2 && IsLetterChar(field[0]) && field[1] == '='; }

// Calls visit(point) for the points of a letter field from position 2 on, stopping at
// the first text that is no board point or when visit answers false.
template <class Visit>
void ForEachLetterFieldPoint(const String8& field, int size, Visit visit) {
    // Position 2 is just past "A=", and ParsePoint moves pos on. In "A=D4Q16" it reads D4 from 2
    // and Q16 from 4, and ends at 7, the length.
    int pos = 2;
    while (pos < field.Length()) {
        const int p = field.ParsePoint(pos, size, true, true);
        if (!IsOnBoard(p, size) || !visit(p)) return;
    }
}

bool IsSingleLetter(const String8& text) { return text.Length() == 1 && IsLetterChar(text[0]); }

}  // namespace

// Fields are applied in list order, so a later field replaces the label an earlier one gave the
// same point. Points the list does not name keep their labels.
void ViewData::SetLabelsFromList(const String8& list, const PointSet* exclude, bool skipLetters) {
    const int fields = list.CountFields(kTab);
    String8 field, text;
    for (int i = 0; i < fields; ++i) {
        list.GetField(i, field, kTab);
        if (IsLetterField(field)) {
            const String8 letter(field[0]);
            ForEachLetterFieldPoint(field, m_boardSize, [&](int p) {
                if (!skipLetters && !(exclude && exclude->Contains(p))) SetLabelAt(p, letter);
                return true;
            });
            continue;
        }
        int pos = 0;
        const int p = field.ParsePoint(pos, m_boardSize, false, false);
        if (!IsOnBoard(p, m_boardSize) || (exclude && exclude->Contains(p))) continue;
        if (!field.SkipPastChar(pos, '=')) continue;
        // The text is everything after the '='. A field "D4=" gives an empty text, which removes
        // the label at D4.
        text.AssignChars(field.Text() + pos, field.Length() - pos);
        // Leaves out texts of exactly one letter; a letter with a marker or a ':' part is still
        // set.
        if (skipLetters && IsSingleLetter(text)) continue;
        SetLabelAt(p, text);
    }
}

// With "12" on C3 and A on D4 the result is "C3=12", a TAB and "A=D4"; with lettersOnly it is just
// "A=D4".
void ViewData::LabelsToList(String8& out, bool lettersOnly) const {
    out.Clear();
    // The first point of each letter code 'A'..'z'; later points of a letter are found
    // again by walking the board in the same order.
    Point first['z' + 1] = {};
    ForEachBoardPoint(m_boardSize, [&](Point p) {
        const String8& label = m_labels[p];
        if (IsSingleLetter(label)) {
            // Point 0 is no board point, so 0 can stand for a letter not met yet.
            if (first[int(label[0])] == 0) first[int(label[0])] = p;
        } else if (!lettersOnly && !label.IsEmpty()) {
            if (!out.IsEmpty()) out.AppendChar(kTab);
            out.AppendPoint(p, m_boardSize);
            out.AppendChar('=');
            out.Append(label);
        }
    });
    // The range also covers the few characters between 'Z' and 'a'; their entries stay 0 and are
    // skipped.
    for (int letter = 'A'; letter <= 'z'; ++letter) {
        const Point start = first[letter];
        if (start == 0) continue;
        if (!out.IsEmpty()) out.AppendChar(kTab);
        out.AppendChar(char(letter));
        out.AppendChar('=');
        out.AppendPoint(start, m_boardSize);
        ForEachBoardPoint(m_boardSize, [&](Point p) {
            // The start point is already written, so the walk adds the ones after it.
            if (p > start && IsSingleLetter(m_labels[p]) && m_labels[p][0] == letter) out.AppendPoint(p, m_boardSize);
        });
    }
}

char LabelLetterOfPoint(const String8& list, int point, int size) {
    const int fields = list.CountFields(kTab);
    String8 field;
    for (int i = 0; i < fields; ++i) {
        list.GetField(i, field, kTab);
        // A field of two characters, such as "A=", lists no point.
        if (field.Length() < 3 || !IsLetterField(field)) continue;
        bool found = false;
        ForEachLetterFieldPoint(field, size, [&](int p) {
            found = p == point;
            // Answering false ends the walk at the match, so found is not overwritten by the next
            // point.
            return !found;
        });
        if (found) return field[0];
    }
    return 0;
}

uint32_t CapitalLabelLettersShown(const String8& list, int size) {
    // The first letter field that lists a point decides its letter.
    std::vector<char> letterAt(size_t(LastPoint(size)) + 1, 0);
    uint32_t shown = 0;
    const int fields = list.CountFields(kTab);
    // Start moves through the list along with the fields, instead of each field being looked up by
    // its index.
    int start = 0;
    String8 field;
    for (int i = 0; i < fields; ++i) {
        int end = start;
        while (end < list.Length() && list[end] != kTab) ++end;
        field.AssignChars(list.Text() + start, end - start);
        start = end + 1;
        if (field.Length() < 3 || !IsLetterField(field)) continue;
        ForEachLetterFieldPoint(field, size, [&](int p) {
            // A small letter claims its point too: after "a=D4", a field "A=D4" does not make A
            // shown. With "A=D4" before "B=D4Q16", A is shown for D4 and B for Q16, which gives
            // bits 0 and 1.
            if (letterAt[size_t(p)] == 0) {
                letterAt[size_t(p)] = field[0];
                if (field[0] >= 'A' && field[0] <= 'Z') shown |= 1u << (field[0] - 'A');
            }
            return true;
        });
    }
    return shown;
}

int PointOfLabelLetter(const String8& list, char letter, int size) {
    const int fields = list.CountFields(kTab);
    String8 field;
    for (int i = 0; i < fields; ++i) {
        list.GetField(i, field, kTab);
        // Case matters: 'a' does not match a field of 'A'.
        if (field.Length() < 3 || !IsLetterField(field) || field[0] != letter) continue;
        int found = 0;
        ForEachLetterFieldPoint(field, size, [&](int p) {
            found = p;
            // Stops at the first point. When the field has no readable point, found stays 0 and
            // the search goes on to the next field of the letter.
            return false;
        });
        if (found != 0) return found;
    }
    return 0;
}
