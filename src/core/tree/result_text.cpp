#include "core/tree/result_text.h"

#include <cmath>

#include "core/settings/language_ids.h"
#include "core/settings/text_lookup.h"
#include "core/tree/property_text_compare.h"

namespace {

constexpr int kIdRE = 124;
constexpr int kIdResultMarginColumn = 167;

constexpr int kTextWinByPoint = 64;        // singular margin; "^" the winner, "#" the margin
constexpr int kTextWinByPoints = 65;
constexpr int kTextWinByResignation = 66;
constexpr int kTextWinByPointsFew = 311;   // Russian plural for 2 to 4
constexpr int kTextBlackWon = 3122;
constexpr int kTextWhiteWon = 3123;
constexpr int kTextWin = 3631;

constexpr const char* kHalf = "\xC2\xBD";                          // ½
constexpr const char* kHalfJapanese = "\xE5\x8D\x8A";              // 半
constexpr const char* kHalfPointJapanese = "\xE5\x8D\x8A\xE7\x9B\xAE";  // 半目
constexpr const char* kPointHalfJapanese = "\xE7\x9B\xAE\xE5\x8D\x8A";  // 目半

bool IsDrawWord(const String8& text) {
    return text.StartsWith("DRAW", false) || text.StartsWith("JIGO", false);
}

// The winner's part after "B" or "W": a margin, R, T, F, a draw word, or a plain win.
int KindAfterWinner(const String8& text, double& score) {
    if (text.Length() <= 2 || text[1] != '+') return kResultWin;
    int pos = 2;
    while (pos < text.Length() && IsBlankChar(text[pos])) ++pos;
    char c = text[pos];
    if (IsDigitChar(c)) {
        score = text.ToReal(pos);
        return kResultScore;
    }
    switch (ToUpperChar(c)) {
        case 'R': return kResultResignation;
        case 'T': return kResultTime;
        case 'F': return kResultForfeit;
        default: break;
    }
    if (text.ContainsNoCase("DRAW") || text.ContainsNoCase("JIGO")) return kResultScore;
    return kResultWin;
}

bool IsValidKind(int kind) { return kind != kResultUnreadable && kind != kResultEmpty; }

// One number per result, smaller first: White's wins negative unless only the margin counts.
double ResultOrderValue(int winner, int kind, double score, int sortId) {
    static constexpr double kFixed[] = {0, 29993, 29994, 29995, 29996, 29997, 29998};
    double value = kind == kResultScore ? score + (winner != 0 ? 0.001 : 0) : kFixed[kind];
    if (sortId != kIdResultMarginColumn && winner == 2) value = -value;
    return sortId == kIdResultMarginColumn ? std::fabs(value) : value;
}

int CompareAscending(const String8& a, const String8& b, int sortId) {
    int kindA = 0, kindB = 0;
    double scoreA = 0, scoreB = 0;
    int winnerA = ParseResult(a, kindA, scoreA);
    int winnerB = ParseResult(b, kindB, scoreB);
    bool validA = IsValidKind(kindA);
    bool validB = IsValidKind(kindB);
    if (!validA && !validB) return ComparePropertyTexts(kIdRE, a, b, true);
    if (validA != validB) return validA ? -1 : 1;
    double x = ResultOrderValue(winnerA, kindA, scoreA, sortId);
    double y = ResultOrderValue(winnerB, kindB, scoreB, sortId);
    return (x > y) - (x < y);
}

// Russian has three forms of the noun after a number.
int MarginTextId(double score, int language) {
    if (language == kLanguageRussian) {
        long whole = long(score);
        long last = whole % 10;
        if (last == 1 && whole != 11) return kTextWinByPoint;
        if (last >= 2 && last <= 4 && (whole < 12 || whole > 14)) return kTextWinByPointsFew;
        return kTextWinByPoints;
    }
    return score > 1 ? kTextWinByPoints : kTextWinByPoint;
}

}  // namespace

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
        kind = KindAfterWinner(text, score);
        return first == 'B' ? 1 : 2;
    }
    if (IsDrawWord(text)) {
        kind = kResultScore;
    } else if (text.StartsWith("VOID", false)) {
        kind = kResultVoid;
    } else {
        kind = kResultUnreadable;
    }
    return 0;
}

void ResultScoreText(const String8& result, String8& out) {
    char first = result.IsEmpty() ? 0 : ToUpperChar(result[0]);
    if (result.Length() >= 2 && (first == 'B' || first == 'W') && result[1] == '+') {
        out.AssignText(result.Text() + 2);
    } else {
        out = result;
    }
}

int CompareResultTexts(const String8& a, const String8& b, bool ascending, int sortId) {
    int order = CompareAscending(a, b, sortId);
    return ascending ? order : -order;
}

bool ResultSentence(const String8& result, const String8& blackName, const String8& whiteName, String8& out,
                    int language) {
    if (result.IsEmpty()) return false;
    int kind = 0;
    double score = 0;
    int winner = ParseResult(result, kind, score);
    if (winner == 0) return false;
    String8 name = winner == 1 ? blackName : whiteName;
    if (name.IsEmpty() || blackName == whiteName) {
        name = GetLangTextIn(winner == 1 ? kTextBlackWon : kTextWhiteWon, language);
    }
    if (language == kLanguageCurrent) language = CurrentLanguage();
    if (kind == kResultResignation) {
        out = GetLangTextIn(kTextWinByResignation, language);
    } else if (score != 0) {
        int textId = MarginTextId(score, language);
        out = GetLangTextIn(textId, language);
        out.ReplaceCharWithReal('#', score);
        if (language == kLanguageJapanese) {
            out.ReplaceAll(kHalf, kHalfJapanese);
            if (textId == kTextWinByPoints) out.ReplaceAll(kHalfPointJapanese, kPointHalfJapanese);
        }
    } else {
        out = GetLangTextIn(kTextWin, language);
    }
    out.ReplaceCharWithText('^', name);
    return true;
}
