#pragma once
// LocalCoord: a frame on the 20-wide point grid packed in 32 bits: the origin point
// (bits 0-9), the column step (bits 10-15) and the row step (bits 16-21), both signed
// and each one of +1, -1, +20 or -20, and a colour-exchange bit (22). The nine upper
// bits belong to the holder and are kept by every operation here. Local coordinates
// (u, v), both from 0, stand for origin + u * column step + v * row step.

#include <cstdint>

#include "core/board/point.h"

class LocalCoord {
public:
    static constexpr uint32_t kFrameMask = 0x7FFFFF;     // bits 0-22
    static constexpr uint32_t kIdentity = 0x140401;      // origin 1, steps +1 and +20

    LocalCoord() = default;
    static LocalCoord FromPacked(uint32_t packed) {
        LocalCoord c;
        c.m_packed = packed;
        return c;
    }
    static LocalCoord Make(Point origin, int columnStep, int rowStep, bool colourSwap) {
        LocalCoord c;
        c.m_packed = (uint32_t(origin) & 0x3FF) | ((uint32_t(columnStep) & 0x3F) << 10) |
                     ((uint32_t(rowStep) & 0x3F) << 16) | (colourSwap ? 1u << 22 : 0);
        return c;
    }

    // The frame becomes the identity; the upper bits stay.
    void SetIdentity() { m_packed = (m_packed & ~kFrameMask) | kIdentity; }
    bool IsIdentity() const { return (m_packed & kFrameMask) == kIdentity; }

    Point Origin() const { return Point(m_packed & 0x3FF); }
    int ColumnStep() const { return SignedField(10); }
    int RowStep() const { return SignedField(16); }
    bool ColourSwap() const { return (m_packed >> 22) & 1; }
    Point PointAt(int u, int v) const { return Origin() + u * ColumnStep() + v * RowStep(); }

    uint32_t Packed() const { return m_packed; }
    bool operator==(const LocalCoord& other) const = default;

private:
    int SignedField(int shift) const { return int(int32_t(m_packed << (26 - shift)) >> 26); }

    uint32_t m_packed = kIdentity;
};
