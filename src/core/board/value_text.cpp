// The texts of scores as the user sees them.

#include <cstdlib>

#include "core/base/string8.h"
#include "core/board/value.h"
#include "core/settings/text_lookup.h"

namespace {

constexpr int kDrawTextId = 3055;
constexpr int kCountTextId = 3052;

// Kind text of a special result by its magnitude; 0 when the kind has no text.
int SpecialKindTextId(int32_t magnitude) {
    // The tests run upward, so each limit starts where the one before ended: 31300 fails the first
    // and gets 3050. The caller has already dealt with ordinary scores, which would otherwise
    // match the first test.
    if (magnitude <= 31232) return 3049;
    if (magnitude <= 31487) return 3050;
    if (magnitude <= 31743) return 3051;
    return 0;
}

// Zero would read "W+", but the caller writes the draw text and returns before a zero gets here.
void AppendPrefix(Value value, String8& text) { text.Append(value > 0 ? "B+" : "W+"); }

}  // namespace

void Value::AppendText(Value value, String8& text, int unit, bool roundToHalf, bool noPrefix,
                       bool fractions) {
    const int32_t v = value;
    const int32_t magnitude = std::abs(v);
    if (magnitude <= kMaxScore) {
        int32_t g = magnitude;
        if (unit != 1 && roundToHalf && unit / 2 > 0) {
            // Adding a quarter unit and cutting to a multiple of half a unit rounds to the nearest
            // half, ties away from zero. With unit 16, 99 becomes 103 and then 96 (6 points),
            // while 100 becomes 104 (6.5).
            g += unit / 4;
            g -= g % (unit / 2);
        }
        // Tested after rounding, so a small lead can read as a draw: 3 sixteenths at unit 16
        // become 7, then 0. The draw text appears even with noPrefix.
        if (g == 0) {
            text.Append(GetLangText(kDrawTextId));
            return;
        }
        if (!noPrefix) AppendPrefix(value, text);
        if (unit == 1) {
            text.AppendInt(magnitude);
        } else if (fractions) {
            text.AppendFraction(double(g) / unit);
        } else {
            text.AppendReal(double(g) / unit, 1);
        }
        return;
    }
    // Must come before the special results, whose count formula would otherwise be applied to
    // 32001 too.
    if (magnitude == kMissing) {
        text.Append(v > 0 ? "+8" : "-8");
        return;
    }
    if (!noPrefix) AppendPrefix(value, text);
    if (int kind = SpecialKindTextId(magnitude)) text.Append(GetLangText(kind));
    // The count falls as the magnitude rises within a block of 256: 30977 gives 255, 31231 gives 1
    // and 31232 gives 0. Counts below 2 are not written, so 32000, with count 0 and no kind text,
    // shows at most its prefix.
    const int count = 255 - ((magnitude - 1) % 256);
    if (count >= 2) {
        String8 countText(GetLangText(kCountTextId));
        countText.ReplaceCharWithInt('^', count);
        text.Append(countText);
    }
}

void Value::ToText(Value value, String8& text, int unit, bool roundToHalf, bool noPrefix) {
    text.Clear();
    AppendText(value, text, unit, roundToHalf, noPrefix, false);
}

void ValueRange::AppendText(String8& text, int unit, bool roundToHalf) const {
    text.AppendChar('[');
    if (lower == upper) {
        Value::AppendText(lower, text, unit, roundToHalf, false, false);
    } else {
        // An open lower bound with an upper one of 104 at unit 16 gives "[..B+6.5]".
        if (!Value::IsMissing(lower)) Value::AppendText(lower, text, unit, roundToHalf, false, false);
        text.Append("..");
        if (!Value::IsMissing(upper)) Value::AppendText(upper, text, unit, roundToHalf, false, false);
    }
    text.AppendChar(']');
}

void ValueRange::ToText(String8& text, int unit, bool roundToHalf) const {
    text.Clear();
    AppendText(text, unit, roundToHalf);
}

void ValuedItem::ToText(String8& text, int unit) const {
    text.Clear();
    AppendText(text, unit);
}

void ValuedItem::AppendText(String8& text, int unit) const {
    Value::AppendText(value, text, unit, false, false, false);
}

