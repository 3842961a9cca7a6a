/*
 * Checks that the hash tables hold fixed, known keys, that keys combine by XOR, and that packed
 * 32-bit values sort by the expected rule. The keys are drawn from one global random generator, so
 * a test that needs them first seeds it and then fills the tables. Tables and generator state are
 * shared between the tests, which is why such a test starts from a fresh seed instead of relying
 * on what ran before it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/board/hash_code.h"
#include "core/board/random.h"

namespace {

void FillTablesAsAtStartUp() {
    // The seed has to come first: filling from another generator state would give other keys.
    SeedRandom(true);
    ASSERT_TRUE(InitHashCodeTables());
}

}  // namespace

// Game signatures and index files store values derived from these keys: they must
// never change.
TEST(HashCodeTables, GoldenKeys) {
    FillTablesAsAtStartUp();
    EXPECT_TRUE(HashCodeTablesFilled());
    struct Row { int index; uint32_t key1; uint32_t key2; };
    const Row rows[] = {
        {0, 2752610345u, 628156292u},     {1, 3109498070u, 1260707728u},
        {2, 1625152241u, 2245624299u},    {380, 557786746u, 3532281239u},
        {759, 4183707357u, 711161437u},   {760, 1943392299u, 2364976691u},
        {1023, 3846196737u, 4031790771u}, {1499, 36839197u, 522780429u},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        EXPECT_EQ(HashKey1(r.index), r.key1);
        EXPECT_EQ(HashKey2(r.index), r.key2);
        // The second keys lie in the same array as the first, kHashTableSize places further on.
        EXPECT_EQ(gHashCodeKeys[r.index + kHashTableSize], r.key2);
    }
    // The rows sample a few indices; the XOR of a whole column also changes when a single key
    // between them does.
    uint32_t xor1 = 0, xor2 = 0;
    for (int i = 0; i < kHashTableSize; ++i) {
        xor1 ^= HashKey1(i);
        xor2 ^= HashKey2(i);
    }
    EXPECT_EQ(xor1, 3851456749u);
    EXPECT_EQ(xor2, 4099340783u);
    // 3000 draws of three steps each from state 1.
    EXPECT_EQ(GetLinearRandomState(), 13442819618647354121u);
}

TEST(HashCodeTables, RefillAfterReseedGivesTheSameKeys) {
    FillTablesAsAtStartUp();
    uint32_t first[2 * kHashTableSize];
    std::copy(std::begin(gHashCodeKeys), std::end(gHashCodeKeys), first);
    // Moves the generator on, so the second fill can match the first one because of the new seed
    // and not by carrying on.
    RandomInt(5);
    FillTablesAsAtStartUp();
    EXPECT_TRUE(std::equal(std::begin(gHashCodeKeys), std::end(gHashCodeKeys), first));
}

TEST(HashCode, StoneKeysAndXor) {
    FillTablesAsAtStartUp();
    HashCode black = HashCode::StoneKey(1, 1);
    HashCode white = HashCode::StoneKey(1, 2);
    EXPECT_EQ(black, HashCode(HashKey1(1), HashKey2(1)));
    // White's key for point 1 sits at index 381, 380 places after Black's at index 1.
    EXPECT_EQ(white, HashCode(HashKey1(381), HashKey2(381)));
    HashCode h;
    EXPECT_TRUE(h.IsZero());
    h.Xor(black);
    h.Xor(white);
    h.Xor(black);
    // Black went in twice and cancelled itself, which is how a stone is taken out of a hash again.
    EXPECT_EQ(h, white);
    h.XorKey(381);
    EXPECT_TRUE(h.IsZero());
}

TEST(HashCode, LowBitsAreReplacedAndIgnored) {
    HashCode full(0xFFFFFFFFu, 7);
    HashCode h = full;
    // A size of 16 covers the low four bits: 0xF becomes 5 and the upper 28 bits stay.
    h.SetLowBits(5, 16);
    EXPECT_EQ(h.m_code1, 0xFFFFFFF5u);  // bits 1 and 3 cleared
    EXPECT_TRUE(h.EqualsAbove(full, 16));
    // A size of 1 ignores no bits, so ...F5 and ...FF differ.
    EXPECT_FALSE(h.EqualsAbove(full, 1));
    HashCode otherHigh(0xFFFFFFFFu, 8);
    EXPECT_FALSE(h.EqualsAbove(otherHigh, 16));
    // The low four bits match h, but bit 4 is clear (E5 against F5), and that bit counts.
    HashCode differsAbove(0xFFFFFFE5u, 7);
    EXPECT_FALSE(h.EqualsAbove(differsAbove, 16));
}

TEST(HashCode, SetRandomDrawsTwoValues) {
    SeedRandom(true);
    HashCode h;
    h.SetRandom();
    EXPECT_EQ(h.m_code1, 2752610345u);
    SeedRandom(true);
    uint32_t a = Random32();
    uint32_t b = Random32();
    EXPECT_EQ(h, HashCode(a, b));
}

namespace {
// The primary value fills bits 0 to 11 and is not masked, so it must stay within 0 to 4095 or it
// would run into the flags. The secondary value is stored as 16-bit two's complement in the upper
// half: -1 becomes 0xFFFF.
uint32_t Packed(int primary, bool flag12, bool flag13, int secondary) {
    return uint32_t(primary) | (flag12 ? 0x1000u : 0) | (flag13 ? 0x2000u : 0) | (uint32_t(uint16_t(secondary)) << 16);
}
}  // namespace

TEST(PackedKeyBefore, Ordering) {
    struct Row { const char* name; uint32_t a; uint32_t b; bool before; };
    // The primary value decides before the flags are looked at. On a tie, two values with bit 13
    // put the larger secondary first, and two with bit 12 the smaller. In the last row an unsigned
    // reading would take -1 as 65535 and turn the result round.
    const Row rows[] = {
        {"larger primary first", Packed(9, false, false, 0), Packed(8, true, true, 5), true},
        {"smaller primary after", Packed(8, false, false, 0), Packed(9, false, false, 0), false},
        {"equal, a without flags", Packed(8, false, false, -3), Packed(8, true, false, 9), true},
        {"both bit 13, a larger", Packed(8, false, true, 4), Packed(8, false, true, 3), true},
        {"both bit 13, a smaller", Packed(8, false, true, 2), Packed(8, false, true, 3), false},
        {"both bit 12, a smaller", Packed(8, true, false, -2), Packed(8, true, false, 1), true},
        {"both bit 12, a larger", Packed(8, true, false, 2), Packed(8, true, false, 1), false},
        {"different flags", Packed(8, true, false, 0), Packed(8, false, true, 5), false},
        {"negative secondary compared signed", Packed(8, false, true, 1), Packed(8, false, true, -1), true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(PackedKeyBefore(r.a, r.b), r.before);
    }
}
