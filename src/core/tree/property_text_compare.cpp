/*
 * Orders two value texts of one property for sorting. CompareAscending picks the comparison by id
 * and yields -1, 0 or 1, and ComparePropertyTexts turns the sign for a descending order. Names,
 * ranks and dates are settled by their own rule alone, while the other ids may compare numbers
 * first and fall back to bytes.
 */
#include "core/tree/property_text_compare.h"

#include "core/collection/parse_rank.h"

namespace {

constexpr int kIdDT = 120;
constexpr int kIdGN = 116;
constexpr int kIdPB = 122;
constexpr int kIdPW = 123;
constexpr int kIdBR = 131;
constexpr int kIdWR = 132;
constexpr int kIdDI = 150;
constexpr int kIdPlayerNameColumn = 182;

int Sign(int v) { return (v > 0) - (v < 0); }
int SignOf(double a, double b) { return (a > b) - (a < b); }

bool StartsWithDigit(const String8& s) { return !s.IsEmpty() && IsDigitChar(s[0]); }

double NumberAt(const String8& s, int pos) { return s.ToReal(pos); }

// Numbers at the start of both texts; 0 when they are equal (or both 0).
int CompareLeadingNumbers(const String8& a, const String8& b) {
    double x = NumberAt(a, 0);
    double y = NumberAt(b, 0);
    if (x == 0 && y == 0) return 0;
    return SignOf(x, y);
}

// The first numbers at which two names differ only by digits: "Game 9" and "Game 10".
int CompareEmbeddedNumbers(const String8& a, const String8& b) {
    // Walks the common start until both texts have a digit at the same position. For "Game 9" and
    // "Game 10" that is index 5, where 9 against 10 gives -1. No later numbers are looked at: if
    // this pair is equal, the answer is 0 and the caller goes by bytes.
    int i = 0;
    while (i < a.Length() && i < b.Length()) {
        bool digits = IsDigitChar(a[i]) && IsDigitChar(b[i]);
        if (digits) {
            double x = NumberAt(a, i);
            double y = NumberAt(b, i);
            if (x == 0 && y == 0) return 0;
            return SignOf(x, y);
        }
        if (a[i] != b[i]) return 0;
        ++i;
    }
    return 0;
}

int CompareAscending(int id, const String8& a, const String8& b) {
    switch (id) {
        case kIdPB:
        case kIdPW:
        case kIdPlayerNameColumn:
            return Sign(a.CompareNoCase(b));
        case kIdBR:
        case kIdWR:
        case kIdDI: {
            int x = ParseRank(a);
            int y = ParseRank(b);
            // Different texts that parse to the same rank compare as 0; there is no fallback to
            // bytes here.
            return (x > y) - (x < y);
        }
        case kIdDT:
            return Sign(a.Compare(b));
        default:
            break;
    }
    int order = 0;
    if (StartsWithDigit(a) || StartsWithDigit(b)) {
        order = CompareLeadingNumbers(a, b);
    } else if (id == kIdGN) {
        order = CompareEmbeddedNumbers(a, b);
    }
    // Equal numbers, as in "7" and "7.0", still get a definite order from their bytes.
    return order != 0 ? order : Sign(a.Compare(b));
}

}  // namespace

int ComparePropertyTexts(int id, const String8& a, const String8& b, bool ascending) {
    int order = CompareAscending(id, a, b);
    return ascending ? order : -order;
}
