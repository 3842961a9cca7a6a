#pragma once
// Position hashes and the two tables of random keys they are made of.
//
// Threads: the key tables are written once by InitHashCodeTables during core start-up,
// before any worker thread exists, and are only read afterwards.

#include <cstdint>

#include "core/board/point.h"

constexpr int kHashTableSize = 1500;

// Both tables in one array: the partner of entry i of the first table is entry
// i + 1500 counted from the start of the first. Stored data depends on these keys.
extern uint32_t gHashCodeKeys[2 * kHashTableSize];

inline uint32_t HashKey1(int index) { return gHashCodeKeys[index]; }
inline uint32_t HashKey2(int index) { return gHashCodeKeys[kHashTableSize + index]; }

// Fills both tables from Random32, first-table then second-table entry for each index;
// run right after SeedRandom(true) so that the keys are the same in every run.
bool InitHashCodeTables();
bool HashCodeTablesFilled();

struct HashCode {
    uint32_t m_code1 = 0;
    uint32_t m_code2 = 0;

    HashCode() = default;
    HashCode(uint32_t code1, uint32_t code2) : m_code1(code1), m_code2(code2) {}

    // The key of one table entry, both halves.
    static HashCode KeyAt(int index) { return HashCode(HashKey1(index), HashKey2(index)); }
    // The key of a stone of colour 1 or 2 on a point.
    static HashCode StoneKey(Point p, StoneColor color) { return KeyAt(p + kPointTableSize * (color - 1)); }

    void Xor(const HashCode& other) {
        m_code1 ^= other.m_code1;
        m_code2 ^= other.m_code2;
    }
    void XorKey(int index) {
        m_code1 ^= HashKey1(index);
        m_code2 ^= HashKey2(index);
    }
    void Clear() { m_code1 = m_code2 = 0; }
    bool IsZero() const { return m_code1 == 0 && m_code2 == 0; }

    void SetRandom();
    // Replaces the bits of m_code1 below `unit` (a power of two) by `value`.
    void SetLowBits(uint32_t value, uint32_t unit);
    // Equal halves, ignoring the bits of m_code1 below `unit`.
    bool EqualsAbove(const HashCode& other, uint32_t unit) const;

    bool operator==(const HashCode& other) const { return m_code1 == other.m_code1 && m_code2 == other.m_code2; }
    bool operator!=(const HashCode& other) const { return !(*this == other); }
};

// Ordering of packed keys: low 12 bits a primary key (larger first), bits 12 and 13
// two flags, bits 16 to 31 a signed secondary value.
bool PackedKeyBefore(uint32_t a, uint32_t b);
