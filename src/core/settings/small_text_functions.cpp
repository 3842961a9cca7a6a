/*
 * Steps label letters, counts digits and lets empty or null texts pass, with no shared state.
 */
#include "core/settings/small_text_functions.h"

#include <cstring>

int NextLabelLetter(int c) {
    if (c == 'Z') return 'a';
    if (c == 'z') return 'z';
    return c + 1;
}

int NextLabelLetterLowerFirst(int c) {
    if (c == 'z') return 'A';
    if (c == 'Z') return 'Z';
    return c + 1;
}

int DecimalDigitCount(int32_t value) {
    int digits = 1;
    // Each division drops one digit: 1234 goes through 123 and 12 to 1, giving 4.
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

std::ostream& operator<<(std::ostream& stream, const String8& text) {
    if (!text.IsEmpty()) stream.write(text.Text(), text.Length());
    return stream;
}

int SafeStrlen(const char* text) { return text ? int(std::strlen(text)) : 0; }
