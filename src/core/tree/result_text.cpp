// Reading result texts and ordering the value texts of game information.

#include "core/collection/parse_rank.h"
#include "core/tree/game_date.h"
#include "core/tree/property_ids.h"
#include "core/tree/property_values.h"
#include "core/tree/text_property.h"

// Decides by the first character in either letter case, and tries the words for a draw or a void
// game only when that character settles nothing. "W+12.5" answers 2 with kResultScore and 12.5;
// the score carries no sign, so the winner must be taken from the return value.
int ParseResult(const String8& text, int& kind, double& score) {
    score = 0;
    if (text.IsEmpty()) {
        kind = kResultEmpty;
        return 0;
    }
    char first = ToUpperChar(text[0]);
    if (first == '?') {
        kind = kResultUnknown;
        return 0;
    }
    if (first == '0') {
        kind = kResultScore;
        return 0;
    }
    if (first == 'B' || first == 'W') {
        int winner = first == 'B' ? 1 : 2;
        kind = kResultWin;
        // "B" and "B+" are too short to say how the game was won and stay kResultWin.
        if (text.Length() > 2 && text[1] == '+') {
            int pos = 2;
            while (IsBlankChar(text[pos])) ++pos;
            if (IsDigitChar(text[pos])) {
                kind = kResultScore;
                double value = 0;
                ReadDecimal(text, pos, value, false);
                score = value;
            } else {
                // One letter is enough, so "B+R" and "B+Resign" read alike. Any other ending stays
                // a plain win unless the text mentions a draw.
                switch (ToUpperChar(text[pos])) {
                    case 'R': kind = kResultResignation; break;
                    case 'T': kind = kResultTime; break;
                    case 'F': kind = kResultForfeit; break;
                    default:
                        if (text.ContainsNoCase("DRAW") || text.ContainsNoCase("JIGO")) kind = kResultScore;
                        break;
                }
            }
        }
        return winner;
    }
    if (text.StartsWith("DRAW", false) || text.StartsWith("JIGO", false)) {
        kind = kResultScore;
    } else if (text.StartsWith("VOID", false)) {
        kind = kResultVoid;
    } else {
        kind = kResultUnreadable;
    }
    return 0;
}

namespace {

int Sign(int value) { return value < 0 ? -1 : (value > 0 ? 1 : 0); }

int CompareNumbers(double a, double b) {
    if (a == b || (a == 0 && b == 0)) return 0;
    return a < b ? -1 : 1;
}

// Gives 0 when no number is found, because ReadDecimal then leaves value untouched. pos is a copy,
// so the caller's index does not move.
double LeadingNumber(const String8& text, int pos) {
    double value = 0;
    ReadDecimal(text, pos, value, false);
    return value;
}

// Game names number by number: "Game 9" before "Game 10".
int CompareEmbeddedNumbers(const String8& a, const String8& b) {
    for (int i = 0; i < a.Length() && i < b.Length(); ++i) {
        bool digitA = IsDigitChar(a[i]);
        bool digitB = IsDigitChar(b[i]);
        // Everything before this index was equal and not a digit in both, so both numbers are read
        // from their first digit. "Game 9" and "Game 10" meet here at index 5 and compare as 9 and
        // 10.
        if (digitA && digitB) return CompareNumbers(LeadingNumber(a, i), LeadingNumber(b, i));
        if (a[i] != b[i]) break;
    }
    return 0;
}

}  // namespace

int ComparePropertyTexts(int id, const String8& a, const String8& b, bool ascending) {
    int result = 0;
    // Names, ranks and dates leave this true, so their 0 is final; only the last branch can ask
    // for the byte comparison.
    bool decided = true;
    if (id == kIdPB || id == kIdPW || id == 182) {
        result = Sign(a.CompareNoCase(b));
    } else if (id == kIdBR || id == kIdWR || id == kIdDI) {
        int rankA = ParseRank(a);
        int rankB = ParseRank(b);
        result = rankA < rankB ? -1 : (rankA > rankB ? 1 : 0);
    } else if (id == kIdDT) {
        // By year first: dates written in words ("Sept 8/9, 1965") take their year's place
        // among the numeric ones.
        int yearA = YearOfDateText(a), yearB = YearOfDateText(b);
        // Within one year the bytes decide: "1965-09-08" comes before "Sept 8/9, 1965" because "1"
        // sorts before "S".
        result = yearA != yearB ? (yearA < yearB ? -1 : 1) : Sign(a.Compare(b));
    } else {
        bool digitA = a.Length() > 0 && IsDigitChar(a[0]);
        bool digitB = b.Length() > 0 && IsDigitChar(b[0]);
        if (digitA || digitB) {
            // One leading digit is enough to compare as numbers; the text without a number then
            // counts as 0, so "abc" comes before "5".
            result = CompareNumbers(LeadingNumber(a, 0), LeadingNumber(b, 0));
        } else if (id == kIdGN) {
            result = CompareEmbeddedNumbers(a, b);
        }
        // Equal numbers such as "3" and "3.0", or texts that gave no numbers to compare, go on to
        // the byte order.
        decided = result != 0;
    }
    if (!decided) result = Sign(a.Compare(b));
    return ascending ? result : -result;
}
