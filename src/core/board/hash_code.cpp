/*
 * Fills the shared random key tables behind the position hashes, and holds the masked hash
 * operations and an ordering of packed keys.
 */
#include "core/board/hash_code.h"

#include "core/board/random.h"

uint32_t gHashCodeKeys[2 * kHashTableSize];

namespace {
bool gHashCodeTablesFilled = false;
}

bool InitHashCodeTables() {
    for (int i = 0; i < kHashTableSize; ++i) {
        gHashCodeKeys[i] = Random32();
        gHashCodeKeys[kHashTableSize + i] = Random32();
    }
    gHashCodeTablesFilled = true;
    return true;
}

bool HashCodeTablesFilled() { return gHashCodeTablesFilled; }

void HashCode::SetRandom() {
    m_code1 = Random32();
    m_code2 = Random32();
}

// The value is not masked, so it must be below unit; with unit 16 the mask of kept bits is
// 0xFFFFFFF0.
void HashCode::SetLowBits(uint32_t value, uint32_t unit) { m_code1 = value | (m_code1 & (0u - unit)); }

bool HashCode::EqualsAbove(const HashCode& other, uint32_t unit) const {
    uint32_t mask = 0u - unit;
    return m_code2 == other.m_code2 && (m_code1 & mask) == (other.m_code1 & mask);
}

bool PackedKeyBefore(uint32_t a, uint32_t b) {
    uint32_t keyA = a & 0xFFF;
    uint32_t keyB = b & 0xFFF;
    if (keyA != keyB) return keyA > keyB;
    if ((a & 0x3000) == 0) return true;
    int secondaryA = int16_t(a >> 16);
    int secondaryB = int16_t(b >> 16);
    // With 0x2000 set in both keys the larger secondary value goes first, with 0x1000 in both the
    // smaller one.
    if ((a & 0x2000) && (b & 0x2000) && secondaryA > secondaryB) return true;
    if ((a & 0x1000) && (b & 0x1000) && secondaryA < secondaryB) return true;
    return false;
}
