#pragma once
// A property whose code the registry does not know: kept with its own code and every
// value it was read with, so that saving writes it back as it came.

#include <vector>

#include "core/tree/property.h"

class UnknownProperty : public Property {
public:
    UnknownProperty(int id, int extraFlags, PropertyCode code = 0) : Property(id, extraFlags), m_code(code) {}
    Property* Clone() const override { return new UnknownProperty(*this); }

    PropertyCode Code() const override { return m_code; }
    void SetCode(PropertyCode code) { m_code = code; }
    // The identifier as the record wrote it, when it is more than its two-letter code
    // (KGSSB, FooBar); written back in its place. Empty otherwise.
    const String8& Name() const { return m_name; }
    void SetName(const String8& name) { m_name = name; }
    const std::vector<String8>& Values() const { return m_values; }

    // Every value, with "\" and "]" escaped, joined by "][".
    bool WriteValue(String8& out, int fileFormat, int boardSize, TextEncoding encoding) const override;
    // Each value read is kept as one more value.
    bool ReadValue(const String8& text, int fileFormat, int boardSize, TextEncoding encoding) override;

private:
    PropertyCode m_code;
    String8 m_name;
    std::vector<String8> m_values;
};
