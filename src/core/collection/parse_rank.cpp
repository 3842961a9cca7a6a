/*
 * Reads at most four characters of a rank text and doubles the number, which leaves the odd codes
 * for ranks with a plus.
 */
#include "core/collection/parse_rank.h"

int ParseRank(const String8& text) {
    int value = 0;
    bool plus = false;
    for (int i = 0; i < 4 && i < text.Length(); ++i) {
        char c = text[i];
        if (IsDigitChar(c)) {
            value = 10 * value + (c - '0');
        } else if (c == 'k') {
            value = -value;
        } else if (c == 'p') {
            value += 10;
        } else if (c == '+') {
            plus = true;
        }
    }
    // Without this, a text with no digits would give 0 and sort between 1k and 1d.
    if (value == 0) return plus ? -59 : -60;
    return 2 * value + (plus ? 1 : 0);
}
