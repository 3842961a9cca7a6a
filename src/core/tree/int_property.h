#pragma once
// Integer-valued properties: plain integers, emphasis (1 or 2), values in sixteenths of
// a point (V, KM) and move-number resets (MN).

#include "core/tree/property.h"

class IntProperty : public Property {
public:
    IntProperty(int id, int extraFlags, int value = 0) : Property(id, extraFlags), m_value(value) {}
    Property* Clone() const override { return new IntProperty(*this); }

    int Value() const { return m_value; }
    void SetValue(int value) { m_value = value; }

    // ST stores its value as the record's markup style while "ReadMarkup" is on; OM sets
    // the clock's overtime moves. Other ids do nothing.
    void Execute(GameRecord& record) override;
    bool WriteValue(String8& out, int fileFormat, int boardSize, TextEncoding encoding) const override;
    // 0 for an empty text; SZ refuses a rectangular board (a ":") from format 4 on.
    bool ReadValue(const String8& text, int fileFormat, int boardSize, TextEncoding encoding) override;
    int Compare(const Property& other, bool ascending, int sortId) const override;

protected:
    int32_t m_value;
};

// Emphasis: a new one means 1; an empty value read from a file gives 0.
class MultipleProperty : public IntProperty {
public:
    MultipleProperty(int id, int extraFlags, int value = 1) : IntProperty(id, extraFlags, value) {}
    Property* Clone() const override { return new MultipleProperty(*this); }
};

// A real number kept in sixteenths, truncated towards zero; written with at most two
// decimals (6.5, 7, 0.25). Swapping colours negates it.
class ValueProperty : public IntProperty {
public:
    ValueProperty(int id, int extraFlags, int value = 0) : IntProperty(id, extraFlags, value) {}
    Property* Clone() const override { return new ValueProperty(*this); }
    bool WriteValue(String8& out, int fileFormat, int boardSize, TextEncoding encoding) const override;
    bool ReadValue(const String8& text, int fileFormat, int boardSize, TextEncoding encoding) override;
    int SwapColors() override;
};

// MN: executing counts one more move-number reset on the record's path.
// MN counts itself in the record's move-number resets while it is executed. An MN added
// to a node the record already stands on was never counted, so its undo takes nothing
// away: the count never goes below the MN properties really on the path.
class MvNumberProperty : public IntProperty {
public:
    MvNumberProperty(int id, int extraFlags, int value = 0) : IntProperty(id, extraFlags, value) {}
    MvNumberProperty(const MvNumberProperty& other) : IntProperty(other) {}  // a clone was never executed
    Property* Clone() const override { return new MvNumberProperty(*this); }
    void Execute(GameRecord& record) override;
    void Undo(GameRecord& record) override;

private:
    bool m_counted = false;
};

// Appends a value in sixteenths as ValueProperty writes it.
void WriteSixteenths(int value, String8& out);
