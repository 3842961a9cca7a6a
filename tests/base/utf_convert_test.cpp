/*
 * Checks the converters between UTF-8, UTF-16 and code points. Each converter takes the addresses
 * of a source and a target pointer and advances them as it goes, so the tests look at the result
 * code, the output and where both pointers stop. On a failure that stops the conversion, the
 * source is left at the start of the character that could not be converted, which lets a caller
 * resume there. Strict and lenient mode differ mainly in the treatment of surrogates and of values
 * above U+10FFFF, and not in the same way for every pair of formats.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "core/base/utf_convert.h"

namespace {

// Reads two hex digits per byte, so "41c3" gives 0x41, 0xC3; an odd digit at the end is ignored.
std::vector<UTF8> Bytes(const std::string& hex) {
    std::vector<UTF8> out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) out.push_back(UTF8(std::stoul(hex.substr(i, 2), nullptr, 16)));
    return out;
}

struct Decoded {
    ConversionResult result;
    std::vector<UTF32> codePoints;
    long consumed;
};

// A small room provokes kTargetExhausted. Only the part up to the advanced target pointer is
// copied out, so untouched zeros in the buffer never count as code points.
Decoded DecodeUTF8(const std::vector<UTF8>& bytes, ConversionFlags flags, size_t room = 64) {
    std::vector<UTF32> out(room);
    const UTF8* source = bytes.data();
    UTF32* target = out.data();
    Decoded d;
    d.result = ConvertUTF8toUTF32(&source, bytes.data() + bytes.size(), &target, out.data() + out.size(), flags);
    d.codePoints.assign(out.data(), target);
    d.consumed = long(source - bytes.data());
    return d;
}

// Every row was answered by a strict reference decoder when the table was made
// (tests/data/utf8/make_utf8_table.py): what it accepts is accepted here, with the same
// code points, in both modes, and what it rejects is rejected.
TEST(UtfConvert, AgreesWithAStrictDecoder) {
    // The table is found through this variable, and the test fails rather than being skipped when
    // it is not set.
    const char* dir = std::getenv("KV_TEST_DATA");
    ASSERT_NE(dir, nullptr);
    std::ifstream in(std::string(dir) + "/utf8/utf8_table.txt");
    ASSERT_TRUE(in.good());
    std::string line;
    int accepted = 0, rejected = 0;
    // A line holds the bytes in hex, the verdict and, for accepted input, the expected code points
    // in hex.
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string hex, verdict;
        fields >> hex >> verdict;
        std::vector<UTF8> bytes = Bytes(hex);
        SCOPED_TRACE(line);
        std::vector<UTF32> expected;
        std::string cp;
        while (fields >> cp) expected.push_back(std::stoull(cp, nullptr, 16));
        for (ConversionFlags flags : {kStrictConversion, kLenientConversion}) {
            Decoded d = DecodeUTF8(bytes, flags);
            if (verdict == "ok") {
                ASSERT_EQ(d.result, kConversionOK);
                ASSERT_EQ(d.codePoints, expected);
                ASSERT_EQ(d.consumed, long(bytes.size()));
            } else {
                ASSERT_NE(d.result, kConversionOK);
            }
        }
        // IsLegalUTF8Sequence judges just the first sequence, so it is compared only on rows that
        // hold a single character.
        if (verdict == "ok" && expected.size() == 1) {
            EXPECT_TRUE(IsLegalUTF8Sequence(bytes.data(), bytes.data() + bytes.size()));
        }
        (verdict == "ok" ? accepted : rejected)++;
    }
    // The table must have been read, with both answers in it.
    EXPECT_GT(accepted, 100);
    EXPECT_GT(rejected, 1000);
}

struct StopCase {
    const char* name;
    const char* hex;
    ConversionResult result;
    long stop;  // where the input pointer is left
    std::vector<UTF32> codePoints;
};

// Input that breaks off inside a character that is valid so far gives kSourceExhausted, since more
// bytes could complete it; bytes that can never be valid give kSourceIllegal. Both modes must
// agree, so even lenient decoding refuses an encoded surrogate.
TEST(UtfConvert, Utf8ToCodePointsStopsAtTheLeadByte) {
    const StopCase cases[] = {
        {"overlong three-byte form", "41e08080", kSourceIllegal, 1, {0x41}},
        {"encoded surrogate", "41eda080", kSourceIllegal, 1, {0x41}},
        {"beyond U+10FFFF", "41f4908080", kSourceIllegal, 1, {0x41}},
        {"continuation byte as lead", "4180", kSourceIllegal, 1, {0x41}},
        {"C0 lead", "c0af", kSourceIllegal, 0, {}},
        {"cut short", "41e282", kSourceExhausted, 1, {0x41}},
        {"cut short four-byte", "f09f98", kSourceExhausted, 0, {}},
        {"bad continuation", "e228a1", kSourceIllegal, 0, {}},
        {"all good", "c3a9e282acf09f9880", kConversionOK, 9, {0xE9, 0x20AC, 0x1F600}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (ConversionFlags flags : {kStrictConversion, kLenientConversion}) {
            Decoded d = DecodeUTF8(Bytes(c.hex), flags);
            EXPECT_EQ(d.result, c.result);
            EXPECT_EQ(d.consumed, c.stop);
            EXPECT_EQ(d.codePoints, c.codePoints);
        }
    }
}

TEST(UtfConvert, Utf8ToCodePointsTargetExhausted) {
    Decoded d = DecodeUTF8(Bytes("41c3a942"), kStrictConversion, 1);
    EXPECT_EQ(d.result, kTargetExhausted);
    EXPECT_EQ(d.consumed, 1);  // back at the lead byte of the é that did not fit
    EXPECT_EQ(d.codePoints, std::vector<UTF32>{0x41});
}

struct EncodeCase {
    const char* name;
    std::vector<UTF32> codePoints;
    ConversionFlags flags;
    ConversionResult result;
    const char* hex;
    long consumed;
};

std::string Hex(const UTF8* begin, const UTF8* end) {
    std::string s;
    char buf[3];
    for (const UTF8* p = begin; p < end; ++p) {
        // The byte is widened to int for the call; %02x then gives two digits, which with the
        // terminator fill buf.
        std::snprintf(buf, sizeof buf, "%02x", *p);
        s += buf;
    }
    return s;
}

TEST(UtfConvert, CodePointsToUtf8) {
    // A value above U+10FFFF is written as U+FFFD (ef bf bd) and conversion goes on in both modes,
    // with kSourceIllegal still returned at the end. A surrogate in strict mode stops the
    // conversion before it instead. The 64-bit row guards against truncation: cut to 32 bits,
    // 0x100000041 would pass as 0x41.
    const EncodeCase cases[] = {
        {"one to four bytes", {0x41, 0x7FF, 0xFFFF, 0x10FFFF}, kStrictConversion, kConversionOK,
         "41dfbfefbfbff48fbfbf", 4},
        {"above U+10FFFF, lenient", {0x41, 0x110000, 0x42}, kLenientConversion, kSourceIllegal, "41efbfbd42", 3},
        {"64-bit value", {0x100000041ULL}, kLenientConversion, kSourceIllegal, "efbfbd", 1},
        {"above U+10FFFF, strict goes on too", {0x110000, 0x42}, kStrictConversion, kSourceIllegal, "efbfbd42", 2},
        {"lone surrogate, lenient", {0xD800}, kLenientConversion, kConversionOK, "eda080", 1},
        {"lone surrogate, strict", {0x41, 0xDC00, 0x42}, kStrictConversion, kSourceIllegal, "41", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        UTF8 out[32];
        const UTF32* source = c.codePoints.data();
        UTF8* target = out;
        EXPECT_EQ(ConvertUTF32toUTF8(&source, source + c.codePoints.size(), &target, out + sizeof out, c.flags),
                  c.result);
        EXPECT_EQ(Hex(out, target), c.hex);
        EXPECT_EQ(source - c.codePoints.data(), c.consumed);
    }
    // The next character's bytes must fit completely.
    UTF32 in[] = {0x41, 0x20AC};
    UTF8 out[3];
    const UTF32* source = in;
    UTF8* target = out;
    // After 0x41 two bytes are left, but U+20AC needs three, so none of it is written and the
    // source stays on it.
    EXPECT_EQ(ConvertUTF32toUTF8(&source, in + 2, &target, out + 3, kLenientConversion), kTargetExhausted);
    EXPECT_EQ(source, in + 1);
    EXPECT_EQ(target, out + 1);
}

TEST(UtfConvert, Utf16) {
    // Code points to UTF-16 and back.
    struct Row {
        const char* name;
        std::vector<UTF32> codePoints;
        ConversionFlags flags;
        ConversionResult result;
        std::vector<UTF16> units;
    };
    // U+1F600 less 0x10000 is 0xF600; its top ten bits, 0x3D, give D83D and its low ten, 0x200,
    // give DE00. Unlike the conversion to UTF-8, lenient mode here replaces surrogates with U+FFFD
    // too, and reports kConversionOK for replaced values.
    const Row rows[] = {
        {"pair above U+FFFF", {0x41, 0x1F600}, kStrictConversion, kConversionOK, {0x41, 0xD83D, 0xDE00}},
        {"surrogate, strict", {0x41, 0xD800}, kStrictConversion, kSourceIllegal, {0x41}},
        {"surrogate, lenient", {0xD800}, kLenientConversion, kConversionOK, {0xFFFD}},
        {"above U+10FFFF, lenient", {0x110000}, kLenientConversion, kConversionOK, {0xFFFD}},
        {"above U+10FFFF, strict", {0x110000}, kStrictConversion, kSourceIllegal, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        UTF16 out[8];
        const UTF32* source = r.codePoints.data();
        UTF16* target = out;
        EXPECT_EQ(ConvertUTF32toUTF16(&source, source + r.codePoints.size(), &target, out + 8, r.flags), r.result);
        EXPECT_EQ(std::vector<UTF16>(out, target), r.units);
    }
    {
        UTF32 in[] = {0x1F600};
        UTF16 out[1];
        const UTF32* source = in;
        UTF16* target = out;
        EXPECT_EQ(ConvertUTF32toUTF16(&source, in + 1, &target, out + 1, kStrictConversion), kTargetExhausted);
        EXPECT_EQ(source, in);
    }

    struct Back {
        const char* name;
        std::vector<UTF16> units;
        ConversionFlags flags;
        ConversionResult result;
        std::vector<UTF32> codePoints;
        long consumed;
    };
    // A high surrogate at the very end is exhausted input even in lenient mode, because its
    // partner may still follow. Once another unit follows that is no low surrogate, lenient mode
    // passes the lone one through unchanged.
    const Back back[] = {
        {"pair", {0x41, 0xD83D, 0xDE00}, kStrictConversion, kConversionOK, {0x41, 0x1F600}, 3},
        {"high surrogate at the end", {0x41, 0xD83D}, kLenientConversion, kSourceExhausted, {0x41}, 1},
        {"unpaired high, strict", {0xD83D, 0x41}, kStrictConversion, kSourceIllegal, {}, 0},
        {"unpaired high, lenient", {0xD83D, 0x41}, kLenientConversion, kConversionOK, {0xD83D, 0x41}, 2},
        {"lone low, strict", {0x41, 0xDE00}, kStrictConversion, kSourceIllegal, {0x41}, 1},
        {"lone low, lenient", {0xDE00}, kLenientConversion, kConversionOK, {0xDE00}, 1},
    };
    for (const auto& b : back) {
        SCOPED_TRACE(b.name);
        UTF32 out[8];
        const UTF16* source = b.units.data();
        UTF32* target = out;
        EXPECT_EQ(ConvertUTF16toUTF32(&source, source + b.units.size(), &target, out + 8, b.flags), b.result);
        EXPECT_EQ(std::vector<UTF32>(out, target), b.codePoints);
        EXPECT_EQ(source - b.units.data(), b.consumed);
    }
}

TEST(UtfConvert, Utf8AndUtf16) {
    std::vector<UTF8> bytes = Bytes("41c3a9e282acf09f9880");
    UTF16 units[8];
    const UTF8* source = bytes.data();
    UTF16* target = units;
    // Has to succeed before going on: target now marks the end of the units that are converted
    // back below.
    ASSERT_EQ(ConvertUTF8toUTF16(&source, bytes.data() + bytes.size(), &target, units + 8, kStrictConversion),
              kConversionOK);
    EXPECT_EQ(std::vector<UTF16>(units, target), (std::vector<UTF16>{0x41, 0xE9, 0x20AC, 0xD83D, 0xDE00}));

    UTF8 back[16];
    const UTF16* from = units;
    UTF8* to = back;
    ASSERT_EQ(ConvertUTF16toUTF8(&from, target, &to, back + 16, kStrictConversion), kConversionOK);
    EXPECT_EQ(Hex(back, to), "41c3a9e282acf09f9880");

    // A pair needs two units of room; the lead byte is where it resumes.
    UTF16 small[4];
    source = bytes.data();
    target = small;
    // The first three characters take one unit each, leaving one of four. The source stops at 1 +
    // 2 + 3 = 6, the lead byte of U+1F600.
    EXPECT_EQ(ConvertUTF8toUTF16(&source, bytes.data() + bytes.size(), &target, small + 4, kStrictConversion),
              kTargetExhausted);
    EXPECT_EQ(source, bytes.data() + 6);
    EXPECT_EQ(target, small + 3);

    // A four-byte character needs four bytes of room.
    UTF16 pair[] = {0xD83D, 0xDE00};
    UTF8 three[3];
    from = pair;
    to = three;
    EXPECT_EQ(ConvertUTF16toUTF8(&from, pair + 2, &to, three + 3, kStrictConversion), kTargetExhausted);
    EXPECT_EQ(from, pair);

    std::vector<UTF8> broken = Bytes("41eda080");
    source = broken.data();
    target = units;
    EXPECT_EQ(ConvertUTF8toUTF16(&source, broken.data() + broken.size(), &target, units + 8, kLenientConversion),
              kSourceIllegal);
    EXPECT_EQ(source, broken.data() + 1);

    UTF16 lone[] = {0xDC00};
    from = lone;
    to = back;
    // Lenient mode writes a lone surrogate as three bytes, a form that the UTF-8 decoders above
    // refuse, so such output cannot be read back with them.
    EXPECT_EQ(ConvertUTF16toUTF8(&from, lone + 1, &to, back + 16, kLenientConversion), kConversionOK);
    EXPECT_EQ(Hex(back, to), "edb080");
}

TEST(UtfConvert, IsLegalUTF8Sequence) {
    struct Row { const char* hex; bool legal; };
    // The rejected rows sit next to the limits of the second byte: e09f80 would be 0x7C0, which
    // fits in two bytes, eda080 is the surrogate 0xD800, f08f8080 would be 0xF000, which fits in
    // three, and f4908080 is 0x110000.
    const Row rows[] = {
        {"41", true},       {"c3a9", true},   {"c3", false},     {"e0a080", true}, {"e09f80", false},
        {"ed9fbf", true},   {"eda080", false}, {"f0908080", true}, {"f08f8080", false},
        {"f48fbfbf", true}, {"f4908080", false}, {"f5808080", false}, {"c1bf", false}, {"80", false},
        {"c3a941", true},  // only the first sequence is judged
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.hex);
        std::vector<UTF8> b = Bytes(r.hex);
        EXPECT_EQ(IsLegalUTF8Sequence(b.data(), b.data() + b.size()), r.legal);
    }
    UTF8 none = 0x41;
    // The range is empty, so the result must be false without the byte being looked at; 0x41 would
    // be legal if it were read.
    EXPECT_FALSE(IsLegalUTF8Sequence(&none, &none));
}

}  // namespace
