// Board coordinates in texts: collecting the points a text names, and writing and
// reading single points.

#include "core/base/list.h"
#include "core/base/string8.h"
#include "core/board/point.h"
#include "core/board/point_text.h"

// Picks board points such as "D4" out of running text, and hands the writing and reading of single
// points to the shared point functions. The search clears the list, then takes each letter with a
// row of one or two digits that stands apart from other letters and digits and fits the board.
bool String8::FindCoordinates(int size, List& list) const {
    list.Clear();
    auto at = [this](int k) { return k < m_length ? m_pString[k] : char(0); };
    for (int p = 0; p + 1 < m_length; ++p) {
        char letter = ToUpperChar(m_pString[p]);
        if (letter < 'A' || letter > 'T' || letter == 'I') continue;
        char d1 = at(p + 1), d2 = at(p + 2), d3 = at(p + 3);
        if (d1 < '1' || d1 > '9') continue;
        if (p > 0 && IsAlnumChar(m_pString[p - 1])) continue;
        if (IsLetterChar(d2)) continue;
        int row = d1 - '0';
        if (IsDigitChar(d2)) {
            // Two-digit rows run from 10 to 19 only, and "D123" names no point.
            if (d1 != '1' || IsAlnumChar(d3)) continue;
            row = 10 + (d2 - '0');
        }
        int column = letter - 'A' + (letter > 'I' ? 0 : 1);
        if (column < 1 || column > size || row < 1 || row > size) continue;
        // Rows count from the bottom: D4 on size 19 is 20 * 15 + 4 = 304.
        int64_t point = 20 * (size - row) + column;
        if (!list.Contains(point)) list.Append(point);
    }
    return !list.IsEmpty();
}

void String8::AppendPoint(int point, int size) { AppendPointText(point, *this, size); }

int String8::ParsePoint(int& pos, int size, bool noSgfLetters, bool allowLowerCase) const {
    SkipBlanksAndLines(pos);
    return ::ParsePoint(*this, size, &pos, noSgfLetters, allowLowerCase);
}

bool String8::ReadPoint(int& pos, int size, int& point, bool noSgfLetters, bool allowLowerCase) const {
    point = ParsePoint(pos, size, noSgfLetters, allowLowerCase);
    return point != kNullPoint;
}
