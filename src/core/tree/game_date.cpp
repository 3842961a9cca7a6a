#include "core/tree/game_date.h"

namespace {

int FirstDigit(const String8& text) {
    for (int i = 0; i < text.Length(); ++i) {
        if (IsDigitChar(text[i])) return i;
    }
    return -1;
}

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

// The position and length of the year, or false when the text holds none.
bool FindYear(const String8& text, int& start, int& length) {
    start = FirstDigit(text);
    if (start < 0) return false;
    length = DigitRun(text, start);
    if (length == 3) return start + 3 == text.Length();
    return length == 4;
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
