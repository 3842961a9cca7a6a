#pragma once
// Constant tables of neighbour offsets by direction mask, and the XORs that keep the
// neighbour words of a board up to date. All of them are built with the program.

#include <array>
#include <cstdint>

// Direction bits of a neighbour mask (bits 0-3 orthogonal, 4-7 diagonal).
enum DirectionBit : uint8_t {
    kDirUp = 0x01,
    kDirLeft = 0x02,
    kDirRight = 0x04,
    kDirDown = 0x08,
    kDirUpLeft = 0x10,
    kDirUpRight = 0x20,
    kDirDownLeft = 0x40,
    kDirDownRight = 0x80,
};

struct NeighborUpdate {
    int offsets[8];    // the neighbours implied by the mask; unused slots 0
    uint32_t xors[8];  // the direction back to the point in byte 0, the colour's byte and byte 3
};

namespace neighbor_tables_detail {

constexpr int kOffsetByBit[8] = {-20, -1, 1, 20, -21, -19, 19, 21};

// Entry m at bytesPerEntry * m lists the offsets of the set bits of m (bits taken from
// firstBit on) in bit order, then zeros; a final 0 follows the last entry.
template <int Entries, int BytesPerEntry>
constexpr std::array<int8_t, Entries * BytesPerEntry + 1> MakeOffsetsByMask(int firstBit) {
    std::array<int8_t, Entries * BytesPerEntry + 1> table{};
    for (int m = 0; m < Entries; ++m) {
        int k = 0;
        for (int b = 0; b < BytesPerEntry; ++b)
            if (m & (1 << b)) table[BytesPerEntry * m + k++] = int8_t(kOffsetByBit[firstBit + b]);
    }
    return table;
}

constexpr uint32_t DirectionBitOf(int offset) {
    for (int b = 0; b < 8; ++b)
        if (kOffsetByBit[b] == offset) return uint32_t(1) << b;
    return 0;
}

constexpr std::array<NeighborUpdate, 32> MakeNeighborUpdateTable() {
    std::array<NeighborUpdate, 32> table{};
    for (int color = 1; color <= 2; ++color) {
        for (int m = 0; m < 16; ++m) {
            const bool up = m & 1, left = m & 2, right = m & 4, down = m & 8;
            const bool present[8] = {up, left, right, down, up && left, up && right, down && left, down && right};
            NeighborUpdate& u = table[16 * (color - 1) + m];
            int k = 0;
            for (int b = 0; b < 8; ++b) {
                if (!present[b]) continue;
                const uint32_t back = DirectionBitOf(-kOffsetByBit[b]);
                u.offsets[k] = kOffsetByBit[b];
                u.xors[k] = back | (back << (8 * color)) | (back << 24);
                ++k;
            }
        }
    }
    return table;
}

}  // namespace neighbor_tables_detail

// Offsets of the set bits of a 4-bit mask, four bytes per entry, read at 4 * mask up
// to the first 0. Orthogonal: up, left, right, down. Diagonal (the diagonal bits
// shifted down): up-left, up-right, down-left, down-right.
inline constexpr std::array<int8_t, 16 * 4 + 1> OrthogonalOffsetsByMask =
    neighbor_tables_detail::MakeOffsetsByMask<16, 4>(0);
inline constexpr std::array<int8_t, 16 * 4 + 1> DiagonalOffsetsByMask =
    neighbor_tables_detail::MakeOffsetsByMask<16, 4>(4);

// Offsets of the set bits of any 8-bit direction mask, eight bytes per entry at 8 * mask.
inline constexpr std::array<int8_t, 256 * 8 + 1> NeighborOffsetTable =
    neighbor_tables_detail::MakeOffsetsByMask<256, 8>(0);
// The table exists from the start; kept as the start-up step that answers true.
bool InitNeighborOffsetTable();

// Entry 16 * (colour - 1) + m: what a stone of colour 1 or 2 on a point with the
// orthogonal on-board mask m changes in its neighbours' words. Offsets: the orthogonal
// neighbours of m (up, left, right, down), then the diagonal ones both of whose
// orthogonal sides are in m (up-left, up-right, down-left, down-right).
inline constexpr std::array<NeighborUpdate, 32> NeighborUpdateTable =
    neighbor_tables_detail::MakeNeighborUpdateTable();
