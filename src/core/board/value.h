#pragma once
// Scores: whole sixteenths of a point seen from Black's side (a komi of 6.5 for White
// is -104). Besides ordinary scores a value can be a missing score (+-32001, the open
// ends of a range) or a special result whose magnitude codes a kind and a count.

#include <cstdint>

class String8;

class Value {
public:
    static constexpr int32_t kMaxScore = 30463;      // largest ordinary score
    static constexpr int32_t kMissing = 32001;       // +kMissing: open upper end, -kMissing: open lower end
    static constexpr int32_t kWinWithoutMargin = 32000;

    constexpr Value(int32_t value = 0) : m_value(value) {}
    constexpr operator int32_t() const { return m_value; }
    Value& operator+=(int32_t d) { m_value += d; return *this; }
    Value& operator-=(int32_t d) { m_value -= d; return *this; }
    // The stored word, for the undo trail which saves ints by address.
    int32_t* Address() { return &m_value; }

    // Appends the text of a value: "B+" or "W+" and the margin in units of `unit`
    // sixteenths (16: points, 1: raw sixteenths). roundToHalf rounds to the nearest half
    // unit; noPrefix leaves out the winner; fractions writes quarters and thirds as
    // vulgar fractions instead of one decimal.
    static void AppendText(Value value, String8& text, int unit, bool roundToHalf, bool noPrefix,
                           bool fractions);
    // Clears the text, then AppendText without fractions.
    static void ToText(Value value, String8& text, int unit, bool roundToHalf, bool noPrefix);

    static bool IsMissing(Value value) { return value == kMissing || value == -kMissing; }

private:
    int32_t m_value;
};

// Bounds of a score; an open bound holds -32001 (lower) or +32001 (upper).
struct ValueRange {
    Value lower = -Value::kMissing;
    Value upper = Value::kMissing;

    ValueRange() = default;
    ValueRange(Value lo, Value hi) : lower(lo), upper(hi) {}

    // "[" value "]" for equal bounds, else "[" lower ".." upper "]" with open bounds left out.
    void AppendText(String8& text, int unit, bool roundToHalf) const;
    void ToText(String8& text, int unit, bool roundToHalf) const;
    // A single score within the range: the midpoint, the closed bound, or 0 when both are open.
    Value Estimate() const;
    void RaiseTo(Value v);
    void LowerTo(Value v);
    void MaxWith(const ValueRange& other);
    void MinWith(const ValueRange& other);
    // out = the overlap of a and b; true when it is not empty.
    static bool Intersect(const ValueRange& a, const ValueRange& b, ValueRange& out);
    bool IntersectWith(const ValueRange& other);
};

// A record whose third word is a value (a move or an item with its score).
struct ValuedItem {
    int32_t item = 0;
    int32_t data = 0;
    Value value;

    void ToText(String8& text, int unit) const;
    void AppendText(String8& text, int unit) const;
    // Better for Black means larger, for White smaller.
    bool IsBetterFor(const ValuedItem& other, int color) const;
    bool SameValue(const ValuedItem& other) const { return value == other.value; }
};
