#pragma once
// EG: three values in sixteenths of a point, "1:0.5:0" in a file.

#include "core/tree/property.h"

class CouponProperty : public Property {
public:
    CouponProperty(int id, int extraFlags) : Property(id, extraFlags) {}
    Property* Clone() const override { return new CouponProperty(*this); }

    int ValueAt(int index) const { return m_values[index]; }
    void SetValueAt(int index, int value) { m_values[index] = value; }

    // Empty when the second value is 0; else the three values as plain signed numbers,
    // each exact (as KM and V are written), so they read back unchanged.
    bool WriteValue(String8& out, int fileFormat, int boardSize, TextEncoding encoding) const override;
    // Three numbers separated by ":", each to the nearest sixteenth; a missing one
    // clears all three and refuses.
    bool ReadValue(const String8& text, int fileFormat, int boardSize, TextEncoding encoding) override;

private:
    int m_values[3] = {0, 0, 0};
};
