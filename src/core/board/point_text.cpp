/*
 * Turns point codes into coordinates, SGF letters and edge labels, and parses texts back into
 * codes. Both directions split a point by the grid width: the remainder is the column from 1, the
 * quotient the row from 0 at the top, while printed row numbers count from the bottom. The
 * replacing writers clear the text and call their appending twins, so each format is defined once.
 * ParsePoint checks the position and leaves the reading to ParseAt, which tries SGF letters, then
 * keywords, then a letter with digits.
 */
#include "core/board/point_text.h"

#include <cstring>
#include <ostream>

namespace {

constexpr int kDefaultSize = 19;

const char* const kIroha[] = {"イ", "ロ", "ハ", "ニ", "ホ", "ヘ", "ト", "チ", "リ", "ヌ",
                              "ル", "ヲ", "ワ", "カ", "ヨ", "タ", "レ", "ソ", "ツ"};
const char* const kKanjiNumerals[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十",
                                      "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九"};

// Column counted from 1; the letter I is skipped.
char ColumnLetter(int column) {
    char letter = char('A' + column - 1);
    return letter >= 'I' ? char(letter + 1) : letter;
}

void AppendListEntry(const char* const* list, int index, String8& text) {
    // Both lists hold 19 entries; an index outside them appends nothing.
    if (index >= 0 && index < 19) text.Append(list[index]);
}

// The range ends at s, the 19th letter, which leaves t free for the pass "tt".
bool IsSgfLetter(char c) { return c >= 'a' && c <= 's'; }

// The word must be in lower case. The text's closing zero matches no letter of the word, so the
// comparison stops there and never reads beyond it.
bool MatchesNoCase(const char* at, const char* word) {
    for (; *word; ++at, ++word) {
        if (ToLowerChar(*at) != *word) return false;
    }
    return true;
}

// Reads at `at`, a zero-terminated position inside the text; answers 381 or the point
// and the number of characters read.
Point ParseAt(const char* at, int size, bool noSgfLetters, bool allowLowerCase, int& consumed) {
    char c0 = at[0];
    if (c0 == 0) return kNullPoint;
    char c1 = at[1];
    if (!noSgfLetters && IsSgfLetter(c0) && IsSgfLetter(c1)) {
        int column = c0 - 'a' + 1;
        int row = c1 - 'a' + 1;
        // A letter pair outside the board ends the parse; the other forms are not tried.
        if (column > size || row > size) return kNullPoint;
        consumed = 2;
        // "dd" gives column 4 and row 4, so 20 x 3 + 4 = 64.
        return kBoardGridWidth * (row - 1) + column;
    }
    if (!noSgfLetters && c0 == 't' && c1 == 't') {
        consumed = 2;
        return kPass;
    }
    struct Keyword { const char* word; Point point; };
    for (Keyword k : {Keyword{"tenuki", kTenuki}, Keyword{"resign", kResign}, Keyword{"pass", kPass}}) {
        if (MatchesNoCase(at, k.word)) {
            consumed = int(std::strlen(k.word));
            return k.point;
        }
    }
    bool upper = c0 >= 'A' && c0 <= 'T';
    bool lower = allowLowerCase && c0 >= 'a' && c0 <= 't';
    if (!(upper || lower) || !IsDigitChar(c1)) return kNullPoint;
    char letter = ToUpperChar(c0);
    int column = letter - 'A' + 1;
    // Closes the gap left by the skipped I: J is the 10th letter but column 9, T the 20th but
    // column 19.
    if (letter > 'I') --column;
    int n = c1 - '0';
    int length = 2;
    // The character at index 2 can be read because the one before it is a digit, so the closing
    // zero comes at index 2 or later. A third digit stays unread.
    if (IsDigitChar(at[2])) {
        n = n * 10 + (at[2] - '0');
        length = 3;
    }
    if (n == 0 || n > size || column > size) return kNullPoint;
    // On size 19, D16 gives row 4 from the top and so point 64, the same as "dd".
    int row = size + 1 - n;
    consumed = length;
    return kBoardGridWidth * (row - 1) + column;
}

}  // namespace

