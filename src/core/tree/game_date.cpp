#include "core/tree/game_date.h"

namespace {

int DigitRun(const String8& text, int pos) {
    int n = 0;
    while (pos + n < text.Length() && IsDigitChar(text[pos + n])) ++n;
    return n;
}

// Digits only: a sign or blanks are no part of a month or a day.
int ReadDigits(const String8& text, int& pos) {
    int value = 0;
    while (pos < text.Length() && IsDigitChar(text[pos]) && value < 100000) value = 10 * value + (text[pos++] - '0');
    while (pos < text.Length() && IsDigitChar(text[pos])) ++pos;
    return value;
}

// The position and length of the year: the first run of three or four digits, so that a
// day or a month before it ("Sept 8/9, 1965") is passed over; false when there is none.
bool FindYear(const String8& text, int& start, int& length) {
    for (int pos = 0; pos < text.Length();) {
        if (!IsDigitChar(text[pos])) {
            ++pos;
            continue;
        }
        const int run = DigitRun(text, pos);
        if (run == 3 || run == 4) {
            start = pos;
            length = run;
            return true;
        }
        pos += run;
    }
    return false;
}

}  // namespace

int YearOfDateText(const String8& text) {
    int start = 0, length = 0;
    if (!FindYear(text, start, length)) return 0;
    int pos = start;
    return ReadDigits(text, pos);
}

bool IsIsoDateText(const String8& text) {
    if (text.Length() < 10) return false;
    for (int i = 0; i < 10; ++i) {
        bool dash = i == 4 || i == 7;
        if (dash ? text[i] != '-' : !IsDigitChar(text[i])) return false;
    }
    return text.Length() == 10 || !IsDigitChar(text[10]);
}

bool NormalizeDate(const String8& text, String8& out) {
    if (IsIsoDateText(text)) {
        out.AssignChars(text.Text(), 10);
        return true;
    }
    int pos = 0, length = 0;
    if (!FindYear(text, pos, length)) return false;
    int year = ReadDigits(text, pos);
    int month = 0, day = 0;
    if (text.SkipChar(pos, '-')) {
        month = ReadDigits(text, pos);
        if (text.SkipChar(pos, '-')) {
            day = ReadDigits(text, pos);
            if (day >= 32) return false;
        }
    }
    if (year < 1 || year > 9999 || month >= 13) return false;
    out.Clear();
    out.AppendIntPadded(year, 4);
    out.AppendChar('-');
    out.AppendIntPadded(month, 2);
    out.AppendChar('-');
    out.AppendIntPadded(day, 2);
    return true;
}
