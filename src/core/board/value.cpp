// Ranges of scores and valued items.

#include "core/board/value.h"

Value ValueRange::Estimate() const {
    const bool lowerOpen = lower == -Value::kMissing;
    const bool upperOpen = upper == Value::kMissing;
    if (lowerOpen && upperOpen) return 0;
    if (lowerOpen) return upper;
    if (upperOpen) return lower;
    // The sum of two bounds fits easily in 32 bits. Division drops the fraction toward zero, so
    // -104 and 51 give -26, not -27.
    return (int32_t(lower) + int32_t(upper)) / 2;
}

// Lifts both bounds to at least v: 2 to 5 raised to 7 becomes 7 to 7. An open upper end stays open
// for ordinary scores.
void ValueRange::RaiseTo(Value v) {
    if (lower < v) lower = v;
    if (upper < v) upper = v;
}

void ValueRange::LowerTo(Value v) {
    if (lower > v) lower = v;
    if (upper > v) upper = v;
}

// Bounds of the larger of two scores, one from each range: 1 to 5 with 3 to 4 gives 3 to 5.
void ValueRange::MaxWith(const ValueRange& other) {
    if (lower < other.lower) lower = other.lower;
    if (upper < other.upper) upper = other.upper;
}

void ValueRange::MinWith(const ValueRange& other) {
    if (lower > other.lower) lower = other.lower;
    if (upper > other.upper) upper = other.upper;
}

bool ValueRange::Intersect(const ValueRange& a, const ValueRange& b, ValueRange& out) {
    out.lower = a.lower > b.lower ? a.lower : b.lower;
    out.upper = a.upper < b.upper ? a.upper : b.upper;
    return out.upper >= out.lower;
}

// With no overlap this range is still overwritten and ends with lower above upper, so the result
// must be checked before it is used.
bool ValueRange::IntersectWith(const ValueRange& other) {
    ValueRange a = *this;
    return Intersect(a, other, *this);
}

bool ValuedItem::IsBetterFor(const ValuedItem& other, int color) const {
    return color == 1 ? value > other.value : value < other.value;
}