void AppendPointText(Point p, String8& text, int size) {
    if (p == kPass || p == kSpecialPass) {
        text.Append("Pass");
        return;
    }
    if (p == kTenuki) {
        text.Append("Tenuki");
        return;
    }
    text.AppendChar(ColumnLetter(p % kBoardGridWidth));
    // Point 64 on size 19 has quotient 3, which gives 16 and the text D16.
    text.AppendInt(size - p / kBoardGridWidth);
}

void PointToText(Point p, String8& text, int size) {
    text.Clear();
    AppendPointText(p, text, size);
}

void AppendSgfPoint(Point p, int fileFormat, String8& text) {
    if (IsSpecialPoint(p)) {
        if (fileFormat == 3) text.Append("tt");
        return;
    }
    // Only the column needs the - 1, since the row already starts at 0.
    text.AppendChar(char('a' + p % kBoardGridWidth - 1));
    text.AppendChar(char('a' + p / kBoardGridWidth));
}

void PointToSgfText(Point p, int fileFormat, String8& text) {
    text.Clear();
    AppendSgfPoint(p, fileFormat, text);
}

void AppendPointFileText(Point p, int fileFormat, bool goCoords, String8& text, int size) {
    if (fileFormat > 3 && goCoords) AppendPointText(p, text, size);
    else AppendSgfPoint(p, fileFormat, text);
}

void PointToFileText(Point p, int fileFormat, bool goCoords, String8& text, int size) {
    text.Clear();
    AppendPointFileText(p, fileFormat, goCoords, text, size);
}

Point ParsePoint(const String8& text, int size, int* position, bool noSgfLetters, bool allowLowerCase) {
    if (size == 0) size = kDefaultSize;
    int pos = position ? *position : 0;
    if (pos < 0 || pos >= text.Length()) return kNullPoint;
    int consumed = 0;
    Point p = ParseAt(text.Text() + pos, size, noSgfLetters, allowLowerCase, consumed);
    // The position moves only on success, so a caller can read one point after another and still
    // see where reading failed.
    if (p != kNullPoint && position) *position = pos + consumed;
    return p;
}

void ColumnLabel(int column, int size, int coordType, String8& text) {
    text.Clear();
    switch (coordType) {
    case 2:
    case 5: text.AppendInt(column); break;
    case 3: text.AppendChar(char('a' + column - 1)); break;
    // Iroha labels run from right to left: on size 19, column 19 takes entry 0 and column 1 entry
    // 18.
    case 4: AppendListEntry(kIroha, size - column, text); break;
    default: text.AppendChar(ColumnLetter(column)); break;
    }
}

void RowLabel(int row, int size, int coordType, String8& text) {
    text.Clear();
    switch (coordType) {
    case 2:
    case 4: AppendListEntry(kKanjiNumerals, row - 1, text); break;
    case 3: text.AppendChar(char('a' + row - 1)); break;
    // Counting from the bottom, the last row has index 0 and gets the numeral for one.
    case 5: AppendListEntry(kKanjiNumerals, size - row, text); break;
    default: text.AppendInt(size - row + 1); break;
    }
}

bool IsAsianCoordType(int coordType) { return coordType == 2 || coordType == 4 || coordType == 5; }

void WritePointToStream(std::ostream& stream, Point p, int size) {
    if (p == kNullPoint) {
        stream << "NullPoint";
        return;
    }
    if (p == kPass) {
        stream << "Pass";
        return;
    }
    if (size == 0) {
        // The prefix shows that the size was not given and 19 was assumed.
        stream << "[19]";
        size = kDefaultSize;
    }
    stream << ColumnLetter(p % kBoardGridWidth) << (size - p / kBoardGridWidth) << ' ';
}
